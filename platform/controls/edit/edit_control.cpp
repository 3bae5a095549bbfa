// The EDIT window class: its window procedure and its registration.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/controls/system_classes.h"
#include "platform/core/core.h"
#include "platform/core/window_table.h"

namespace platform {

namespace {

// A position or line argument of -1 means "where the caret is"; 16-bit
// callers pass it as 0xFFFF.
bool IsCurrent(WPARAM value) { return value == static_cast<WPARAM>(-1) || value == 0xFFFF; }

// A line given by number is passed on unchecked; the caller compares it with LineCount.
size_t CaretLineOr(const EditControl& ec, WPARAM line) {
    return IsCurrent(line) ? ec.model.LineOf(ec.model.Caret()) : static_cast<size_t>(line);
}

// The states of all live controls. Each window points at its own through
// GWL_USERDATA; this list owns them, so that the states of windows a
// restarted platform dropped without destroying are still released.
std::vector<std::unique_ptr<EditControl>>& LiveControls() {
    // Held by unique_ptr so that a state keeps its address when the vector grows or closes a gap:
    // the windows hold plain pointers to them.
    static std::vector<std::unique_ptr<EditControl>> controls;
    return controls;
}

// The client size and the font's measures are filled in before EditSetText, which recounts the
// widest line and updates the scroll bars and the caret. EditSetText sends no EN_CHANGE, so the
// parent hears nothing of the initial text.
LRESULT OnCreate(HWND hwnd) {
    LiveControls().push_back(
        std::make_unique<EditControl>(hwnd, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))));
    EditControl* ec = LiveControls().back().get();
    SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG>(ec));
    RECT client;
    GetClientRect(hwnd, &client);
    ec->clientWidth = client.right;
    ec->clientHeight = client.bottom;
    EditMeasureFont(*ec);
    // The window's own text, as the creator gave it, is where the control starts.
    const LRESULT length = DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // One byte more than the length, for the terminator: 5 characters need a buffer of 6, and the
    // resize below drops what was not filled. DefWindowProc is called directly because a
    // WM_GETTEXT sent to the window would be answered from the model, which is still empty.
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    const LRESULT got =
        DefWindowProc(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    EditSetText(*ec, text);
    return 0;
}

// Clears the window's pointer before freeing the state, so a later message, such as the
// WM_NCDESTROY after WM_DESTROY, finds no state and gets default handling. Once the erase is done,
// ec is gone and the caller may use only hwnd.
void OnDestroy(HWND hwnd) {
    EditControl* ec = EditFromWindow(hwnd);
    if (!ec) return;
    SetWindowLong(hwnd, GWL_USERDATA, 0);
    // The caret is shared by the windows of a thread, so it is destroyed only when this control
    // has the focus and therefore made it.
    if (ec->focused) DestroyCaret();
    if (ec->dragging && GetCapture() == hwnd) ReleaseCapture();
    auto& controls = LiveControls();
    controls.erase(std::find_if(controls.begin(), controls.end(),
                                [ec](const auto& live) { return live.get() == ec; }));
}

// A new caret starts hidden, so it is put in its place before it is shown. Without ES_NOHIDESEL a
// selection shows only while the control has the focus, which is why its lines are repainted here
// and in OnKillFocus.
void OnSetFocus(EditControl& ec) {
    ec.focused = true;
    CreateCaret(ec.hwnd, 0, ec.lineHeight);
    EditPlaceCaret(ec);
    ShowCaret(ec.hwnd);
    if (ec.model.HasSelection() && !(ec.style & ES_NOHIDESEL))
        EditInvalidateLines(ec, ec.model.LineOf(ec.model.SelStart()),
                            ec.model.LineOf(ec.model.SelEnd()));
    EditNotify(ec, EN_SETFOCUS);
}

