/*
 * Checks ReplaceFileContents and ReplaceFileWith against each kind of name a path can stand for,
 * each test in its own TempFolder. Every test builds the names, writes through one of them, then
 * checks the result's ok flag and reason, the bytes that arrived and the folder's entries, which
 * must show no temporary file left behind. A table checks which names OwnDescriptorOf reads as
 * descriptors. A last test removes the registered temporary file while a write is still in
 * progress.
 */
#include "config/FileAccess.h"
#include "config/PendingTemporaries.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

// The one writer decides by what a name stands for: a regular file is
// replaced whole, a link's target is written and the link stays, a FIFO or
// device is written into and stays what it is, and anything else is refused
// with the reason.

namespace {

namespace fs = std::filesystem;
using config::ReplaceFileContents;
using config::TWriteResult;
using storetest::TempFolder;

// Binary mode keeps the bytes as written; an unreadable file yields an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is flushed and closed at the end of the statement.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Top level only; a set makes the comparison independent of directory order.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Every name below the folder, relative to it.
std::set<std::string> allEntries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

class FileAccessTest : public testing::Test {
protected:
    TempFolder folder;
    fs::path at(const std::string& name) const { return folder.Path() / name; }
};

// Each case makes names in the folder, writes through `name` and expects the
// new content in `written`, the links unchanged and nothing else added.
struct LinkCase {
    const char* what;
    // make builds the scenario; written is the path, relative to the folder, that must receive the
    // content.
    void (*make)(const fs::path& folder);
    const char* written;
};

// Makes gtest print a case by its description.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

class LinkTargets : public FileAccessTest, public testing::WithParamInterface<LinkCase> {};

const LinkCase LinkCases[] = {
    {"a link to a file",
     [](const fs::path& f) {
         writeText(f / "target", "old");
         fs::create_symlink("target", f / "name");
     },
     "target"},
    {"a chain of links",
     [](const fs::path& f) {
         writeText(f / "target", "old");
         // name links to middle by a relative path, and middle links to target by an absolute one.
         fs::create_symlink("middle", f / "name");
         fs::create_symlink(f / "target", f / "middle");
     },
     "target"},
    {"a link to a file not made yet",
     [](const fs::path& f) { fs::create_symlink("target", f / "name"); },
     "target"},
    {"a chain ending at a file not made yet, in another folder",
     [](const fs::path& f) {
         fs::create_directory(f / "sub");
         fs::create_symlink("sub/middle", f / "name");
         fs::create_symlink("target", f / "sub/middle");
     },
     "sub/target"},
};

TEST_P(LinkTargets, AreWrittenAndTheLinksStay) {
    const LinkCase& c = GetParam();
    c.make(folder.Path());
    std::map<std::string, std::string> links;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_symlink()) links[entry.path().string()] = fs::read_symlink(entry.path()).string();
    std::set<std::string> before = allEntries(folder.Path());
    // The target is the only entry allowed to appear; where it already exists, the insert changes
    // nothing.
    before.insert(c.written);

    const TWriteResult result = ReplaceFileContents(at("name").string(), std::string_view("new"));

    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(readText(at(c.written)), "new");
    for (const auto& [link, target] : links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link).string(), target) << link;
    }
    // Equality also proves that no temporary file was left behind.
    EXPECT_EQ(allEntries(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkTargets, testing::ValuesIn(LinkCases));

// The reader is there first, as a shell's reader would be; the content fits
// into the pipe, so nothing waits.
TEST_F(FileAccessTest, AFifoIsWrittenIntoAndStaysAFifo) {
    const fs::path fifo = at("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets the reader open without a writer; once the reader is open, the writer's open
    // does not wait either.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TWriteResult result = ReplaceFileContents(fifo.string(), std::string_view("through the pipe"));
    char received[64] = {};
    const ssize_t got = ::read(reader, received, sizeof received - 1);
    ::close(reader);
    ASSERT_TRUE(result.ok) << result.reason;
    // A failed read leaves got at -1, which is mapped to an empty string.
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Nothing was created beside the FIFO.
    EXPECT_EQ(entries(folder.Path()), std::set<std::string>{"pipe"});
}

// Scratch device nodes with the numbers of /dev/null (1, 3) and /dev/full
// (1, 7): only root may make them, and only where devices may be opened.
class DeviceNodes : public FileAccessTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root";
        for (const auto& [name, minor] : {std::pair{"null", 3u}, std::pair{"full", 7u}}) {
            const fs::path node = at(name);
            if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, minor)) != 0)
                GTEST_SKIP() << "cannot make a device node: " << std::strerror(errno);
            const int fd = ::open(node.c_str(), O_WRONLY);
            // Opening the node detects folders mounted without device access.
            if (fd < 0) GTEST_SKIP() << "the scratch folder does not allow devices";
            ::close(fd);
        }
    }

    static bool isCharacterDevice(const fs::path& node) {
        // lstat, so that a link would not be followed.
        struct stat info {};
        return ::lstat(node.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    }
};

