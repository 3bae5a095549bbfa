// Changes to an EDIT control's text and selection as its user makes them:
// each repaints what it touched, keeps the caret in view and tells the parent.
#include <algorithm>
#include <string>

#include "platform/controls/edit/edit_control.h"
#include "platform/core/core.h"

namespace platform {

namespace {

// The lines a shown selection covers, to repaint when it goes or changes.
struct ShownLines {
    bool shown = false;
    size_t first = 0;
    size_t last = 0;
};

ShownLines SelectionLines(const EditControl& ec) {
    ShownLines lines;
    lines.shown = EditSelectionShown(ec);
    if (lines.shown) {
        lines.first = ec.model.LineOf(ec.model.SelStart());
        lines.last = ec.model.LineOf(ec.model.SelEnd());
    }
    return lines;
}

void InvalidateShown(EditControl& ec, const ShownLines& lines) {
    if (lines.shown) EditInvalidateLines(ec, lines.first, lines.last);
}

// Changes are about to leave work for the view: remember what the selection
// covered, and make sure a paint comes to do that work.
void BeginPending(EditControl& ec) {
    EditPendingView& pending = ec.pending;
    if (pending.any) return;
    pending.any = true;
    const ShownLines before = SelectionLines(ec);
    pending.selectionShown = before.shown;
    pending.selectionFirst = before.first;
    pending.selectionLast = before.last;
    RequestPaint(ec.hwnd);
}

void NoteChange(EditControl& ec, const EditChange& change) {
    EditPendingView& pending = ec.pending;
    const size_t oldEnd = change.pos + change.removed;
    const size_t newEnd = change.pos + change.inserted;
    if (!pending.changed) {
        // One change (a key) keeps the columns known around it.
        EditShiftColumns(ec, change);
        pending.changed = true;
        pending.from = change.pos;
        pending.to = newEnd;
    } else {
        // Further ones only forget them: the view measures once at the end.
        EditForgetColumns(ec, change.pos >= 3 ? change.pos - 3 : 0);
        size_t to = pending.to;
        if (to >= oldEnd)
            to = to - change.removed + change.inserted;
        else if (to > change.pos)
            to = newEnd;
        pending.from = std::min(pending.from, change.pos);
        pending.to = std::max(to, newEnd);
    }
    pending.linesMoved = pending.linesMoved || change.linesMoved;
    pending.scroll = true;
    ec.goalColumn = -1;
}

bool Refused() {
    MessageBeep(0);
    return false;
}

}  // namespace

void EditNotify(EditControl& ec, WORD code) {
    HWND parent = GetParent(ec.hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(ec.hwnd)),
                    MAKELPARAM(ec.hwnd, code));
}

void EditSetSelection(EditControl& ec, size_t anchor, size_t caret, bool scroll) {
    const size_t oldAnchor = ec.model.Anchor();
    const size_t oldCaret = ec.model.Caret();
    const ShownLines before = SelectionLines(ec);
    ec.model.SetSelection(anchor, caret);
    const ShownLines after = SelectionLines(ec);
    if (before.shown && after.shown && oldAnchor == ec.model.Anchor()) {
        // Extending from a fixed anchor changes only the lines the caret crossed.
        const size_t from = ec.model.LineOf(std::min(oldCaret, ec.model.Caret()));
        const size_t to = ec.model.LineOf(std::max(oldCaret, ec.model.Caret()));
        EditInvalidateLines(ec, from, to);
    } else {
        InvalidateShown(ec, before);
        InvalidateShown(ec, after);
    }
    if (scroll) EditScrollCaretIntoView(ec);
    EditPlaceCaret(ec);
}

void EditSetSelectionLater(EditControl& ec, size_t anchor, size_t caret, bool scroll) {
    // A scroll asked for earlier happens where it was asked, not at this caret.
    if (!scroll && ec.pending.scroll) EditSyncView(ec);
    BeginPending(ec);
    ec.model.SetSelection(anchor, caret);
    ec.pending.scroll = ec.pending.scroll || scroll;
}

