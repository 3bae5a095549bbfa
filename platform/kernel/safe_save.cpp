#include "platform/kernel/safe_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/kernel/host_path.h"

namespace platform {

namespace {

// For steps whose failure changes nothing about the outcome.
void BestEffort(int) {}

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The rename is only durable once the directory entry is on disk too.
void SyncDirectory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool WriteAll(int fd, const char* data, size_t count, size_t* written) {
    *written = 0;
    while (*written < count) {
        ssize_t n = write(fd, data + *written, count - *written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        *written += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAllAt(int fd, const char* data, size_t count, off_t offset, size_t* written) {
    *written = 0;
    while (*written < count) {
        ssize_t n = pwrite(fd, data + *written, count - *written,
                           offset + static_cast<off_t>(*written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        *written += static_cast<size_t>(n);
    }
    return true;
}

// A new file never takes the place of one that appeared meanwhile.
bool RenameAsNew(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link also refuses to replace.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    return false;
}

}  // namespace

SafeSave::~SafeSave() { Abandon(); }

bool SafeSave::Begin(const std::string& path) {
    Abandon();
    failed = false;
    error = 0;
    if (!FollowLinks(path, &target)) return false;
    struct stat st;
    targetExists = stat(target.c_str(), &st) == 0;
    if (!targetExists && errno != ENOENT) return false;
    if (targetExists) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
            return false;
        }
        // A file its owner made read-only is not replaced behind their back,
        // even by root, whom access checks always let through.
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
        if ((st.st_mode & 0222) == 0) {
            errno = EACCES;
            return false;
        }
        oldStat = st;
        // A rename would split hard links or hand another user's file to us.
        if (st.st_nlink > 1 || (geteuid() != 0 && st.st_uid != geteuid())) return BeginInPlace();
    }
    std::string dir = DirectoryOf(target);
    tempPath = (dir == "/" ? "" : dir) + "/." + BaseNameOf(target).substr(0, 64) + ".~XXXXXX";
    fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        int reason = errno;
        tempPath.clear();
        if (targetExists && (reason == EACCES || reason == EPERM)) return BeginInPlace();
        errno = reason;
        return false;
    }
    mode = Mode::Replace;
    return true;
}

bool SafeSave::BeginInPlace() {
    fd = OpenRegularFile(target, O_WRONLY);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int reason = errno;
        close(fd);
        fd = -1;
        errno = reason;
        return false;
    }
    oldSize = st.st_size;
    reserved = oldSize;
    pending.clear();
    mode = Mode::InPlace;
    return true;
}

size_t SafeSave::Write(const void* data, size_t count) {
    if (mode == Mode::Idle || failed || count == 0) return 0;
    const char* bytes = static_cast<const char*>(data);
    if (mode == Mode::Replace) {
        size_t written = 0;
        if (!WriteAll(fd, bytes, count, &written)) {
            failed = true;
            error = errno;
        }
        return written;
    }
    size_t before = pending.size();
    try {
        pending.append(bytes, count);
    } catch (const std::bad_alloc&) {
        failed = true;
        error = ENOMEM;
        return 0;
    }
    if (Reserve()) return count;
    off_t reached = reserved - static_cast<off_t>(before);
    return std::min(reached > 0 ? static_cast<size_t>(reached) : 0, count - 1);
}

// Grows the file with the part of the new text that lies beyond the old end,
// so that a full disk shows up while every old byte is still there.
bool SafeSave::Reserve() {
    if (failed) return false;
    off_t wanted = static_cast<off_t>(pending.size());
    if (wanted <= reserved) return true;
    size_t written = 0;
    bool ok = WriteAllAt(fd, pending.data() + reserved, static_cast<size_t>(wanted - reserved),
                         reserved, &written);
    reserved += static_cast<off_t>(written);
    if (ok) return true;
    error = errno;
    failed = true;
    BestEffort(ftruncate(fd, oldSize));  // the old text is whole either way
    return false;
}

bool SafeSave::Commit() {
    bool ok = false;
    if (mode == Mode::Replace)
        ok = CommitReplace();
    else if (mode == Mode::InPlace)
        ok = CommitInPlace();
    else
        errno = EBADF;
    int reason = errno;
    mode = Mode::Idle;
    pending.clear();
    pending.shrink_to_fit();
    errno = reason;
    return ok;
}

bool SafeSave::CommitReplace() {
    auto fail = [this](int reason) {
        if (fd >= 0) close(fd);
        fd = -1;
        unlink(tempPath.c_str());
        tempPath.clear();
        errno = reason;
        return false;
    };
    if (failed) return fail(error);
    mode_t bits = targetExists ? (oldStat.st_mode & 07777) : (0666 & ~CurrentUmask());
    // Another user's ownership cannot be given; the group can, where we belong to it.
    if (targetExists && fchown(fd, oldStat.st_uid, oldStat.st_gid) != 0)
        BestEffort(fchown(fd, static_cast<uid_t>(-1), oldStat.st_gid));
    if (fchmod(fd, bits) != 0 && fchmod(fd, bits & 0777) != 0) return fail(errno);
    if (fsync(fd) != 0) return fail(errno);
    int closing = close(fd);
    fd = -1;
    if (closing != 0) return fail(errno);
    if (!targetExists ? !RenameAsNew(tempPath, target) : rename(tempPath.c_str(), target.c_str()) != 0) {
        int reason = errno;
        // A file that cannot be replaced (a mount point, say) may still be writable.
        if (targetExists && (reason == EPERM || reason == EACCES || reason == EBUSY || reason == EXDEV))
            return FallBackInPlace();
        return fail(reason);
    }
    tempPath.clear();
    SyncDirectory(DirectoryOf(target));
    return true;
}

bool SafeSave::FallBackInPlace() {
    std::string text;
    bool read = ReadWholeFile(tempPath, &text);
    int reason = errno;
    unlink(tempPath.c_str());
    tempPath.clear();
    if (!read) {
        errno = reason;
        return false;
    }
    if (!BeginInPlace()) return false;
    pending = std::move(text);
    return CommitInPlace();
}

bool SafeSave::CommitInPlace() {
    auto fail = [this](int reason) {
        if (fd >= 0) close(fd);
        fd = -1;
        errno = reason;
        return false;
    };
    if (!Reserve()) return fail(error);
    size_t head = std::min(pending.size(), static_cast<size_t>(oldSize));
    size_t written = 0;
    if (!WriteAllAt(fd, pending.data(), head, 0, &written)) return fail(errno);
    if (static_cast<off_t>(pending.size()) < oldSize &&
        ftruncate(fd, static_cast<off_t>(pending.size())) != 0)
        return fail(errno);
    if (fsync(fd) != 0) return fail(errno);
    int closing = close(fd);
    fd = -1;
    if (closing != 0) return fail(errno);
    return true;
}

void SafeSave::Abandon() {
    if (mode == Mode::Replace) {
        if (fd >= 0) close(fd);
        unlink(tempPath.c_str());
        tempPath.clear();
    } else if (mode == Mode::InPlace) {
        if (!failed && reserved > oldSize) BestEffort(ftruncate(fd, oldSize));
        if (fd >= 0) close(fd);
    }
    fd = -1;
    mode = Mode::Idle;
    pending.clear();
}

}  // namespace platform
