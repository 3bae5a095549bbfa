// Drawing calls: text runs, filled rectangles, frames; all through the front end.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/core_internal.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/rect_math.h"
#include "platform/gdi/palette.h"
#include "platform/text/utf8.h"

using namespace platform;

namespace {

// A negative length means the text ends at its NUL. Null text counts as empty whatever length is
// given.
int Length(LPCSTR text, int length) {
    if (!text) return 0;
    return length < 0 ? (int)strlen(text) : length;
}

// Takes client coordinates and adds the DC's origin, since the clip is in surface pixels. The
// underline flag adds to the font's own underline and can't remove it.
void DrawRun(DeviceContext& dc, int x, int y, const char* text, int n, bool underline) {
    TextStyle style = StyleFor(dc);
    if (underline) style.underline = true;
    CurrentFrontEnd()->DrawText(dc.clip, dc.originX + x, dc.originY + y, FontOf(dc.font), text,
                                (size_t)n, style);
    MarkScreenDirty();
}

}  // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !tm) return FALSE;
    const LOGFONT& lf = FontOf(dc->font);
    FontMetrics m = CurrentFrontEnd()->MeasureFont(lf);
    *tm = TEXTMETRIC{};
    tm->tmHeight = m.charHeight;
    tm->tmAscent = m.ascent;
    // Descent is what the ascent leaves of the height: 16 high with ascent 13 gives 3.
    tm->tmDescent = m.charHeight - m.ascent;
    tm->tmAveCharWidth = m.charWidth;
    tm->tmMaxCharWidth = m.charWidth;
    // A weight of 0 leaves the choice open, so it is reported as normal.
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int length) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    const LOGFONT& lf = FontOf(dc->font);
    int n = Length(text, length);
    int width = CurrentFrontEnd()->TextWidth(lf, text ? text : "", (size_t)n);
    int height = CurrentFrontEnd()->MeasureFont(lf).charHeight;
    // The width has just the low word, so it is capped there; 70000 would otherwise wrap round to
    // 4464.
    return (DWORD)MAKELONG(std::min(width, 0xFFFF), height);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return FALSE;
    int n = Length(text, length);
    if (n > 0) DrawRun(*dc, x, y, text, n, false);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    const GdiObject* o = FindGdiObject(brush);
    if (!dc || !rc || !o || o->kind != GdiKind::Brush) return 0;
    // The caller's rectangle is in client coordinates; the clip passed along keeps the fill inside
    // what the window may draw.
    RECT r = Offset(*rc, dc->originX, dc->originY);
    CurrentFrontEnd()->FillRect(dc->clip, r, ResolveColorRef(o->color));
    MarkScreenDirty();
    return 1;
}

BOOL DrawFrameBox(HDC hdc, const RECT* rc, UINT frameStyle) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rc) return FALSE;
    RECT r = Offset(*rc, dc->originX, dc->originY);
    CurrentFrontEnd()->DrawFrame(dc->clip, r, frameStyle, ResolveColorRef(dc->textColor),
                                 ResolveColorRef(dc->bkColor));
    MarkScreenDirty();
    return TRUE;
}

// Lines split at '\n'; with prefixes on, "&x" underlines x and "&&" is one '&'.
int DrawText(HDC hdc, LPCSTR text, int length, RECT* rc, UINT format) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rc) return 0;
    int n = Length(text, length);
    const LOGFONT& lf = FontOf(dc->font);
    FrontEnd* fe = CurrentFrontEnd();
    int lineHeight = fe->MeasureFont(lf).charHeight;
    std::vector<std::string> lines(1);
    // For each line, the byte offset of its underlined character after the '&' marks are removed,
    // or -1. "&File\nE&xit" gives "File" with 0 and "Exit" with 1. Both lists must grow together,
    // as they share an index.
    std::vector<int> mnemonic(1, -1);
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '\n' && !(format & DT_SINGLELINE)) {
            lines.emplace_back();
            mnemonic.push_back(-1);
            continue;
        }
        if (c == '\r') continue;
        // An '&' at the very end has nothing to mark and stays as text.
        if (c == '&' && !(format & DT_NOPREFIX) && i + 1 < n) {
            ++i;
            // A later mark on the same line replaces an earlier one.
            if (text[i] != '&') mnemonic.back() = (int)lines.back().size();
            c = text[i];
        }
        lines.back().push_back(c);
    }
    int total = lineHeight * (int)lines.size();
    int y = rc->top;
    // Vertical centring applies to single-line text alone: a 16 high line in a 40 high rectangle
    // starts 12 below its top.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE)) y = rc->top + (rc->bottom - rc->top - lineHeight) / 2;
    // DrawRun takes its clip from the DC, so the DC's own clip is narrowed to the rectangle for
    // the loop. It must be put back before returning, or later drawing would stay confined to it.
    ClipRegion saved = dc->clip;
    RECT limit = Offset(*rc, dc->originX, dc->originY);
    ClipTo(dc->clip, limit);
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li];
        int width = fe->TextWidth(lf, line.data(), line.size());
        int x = rc->left;
        // Text wider than the rectangle starts left of it and is cut on both sides: 120 in 100
        // starts at -10.
        if (format & DT_CENTER) x = rc->left + (rc->right - rc->left - width) / 2;
        else if (format & DT_RIGHT) x = rc->right - width;
        int m = mnemonic[li];
        if (m < 0) {
            if (!line.empty()) DrawRun(*dc, x, y, line.data(), (int)line.size(), false);
        } else {
            // The marked character may take several bytes in UTF-8, and the split must not fall
            // inside it.
            int len = (int)DecodeCharAt(line, (size_t)m).length;
            int before = fe->TextWidth(lf, line.data(), (size_t)m);
            int mid = fe->TextWidth(lf, line.data() + m, (size_t)len);
            // The line is drawn in up to three runs, before, marked and after, placed by their
            // measured widths. "Exit" with mark 1 draws "E", underlined "x", then "it".
            if (m > 0) DrawRun(*dc, x, y, line.data(), m, false);
            DrawRun(*dc, x + before, y, line.data() + m, len, true);
            int rest = (int)line.size() - m - len;
            if (rest > 0) DrawRun(*dc, x + before + mid, y, line.data() + m + len, rest, false);
        }
        y += lineHeight;
    }
    dc->clip = saved;
    // Empty text still counts as one line, so the height is at least one line's.
    return total;
}
