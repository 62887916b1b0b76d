#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Faults made real in a child process: the child may drop to an unprivileged
// account (so permission bits hold even when the tests run as root), limit
// the size of the files it writes (a full disk), and start its own
// application with the real windows. What it observes comes back to the
// test as lines of text.
namespace faults {

// Who the child runs as. Unprivileged: "nobody" when the tests run as root,
// the current user otherwise (who is unprivileged already).
enum class Account { Current, Unprivileged };

inline constexpr unsigned UnprivilegedId = 65534;

bool RunningAsRoot();

// Hands a file or folder (with all it holds) to the account an unprivileged
// child runs as; nothing to do when the tests do not run as root.
void GiveToUnprivileged(const std::string& path);

class ChildNotes {
public:
    explicit ChildNotes(int fd) : fd_(fd) {}
    // One line back to the test; line ends inside become blanks.
    void note(std::string_view line);
    void note(std::string_view key, long long value);

private:
    int fd_;
};

struct ChildOutcome {
    bool exited = false;
    int status = 0;  // exit code, or the signal that ended the child
    std::vector<std::string> lines;

    bool completed() const { return exited && status == 0; }
    // The lines starting with the prefix, without it.
    std::vector<std::string> values(std::string_view prefix) const;
    // The single value after "key: ", or "" when there is none.
    std::string value(std::string_view key) const;
    std::string describe() const;
};

struct ChildSetup {
    Account account = Account::Current;
    // Files the child writes may not grow beyond this many bytes (0: no limit).
    unsigned long fileSizeLimit = 0;
    // Run by the test while the child runs (given the child's process id),
    // before its lines are read: to interrupt it, say.
    std::function<void(int pid)> meanwhile{};
};

// Runs the body in a forked child; an exception escaping it is noted as
// "exception: ..." and ends the child with status 3.
ChildOutcome RunInChild(const ChildSetup& setup, const std::function<void(ChildNotes&)>& body);

// The same with an application object in the child (offscreen), whose error
// report notes each message as "error: ...".
ChildOutcome RunWithApplication(const ChildSetup& setup, const std::function<void(ChildNotes&)>& body);

}  // namespace faults
