/*
 * Tests the settings store's public behaviour against byte fixtures, in a fresh scratch folder per
 * test. Each test sets a file name and open flag, opens, reads or writes entries, closes, and then
 * compares the file with a fixture by hex. The fixture store is stamped by FixedClock, so the
 * timestamps saved in the header match the fixtures byte for byte. Parameterised tables cover the
 * open flags against file states, save versions, and key paths. LastError, Active and OnError are
 * checked after every step that can fail.
 */
#include "config/FreeBase.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace config;
using storetest::Bytes;
using storetest::ReadFile;
using storetest::TempFolder;
using storetest::ToHex;
using storetest::WriteFile;

// Each test gets its own temporary folder, so files and symlinks never leak between tests; the
// folder is removed when the fixture is destroyed.
class FreeBaseTest : public testing::Test {
protected:
    TempFolder folder;
    std::string file = folder.File("bsc.ini");
    // Built with FixedClock so the Created and Modified stamps written on Close equal those in the
    // fixtures.
    TFreeBase store{storetest::FixedClock};

    // The name and flag must be set before Open, because both setters are ignored while the store
    // is active.
    void OpenWith(TFBOpenFlag flag) {
        store.SetFileName(file);
        store.SetOpenFlag(flag);
        store.Open();
    }
};

// A store built without a clock shows the same defaults; no file is touched until Open.
TEST_F(FreeBaseTest, PropertiesStartAtTheirDefaults) {
    TFreeBase fresh;
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.FileName(), "");
    EXPECT_EQ(fresh.OpenFlag(), TFBOpenFlag::ReadWrite);
    EXPECT_EQ(fresh.SaveAsVersion(), TSaveAsVersion::current);
    EXPECT_EQ(fresh.CurrentFileSize(), 0);
    EXPECT_EQ(fresh.LastError(), 0);
    EXPECT_FALSE(fresh.OnError());
}

enum class FileState { Missing, Valid, Damaged, Empty, Directory, Fifo };

// The error field is the LastError expected after Open, and active is the expected Active().
struct OpenCase {
    TFBOpenFlag flag;
    FileState state;
    bool active;
    int error;
};

// Names are picked by each enumerator's integer value, so each array must follow its enum's
// numbering.
std::string Describe(const OpenCase& c) {
    static const char* flags[] = {"ReadWrite", "CreateNotExists", "ReadOnly", "OverwriteCrashed"};
    static const char* states[] = {"missing", "valid", "damaged", "empty", "directory", "fifo"};
    return std::string(flags[static_cast<int>(c.flag)]) + " on a " +
           states[static_cast<int>(c.state)] + " file";
}

class OpenModes : public FreeBaseTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenModes, ActiveStateAndErrorCode) {
    const OpenCase& c = GetParam();
    switch (c.state) {
    case FileState::Missing: break;
    case FileState::Valid: WriteFile(file, storetest::MainLeftStoreV2); break;
    case FileState::Damaged: WriteFile(file, storetest::FromHex("52524642")); break;
    case FileState::Empty: WriteFile(file, {}); break;
    // A directory at the file path cannot be opened as a file; for ReadWrite and ReadOnly it would
    // fail as missing anyway.
    case FileState::Directory: std::filesystem::create_directory(file); break;
    // The FIFO exists but has no writer, so an open that blocked on it would hang the test.
    case FileState::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
    }
    OpenWith(c.flag);
    EXPECT_EQ(store.Active(), c.active) << Describe(c);
    EXPECT_EQ(store.LastError(), c.error) << Describe(c);
    // Only a valid file that opened leaves entries in memory; a damaged file replaced under
    // OverwriteCrashed reads as empty.
    const bool loaded = c.state == FileState::Valid && c.active;
    // 137 is the byte length of MainLeftStoreV2, so CurrentFileSize reports the size of the file
    // as loaded.
    EXPECT_EQ(store.CurrentFileSize(), loaded ? 137 : 0) << Describe(c);
    EXPECT_EQ(store.ReadInteger("Main\\Left", -1), loaded ? 100 : -1) << Describe(c);
    // A successful open of a missing file creates it on disk at once, empty until Close.
    if (c.state == FileState::Missing) {
        EXPECT_EQ(std::filesystem::exists(file), c.active) << Describe(c);
    }
    if (c.active) {
        // A store that did not load a file carries the default description "unbenannt".
        EXPECT_EQ(store.Description(), loaded ? "Lumarel Settings" : "unbenannt");
    }
}

