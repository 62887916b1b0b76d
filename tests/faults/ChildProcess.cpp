/*
 * Runs a test body in a forked child and brings what it observes back through a pipe as lines of
 * text. The child writes with ChildNotes into the pipe's write end, after optionally dropping to
 * UnprivilegedId and capping the size of the files it writes. The parent reads every line until
 * end of file, then waits for the child and records whether it exited or was ended by a signal.
 * ChildOutcome then finds lines by prefix, and RunWithApplication wraps a body so the child also
 * builds an offscreen application whose error reports arrive as "error: " lines.
 */
#include "faults/ChildProcess.h"

#include "app/LumarelApplication.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>

namespace faults {

namespace {

// Acts only when the effective user is root. The group is set before the user, because once the
// user is no longer root the group can no longer be changed. A failure ends the child with 90, so
// the parent sees status 90 instead of a body that ran as root.
void dropPrivileges() {
    if (::geteuid() != 0) return;
    if (::setgid(UnprivilegedId) != 0 || ::setuid(UnprivilegedId) != 0) ::_exit(90);
}

// Soft and hard limits are both set to the same byte count. A failure ends the child with 91.
void limitFileSize(unsigned long bytes) {
    // A write beyond the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(91);
}

// Reads until read returns 0, which happens once every write end is closed, or until it returns an
// error. getline keeps a last line that has no newline.
std::vector<std::string> readLines(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

bool RunningAsRoot() { return ::geteuid() == 0; }

// lchown changes a symbolic link itself, not its target. For a folder, every entry below it is
// handed over as well, and the first failure throws.
void GiveToUnprivileged(const std::string& path) {
    if (!RunningAsRoot()) return;
    if (::lchown(path.c_str(), UnprivilegedId, UnprivilegedId) != 0) throw std::runtime_error("cannot chown " + path);
    if (std::filesystem::is_directory(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (::lchown(entry.path().c_str(), UnprivilegedId, UnprivilegedId) != 0)
                throw std::runtime_error("cannot chown " + entry.path().string());
}

// Line ends become blanks, so each note arrives as exactly one line on the parent's side. The loop
// resumes after partial writes; a write that fails or writes nothing drops the rest of the note
// without a word.
void ChildNotes::note(std::string_view line) {
    std::string text(line);
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    text += '\n';
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// For example, note("rows", 0) sends "rows: 0". A bool passes as 0 or 1, which is why the tests
// compare with "1" and "0".
void ChildNotes::note(std::string_view key, long long value) {
    note(std::string(key) + ": " + std::to_string(value));
}

std::vector<std::string> ChildOutcome::values(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
    return found;
}

// Needs exactly one match: no line, or two "status: " lines, both give "".
std::string ChildOutcome::value(std::string_view key) const {
    const auto found = values(std::string(key) + ": ");
    return found.size() == 1 ? found.front() : std::string();
}

// status holds the exit code or the signal number, and the prefix says which one it is.
std::string ChildOutcome::describe() const {
    std::string text = exited ? "exit " + std::to_string(status) : "signal " + std::to_string(status);
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

ChildOutcome RunInChild(const ChildSetup& setup, const std::function<void(ChildNotes&)>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    // Child branch. Only std::exception is caught: the body's message is noted and the child ends
    // with 3. _exit ends the child without running the exit handlers it copied from the parent.
    if (pid == 0) {
        ::close(channel[0]);
        ChildNotes notes(channel[1]);
        if (setup.account == Account::Unprivileged) dropPrivileges();
        if (setup.fileSizeLimit > 0) limitFileSize(setup.fileSizeLimit);
        try {
            body(notes);
        } catch (const std::exception& error) {
            notes.note(std::string("exception: ") + error.what());
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // Runs while the child may still be writing, before any line is read.
    if (setup.meanwhile) setup.meanwhile(pid);
    ChildOutcome outcome;
    // The parent closed its copy of the write end just above; without that, this read would never
    // see end of file.
    outcome.lines = readLines(channel[0]);
    ::close(channel[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    outcome.exited = WIFEXITED(raw);
    // For example, a child killed by SIGKILL gives exited false and status 9; -1 covers a result
    // that is neither an exit nor a signal.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
    return outcome;
}

ChildOutcome RunWithApplication(const ChildSetup& setup, const std::function<void(ChildNotes&)>& body) {
    return RunInChild(setup, [&](ChildNotes& notes) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static arrays, because the Qt application keeps its argv for as long as it lives.
        static char name[] = "fault_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        LumarelApplication application(argc, argv);
        // Installed before the body, so any message reported during the body becomes an "error: "
        // line; a body may install its own reporter over it.
        application.setErrorReporter([&notes](const QString& message) { notes.note("error: " + message.toStdString()); });
        body(notes);
    });
}

}  // namespace faults
