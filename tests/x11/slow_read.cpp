// A slow disk for the busy-cursor test, loaded into the program with
// LD_PRELOAD: the first read of the file named by ZX_SLOW_FILE (its last path
// component) waits ZX_SLOW_MS milliseconds first. Everything else reads as usual.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool paused = false;

bool IsSlowFile(int fd) {
    const char* name = getenv("ZX_SLOW_FILE");
    if (!name || !*name) return false;
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    target[length] = '\0';
    const char* slash = strrchr(target, '/');
    return slash && strcmp(slash + 1, name) == 0;
}

void PauseOnce(int fd) {
    if (paused || !IsSlowFile(fd)) return;
    paused = true;
    const char* ms = getenv("ZX_SLOW_MS");
    long wait = ms ? strtol(ms, nullptr, 10) : 0;
    timespec pause{wait / 1000, (wait % 1000) * 1000000};
    int saved = errno;
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
    errno = saved;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    using Read = ssize_t (*)(int, void*, size_t);
    static Read next = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    PauseOnce(fd);
    return next(fd, buffer, count);
}

extern "C" ssize_t __read_chk(int fd, void* buffer, size_t count, size_t size) {
    using ReadChecked = ssize_t (*)(int, void*, size_t, size_t);
    static ReadChecked next = reinterpret_cast<ReadChecked>(dlsym(RTLD_NEXT, "__read_chk"));
    PauseOnce(fd);
    return next(fd, buffer, count, size);
}