using F = TFBOpenFlag;
using S = FileState;
// OverwriteCrashed opens on damaged or empty files but keeps code 5 in LastError. A directory
// fails with 3, the code a missing file gives.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenModes,
    testing::Values(OpenCase{F::ReadWrite, S::Missing, false, 3},
                    OpenCase{F::ReadWrite, S::Valid, true, 0},
                    OpenCase{F::ReadWrite, S::Damaged, false, 5},
                    OpenCase{F::ReadWrite, S::Empty, false, 5},
                    OpenCase{F::ReadWrite, S::Fifo, false, 5},  // must not wait for a writer
                    OpenCase{F::CreateNotExists, S::Missing, true, 0},
                    OpenCase{F::CreateNotExists, S::Valid, true, 0},
                    OpenCase{F::CreateNotExists, S::Damaged, false, 5},
                    OpenCase{F::CreateNotExists, S::Empty, true, 0},
                    OpenCase{F::CreateNotExists, S::Directory, false, 3},
                    OpenCase{F::ReadOnly, S::Missing, false, 3},
                    OpenCase{F::ReadOnly, S::Valid, true, 0},
                    OpenCase{F::ReadOnly, S::Damaged, false, 5},
                    OpenCase{F::OverwriteCrashed, S::Missing, true, 0},
                    OpenCase{F::OverwriteCrashed, S::Valid, true, 0},
                    OpenCase{F::OverwriteCrashed, S::Damaged, true, 5},
                    OpenCase{F::OverwriteCrashed, S::Empty, true, 5},
                    OpenCase{F::OverwriteCrashed, S::Directory, false, 3}));

// The header copy flips a bit inside the description field, which spans offsets 26 to 58. The data
// copy flips a bit past the header. The two fail Open with different codes.
TEST_F(FreeBaseTest, ChecksumFailuresAreSevenAndEightAndOverwriteCrashedReplacesTheFile) {
    Bytes header = storetest::MainLeftStoreV2, data = storetest::MainLeftStoreV2;
    header[30] ^= 1;
    data[106] ^= 1;
    WriteFile(file, header);
    OpenWith(TFBOpenFlag::ReadWrite);
    EXPECT_EQ(store.LastError(), 7);
    WriteFile(file, data);
    store.Open();
    EXPECT_EQ(store.LastError(), 8);
    EXPECT_FALSE(store.Active());

    // With OverwriteCrashed the same damaged file opens and the error stays 8. Close then writes a
    // fresh empty store and resets LastError to 0.
    store.SetOpenFlag(TFBOpenFlag::OverwriteCrashed);
    EXPECT_TRUE(store.Open());
    EXPECT_EQ(store.LastError(), 8);
    store.Close();
    EXPECT_EQ(store.LastError(), 0);
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(storetest::EmptyStoreV2));
}

// Open with no file name fails with 2. A second Open while active returns true with code 1 and
// leaves the store open. Close resets LastError to 0 even on an inactive store.
TEST_F(FreeBaseTest, EmptyFileNameAndOpeningTwiceAreErrors) {
    EXPECT_FALSE(store.Open());
    EXPECT_EQ(store.LastError(), 2);
    OpenWith(TFBOpenFlag::CreateNotExists);
    EXPECT_TRUE(store.Active());
    EXPECT_TRUE(store.Open());
    EXPECT_EQ(store.LastError(), 1);
    EXPECT_TRUE(store.Active());
    store.Close();
    store.SetLastError(9);
    store.Close();
    EXPECT_EQ(store.LastError(), 0);
}