TEST_F(DeviceNodes, AreWrittenIntoAndStayDevices) {
    const TWriteResult intoNull = ReplaceFileContents(at("null").string(), std::string_view("gone"));
    EXPECT_TRUE(intoNull.ok) << intoNull.reason;
    const TWriteResult intoFull = ReplaceFileContents(at("full").string(), std::string_view("no room"));
    EXPECT_FALSE(intoFull.ok);
    // ENOSPC from the full device is reported with this text.
    EXPECT_EQ(intoFull.reason, "no space left on the device");
    EXPECT_TRUE(isCharacterDevice(at("null")));
    EXPECT_TRUE(isCharacterDevice(at("full")));
    EXPECT_EQ(entries(folder.Path()), (std::set<std::string>{"full", "null"}));
}

// What is neither a file nor a stream is refused, untouched, with the reason.
TEST_F(FileAccessTest, RefusesWhatIsNoFileWithTheReason) {
    fs::create_directory(at("folder"));
    writeText(at("folder/inside"), "kept");
    fs::create_symlink("folder", at("link to folder"));
    fs::create_symlink("missing/target", at("link into nothing"));
    fs::create_symlink("loop", at("loop"));
    // Binding creates the socket's entry in the folder; the path and its terminator must fit in
    // sun_path.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::set<std::string> before = entries(folder.Path());

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "it is a folder"},
        {"link to folder", "it is a folder"},
        {"socket", "it is a socket, not a file"},
        {"link into nothing", "the folder does not exist"},
        {"loop", "too many symbolic links"},
        {"missing/new", "the folder does not exist"},
    };
    for (const auto& c : cases) {
        const TWriteResult result = ReplaceFileContents(at(c.name).string(), std::string_view("x"));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
    }
    ::close(sock);
    // No refused write may leave any entry behind.
    EXPECT_EQ(entries(folder.Path()), before);
    EXPECT_EQ(readText(at("folder/inside")), "kept");
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_TRUE(fs::is_socket(at("socket")));
}

// /dev/fd/N is written as the descriptor is open: appended here, where a
// replaced file would have lost its first line.
TEST_F(FileAccessTest, AnOwnDescriptorIsWrittenAsItIsOpen) {
    writeText(at("log"), "first line\n");
    const int fd = ::open(at("log").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    // A descriptor opened with O_APPEND keeps its offset rules, so the new text follows the old.
    const TWriteResult result = ReplaceFileContents("/dev/fd/" + std::to_string(fd), std::string_view("second\n"));
    ::close(fd);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(readText(at("log")), "first line\nsecond\n");
    EXPECT_EQ(entries(folder.Path()), std::set<std::string>{"log"});
}

TEST(OwnDescriptorTest, IsReadFromTheNamesThatStandForOne) {
    const struct {
        const char* name;
        std::optional<int> fd;
    } cases[] = {
        {"/dev/stdout", 1},     {"/dev/stderr", 2},      {"/dev/fd/7", 7},          {"/proc/self/fd/12", 12},
        {"/dev/fd/", {}},       {"/dev/fd/1x", {}},      {"/tmp/dev/stdout", {}},   {"/dev/stdout2", {}},
        {"-", {}},              {"/proc/1/fd/1", {}},
    };
    // Only exact names of this process's own descriptors count: trailing characters, other
    // prefixes and other processes' fd folders give nothing.
    for (const auto& c : cases) EXPECT_EQ(config::OwnDescriptorOf(c.name), c.fd) << c.name;
}

// While a file is being written its temporary file is registered, so that an
// interrupt can remove it; the older file stays.
TEST_F(FileAccessTest, ThePendingTemporaryFileCanBeRemovedWhileItIsWritten) {
    writeText(at("doc.pdf"), "older");
    std::set<std::string> during, afterRemoval;
    // The callback returns false after writing, so the replacement fails and the older file must
    // stay.
    const TWriteResult result = config::ReplaceFileWith(at("doc.pdf").string(), [&](config::TFileOutput& output) {
        output.Write("partial", 7);
        during = entries(folder.Path());
        config::RemovePendingTemporaries();
        afterRemoval = entries(folder.Path());
        return false;
    });
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(during.size(), 2u);
    // The temporary file's name starts with ".doc.pdf.", but set order puts it before or after
    // "doc.pdf", so both places are checked.
    EXPECT_TRUE(std::next(during.begin())->starts_with(".doc.pdf.") || during.begin()->starts_with(".doc.pdf."));
    // RemovePendingTemporaries deletes the registered temporary file during the write, leaving
    // only the original.
    EXPECT_EQ(afterRemoval, std::set<std::string>{"doc.pdf"});
    EXPECT_EQ(readText(at("doc.pdf")), "older");
}

}  // namespace
