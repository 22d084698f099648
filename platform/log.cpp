#include "platform/log.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

namespace platform {
namespace {

// The sound back end's song loader logs from a thread of its own.
struct LogState {
    std::mutex mutex;
    std::unordered_set<std::string> keys;
    bool toStderr = true;
    std::string name = program_invocation_short_name;
    std::string file;     // the log file; empty: none named yet
    std::string waiting;  // lines for the file logged before it was named
    bool fileFailed = false;  // a failed write to the file was said on stderr
};

LogState& state() {
    static LogState s;
    return s;
}

// The line as the file keeps it: the local date and time of the system
// clock, then the message on one line, within a quarter of the bound.
std::string fileLine(const std::string& message) {
    char when[32] = "0000-00-00 00:00:00";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string(when) + " " + message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (line.size() >= kLogFileBound / 4) {
        size_t end = kLogFileBound / 4 - 1;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;  // not inside a character
        line.resize(end);
    }
    return line + "\n";
}

// The newest part of `text`, at most `most` bytes, starting at a line.
std::string newest(const std::string& text, size_t most) {
    if (text.size() <= most) return text;
    size_t from = text.size() - most;
    if (text[from - 1] != '\n') {
        const size_t next = text.find('\n', from);
        from = next == std::string::npos ? text.size() : next + 1;
    }
    return text.substr(from);
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Why the file `fd` (whose status is `st`) is no log file of this user's;
// "" when it is one, given the mode 0600 (the user's alone, and writable
// again) when it had another.
std::string notOwnLog(int fd, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return "não é um arquivo comum";
    if (st.st_uid != ::geteuid()) return "é de outro usuário";
    if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) return WriteErrorText(errno);
    return {};
}

// The whole file, read from its start.
bool readAll(int fd, std::string& text) {
    char buf[8192];
    text.clear();
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buf, static_cast<size_t>(n));
        at += n;
    }
}

// Replaces the log file `path` with `text`, whole (see ReplaceFileWhole: a
// temporary file beside it, which a later run removes if this one is cut
// short, then given the name). "" when done; otherwise why not.
std::string replace(const std::string& path, const std::string& text) {
    try {
        ReplaceFileWhole(
            path,
            [&](int fd) {
                // Mode 0600 whatever the umask left of it: writable again.
                if (::fchmod(fd, 0600) != 0 || !writeAll(fd, text)) throw std::runtime_error(WriteErrorText(errno));
            },
            /*durable=*/false);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Appends `lines` to the log file `path`, made private when missing, and
// keeps it within the bound. Why it could not, in Portuguese; "" when it
// could. A link at the name is not followed, and a FIFO there does not
// hold the caller.
std::string append(const std::string& path, const std::string& lines) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                          0600);
    if (fd < 0) return errno == ELOOP ? "é um link" : WriteErrorText(errno);
    struct stat st;
    std::string why = ::fstat(fd, &st) != 0 ? WriteErrorText(errno) : notOwnLog(fd, st);
    if (why.empty()) {
        if (static_cast<size_t>(st.st_size) + lines.size() <= kLogFileBound) {
            if (!writeAll(fd, lines)) why = WriteErrorText(errno);
        } else {
            std::string text;
            why = readAll(fd, text) ? replace(path, newest(text + lines, kLogFileBound / 2)) : WriteErrorText(errno);
        }
    }
    ::close(fd);
    return why;
}

// Writes `lines` to the log file; says once on stderr when it cannot.
// Called with the state locked.
void toFile(LogState& s, const std::string& lines) {
    std::string why;
    try {
        why = append(s.file, lines);
    } catch (const std::exception&) {
        why = "falta memória";
    }
    if (why.empty() || s.fileFailed) return;
    s.fileFailed = true;
    if (s.toStderr)
        std::fprintf(stderr, "%s: não foi possível gravar no registro \"%s\": %s\n", s.name.c_str(), s.file.c_str(),
                     why.c_str());
}

bool logLine(const std::string& key, const std::string& message, bool forTeacher) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.keys.insert(key).second) return false;
    if (s.toStderr) std::fprintf(stderr, "%s: %s\n", s.name.c_str(), message.c_str());
    if (!forTeacher) return true;
    try {
        if (!s.file.empty())
            toFile(s, fileLine(message));
        else
            s.waiting = newest(s.waiting + fileLine(message), kLogFileBound / 2);
    } catch (const std::exception&) {
        // No memory for the line: stderr has it.
    }
    return true;
}

}  // namespace

bool LogOnce(const std::string& key, const std::string& message) { return logLine(key, message, false); }

bool LogForTeacher(const std::string& key, const std::string& message) { return logLine(key, message, true); }

void LogToFile(const std::string& path) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = path;
    s.fileFailed = false;
    if (path.empty() || s.waiting.empty()) return;
    toFile(s, s.waiting);
    s.waiting.clear();
}

bool WasLogged(const std::string& key) {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().keys.count(key) != 0;
}

void ResetLog() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.keys.clear();
    s.waiting.clear();
    s.file.clear();
    s.fileFailed = false;
}

void SetLogToStderr(bool on) { state().toStderr = on; }

void SetLogName(const std::string& name) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().name = name;
}

}  // namespace platform
