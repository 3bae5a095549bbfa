// The cell look: today's chrome of a character screen, drawn with the system font.
#include "platform/look/cell_look.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/controls/control_paint.h"

namespace platform {

namespace {

// The chrome drawn against a clip region passes its text through here, while buttons, menu items
// and other controls draw on an HDC instead. Style fields not set here keep the defaults of
// TextStyle.
void DrawCellText(const Look& look, const ClipRegion& clip, int x, int y, const std::string& text, COLORREF fg,
                  COLORREF bg, bool underline) {
    TextStyle style;
    style.fg = fg;
    style.bg = bg;
    style.underline = underline;
    DrawSystemText(look, clip, x, y, text, style);
}

}  // namespace

const LOGFONT& CellLook::SystemFont() const {
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // run. This needs no front end, which lets CurrentLook hand out a cell look before one has
    // started.
    static const LOGFONT lf = [] {
        LOGFONT f{};
        f.lfHeight = 16;
        f.lfWeight = FW_NORMAL;
        f.lfPitchAndFamily = FIXED_PITCH;
        strcpy(f.lfFaceName, "System");
        return f;
    }();
    return lf;
}

// Measured afresh on each call, so the cell follows whichever front end is current. There must be
// one: the pointer is used without a test.
Extent CellLook::SystemCharSize() const {
    FontMetrics m = CurrentFrontEnd()->MeasureFont(SystemFont());
    return Extent{m.charWidth, m.charHeight};
}

Extent CellLook::Grid() const { return SystemCharSize(); }

Extent CellLook::DoubleClickArea() const { return SystemCharSize(); }

// Bars, arrows and thumbs are one cell thick, matching ScrollBarSlot and the insets below. An
// index not listed gives 0.
int CellLook::SystemMetric(int index) const {
    Extent cell = SystemCharSize();
    switch (index) {
        case SM_CXVSCROLL:
        case SM_CXHSCROLL:
        case SM_CXHTHUMB: return cell.width;
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CYVTHUMB:
        case SM_CYCAPTION:
        case SM_CYMENU: return cell.height;
        // The thinnest line a character screen can draw is a whole cell, and
        // every frame is one such line.
        case SM_CXBORDER:
        case SM_CXDLGFRAME:
        case SM_CXFRAME: return cell.width;
        case SM_CYBORDER:
        case SM_CYDLGFRAME:
        case SM_CYFRAME: return cell.height;
        // An icon's 32x32 pixels, two to a cell's height in half blocks.
        case SM_CXICON:
        case SM_CYICON: return 32;
    }
    return 0;
}

// The result holds four thicknesses, not a position. With an 8x16 cell, a framed window with
// caption, menu bar and vertical scroll bar gets left 8, top 32, right 16 and bottom 16: the
// caption adds nothing because the frame's top line carries it.
RECT CellLook::NonClientInsets(const FrameParts& parts) const {
    Extent cell = SystemCharSize();
    int cw = cell.width, ch = cell.height;
    RECT in{0, 0, 0, 0};
    // This assigns all four sides where the later steps add to them, so it has to come first.
    if (parts.framed) in = RECT{cw, ch, cw, ch};
    // A caption sits in the top frame line, or on a row of its own without a frame.
    if (parts.caption && !parts.framed) in.top += ch;
    if (parts.menuBar) in.top += ch;
    if (parts.vscroll) in.right += cw;
    if (parts.hscroll) in.bottom += ch;
    return in;
}

// Three cells, for the three characters of "[≡]" or "[■]"; a frame pushes the box past its corner
// cell. DrawCaption places the box with this same rectangle, so a change here moves the drawing
// too.
RECT CellLook::CaptionBoxRect(const RECT& window, bool framed) const {
    Extent cell = SystemCharSize();
    int left = framed ? window.left + cell.width : window.left;
    return RECT{left, window.top, left + 3 * cell.width, window.top + cell.height};
}

void CellLook::DrawFrame(const ClipRegion& clip, const RECT& window, const FrameParts&, bool active,
                         COLORREF face) const {
    FrontEnd* fe = CurrentFrontEnd();
    // The fill covers the whole window, border cells included, so the lines must be drawn after
    // it, and the caption after both.
    fe->FillRect(clip, window, face);
    fe->DrawFrame(clip, window, active ? FRAME_DOUBLE : FRAME_SINGLE, GetSysColor(COLOR_WINDOWFRAME), face);
}

void CellLook::DrawCaption(const ClipRegion& clip, const RECT& r, const CaptionState& caption) const {
    FrontEnd* fe = CurrentFrontEnd();
    int cw = SystemCharSize().width;
    COLORREF bar = GetSysColor(caption.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
    RECT box = CaptionBoxRect(r, caption.framed);
    // The title may use what lies between left and right. A frame keeps its right corner cell;
    // left moves past the box only if one is drawn.
    int left = box.left, right = caption.framed ? r.right - cw : r.right;
    // Only a frameless caption gets a full bar. In a frame the line stays visible on both sides of
    // the title.
    if (!caption.framed) fe->FillRect(clip, RECT{r.left, r.top, r.right, box.bottom}, bar);
    if (caption.box != CaptionBox::None) {
        DrawCellText(*this, clip, left, r.top, caption.box == CaptionBox::SystemMenu ? "[≡]" : "[■]", text, bar,
                     false);
        left = box.right;
    }
    std::string title = " " + caption.title + " ";
    int width = SystemTextWidth(*this, title);
    int avail = right - left;
    if (avail <= 0) return;
    // One cell is held back for the ellipsis. With 8-pixel characters and 80 pixels available, a
    // padded title of 14 characters (112) is cut from the front until 72 remain, and the ellipsis
    // brings it to 80.
    if (width > avail) {
        // Long titles keep their end, where a path's file name is.
        while (!title.empty() && SystemTextWidth(*this, title) > avail - cw) title.erase(0, 1);
        title = "…" + title;
        width = SystemTextWidth(*this, title);
    }
    // Centred on the whole caption rather than on the free part, then pushed right if it would
    // cover the box. In a framed caption from 0 to 160 with 8-pixel cells and a box ending at 32,
    // a title 120 wide would start at 20; it moves to 32 and ends at 152, just short of the
    // corner.
    int x = r.left + ((r.right - r.left) - width) / 2;
    if (x < left) x = left;
    DrawCellText(*this, clip, x, r.top, title, text, bar, false);
}

// Pop-ups cast a shadow two cells right and one down.
void CellLook::PopupShadows(const RECT& r, std::vector<RECT>* shadows) const {
    Extent cell = SystemCharSize();
    int cw = cell.width, ch = cell.height;
    // The two strips do not overlap: the right one takes the shared corner and the lower one stops
    // at r.right. For a pop-up {0,0,80,48} and an 8x16 cell they are {80,16,96,64} and
    // {16,48,80,64}.
    shadows->push_back(RECT{r.right, r.top + ch, r.right + 2 * cw, r.bottom + ch});
    shadows->push_back(RECT{r.left + 2 * cw, r.bottom, r.right, r.bottom + ch});
}

// Layout, pointer position and drawing of a bar all count in this unit, so they have to keep using
// the same one.
Extent CellLook::ScrollBarSlot() const { return SystemCharSize(); }

namespace {

// A cell strip holds whole slots: an arrow at each end, the thumb in one of those between.
int SlotCount(const RECT& strip, bool vertical, Extent slot) {
    // Division drops a partial slot: a strip 100 high with slots of 16 has 6, and the last 4
    // pixels belong to none.
    return vertical ? (strip.bottom - strip.top) / slot.height : (strip.right - strip.left) / slot.width;
}

RECT SlotRect(const RECT& strip, bool vertical, Extent slot, int index) {
    if (vertical) return RECT{strip.left, strip.top + index * slot.height, strip.right,
                              strip.top + (index + 1) * slot.height};
    return RECT{strip.left + index * slot.width, strip.top, strip.left + (index + 1) * slot.width, strip.bottom};
}

// The thumb's slot (arrows at 0 and slots-1), or -1 when there is no room for one.
int ThumbSlot(const ScrollRange& s, int slots) {
    // Ten slots leave a track of 8. For a range of 0 to 100, position 50 gives 1 + 50 * 7 / 100 =
    // 4, and position 100 gives 8, the slot before the lower arrow. Rounding down means that last
    // slot is reached only at maxPos when the range has more positions than the track has slots.
    int track = slots - 2;
    if (track <= 0) return -1;
    // With nothing to scroll the thumb rests in the first track slot; this also keeps span from
    // being 0 in the division below.
    if (s.maxPos <= s.minPos) return 1;
    long span = (long)s.maxPos - s.minPos;
    // A position outside the range is drawn at the nearer end, so the thumb cannot land on an
    // arrow.
    long offset = std::clamp((long)s.pos - s.minPos, 0L, span);
    return 1 + (int)(offset * (track - 1) / span);
}

}  // namespace

ScrollBarLayout CellLook::LayOutScrollBar(const RECT& strip, bool vertical, const ScrollRange& range) const {
    Extent slot = ScrollBarSlot();
    int slots = SlotCount(strip, vertical, slot);
    ScrollBarLayout layout;
    layout.lineUp = SlotRect(strip, vertical, slot, 0);
    // A strip with one slot or none puts both arrows in slot 0.
    layout.lineDown = SlotRect(strip, vertical, slot, std::max(slots - 1, 0));
    // Without room for a thumb its rectangle is left untouched; DrawScrollBar reads an empty one
    // as no thumb.
    if (int thumb = ThumbSlot(range, slots); thumb >= 0) layout.thumb = SlotRect(strip, vertical, slot, thumb);
    return layout;
}

int CellLook::ScrollPosAt(const RECT& strip, bool vertical, const ScrollRange& range, int x, int y) const {
    Extent slot = ScrollBarSlot();
    int track = SlotCount(strip, vertical, slot) - 2;
    // A track of one slot offers no choice of position, and would make the divisor track - 1 below
    // zero.
    if (track <= 1 || range.maxPos <= range.minPos) return range.minPos;
    int at = vertical ? (y - strip.top) / slot.height : (x - strip.left) / slot.width;
    // Points over the arrows or beyond the strip count as the nearest track slot, so they give
    // minPos or maxPos. With ten slots and a range of 0 to 100, slot 4 gives t = 3 and position 3
    // * 100 / 7 = 42.
    int t = std::clamp(at - 1, 0, track - 1);
    return range.minPos + (int)((long)t * (range.maxPos - range.minPos) / (track - 1));
}

void CellLook::DrawScrollBar(const ClipRegion& clip, const RECT& strip, bool vertical,
                             const ScrollBarLayout& layout) const {
    Extent slot = ScrollBarSlot();
    int ch = slot.height;
    int slots = SlotCount(strip, vertical, slot);
    int thumbSlot = -1;
    // The thumb's slot is worked back from its rectangle, as the scroll range is not passed in.
    // The -1 kept for an empty rectangle matches no slot.
    if (layout.thumb.right > layout.thumb.left && layout.thumb.bottom > layout.thumb.top)
        thumbSlot = vertical ? (layout.thumb.top - strip.top) / slot.height
                             : (layout.thumb.left - strip.left) / slot.width;
    COLORREF fg = GetSysColor(COLOR_WINDOWTEXT), bg = GetSysColor(COLOR_SCROLLBAR);
    // A horizontal bar is one run of text; a vertical one a cell per row.
    std::string run;
    for (int i = 0; i < slots; ++i) {
        const char* glyph = "░";
        // The arrows are tested before the thumb, so they win any clash, and a bar of a single
        // slot shows just the first arrow.
        if (i == 0) glyph = vertical ? "▲" : "◄";
        else if (i == slots - 1) glyph = vertical ? "▼" : "►";
        else if (i == thumbSlot) glyph = "█";
        if (vertical)
            DrawCellText(*this, clip, strip.left, strip.top + i * ch, glyph, fg, bg, false);
        else
            run += glyph;
    }
    if (!vertical) DrawCellText(*this, clip, strip.left, strip.top, run, fg, bg, false);
}

// Bar entries start one cell in; each shows " Label ".
std::vector<RECT> CellLook::MenuBarItemRects(const RECT& bar, const std::vector<MenuBarEntry>& entries) const {
    std::vector<RECT> rects;
    // Entries touch, each as wide as its padded label. With 8-pixel characters and the bar at 0,
    // "File" and "Edit" take 8 to 56 and 56 to 104.
    int x = bar.left + SystemCharSize().width;
    for (const MenuBarEntry& entry : entries) {
        // Appended, not " " + ...: GCC 12 at -O3 warns falsely on prepending to a temporary.
        std::string label = " ";
        label += entry.label;
        label += ' ';
        int w = SystemTextWidth(*this, label);
        rects.push_back(RECT{x, bar.top, x + w, bar.bottom});
        x += w;
    }
    return rects;
}

void CellLook::DrawMenuBar(const ClipRegion& clip, const RECT& bar, const std::vector<MenuBarEntry>& entries,
                           int selected) const {
    FrontEnd* fe = CurrentFrontEnd();
    COLORREF face = GetSysColor(COLOR_MENU);
    fe->FillRect(clip, bar, face);
    std::vector<RECT> rects = MenuBarItemRects(bar, entries);
    int cw = SystemCharSize().width;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuBarEntry& entry = entries[i];
        bool chosen = (int)i == selected;
        // Being chosen outranks being disabled, so a greyed entry still shows the highlight while
        // selected. A selected value that matches no index, such as -1, highlights nothing.
        COLORREF fg = chosen ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                      : entry.enabled ? GetSysColor(COLOR_MENUTEXT)
                                      : GetSysColor(COLOR_GRAYTEXT);
        COLORREF bg = chosen ? GetSysColor(COLOR_HIGHLIGHT) : face;
        const std::string& label = entry.label;
        int x = rects[i].left;
        // The blanks before and after the label are drawn in the entry's own colours, so that a
        // highlight fills its whole rectangle.
        DrawCellText(*this, clip, x, bar.top, " ", fg, bg, false);
        x += cw;
        bool marked = false;
        for (size_t k = 0; k < label.size(); ++k) {
            // Only the first match is underlined. The label's character is lowered but the
            // mnemonic is not, so it must arrive in lower case; 0 means none. The cast to unsigned
            // char keeps tolower defined for bytes above 127.
            bool underline = !marked && entry.mnemonic && (char)tolower((unsigned char)label[k]) == entry.mnemonic;
            if (underline) marked = true;
            DrawCellText(*this, clip, x, bar.top, std::string(1, label[k]), fg, bg, underline);
            // Characters go out one by one so that a single one can be underlined, and their
            // widths must add up to the label width used by MenuBarItemRects.
            x += fe->TextWidth(SystemFont(), &label[k], 1);
        }
        DrawCellText(*this, clip, x, bar.top, " ", fg, bg, false);
    }
}

int CellLook::MenuItemHeight() const { return SystemCharSize().height; }

// A cell of margin each side, and two between an item and its key.
Extent CellLook::MenuPopupSize(const std::vector<MenuPopupEntry>& items) const {
    Extent cell = SystemCharSize();
    int width = 0;
    for (const MenuPopupEntry& item : items) {
        // Each row is measured as a whole, label and key together. With 8-pixel characters, "Open"
        // and "Ctrl+O" need 32 + 48 + 16 = 96, and the margins below make that 112.
        int w = SystemTextWidth(*this, item.label) +
                (item.key.empty() ? 0 : SystemTextWidth(*this, item.key) + 2 * cell.width);
        width = std::max(width, w);
    }
    // An empty list still gets the two margin cells of width, but no height.
    return Extent{width + 2 * cell.width, (int)items.size() * cell.height};
}

POINT CellLook::MenuPopupOrigin(const RECT& barItem) const {
    return POINT{barItem.left - SystemCharSize().width, barItem.bottom};
}

void CellLook::DrawMenuItem(HDC hdc, const RECT& row, const std::string& text, bool enabled, bool selected) const {
    COLORREF face = GetSysColor(COLOR_MENU);
    SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                      : enabled ? GetSysColor(COLOR_MENUTEXT)
                                : GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHT) : face);
    std::string shown = text;
    std::string key;
    // Text after the first tab is the key. It is copied out before the label is cut at the tab, or
    // it would be lost.
    if (size_t tab = shown.find('\t'); tab != std::string::npos) {
        key = shown.substr(tab + 1);
        shown.resize(tab);
    }
    RECT r = row;
    HBRUSH fill = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : face);
    // The fill covers the margins and the gap between label and key, which the text itself does
    // not paint.
    FillRect(hdc, &r, fill);
    DeleteObject(fill);
    int cw = SystemCharSize().width;
    r.left += cw;
    // Prefixes are processed here, so an ampersand in the label marks its mnemonic. The key is
    // drawn with DT_NOPREFIX so that one shows as itself.
    DrawText(hdc, shown.c_str(), (int)shown.size(), &r, DT_LEFT | DT_SINGLELINE);
    if (!key.empty()) {
        r.right -= cw;
        DrawText(hdc, key.c_str(), (int)key.size(), &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    }
}

