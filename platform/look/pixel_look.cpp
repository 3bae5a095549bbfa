// The classic pixel look: every part drawn from filled rectangles in the
// system colours, so it needs nothing of a front end but fills and text.
#include "platform/look/pixel_look.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/controls/control_paint.h"

namespace platform {

namespace {

// Where the look draws: the screen through a clip (frames, captions, bars)
// or a control's DC (faces of the small controls).
class Painter {
  public:
    explicit Painter(const ClipRegion& clip) : clip_(&clip) {}
    explicit Painter(HDC hdc) : hdc_(hdc) {}

    void Fill(const RECT& r, int sysColor) const {
        if (r.left >= r.right || r.top >= r.bottom) return;
        if (hdc_) {
            RECT rc = r;
            ::FillRect(hdc_, &rc, GetSysColorBrush(sysColor));
        } else {
            CurrentFrontEnd()->FillRect(*clip_, r, GetSysColor(sysColor));
        }
    }
    void Pixel(int x, int y, int sysColor) const { Fill(RECT{x, y, x + 1, y + 1}, sysColor); }

  private:
    const ClipRegion* clip_ = nullptr;
    HDC hdc_ = 0;
};

RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void Outline(const Painter& p, const RECT& r, int color) {
    p.Fill(RECT{r.left, r.top, r.right, r.top + 1}, color);
    p.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    p.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, color);
    p.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, color);
}

// A bevel `width` pixels thick: light along the top and left, dark along the bottom and right.
void Bevel(const Painter& p, const RECT& r, int light, int dark, int width = 1) {
    for (int i = 0; i < width; ++i) {
        RECT in = Inset(r, i);
        if (IsEmpty(in)) return;
        p.Fill(RECT{in.left, in.top, in.right - 1, in.top + 1}, light);
        p.Fill(RECT{in.left, in.top + 1, in.left + 1, in.bottom - 1}, light);
        p.Fill(RECT{in.left, in.bottom - 1, in.right, in.bottom}, dark);
        p.Fill(RECT{in.right - 1, in.top, in.right, in.bottom - 1}, dark);
    }
}

// A raised button face, or a pressed one that shows only a shadow at its top and left.
void ButtonBox(const Painter& p, const RECT& r, bool pressed) {
    p.Fill(r, COLOR_BTNFACE);
    if (pressed) {
        p.Fill(RECT{r.left, r.top, r.right, r.top + 1}, COLOR_BTNSHADOW);
        p.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNSHADOW);
        return;
    }
    int shadow = std::min(r.right - r.left, r.bottom - r.top) >= 12 ? 2 : 1;
    Bevel(p, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, 1);
    if (shadow == 2) Bevel(p, Inset(r, 1), COLOR_BTNFACE, COLOR_BTNSHADOW, 1);
}

enum class Direction { Up, Down, Left, Right };

// A small filled triangle centred in box, pointing one way.
void Arrow(const Painter& p, const RECT& box, Direction dir, int color) {
    int w = box.right - box.left, h = box.bottom - box.top;
    int rows = std::max(1, std::min(w, h) / 3);
    int cx = box.left + (w - 1) / 2, cy = box.top + (h - 1) / 2;
    for (int i = 0; i < rows; ++i) {
        switch (dir) {
            case Direction::Up: p.Fill(RECT{cx - i, cy - rows / 2 + i, cx + i + 1, cy - rows / 2 + i + 1}, color); break;
            case Direction::Down: p.Fill(RECT{cx - i, cy + rows / 2 - i, cx + i + 1, cy + rows / 2 - i + 1}, color); break;
            case Direction::Left: p.Fill(RECT{cx - rows / 2 + i, cy - i, cx - rows / 2 + i + 1, cy + i + 1}, color); break;
            case Direction::Right: p.Fill(RECT{cx + rows / 2 - i, cy - i, cx + rows / 2 - i + 1, cy + i + 1}, color); break;
        }
    }
}

// Every other pixel of r's outline: the focus rectangle.
void DottedRect(const Painter& p, const RECT& r, int color) {
    if (IsEmpty(r)) return;
    for (int x = r.left; x < r.right; x += 2) {
        p.Pixel(x, r.top, color);
        p.Pixel(x, r.bottom - 1, color);
    }
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        p.Pixel(r.left, y, color);
        p.Pixel(r.right - 1, y, color);
    }
}

