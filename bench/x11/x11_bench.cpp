// Measures the X front end on the display in DISPLAY (run.sh starts a virtual
// one): start to the first drawn frame of a mapped window, key press (XTEST)
// to the repainted pixels read back from the server, and the CPU the program
// takes while idle.
//   x11_bench ZORNPAD [KEYS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef CursorShape  // an Xlib constant; the seam names a type so
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/x11/program_window.h"

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

pid_t Launch(const char* program, const char* directory) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(directory) != 0) _exit(127);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

unsigned long PixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// From the start of the process to its main window mapped with the menu bar drawn.
double StartToFirstFrame(Display* display, const char* program, const char* directory, pid_t* running,
                         Window* shown) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    double start = NowMs();
    pid_t pid = Launch(program, directory);
    Window window = 0;
    while (!window && NowMs() - start < 10000) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && IsProgramWindow(display, event.xmap.window)) window = event.xmap.window;
    }
    while (window && PixelAt(display, window, 275, 4) == 0xFFFFFF && NowMs() - start < 10000) {
    }
    double took = NowMs() - start;
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    *running = pid;
    *shown = window;
    return took;
}

std::vector<char> Grab(Display* display, Window window, int y, int height) {
    XImage* image = XGetImage(display, window, 0, y, 530, static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<char> bytes;
    if (image) {
        bytes.assign(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
    }
    return bytes;
}

// The top of the main window's text: below the menu bar, the first white row.
int TextTop(Display* display, Window window) {
    for (int y = 0; y < 200; ++y)
        if (PixelAt(display, window, 2, y) == 0xFFFFFF) return y;
    return 0;
}

// One key: pressed and released through XTEST, then the first text line read
// back until it shows the change.
double KeyToPixels(Display* display, Window window, int top, KeySym sym) {
    std::vector<char> before = Grab(display, window, top, 15);
    KeyCode code = XKeysymToKeycode(display, sym);
    double start = NowMs();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    while (Grab(display, window, top, 15) == before && NowMs() - start < 2000) {
    }
    return NowMs() - start;
}

double CpuSeconds(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = fopen(path.c_str(), "r");
    if (!file) return 0;
    char buffer[1024] = "";
    size_t got = fread(buffer, 1, sizeof buffer - 1, file);
    fclose(file);
    buffer[got] = '\0';
    const char* fields = strrchr(buffer, ')');
    if (!fields) return 0;
    unsigned long user = 0, system = 0;
    // Fields after the name: state is the 3rd, utime the 14th and stime the 15th.
    sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system);
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s ZORNPAD [KEYS]\n", argv[0]);
        return 2;
    }
    const int keys = argc > 2 ? atoi(argv[2]) : 400;
    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        fprintf(stderr, "%s: needs an X display with XTEST\n", argv[0]);
        return 1;
    }
    char directory[] = "/tmp/zp-x11-bench-XXXXXX";
    if (!mkdtemp(directory)) return 1;

    std::vector<double> starts;
    pid_t pid = 0;
    Window window = 0;
    for (int i = 0; i < 10; ++i) {
        starts.push_back(StartToFirstFrame(display, argv[1], directory, &pid, &window));
        if (i < 9) Stop(pid);
    }
    if (!window) {
        fprintf(stderr, "%s: no window\n", argv[0]);
        return 1;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    usleep(200000);

    const int top = TextTop(display, window);
    std::vector<double> latencies;
    for (int i = 0; i < keys; ++i) latencies.push_back(KeyToPixels(display, window, top, i % 2 ? XK_BackSpace : XK_x));

    usleep(500000);
    double cpuBefore = CpuSeconds(pid);
    const double idleSeconds = 3;
    usleep(static_cast<useconds_t>(idleSeconds * 1e6));
    double idleCpu = (CpuSeconds(pid) - cpuBefore) / idleSeconds * 100;
    Stop(pid);
    rmdir(directory);

    printf("start to first drawn frame: median %.1f ms, max %.1f ms (10 starts)\n", Percentile(starts, 0.5),
           Percentile(starts, 1));
    printf("key press to repainted pixels: median %.2f ms, 90%% %.2f ms, max %.2f ms (%d keys)\n",
           Percentile(latencies, 0.5), Percentile(latencies, 0.9), Percentile(latencies, 1), keys);
    printf("idle CPU: %.1f %% over %.0f s\n", idleCpu, idleSeconds);
    XCloseDisplay(display);
    return 0;
}
