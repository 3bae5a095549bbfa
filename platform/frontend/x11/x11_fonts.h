// Fonts of the X front end: a font record turned into an Xft font through
// fontconfig (face aliases, the record's height convention at the display's
// DPI, weight, slant, pitch), the fonts opened once and kept, and their
// measures. Underline and strikeout are lines the drawing adds. A record of
// variable pitch (the system font) is laid out by its glyphs' own advances;
// any other in cells, so columns line up.
#pragma once

#include <X11/Xft/Xft.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <map>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

// The height the X front end asks for: an em size (a character height) or a
// cell height (ascent plus descent), in device pixels.
struct FontHeight {
    bool cell = false;
    double pixels = 0;
};

// What fontconfig is asked for a font record.
struct FontRequest {
    std::vector<std::string> families;  // the first one installed wins
    FontHeight height;
    int weight = FW_NORMAL;  // the record's scale, 100..900
    bool italic = false;
    bool fixedPitch = false;
};

// Pixels per inch from the X resource text (an "Xft.dpi:" line), else 96.
double DpiFromResources(const char* resources);

// The families a face name stands for: the classic raster faces name their
// monospace substitutes, the system font the sans face (its fixed-pitch
// sibling the monospace one); others are themselves, falling back to monospace.
std::vector<std::string> FamiliesForFace(const std::string& face, bool variablePitch = false);

// Whether a record asks for variable pitch: its text is laid out proportionally.
bool VariablePitch(const LOGFONT& font);

// The request for a record at a DPI. Fixedsys and Terminal are one-size
// faces (cells 15 and 12 pixels high at 96 DPI), whatever the record asks.
FontRequest RequestForFont(const LOGFONT& font, double dpi);

// One opened font and what the drawing needs of it.
struct X11Font {
    XftFont* xft = nullptr;
    int ascent = 0;
    int height = 0;     // ascent + descent: a line
    // Every character's advance; for a proportional font the average of the
    // letters' advances (what dialog units are made of).
    int cellWidth = 0;
    bool proportional = false;
    bool underline = false;
    bool strikeout = false;
};

class X11FontCache {
  public:
    X11FontCache(Display* display, int screen, double dpi);
    ~X11FontCache();
    X11FontCache(const X11FontCache&) = delete;
    X11FontCache& operator=(const X11FontCache&) = delete;

    // The font for a record, opened on first use; never null (a font that
    // cannot be opened gives the display's default monospace).
    const X11Font& Get(const LOGFONT& font);
    FontMetrics Measure(const LOGFONT& font);
    // How far one character moves the pen: the cell's width, or in a
    // proportional font the glyph's own advance.
    int Advance(const X11Font& font, FcChar32 ch);
    // Width in pixels of code points in a font as the drawing lays them out.
    int Width(const X11Font& font, const std::vector<FcChar32>& text);
    double Dpi() const { return dpi; }
    // The family a record was matched to, for tests and reports.
    std::string MatchedFamily(const LOGFONT& font);

  private:
    XftFont* Open(const FontRequest& request, const std::string& family, double pixelSize);
    X11Font Load(const LOGFONT& font);

    Display* display;
    int screen;
    double dpi;
    std::map<std::string, X11Font> fonts;  // keyed by the record's bytes
};

}  // namespace platform
