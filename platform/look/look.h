// The look: how the chrome is drawn and measured. Frames, captions and their
// boxes, menu bar and menus, scroll bars, the faces of the small controls,
// pop-up shadows, the system font and every system metric. The front end
// chooses one; the core and the controls ask it and hard-code no size or
// glyph of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

// A width and height in pixels.
struct Extent {
    int width = 0;
    int height = 0;
};

// What a window's non-client area holds.
struct FrameParts {
    bool framed = false;   // a border all round
    bool caption = false;  // in the top border, or on a row of its own when not framed
    bool menuBar = false;
    bool vscroll = false;
    bool hscroll = false;
    bool topLevel = false;  // a top-level window's frame, not a child's border
    bool sizing = false;    // a sizing border rather than a dialog's frame
};

// The box at a caption's left: a main window's system menu or a pop-up's close box.
enum class CaptionBox { None, SystemMenu, Close };

struct CaptionState {
    std::string title;
    bool active = false;
    bool framed = false;
    CaptionBox box = CaptionBox::None;
};

// One entry of the menu bar as it is shown: its label without '&' and its
// mnemonic letter (lower case, 0 for none).
struct MenuBarEntry {
    std::string label;
    char mnemonic = 0;
    bool enabled = true;
};

// One item of a pop-up menu: its label without '&' and its key name after the tab.
struct MenuPopupEntry {
    std::string label;
    std::string key;
};

enum class ButtonKind { Push, DefaultPush, Check, Radio };

struct ButtonFace {
    ButtonKind kind = ButtonKind::Push;
    bool checked = false;
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
};

// A scroll bar's position within its range.
struct ScrollRange {
    int pos = 0;
    int minPos = 0;
    int maxPos = 0;
};

// Where a scroll bar's parts lie in screen pixels; the core hit-tests them.
struct ScrollBarLayout {
    RECT lineUp{0, 0, 0, 0};    // the arrow at the top or left
    RECT lineDown{0, 0, 0, 0};  // the arrow at the bottom or right
    RECT thumb{0, 0, 0, 0};     // empty when there is no room for one
};

// The icon a message box shows beside its text.
enum class MessageIcon { None, Stop, Question, Exclamation, Information };

// System colour indices of a list's selected item.
struct ItemColors {
    int back;
    int text;
};

class Look {
  public:
    virtual ~Look() = default;

    // The system font and the size of its characters; dialog units and the
    // chrome's measures come from them.
    virtual const LOGFONT& SystemFont() const = 0;
    virtual Extent SystemCharSize() const = 0;
    // Windows, dialogs and lines of control text are placed on this grid.
    virtual Extent Grid() const = 0;
    // Two clicks within one box of this size are at the same place.
    virtual Extent DoubleClickArea() const = 0;
    // GetSystemMetrics for everything but the screen's size; 0 for unknown indices.
    virtual int SystemMetric(int index) const = 0;

    // Frames and captions, in screen pixels.
    virtual RECT NonClientInsets(const FrameParts& parts) const = 0;
    virtual RECT CaptionBoxRect(const RECT& window, bool framed) const = 0;
    virtual void DrawFrame(const ClipRegion& clip, const RECT& window, const FrameParts& parts, bool active,
                           COLORREF face) const = 0;
    virtual void DrawCaption(const ClipRegion& clip, const RECT& window, const CaptionState& caption) const = 0;
    // Where a pop-up's shadow falls.
    virtual void PopupShadows(const RECT& window, std::vector<RECT>* shadows) const = 0;

    // Scroll bars: an arrow at each end of the strip and the thumb between,
    // placed for the position in its range.
    virtual Extent ScrollBarSlot() const = 0;  // the size of an arrow's box
    virtual ScrollBarLayout LayOutScrollBar(const RECT& strip, bool vertical, const ScrollRange& range) const = 0;
    // The position the thumb stands for when it is dragged to (x, y).
    virtual int ScrollPosAt(const RECT& strip, bool vertical, const ScrollRange& range, int x, int y) const = 0;
    virtual void DrawScrollBar(const ClipRegion& clip, const RECT& strip, bool vertical,
                               const ScrollBarLayout& layout) const = 0;

    // Menus: the bar drawn in the frame, the pop-ups drawn as windows.
    virtual std::vector<RECT> MenuBarItemRects(const RECT& bar, const std::vector<MenuBarEntry>& entries) const = 0;
    // selected: the entry shown chosen, -1 for none.
    virtual void DrawMenuBar(const ClipRegion& clip, const RECT& bar, const std::vector<MenuBarEntry>& entries,
                             int selected) const = 0;
    virtual int MenuItemHeight() const = 0;
    virtual Extent MenuPopupSize(const std::vector<MenuPopupEntry>& items) const = 0;  // client size
    // Where a drop-down opens under its entry of the bar.
    virtual POINT MenuPopupOrigin(const RECT& barItem) const = 0;
    // text: the item's own, '&' before its mnemonic and a tab before its key.
    virtual void DrawMenuItem(HDC hdc, const RECT& row, const std::string& text, bool enabled,
                              bool selected) const = 0;

    // The small controls, drawn into a DC holding the control's font and colours.
    virtual void DrawButton(HDC hdc, const RECT& rc, const char* text, const ButtonFace& face) const = 0;
    virtual void DrawGroupBox(HDC hdc, const RECT& rc, const char* text) const = 0;
    // The height of a push button a box lays out for a line of text this high.
    virtual int PushButtonHeight(int lineHeight) const = 0;
    virtual RECT ComboArrowRect(HDC hdc, const RECT& rc) const = 0;
    virtual void DrawComboArrow(HDC hdc, const RECT& arrow, bool enabled) const = 0;
    virtual ItemColors ListSelection(bool focused) const = 0;
    // A colour grid's swatch within its slot, and the mark of the chosen one,
    // drawn into a DC holding the grid's font; charWidth is that font's.
    virtual RECT SwatchRect(const RECT& slot, int charWidth) const = 0;
    virtual void DrawSwatchMark(HDC hdc, const RECT& slot, int charWidth, bool focused) const = 0;
    // A message box's icon: its size, and the icon drawn with its top-left at
    // (x, y), into a DC holding the box's system font.
    virtual Extent MessageIconSize(HDC hdc, MessageIcon icon) const = 0;
    virtual void DrawMessageIcon(HDC hdc, int x, int y, MessageIcon icon) const = 0;
    // The top of a line of text centred in rc.
    virtual int CentredLineTop(const RECT& rc, int lineHeight) const = 0;
};

// The look of the current front end.
const Look& CurrentLook();

// A run of text in a look's system font straight onto the screen, for the
// non-client parts, and its width.
void DrawSystemText(const Look& look, const ClipRegion& clip, int x, int y, const std::string& text,
                    const TextStyle& style);
int SystemTextWidth(const Look& look, const std::string& text);

}  // namespace platform
