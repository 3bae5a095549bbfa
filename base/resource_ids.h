// Numbers shared by the program and its resources: menu commands by hundreds
// per menu, the editing control's child id, the About dialog and the icon.
#pragma once

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_SAVE 103
#define IDM_SAVEAS 104
#define IDM_EXIT 105

#define IDM_COPY 201
#define IDM_CUT 202
#define IDM_PASTE 203
#define IDM_FIND 204
#define IDM_REPLACE 205

#define IDM_REPEAT 301

#define IDM_FONT 401
#define IDM_BACKGROUND 402

#define IDM_ABOUT 503

#define ID_EDITOR 800
#define IDI_APP 901
#define IDD_ABOUT 902
