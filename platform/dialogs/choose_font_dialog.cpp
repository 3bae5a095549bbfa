/*
 * Runs the modal font dialog over the fixed-pitch faces and turns the result into a LOGFONT.
 * ChooseFont converts the caller's record to a FontChoice of list indexes and flags, which reaches
 * the dialog procedure through pendingChoice and is then kept by dialog handle. While the dialog
 * is open its controls hold the current state: the sample reads them afresh on each paint, and OK
 * reads them into the choice. RecordFor serves both the sample and the final result, so the two
 * agree. The caller's record is written only after OK or an accepting scripted answer.
 */
#include "platform/dialogs/choose_font_dialog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/core/scripted.h"
#include "platform/dialogs/basic_colors.h"
#include "platform/dialogs/font_list.h"
#include "platform/dialogs/font_points.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// ChooseFont refuses a record whose lStructSize differs from this.
constexpr DWORD chooseFontRecordSize = 46;
// The order is fixed by the style constants: a row in the style list is stored directly as
// FontChoice::style.
const char* const styleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD checkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
constexpr DWORD comboStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST;
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// What the dialog shows and, on OK, hands back.
struct FontChoice {
    int face = 0;  // index into FixedPitchFaces()
    int style = FontRegular;
    int points = DefaultPointSize;
    bool strikeout = false;
    bool underline = false;
    int color = 0;  // basic colour index
    // False when the caller did not ask for CF_EFFECTS; the strikeout, underline and colour
    // controls are then not created.
    bool effects = true;
};

// Pointers to choices living in ChooseFont's stack frame, removed on WM_DESTROY before that frame
// ends.
std::map<HWND, FontChoice*>& OpenDialogs() {
    static std::map<HWND, FontChoice*> dialogs;
    return dialogs;
}

// Hands the choice to WM_INITDIALOG, which takes it once and clears it.
FontChoice* pendingChoice = nullptr;

FontChoice* Lookup(HWND hDlg) {
    auto it = OpenDialogs().find(hDlg);
    return it == OpenDialogs().end() ? nullptr : it->second;
}

// Ignores case. An unknown face gives 0, so the dialog opens on the first face in the list.
int FaceIndex(const char* faceName) {
    const std::vector<std::string>& faces = FixedPitchFaces();
    for (size_t i = 0; i < faces.size(); ++i)
        if (strcasecmp(faces[i].c_str(), faceName) == 0) return static_cast<int>(i);
    return 0;
}

FontChoice ChoiceFromRecord(const CHOOSEFONT* cf) {
    FontChoice c;
    c.effects = (cf->Flags & CF_EFFECTS) != 0;
    c.color = NearestBasicColor(cf->rgbColors);
    // Without this flag the LOGFONT is output only: face, style and size keep their defaults,
    // while effects and colour have already been taken from the record.
    if (!(cf->Flags & CF_INITTOLOGFONTSTRUCT)) return c;
    const LOGFONT& lf = *cf->lpLogFont;
    // The record's name may fill all its bytes with no terminator; the extra zero byte here ends
    // the string.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    c.face = FaceIndex(face);
    // The threshold is (400 + 700) / 2 = 550, so a weight of 500 counts as regular and 600 as
    // bold.
    bool bold = lf.lfWeight >= (FW_NORMAL + FW_BOLD) / 2;
    // Adding works because the bold and italic values sum to the bold italic one.
    c.style = (bold ? FontBold : FontRegular) + (lf.lfItalic ? FontItalic : 0);
    // Moved to a listed size, so FillControls can find it in the size list.
    c.points = NearestListedSize(PointsFromHeight(lf.lfHeight));
    c.strikeout = lf.lfStrikeOut != 0;
    c.underline = lf.lfUnderline != 0;
    return c;
}

// The face name cut to what the record holds, not inside a UTF-8 sequence.
void CopyFaceName(const std::string& face, char* out) {
    // One byte is kept back for the terminator. The cut may fall shorter still, so that no
    // multi-byte character is split.
    const size_t length = Utf8FittingLength(face.data(), face.size(), LF_FACESIZE - 1);
    std::memcpy(out, face.data(), length);
    out[length] = '\0';
}

// The reverse of ChoiceFromRecord. Fields not set here stay zero rather than being carried over
// from the caller's LOGFONT.
LOGFONT RecordFor(const FontChoice& c) {
    LOGFONT lf{};
    const std::vector<std::string>& faces = FixedPitchFaces();
    if (c.face >= 0 && c.face < static_cast<int>(faces.size())) CopyFaceName(faces[c.face], lf.lfFaceName);
    lf.lfHeight = static_cast<int16_t>(HeightFromPoints(c.points));
    lf.lfWeight = (c.style == FontBold || c.style == FontBoldItalic) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (c.style == FontItalic || c.style == FontBoldItalic) ? 1 : 0;
    // Without effects both are forced off, even if the caller's LOGFONT had them set and the
    // choice still remembers them.
    lf.lfUnderline = c.effects && c.underline ? 1 : 0;
    lf.lfStrikeOut = c.effects && c.strikeout ? 1 : 0;
    lf.lfPitchAndFamily = FIXED_PITCH;
    return lf;
}

