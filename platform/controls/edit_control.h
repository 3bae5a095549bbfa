// The EDIT window class: its per-window state and the routines its window
// procedure is made of. The text itself lives in EditTextModel; this is the view.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/api/platform.h"
#include "platform/controls/edit_text_model.h"

namespace platform {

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
void EditInvalidateToBottom(EditControl& ec, size_t firstLine);
void EditPlaceCaret(EditControl& ec);
size_t EditPosFromPoint(const EditControl& ec, int x, int y);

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
// Replaces the selection as the user does: refused whole (beep, EN_MAXTEXT)
// past the limit, EN_CHANGE after. Returns whether the text changed.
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
