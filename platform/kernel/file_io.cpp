/*
 * Implements the handle-based file calls on POSIX files. OpenFile either opens an existing file by
 * descriptor or, with OF_CREATE, starts a SafeSave that takes the writes until _lclose commits it.
 * Handles index a shared table of slots, which _lread, _lwrite and _lclose reach through Lookup.
 * Opening a file and committing a save also record the file's identity by full path, and
 * FileChangedOnDisk compares the disk against that record.
 */
#include "platform/kernel/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/safe_save.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// A bound on open files, so that a caller that never closes meets an error of its own.
constexpr size_t maxHandles = 64;

// Direct writes go straight to the opened file; Save writes go to a SafeSave and depend on its
// commit.
enum class HandleKind { Free, Read, Direct, Save };

// A used slot holds either a descriptor or a save, not both. Nothing here closes fd by itself, so
// it must be closed before the slot is cleared.
struct FileHandle {
    HandleKind kind = HandleKind::Free;
    int fd = -1;                      // Read and Direct
    std::unique_ptr<SafeSave> save;   // Save
    std::string fullPath;             // Save: the name it was opened by, made absolute
};

// What a file was when this process last read or wrote it, by full path.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    // Device and inode show that a file was replaced by another, even one of equal size and time.
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::map<std::string, FileIdentity>& KnownFiles() {
    static std::map<std::string, FileIdentity> known;
    return known;
}

FileIdentity IdentityOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

void Remember(const std::string& fullPath, const struct stat& st) { KnownFiles()[fullPath] = IdentityOf(st); }

std::vector<FileHandle>& Handles() {
    static std::vector<FileHandle> handles;
    return handles;
}

// Handle n is slot n - 1, so 0 and negative values are refused. The pointer is good until Store
// next grows the table.
FileHandle* Lookup(HFILE file) {
    if (file <= 0 || static_cast<size_t>(file) > Handles().size()) return nullptr;
    FileHandle* handle = &Handles()[static_cast<size_t>(file) - 1];
    return handle->kind == HandleKind::Free ? nullptr : handle;
}

// Handles count from 1; a closed one is used again.
HFILE Store(FileHandle handle) {
    // The limit isn't tested here; HandleAvailable must have been asked first.
    std::vector<FileHandle>& handles = Handles();
    for (size_t i = 0; i < handles.size(); ++i) {
        if (handles[i].kind == HandleKind::Free) {
            handles[i] = std::move(handle);
            return static_cast<HFILE>(i + 1);
        }
    }
    handles.push_back(std::move(handle));
    return static_cast<HFILE>(handles.size());
}

bool HandleAvailable() {
    for (const FileHandle& handle : Handles())
        if (handle.kind == HandleKind::Free) return true;
    return Handles().size() < maxHandles;
}

// The record keeps at most OFS_MAXPATHNAME - 1 bytes, never half a character.
void SetPathName(OFSTRUCT* of, const std::string& path) {
    // Only the record is shortened; files are opened by their full-length path. The byte held back
    // is for the terminator.
    const size_t length = Utf8FittingLength(path.data(), path.size(), OFS_MAXPATHNAME - 1);
    std::memcpy(of->szPathName, path.data(), length);
    of->szPathName[length] = '\0';
}

HFILE Fail(OFSTRUCT* of, int error, const std::string& path) {
    of->nErrCode = FileErrorCode(error, path);
    return HFILE_ERROR;
}

// The system's own question when a file to open is missing: true for Retry.
bool AskRetry(const char* fileName) {
    std::string text = std::string("Cannot find file ") + fileName +
                       ".\nInsert the disk or check the name, then choose Retry.";
    return MessageBox(GetActiveWindow(), text.c_str(), "File Error",
                      MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDRETRY;
}

HFILE OpenForSave(const std::string& path, OFSTRUCT* of) {
    auto save = std::make_unique<SafeSave>();
    // errno must be read straight after Begin, before another call can change it.
    if (!save->Begin(path)) return Fail(of, errno, path);
    FileHandle handle;
    handle.kind = HandleKind::Save;
    handle.save = std::move(save);
    handle.fullPath = FullPathOf(path);
    return Store(std::move(handle));
}

HFILE OpenExisting(LPCSTR fileName, OFSTRUCT* of, UINT style) {
    // OF_READWRITE is tested first; with neither flag the file is opened for reading.
    int access = (style & OF_READWRITE) ? O_RDWR : (style & OF_WRITE) ? O_WRONLY : O_RDONLY;
    for (;;) {
        // Resolved again on each Retry, since the file may have appeared meanwhile under a name in
        // other case.
        std::string path = ResolveNameIgnoringCase(fileName);
        SetPathName(of, FullPathOf(path));
        int fd = OpenRegularFile(path, access);
        if (fd >= 0) {
            if (style & OF_EXIST) {  // closed again: any value but HFILE_ERROR says it is there
                close(fd);
                // This 1 is not a stored handle and must not be closed: it may equal the handle of
                // another open file.
                return 1;
            }
            FileHandle handle;
            handle.kind = access == O_RDONLY ? HandleKind::Read : HandleKind::Direct;
            handle.fd = fd;
            struct stat st;
            // Asks the descriptor rather than the path, so the identity is that of the file really
            // opened.
            if (fstat(fd, &st) == 0) Remember(FullPathOf(path), st);
            return Store(std::move(handle));
        }
        // Saved at once, because the calls below may change errno.
        int error = errno;
        // Just a missing file, code 2, with OF_PROMPT leads to the question; other errors fail
        // directly.
        if (FileErrorCode(error, path) != 2 || !(style & OF_PROMPT) || !AskRetry(fileName))
            return Fail(of, error, path);
    }
}

}  // namespace