// The handler runs after Active has taken its final value. It may rewrite the code, and the
// rewritten code becomes LastError: 5 becomes 0 and 1 becomes 42.
TEST_F(FreeBaseTest, OnErrorSeesTheSettledStateAndItsCodeBecomesLastError) {
    std::vector<std::pair<int, bool>> calls;
    store.SetOnError([&](TFreeBase& sender, std::int32_t& code) {
        calls.emplace_back(code, sender.Active());
        if (code == 5) code = 0;  // the handler accepts the replaced file
        if (code == 1) code = 42;
    });
    // A file of zero bytes that is not a valid store, so OverwriteCrashed reports 5 and opens
    // anyway.
    WriteFile(file, storetest::FromHex("000000000000000000"));
    OpenWith(TFBOpenFlag::OverwriteCrashed);
    EXPECT_EQ(store.LastError(), 0);
    store.Open();
    EXPECT_EQ(store.LastError(), 42);
    store.Close();  // a successful close does not call the handler
    store.SetFileName("");
    store.Open();
    EXPECT_EQ(store.LastError(), 2);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{5, true}, {1, true}, {2, false}}));
}

// CreateNotExists creates a zero-length file; the empty store's bytes appear only when Close
// writes them. CurrentFileSize stays 0 throughout.
TEST_F(FreeBaseTest, CreatedFileIsEmptyUntilCloseWritesTheEmptyStore) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(store.CurrentFileSize(), 0);
    store.Close();
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(storetest::EmptyStoreV2));
    EXPECT_EQ(store.CurrentFileSize(), 0);
}

// Writing one integer under a new path also creates the intermediate node "Main", and the result
// matches MainLeftStoreV2 exactly.
TEST_F(FreeBaseTest, WritingNodeAndIntegerGivesTheExpectedFile) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    store.SetDescription("Lumarel Settings");
    EXPECT_TRUE(store.WriteInteger("\\Main\\Left", 100));
    store.Close();
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(storetest::MainLeftStoreV2));
}

struct VersionCase {
    Bytes input;
    TSaveAsVersion saveAs;
    Bytes expected;
};

class SaveVersions : public FreeBaseTest, public testing::WithParamInterface<VersionCase> {};

// With current the loaded version is kept; an explicit version converts, so V1 and V2 round-trip
// into each other.
TEST_P(SaveVersions, LoadThenSaveGivesTheVersionAsked) {
    WriteFile(file, GetParam().input);
    OpenWith(TFBOpenFlag::ReadWrite);
    ASSERT_TRUE(store.Active());
    store.SetSaveAsVersion(GetParam().saveAs);
    store.Close();
    EXPECT_EQ(store.LastError(), 0);
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(GetParam().expected));
}

using V = TSaveAsVersion;
INSTANTIATE_TEST_SUITE_P(
    Table, SaveVersions,
    testing::Values(VersionCase{storetest::EmptyStoreV1, V::current, storetest::EmptyStoreV1},
                    VersionCase{storetest::EmptyStoreV1, V::Version2, storetest::EmptyStoreV2},
                    VersionCase{storetest::EmptyStoreV2, V::current, storetest::EmptyStoreV2},
                    VersionCase{storetest::EmptyStoreV2, V::Version1, storetest::EmptyStoreV1},
                    VersionCase{storetest::MainLeftStoreV2, V::current,
                                storetest::MainLeftStoreV2}));

// Bytes 8 and 9 hold a little-endian word. Saving with current keeps 0x1234 from the loaded file,
// while an explicit Version1 writes 0. The V1 file is 66 bytes either way.
TEST_F(FreeBaseTest, ReservedWordIsKeptByCurrentAndClearedByAnExplicitVersion) {
    Bytes input = storetest::EmptyStoreV1;
    input[8] = 0x34, input[9] = 0x12;
    const struct {
        TSaveAsVersion version;
        int expected;
    } cases[] = {{V::current, 0x1234}, {V::Version1, 0}};
    for (const auto& [version, expected] : cases) {
        WriteFile(file, input);
        OpenWith(TFBOpenFlag::ReadWrite);
        store.SetSaveAsVersion(version);
        store.Close();
        const Bytes saved = ReadFile(file);
        ASSERT_EQ(saved.size(), 66u);
        EXPECT_EQ(saved[8] | saved[9] << 8, expected);
    }
}