// Turns "nothing selected" and any row beyond count into -1, so a result that is not negative can
// index the matching table.
int Selection(HWND hDlg, int id, UINT getMessage, int count) {
    LRESULT sel = SendDlgItemMessage(hDlg, id, getMessage, 0, 0);
    return sel >= 0 && sel < count ? static_cast<int>(sel) : -1;
}

// The controls' state read into a choice; a list without a selection keeps its value.
void ReadChoice(HWND hDlg, FontChoice* c) {
    int faceCount = static_cast<int>(FixedPitchFaces().size());
    const std::vector<int>& sizes = ListedPointSizes();
    if (int sel = Selection(hDlg, FontFaceListId, LB_GETCURSEL, faceCount); sel >= 0) c->face = sel;
    if (int sel = Selection(hDlg, FontStyleListId, LB_GETCURSEL, 4); sel >= 0) c->style = sel;
    if (int sel = Selection(hDlg, FontSizeListId, LB_GETCURSEL, static_cast<int>(sizes.size())); sel >= 0)
        c->points = sizes[sel];
    // The remaining controls do not exist without effects, and reading them would overwrite the
    // stored values.
    if (!c->effects) return;
    c->strikeout = IsDlgButtonChecked(hDlg, FontStrikeoutCheckId) != 0;
    c->underline = IsDlgButtonChecked(hDlg, FontUnderlineCheckId) != 0;
    if (int sel = Selection(hDlg, FontColorComboId, CB_GETCURSEL, BasicColorCount); sel >= 0) c->color = sel;
}