// A radio button's circle in a square box: a dark ring on the window colour, a dot when checked.
void RadioCircle(const Painter& p, const RECT& box, bool checked, int inside) {
    int size = box.right - box.left;
    double radius = size / 2.0, centre = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - centre, dy = y + 0.5 - centre, d2 = dx * dx + dy * dy;
            if (d2 > radius * radius) continue;
            int color = d2 > (radius - 1.2) * (radius - 1.2) ? COLOR_WINDOWFRAME : inside;
            if (checked && d2 <= (radius * 0.45) * (radius * 0.45)) color = COLOR_WINDOWTEXT;
            p.Pixel(box.left + x, box.top + y, color);
        }
}

void CheckBox(const Painter& p, const RECT& box, bool checked, int inside) {
    Outline(p, box, COLOR_WINDOWFRAME);
    p.Fill(Inset(box, 1), inside);
    if (!checked) return;
    // An X corner to corner, a pixel inside the outline.
    int n = box.right - box.left - 4;
    for (int i = 0; i < n; ++i) {
        p.Pixel(box.left + 2 + i, box.top + 2 + i, COLOR_WINDOWTEXT);
        p.Pixel(box.right - 3 - i, box.top + 2 + i, COLOR_WINDOWTEXT);
    }
}

// Chrome text straight on whatever is under it.
void DrawPlainText(const Look& look, const ClipRegion& clip, int x, int y, const std::string& text, COLORREF fg,
                   bool underline = false) {
    TextStyle style;
    style.fg = fg;
    style.opaque = false;
    style.underline = underline;
    DrawSystemText(look, clip, x, y, text, style);
}