// Created is stamped when the file is made, at 45000.25. Modified takes the clock when Close
// saves, at 45001.5. Reopening shows both as stored, and the next Close renews only Modified, to
// 45002.75.
TEST_F(FreeBaseTest, TimeStampsCreatedKeptModifiedRenewed) {
    double now = 45000.25;
    TFreeBase clocked([&] { return now; });
    clocked.SetFileName(file);
    clocked.SetOpenFlag(TFBOpenFlag::CreateNotExists);
    clocked.Open();
    now = 45001.5;
    clocked.Close();
    now = 45002.75;
    clocked.Open();
    EXPECT_EQ(clocked.Header().Created, 45000.25);
    EXPECT_EQ(clocked.Header().Modified, 45001.5);
    clocked.Close();
    EXPECT_EQ(clocked.Header().Created, 45000.25);
    EXPECT_EQ(clocked.Header().Modified, 45002.75);
}

// The full 40 characters stay in memory until Close. On disk the field at offsets 26 to 58 holds
// the first 31 bytes and a terminating zero, so a reopen yields the 31-byte cut.
TEST_F(FreeBaseTest, LongDescriptionIsCutToThirtyOneBytes) {
    const std::string forty = "Lumarel Settings of the observatory dome";
    ASSERT_EQ(forty.size(), 40u);
    OpenWith(TFBOpenFlag::CreateNotExists);
    store.SetDescription(forty);
    EXPECT_EQ(store.Description(), forty);
    store.Close();
    const Bytes saved = ReadFile(file);
    EXPECT_EQ(std::string(saved.begin() + 26, saved.begin() + 58), forty.substr(0, 31) + '\0');
    store.Open();
    EXPECT_EQ(store.Description(), forty.substr(0, 31));
}

// Text is converted from UTF-8 to Windows-1252 on save and back on load. Characters with a
// Windows-1252 byte round-trip, such as é as e9 and € as 80.
TEST_F(FreeBaseTest, DescriptionAndValuesAreWindows1252OnDisk) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    store.SetDescription("Caf\u00E9 \u20AC");
    EXPECT_TRUE(store.WriteString("Caf\u00E9", "\u00B0 \u03B1"));
    store.Close();
    const Bytes saved = ReadFile(file);
    // The description field for "Café €" is the six Windows-1252 bytes followed by a zero.
    EXPECT_EQ(ToHex(Bytes(saved.begin() + 26, saved.begin() + 33)), "436166e9208000");
    EXPECT_EQ(ToHex(Bytes(saved.begin() + 80, saved.begin() + 100)),
              "0304000000436166e900000000" "03000000b0203f");  // "° ?"
    store.Open();
    EXPECT_EQ(store.Description(), "Caf\u00E9 \u20AC");
    // The lookup with "CAFé" still finds "Café", since C, A and F fold but é must match exactly. α
    // has no Windows-1252 byte, so it comes back as the stored '?'.
    EXPECT_EQ(store.ReadString("CAF\u00E9", ""), "\u00B0 ?");
}

struct PathCase {
    std::string path;
    bool reaches;
};

class KeyPaths : public FreeBaseTest, public testing::WithParamInterface<PathCase> {};

