// How an EDIT control looks: lines in rows of the font's height, columns of
// its average character width, the selection in the highlight colours.
#include <algorithm>
#include <string>

#include "platform/controls/control_paint.h"
#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_layout.h"

namespace platform {

namespace {

// Paints columns clipFrom..clipTo-1 of one line in the row at y: the part
// before the selection, the selection, the part after it, and the selected
// line break as one cell.
void PaintLine(EditControl& ec, HDC hdc, size_t line, int y, int clipFrom, int clipTo, std::string& buffer) {
    const EditTextModel& model = ec.model;
    const size_t start = model.LineStart(line);
    const size_t end = model.LineEnd(line);

    size_t selStart = start, selEnd = start;
    if (EditSelectionShown(ec)) {
        selStart = std::clamp(model.SelStart(), start, end);
        selEnd = std::clamp(model.SelEnd(), start, end);
    }
    // Rendering starts at the view's left edge, not at the line's start.
    int column = 0;
    const size_t from = EditSeekColumn(ec, line, clipFrom, &column);
    const std::string_view text = model.TextNear(start, end);
    const size_t cuts[] = {from, std::max(selStart, from), std::max(selEnd, from), end};
    for (int part = 0; part < 3; ++part) {
        if (cuts[part] == cuts[part + 1] || column >= clipTo) continue;
        buffer.clear();
        int drawnFrom = 0;
        column = RenderRun(text, cuts[part], cuts[part + 1], column, clipFrom, clipTo, &buffer,
                           &drawnFrom);
        if (buffer.empty()) continue;
        const int x = (drawnFrom - ec.firstColumn) * ec.charWidth;
        if (part == 1) {
            const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF oldBack = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
            const int oldMode = SetBkMode(hdc, OPAQUE);
            TextOut(hdc, x, y, buffer.data(), static_cast<int>(buffer.size()));
            SetTextColor(hdc, oldText);
            SetBkColor(hdc, oldBack);
            SetBkMode(hdc, oldMode);
        } else {
            TextOut(hdc, x, y, buffer.data(), static_cast<int>(buffer.size()));
        }
    }
    const bool breakSelected = EditSelectionShown(ec) && line + 1 < model.LineCount() &&
                               model.SelStart() <= end && model.SelEnd() > end;
    // The whole line was rendered (or clipped on the right) when the break is selected.
    if (breakSelected && column >= clipFrom && column < clipTo) {
        RECT cell{(column - ec.firstColumn) * ec.charWidth, y,
                  (column - ec.firstColumn + 1) * ec.charWidth, y + ec.lineHeight};
        FillRect(hdc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

// Columns need every character one width: without a font of its own, or
// with one of variable pitch (the system font in a dialog), the control
// shows the system font's fixed-pitch sibling.
HGDIOBJ SelectEditFont(HDC hdc, HFONT font) {
    LOGFONT record{};
    bool fixed = font && GetObject(font, sizeof record, &record) == sizeof record &&
                 (record.lfPitchAndFamily & 3) != VARIABLE_PITCH;
    return SelectObject(hdc, fixed ? font : GetStockObject(SYSTEM_FIXED_FONT));
}

// Lines firstLine..lastLine from column on, as far as they are in view.
void InvalidateLinesFrom(EditControl& ec, size_t firstLine, size_t lastLine, int column) {
    const size_t pageEnd = ec.firstLine + static_cast<size_t>(EditPageLines(ec));
    if (lastLine < ec.firstLine || firstLine > pageEnd) return;
    firstLine = std::max(firstLine, ec.firstLine);
    lastLine = std::min(lastLine, pageEnd);
    const int left = std::max(0, (column - ec.firstColumn) * ec.charWidth);
    RECT rc{left, static_cast<int>(firstLine - ec.firstLine) * ec.lineHeight, ec.clientWidth,
            static_cast<int>(lastLine - ec.firstLine + 1) * ec.lineHeight};
    if (rc.left < rc.right) InvalidateRect(ec.hwnd, &rc, FALSE);
}

}  // namespace

void EditMeasureFont(EditControl& ec) {
    HDC hdc = GetDC(ec.hwnd);
    if (!hdc) return;
    HGDIOBJ old = SelectEditFont(hdc, ec.font);
    ec.lineHeight = LineHeight(hdc);
    ec.charWidth = AverageCharWidth(hdc);
    SelectObject(hdc, old);
    ReleaseDC(ec.hwnd, hdc);
}

int EditPageLines(const EditControl& ec) { return std::max(1, ec.clientHeight / ec.lineHeight); }

int EditPageColumns(const EditControl& ec) { return std::max(1, ec.clientWidth / ec.charWidth); }

bool EditSelectionShown(const EditControl& ec) {
    return ec.model.HasSelection() && (ec.focused || (ec.style & ES_NOHIDESEL));
}

void EditPaint(EditControl& ec) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(ec.hwnd, &ps);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectEditFont(hdc, ec.font);
    HBRUSH brush = PrepareControlColors(ec.hwnd, hdc, CTLCOLOR_EDIT);
    // Nothing may be invalid: the paint came to bring the view up to date.
    const int firstRow = std::max(0, ps.rcPaint.top / ec.lineHeight);
    const int lastRow = ps.rcPaint.bottom > ps.rcPaint.top ? (ps.rcPaint.bottom - 1) / ec.lineHeight : -1;
    // Only the columns the paint covers are rendered, from one before them:
    // that glyph may reach over into the first.
    const int clipFrom = ec.firstColumn + std::max(0, ps.rcPaint.left / ec.charWidth - 1);
    const int paintColumns = (ps.rcPaint.right + ec.charWidth - 1) / ec.charWidth;
    const int clipTo = ec.firstColumn + std::min(EditPageColumns(ec) + 1, paintColumns);
    std::string buffer;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = row * ec.lineHeight;
        RECT band{ps.rcPaint.left, std::max(y, ps.rcPaint.top), ps.rcPaint.right,
                  std::min(y + ec.lineHeight, ps.rcPaint.bottom)};
        FillRect(hdc, &band, brush);
        const size_t line = ec.firstLine + static_cast<size_t>(row);
        if (line < ec.model.LineCount()) PaintLine(ec, hdc, line, y, clipFrom, clipTo, buffer);
    }
    SelectObject(hdc, oldFont);
    EndPaint(ec.hwnd, &ps);
}

void EditInvalidateLines(EditControl& ec, size_t firstLine, size_t lastLine) {
    InvalidateLinesFrom(ec, firstLine, lastLine, ec.firstColumn);
}

void EditInvalidateLineFrom(EditControl& ec, size_t line, int column) { InvalidateLinesFrom(ec, line, line, column); }

void EditInvalidateToBottom(EditControl& ec, size_t firstLine) {
    const size_t row = firstLine > ec.firstLine ? firstLine - ec.firstLine : 0;
    RECT rc{0, static_cast<int>(row) * ec.lineHeight, ec.clientWidth, ec.clientHeight};
    if (rc.top < rc.bottom) InvalidateRect(ec.hwnd, &rc, FALSE);
}

void EditPlaceCaret(EditControl& ec) {
    if (!ec.focused) return;
    const EditTextModel& model = ec.model;
    const size_t line = model.LineOf(model.Caret());
    const int column = EditColumnOf(ec, line, model.Caret());
    const long row = static_cast<long>(line) - static_cast<long>(ec.firstLine);
    SetCaretPos((column - ec.firstColumn) * ec.charWidth, static_cast<int>(row) * ec.lineHeight);
}

size_t EditPosFromPoint(const EditControl& ec, int x, int y) {
    const EditTextModel& model = ec.model;
    const long row = y >= 0 ? y / ec.lineHeight : -1 - (-1 - y) / ec.lineHeight;
    long line = static_cast<long>(ec.firstLine) + row;
    line = std::clamp(line, 0L, static_cast<long>(model.LineCount()) - 1);
    // The column under the point: on a character screen a click on a cell puts
    // the caret before the character shown there.
    const int offset = x >= 0 ? x / ec.charWidth : -1 - (-1 - x) / ec.charWidth;
    const size_t start = model.LineStart(static_cast<size_t>(line));
    return PosAtColumn(model.Text(), start, model.LineEnd(static_cast<size_t>(line)),
                       ec.firstColumn + offset);
}

}  // namespace platform
