// The program's resources: the menu, the About dialog and the icon. They
// register themselves when the program is loaded.
#include "platform/api/platform.h"
#include "base/resource_ids.h"

namespace {

// The list is flat, and its flags alone give it shape: MF_POPUP opens a menu that takes the
// entries after it, and MF_END marks the last entry of a level. MF_END on Replace closes Edit, so
// Repeat lands on the bar itself as a plain command. Help carries both flags, being a menu and
// also the last item on the bar. Moving an entry to or from the end of a menu means moving MF_END
// with it.
const MENUITEMTEMPLATE consoleMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEW, "&New"},
    {MF_STRING, IDM_OPEN, "&Open ..."},
    {MF_STRING, IDM_SAVE, "&Save"},
    {MF_STRING, IDM_SAVEAS, "Save &As ..."},
    {MF_STRING | MF_END, IDM_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_COPY, "&Copy"},
    {MF_STRING, IDM_CUT, "Cu&t"},
    {MF_STRING, IDM_PASTE, "&Paste"},
    {MF_STRING, IDM_FIND, "&Find ..."},
    {MF_STRING | MF_END, IDM_REPLACE, "&Replace ..."},
    {MF_STRING, IDM_REPEAT, "&Repeat"},
    {MF_POPUP, 0, "&Option"},
    {MF_STRING, IDM_FONT, "&Font"},
    {MF_STRING | MF_END, IDM_BACKGROUND, "&Background color"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING | MF_END, IDM_ABOUT, "&About zornPAD"},
};

#define TEXT_STYLE (WS_CHILD | WS_VISIBLE | SS_CENTER | WS_GROUP)

// Each entry gives class, text, id, style, then x, y, width and height in dialog units. The OK
// button is centred by hand: 56 + 32 / 2 = 72, half the dialog's width of 144. The icon's text is
// a number sign and a resource number, so it must agree with the id the icon is registered under.
const DLGITEMTEMPLATE aboutItems[] = {
    {"STATIC", "Copyright (c) zornPAD developers", -1, TEXT_STYLE, 0, 5, 144, 8},
    {"STATIC", "All rights reserved.", -1, TEXT_STYLE, 0, 14, 144, 8},
    {"STATIC", "zornPAD", -1, TEXT_STYLE, 4, 32, 135, 8},
    {"STATIC", "Version 1.01", -1, TEXT_STYLE, 2, 48, 141, 8},
    {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 56,
     59, 32, 14},
    {"STATIC", "#901", -1, WS_CHILD | WS_VISIBLE | SS_ICON, 15, 27, 16, 16},
};

// The item count comes from the array, so a control added above needs no second edit. The height
// of 75 leaves 2 units below the OK button, which ends at 59 + 14 = 73.
const DLGTEMPLATE aboutBox = {
    WS_CAPTION | DS_MODALFRAME, 30, 30, 144, 75, "About zornPAD",
    aboutItems, (int)(sizeof aboutItems / sizeof aboutItems[0]),
};

// A lambda between two brackets: k black, r red, b blue, . white.
const char* const iconRows[32] = {
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "k..............................k",
    "k..............................k",
    "k.......rr............rr.......k",
    "k......rr.bbb..........rr......k",
    "k......rr.bbbb.........rr......k",
    "k.....rr...bbbb.........rr.....k",
    "k.....rr....bbb.........rr.....k",
    "k....rr.....bbb..........rr....k",
    "k....rr......bbb.........rr....k",
    "k....rr......bbb.........rr....k",
    "k....rr......bbbb........rr....k",
    "k...rr........bbb.........rr...k",
    "k...rr........bbbb........rr...k",
    "k...rr.........bbb........rr...k",
    "k...rr.........bbb........rr...k",
    "k...rr........bbbbb.......rr...k",
    "k...rr........bbbbb.......rr...k",
    "k...rr.......bbbbbbb......rr...k",
    "k...rr.......bbb.bbb......rr...k",
    "k....rr......bbb.bbbb....rr....k",
    "k....rr.....bbb...bbb....rr....k",
    "k....rr.....bbb...bbb....rr....k",
    "k....rr....bbbb....bbb...rr....k",
    "k.....rr...bbb.....bbb..rr.....k",
    "k.....rr..bbbb.....bbbbbrr.....k",
    "k......rr.bbb.......bb.rr......k",
    "k......rr..............rr......k",
    "k.......rr............rr.......k",
    "k..............................k",
    "k..............................k",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

// Indices into the 16-colour icon palette.
BYTE IconColour(char c) {
    switch (c) {
    case 'k': return 0;   // black
    case 'r': return 9;   // red
    case 'b': return 12;  // blue
    }
    // Any letter without a case ends up here, so a mistyped one in the drawing shows as white.
    return 15;  // white
}

// One palette index per pixel, row by row from the top. It holds zeros until the registration
// object below fills it; appIcon only points here.
BYTE iconPixels[32 * 32];
const ICONIMAGE appIcon = {32, 32, iconPixels};

// The constructor of the one static object does the work before main runs, so the register
// functions can't count on anything main sets up.
struct ResourceRegistration {
    ResourceRegistration() {
        // Row 3, column 8 of the drawing is an r, so byte 3 * 32 + 8 = 104 becomes 9.
        for (int row = 0; row < 32; row++)
            for (int col = 0; col < 32; col++)
                iconPixels[row * 32 + col] = IconColour(iconRows[row][col]);
        RegisterMenuResource("CONSOLE_MENU", consoleMenu,
                             (int)(sizeof consoleMenu / sizeof consoleMenu[0]));
        RegisterDialogResource(MAKEINTRESOURCE(IDD_ABOUT), &aboutBox);
        RegisterIconResource(MAKEINTRESOURCE(IDI_APP), &appIcon);
    }
} registration;

}  // namespace