// Every case starts from a store holding Main\Left = 100, then reads, finds and writes through the
// path under test.
TEST_P(KeyPaths, ReachTheEntryOrNothing) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    ASSERT_TRUE(store.WriteInteger("\\Main\\Left", 100));
    const std::string& path = GetParam().path;
    EXPECT_EQ(store.ReadInteger(path, -1), GetParam().reaches ? 100 : -1) << path;
    EXPECT_EQ(store.FindEntry(path, FBTypeInteger) != nullptr, GetParam().reaches) << path;
    // Writing through a path that reaches the entry changes it; a malformed
    // one is refused.
    const bool valid = path.find_first_not_of('\\') != std::string::npos && path.back() != '\\';
    EXPECT_EQ(store.WriteInteger(path, 7), valid) << path;
    if (GetParam().reaches) {
        EXPECT_EQ(store.ReadInteger("Main\\Left", 0), 7) << path;
    }
}

// Leading and repeated backslashes are skipped, and names match regardless of ASCII case. A
// trailing space, a shorter name, an extra level or a non-ASCII letter reaches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPaths,
    testing::Values(PathCase{"\\Main\\Left", true}, PathCase{"Main\\Left", true},
                    PathCase{"\\main\\LEFT", true}, PathCase{"\\\\Main\\\\Left", true},
                    PathCase{"\\\\\\Main\\\\\\Left", true}, PathCase{"MAIN\\left", true},
                    PathCase{"\\Main\\Left\\", false}, PathCase{"\\", false},
                    PathCase{"\\\\\\", false}, PathCase{"", false}, PathCase{"Left", false},
                    PathCase{"\\Main", false}, PathCase{"\\Main\\Lef", false},
                    PathCase{"\\Main\\Left ", false}, PathCase{"\\Main\\Left\\X", false},
                    PathCase{"M\u00C4in\\Left", false}));

// Only A to Z and a to z fold, so "étÉ" and "ÉTÉ" differ in their non-ASCII letters and do not
// match.
TEST_F(FreeBaseTest, CaseFoldingCoversOnlyAsciiLetters) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    store.WriteInteger("\u00E9t\u00E9", 1);
    store.WriteInteger("[x]", 2);
    EXPECT_EQ(store.ReadInteger("\u00C9T\u00C9", 0), 0);
    EXPECT_EQ(store.ReadInteger("\u00E9T\u00E9", 0), 1);
    EXPECT_EQ(store.ReadInteger("{X}", 0), 0);  // '{' is '[' + 32 but not a letter
    EXPECT_EQ(store.ReadInteger("[X]", 0), 2);
}

// The last name in a path matches only an entry of the requested type, and earlier names match
// only nodes. So an integer, a string and a node may share one name in a list.
TEST_F(FreeBaseTest, LeavesMatchByTypeAndInnerNamesOnlyNodes) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    EXPECT_TRUE(store.WriteInteger("\\A\\B", 5));
    // The root's first child is the node created for "A"; the cast holds only because of the type
    // check that follows.
    const auto* a = static_cast<const TFBNode*>(store.Root()->FirstChild());
    ASSERT_EQ(a->Type(), FBTypeNode);
    EXPECT_EQ(a->Name(), "A");
    ASSERT_NE(a->FirstChild(), nullptr);
    EXPECT_EQ(a->FirstChild()->Name(), "B");
    EXPECT_EQ(static_cast<const TFBInteger*>(a->FirstChild())->Value, 5);

    EXPECT_TRUE(store.WriteString("\\a\\b", "five"));
    const TFBEntry* second = a->FirstChild()->Next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Type(), FBTypeString);
    EXPECT_EQ(second->Name(), "b");  // new names keep the case of their path
    EXPECT_EQ(store.ReadInteger("A\\B", 0), 5);
    EXPECT_EQ(store.ReadString("A\\B", ""), "five");

    // An integer "Left", a string "Left" and a node "Left" in one list.
    EXPECT_TRUE(store.WriteInteger("Left", 1));
    EXPECT_TRUE(store.WriteString("Left", "one"));
    EXPECT_TRUE(store.WriteInteger("Left\\Inner", 2));
    EXPECT_EQ(store.ReadInteger("Left", 0), 1);
    EXPECT_EQ(store.ReadString("Left", ""), "one");
    EXPECT_EQ(store.ReadInteger("Left\\Inner", 0), 2);
    EXPECT_EQ(store.ReadString("Left\\Inner", "default"), "default");
    EXPECT_EQ(store.ReadInteger("A", -3), -3);  // a node is not an integer
    EXPECT_EQ(store.FindEntry("\\A", FBTypeNode), a);
}

