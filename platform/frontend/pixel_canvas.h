// A screen kept as an in-memory 32-bit image: what a pixel front end draws
// into before it shows a frame. Text comes from the built-in bitmap font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

class PixelCanvas {
  public:
    // Larger images are cut to this, so pixel sizes stay within 16 bits.
    static constexpr int MaxSide = 8192;

    PixelCanvas(int width, int height);

    // The image takes a new size (at least 1x1); its content is cleared.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A pixel as 0x00RRGGBB; 0 outside the image.
    uint32_t At(int x, int y) const;
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    static FontMetrics Metrics();
    static int TextWidth(const char* utf8, size_t length);

    void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color);
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8, size_t length,
                  const TextStyle& style);
    // A one-pixel outline, or two a pixel apart for FRAME_DOUBLE with bg between.
    void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg);
    // The icon's pixels, each a colour of the classic 16.
    void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon);
    // The pixels of area move by dx, dy within it (FrontEnd::MoveArea).
    void MoveArea(const RECT& area, int dx, int dy);

    // The image as a frame shows it: shadows darkened, the caret inverted.
    std::vector<uint32_t> Composed(const PresentInfo& info) const;

    // 0x00RRGGBB from a resolved COLORREF.
    static uint32_t Rgb(COLORREF color);

  private:
    // Fills the part of rc inside one clip rectangle and the image.
    void FillClipped(const RECT& part, const RECT& rc, uint32_t rgb);
    void DrawGlyph(const ClipRegion& clip, int x, int y, uint32_t codePoint, uint32_t fg, bool bold,
                   bool underline, bool strikeout);

    int width_ = 1;
    int height_ = 1;
    std::vector<uint32_t> pixels_;
};

// Writes pixels (0x00RRGGBB, row by row) as a binary PPM image; false when
// the file could not be written whole.
bool SavePpm(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
// Reads a binary PPM image as SavePpm writes it; false when it is not one.
bool LoadPpm(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels);

}  // namespace platform
