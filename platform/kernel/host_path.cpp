/*
 * Looks up, opens and reads files on the host through POSIX calls, and turns errno values into the
 * error numbers callers report. Name handling is plain string work on the last slash, with the
 * file system asked only where letter case or symbolic links matter. ReadWholeFile goes through
 * OpenRegularFile, so both apply the same test for what may be opened. Failures travel through
 * errno, so a cleanup call that could change it is followed by putting the saved value back.
 */
#include "platform/kernel/host_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>

namespace platform {

namespace {

// Works on ASCII alone, whatever the locale, so bytes of UTF-8 letters compare exactly.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    // Testing b for its end inside the loop keeps the index from running past a shorter b.
    for (; i < a.size(); ++i)
        if (b[i] == '\0' || AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return b[i] == '\0';
}

// Where a relative link found at linkPath points.
std::string JoinLink(const std::string& linkPath, const std::string& link) {
    // A relative link counts from the directory holding the link: "c" found at "/a/b" gives
    // "/a/c".
    if (!link.empty() && link[0] == '/') return link;
    size_t slash = linkPath.rfind('/');
    if (slash == std::string::npos) return link;
    return linkPath.substr(0, slash + 1) + link;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolveNameIgnoringCase(const std::string& path) {
    struct stat st;
    // lstat rather than stat, so a dangling link counts as existing and keeps its name.
    if (path.empty() || lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
    std::string base = BaseNameOf(path);
    // A path ending in a slash has no last component to match.
    if (base.empty() || base == "." || base == "..") return path;
    DIR* dir = opendir(DirectoryOf(path).c_str());
    if (!dir) return path;
    // Several candidates (foo.LSP and FOO.lsp for foo.lsp): the first in byte order.
    std::string best;
    while (dirent* entry = readdir(dir)) {
        if (!EqualIgnoringCase(base, entry->d_name)) continue;
        // readdir has no fixed order, so the smallest name makes the choice repeatable; here
        // FOO.lsp beats foo.LSP, as 'F' sorts before 'f'.
        if (best.empty() || best.compare(entry->d_name) > 0) best = entry->d_name;
    }
    closedir(dir);
    if (best.empty()) return path;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? best : path.substr(0, slash + 1) + best;
}

bool FollowLinks(const std::string& path, std::string* target) {
    std::string current = path;
    // The limit ends a cycle such as a -> b -> a, which would otherwise never finish.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        ssize_t n = readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return false;
        // readlink cuts a long target without an error, so a completely filled buffer is taken as
        // truncated.
        if (static_cast<size_t>(n) >= link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        current = JoinLink(current, link);
    }
    errno = ELOOP;
    return false;
}

std::string FullPathOf(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string cwd(PATH_MAX, '\0');
    if (!getcwd(cwd.data(), cwd.size())) return path;
    // getcwd ends its answer with a zero byte; the rest of the buffer is padding and must go
    // before anything is appended.
    cwd.resize(cwd.find('\0'));
    std::string name = path;
    while (name.size() >= 2 && name[0] == '.' && name[1] == '/') name.erase(0, 2);
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    return cwd + name;
}

int OpenRegularFile(const std::string& path, int flags) {
    // Without O_NONBLOCK, opening a FIFO could wait for its other end before fstat can reject it.
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = EACCES;
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    int status = fcntl(fd, F_GETFL);
    if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
    int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    // Cleared only after the open succeeds: a failed open leaves the caller's text alone, while a
    // failed read may leave part of the file in it.
    text->clear();
    try {
        char chunk[16384];
        for (;;) {
            ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int error = errno;
                close(fd);
                errno = error;
                return false;
            }
            if (n == 0) break;
            text->append(chunk, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like other failures, and the descriptor is closed on
        // this way out too.
        close(fd);
        errno = ENOMEM;
        return false;
    }
    close(fd);
    return true;
}

WORD FileErrorCode(int error, const std::string& path) {
    struct stat st;
    switch (error) {
        case 0: return 0;
        case ENOENT:                   // file not found, or path not found
            // ENOENT does not tell which part is missing, so the parent is checked: "x/y" gives 2
            // when directory x exists and 3 when it does not.
            return stat(DirectoryOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 2 : 3;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return 3;          // path not found
        case EMFILE:
        case ENFILE: return 4;         // too many open files
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY: return 5;          // access denied
        case ENOMEM: return 8;         // not enough memory
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return 39;        // disk full
        default: return 31;            // general failure
    }
}

}  // namespace platform
