// The settings store's whole working cycle as the program runs it at start
// and shutdown: open bsc.ini, read 130 keys, write 130 keys, close (which
// saves). The store holds 129 entries like the application's: two nodes and
// 127 values. The cycle is timed on the temporary folder's disk (the save
// syncs to the disk), on a RAM disk when there is one, and without files.

#include "config/FBFormat.h"
#include "config/FreeBase.h"
#include "config/KeyPath.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace config;

// One settings key: text selects ReadString/WriteString, otherwise ReadInteger/WriteInteger.
struct Key {
    std::string path;
    bool text;
};

// Count: 7 window keys, 2 text keys, 1 chart flag, 61 colours and 56 options give 127 values.
std::vector<Key> ApplicationKeys() {
    std::vector<Key> keys;
    for (const char* name :
         {"Left", "Top", "Width", "Height", "WindowState", "SortColumn", "SortDescending"})
        keys.push_back({std::string("\\Main\\") + name, false});
    keys.push_back({"\\Main\\ExportFolder", true});
    keys.push_back({"\\Main\\LastSearch", true});
    keys.push_back({"Star Chart\\Visible", false});
    // The bound is inclusive, so Color0 through Color60 make 61 keys.
    for (int i = 0; i <= 60; ++i)
        keys.push_back({"\\Star Chart\\Color" + std::to_string(i), false});
    for (int i = 0; i < 56; ++i)
        keys.push_back({"\\Star Chart\\Option" + std::to_string(i), false});
    return keys;  // 127 values under 2 nodes
}

// With 127 keys, operations 127, 128 and 129 wrap round through the modulo to Left, Top and Width,
// so those three are read and written twice per pass.
constexpr int Operations = 130;

// All reads come before all writes. Integers get round + i and texts end in the round number, so
// every round writes values that differ from the last one's.
void ReadAndWrite(TFreeBase& store, const std::vector<Key>& keys, int round) {
    for (int i = 0; i < Operations; ++i) {
        const Key& key = keys[i % keys.size()];
        if (key.text)
            benchmark::DoNotOptimize(store.ReadString(key.path, ""));
        else
            benchmark::DoNotOptimize(store.ReadInteger(key.path, 0));
    }
    // Round 3, operation 10 writes 13 to its integer key.
    for (int i = 0; i < Operations; ++i) {
        const Key& key = keys[i % keys.size()];
        if (key.text)
            store.WriteString(key.path, "/home/observer/Lumarel/Export/" + std::to_string(round));
        else
            store.WriteInteger(key.path, round + i);
    }
}

// Owns a fresh folder for one store file and deletes the folder with everything in it when it goes
// away.
class StoreFile {
public:
    explicit StoreFile(const std::filesystem::path& base) {
        std::string pattern = (base / "lumarel-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself; on failure folder_ stays empty and Ok
        // reports false.
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~StoreFile() {
        std::error_code ignored;
        // Errors from the removal are swallowed so the destructor does not throw.
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    bool Ok() const { return !folder_.empty(); }
    std::string Path() const { return (folder_ / "bsc.ini").string(); }

private:
    std::filesystem::path folder_;
};

void RunCycle(benchmark::State& state, const std::filesystem::path& base) {
    StoreFile file(base);
    if (!file.Ok()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    const std::vector<Key> keys = ApplicationKeys();
    // The store lives across iterations and is reopened each time, as the program does at start
    // and shutdown.
    TFreeBase store;
    store.SetFileName(file.Path());
    // The first Open creates the file, and round 0 fills in every key untimed, so the timed cycles
    // read entries that already exist.
    store.SetOpenFlag(TFBOpenFlag::CreateNotExists);
    store.Open();
    store.SetDescription("Lumarel Settings");
    ReadAndWrite(store, keys, 0);
    store.Close();

    int round = 0;
    // Round counts from 1 here because round 0 was the seeding pass.
    for (auto _ : state) {
        store.Open();
        ReadAndWrite(store, keys, ++round);
        store.Close();
        // Close does the save, so its error is checked after each cycle and stops the run at the
        // first failure.
        if (store.LastError() != 0) {
            state.SkipWithError("closing the store failed");
            return;
        }
    }
    // Reopened after timing ends, only to report the file size and the entry count of two nodes
    // plus the keys.
    store.Open();
    state.counters["entries"] = 2 + static_cast<double>(keys.size());
    state.counters["file_bytes"] = store.CurrentFileSize();
    store.Close();
}

void BM_OpenReadWriteClose_Disk(benchmark::State& state) {
    RunCycle(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_OpenReadWriteClose_Disk)->Unit(benchmark::kMicrosecond);

void BM_OpenReadWriteClose_RamDisk(benchmark::State& state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    RunCycle(state, "/dev/shm");
}
BENCHMARK(BM_OpenReadWriteClose_RamDisk)->Unit(benchmark::kMicrosecond);

// The same work on the file image alone: parse, look up, build the new image.
void BM_LoadReadWriteSave_Memory(benchmark::State& state) {
    const std::vector<Key> keys = ApplicationKeys();
    // Builds the key tree directly, with creation on, and turns it into the image each iteration
    // parses.
    TFBRoot seed;
    for (const Key& key : keys)
        ResolveKeyPath(seed, key.path, key.text ? FBTypeString : FBTypeInteger, true);
    TFBHeader header;
    TFBHeaderExtension extension;
    const std::vector<std::uint8_t> image = SaveImage(header, seed, extension);
    for (auto _ : state) {
        TFBLoadResult loaded = LoadImage(image);
        for (int i = 0; i < Operations; ++i) {
            const Key& key = keys[i % keys.size()];
            benchmark::DoNotOptimize(ResolveKeyPath(
                *loaded.Root, key.path, key.text ? FBTypeString : FBTypeInteger, false));
        }
        for (int i = 0; i < Operations; ++i) {
            const Key& key = keys[i % keys.size()];
            // Creation on, like a write. Only integer entries get a new value, so text entries
            // keep their seeded content.
            TFBEntry* entry = ResolveKeyPath(*loaded.Root, key.path,
                                             key.text ? FBTypeString : FBTypeInteger, true);
            if (!key.text) static_cast<TFBInteger*>(entry)->Value = i;
        }
        benchmark::DoNotOptimize(SaveImage(loaded.Header, *loaded.Root, extension));
    }
}
BENCHMARK(BM_LoadReadWriteSave_Memory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
