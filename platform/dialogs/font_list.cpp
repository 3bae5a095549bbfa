/*
 * Gathers the fixed-pitch face names once and hands out the same vector from then on. Family names
 * from fontconfig go by value into a merge, which adds the built-in names, drops unusable ones,
 * sorts by a caseless comparison and removes repeats. The merge itself makes no fontconfig call.
 */
#include "platform/dialogs/font_list.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

const char* const builtInFaces[] = {"Courier", "Fixedsys", "Terminal"};

// A face name must fit a font record and show as text: printable, no control bytes.
bool UsableName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    // Read as unsigned, since a signed char would make bytes from 0x80 negative and drop every
    // UTF-8 name with an accent.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // A name that begins another sorts first: "Courier" before "Courier New".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Families whose every glyph has one advance: monospaced and character-cell fonts.
std::vector<std::string> InstalledFixedPitchFamilies() {
    std::vector<std::string> families;
    // A configuration of our own, released after: the library's shared one is never freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return families;
    const int spacings[] = {FC_MONO, FC_CHARCELL};
    for (int spacing : spacings) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
        if (pattern && objects && FcPatternAddInteger(pattern, FC_SPACING, spacing)) {
            FcFontSet* fonts = FcFontList(config, pattern, objects);
            if (fonts) {
                for (int i = 0; i < fonts->nfont; ++i) {
                    FcChar8* family = nullptr;
                    // Only a font's first family name is taken. The string belongs to the pattern,
                    // so it is copied before the set is destroyed.
                    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
                        family)
                        families.emplace_back(reinterpret_cast<const char*>(family));
                }
                FcFontSetDestroy(fonts);
            }
        }
        if (objects) FcObjectSetDestroy(objects);
        if (pattern) FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return families;
}

}  // namespace

std::vector<std::string> MergeFixedPitchFaces(std::vector<std::string> installed) {
    for (const char* face : builtInFaces) installed.emplace_back(face);
    std::erase_if(installed, [](const std::string& name) { return !UsableName(name); });
    // Stable, so that of names equal but for case the installed spelling stays ahead of the
    // built-in one and is what std::unique keeps: "courier" wins over "Courier".
    std::stable_sort(installed.begin(), installed.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
    auto last = std::unique(installed.begin(), installed.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) == 0;
    });
    installed.erase(last, installed.end());
    return installed;
}

const std::vector<std::string>& FixedPitchFaces() {
    // Fonts installed after the first call are not seen until the program restarts.
    static const std::vector<std::string> faces = MergeFixedPitchFaces(InstalledFixedPitchFamilies());
    return faces;
}

}  // namespace platform
