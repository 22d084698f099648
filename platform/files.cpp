/*
 * Makes, copies and replaces files so that a final name only ever holds a complete file. The
 * content first goes to a sibling path ending in ".tmp", is synced, and then takes the final name.
 * CreateFileWhole and CopyFileWhole use a rename that refuses to replace an existing file;
 * ReplaceFileWhole and ReplaceWithPrivateCopies use a plain rename. Write failures become
 * std::runtime_error with a Portuguese reason from why, and the temporary is removed before the
 * throw. After a rename the folder is synced so the new name itself survives a power cut. The
 * remaining helpers list files by prefix, sweep leftover ".tmp" files, find a free numbered name
 * and check whether this process holds descriptors on given files.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// Maps an errno value to the reason shown to the player. Errors with no phrase of their own keep
// the system's text: EIO gives "erro de gravação no disco (" followed by strerror(EIO) and ")".
std::string why(int err) {
    switch (err) {
        case ENOSPC: return "o disco está cheio";
        case EDQUOT: return "o espaço em disco permitido acabou";
        case EACCES:
        case EPERM: return "sem permissão de escrita";
        case EROFS: return "o disco não pode ser gravado";
        default: return std::string("erro de gravação no disco (") + std::strerror(err) + ")";
    }
}

// Write failures leave through here, so the message always names the file and ends with a full
// stop.
[[noreturn]] void fail(const std::string& path, int err) {
    throw std::runtime_error("Não foi possível gravar o arquivo \"" + path + "\": " + why(err) + ".");
}

// Uses lstat rather than stat, so a symbolic link counts as existing even when its target is gone,
// and a dangling link is never taken as a free name.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// "saves/a.dat" gives "saves", "/a.dat" gives "/" rather than an empty string, and a bare "a.dat"
// gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path that cannot be opened is skipped silently. A failed fsync throws for a file but is
// ignored for a folder.
void syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    const bool ok = ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (!ok && (flags & O_DIRECTORY) == 0) fail(path, err);
}

// Gives `from` the name `to` unless `to` exists.
bool renameNoReplace(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE makes the check and the rename one step, so a file created under `to`
    // meanwhile is never overwritten; EEXIST means the name is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // EINVAL or ENOSYS means this file system or kernel lacks that kind of rename, and the
    // fallbacks below are tried; any other error throws.
    if (errno != EINVAL && errno != ENOSYS) fail(to, errno);
    // A file system without that kind of rename: a second name, then the
    // temporary one goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != ENOSYS) fail(to, errno);
    // Last fallback, where hard links are refused too (EPERM, ENOSYS): an existence check, then a
    // plain rename.
    if (exists(to)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) fail(to, errno);
    return true;
}

// Copies what is left to read of `in` to `out`: 0, or the error.
int copyAll(int in, int out) {
    // 64 KiB buffer on the stack. A write may take fewer bytes than asked, so the inner loop
    // writes the rest, and EINTR on either call retries.
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno != EINTR) return errno;
            if (w > 0) done += w;
        }
    }
}

// Writes to the new file `temporary` a copy of the file `path` that is the
// user's alone (see ReplaceWithPrivateCopies), synced.
void privateCopy(const std::string& path, const std::string& temporary) {
    // O_NOFOLLOW refuses a symbolic link at `path`. O_NONBLOCK keeps the open from hanging on a
    // FIFO, which the S_ISREG check then rejects.
    const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) throw std::runtime_error("Não foi possível ler o arquivo \"" + path + "\": " + why(errno) + ".");
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        throw std::runtime_error("O arquivo \"" + path + "\" não é um arquivo comum.");
    }
    // Only the owner's rwx bits are kept: 0755 gives a copy of mode 0700, and 0644 gives 0600.
    const mode_t mode = st.st_mode & S_IRWXU;
    ::unlink(temporary.c_str());
    // The unlink just above clears a stale temporary, which would otherwise make O_EXCL fail.
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        fail(path, err);
    }
    // A default access list of the folder gives a new file one of its own,
    // and the umask cuts the mode asked for: both are set here.
    int err = 0;
    // ENODATA (no list set) and ENOTSUP (no access lists on this file system) are not errors.
    if (::fremovexattr(out, "system.posix_acl_access") != 0 && errno != ENODATA && errno != ENOTSUP) err = errno;
    if (!err && ::fchmod(out, mode) != 0) err = errno;
    if (!err) err = copyAll(in, out);
    // The original's access and modification times are set after the copy, since writing would
    // move them; a failure here is ignored.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (!err) (void)::futimens(out, times);
    if (!err && ::fsync(out) != 0) err = errno;
    ::close(in);
    // close can report a deferred write error, so its result counts unless an earlier error is
    // already kept.
    if (::close(out) != 0 && !err) err = errno;
    if (err) {
        ::unlink(temporary.c_str());
        fail(path, err);
    }
}

}  // namespace

// Returns false without calling `fill` when `path` exists. The rename checks again and decides if
// another file appears meanwhile.
bool CreateFileWhole(const std::string& path, const std::function<void(const std::string&)>& fill) {
    if (exists(path)) return false;
    // One temporary name per file: what a run cut short left there is only
    // ever a part of a copy.
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    try {
        fill(temporary);
        // `fill` only gets a path, so its data is synced here by reopening the temporary
        // read-only.
        syncPath(temporary, O_RDONLY);
        if (!renameNoReplace(temporary, path)) {
            ::unlink(temporary.c_str());
            return false;
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Makes the new directory entry durable; reached only after the rename succeeded.
    syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);
    return true;
}

// The temporary gets mode 0600 whatever the source's mode. Syncing, naming and cleaning up are
// left to CreateFileWhole.
bool CopyFileWhole(const std::string& from, const std::string& to) {
    return CreateFileWhole(to, [&](const std::string& temporary) {
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) throw std::runtime_error("Não foi possível ler o arquivo \"" + from + "\": " + why(errno) + ".");
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            const int err = errno;
            ::close(in);
            fail(temporary, err);
        }
        int err = copyAll(in, out);
        ::close(in);
        if (::close(out) != 0 && !err) err = errno;
        // Read or write errors name `to`, the file being made.
        if (err) fail(to, err);
    });
}

// Unlike CreateFileWhole, the final rename replaces whatever `path` names, and `fill` gets a
// read-write descriptor instead of a path.
void ReplaceFileWhole(const std::string& path, const std::function<void(int)>& fill, bool durable) {
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) fail(path, errno);
    try {
        fill(fd);
        // A full disk may show only here, when the blocks are given.
        if (durable && ::fsync(fd) != 0) fail(path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // Either failure keeps the old file under `path` and removes the temporary.
    if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        fail(path, err);
    }
    if (durable) syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);
}

// Two passes. Every copy is made before any rename, so a failure in the first pass throws with
// every original untouched and every temporary made so far removed.
void ReplaceWithPrivateCopies(const std::vector<std::string>& paths) {
    std::vector<std::string> made;
    try {
        for (const std::string& p : paths) {
            privateCopy(p, p + ".tmp");
            made.push_back(p + ".tmp");
        }
    } catch (...) {
        for (const std::string& t : made) ::unlink(t.c_str());
        throw;
    }
    // Each copy holds what its old file holds: the files stay sound together
    // whichever of them have their new one when a run is cut short here.
    for (size_t i = 0; i < paths.size(); ++i) {
        // A failed rename removes this temporary and all later ones. Files renamed before it keep
        // their copy, which holds the same content.
        if (::rename(made[i].c_str(), paths[i].c_str()) != 0) {
            const int err = errno;
            for (size_t j = i; j < made.size(); ++j) ::unlink(made[j].c_str());
            fail(paths[i], err);
        }
    }
    // One sync of the first path's folder serves all of them, since the caller keeps the files in
    // one folder.
    if (!paths.empty()) syncPath(folderOf(paths.front()), O_RDONLY | O_DIRECTORY);
}

// Compares device and inode numbers, so a file reached through another name still matches.
bool OpenInThisProcess(const std::vector<std::string>& paths) {
    std::vector<std::pair<dev_t, ino_t>> files;
    for (const std::string& p : paths) {
        struct stat st;
        if (::stat(p.c_str(), &st) == 0) files.emplace_back(st.st_dev, st.st_ino);
    }
    // None of the paths exists, so nothing can be open.
    if (files.empty()) return false;
    DIR* d = ::opendir("/proc/self/fd");
    // Descriptors that cannot be listed count as open, which keeps a caller from replacing a file
    // it cannot check.
    if (!d) return true;
    bool open = false;
    while (const dirent* e = ::readdir(d)) {
        // Skips "." and ".." and the descriptor used for this listing itself.
        if (e->d_name[0] == '.' || std::atoi(e->d_name) == ::dirfd(d)) continue;
        struct stat st;  // the file the descriptor is open on
        // Follows the /proc/self/fd entry to the file it is open on.
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0) continue;
        for (const auto& [dev, ino] : files) open = open || (st.st_dev == dev && st.st_ino == ino);
    }
    ::closedir(d);
    return open;
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    DIR* d = ::fdopendir(dir);
    if (!d) {
        ::close(dir);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // A name must be longer than ".tmp", so ".tmp" alone stays. Names are collected first and
        // removed after the listing.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) leftovers.push_back(name);
    }
    // Only files: a folder of that name is not ours.
    for (const auto& name : leftovers) ::unlinkat(::dirfd(d), name.c_str(), 0);
    ::closedir(d);
}

// The name must be strictly longer than the prefix. For "saves/slot" it lists "saves/slot1" and
// "saves/slot.bak" but not "saves/slot". An unreadable folder gives an empty list.
std::vector<std::string> FilesStartingWith(const std::string& pathPrefix) {
    const auto slash = pathPrefix.find_last_of('/');
    const std::string folder = folderOf(pathPrefix);
    const std::string start = slash == std::string::npos ? pathPrefix : pathPrefix.substr(slash + 1);
    std::vector<std::string> found;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > start.size() && name.compare(0, start.size(), start) == 0)
                found.push_back(folder == "/" ? "/" + name : folder + "/" + name);
        }
        ::closedir(d);
    }
    // Byte order, so "slot10" sorts before "slot2".
    std::sort(found.begin(), found.end());
    return found;
}

std::string WriteErrorText(int err) { return why(err); }

// Numbering starts at 2: base "save" with suffix ".txt" tries "save.txt", then "save-2.txt",
// "save-3.txt" and so on. A dangling link also takes a name.
std::string FreeFileName(const std::string& base, const std::string& suffix) {
    std::string name = base + suffix;
    for (int n = 2; exists(name); ++n) name = base + "-" + std::to_string(n) + suffix;
    return name;
}

}  // namespace platform
