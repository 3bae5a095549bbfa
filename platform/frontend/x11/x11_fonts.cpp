// Font records to Xft fonts through fontconfig, cached by record.
#include "platform/frontend/x11/x11_fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/dialogs/font_points.h"

namespace platform {

namespace {

constexpr double defaultDpi = 96;

// Generic names are fontconfig's own aliases: whatever they match is right.
bool GenericFamily(const std::string& family) {
    return strcasecmp(family.c_str(), "monospace") == 0 || strcasecmp(family.c_str(), "sans-serif") == 0 ||
           strcasecmp(family.c_str(), "serif") == 0;
}

std::string FaceName(const LOGFONT& font) {
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// Whether a matched pattern carries the family asked for under any of its names.
bool PatternHasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

}  // namespace

double DpiFromResources(const char* resources) {
    if (resources == nullptr) return defaultDpi;
    const char* key = "Xft.dpi:";
    for (const char* line = resources; *line != '\0';) {
        const char* end = strchr(line, '\n');
        size_t length = end ? static_cast<size_t>(end - line) : strlen(line);
        if (length > strlen(key) && strncmp(line, key, strlen(key)) == 0) {
            std::string value(line + strlen(key), length - strlen(key));
            char* rest = nullptr;
            double dpi = strtod(value.c_str(), &rest);
            // Only a sensible number: a broken resource keeps the default.
            if (rest != value.c_str() && dpi >= 24 && dpi <= 960) return dpi;
        }
        if (!end) break;
        line = end + 1;
    }
    return defaultDpi;
}

bool VariablePitch(const LOGFONT& font) { return (font.lfPitchAndFamily & 3) == VARIABLE_PITCH; }

std::vector<std::string> FamiliesForFace(const std::string& face, bool variablePitch) {
    if (strcasecmp(face.c_str(), "System") == 0) return {variablePitch ? "sans-serif" : "monospace"};
    if (strcasecmp(face.c_str(), "Fixedsys") == 0 || strcasecmp(face.c_str(), "Terminal") == 0 || face.empty())
        return {"monospace"};
    if (strcasecmp(face.c_str(), "Courier") == 0)
        return {"Courier New", "Liberation Mono", "Nimbus Mono PS", "FreeMono", "monospace"};
    return {face, "monospace"};
}

FontRequest RequestForFont(const LOGFONT& font, double dpi) {
    FontRequest request;
    const std::string face = FaceName(font);
    request.families = FamiliesForFace(face, VariablePitch(font));
    const double scale = dpi / defaultDpi;
    if (strcasecmp(face.c_str(), "Fixedsys") == 0) {
        request.height = FontHeight{true, 15 * scale};
    } else if (strcasecmp(face.c_str(), "Terminal") == 0) {
        request.height = FontHeight{true, 12 * scale};
    } else {
        int height = font.lfHeight != 0 ? font.lfHeight : HeightFromPoints(DefaultPointSize);
        request.height = FontHeight{height > 0, std::abs(height) * scale};
    }
    request.weight = font.lfWeight > 0 ? std::min<int>(font.lfWeight, 1000) : FW_NORMAL;
    request.italic = font.lfItalic != 0;
    // The classic faces and the system font are fixed-pitch whatever the record says.
    request.fixedPitch = (font.lfPitchAndFamily & 3) == FIXED_PITCH || request.families.back() == "monospace";
    return request;
}

X11FontCache::X11FontCache(Display* display, int screen, double dpi) : display(display), screen(screen), dpi(dpi) {}

X11FontCache::~X11FontCache() {
    for (auto& [key, font] : fonts)
        if (font.xft) XftFontClose(display, font.xft);
}

XftFont* X11FontCache::Open(const FontRequest& request, const std::string& family, double pixelSize) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, std::max(1.0, pixelSize));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (request.fixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    XftDefaultSubstitute(display, screen, pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    if (!GenericFamily(family) && !PatternHasFamily(match, family)) {
        FcPatternDestroy(match);  // not installed: the caller tries the next family
        return nullptr;
    }
    // Text is placed cell by cell here. Told that a face is monospace, Xft
    // spaces every glyph by the widest one, which in some faces (Noto Sans
    // Mono) is a wide symbol: each letter's cell would be that wide too.
    FcPatternDel(match, FC_SPACING);
    XftFont* font = XftFontOpenPattern(display, match);  // owns match when it succeeds
    if (!font) FcPatternDestroy(match);
    return font;
}

X11Font X11FontCache::Load(const LOGFONT& record) {
    const FontRequest request = RequestForFont(record, dpi);
    X11Font font;
    const double asked = request.height.pixels;
    for (const std::string& family : request.families) {
        font.xft = Open(request, family, asked);
        if (!font.xft) continue;
        if (request.height.cell && font.xft->ascent + font.xft->descent > 0) {
            // A cell height: the em size that gives it, found from the first try.
            double em = asked * asked / (font.xft->ascent + font.xft->descent);
            if (XftFont* sized = Open(request, family, em)) {
                XftFontClose(display, font.xft);
                font.xft = sized;
            }
        }
        break;
    }
    if (!font.xft) font.xft = Open(request, "monospace", asked);
    if (!font.xft) font.xft = XftFontOpenName(display, screen, "monospace");
    if (!font.xft) return font;
    font.ascent = font.xft->ascent;
    font.height = font.xft->ascent + font.xft->descent;
    if (request.height.cell) {
        // The cell is what was asked for: leftover or missing pixels split around the text.
        int cell = static_cast<int>(std::lround(asked));
        font.ascent += (cell - font.height) / 2;
        font.height = cell;
    }
    font.proportional = VariablePitch(record);
    if (font.proportional) {
        // The average letter, as dialog units measure the system font.
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const int count = static_cast<int>(sizeof letters - 1);
        XGlyphInfo extents{};
        XftTextExtents8(display, font.xft, reinterpret_cast<const FcChar8*>(letters), count, &extents);
        font.cellWidth = std::max(1, (extents.xOff + count / 2) / count);
    } else {
        XGlyphInfo extents{};
        XftTextExtents8(display, font.xft, reinterpret_cast<const FcChar8*>("0"), 1, &extents);
        font.cellWidth = std::max<int>(1, extents.xOff);
    }
    font.underline = record.lfUnderline != 0;
    font.strikeout = record.lfStrikeOut != 0;
    return font;
}

const X11Font& X11FontCache::Get(const LOGFONT& record) {
    std::string key(reinterpret_cast<const char*>(&record), sizeof record);
    // The face name's bytes after its end mean nothing.
    size_t nameStart = offsetof(LOGFONT, lfFaceName);
    size_t nameEnd = nameStart + strnlen(record.lfFaceName, LF_FACESIZE);
    for (size_t i = nameEnd; i < key.size(); ++i) key[i] = 0;
    auto it = fonts.find(key);
    if (it == fonts.end()) it = fonts.emplace(key, Load(record)).first;
    return it->second;
}

FontMetrics X11FontCache::Measure(const LOGFONT& record) {
    const X11Font& font = Get(record);
    return FontMetrics{std::max(1, font.cellWidth), std::max(1, font.height), font.ascent};
}

int X11FontCache::Advance(const X11Font& font, FcChar32 ch) {
    if (!font.proportional || !font.xft) return font.cellWidth;
    XGlyphInfo extents{};
    FT_UInt glyph = XftCharIndex(display, font.xft, ch);
    XftGlyphExtents(display, font.xft, &glyph, 1, &extents);
    return extents.xOff;
}

int X11FontCache::Width(const X11Font& font, const std::vector<FcChar32>& text) {
    long width = 0;
    for (FcChar32 ch : text) {
        width += Advance(font, ch);
        if (width >= 1 << 24) break;  // far beyond any screen
    }
    return static_cast<int>(width);
}

std::string X11FontCache::MatchedFamily(const LOGFONT& record) {
    const X11Font& font = Get(record);
    FcChar8* name = nullptr;
    if (font.xft && FcPatternGetString(font.xft->pattern, FC_FAMILY, 0, &name) == FcResultMatch && name)
        return reinterpret_cast<const char*>(name);
    return std::string();
}

}  // namespace platform
