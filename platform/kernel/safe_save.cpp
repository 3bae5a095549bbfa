#include "platform/kernel/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/kernel/host_path.h"

namespace platform {

namespace {

constexpr char tempMark[] = ".zornpad-tmp-";
constexpr size_t tempRandomLength = 6;  // the XXXXXX of mkostemp
constexpr char backupMark[] = ".zornpad-backup";
// Names stay well inside the 255 bytes a directory entry may have.
constexpr size_t baseKept = 64;
constexpr int backupTries = 100;

SaveFaultHook faultHook = nullptr;

// True, with errno set, when a test makes this step fail.
bool Faulted(SaveStep step) {
    if (!faultHook) return false;
    int error = faultHook(step);
    if (error == 0) return false;
    errno = error;
    return true;
}

// For steps whose failure changes nothing about the outcome.
void BestEffort(int) {}

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::string Join(const std::string& dir, const std::string& name) {
    return (dir == "/" ? "" : dir) + "/" + name;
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

// Copies the first size bytes of one file to the start of another.
bool CopyBytes(int from, int to, off_t size) {
    std::vector<char> buffer(1 << 16);
    off_t at = 0;
    while (at < size) {
        size_t want = static_cast<size_t>(std::min<off_t>(size - at, static_cast<off_t>(buffer.size())));
        ssize_t n = pread(from, buffer.data(), want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // the file shrank under us
            return false;
        }
        size_t written = 0;
        if (!WriteAllAt(to, buffer.data(), static_cast<size_t>(n), at, &written)) return false;
        at += n;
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

// Gives the new file every extended attribute of the old one (access control
// lists among them). False when one cannot be read or set.
bool CopyAttributes(const std::string& from, int to) {
    ssize_t length = listxattr(from.c_str(), nullptr, 0);
    if (length < 0) return errno == ENOTSUP;
    std::vector<char> names(static_cast<size_t>(length) + 1);
    length = listxattr(from.c_str(), names.data(), names.size());
    if (length < 0) return false;
    for (size_t at = 0; at < static_cast<size_t>(length);) {
        const char* name = names.data() + at;
        at += strlen(name) + 1;
        ssize_t size = getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) return false;
        std::vector<char> value(static_cast<size_t>(size) + 1);
        size = getxattr(from.c_str(), name, value.data(), value.size());
        if (size < 0 || fsetxattr(to, name, value.data(), static_cast<size_t>(size), 0) != 0) return false;
    }
    return true;
}

// The user's cache directory for backups, made when missing; "" when none.
std::string BackupCacheDirectory() {
    std::string base;
    if (const char* cache = getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') base = cache;
    else if (const char* home = getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.cache";
    else return "";
    mkdir(base.c_str(), 0700);
    std::string dir = base + "/zornpad";
    mkdir(dir.c_str(), 0700);
    return dir;
}

// Creates a new file "<stem>", "<stem>.1", ... ; -1 with errno when none can be made.
int CreateNumbered(const std::string& stem, std::string* made) {
    for (int n = 0; n < backupTries; ++n) {
        std::string name = n == 0 ? stem : stem + "." + std::to_string(n);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            *made = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

void SetSaveFaultHook(SaveFaultHook hook) { faultHook = hook; }

// ".name.zornpad-tmp-": what every temporary file of a save of path starts with.
std::string TempNamePrefix(const std::string& path) {
    std::string prefix(1, '.');
    prefix.append(BaseNameOf(path), 0, baseKept);
    return prefix.append(tempMark);
}

bool IsSaveTempName(const std::string& name) {
    size_t at = name.rfind(tempMark);
    return name.size() > 1 && name[0] == '.' && at != std::string::npos && at > 0 &&
           name.size() == at + sizeof tempMark - 1 + tempRandomLength;
}

std::string BackupNameBeside(const std::string& path) {
    return Join(DirectoryOf(path), BaseNameOf(path).substr(0, baseKept) + backupMark);
}

SafeSave::~SafeSave() { Abandon(); }

bool SafeSave::Begin(const std::string& path) {
    Abandon();
    failed = false;
    error = 0;
    clock_gettime(CLOCK_REALTIME, &begun);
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
    tempPath = Join(DirectoryOf(target), TempNamePrefix(target) + "XXXXXX");
    fd = Faulted(SaveStep::TempCreate) ? -1 : mkostemp(tempPath.data(), O_CLOEXEC);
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
    int from = OpenRegularFile(target, O_RDONLY);
    struct stat st;
    bool backedUp = from >= 0 && fstat(fd, &st) == 0;
    if (backedUp) {
        oldSize = st.st_size;
        backedUp = MakeBackup(from);
    }
    int reason = errno;
    if (from >= 0) close(from);
    if (!backedUp) {
        close(fd);
        fd = -1;
        errno = reason;
        return false;
    }
    reserved = oldSize;
    pending.clear();
    mode = Mode::InPlace;
    return true;
}

// The old bytes, synced, beside the file where its directory takes a new one,
// else in the user's cache directory under the file's whole path.
bool SafeSave::MakeBackup(int from) {
    int reason = EACCES;
    for (int place = 0; place < 2; ++place) {
        std::string stem = BackupNameBeside(target);
        if (place == 1) {  // the cache is made only when it is needed
            std::string cacheDir = BackupCacheDirectory();
            if (cacheDir.empty()) break;
            std::string cacheName = FullPathOf(target);
            std::replace(cacheName.begin(), cacheName.end(), '/', '%');
            if (cacheName.size() > 200) cacheName = cacheName.substr(cacheName.size() - 200);
            stem = Join(cacheDir, cacheName + backupMark);
        }
        int backup = Faulted(SaveStep::BackupCreate) ? -1 : CreateNumbered(stem, &backupPath);
        if (backup < 0) {
            reason = errno;
            continue;
        }
        bool ok = !Faulted(SaveStep::BackupCopy) && CopyBytes(from, backup, oldSize);
        ok = ok && !Faulted(SaveStep::BackupSync) && fsync(backup) == 0;
        reason = errno;
        close(backup);
        if (ok) {
            SyncDirectory(DirectoryOf(backupPath));
            return true;
        }
        unlink(backupPath.c_str());
        backupPath.clear();
    }
    errno = reason;
    return false;
}

size_t SafeSave::Write(const void* data, size_t count) {
    if (mode == Mode::Idle || failed || count == 0) return 0;
    const char* bytes = static_cast<const char*>(data);
    if (mode == Mode::Replace) {
        size_t written = 0;
        if (Faulted(SaveStep::TempWrite) || !WriteAll(fd, bytes, count, &written)) {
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
    bool ok = !Faulted(SaveStep::InPlaceWrite) &&
              WriteAllAt(fd, pending.data() + reserved, static_cast<size_t>(wanted - reserved), reserved,
                         &written);
    reserved += static_cast<off_t>(written);
    if (ok) return true;
    error = errno;
    failed = true;
    // Only bytes beyond the old end were written: cutting them gives the old text.
    if (!Faulted(SaveStep::InPlaceTruncate) && ftruncate(fd, oldSize) == 0) reserved = oldSize;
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
    if (ok) RemoveOlderTemps();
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
    // What cannot be carried over to a new file stays with the old one.
    if (targetExists && (Faulted(SaveStep::Attributes) || !CopyAttributes(target, fd))) {
        close(fd);
        fd = -1;
        return FallBackInPlace();
    }
    if (Faulted(SaveStep::TempSync) || fsync(fd) != 0) return fail(errno);
    int closing = close(fd);  // gone whatever it returns
    if (Faulted(SaveStep::TempClose)) closing = -1;
    fd = -1;
    if (closing != 0) return fail(errno);
    bool renamed = !Faulted(SaveStep::Rename) &&
                   (targetExists ? rename(tempPath.c_str(), target.c_str()) == 0 : RenameAsNew(tempPath, target));
    if (!renamed) {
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
        RestoreFromBackup();
        if (fd >= 0) close(fd);
        fd = -1;
        errno = reason;
        return false;
    };
    if (!Reserve()) return fail(error);
    size_t head = std::min(pending.size(), static_cast<size_t>(oldSize));
    size_t written = 0;
    if (Faulted(SaveStep::InPlaceWrite) || !WriteAllAt(fd, pending.data(), head, 0, &written))
        return fail(errno);
    if (static_cast<off_t>(pending.size()) < oldSize &&
        (Faulted(SaveStep::InPlaceTruncate) || ftruncate(fd, static_cast<off_t>(pending.size())) != 0))
        return fail(errno);
    if (Faulted(SaveStep::InPlaceSync) || fsync(fd) != 0) return fail(errno);
    int closing = close(fd);
    fd = -1;
    if (closing != 0) {
        // Nothing can be written through a closed descriptor: the backup stays.
        int reason = errno;
        backupPath.clear();
        errno = reason;
        return false;
    }
    DropBackup();
    return true;
}

// Writes the old bytes back; the backup goes once they are safely there and
// stays for the user otherwise.
bool SafeSave::RestoreFromBackup() {
    if (backupPath.empty()) return true;
    int from = open(backupPath.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = from >= 0 && fd >= 0 && !Faulted(SaveStep::Restore) && CopyBytes(from, fd, oldSize) &&
              ftruncate(fd, oldSize) == 0 && fsync(fd) == 0;
    if (from >= 0) close(from);
    if (ok) DropBackup();
    else backupPath.clear();
    return ok;
}

void SafeSave::DropBackup() {
    if (backupPath.empty()) return;
    unlink(backupPath.c_str());
    SyncDirectory(DirectoryOf(backupPath));
    backupPath.clear();
}

// Temporary files of this target that a save killed before its rename left.
void SafeSave::RemoveOlderTemps() const {
    const std::string dir = DirectoryOf(target);
    const std::string prefix = TempNamePrefix(target);
    DIR* stream = opendir(dir.c_str());
    if (!stream) return;
    while (const dirent* entry = readdir(stream)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() != prefix.size() + tempRandomLength)
            continue;
        struct stat st;
        std::string path = Join(dir, name);
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && Before(st.st_mtim, begun))
            unlink(path.c_str());
    }
    closedir(stream);
}

void SafeSave::Abandon() {
    if (mode == Mode::Replace) {
        if (fd >= 0) close(fd);
        unlink(tempPath.c_str());
        tempPath.clear();
    } else if (mode == Mode::InPlace) {
        // Only bytes beyond the old end were written: cutting them gives the old
        // text, and the backup is kept until that is sure.
        bool whole = reserved <= oldSize || (!Faulted(SaveStep::InPlaceTruncate) && ftruncate(fd, oldSize) == 0);
        if (whole) DropBackup();
        else backupPath.clear();
        if (fd >= 0) close(fd);
    }
    fd = -1;
    mode = Mode::Idle;
    pending.clear();
}

}  // namespace platform