// Without Open, writes return false and reads give their defaults. Root is null and SetDescription
// has no effect; the file on disk stays byte-identical.
TEST_F(FreeBaseTest, InactiveStoreReadsDefaultsAndRefusesWrites) {
    WriteFile(file, storetest::MainLeftStoreV2);
    store.SetFileName(file);
    EXPECT_FALSE(store.WriteInteger("Main\\Left", 1));
    EXPECT_FALSE(store.WriteString("Main\\Name", "x"));
    EXPECT_EQ(store.ReadInteger("Main\\Left", -1), -1);
    EXPECT_EQ(store.ReadString("Main\\Name", "none"), "none");
    EXPECT_EQ(store.FindEntry("Main\\Left", FBTypeInteger, true), nullptr);
    store.SetDescription("ignored");
    EXPECT_EQ(store.Root(), nullptr);
    EXPECT_EQ(ReadFile(file), storetest::MainLeftStoreV2);
}

// The name and flag setters are ignored while the store is open, but SetSaveAsVersion takes effect
// at the next Close.
TEST_F(FreeBaseTest, FileNameAndOpenFlagAreFixedWhileActiveSaveVersionIsNot) {
    OpenWith(TFBOpenFlag::CreateNotExists);
    store.SetFileName(folder.File("other.ini"));
    store.SetOpenFlag(TFBOpenFlag::ReadOnly);
    EXPECT_EQ(store.FileName(), file);
    EXPECT_EQ(store.OpenFlag(), TFBOpenFlag::CreateNotExists);
    store.SetSaveAsVersion(TSaveAsVersion::Version1);
    store.Close();
    EXPECT_FALSE(std::filesystem::exists(folder.File("other.ini")));
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(storetest::EmptyStoreV1));
}

// Writes succeed in memory on a ReadOnly store, but Close never writes the file, whatever the save
// version.
TEST_F(FreeBaseTest, ReadOnlyNeverSaves) {
    WriteFile(file, storetest::EmptyStoreV1);
    OpenWith(TFBOpenFlag::ReadOnly);
    EXPECT_TRUE(store.WriteInteger("X", 1));
    store.SetSaveAsVersion(TSaveAsVersion::Version2);
    store.Close();
    EXPECT_EQ(store.LastError(), 0);
    EXPECT_EQ(ReadFile(file), storetest::EmptyStoreV1);
}

// The destructor of an open store saves it as Close would, so leaving scope writes the empty
// store.
TEST_F(FreeBaseTest, DestroyingAnActiveStoreSavesIt) {
    {
        TFreeBase scoped(storetest::FixedClock);
        scoped.SetFileName(file);
        scoped.SetOpenFlag(TFBOpenFlag::CreateNotExists);
        scoped.Open();
    }
    EXPECT_EQ(ToHex(ReadFile(file)), ToHex(storetest::EmptyStoreV2));
}

// The save writes through the symlink to its target. The link stays a link, the target keeps mode
// 0640, and no temporary file is left beside them.
TEST_F(FreeBaseTest, SavingFollowsASymbolicLinkAndKeepsPermissions) {
    const std::string target = folder.File("real.ini");
    WriteFile(target, storetest::EmptyStoreV1);
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    std::filesystem::create_symlink(target, file);
    OpenWith(TFBOpenFlag::ReadWrite);
    store.SetSaveAsVersion(TSaveAsVersion::Version2);
    store.Close();
    EXPECT_EQ(store.LastError(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ToHex(ReadFile(target)), ToHex(storetest::EmptyStoreV2));
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    // Nothing but the two names is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

}  // namespace
