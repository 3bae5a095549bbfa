#include "search/replace_text.h"

#include <cstring>

#include "search/text_search.h"
#include "base/program_state.h"

static DWORD GetSelection() { return (DWORD)SendMessage(ps.hwndEdit, EM_GETSEL, 0, 0); }

static LRESULT TextLength() { return SendMessage(ps.hwndEdit, WM_GETTEXTLENGTH, 0, 0); }

// Where the scan resumes after a replacement at start. A refused deletion would
// find the same occurrence again and again, so it steps over it instead.
static WORD ResumePoint(WORD start, LRESULT before, LRESULT after) {
    WORD findLength = (WORD)strlen(ps.lpFindWhat);
    WORD replaceLength = (WORD)strlen(ps.lpReplaceWith);
    if (replaceLength == 0 && after == before) return start + findLength;
    return start + replaceLength;
}

WORD ReplaceStepByStep(WORD start) {
    WORD findLength = (WORD)strlen(ps.lpFindWhat);
    for (;;) {
        WORD r = FindFrom(start);
        if (r == NOT_FOUND) break;
        start = start + r;
        SetSelection(start, start + findLength);
        LRESULT before = TextLength();
        SendMessage(ps.hwndEdit, EM_REPLACESEL, 0, (LPARAM)ps.lpReplaceWith);
        ps.fModified = 1;
        start = ResumePoint(start, before, TextLength());
        if (!(ps.fr.Flags & FR_REPLACEALL)) break;
    }
    return start;
}

WORD ReplaceOnOneCopy(WORD start) {
    size_t findLength = strlen(ps.lpFindWhat);
    size_t replaceLength = strlen(ps.lpReplaceWith);

    GetWindowText(ps.hwndEdit, ps.lpText, TEXT_BUFFER_SIZE);
    size_t copyLength = strlen(ps.lpText);
    LRESULT length = TextLength();
    // The control holds more than the copy: only the definition itself fits.
    if (length != (LRESULT)copyLength) return ReplaceStepByStep(start);

    // The control's text from start on equals the copy's from source on.
    size_t source = start;
    for (;;) {
        if (source > copyLength) return start;
        WORD r = FindInText(ps.lpText + source, copyLength - source, ps.lpFindWhat, findLength);
        if (r == NOT_FOUND) return start;
        start = start + r;
        source += r;

        SetSelection(start, start + (WORD)findLength);
        bool exact = GetSelection() == (DWORD)MAKELONG(start, start + findLength);
        LRESULT before = length;
        SendMessage(ps.hwndEdit, EM_REPLACESEL, 0, (LPARAM)ps.lpReplaceWith);
        ps.fModified = 1;
        LRESULT after = TextLength();
        WORD caret = (WORD)(start + replaceLength);
        bool accepted = exact && after == before - (LRESULT)findLength + (LRESULT)replaceLength &&
                        GetSelection() == (DWORD)MAKELONG(caret, caret);
        bool refused = exact && after == before && findLength != replaceLength;

        WORD resume = ResumePoint(start, before, after);
        if (!(ps.fr.Flags & FR_REPLACEALL)) return resume;
        // Anything else than a clean replacement or refusal: fetch the text again.
        if ((!accepted && !refused) || after > TEXT_BUFFER_SIZE - 1) return ReplaceStepByStep(resume);

        source += accepted ? findLength : (size_t)(resume - start);
        start = resume;
        length = after;
    }
}
