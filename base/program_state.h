// The program-wide variables: set up during start-up, never reallocated, and
// released once when the program ends.
#pragma once

#include "platform/api/platform.h"

// Buffer sizes, each holding one character less than its size and a zero byte.
#define TEXT_BUFFER_SIZE 32752
#define NAME_BUFFER_SIZE 128
#define FIND_BUFFER_SIZE 64
#define INI_PATH_SIZE 128

// The largest file that loads: one byte less than the transfer buffer holds.
#define MAX_LOAD_TEXT 32750

struct ProgramState {
    HINSTANCE hInst;
    HWND hwndMain;
    HWND hwndEdit;
    HWND hwndFindDlg;
    UINT uFindMsg;
    FARPROC lpfnSubclassThunk;
    FARPROC lpfnEditProc;
    WORD fModified;
    COLORREF rgbText;
    COLORREF rgbBackground;
    HFONT hFont;
    HBRUSH hBrush;
    LOGFONT* lpLogFont;
    LPSTR lpText;
    LPSTR lpFindWhat;
    LPSTR lpReplaceWith;
    LPSTR lpFilter;
    LPSTR lpPath;
    LPSTR lpFileTitle;
    char szIniPath[INI_PATH_SIZE];

    FINDREPLACE fr;
    OPENFILENAME ofn;
    OFSTRUCT ofs;
    CHOOSEFONT cf;
    CHOOSECOLOR cc;
};

extern ProgramState ps;

// Puts every variable back to its value at program start (for a fresh run in
// the same process); the buffers it pointed to are not freed.
void ResetProgramState();