// Unfinished saves are abandoned, not committed. Forgetting the known files also means
// FileChangedOnDisk answers FALSE until they are opened or saved again.
void CloseAllFiles() {
    for (FileHandle& handle : Handles()) {
        if (handle.save) handle.save->Abandon();
        if (handle.fd >= 0) close(handle.fd);
    }
    Handles().clear();
    KnownFiles().clear();
}

}  // namespace platform

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style) {
    using namespace platform;
    OFSTRUCT scratch;
    // A caller may pass no record; the scratch one lets the rest fill it without checking.
    if (!of) of = &scratch;
    std::memset(of, 0, sizeof *of);
    of->cBytes = sizeof *of;
    of->fFixedDisk = 1;
    if (!fileName || !*fileName) return Fail(of, ENOENT, ".");
    // Asked before anything is opened, so no descriptor or save is begun that has no slot to go
    // in.
    if (!HandleAvailable()) return Fail(of, EMFILE, fileName);
    // Creating takes precedence over the access, OF_EXIST and OF_PROMPT flags, which are not
    // looked at here.
    if (style & OF_CREATE) {
        std::string path = ResolveNameIgnoringCase(fileName);
        SetPathName(of, FullPathOf(path));
        return OpenForSave(path, of);
    }
    return OpenExisting(fileName, of, style);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    platform::FileHandle* handle = platform::Lookup(file);
    // A Save handle has no descriptor and so can't be read.
    if (!handle || handle->fd < 0 || (count > 0 && !buffer)) return static_cast<UINT>(-1);
    char* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    // read may return less than asked, so it is repeated until the count is met or the file ends:
    // asking for 100 with 60 left returns 60. An error gives -1 even after some bytes have
    // arrived.
    while (done < count) {
        ssize_t n = read(handle->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return static_cast<UINT>(-1);
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    platform::FileHandle* handle = platform::Lookup(file);
    if (!handle || handle->kind == platform::HandleKind::Read || (count > 0 && !buffer))
        return static_cast<UINT>(-1);
    if (handle->save) return static_cast<UINT>(handle->save->Write(buffer, count));
    const char* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = write(handle->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Unlike _lread, an error here returns the bytes written so far, so callers must compare
        // the result with count.
        if (n <= 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

HFILE _lclose(HFILE file) {
    platform::FileHandle* handle = platform::Lookup(file);
    if (!handle) return HFILE_ERROR;
    bool ok = true;
    if (handle->save) {
        // The save is committed at this point, so its success is known only from the result of
        // _lclose.
        ok = handle->save->Commit();
        struct stat st;
        // Recorded after a successful commit, so the program's own save isn't later taken for an
        // outside change.
        if (ok && stat(handle->save->Target().c_str(), &st) == 0) platform::Remember(handle->fullPath, st);
    } else {
        // Flushes written data to the disk before closing, so a late write error still reaches the
        // caller.
        if (handle->kind == platform::HandleKind::Direct && fsync(handle->fd) != 0) ok = false;
        if (close(handle->fd) != 0) ok = false;
    }
    *handle = platform::FileHandle{};
    // The slot is already free even on failure, so the close can't be tried again.
    return ok ? 0 : HFILE_ERROR;
}

BOOL FileChangedOnDisk(LPCSTR fileName) {
    using namespace platform;
    if (!fileName || !*fileName) return FALSE;
    auto known = KnownFiles().find(FullPathOf(ResolveNameIgnoringCase(fileName)));
    // A file not opened or saved before has nothing to compare with and counts as unchanged, as
    // does one that can't be examined now.
    if (known == KnownFiles().end()) return FALSE;
    struct stat st;
    if (stat(known->first.c_str(), &st) != 0) return FALSE;
    // The record isn't updated here, so the answer stays TRUE until the file is opened or saved
    // again.
    return IdentityOf(st) == known->second ? FALSE : TRUE;
}