void OnKillFocus(EditControl& ec) {
    if (ec.model.HasSelection() && !(ec.style & ES_NOHIDESEL))
        EditInvalidateLines(ec, ec.model.LineOf(ec.model.SelStart()),
                            ec.model.LineOf(ec.model.SelEnd()));
    ec.focused = false;
    // Losing the focus ends a drag. The flag is cleared before the capture is released, and the
    // capture is left alone if another window has taken it.
    if (ec.dragging) {
        ec.dragging = false;
        if (GetCapture() == ec.hwnd) ReleaseCapture();
    }
    HideCaret(ec.hwnd);
    DestroyCaret();
    EditNotify(ec, EN_KILLFOCUS);
}

LRESULT OnSetFont(EditControl& ec, HFONT font, bool redraw) {
    ec.font = font;
    EditMeasureFont(ec);
    // The caret is as tall as a line, so a new font needs a new one. CreateCaret replaces the old
    // caret with a hidden one, hence the ShowCaret.
    if (ec.focused) {
        CreateCaret(ec.hwnd, 0, ec.lineHeight);
        ShowCaret(ec.hwnd);
    }
    EditRecountWidest(ec);
    EditScrollCaretIntoView(ec);
    EditUpdateScrollBars(ec);
    EditPlaceCaret(ec);
    InvalidateRect(ec.hwnd, nullptr, FALSE);
    if (redraw) UpdateWindow(ec.hwnd);
    return 0;
}

// EM_SETSEL: a range from the caller, in bytes, widened to whole characters.
// Drawn with the next frame: one taken when the queue runs empty, or when the
// caller reads the clock to wait without a message loop.
LRESULT OnSetSel(EditControl& ec, bool noScroll, WORD start, WORD end) {
    const EditTextModel& model = ec.model;
    // Positions past the end count as the end, so 0 and 0xFFFF select the whole of a 10-byte text,
    // with the anchor at 0 and the caret at 10.
    size_t anchor = std::min<size_t>(start, model.Length());
    size_t caret = std::min<size_t>(end, model.Length());
    // The lower end moves back to its character's start and the upper end on to its character's
    // end, whichever of them is the caret. Equal ends are left alone, so a bare caret never grows
    // into a selection.
    if (anchor < caret) {
        anchor = model.CharStart(anchor);
        caret = model.CharEnd(caret);
    } else if (caret < anchor) {
        caret = model.CharStart(caret);
        anchor = model.CharEnd(anchor);
    }
    ec.goalColumn = -1;
    EditSetSelectionLater(ec, anchor, caret, !noScroll);
    return TRUE;
}

LRESULT OnGetText(const EditControl& ec, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    const std::string_view text = ec.model.Text();
    // The size includes the terminator: a size of 4 on "abcdef" copies "abc" and returns 3.
    const size_t count = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT OnGetLine(const EditControl& ec, WPARAM line, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || line >= ec.model.LineCount()) return 0;
    // Read before the copy, which overwrites it. The line goes out without a terminator, so the
    // caller has to rely on the returned count: room for 4 bytes on a 10-byte line gives 4.
    WORD room;
    std::memcpy(&room, out, sizeof room);  // the caller puts the buffer's size first
    const size_t start = ec.model.LineStart(line);
    const size_t count = std::min<size_t>(ec.model.LineEnd(line) - start, room);
    std::memcpy(out, ec.model.Text().data() + start, count);
    return static_cast<LRESULT>(count);
}

LRESULT OnLineLength(const EditControl& ec, WPARAM pos) {
    const EditTextModel& model = ec.model;
    if (IsCurrent(pos)) {  // what the selection's lines keep outside the selection
        const size_t first = model.LineOf(model.SelStart());
        const size_t last = model.LineOf(model.SelEnd());
        // With lines at 0 to 5 and 7 to 12 and a selection from 2 to 9, 2 bytes stay before it and
        // 3 after, giving 5. The max covers a selection that ends past its last line's end, where
        // the unsigned difference would otherwise wrap.
        const size_t end = std::max(model.SelEnd(), model.LineEnd(last));
        return static_cast<LRESULT>(model.SelStart() - model.LineStart(first) + end -
                                    model.SelEnd());
    }
    const size_t line = model.LineOf(std::min<size_t>(pos, model.Length()));
    return static_cast<LRESULT>(model.LineEnd(line) - model.LineStart(line));
}