void FillControls(HWND hDlg, const FontChoice& c) {
    for (const std::string& face : FixedPitchFaces())
        SendDlgItemMessage(hDlg, FontFaceListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    for (const char* style : styleNames)
        SendDlgItemMessage(hDlg, FontStyleListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    const std::vector<int>& sizes = ListedPointSizes();
    for (int size : sizes) {
        std::string text = std::to_string(size);
        SendDlgItemMessage(hDlg, FontSizeListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Selections come after the strings, since a row must exist before it can be selected.
    SendDlgItemMessage(hDlg, FontFaceListId, LB_SETCURSEL, static_cast<WPARAM>(c.face), 0);
    SendDlgItemMessage(hDlg, FontStyleListId, LB_SETCURSEL, static_cast<WPARAM>(c.style), 0);
    auto size = std::find(sizes.begin(), sizes.end(), c.points);
    // The position in the sizes vector equals the list row, because the rows were added in that
    // order.
    SendDlgItemMessage(hDlg, FontSizeListId, LB_SETCURSEL, static_cast<WPARAM>(size - sizes.begin()), 0);
    if (!c.effects) return;
    CheckDlgButton(hDlg, FontStrikeoutCheckId, c.strikeout ? 1 : 0);
    CheckDlgButton(hDlg, FontUnderlineCheckId, c.underline ? 1 : 0);
    for (int i = 0; i < BasicColorCount; ++i)
        SendDlgItemMessage(hDlg, FontColorComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(BasicColorName(i)));
    SendDlgItemMessage(hDlg, FontColorComboId, CB_SETCURSEL, static_cast<WPARAM>(c.color), 0);
}

BOOL FontDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        FontChoice* c = pendingChoice;
        if (!c) return TRUE;
        pendingChoice = nullptr;
        OpenDialogs()[hDlg] = c;
        FillControls(hDlg, *c);
        SetFocus(GetDlgItem(hDlg, FontFaceListId));
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The controls must be read before EndDialog, while they still exist.
            if (FontChoice* c = Lookup(hDlg)) ReadChoice(hDlg, c);
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        case FontFaceListId:
        case FontStyleListId:
        case FontSizeListId:
        case FontStrikeoutCheckId:
        case FontUnderlineCheckId:
        case FontColorComboId:
            // Any notification from these controls repaints the sample. No state is passed along,
            // because the sample reads the controls itself.
            InvalidateRect(GetDlgItem(hDlg, FontSampleId), nullptr, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    case WM_DESTROY:
        OpenDialogs().erase(hDlg);
        return FALSE;
    }
    return FALSE;
}

// The sample: the dialog's current choice drawn in its font and colour.
LRESULT SampleWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
    HWND hDlg = GetParent(hwnd);
    if (FontChoice* open = Lookup(hDlg)) {
        // The preview works on a copy, so painting never changes the choice; only OK does.
        FontChoice shown = *open;
        ReadChoice(hDlg, &shown);
        LOGFONT lf = RecordFor(shown);
        HFONT font = CreateFontIndirect(&lf);
        // The old font is kept so it can be selected back before the new one is deleted, as GDI
        // requires. If creation failed, the text is drawn in the current font.
        HGDIOBJ oldFont = font ? SelectObject(hdc, font) : 0;
        SetTextColor(hdc, shown.effects ? BasicColorValue(shown.color) : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        SetBkMode(hdc, OPAQUE);
        // DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX shows an
        // ampersand as itself.
        DrawText(hdc, FontSampleText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (oldFont) SelectObject(hdc, oldFont);
        if (font) DeleteObject(font);
    }
    // Runs even when no choice was found, since each BeginPaint needs its EndPaint.
    EndPaint(hwnd, &ps);
    return 0;
}

bool RegisterSampleClass() {
    WNDCLASS wc{};
    // From the second dialog on the class already exists. RegisterClass would refuse the duplicate
    // name and make ChooseFont fail, so it is looked up first.
    if (GetClassInfo(0, FontSampleClass, &wc)) return true;
    wc.lpfnWndProc = SampleWndProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = FontSampleClass;
    return RegisterClass(&wc) != 0;
}

void AddItem(std::vector<DLGITEMTEMPLATE>& items, const char* className, const char* text, int id,
             DWORD style, int x, int y, int cx, int cy) {
    items.push_back(DLGITEMTEMPLATE{className, text, id, style, x, y, cx, cy});
}

// Laid out in dialog units on a grid of characters: lists across the top,
// effects and the sample below, OK and Cancel on the right.
std::vector<DLGITEMTEMPLATE> DialogItems(bool effects) {
    std::vector<DLGITEMTEMPLATE> items;
    AddItem(items, "STATIC", "&Font:", -1, labelStyle, 4, 8, 100, 8);
    AddItem(items, "LISTBOX", "", FontFaceListId, listStyle, 4, 16, 104, 64);
    AddItem(items, "STATIC", "Font st&yle:", -1, labelStyle, 112, 8, 60, 8);
    AddItem(items, "LISTBOX", "", FontStyleListId, listStyle, 112, 16, 60, 64);
    AddItem(items, "STATIC", "&Size:", -1, labelStyle, 176, 8, 36, 8);
    AddItem(items, "LISTBOX", "", FontSizeListId, listStyle, 176, 16, 36, 64);
    // Leaving these out moves nothing else, as every item has a fixed position.
    if (effects) {
        AddItem(items, "BUTTON", "Stri&keout", FontStrikeoutCheckId, checkStyle, 4, 88, 64, 8);
        AddItem(items, "BUTTON", "&Underline", FontUnderlineCheckId, checkStyle, 4, 104, 64, 8);
        // A label stands right before its control in the list, because its mnemonic moves the
        // focus to the next control that can take it.
        AddItem(items, "STATIC", "&Color:", -1, labelStyle, 4, 120, 28, 8);
        // The height of 72 includes the list that drops down, not just the closed box.
        AddItem(items, "COMBOBOX", "", FontColorComboId, comboStyle, 36, 120, 72, 72);
    }
    AddItem(items, "STATIC", "Sample", -1, labelStyle, 112, 88, 100, 8);
    AddItem(items, FontSampleClass, "", FontSampleId, WS_CHILD | WS_VISIBLE, 112, 96, 160, 32);
    AddItem(items, "BUTTON", "OK", IDOK, buttonStyle | BS_DEFPUSHBUTTON, 224, 16, 48, 8);
    AddItem(items, "BUTTON", "Cancel", IDCANCEL, buttonStyle, 224, 32, 48, 8);
    return items;
}

}  // namespace

}  // namespace platform

BOOL ChooseFont(CHOOSEFONT* cf) {
    using namespace platform;
    if (!cf || cf->lStructSize != chooseFontRecordSize || !cf->lpLogFont) return FALSE;
    if (std::optional<ScriptedAnswer> answer = TakeScriptedAnswer("ChooseFont")) {
        // A refusing answer leaves the caller's record as it was.
        if (answer->result) {
            *cf->lpLogFont = answer->font;
            cf->rgbColors = answer->number;
        }
        return answer->result;
    }
    if (!RegisterSampleClass()) return FALSE;

    FontChoice choice = ChoiceFromRecord(cf);
    // The template only points at these items, so the vector has to live until DialogBoxIndirect
    // returns.
    std::vector<DLGITEMTEMPLATE> items = DialogItems(choice.effects);
    DLGTEMPLATE tpl{dialogStyle | WS_VISIBLE, 0, 0, 280, 136, "Font", items.data(), static_cast<int>(items.size())};
    pendingChoice = &choice;
    int result = DialogBoxIndirect(0, &tpl, cf->hwndOwner, FontDlgProc);
    // Clears the pointer also when the dialog failed before WM_INITDIALOG could take it.
    pendingChoice = nullptr;
    if (result != IDOK) return FALSE;

    *cf->lpLogFont = RecordFor(choice);
    // The record counts in tenths of a point, so 12 points are returned as 120.
    cf->iPointSize = choice.points * 10;
    // Without effects no colour was offered, so the caller's value stays.
    if (choice.effects) cf->rgbColors = BasicColorValue(choice.color);
    return TRUE;
}