namespace {

// Both colours stay set on the device context, so whatever text follows is highlighted too.
void SetHighlight(HDC hdc) {
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace

void CellLook::DrawButton(HDC hdc, const RECT& rc, const char* text, const ButtonFace& face) const {
    int y = CentredLineTop(rc, LineHeight(hdc));
    if (face.kind == ButtonKind::Check || face.kind == ButtonKind::Radio) {
        const char* box = face.kind == ButtonKind::Radio ? (face.checked ? "(•) " : "( ) ")
                                                         : (face.checked ? "[X] " : "[ ] ");
        // Greyed before the box is drawn, so that box and label both look disabled. The highlight
        // is set after the box and therefore covers the label alone.
        if (!face.enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawLabel(hdc, rc.left, y, box, true);
        int x = rc.left + LabelWidth(hdc, box, true);
        if (face.enabled && (face.focused || face.pressed)) SetHighlight(hdc);
        DrawLabel(hdc, x, y, text, false);
        return;
    }
    // Brackets tighten, then go, when the button is too narrow for them.
    const char* open = face.kind == ButtonKind::DefaultPush ? "[" : "<";
    const char* close = face.kind == ButtonKind::DefaultPush ? "]" : ">";
    std::string label = std::string(open) + " " + text + " " + close;
    int width = LabelWidth(hdc, label.c_str(), false);
    // At 8 pixels a character, "< OK >" takes 48. A button 40 wide gets "<OK>" at 32, and one 30
    // wide gets the bare "OK".
    if (width > rc.right - rc.left) {
        label = std::string(open) + text + close;
        width = LabelWidth(hdc, label.c_str(), false);
    }
    if (width > rc.right - rc.left) {
        label = text;
        width = LabelWidth(hdc, label.c_str(), false);
    }
    int x = rc.left + (rc.right - rc.left - width) / 2;
    // A label still too wide starts at the left edge, so its beginning is what shows.
    if (x < rc.left) x = rc.left;
    // One state wins: disabled, then pressed, then focused. An enabled button in neither of the
    // others keeps the colours the device context came with.
    if (!face.enabled) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    } else if (face.pressed) {
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_BTNSHADOW));
    } else if (face.focused) {
        SetHighlight(hdc);
    }
    DrawLabel(hdc, x, y, label.c_str(), false);
}

