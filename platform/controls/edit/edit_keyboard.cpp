// Keys on an EDIT control: characters typed, and the keys that move the caret,
// extend the selection (with Shift) and reach the clipboard.
#include <algorithm>

#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/controls/edit/edit_navigation.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// The text next to the caret, as a step of one character reads it.
std::string_view CharsAtCaret(const EditTextModel& model) { return model.TextNear(model.Caret(), model.Caret()); }

bool Held(int vk) { return GetKeyState(vk) < 0; }

// Moves the caret to pos; with Shift the anchor stays and the selection grows.
void MoveTo(EditControl& ec, size_t pos, bool extend) {
    EditSetSelection(ec, extend ? ec.model.Anchor() : pos, pos, true);
}

size_t CaretLine(const EditControl& ec) { return ec.model.LineOf(ec.model.Caret()); }

// The position `lines` lines away from the caret, in the column Up and Down
// aim for.
size_t VerticalTarget(EditControl& ec, long lines) {
    const EditTextModel& model = ec.model;
    const size_t line = CaretLine(ec);
    if (ec.goalColumn < 0) ec.goalColumn = EditColumnOf(ec, line, model.Caret());
    const long last = static_cast<long>(model.LineCount()) - 1;
    const size_t target =
        static_cast<size_t>(std::clamp(static_cast<long>(line) + lines, 0L, last));
    if (target == line) return model.Caret();
    return PosAtColumn(model.Text(), model.LineStart(target), model.LineEnd(target), ec.goalColumn);
}

void MoveVertically(EditControl& ec, long lines, bool extend) {
    MoveTo(ec, VerticalTarget(ec, lines), extend);
}

// The view moves by a page too, so the caret keeps its place on the screen.
void MovePage(EditControl& ec, long direction, bool extend) {
    const long page = std::max(1, EditPageLines(ec) - 1);
    const size_t pos = VerticalTarget(ec, direction * page);
    EditScrollLines(ec, direction * page);
    MoveTo(ec, pos, extend);
}

void TypeText(EditControl& ec, std::string_view text) {
    EditReplaceSelection(ec, text, EditKind::Typing);
}

}  // namespace

void EditOnChar(EditControl& ec, WPARAM ch) {
    EditTextModel& model = ec.model;
    const bool multiline = model.Multiline();
    switch (ch) {
        case 0x08:  // Backspace
            if (model.HasSelection())
                EditReplaceSelection(ec, "", EditKind::Other);
            else if (model.Caret() > 0)
                EditEraseRange(ec, PrevCharPos(CharsAtCaret(model), model.Caret()), model.Caret());
            return;
        case 0x0D:  // Enter
            if (multiline) TypeText(ec, model.BreakSequence());
            return;
        case 0x09:
            if (multiline) TypeText(ec, "\t");
            return;
        case 0x03: EditCopy(ec); return;
        case 0x18: EditCut(ec); return;
        case 0x16: EditPaste(ec); return;
        case 0x1A: EditUndo(ec); return;
    }
    if (ch < 0x20 || ch == 0x7F) return;  // other controls are the dialog's or nobody's
    char bytes[4];
    const size_t length = ch > 0x10FFFF ? 0 : EncodeUtf8(static_cast<uint32_t>(ch), bytes);
    if (length == 0) {
        MessageBeep(0);
        return;
    }
    TypeText(ec, std::string_view(bytes, length));
}

void EditOnKeyDown(EditControl& ec, WPARAM vk) {
    const EditTextModel& model = ec.model;
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    const int goal = ec.goalColumn;
    ec.goalColumn = -1;
    switch (vk) {
        case VK_LEFT:
            if (model.HasSelection() && !shift && !ctrl)
                MoveTo(ec, model.SelStart(), false);
            else if (ctrl)
                MoveTo(ec, PrevWordPos(model.Text(), model.Caret()), shift);
            else
                MoveTo(ec, PrevCharPos(CharsAtCaret(model), model.Caret()), shift);
            break;
        case VK_RIGHT:
            if (model.HasSelection() && !shift && !ctrl)
                MoveTo(ec, model.SelEnd(), false);
            else if (ctrl)
                MoveTo(ec, NextWordPos(model.Text(), model.Caret()), shift);
            else
                MoveTo(ec, NextCharPos(CharsAtCaret(model), model.Caret()), shift);
            break;
        case VK_UP:
        case VK_DOWN:
            ec.goalColumn = goal;
            if (!model.Multiline()) {  // one line: Up and Down act as Left and Right
                EditOnKeyDown(ec, vk == VK_UP ? VK_LEFT : VK_RIGHT);
                break;
            }
            MoveVertically(ec, vk == VK_UP ? -1 : 1, shift);
            break;
        case VK_PRIOR:
        case VK_NEXT:
            ec.goalColumn = goal;
            if (model.Multiline()) MovePage(ec, vk == VK_PRIOR ? -1 : 1, shift);
            break;
        case VK_HOME: MoveTo(ec, ctrl ? 0 : model.LineStart(CaretLine(ec)), shift); break;
        case VK_END: MoveTo(ec, ctrl ? model.Length() : model.LineEnd(CaretLine(ec)), shift); break;
        case VK_DELETE:
            if (shift)
                EditCut(ec);
            else if (model.HasSelection())
                EditReplaceSelection(ec, "", EditKind::Other);
            else if (model.Caret() < model.Length())
                EditEraseRange(ec, model.Caret(), NextCharPos(CharsAtCaret(model), model.Caret()));
            break;
        case VK_INSERT:
            if (ctrl)
                EditCopy(ec);
            else if (shift)
                EditPaste(ec);
            break;
    }
}

}  // namespace platform
