#include "platform/dialogs/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scripted.h"
#include "platform/dialogs/file_dialog_choice.h"
#include "platform/dialogs/file_dialog_filter.h"
#include "platform/dialogs/file_dialog_listing.h"
#include "platform/dialogs/file_dialog_path.h"
#include "platform/dialogs/file_dialog_pattern.h"

namespace platform {

namespace {

constexpr DWORD openFileNameRecordSize = 72;
// Characters of the current directory shown above the directory list.
constexpr size_t shownDirectoryLength = 24;

constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD pathStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD comboStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// One dialog, from the call to its return. The record belongs to the caller.
struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    std::string title;
    std::vector<FileFilter> filters;
    DWORD filterIndex = 0;  // 1-based; 0 when the caller gave no file types
    std::string pattern;    // what the file list shows
    std::string currentDir;
    std::vector<std::string> fileNames;  // the file list, item by item
    std::vector<std::string> dirNames;   // the directory list, item by item
    HWND owner = 0;
    HWND hDlg = 0;  // 0 while a scripted answer is taken
};

// The dialog being created, until its WM_INITDIALOG claims it, then the open one.
FileDialog* pendingDialog = nullptr;
FileDialog* openDialog = nullptr;

// Offers a dialog to the next WM_INITDIALOG and puts back whatever was open
// before, however the modal loop is left.
class DialogClaim {
  public:
    explicit DialogClaim(FileDialog* d) : outer(openDialog) { pendingDialog = d; }
    ~DialogClaim() {
        pendingDialog = nullptr;
        openDialog = outer;
    }
    DialogClaim(const DialogClaim&) = delete;
    DialogClaim& operator=(const DialogClaim&) = delete;

  private:
    FileDialog* outer;
};

FileDialog* Lookup(HWND hDlg) {
    return openDialog && openDialog->hDlg == hDlg ? openDialog : nullptr;
}

// False when the current directory has no path (it was removed under us).
bool ReadCurrentDirectory(std::string* dir) {
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error || !IsAbsolutePath(path)) return false;
    *dir = path;
    return true;
}

HWND MessageOwner(const FileDialog& d) {
    return d.hDlg ? d.hDlg : d.owner;
}

void Tell(const FileDialog& d, const std::string& message) {
    MessageBox(MessageOwner(d), message.c_str(), d.title.c_str(), MB_OK | MB_ICONSTOP);
}

bool MoveTo(FileDialog& d, const std::string& dir) {
    if (chdir(dir.c_str()) != 0) {
        Tell(d, dir + "\nThis directory cannot be opened.");
        return false;
    }
    if (!ReadCurrentDirectory(&d.currentDir)) d.currentDir = dir;
    return true;
}

std::string PatternOfFilter(const FileDialog& d) {
    if (d.filterIndex == 0) return "*.*";
    return d.filters[d.filterIndex - 1].patterns;
}