void CellLook::DrawGroupBox(HDC hdc, const RECT& rc, const char* text) const {
    // The box goes first so that the label, with a blank on each side, interrupts its top line. A
    // null or empty text leaves the line whole.
    DrawFrameBox(hdc, &rc, FRAME_SINGLE);
    if (text && *text)
        DrawLabel(hdc, rc.left + AverageCharWidth(hdc), rc.top, (std::string(" ") + text + " ").c_str(), false);
}

// The brackets share the text's line, so a push button needs no rows above or below it.
int CellLook::PushButtonHeight(int lineHeight) const { return lineHeight; }

namespace {

// A message icon on a character screen: a symbol on a coloured block.
struct CellIcon {
    const char* symbol;
    COLORREF fg, bg;
};

CellIcon CellIconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop: return {" X ", RGB(255, 255, 255), RGB(192, 0, 0)};
        case MessageIcon::Question: return {" ? ", RGB(255, 255, 255), RGB(0, 0, 128)};
        case MessageIcon::Exclamation: return {" ! ", RGB(0, 0, 0), RGB(255, 255, 0)};
        case MessageIcon::Information: return {" i ", RGB(255, 255, 255), RGB(0, 0, 128)};
        case MessageIcon::None: break;
    }
    // A null symbol is the sign for no icon; both callers below test it before using the rest.
    return {nullptr, 0, 0};
}

}  // namespace

