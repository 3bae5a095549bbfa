// The in-memory image: clipped fills, bitmap-font text, outlines and icons,
// and the frame as shown with shadows and the caret.
#include "platform/frontend/pixel_canvas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/frontend/bitmap_font.h"
#include "platform/frontend/block_move.h"
#include "platform/frontend/pixel_frame.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Rectangles that do not meet give an inverted result: 0..4 and 6..9 give left 6 and right 4.
// Callers either test it with Empty or loop with <, which then runs no times.
RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Each channel is cut to a third by itself, rounding down, so no remainder spills into the channel
// below: 0xFFFFFF becomes 0x555555.
uint32_t Darkened(uint32_t rgb) {
    return (((rgb >> 16) & 0xFF) / 3) << 16 | (((rgb >> 8) & 0xFF) / 3) << 8 | (rgb & 0xFF) / 3;
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height) { Resize(width, height); }

void PixelCanvas::Resize(int width, int height) {
    width_ = std::clamp(width, 1, MaxSide);
    height_ = std::clamp(height, 1, MaxSide);
    // Every index into the image is y * width_ + x, so the vector must hold exactly width_ *
    // height_ pixels. Old content is not carried over, since its rows would start at other
    // offsets.
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

uint32_t PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

FontMetrics PixelCanvas::Metrics() { return FontMetrics{BitmapFont::Width, BitmapFont::Height, BitmapFont::Ascent}; }

int PixelCanvas::TextWidth(const char* utf8, size_t length) {
    if (utf8 == nullptr) return 0;
    // The count is capped at 2^26 before the cast, which leaves room in an int for a glyph width
    // of up to 31. Each character counts as one cell, the same step DrawText takes.
    return static_cast<int>(std::min<size_t>(Utf8CharCount(utf8, length), 1u << 26)) * BitmapFont::Width;
}

uint32_t PixelCanvas::Rgb(COLORREF color) {
    COLORREF c = color & 0x00FFFFFF;  // already RGB: resolved above the seam
    // A COLORREF has red in its lowest byte and the image has blue there, so the two swap: RGB(1,
    // 2, 3) is 0x030201 and becomes 0x010203.
    return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

void PixelCanvas::FillClipped(const RECT& part, const RECT& rc, uint32_t rgb) {
    // After this cut all coordinates lie inside the image, so the fill needs no check per pixel.
    RECT r = Intersection(Intersection(part, rc), RECT{0, 0, width_, height_});
    if (Empty(r)) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + r.left, r.right - r.left, rgb);
}

void PixelCanvas::FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    const uint32_t rgb = Rgb(color);
    // The clip's rectangles do not overlap, so each pixel is filled once.
    for (const RECT& part : clip.rects) FillClipped(part, rc, rgb);
}

// Sets only the pixels that carry ink and leaves the rest as they were; an opaque background must
// be filled before this call.
void PixelCanvas::DrawGlyph(const ClipRegion& clip, int x, int y, uint32_t codePoint, uint32_t fg, bool bold,
                            bool underline, bool strikeout) {
    uint8_t rows[BitmapFont::Height];
    if (!GlyphRows(codePoint, rows)) {
        // A character the font lacks shows as an empty box.
        std::fill_n(rows, BitmapFont::Height, 0);
        // 0x82 sets the first and seventh pixel of a row, the sides of the box; 0xFE joins them at
        // the top and bottom. The eighth column stays free, so boxes side by side do not touch.
        for (int row = 3; row <= BitmapFont::UnderlineRow; ++row) rows[row] = 0x82;
        rows[3] = rows[BitmapFont::UnderlineRow] = 0xFE;
    }
    // The lines go in after the glyph or box is chosen, so a missing character carries them too.
    // They replace the whole row, including the bottom of the box.
    if (underline) rows[BitmapFont::UnderlineRow] = 0xFF;
    if (strikeout) rows[BitmapFont::StrikeRow] = 0xFF;
    RECT cell{x, y, x + BitmapFont::Width, y + BitmapFont::Height};
    for (const RECT& part : clip.rects) {
        RECT r = Intersection(Intersection(part, cell), RECT{0, 0, width_, height_});
        for (int py = r.top; py < r.bottom; ++py) {
            // r lies within cell, so py - y stays a valid row and px - x a column of the glyph
            // even when the cell is partly cut off.
            unsigned bits = rows[py - y];
            // Bold widens every stroke by one pixel to the right: 0x40 becomes 0x60. Ink shifted
            // past the last bit is dropped, so the glyph stays in its cell and the advance is
            // unchanged.
            if (bold) bits |= bits >> 1;
            for (int px = r.left; px < r.right; ++px)
                if (bits & (0x80u >> (px - x))) pixels_[static_cast<size_t>(py) * width_ + px] = fg;
        }
    }
}