void EditSyncView(EditControl& ec) {
    if (!ec.pending.any) return;
    const EditPendingView pending = ec.pending;
    ec.pending = EditPendingView{};
    const EditTextModel& model = ec.model;
    size_t first = 0, last = 0;
    if (pending.changed) {
        first = model.LineOf(pending.from);
        last = model.LineOf(pending.to);
        if (pending.linesMoved)
            EditInvalidateToBottom(ec, first);
        else if (first == last)  // what comes before the change stays as it is
            EditInvalidateLineFrom(ec, first, EditColumnOf(ec, first, pending.from));
        else
            EditInvalidateLines(ec, first, last);
    }
    if (pending.selectionShown) EditInvalidateLines(ec, pending.selectionFirst, pending.selectionLast);
    InvalidateShown(ec, SelectionLines(ec));
    if (pending.scroll) EditScrollCaretIntoView(ec);  // measures the caret first: the line ends are found from it
    if (pending.changed)
        for (size_t l = first; l <= last; ++l)
            ec.widestColumns = std::max(ec.widestColumns, EditColumnOf(ec, l, model.LineEnd(l)));
    EditUpdateScrollBars(ec);
    EditPlaceCaret(ec);
}

bool EditReplaceSelection(EditControl& ec, std::string_view text, EditKind kind) {
    if (ec.style & ES_READONLY) return Refused();
    if (ec.model.WouldPassLimit(text.size())) {
        Refused();
        EditNotify(ec, EN_MAXTEXT);
        return false;
    }
    BeginPending(ec);
    const EditChange change = ec.model.ReplaceSelection(text, kind);
    if (!change.done) return false;
    NoteChange(ec, change);
    EditNotify(ec, EN_CHANGE);
    return true;
}

bool EditEraseRange(EditControl& ec, size_t start, size_t end) {
    if (ec.style & ES_READONLY) return Refused();
    BeginPending(ec);
    const EditChange change = ec.model.ReplaceRange(start, end, "", EditKind::Erase);
    if (!change.done) return false;
    NoteChange(ec, change);
    EditNotify(ec, EN_CHANGE);
    return true;
}

bool EditUndo(EditControl& ec) {
    if (ec.style & ES_READONLY) return Refused();
    BeginPending(ec);
    const EditChange change = ec.model.Undo();
    if (!change.done) return false;
    NoteChange(ec, change);
    EditNotify(ec, EN_CHANGE);
    return true;
}

void EditSetText(EditControl& ec, std::string_view text) {
    ec.model.SetText(text);
    EditForgetColumns(ec, 0);
    ec.firstLine = 0;
    ec.firstColumn = 0;
    ec.goalColumn = -1;
    EditRecountWidest(ec);
    InvalidateRect(ec.hwnd, nullptr, FALSE);
    EditUpdateScrollBars(ec);
    EditPlaceCaret(ec);
}

void EditCopy(EditControl& ec) {
    const EditTextModel& model = ec.model;
    if (!model.HasSelection() || !OpenClipboard(ec.hwnd)) return;
    EmptyClipboard();
    SetClipboardText(model.Text().data() + model.SelStart(), model.SelEnd() - model.SelStart());
    CloseClipboard();
}

void EditCut(EditControl& ec) {
    if (!ec.model.HasSelection()) return;
    if (ec.style & ES_READONLY) {
        Refused();
        return;
    }
    EditCopy(ec);
    EditReplaceSelection(ec, "", EditKind::Other);
}

void EditPaste(EditControl& ec) {
    if (!OpenClipboard(ec.hwnd)) return;
    std::string text;
    const int length = GetClipboardTextLength();
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        const int got = GetClipboardText(text.data(), length + 1);
        text.resize(static_cast<size_t>(std::clamp(got, 0, length)));
    }
    CloseClipboard();
    // The text ends at a zero byte; a one-line field takes only the first line.
    text.resize(std::min(text.size(), text.find('\0')));
    if (!ec.model.Multiline()) text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    if (text.empty()) return;
    EditReplaceSelection(ec, text, EditKind::Other);
}

}  // namespace platform
