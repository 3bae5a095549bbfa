// The one header a program includes: the types, constants and calls of the
// windowing system it runs on. Handles are small integers into platform tables.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- base types
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int BOOL;
typedef unsigned int UINT;
typedef intptr_t LONG;        // wide enough to carry a procedure address (GWL_WNDPROC)
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;      // wide enough to carry a pointer (EM_REPLACESEL, find message)
typedef intptr_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HMENU;
typedef HANDLE HINSTANCE;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HFONT;
typedef HANDLE HBRUSH;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef int HFILE;
typedef DWORD COLORREF;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*FARPROC)();

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define LOWORD(l) ((WORD)((DWORD)(uintptr_t)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(uintptr_t)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(DWORD)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

struct POINT {
    int x;
    int y;
};
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    // The platform's own: the character a key-down produces (0 for none) and
    // the modifier keys held, read by TranslateMessage and GetKeyState.
    DWORD keyChar;
    UINT keyMods;
};

// ---------------------------------------------------------------- messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MOUSEWHEEL 0x020A
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_USER 0x0400

// WM_SIZE kinds
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SYSCOMMAND
#define SC_MOVE 0xF010
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100

// WM_CTLCOLOR kinds (high word of lParam)
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Mouse key state in wParam
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define WHEEL_DELTA 120

// Scroll bars
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// ---------------------------------------------------------------- EDIT control
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_SCROLL (WM_USER + 5)
#define EM_LINESCROLL (WM_USER + 6)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)
#define EM_LINELENGTH (WM_USER + 17)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_GETLINE (WM_USER + 20)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_LINEFROMCHAR (WM_USER + 25)
#define EM_GETFIRSTVISIBLELINE (WM_USER + 30)
#define EM_EMPTYUNDOBUFFER (WM_USER + 29)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

#define ES_LEFT 0x0000
#define ES_CENTER 0x0001
#define ES_RIGHT 0x0002
#define ES_MULTILINE 0x0004
#define ES_UPPERCASE 0x0008
#define ES_LOWERCASE 0x0010
#define ES_PASSWORD 0x0020
#define ES_AUTOVSCROLL 0x0040
#define ES_AUTOHSCROLL 0x0080
#define ES_NOHIDESEL 0x0100
#define ES_READONLY 0x0800

// The largest text the EDIT control holds: what a 32,752-byte transfer buffer takes.
#define EDIT_MAX_TEXT 32751
// What typing, pasting and EM_REPLACESEL may fill unless EM_LIMITTEXT says
// otherwise: one byte short of the largest text, so whatever is typed can be
// read back by a reader that refuses a full transfer buffer.
#define EDIT_DEFAULT_LIMIT 32750

// ---------------------------------------------------------------- other controls
#define SS_LEFT 0x0000
#define SS_CENTER 0x0001
#define SS_RIGHT 0x0002
#define SS_ICON 0x0003
#define SS_NOPREFIX 0x0080

#define BS_PUSHBUTTON 0x0000
#define BS_DEFPUSHBUTTON 0x0001
#define BS_CHECKBOX 0x0002
#define BS_AUTOCHECKBOX 0x0003
#define BS_RADIOBUTTON 0x0004
#define BS_GROUPBOX 0x0007
#define BS_AUTORADIOBUTTON 0x0009
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_SETSTYLE (WM_USER + 4)
#define BN_CLICKED 0

#define LBS_NOTIFY 0x0001
#define LBS_SORT 0x0002
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_FINDSTRINGEXACT (WM_USER + 35)
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

#define CBS_SIMPLE 0x0001
#define CBS_DROPDOWN 0x0002
#define CBS_DROPDOWNLIST 0x0003
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_FINDSTRINGEXACT (WM_USER + 24)
#define CB_ERR (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8

// ---------------------------------------------------------------- styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define DS_MODALFRAME 0x0080L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

#define CW_USEDEFAULT ((int)0x80000000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8  // shown without being activated
#define SW_RESTORE 9

#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_USERDATA (-21)
#define GCW_HCURSOR (-12)
#define GCW_HBRBACKGROUND (-10)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5  // the thinnest line of the chrome; a caret of width 0 is this wide
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CYMENU 15
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXFRAME 32
#define SM_CYFRAME 33

// ---------------------------------------------------------------- keys
#define VK_LBUTTON 0x01
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
// A key the platform knows only by the character it types (non-ASCII text).
#define VK_PACKET 0xE7

// MSG::keyMods and input-event modifier bits
#define KMOD_SHIFT 0x1
#define KMOD_CTRL 0x2
#define KMOD_ALT 0x4
// lParam bit of key messages: Alt was held.
#define KF_ALTDOWN_LPARAM 0x20000000L

// ---------------------------------------------------------------- menus
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_BYCOMMAND 0x0000
#define MF_STRING 0x0000
#define MF_POPUP 0x0010
#define MF_END 0x0080
#define MF_BYPOSITION 0x0400

// One entry of a menu template: MF_POPUP entries are followed by their
// items, and the last entry of every level carries MF_END.
struct MENUITEMTEMPLATE {
    UINT flags;
    UINT id;
    const char* text;
};

// ---------------------------------------------------------------- dialogs
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONSTOP 0x0010
#define MB_ICONHAND MB_ICONSTOP
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONINFORMATION 0x0040
#define MB_DEFBUTTON2 0x0100

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// High word of a DM_GETDEFID answer that carries an id.
#define DC_HASDEFID 0x534B

// One control of a dialog template, in dialog units (4 across and 8 down to a
// character of the system font). className is "STATIC", "BUTTON", "EDIT",
// "LISTBOX", "COMBOBOX" or a registered class; for SS_ICON the text names the icon.
struct DLGITEMTEMPLATE {
    const char* className;
    const char* text;
    int id;
    DWORD style;
    int x, y, cx, cy;
};
struct DLGTEMPLATE {
    DWORD style;
    int x, y, cx, cy;
    const char* caption;
    const DLGITEMTEMPLATE* items;
    int itemCount;
};

// A 32x32 icon of 16 colours: one palette index (0..15) a pixel, row by row.
struct ICONIMAGE {
    int width;
    int height;
    const BYTE* pixels;
};

// ---------------------------------------------------------------- GDI
#define TRANSPARENT 1
#define OPAQUE 2

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define SYSTEM_FONT 13
#define SYSTEM_FIXED_FONT 16

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_SINGLELINE 0x0020
#define DT_NOPREFIX 0x0800

// Frame styles for DrawFrameBox, the platform's box outline.
#define FRAME_SINGLE 0
#define FRAME_DOUBLE 1

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_SWISS 0x20

#pragma pack(push, 1)
struct LOGFONT {
    int16_t lfHeight;  // < 0: character height in pixels; > 0: cell height
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
#pragma pack(pop)
static_assert(sizeof(LOGFONT) == 50, "LOGFONT is a 50-byte record");

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// ---------------------------------------------------------------- window classes
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

// Where the pointer is on a window, as WM_SETCURSOR's lParam carries it in
// its low word (the mouse message in the high word).
#define HTERROR (-2)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// ---------------------------------------------------------------- clipboard, help
#define CF_TEXT 1
#define CF_OEMTEXT 7
#define HELP_QUIT 0x0002

// ---------------------------------------------------------------- message loop
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---------------------------------------------------------------- files
#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OFS_MAXPATHNAME 128

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};

// The host's separator between directory names.
#define PATH_SEPARATOR '/'
#define PATH_SEPARATOR_TEXT "/"

// ---------------------------------------------------------------- clock
struct TIMERINFO {
    DWORD dwSize;
    DWORD dwmsSinceStart;
    DWORD dwmsThisVM;
};
static_assert(sizeof(TIMERINFO) == 12, "TIMERINFO is a 12-byte record");

// ---------------------------------------------------------------- common dialogs
#define FR_DOWN 0x00000001
#define FR_WHOLEWORD 0x00000002
#define FR_MATCHCASE 0x00000004
#define FR_FINDNEXT 0x00000008
#define FR_REPLACE 0x00000010
#define FR_REPLACEALL 0x00000020
#define FR_DIALOGTERM 0x00000040
#define FR_SHOWHELP 0x00000080
#define FR_HIDEUPDOWN 0x00004000
#define FR_HIDEMATCHCASE 0x00008000
#define FR_HIDEWHOLEWORD 0x00010000
#define FINDMSGSTRING "commdlg_FindReplace"

struct FINDREPLACE {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    DWORD Flags;
    LPSTR lpstrFindWhat;
    LPSTR lpstrReplaceWith;
    WORD wFindWhatLen;
    WORD wReplaceWithLen;
    LPARAM lCustData;
    FARPROC lpfnHook;
    LPCSTR lpTemplateName;
};

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    FARPROC lpfnHook;
    LPCSTR lpTemplateName;
};

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_SHOWHELP 0x00000004
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_FIXEDPITCHONLY 0x00004000

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONT* lpLogFont;
    int iPointSize;
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    FARPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    int nSizeMin;
    int nSizeMax;
};

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    FARPROC lpfnHook;
    LPCSTR lpTemplateName;
};