std::string FieldText(HWND hDlg) {
    HWND field = GetDlgItem(hDlg, FileNameFieldId);
    int length = GetWindowTextLength(field);
    if (length <= 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowText(field, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void SetField(const FileDialog& d, const std::string& text, bool focus) {
    if (!d.hDlg) return;
    HWND field = GetDlgItem(d.hDlg, FileNameFieldId);
    SetWindowText(field, text.c_str());
    // Selected whole, so typing replaces it.
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, std::min<size_t>(text.size(), 0xFFFF)));
    if (focus) SetFocus(field);
}

void FillList(HWND hDlg, int id, const std::vector<std::string>& items) {
    HWND list = GetDlgItem(hDlg, id);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Reads the current directory again into both lists and the path above them.
void ShowDirectory(FileDialog& d) {
    if (!d.hDlg) return;
    std::vector<DirectoryEntry> entries;
    ListDirectory(d.currentDir, &entries);
    d.fileNames.clear();
    d.dirNames.clear();
    if (d.currentDir != "/") d.dirNames.push_back("..");
    for (const DirectoryEntry& entry : entries) {
        if (entry.kind == EntryKind::Directory) d.dirNames.push_back(entry.name);
        else if (entry.kind == EntryKind::File && MatchesPatternList(entry.name, d.pattern))
            d.fileNames.push_back(entry.name);
    }
    std::vector<std::string> shownDirs;
    for (const std::string& name : d.dirNames) shownDirs.push_back("[" + name + "]");
    FillList(d.hDlg, FileListId, d.fileNames);
    FillList(d.hDlg, DirectoryListId, shownDirs);
    SetDlgItemText(d.hDlg, CurrentDirectoryId, ShortenPathForDisplay(d.currentDir, shownDirectoryLength).c_str());
}

// OK with text in "File Name:". True when a path was handed back in the record.
bool TakeTypedName(FileDialog& d, const std::string& text) {
    TypedName typed;
    typed.currentDir = d.currentDir;
    typed.text = text;
    typed.save = d.save;
    typed.flags = d.ofn->Flags;
    typed.maxFile = d.ofn->nMaxFile;
    typed.wantsTitle = d.ofn->lpstrFileTitle != nullptr;
    typed.maxFileTitle = d.ofn->nMaxFileTitle;
    Choice choice = ChooseTypedName(typed);
    switch (choice.kind) {
    case ChoiceKind::Nothing:
        return false;
    case ChoiceKind::Refilter:
        if (choice.directory != d.currentDir && !MoveTo(d, choice.directory)) return false;
        d.pattern = choice.pattern;
        ShowDirectory(d);
        SetField(d, d.pattern, true);
        return false;
    case ChoiceKind::ChangeDir:
        if (MoveTo(d, choice.directory)) {
            ShowDirectory(d);
            SetField(d, d.pattern, true);
        }
        return false;
    case ChoiceKind::Refuse:
        Tell(d, choice.message);
        // What was listed may have changed since; show it as it is now.
        ShowDirectory(d);
        SetField(d, text, true);
        return false;
    case ChoiceKind::Accept:
        break;
    }
    if (choice.askOverwrite &&
        MessageBox(MessageOwner(d), OverwriteQuestion(choice.path).c_str(), d.title.c_str(),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        SetField(d, text, true);
        return false;
    }
    if (!StoreChosenPath(d.ofn, choice.path)) return false;
    if (d.filterIndex != 0) d.ofn->nFilterIndex = d.filterIndex;
    return true;
}

void ChooseFilter(FileDialog& d, DWORD index) {
    d.filterIndex = ValidFilterIndex(index, d.filters.size());
    d.pattern = PatternOfFilter(d);
}

void EnterSelectedDirectory(FileDialog& d) {
    LRESULT sel = SendDlgItemMessage(d.hDlg, DirectoryListId, LB_GETCURSEL, 0, 0);
    if (sel < 0 || static_cast<size_t>(sel) >= d.dirNames.size()) return;
    std::string target = NormalisePath(JoinPath(d.currentDir, d.dirNames[static_cast<size_t>(sel)]));
    if (MoveTo(d, target)) ShowDirectory(d);
}

void PressOk(FileDialog& d) {
    if (TakeTypedName(d, FieldText(d.hDlg))) EndDialog(d.hDlg, IDOK);
}

void OnCommand(FileDialog& d, int id, WORD code) {
    switch (id) {
    case IDOK:
        // Enter in the directory list moves into the directory it points at.
        if (GetFocus() == GetDlgItem(d.hDlg, DirectoryListId)) EnterSelectedDirectory(d);
        else PressOk(d);
        return;
    case IDCANCEL:
        EndDialog(d.hDlg, IDCANCEL);
        return;
    case FileListId: {
        if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
        LRESULT sel = SendDlgItemMessage(d.hDlg, FileListId, LB_GETCURSEL, 0, 0);
        if (sel < 0 || static_cast<size_t>(sel) >= d.fileNames.size()) return;
        SetField(d, d.fileNames[static_cast<size_t>(sel)], false);
        if (code == LBN_DBLCLK) PressOk(d);
        return;
    }
    case DirectoryListId:
        if (code == LBN_DBLCLK) EnterSelectedDirectory(d);
        return;
    case FileTypeComboId: {
        if (code != CBN_SELCHANGE) return;
        LRESULT sel = SendDlgItemMessage(d.hDlg, FileTypeComboId, CB_GETCURSEL, 0, 0);
        if (sel < 0) return;
        ChooseFilter(d, static_cast<DWORD>(sel) + 1);
        std::string text = FieldText(d.hDlg);
        // A pattern in the field follows the type; a name typed there stays.
        if (text.empty() || HasWildcard(text)) SetField(d, d.pattern, false);
        ShowDirectory(d);
        return;
    }
    }
}

BOOL FileDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        FileDialog* d = pendingDialog;
        if (!d) return TRUE;
        pendingDialog = nullptr;
        openDialog = d;
        d->hDlg = hDlg;
        for (const FileFilter& filter : d->filters)
            SendDlgItemMessage(hDlg, FileTypeComboId, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(filter.description.c_str()));
        if (d->filterIndex != 0)
            SendDlgItemMessage(hDlg, FileTypeComboId, CB_SETCURSEL, d->filterIndex - 1, 0);
        ShowDirectory(*d);
        const OPENFILENAME* ofn = d->ofn;
        SetField(*d, std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)), true);
        return FALSE;
    }
    case WM_COMMAND:
        if (FileDialog* d = Lookup(hDlg)) {
            OnCommand(*d, LOWORD(wParam), HIWORD(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    case WM_DESTROY:
        if (Lookup(hDlg)) openDialog->hDlg = 0;
        return FALSE;
    }
    return FALSE;
}

void AddItem(std::vector<DLGITEMTEMPLATE>& items, const char* className, const char* text, int id,
             DWORD style, int x, int y, int cx, int cy) {
    items.push_back(DLGITEMTEMPLATE{className, text, id, style, x, y, cx, cy});
}

// In dialog units on the character grid, in tab order: the name and its files
// on the left, the directories in the middle, the types below, OK and Cancel
// on the right. Each label comes just before the control its mnemonic reaches.
std::vector<DLGITEMTEMPLATE> DialogItems() {
    std::vector<DLGITEMTEMPLATE> items;
    AddItem(items, "STATIC", "File &Name:", -1, labelStyle, 4, 8, 112, 8);
    AddItem(items, "EDIT", "", FileNameFieldId, fieldStyle, 4, 16, 112, 8);
    AddItem(items, "LISTBOX", "", FileListId, listStyle, 4, 32, 112, 64);
    AddItem(items, "STATIC", "&Directories:", -1, labelStyle, 124, 8, 96, 8);
    AddItem(items, "STATIC", "", CurrentDirectoryId, pathStyle, 124, 16, 96, 8);
    AddItem(items, "LISTBOX", "", DirectoryListId, listStyle, 124, 32, 96, 64);
    AddItem(items, "STATIC", "List Files of &Type:", -1, labelStyle, 4, 104, 112, 8);
    AddItem(items, "COMBOBOX", "", FileTypeComboId, comboStyle, 4, 112, 112, 48);
    AddItem(items, "BUTTON", "OK", IDOK, buttonStyle | BS_DEFPUSHBUTTON, 228, 16, 48, 8);
    AddItem(items, "BUTTON", "Cancel", IDCANCEL, buttonStyle | BS_PUSHBUTTON, 228, 32, 48, 8);
    return items;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
    if (!ofn || ofn->lStructSize != openFileNameRecordSize || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    FileDialog d;
    d.ofn = ofn;
    d.save = save;
    d.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    d.filters = ParseFilterList(ofn->lpstrFilter);
    ChooseFilter(d, ofn->nFilterIndex);
    d.owner = ofn->hwndOwner;
    // Without a current directory the dialog starts at the root, which always has one.
    // (Assigned as a string: GCC 12 at -O3 warns falsely on assigning the literal.)
    if (!ReadCurrentDirectory(&d.currentDir)) d.currentDir = std::string(1, '/');
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
        std::string dir = ResolvePathSpelling(NormalisePath(JoinPath(d.currentDir, ofn->lpstrInitialDir)));
        // A starting directory that is not there leaves the dialog where it is.
        if (KindOfPath(dir) == EntryKind::Directory && chdir(dir.c_str()) == 0 &&
            !ReadCurrentDirectory(&d.currentDir))
            d.currentDir = dir;
    }
    std::string initial(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    if (HasWildcard(initial) && initial.find('/') == std::string::npos) d.pattern = initial;

    const char* kind = save ? "GetSaveFileName" : "GetOpenFileName";
    bool scripted = false;
    while (std::optional<ScriptedAnswer> answer = TakeScriptedAnswer(kind)) {
        if (!answer->result) return FALSE;
        scripted = true;
        if (answer->number != 0) ChooseFilter(d, answer->number);
        if (TakeTypedName(d, answer->text)) return TRUE;
    }
    if (scripted) return FALSE;

    std::vector<DLGITEMTEMPLATE> items = DialogItems();
    DLGTEMPLATE tpl{dialogStyle | WS_VISIBLE, 0, 0, 280, 128, d.title.c_str(), items.data(),
                    static_cast<int>(items.size())};
    DialogClaim claim(&d);
    return DialogBoxIndirect(0, &tpl, d.owner, FileDlgProc) == IDOK ? TRUE : FALSE;
}

}  // namespace

}  // namespace platform

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return platform::RunFileDialog(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return platform::RunFileDialog(ofn, true);
}
