#pragma once
// Diagnostic log of the platform layer: one line to stderr per key, once per
// run, so that a missing picture or sound drawn at every timer tick is
// reported a single time. Tests reset it with ResetLog().
//
// The lines meant for the adult who looks after the computer (where a copy
// of the user's files was kept and how to bring it back, files made private)
// are logged with LogForTeacher: besides stderr, which nobody sees when the
// program is started from the desktop's menu, they are kept in a log file
// once the program names one (LogToFile), each line after its local date and
// time. The file is the user's alone (mode 0600), is never a link or a file
// of another account's, and is kept small: when a line would take it past
// kLogFileBound bytes, only its newest lines, about half the bound, are kept
// before it. A file that cannot be written costs the line in the file only.

#include <cstddef>
#include <string>

namespace platform {

// Writes message to stderr the first time key is seen; later calls with the
// same key do nothing. Returns true when the line was written.
bool LogOnce(const std::string& key, const std::string& message);

// As LogOnce, and the line also goes to the log file (see LogToFile). Lines
// logged before the file is named wait in memory (the newest, within the
// bound) and go to it first.
bool LogForTeacher(const std::string& key, const std::string& message);

// From now on, LogForTeacher's lines are also appended to the file `path`,
// made when missing; the lines waiting go there at once. An empty path
// stops writing to a file. Call it only once the folder is known to be the
// user's own: nothing is written to a file before.
void LogToFile(const std::string& path);

// The size a log file is kept under.
inline constexpr std::size_t kLogFileBound = 64 * 1024;

// Whether a key has been logged since the last reset.
bool WasLogged(const std::string& key);

// Forgets every logged key and every line waiting for a log file, and stops
// writing to the log file.
void ResetLog();

// When false, LogOnce still records its keys but writes nothing to stderr
// (tests that provoke many failures on purpose keep their output short);
// the log file still gets LogForTeacher's lines.
void SetLogToStderr(bool on);

// The name that starts each line written (SetApplicationName gives it);
// until then, the executable's file name.
void SetLogName(const std::string& name);

}  // namespace platform