// ================================================================ calls
// The program's entry, which the platform calls.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// ---- window classes and windows
BOOL RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR className, WNDCLASS* wc);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL ShowWindow(HWND hwnd, int nCmdShow);
// Pop-ups such as menus and drop-down lists that a click never activates.
void SetWindowNoActivate(HWND hwnd, BOOL noActivate);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT* rc);
void GetWindowRect(HWND hwnd, RECT* rc);  // screen coordinates
void ClientToScreen(HWND hwnd, POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);  // GW_CHILD, GW_HWNDNEXT, GW_OWNER
#define GW_HWNDNEXT 2
#define GW_OWNER 4
#define GW_CHILD 5
HWND WindowFromPoint(POINT screenPt);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetClassWord(HWND hwnd, int index);
WORD SetClassWord(HWND hwnd, int index, WORD value);
int GetDlgCtrlID(HWND hwnd);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int GetSystemMetrics(int index);
// Grows a client rectangle to the window rectangle a window of this style needs.
BOOL AdjustWindowRect(RECT* rc, DWORD style, BOOL hasMenu);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC proc);

// ---- messages
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
UINT RegisterWindowMessage(LPCSTR name);
short GetKeyState(int vk);  // high bit set while the key is held

// ---- focus, activation, capture, painting
HWND SetFocus(HWND hwnd);
HWND GetFocus(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow(void);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);
void InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rc);
void UpdateWindow(HWND hwnd);
// Moves the client area's pixels (within scrollRect and clipRect where given)
// by dx, dy and invalidates what they uncover. Child windows and the caret
// stay where they are. Where the pixels cannot simply move (covered, or not
// shown), the whole area is invalidated instead: the result is the same.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL CreateCaret(HWND hwnd, int width, int height);
BOOL DestroyCaret(void);
BOOL SetCaretPos(int x, int y);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void MessageBeep(UINT type);