void PixelCanvas::DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                           size_t length, const TextStyle& style) {
    if (utf8 == nullptr || y >= height_ || y + BitmapFont::Height <= 0) return;
    const uint32_t fg = Rgb(style.fg);
    const bool bold = font.lfWeight >= 600 || style.bold;
    const bool underline = font.lfUnderline || style.underline;
    const bool strikeout = font.lfStrikeOut || style.strikeout;
    // DecodeUtf8 moves pos on while the loop header moves x, one cell per character. Drawing ends
    // at the right edge, since later cells lie further right.
    for (size_t pos = 0; pos < length && x < width_; x += BitmapFont::Width) {
        const uint32_t ch = DecodeUtf8(utf8, length, &pos);
        // A cell wholly left of the image is decoded but not drawn: pos has to pass it to reach
        // the visible text. A cell with even one column inside goes on and is clipped.
        if (x + BitmapFont::Width <= 0) continue;
        if (style.opaque) FillRect(clip, RECT{x, y, x + BitmapFont::Width, y + BitmapFont::Height}, style.bg);
        // A plain space has no ink, so its background is all it needs. With an underline or
        // strikeout it is still drawn, or the line would break between words.
        if (ch != ' ') DrawGlyph(clip, x, y, ch, fg, bold, underline, strikeout);
        else if (underline || strikeout) DrawGlyph(clip, x, y, ch, fg, false, underline, strikeout);
    }
}

void PixelCanvas::DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) {
    // The order of the lines matters, because a later fill covers an earlier one where they cross.
    for (const FrameLine& line : FrameLines(rc, frameStyle, fg, bg)) FillRect(clip, line.rect, line.color);
}

void PixelCanvas::DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) {
    if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0 || icon.width > 256 || icon.height > 256)
        return;
    RECT whole{x, y, x + icon.width, y + icon.height};
    for (const RECT& part : clip.rects) {
        RECT r = Intersection(Intersection(part, whole), RECT{0, 0, width_, height_});
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) {
                // The icon holds one byte per pixel, row after row without padding. Every index is
                // painted, so no pixel of an icon is transparent.
                BYTE index = icon.pixels[static_cast<size_t>(py - y) * icon.width + (px - x)];
                pixels_[static_cast<size_t>(py) * width_ + px] = Rgb(IconPixelColor(index));
            }
    }
}

void PixelCanvas::MoveArea(const RECT& area, int dx, int dy) {
    const RECT block = Intersection(area, RECT{0, 0, width_, height_});
    // The area is cut to the image first, so the move takes no pixels from outside it; an area
    // wholly outside is dropped.
    if (!Empty(block)) MoveBlockWithin(pixels_.data(), width_, block, dx, dy, [](int) {});
}

std::vector<uint32_t> PixelCanvas::Composed(const PresentInfo& info) const {
    // Shadows and caret go on a copy. The stored image stays free of them, so they can move or
    // vanish without anything being drawn again.
    std::vector<uint32_t> shown = pixels_;
    const RECT image{0, 0, width_, height_};
    // Shadows may overlap; a pixel is darkened once.
    if (!info.shadows.empty()) {
        // Marking comes before darkening because Darkened is not repeatable: white under two
        // shadows would go to 0x55 and then to 0x1C per channel.
        std::vector<bool> dark(shown.size(), false);
        for (const RECT& s : info.shadows) {
            RECT r = Intersection(s, image);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) dark[static_cast<size_t>(y) * width_ + x] = true;
        }
        for (size_t i = 0; i < shown.size(); ++i)
            if (dark[i]) shown[i] = Darkened(shown[i]);
    }
    if (info.caretVisible) {
        // The caret is one pixel wide and a text cell high. It comes after the shadows, so it
        // inverts the colour actually shown, and the cut to the image allows a caret partly
        // outside.
        RECT r = Intersection(RECT{info.caretX, info.caretY, info.caretX + 1, info.caretY + BitmapFont::Height},
                              image);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) shown[static_cast<size_t>(y) * width_ + x] ^= 0xFFFFFF;
    }
    return shown;
}

bool SavePpm(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return false;
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    bytes.reserve(bytes.size() + pixels.size() * 3);
    for (uint32_t p : pixels) {
        bytes.push_back(static_cast<char>((p >> 16) & 0xFF));
        bytes.push_back(static_cast<char>((p >> 8) & 0xFF));
        bytes.push_back(static_cast<char>(p & 0xFF));
    }
    // Written beside the old image and renamed over it, so no half image is left.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the file before it is renamed. The flush comes before the test,
        // so a write that fails only when the buffer empties is noticed too.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // When the rename fails, only the .part file is removed and the caller gets false.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool LoadPpm(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    // The sizes are checked before anything is allocated, which limits the buffer below to 8192 *
    // 8192 * 3 bytes.
    if (!(in >> magic >> w >> h >> maxValue) || magic != "P6" || maxValue != 255 || w <= 0 || h <= 0 ||
        w > PixelCanvas::MaxSide || h > PixelCanvas::MaxSide)
        return false;
    // Exactly one byte is skipped, since the first sample may itself have the value of a space or
    // line break.
    in.get();  // the one whitespace byte before the samples
    std::vector<unsigned char> bytes(static_cast<size_t>(w) * h * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    // The outputs are first written here, after all samples were read, so a rejected or short file
    // leaves the caller's values as they were.
    pixels->resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels->size(); ++i)
        (*pixels)[i] = static_cast<uint32_t>(bytes[3 * i]) << 16 | static_cast<uint32_t>(bytes[3 * i + 1]) << 8 |
                       bytes[3 * i + 2];
    *width = w;
    *height = h;
    return true;
}

}  // namespace platform
