// Icons, cursors and help: the small resources a program loads by name.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/test_hooks.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

// image.pixels must point into this entry's own pixels, which RegisterIconResource sees to.
struct IconResource {
    ICONIMAGE image{};
    std::vector<BYTE> pixels;
};

// Icons are the executable's resources: they outlive platform restarts.
std::vector<IconResource>& Icons() {
    // Entry 0 is a blank, so that handle 0 can mean no icon; the first icon registered gets handle
    // 1.
    static std::vector<IconResource> icons(1);
    return icons;
}
std::map<std::string, HICON>& IconNames() {
    static std::map<std::string, HICON> names;
    return names;
}


struct CursorState {
    HCURSOR current = 0;
    int showCount = 0;
};
CursorState& Cursor() {
    static CursorState c;
    return c;
}

// The handles are the resource numbers themselves, so LoadCursor can return the number it was
// given. They form two unbroken runs, which it tests as ranges.
constexpr HCURSOR kArrow = 32512;
constexpr HCURSOR kIBeam = 32513;
constexpr HCURSOR kWait = 32514;
constexpr HCURSOR kSizeNWSE = 32642;
constexpr HCURSOR kSizeNESW = 32643;
constexpr HCURSOR kSizeWE = 32644;
constexpr HCURSOR kSizeNS = 32645;

}  // namespace

namespace platform {

std::vector<std::string>& WinHelpLog() {
    static std::vector<std::string> log;
    return log;
}

// The cursor is set back directly and not through SetCursor, which could present a frame in the
// middle of a start.
void ResetResourceState() {
    Cursor() = CursorState{};
    WinHelpLog().clear();
}

bool BusyCursor() { return Cursor().current == kWait; }

// The handle is an index into Icons(). The pointer holds only until the next RegisterIconResource,
// which may move the entries.
const ICONIMAGE* IconImage(HICON icon) {
    if (icon == 0 || icon >= Icons().size()) return nullptr;
    return &Icons()[icon].image;
}

CursorShape CurrentCursorShape() {
    switch (Cursor().current) {
        case kIBeam: return CursorShape::IBeam;
        case kWait: return CursorShape::Wait;
        case kSizeNWSE: return CursorShape::SizeNWSE;
        case kSizeNESW: return CursorShape::SizeNESW;
        case kSizeWE: return CursorShape::SizeWE;
        case kSizeNS: return CursorShape::SizeNS;
    }
    return CursorShape::Arrow;  // the arrow, and before any cursor was set
}

// Gives one spelling for each name, so registering and loading meet on the same key: the number 7,
// "#7" and "#007" all become "#7", and "main" becomes "MAIN".
std::string ResourceKey(LPCSTR name) {
    if (!name) return "";
    // Built by appending: GCC 12 at -O3 warns falsely when text is put before a temporary string.
    std::string key = "#";
    // Tested before the name is read as text, because a number in a pointer's place points at no
    // string.
    if (IS_INTRESOURCE(name)) {
        key += std::to_string((uintptr_t)name);
        return key;
    }
    std::string upper = name;
    for (char& c : upper) c = (char)toupper((unsigned char)c);
    // At most five digits get through, so stoul cannot overflow. "#70000" passes this test but is
    // above 0xFFFF, and so stays a plain text name.
    if (upper.size() > 1 && upper.size() <= 6 && upper[0] == '#' &&
        upper.find_first_not_of("0123456789", 1) == std::string::npos) {
        unsigned long id = std::stoul(upper.substr(1));
        if (id <= 0xFFFF) {
            key += std::to_string(id);
            return key;
        }
    }
    return upper;
}

}  // namespace platform

// Copies one byte for each pixel, width times height, so the caller may let go of its pixels
// afterwards.
BOOL RegisterIconResource(LPCSTR name, const ICONIMAGE* icon) {
    if (!name || !icon || !icon->pixels || icon->width <= 0 || icon->height <= 0) return FALSE;
    IconResource r;
    r.pixels.assign(icon->pixels, icon->pixels + (size_t)icon->width * icon->height);
    r.image = *icon;
    Icons().push_back(std::move(r));
    Icons().back().image.pixels = Icons().back().pixels.data();
    // Registering a name again points it at the new entry; the old entry stays, so handles already
    // given out still work.
    IconNames()[ResourceKey(name)] = (HICON)(Icons().size() - 1);
    // Earlier entries may have moved with the vector: point their images at their pixels again.
    for (IconResource& each : Icons()) each.image.pixels = each.pixels.empty() ? nullptr : each.pixels.data();
    return TRUE;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    auto it = IconNames().find(ResourceKey(name));
    return it == IconNames().end() ? 0 : it->second;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || icon == 0 || icon >= Icons().size()) return FALSE;
    // x and y count from the DC's origin, and the front end draws only within the DC's clip.
    CurrentFrontEnd()->DrawIcon(dc->clip, dc->originX + x, dc->originY + y, Icons()[icon].image);
    MarkScreenDirty();
    return TRUE;
}

// Knows only the system's cursors, asked for by number with no instance. 32513 comes back as
// itself; 32600 lies between the two runs and gives 0.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || !name || !IS_INTRESOURCE(name)) return 0;
    WORD id = (WORD)(uintptr_t)name;
    return (id >= kArrow && id <= kWait) || (id >= kSizeNWSE && id <= kSizeNS) ? (HCURSOR)id : 0;
}

// Going into or out of the wait cursor calls PresentNow, which sends WM_PAINT, so window
// procedures may run before this returns. Other changes only mark the screen for the next frame.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = Cursor().current;
    if (old != cursor) MarkScreenDirty();
    // Stored before PresentNow, which reads it through BusyCursor and CurrentCursorShape.
    Cursor().current = cursor;
    // The wait cursor comes before work that takes no messages and goes after
    // it: it must show at once, not at the next frame, which only comes later.
    if ((old == kWait) != (cursor == kWait) && CurrentFrontEnd()) PresentNow();
    return old;
}

int ShowCursor(BOOL show) {
    Cursor().showCount += show ? 1 : -1;
    return Cursor().showCount;
}

// Opens no help: the call is only logged as file, command and data, such as "app.hlp|1|0", until
// ResetResourceState clears the log.
BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    WinHelpLog().push_back(std::string(helpFile ? helpFile : "") + "|" + std::to_string(command) + "|" +
                           std::to_string(data));
    return TRUE;
}

// The screen's size comes from the front end, all other measures from its look. A front end must
// be set.
int GetSystemMetrics(int index) {
    FrontEnd* fe = CurrentFrontEnd();
    switch (index) {
        case SM_CXSCREEN: return fe->ScreenWidth();
        case SM_CYSCREEN: return fe->ScreenHeight();
    }
    return fe->ChromeLook().SystemMetric(index);
}

void MessageBeep(UINT) {
    if (FrontEnd* fe = CurrentFrontEnd()) fe->Beep();
}