// ---- menus
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuItemCount(HMENU menu);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags);
UINT GetMenuItemID(HMENU menu, int pos);
int EnableMenuItem(HMENU menu, UINT id, UINT enable);  // returns the previous state, -1 if none
void DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// ---- dialogs
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxIndirect(HINSTANCE hInstance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc);
HWND CreateDialogIndirect(HINSTANCE hInstance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND hDlg, int result);
BOOL IsDialogMessage(HWND hDlg, MSG* msg);
HWND GetDlgItem(HWND hDlg, int id);
BOOL SetDlgItemText(HWND hDlg, int id, LPCSTR text);
int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int size);
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hDlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND hDlg, HWND ctl, BOOL previous);
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);

// ---- common dialogs
HWND FindText(FINDREPLACE* fr);
HWND ReplaceText(FINDREPLACE* fr);
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
BOOL ChooseFont(CHOOSEFONT* cf);
BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- resources (an executable's resources register themselves at load)
BOOL RegisterMenuResource(LPCSTR name, const MENUITEMTEMPLATE* items, int count);
BOOL RegisterDialogResource(LPCSTR name, const DLGTEMPLATE* tpl);
BOOL RegisterIconResource(LPCSTR name, const ICONIMAGE* icon);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// ---- clipboard
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard(void);
BOOL EmptyClipboard(void);
BOOL IsClipboardFormatAvailable(UINT format);
// Text in and out of the clipboard, which must be open; the platform's own calls.
BOOL SetClipboardText(const char* text, size_t length);
int GetClipboardTextLength(void);  // -1 when there is no text
int GetClipboardText(char* buffer, int size);

// ---- GDI
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL UnrealizeObject(HGDIOBJ obj);
int GetObject(HGDIOBJ obj, int size, void* out);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
DWORD GetTextExtent(HDC hdc, LPCSTR text, int length);  // width low, height high
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length);  // UTF-8 text
int DrawText(HDC hdc, LPCSTR text, int length, RECT* rc, UINT format);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL DrawFrameBox(HDC hdc, const RECT* rc, UINT frameStyle);  // outline in the text colour
// Resolves a COLORREF (RGB or palette-relative) to plain RGB through the system palette.
COLORREF ResolveColor(COLORREF color);

// ---- kernel: profile files
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                            int size, LPCSTR fileName);
int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// ---- kernel: files
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style);
UINT _lread(HFILE file, void* buffer, UINT count);   // (UINT)-1 on failure
UINT _lwrite(HFILE file, const void* buffer, UINT count);
HFILE _lclose(HFILE file);  // 0, or HFILE_ERROR when the data could not be committed
// The platform's own: TRUE when the file at fileName is no longer what this
// process last opened for reading or saved there (another file, another size
// or another modification time); FALSE when it is, or was never seen, or is gone.
BOOL FileChangedOnDisk(LPCSTR fileName);

// ---- kernel: run-time library
void* FarAlloc(size_t size);  // nullptr when the heap is exhausted
void FarFree(void* block);
char* GetCurrentDir(char* buffer, int size);  // nullptr when it does not fit
// The platform's own: a line for the user, printed on the standard error once
// the screen is given back, whenever the process ends.
void ReportOnExit(LPCSTR text);
[[noreturn]] void ExitProgram(int status);

// ---- kernel: clock
BOOL TimerCount(TIMERINFO* info);