// The box at a caption's left, one caption high and as wide; a line parts it from the title.
void DrawCaptionBox(const Painter& p, const RECT& box, CaptionBox kind) {
    RECT face{box.left, box.top, box.right - 1, box.bottom};
    p.Fill(RECT{box.right - 1, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
    int cx = face.left + (face.right - face.left) / 2, cy = face.top + (face.bottom - face.top) / 2;
    if (kind == CaptionBox::SystemMenu) {
        p.Fill(face, COLOR_BTNFACE);
        // A bar the width of a space, with its shadow.
        int half = std::max(2, (face.right - face.left) / 2 - 3);
        RECT bar{cx - half, cy - 1, cx + half, cy + 2};
        p.Fill(RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
        p.Fill(bar, COLOR_BTNHIGHLIGHT);
        Outline(p, bar, COLOR_WINDOWFRAME);
        return;
    }
    ButtonBox(p, face, false);
    // An X two pixels thick.
    int arm = std::max(2, (face.bottom - face.top) / 4);
    for (int i = -arm; i <= arm; ++i) {
        p.Fill(RECT{cx + i, cy + i, cx + i + 2, cy + i + 1}, COLOR_BTNTEXT);
        p.Fill(RECT{cx - i, cy + i, cx - i + 2, cy + i + 1}, COLOR_BTNTEXT);
    }
}

}  // namespace

const LOGFONT& PixelLook::SystemFont() const {
    static const LOGFONT lf = [] {
        LOGFONT f{};
        f.lfHeight = 16;
        f.lfWeight = FW_NORMAL;
        f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        strcpy(f.lfFaceName, "System");
        return f;
    }();
    return lf;
}

Extent PixelLook::SystemCharSize() const {
    FontMetrics m = CurrentFrontEnd()->MeasureFont(SystemFont());
    return Extent{m.charWidth, m.charHeight};
}

// Windows go where they are put, to the pixel.
Extent PixelLook::Grid() const { return Extent{1, 1}; }

Extent PixelLook::DoubleClickArea() const { return Extent{4, 4}; }

int PixelLook::CaptionHeight() const { return SystemCharSize().height + 4; }

int PixelLook::MenuBarHeight() const { return SystemCharSize().height + 2; }

int PixelLook::SystemMetric(int index) const {
    switch (index) {
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return ScrollBarSize;
        case SM_CYCAPTION: return CaptionHeight();
        case SM_CYMENU: return MenuBarHeight();
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXFRAME:
        case SM_CYFRAME:
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return FrameWidth;
        case SM_CXICON:
        case SM_CYICON: return IconSize;
    }
    return 0;
}

// A child's border is a line; a pop-up without a caption has a 3-D edge; a
// captioned or sizable top-level window a frame.
int PixelLook::FrameThickness(const FrameParts& parts) const {
    if (!parts.framed) return 0;
    if (!parts.topLevel) return SystemMetric(SM_CXBORDER);
    return parts.caption || parts.sizing ? FrameWidth : EdgeWidth;
}

RECT PixelLook::NonClientInsets(const FrameParts& parts) const {
    int t = FrameThickness(parts);
    RECT in{t, t, t, t};
    if (parts.caption) in.top += CaptionHeight();
    if (parts.menuBar) in.top += MenuBarHeight();
    if (parts.vscroll) in.right += ScrollBarSize;
    if (parts.hscroll) in.bottom += ScrollBarSize;
    return in;
}

RECT PixelLook::CaptionBoxRect(const RECT& window, bool framed) const {
    int t = framed ? FrameWidth : 0;
    int side = CaptionHeight() - 1;  // the caption's last row is the line under it
    return RECT{window.left + t, window.top + t, window.left + t + side, window.top + t + side};
}

void PixelLook::DrawFrame(const ClipRegion& clip, const RECT& window, const FrameParts& parts, bool active,
                          COLORREF face) const {
    Painter p(clip);
    int t = FrameThickness(parts);
    if (t == 0) return;
    if (!parts.topLevel) {
        Outline(p, window, COLOR_WINDOWFRAME);
        return;
    }
    if (t == EdgeWidth) {
        Bevel(p, window, COLOR_BTNFACE, COLOR_WINDOWFRAME);
        Bevel(p, Inset(window, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        return;
    }
    // The band between an outer and an inner line.
    RECT inner = Inset(window, t);
    auto band = [&](COLORREF color) {
        FrontEnd* fe = CurrentFrontEnd();
        fe->FillRect(clip, RECT{window.left, window.top, window.right, inner.top}, color);
        fe->FillRect(clip, RECT{window.left, inner.bottom, window.right, window.bottom}, color);
        fe->FillRect(clip, RECT{window.left, inner.top, inner.left, inner.bottom}, color);
        fe->FillRect(clip, RECT{inner.right, inner.top, window.right, inner.bottom}, color);
    };
    if (parts.sizing) {
        band(GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
        Outline(p, window, COLOR_WINDOWFRAME);
        Outline(p, Inset(window, t - 1), COLOR_WINDOWFRAME);
        // Notches a caption's height from each corner mark where sizing takes two sides.
        int notch = CaptionHeight() + t;
        for (int x : {window.left + notch, window.right - notch - 1}) {
            p.Fill(RECT{x, window.top, x + 1, window.top + t}, COLOR_WINDOWFRAME);
            p.Fill(RECT{x, window.bottom - t, x + 1, window.bottom}, COLOR_WINDOWFRAME);
        }
        for (int y : {window.top + notch, window.bottom - notch - 1}) {
            p.Fill(RECT{window.left, y, window.left + t, y + 1}, COLOR_WINDOWFRAME);
            p.Fill(RECT{window.right - t, y, window.right, y + 1}, COLOR_WINDOWFRAME);
        }
        return;
    }
    // A dialog's frame: a dark line, then a raised band of the dialog's face.
    band(face);
    Outline(p, window, COLOR_WINDOWFRAME);
    Bevel(p, Inset(window, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void PixelLook::DrawCaption(const ClipRegion& clip, const RECT& r, const CaptionState& caption) const {
    Painter p(clip);
    int t = caption.framed ? FrameWidth : 0;
    RECT bar{r.left + t, r.top + t, r.right - t, r.top + t + CaptionHeight()};
    p.Fill(RECT{bar.left, bar.top, bar.right, bar.bottom - 1},
           caption.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    p.Fill(RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, COLOR_WINDOWFRAME);
    int left = bar.left;
    if (caption.box != CaptionBox::None) {
        RECT box = CaptionBoxRect(r, caption.framed);
        DrawCaptionBox(p, box, caption.box);
        left = box.right;
    }
    int cw = SystemCharSize().width;
    int avail = bar.right - left - 2 * cw;
    if (avail <= 0) return;
    std::string title = caption.title;
    if (SystemTextWidth(*this, title) > avail) {
        // Long titles keep their end, where a path's file name is.
        while (!title.empty() && SystemTextWidth(*this, "..." + title) > avail) title.erase(0, 1);
        title = "..." + title;
    }
    int width = SystemTextWidth(*this, title);
    int x = std::max(left + cw, bar.left + ((bar.right - bar.left) - width) / 2);
    int y = bar.top + (CaptionHeight() - 1 - SystemCharSize().height) / 2;
    COLORREF text = GetSysColor(caption.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    DrawPlainText(*this, clip, x, y, title, text);
}

// Pop-ups cast no shadow: their 3-D edge sets them off.
void PixelLook::PopupShadows(const RECT&, std::vector<RECT>*) const {}

Extent PixelLook::ScrollBarSlot() const { return Extent{ScrollBarSize, ScrollBarSize}; }

namespace {

// A strip along its length: where it starts and how long it is.
struct Span {
    int start;
    int length;
};

Span Along(const RECT& strip, bool vertical) {
    return vertical ? Span{strip.top, strip.bottom - strip.top} : Span{strip.left, strip.right - strip.left};
}

RECT Across(const RECT& strip, bool vertical, int from, int to) {
    return vertical ? RECT{strip.left, from, strip.right, to} : RECT{from, strip.top, to, strip.bottom};
}

}  // namespace

// Arrows a bar's width long at each end (less when the strip is short); the
// thumb, as long as an arrow, slides between them in pixels.
ScrollBarLayout PixelLook::LayOutScrollBar(const RECT& strip, bool vertical, const ScrollRange& range) const {
    Span span = Along(strip, vertical);
    int arrow = std::min(ScrollBarSize, std::max(span.length, 0) / 2);
    ScrollBarLayout layout;
    layout.lineUp = Across(strip, vertical, span.start, span.start + arrow);
    layout.lineDown = Across(strip, vertical, span.start + span.length - arrow, span.start + span.length);
    int track = span.length - 2 * arrow, thumb = ScrollBarSize;
    if (track < thumb) return layout;
    int offset = 0;
    if (range.maxPos > range.minPos) {
        long spanPos = (long)range.maxPos - range.minPos;
        long at = std::clamp((long)range.pos - range.minPos, 0L, spanPos);
        offset = (int)(at * (track - thumb) / spanPos);
    }
    int from = span.start + arrow + offset;
    layout.thumb = Across(strip, vertical, from, from + thumb);
    return layout;
}

// The thumb's middle follows the pointer.
int PixelLook::ScrollPosAt(const RECT& strip, bool vertical, const ScrollRange& range, int x, int y) const {
    Span span = Along(strip, vertical);
    int arrow = std::min(ScrollBarSize, std::max(span.length, 0) / 2);
    int room = span.length - 2 * arrow - ScrollBarSize;
    if (room <= 0 || range.maxPos <= range.minPos) return range.minPos;
    int at = std::clamp((vertical ? y : x) - span.start - arrow - ScrollBarSize / 2, 0, room);
    long spanPos = (long)range.maxPos - range.minPos;
    return range.minPos + (int)((at * spanPos + room / 2) / room);
}

void PixelLook::DrawScrollBar(const ClipRegion& clip, const RECT& strip, bool vertical,
                              const ScrollBarLayout& layout) const {
    Painter p(clip);
    p.Fill(strip, COLOR_SCROLLBAR);
    Outline(p, strip, COLOR_WINDOWFRAME);
    auto box = [&](const RECT& r) {
        if (IsEmpty(r)) return;
        Outline(p, r, COLOR_WINDOWFRAME);
        ButtonBox(p, Inset(r, 1), false);
    };
    box(layout.lineUp);
    box(layout.lineDown);
    box(layout.thumb);
    Arrow(p, Inset(layout.lineUp, 1), vertical ? Direction::Up : Direction::Left, COLOR_BTNTEXT);
    Arrow(p, Inset(layout.lineDown, 1), vertical ? Direction::Down : Direction::Right, COLOR_BTNTEXT);
}

// Entries sit side by side from the bar's left, a character's room either side of each label.
std::vector<RECT> PixelLook::MenuBarItemRects(const RECT& bar, const std::vector<MenuBarEntry>& entries) const {
    std::vector<RECT> rects;
    int pad = SystemCharSize().width;
    int x = bar.left;
    for (const MenuBarEntry& entry : entries) {
        int w = SystemTextWidth(*this, entry.label) + 2 * pad;
        rects.push_back(RECT{x, bar.top, x + w, bar.bottom - 1});
        x += w;
    }
    return rects;
}

void PixelLook::DrawMenuBar(const ClipRegion& clip, const RECT& bar, const std::vector<MenuBarEntry>& entries,
                            int selected) const {
    Painter p(clip);
    p.Fill(RECT{bar.left, bar.top, bar.right, bar.bottom - 1}, COLOR_MENU);
    p.Fill(RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, COLOR_WINDOWFRAME);
    std::vector<RECT> rects = MenuBarItemRects(bar, entries);
    int pad = SystemCharSize().width;
    int y = bar.top + (MenuBarHeight() - 1 - SystemCharSize().height) / 2;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuBarEntry& entry = entries[i];
        bool chosen = (int)i == selected;
        if (chosen) p.Fill(rects[i], COLOR_HIGHLIGHT);
        COLORREF fg = GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : entry.enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
        int x = rects[i].left + pad;
        const std::string& label = entry.label;
        DrawPlainText(*this, clip, x, y, label, fg);
        // The mnemonic is drawn again, underlined, where the label has it.
        for (size_t k = 0; entry.mnemonic && k < label.size(); ++k)
            if ((char)tolower((unsigned char)label[k]) == entry.mnemonic) {
                int at = x + SystemTextWidth(*this, label.substr(0, k));
                DrawPlainText(*this, clip, at, y, label.substr(k, 1), fg, true);
                break;
            }
    }
}

int PixelLook::MenuItemHeight() const { return SystemCharSize().height + 2; }

// Two characters' room each side (the left for a check mark) and between an item and its key.
Extent PixelLook::MenuPopupSize(const std::vector<MenuPopupEntry>& items) const {
    int margin = 2 * SystemCharSize().width;
    int width = 0;
    for (const MenuPopupEntry& item : items) {
        int w = SystemTextWidth(*this, item.label) + (item.key.empty() ? 0 : margin + SystemTextWidth(*this, item.key));
        width = std::max(width, w);
    }
    return Extent{width + 2 * margin, (int)items.size() * MenuItemHeight()};
}

// Just under the bar's line, the pop-up's edge under the entry's left.
POINT PixelLook::MenuPopupOrigin(const RECT& barItem) const { return POINT{barItem.left, barItem.bottom + 1}; }

void PixelLook::DrawMenuItem(HDC hdc, const RECT& row, const std::string& text, bool enabled, bool selected) const {
    Painter p(hdc);
    if (text.empty()) {
        // A separator: an etched line across the middle.
        p.Fill(row, COLOR_MENU);
        int mid = row.top + (row.bottom - row.top) / 2 - 1;
        p.Fill(RECT{row.left + 1, mid, row.right - 1, mid + 1}, COLOR_BTNSHADOW);
        p.Fill(RECT{row.left + 1, mid + 1, row.right - 1, mid + 2}, COLOR_BTNHIGHLIGHT);
        return;
    }
    int back = selected ? COLOR_HIGHLIGHT : COLOR_MENU;
    p.Fill(row, back);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(back));
    std::string shown = text;
    std::string key;
    if (size_t tab = shown.find('\t'); tab != std::string::npos) {
        key = shown.substr(tab + 1);
        shown.resize(tab);
    }
    int margin = 2 * SystemCharSize().width;
    RECT r{row.left + margin, row.top, row.right - margin, row.bottom};
    DrawText(hdc, shown.c_str(), (int)shown.size(), &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (!key.empty()) DrawText(hdc, key.c_str(), (int)key.size(), &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PixelLook::DrawButton(HDC hdc, const RECT& rc, const char* text, const ButtonFace& face) const {
    Painter p(hdc);
    const int lineHeight = LineHeight(hdc);
    const int textColor = face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    if (face.kind == ButtonKind::Check || face.kind == ButtonKind::Radio) {
        int y = CentredLineTop(rc, lineHeight);
        int size = std::min(12, lineHeight);
        RECT box{rc.left, y + (lineHeight - size) / 2, rc.left + size, y + (lineHeight - size) / 2 + size};
        int inside = face.pressed || !face.enabled ? COLOR_BTNFACE : COLOR_WINDOW;
        if (face.kind == ButtonKind::Radio) RadioCircle(p, box, face.checked, inside);
        else CheckBox(p, box, face.checked, inside);
        int x = box.right + size / 2;
        SetTextColor(hdc, GetSysColor(textColor));
        SetBkMode(hdc, TRANSPARENT);
        DrawLabel(hdc, x, y, text, false);
        if (face.focused && text && *text)
            DottedRect(p, RECT{x - 1, y, x + LabelWidth(hdc, text, false) + 1, y + lineHeight}, COLOR_BTNTEXT);
        return;
    }
    // A black outline with its corners left out; the default button has a second line inside.
    p.Fill(RECT{rc.left + 1, rc.top, rc.right - 1, rc.top + 1}, COLOR_WINDOWFRAME);
    p.Fill(RECT{rc.left + 1, rc.bottom - 1, rc.right - 1, rc.bottom}, COLOR_WINDOWFRAME);
    p.Fill(RECT{rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, COLOR_WINDOWFRAME);
    p.Fill(RECT{rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, COLOR_WINDOWFRAME);
    RECT in = Inset(rc, 1);
    if (face.kind == ButtonKind::DefaultPush) {
        Outline(p, in, COLOR_WINDOWFRAME);
        in = Inset(in, 1);
    }
    ButtonBox(p, in, face.pressed);
    RECT label = in;
    if (face.pressed) label = RECT{in.left + 1, in.top + 1, in.right + 1, in.bottom + 1};
    SetTextColor(hdc, GetSysColor(textColor));
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (face.focused && face.enabled) {
        int width = LabelWidth(hdc, text, false);
        int x = label.left + ((label.right - label.left) - width) / 2;
        int y = label.top + ((label.bottom - label.top) - lineHeight) / 2;
        RECT focus{std::max(x - 3, in.left + 2), std::max(y - 1, in.top + 2), std::min(x + width + 3, in.right - 3),
                   std::min(y + lineHeight + 1, in.bottom - 3)};
        DottedRect(p, focus, COLOR_BTNTEXT);
    }
}

// An etched line round the group, the title breaking it at the top left.
void PixelLook::DrawGroupBox(HDC hdc, const RECT& rc, const char* text) const {
    Painter p(hdc);
    int half = LineHeight(hdc) / 2;
    RECT line{rc.left, rc.top + half, rc.right - 1, rc.bottom - 1};
    Outline(p, RECT{line.left + 1, line.top + 1, line.right + 1, line.bottom + 1}, COLOR_BTNHIGHLIGHT);
    Outline(p, line, COLOR_BTNSHADOW);
    if (text && *text) {
        int cw = AverageCharWidth(hdc);
        int width = LabelWidth(hdc, text, false);
        RECT gap{rc.left + cw - 2, rc.top, rc.left + cw + width + 2, rc.top + LineHeight(hdc)};
        p.Fill(gap, COLOR_BTNFACE);
        SetBkMode(hdc, TRANSPARENT);
        DrawLabel(hdc, rc.left + cw, rc.top, text, false);
    }
}

// Room for the outline, the default border and the bevel above and below the label.
int PixelLook::PushButtonHeight(int lineHeight) const { return lineHeight + 8; }

RECT PixelLook::ComboArrowRect(HDC, const RECT& rc) const {
    return RECT{std::max(rc.left, rc.right - ScrollBarSize), rc.top, rc.right, rc.bottom};
}

void PixelLook::DrawComboArrow(HDC hdc, const RECT& arrow, bool enabled) const {
    Painter p(hdc);
    p.Fill(RECT{arrow.left, arrow.top, arrow.left + 1, arrow.bottom}, COLOR_WINDOWFRAME);
    RECT face{arrow.left + 1, arrow.top, arrow.right, arrow.bottom};
    ButtonBox(p, face, false);
    Arrow(p, face, Direction::Down, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

// A list's choice shows alike with and without the focus.
ItemColors PixelLook::ListSelection(bool) const { return ItemColors{COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}; }

// A swatch sits inside its slot with room round it for the mark.
RECT PixelLook::SwatchRect(const RECT& slot, int) const {
    RECT swatch = Inset(slot, 3);
    return IsEmpty(swatch) ? slot : swatch;
}

// The chosen swatch is ringed in the window frame's colour, and dotted round with the focus.
void PixelLook::DrawSwatchMark(HDC hdc, const RECT& slot, int, bool focused) const {
    Painter p(hdc);
    Outline(p, Inset(slot, 1), COLOR_WINDOWFRAME);
    Outline(p, Inset(slot, 2), COLOR_WINDOWFRAME);
    if (focused) DottedRect(p, slot, COLOR_BTNTEXT);
}

int PixelLook::CentredLineTop(const RECT& rc, int lineHeight) const {
    return rc.top + ((rc.bottom - rc.top) - lineHeight) / 2;
}

}  // namespace platform
