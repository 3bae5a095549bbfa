// Writes the program's icon as a PNG file for the desktop entry.
#include <cstdio>

#include "base/resource_ids.h"
#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/x11/x11_icon.h"
#include "platform/frontend/x11/x11_png.h"

// Exits with 2 on wrong usage and 1 when the icon is missing or writing fails; the output is
// opened only after encoding, so a missing icon leaves an existing file untouched.
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.png\n", argv[0]);
        return 2;
    }
    const ICONIMAGE* icon = platform::IconImage(LoadIcon(0, MAKEINTRESOURCE(IDI_APP)));
    if (!icon) {
        fprintf(stderr, "%s: the program has no icon %d\n", argv[0], IDI_APP);
        return 1;
    }
    std::string png = platform::EncodePng(icon->width, icon->height, platform::IconArgb(*icon));
    FILE* out = fopen(argv[1], "wb");
    bool written = out && fwrite(png.data(), 1, png.size(), out) == png.size();
    // Buffered bytes may reach the disk only here, so a full disk can show up after fwrite
    // reported success.
    if (out && fclose(out) != 0) written = false;
    if (!written) {
        fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