// Messages that read or change only the text and the selection: they leave
// what the view has to do for later, so a run of them is painted once.
bool LeavesTheViewForLater(UINT message) {
    // For a message not listed here, HandleMessage brings the view up to date first. List one only
    // if its handler does not depend on the scroll position, the widest line or the caret's place
    // on screen, since these may be out of date while changes are pending.
    switch (message) {
        case EM_SETSEL:
        case EM_GETSEL:
        case EM_REPLACESEL:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_CHAR:
        case WM_COPY:
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_CANUNDO:
        case EM_EMPTYUNDOBUFFER:
        case EM_GETMODIFY:
        case EM_SETMODIFY:
        case EM_LIMITTEXT:
        case EM_GETLINECOUNT:
        case EM_LINEINDEX:
        case EM_LINEFROMCHAR:
        case EM_LINELENGTH:
        case EM_GETLINE: return true;
    }
    return false;
}

// Kept out of EditWndProc, so that the quick answers there need no stack frame.
[[gnu::noinline]] LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup because the state does not exist yet. Messages that arrive earlier
    // than this one fall through to DefWindowProc below.
    if (message == WM_CREATE) return OnCreate(hwnd);
    EditControl* state = EditFromWindow(hwnd);
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
    EditControl& ec = *state;
    EditTextModel& model = ec.model;
    // WM_PAINT comes through here too, so the repainting and scrolling left by a run of changes
    // are settled before EditPaint draws.
    if (ec.pending.any && !LeavesTheViewForLater(message)) EditSyncView(ec);
    model.SetUserCommand(CurrentUserCommand());
    switch (message) {
        case WM_DESTROY:
        // OnDestroy frees what ec and model refer to, so the case returns at once and uses only
        // the message's own arguments.
        case WM_NCDESTROY: OnDestroy(hwnd); return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SIZE:
            ec.clientWidth = LOWORD(lParam);
            ec.clientHeight = HIWORD(lParam);
            EditScrollCaretIntoView(ec);
            EditUpdateScrollBars(ec);
            EditPlaceCaret(ec);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PAINT: EditPaint(ec); return 0;
        case WM_ERASEBKGND: return 1;  // painting fills every row itself
        case WM_SETFOCUS: OnSetFocus(ec); return 0;
        case WM_KILLFOCUS: OnKillFocus(ec); return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_GETDLGCODE:
            // In a dialog, DLGC_WANTALLKEYS gives a multi-line control Enter and Tab, which the
            // dialog would otherwise act on itself.
            return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL |
                   (model.Multiline() ? DLGC_WANTALLKEYS : 0);
        case WM_SETFONT: return OnSetFont(ec, static_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        case WM_GETFONT: return ec.font;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // The scan stops a little beyond EDIT_MAX_TEXT, so an endless string is not read
            // through, yet one that is too long still measures longer than the maximum. A null
            // pointer sets empty text.
            EditSetText(ec, text ? std::string_view(text, strnlen(text, EDIT_MAX_TEXT + 4)) : "");
            EditNotify(ec, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT: return OnGetText(ec, wParam, lParam);
        case WM_CHAR: EditOnChar(ec, wParam); return 0;
        case WM_KEYDOWN: EditOnKeyDown(ec, wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_MOUSEWHEEL: EditOnMouse(ec, message, wParam, lParam); return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            EditOnScroll(ec, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam),
                         LOWORD(lParam));
            return 0;
        case WM_COPY: EditCopy(ec); return 0;
        case WM_CUT: EditCut(ec); return 0;
        case WM_PASTE: EditPaste(ec); return 0;
        case WM_CLEAR:
            // EditReplaceSelection beeps on a read-only control even when there is nothing to
            // delete, so an empty selection is turned away first.
            if (model.HasSelection()) EditReplaceSelection(ec, "", EditKind::Other);
            return 0;
        case WM_UNDO:
        case EM_UNDO: return EditUndo(ec) ? TRUE : FALSE;
        case EM_CANUNDO: return model.CanUndo() ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER: model.EmptyUndo(); return 0;
        // A non-zero wParam means that the caret is not to be scrolled into view; the start is in
        // the low word of lParam and the end in the high word.
        case EM_SETSEL: return OnSetSel(ec, wParam != 0, LOWORD(lParam), HIWORD(lParam));
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lParam);
            EditReplaceSelection(
                ec, text ? std::string_view(text, strnlen(text, EDIT_MAX_TEXT + 4)) : "",
                EditKind::Other);
            return 0;
        }
        case EM_LIMITTEXT: model.SetLimit(static_cast<size_t>(wParam)); return 0;
        case EM_GETMODIFY: return model.Modified() ? TRUE : FALSE;
        case EM_SETMODIFY: model.SetModified(wParam != 0); return 0;
        case EM_GETLINECOUNT: return static_cast<LRESULT>(model.LineCount());
        case EM_LINEINDEX: {
            const size_t line = CaretLineOr(ec, wParam);
            return line < model.LineCount() ? static_cast<LRESULT>(model.LineStart(line)) : -1;
        }
        case EM_LINEFROMCHAR:
            return static_cast<LRESULT>(model.LineOf(
                IsCurrent(wParam) ? model.SelStart() : std::min<size_t>(wParam, model.Length())));
        case EM_LINELENGTH: return OnLineLength(ec, wParam);
        case EM_GETLINE: return OnGetLine(ec, wParam, lParam);
        case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(ec.firstLine);
        case EM_LINESCROLL:
            // Both words are signed distances, lines in the low one and columns in the high one:
            // 0xFFFD scrolls back by 3. firstLine is made signed before adding, so 2 - 3 reaches
            // EditScrollTo as -1 and not as a huge position.
            EditScrollTo(ec, static_cast<long>(ec.firstLine) + static_cast<int16_t>(LOWORD(lParam)),
                         ec.firstColumn + static_cast<int16_t>(HIWORD(lParam)));
            return TRUE;
        case EM_SCROLL: EditOnScroll(ec, SB_VERT, LOWORD(wParam), 0); return TRUE;
        case EM_GETRECT:
            if (RECT* rc = reinterpret_cast<RECT*>(lParam))
                *rc = RECT{0, 0, ec.clientWidth, ec.clientHeight};
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The two questions a program driving the control asks most, between all its
// changes, are answered here without the work of a full message.
LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Neither answer depends on the view, so pending changes stay pending. A window without state
    // goes on to HandleMessage and gets the default answer.
    if (message == EM_GETSEL || message == WM_GETTEXTLENGTH) {
        if (const EditControl* ec = EditFromWindow(hwnd)) {
            const EditTextModel& model = ec->model;
            if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(model.Length());
            // The start goes in the low word and the end in the high word, so 2 and 8 give
            // 0x00080002. The order is that of the text and does not tell which end is the caret.
            return MAKELONG(model.SelStart(), model.SelEnd());
        }
    }
    return HandleMessage(hwnd, message, wParam, lParam);
}

}  // namespace

EditControl* EditFromWindow(HWND hwnd) {
    // Read straight from the window table: every message to the control looks it up.
    const Window* w = GetWindowPtr(hwnd);
    // Null for an unknown window, and also for one whose user data is still or again 0, before
    // OnCreate or after OnDestroy.
    return w ? reinterpret_cast<EditControl*>(w->userData) : nullptr;
}

void RegisterEditClass() {
    LiveControls().clear();  // a platform starting afresh has no windows yet
    WNDCLASS wc{};
    // Without CS_DBLCLKS the second press of a double click would arrive as another
    // WM_LBUTTONDOWN, and the WM_LBUTTONDBLCLK case would not be reached by it.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditWndProc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "EDIT";
    RegisterClass(&wc);
}

}  // namespace platform
