// The font dialog (ChooseFont): the identifiers of its controls. OK is IDOK
// and Cancel IDCANCEL.
#pragma once

namespace platform {

constexpr int FontFaceListId = 0x201;
constexpr int FontStyleListId = 0x202;
constexpr int FontSizeListId = 0x203;
constexpr int FontStrikeoutCheckId = 0x204;
constexpr int FontUnderlineCheckId = 0x205;
constexpr int FontColorComboId = 0x206;
constexpr int FontSampleId = 0x207;

// The styles the style list offers, in its order.
enum FontStyleChoice { FontRegular = 0, FontBold = 1, FontItalic = 2, FontBoldItalic = 3 };

// The class of the sample that shows the chosen font.
constexpr const char* FontSampleClass = "#FONTSAMPLE";
constexpr const char* FontSampleText = "AaBbYyZz";

}  // namespace platform
