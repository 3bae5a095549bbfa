// The EDIT window class: its per-window state and the routines its window
// procedure is made of. The text itself lives in EditTextModel; this is the view.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/api/platform.h"
#include "platform/controls/edit/edit_text_model.h"

namespace platform {

// A known column on a line: long lines are measured from the nearest one
// instead of from their start. Valid while the bytes before pos are unchanged.
struct ColumnMark {
    bool valid = false;
    size_t lineStart = 0;
    size_t pos = 0;
    int column = 0;
    unsigned lastUse = 0;
};

// What changes left for the view to do: done once, when the control is next
// painted or asked something the view decides, so a run of changes (a
// Replace All) costs no more on screen than its last.
struct EditPendingView {
    bool any = false;
    bool changed = false;  // the text changed in [from, to), in today's positions
    size_t from = 0;
    size_t to = 0;
    bool linesMoved = false;
    bool scroll = false;  // the caret is to be scrolled into view
    // The selection's lines as shown before the first of the changes.
    bool selectionShown = false;
    size_t selectionFirst = 0;
    size_t selectionLast = 0;
};

struct EditControl {
    explicit EditControl(HWND window, DWORD windowStyle)
        : hwnd(window), style(windowStyle), model((windowStyle & ES_MULTILINE) != 0) {}

    HWND hwnd;
    DWORD style;
    EditTextModel model;

    HFONT font = 0;  // 0: the system font
    int charWidth = 1;
    int lineHeight = 1;
    int clientWidth = 0;
    int clientHeight = 0;

    size_t firstLine = 0;   // the line at the top of the client area
    int firstColumn = 0;    // the column at its left edge
    int widestColumns = 0;  // the widest line seen since the text was set
    int goalColumn = -1;    // where Up and Down aim, kept across short lines

    bool focused = false;
    bool dragging = false;

    // The caret and the selection's other end, the view's left edge, a line's end,
    // with room to spare so a selection change does not push the left edge out.
    ColumnMark columnMarks[6];
    unsigned columnClock = 0;

    EditPendingView pending;

    // What the scroll bars were last told, so unchanged values are not sent again.
    int vScrollMax = -1, vScrollPos = -1;
    int hScrollMax = -1, hScrollPos = -1;
};

EditControl* EditFromWindow(HWND hwnd);

// ---- view (edit_view.cpp)
void EditMeasureFont(EditControl& ec);
int EditPageLines(const EditControl& ec);    // whole lines that fit, at least 1
int EditPageColumns(const EditControl& ec);  // whole columns that fit, at least 1
bool EditSelectionShown(const EditControl& ec);
void EditPaint(EditControl& ec);
void EditInvalidateLines(EditControl& ec, size_t firstLine, size_t lastLine);
// A line from column on: what a change within the line leaves to repaint.
void EditInvalidateLineFrom(EditControl& ec, size_t line, int column);
void EditInvalidateToBottom(EditControl& ec, size_t firstLine);
void EditPlaceCaret(EditControl& ec);
size_t EditPosFromPoint(const EditControl& ec, int x, int y);

// ---- columns (edit_columns.cpp)
// The column of pos on `line` (pos past the line's end counts as its end).
int EditColumnOf(EditControl& ec, size_t line, size_t pos);
// The last character boundary on `line` whose column is at or before target.
size_t EditSeekColumn(EditControl& ec, size_t line, int target, int* column);
// The text changed from pos on: marks past it no longer hold.
void EditForgetColumns(EditControl& ec, size_t pos);
// After a change: marks before it stand, marks on the lines below move with
// their text, marks behind it on its own line move when their column is
// still known; the rest are forgotten.
void EditShiftColumns(EditControl& ec, const EditChange& change);

// ---- scrolling (edit_scroll.cpp)
void EditScrollTo(EditControl& ec, long firstLine, long firstColumn);
// By whole lines, not past the point where the last line shows at the bottom.
void EditScrollLines(EditControl& ec, long lines);
void EditScrollCaretIntoView(EditControl& ec);
void EditUpdateScrollBars(EditControl& ec);
void EditOnScroll(EditControl& ec, int bar, int code, int pos);
void EditRecountWidest(EditControl& ec);

// ---- editing (edit_editing.cpp)
// Moves the selection; repaints what it changed, and scrolls the caret into
// view when asked.
void EditSetSelection(EditControl& ec, size_t anchor, size_t caret, bool scroll);
// The same, with the view's part left for EditSyncView.
void EditSetSelectionLater(EditControl& ec, size_t anchor, size_t caret, bool scroll);
// Does what the changes since the last call left for the view: repaint,
// scrolling, the widest line, the scroll bars, the caret.
void EditSyncView(EditControl& ec);
// Replaces the selection as the user does: refused whole (beep, EN_MAXTEXT)
// past the limit, EN_CHANGE after. Returns whether the text changed. These
// and EditUndo leave the view's part for EditSyncView.
bool EditReplaceSelection(EditControl& ec, std::string_view text, EditKind kind);
bool EditEraseRange(EditControl& ec, size_t start, size_t end);
bool EditUndo(EditControl& ec);
void EditSetText(EditControl& ec, std::string_view text);
void EditCopy(EditControl& ec);
void EditCut(EditControl& ec);
void EditPaste(EditControl& ec);
void EditNotify(EditControl& ec, WORD code);

// ---- input (edit_keyboard.cpp, edit_mouse.cpp)
void EditOnChar(EditControl& ec, WPARAM ch);
void EditOnKeyDown(EditControl& ec, WPARAM vk);
void EditOnMouse(EditControl& ec, UINT message, WPARAM keys, LPARAM point);

}  // namespace platform
