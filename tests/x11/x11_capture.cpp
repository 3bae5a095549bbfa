// Test helper: the X screen's pixels as a PNG file (the whole root window, or
// one window by id), and the colour of one pixel when asked.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/frontend/x11/x11_png.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s out.png [window]\n", argv[0]);
        // Status 2 means wrong usage; the failures after this give 1.
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
    Window window = argc > 2 ? static_cast<Window>(strtoul(argv[2], nullptr, 0)) : DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    // Coordinates are relative to the window, so this takes its whole area. A window must be
    // viewable for this: X answers one that is not with an error instead of pixels.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(attributes.width) * attributes.height);
    // The low 24 bits of each pixel are taken as 0xRRGGBB as they stand, and alpha is set to
    // opaque.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            argb.push_back(0xFF000000u | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF));
    XDestroyImage(image);
    std::string png = platform::EncodePng(attributes.width, attributes.height, argb);
    FILE* out = fopen(argv[1], "wb");
    // fclose is part of the test because buffered bytes may fail to be written only then.
    if (!out || fwrite(png.data(), 1, png.size(), out) != png.size() || fclose(out) != 0) return 1;
    XCloseDisplay(display);
    return 0;
}
