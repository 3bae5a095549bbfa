// The pixel look's message-box icons: a red disc with a cross for a failure,
// a white disc with a blue question mark or letter i for a question or a
// notice, a yellow triangle with an exclamation mark for a warning.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/look/pixel_look.h"

namespace platform {

namespace {

constexpr int iconSize = 32;

struct IconArt {
    bool triangle;
    COLORREF edge, fill, symbolColor;
    const char* symbol;
};

IconArt ArtOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop: return {false, RGB(128, 0, 0), RGB(224, 0, 0), RGB(255, 255, 255), "X"};
        case MessageIcon::Question: return {false, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), "?"};
        case MessageIcon::Exclamation: return {true, RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0), "!"};
        case MessageIcon::Information: return {false, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), "i"};
        case MessageIcon::None: break;
    }
    return {false, 0, 0, 0, nullptr};
}

// Half the width of a shape `size` pixels high at row y of it (pixel centres).
int HalfWidth(bool triangle, int size, int y) {
    if (triangle) return (y + 2) / 2;
    double r = size / 2.0, dy = y + 0.5 - r, w = r * r - dy * dy;
    return w > 0 ? static_cast<int>(std::lround(std::sqrt(w))) : 0;
}

// The shape `size` pixels high, centred in the icon's box at (x, y), row by row.
void FillShape(HDC hdc, int x, int y, bool triangle, int size, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const int inset = (iconSize - size) / 2, centre = x + iconSize / 2;
    for (int row = 0; row < size; ++row) {
        int half = HalfWidth(triangle, size, row);
        if (half <= 0) continue;
        RECT span{centre - half, y + inset + row, centre + half, y + inset + row + 1};
        FillRect(hdc, &span, brush);
    }
    DeleteObject(brush);
}

}  // namespace

Extent PixelLook::MessageIconSize(HDC, MessageIcon icon) const {
    return ArtOf(icon).symbol ? Extent{iconSize, iconSize} : Extent{};
}

void PixelLook::DrawMessageIcon(HDC hdc, int x, int y, MessageIcon icon) const {
    IconArt art = ArtOf(icon);
    if (!art.symbol) return;
    FillShape(hdc, x, y, art.triangle, iconSize, art.edge);
    FillShape(hdc, x, y, art.triangle, iconSize - (art.triangle ? 6 : 2), art.fill);
    LOGFONT lf = SystemFont();
    lf.lfHeight = -(iconSize * 5 / 8);
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int width = LOWORD(GetTextExtent(hdc, art.symbol, (int)strlen(art.symbol)));
    // A triangle's mark sits low, where the triangle is wide.
    int top = y + (iconSize - tm.tmHeight) / 2 + (art.triangle ? iconSize / 8 : 0);
    SetTextColor(hdc, art.symbolColor);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, x + (iconSize - width) / 2, top, art.symbol, 1);
    SelectObject(hdc, old);
    DeleteObject(font);
}

}  // namespace platform
