// The classic pixel look: 3-D bevels in the system colours, 16-pixel scroll
// bars with drawn arrows, captions and menu bars sized from the system font,
// push buttons with a default border and a dotted focus rectangle. Pop-ups
// cast no shadow.
#pragma once

#include "platform/look/look.h"

namespace platform {

class PixelLook : public Look {
  public:
    static constexpr int ScrollBarSize = 16;
    static constexpr int FrameWidth = 4;  // sizing borders and dialog frames alike
    static constexpr int EdgeWidth = 2;   // the 3-D edge of a pop-up menu or list
    static constexpr int IconSize = 32;

    const LOGFONT& SystemFont() const override;
    Extent SystemCharSize() const override;
    Extent Grid() const override;
    Extent DoubleClickArea() const override;
    int SystemMetric(int index) const override;

    RECT NonClientInsets(const FrameParts& parts) const override;
    RECT CaptionBoxRect(const RECT& window, bool framed) const override;
    void DrawFrame(const ClipRegion& clip, const RECT& window, const FrameParts& parts, bool active,
                   COLORREF face) const override;
    void DrawCaption(const ClipRegion& clip, const RECT& window, const CaptionState& caption) const override;
    void PopupShadows(const RECT& window, std::vector<RECT>* shadows) const override;

    Extent ScrollBarSlot() const override;
    ScrollBarLayout LayOutScrollBar(const RECT& strip, bool vertical, const ScrollRange& range) const override;
    int ScrollPosAt(const RECT& strip, bool vertical, const ScrollRange& range, int x, int y) const override;
    void DrawScrollBar(const ClipRegion& clip, const RECT& strip, bool vertical,
                       const ScrollBarLayout& layout) const override;

    std::vector<RECT> MenuBarItemRects(const RECT& bar, const std::vector<MenuBarEntry>& entries) const override;
    void DrawMenuBar(const ClipRegion& clip, const RECT& bar, const std::vector<MenuBarEntry>& entries,
                     int selected) const override;
    int MenuItemHeight() const override;
    Extent MenuPopupSize(const std::vector<MenuPopupEntry>& items) const override;
    POINT MenuPopupOrigin(const RECT& barItem) const override;
    void DrawMenuItem(HDC hdc, const RECT& row, const std::string& text, bool enabled,
                      bool selected) const override;

    void DrawButton(HDC hdc, const RECT& rc, const char* text, const ButtonFace& face) const override;
    void DrawGroupBox(HDC hdc, const RECT& rc, const char* text) const override;
    int PushButtonHeight(int lineHeight) const override;
    Extent MessageIconSize(HDC hdc, MessageIcon icon) const override;
    void DrawMessageIcon(HDC hdc, int x, int y, MessageIcon icon) const override;
    RECT ComboArrowRect(HDC hdc, const RECT& rc) const override;
    void DrawComboArrow(HDC hdc, const RECT& arrow, bool enabled) const override;
    ItemColors ListSelection(bool focused) const override;
    RECT SwatchRect(const RECT& slot, int charWidth) const override;
    void DrawSwatchMark(HDC hdc, const RECT& slot, int charWidth, bool focused) const override;
    int CentredLineTop(const RECT& rc, int lineHeight) const override;

  private:
    int CaptionHeight() const;
    int MenuBarHeight() const;
    // The thickness of a window's frame for these parts.
    int FrameThickness(const FrameParts& parts) const;
};

}  // namespace platform