Extent CellLook::MessageIconSize(HDC hdc, MessageIcon icon) const {
    CellIcon cell = CellIconOf(icon);
    if (!cell.symbol) return Extent{};
    // The size comes from the font selected in hdc, so DrawMessageIcon needs the same font to fill
    // the space reserved.
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    return Extent{LOWORD(GetTextExtent(hdc, cell.symbol, (int)strlen(cell.symbol))), tm.tmHeight};
}

void CellLook::DrawMessageIcon(HDC hdc, int x, int y, MessageIcon icon) const {
    CellIcon cell = CellIconOf(icon);
    if (!cell.symbol) return;
    SetTextColor(hdc, cell.fg);
    SetBkColor(hdc, cell.bg);
    // The coloured block is nothing but the text background, so a transparent mode would leave the
    // bare symbol.
    SetBkMode(hdc, OPAQUE);
    TextOut(hdc, x, y, cell.symbol, -1);
}

RECT CellLook::ComboArrowRect(HDC hdc, const RECT& rc) const {
    // One average character wide at the right edge; the maximum keeps it from starting left of a
    // box narrower than that.
    return RECT{std::max(rc.left, rc.right - AverageCharWidth(hdc)), rc.top, rc.right, rc.bottom};
}

void CellLook::DrawComboArrow(HDC hdc, const RECT& arrow, bool enabled) const {
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    // The system owns this brush, so it is not deleted, unlike the one DrawMenuItem creates.
    FillRect(hdc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
    RECT rc = arrow;
    DrawText(hdc, "▼", -1, &rc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

// Without the focus the choice still shows: on the face colour, in the
// highlight colour, which stands out even where a terminal has few colours.
ItemColors CellLook::ListSelection(bool focused) const {
    // These are system colour indices, not colour values.
    return focused ? ItemColors{COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT} : ItemColors{COLOR_BTNFACE, COLOR_HIGHLIGHT};
}

// One character's room either side of a swatch for the brackets that mark the chosen one.
RECT CellLook::SwatchRect(const RECT& slot, int charWidth) const {
    RECT swatch{slot.left + charWidth, slot.top, slot.right - charWidth, slot.bottom};
    // A slot no wider than two characters has nothing left between the margins, so the swatch
    // takes all of it. With 8-pixel characters a slot of 40 leaves 24.
    return swatch.right <= swatch.left ? slot : swatch;
}

void CellLook::DrawSwatchMark(HDC hdc, const RECT& slot, int charWidth, bool focused) const {
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(hdc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    // The brackets fall in the margins left by SwatchRect, provided both get the same charWidth;
    // in a slot too narrow for margins they land on the swatch.
    TextOut(hdc, slot.left, slot.top, "[", 1);
    TextOut(hdc, slot.right - charWidth, slot.top, "]", 1);
}

// Kept on whole lines from rc's top, so that a line never straddles two rows.
int CellLook::CentredLineTop(const RECT& rc, int lineHeight) const {
    int height = rc.bottom - rc.top;
    // A box no taller than the line is centred by pixels, and a taller line begins above rc.top
    // when the difference is at least 2. Testing lineHeight here also keeps the division below
    // from meeting zero.
    if (lineHeight <= 0 || height <= lineHeight) return rc.top + (height - lineHeight) / 2;
    int lines = height / lineHeight;
    // With an even number of lines the upper middle one is taken: a height of 64 and lines of 16
    // give 4 lines and an offset of 16, where plain centring would give 24 and straddle two rows.
    return rc.top + ((lines - 1) / 2) * lineHeight;
}

}  // namespace platform
