// The X key table: function and editing keys by symbol, letters, digits and
// space by their key, everything else by the character it types.
#include "platform/frontend/x11/x11_keys.h"

#include <X11/keysym.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <algorithm>

#include "platform/text/utf8.h"

namespace platform {

namespace {

struct SpecialKey {
    KeySym sym;
    UINT vk;
    uint32_t ch;  // the character the key types by itself
};

// The keys known by symbol; the keypad's own keys when Num Lock is off.
constexpr SpecialKey specialKeys[] = {
    {XK_Return, VK_RETURN, 0x0D},  {XK_KP_Enter, VK_RETURN, 0x0D}, {XK_Tab, VK_TAB, 0x09},
    {XK_ISO_Left_Tab, VK_TAB, 0x09}, {XK_BackSpace, VK_BACK, 0x08}, {XK_Escape, VK_ESCAPE, 0x1B},
    {XK_Insert, VK_INSERT, 0},     {XK_KP_Insert, VK_INSERT, 0},   {XK_Delete, VK_DELETE, 0},
    {XK_KP_Delete, VK_DELETE, 0},  {XK_Home, VK_HOME, 0},          {XK_KP_Home, VK_HOME, 0},
    {XK_End, VK_END, 0},           {XK_KP_End, VK_END, 0},         {XK_Prior, VK_PRIOR, 0},
    {XK_KP_Prior, VK_PRIOR, 0},    {XK_Next, VK_NEXT, 0},          {XK_KP_Next, VK_NEXT, 0},
    {XK_Left, VK_LEFT, 0},         {XK_KP_Left, VK_LEFT, 0},       {XK_Right, VK_RIGHT, 0},
    {XK_KP_Right, VK_RIGHT, 0},    {XK_Up, VK_UP, 0},              {XK_KP_Up, VK_UP, 0},
    {XK_Down, VK_DOWN, 0},         {XK_KP_Down, VK_DOWN, 0},       {XK_F1, VK_F1, 0},
    {XK_F2, VK_F2, 0},             {XK_F3, VK_F3, 0},              {XK_F4, VK_F4, 0},
    {XK_F5, VK_F5, 0},             {XK_F6, VK_F6, 0},              {XK_F7, VK_F7, 0},
    {XK_F8, VK_F8, 0},             {XK_F9, VK_F9, 0},              {XK_F10, VK_F10, 0},
    {XK_F11, VK_F11, 0},           {XK_F12, VK_F12, 0},
};

InputEvent KeyEvent(UINT vk, uint32_t ch, UINT mods) {
    InputEvent event;
    event.kind = EventKind::Key;
    event.vk = vk;
    event.ch = ch;
    event.mods = mods;
    return event;
}

bool ModifierKey(KeySym sym) {
    return (sym >= XK_Shift_L && sym <= XK_Hyper_R) || sym == XK_Mode_switch || sym == XK_Num_Lock ||
           (sym >= XK_ISO_Lock && sym <= XK_ISO_Level5_Lock);
}

}  // namespace

UINT ModifiersFromX(unsigned state) {
    return (state & ShiftMask ? KMOD_SHIFT : 0) | (state & ControlMask ? KMOD_CTRL : 0) |
           (state & Mod1Mask ? KMOD_ALT : 0);
}

std::string KeyTextWithoutInputMethod(KeySym sym, const std::string& lookedUp) {
    if (std::all_of(lookedUp.begin(), lookedUp.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return lookedUp;
    uint32_t ch = 0;
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) ch = static_cast<uint32_t>(sym);
    else if (sym >= 0x01000100 && sym <= 0x0110FFFF) ch = static_cast<uint32_t>(sym - 0x01000000);
    std::string text;
    if (ch != 0 && (ch < 0xD800 || ch > 0xDFFF)) AppendUtf8(&text, ch);
    return text;
}

std::vector<InputEvent> KeyEventsFromX(KeySym sym, unsigned state, const std::string& text) {
    const UINT mods = ModifiersFromX(state);
    const bool ctrl = mods & KMOD_CTRL, alt = mods & KMOD_ALT;
    if (ModifierKey(sym)) return {};
    for (const SpecialKey& key : specialKeys) {
        if (key.sym != sym) continue;
        uint32_t ch = key.ch;
        // As the terminal has them: Shift+Tab and Alt with a key type nothing.
        if ((key.vk == VK_TAB && (mods & KMOD_SHIFT)) || alt) ch = 0;
        return {KeyEvent(key.vk, ch, mods)};
    }
    // Letters by their key, whatever the layout's shift or lock made of them.
    KeySym lower = sym >= XK_A && sym <= XK_Z ? sym - XK_A + XK_a : sym;
    if (lower >= XK_a && lower <= XK_z) {
        UINT vk = static_cast<UINT>('A' + (lower - XK_a));
        uint32_t ch;
        if (alt) ch = 0;  // Alt+letter is a menu key
        else if (ctrl) ch = vk - 'A' + 1;
        else ch = text.size() == 1 ? static_cast<unsigned char>(text[0]) : static_cast<uint32_t>(sym);
        return {KeyEvent(vk, ch, mods)};
    }
    if (sym == XK_space || sym == XK_KP_Space) return {KeyEvent(VK_SPACE, ctrl || alt ? 0 : ' ', mods)};
    // Ctrl with any other key types nothing the platform uses.
    if (ctrl) return {};
    std::vector<InputEvent> events;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t ch = DecodeUtf8(text.data(), text.size(), &pos);
        if (ch == InvalidUtf8Byte || ch < 0x20 || ch == 0x7F) continue;
        // As the terminal's decoder has them: letters, digits and space by their key.
        UINT vk = VK_PACKET;
        UINT keyMods = mods & KMOD_ALT;
        if (ch >= 'a' && ch <= 'z') vk = ch - 'a' + 'A';
        else if (ch >= 'A' && ch <= 'Z') vk = ch, keyMods |= KMOD_SHIFT;
        else if ((ch >= '0' && ch <= '9') || ch == ' ') vk = ch == ' ' ? VK_SPACE : ch;
        events.push_back(KeyEvent(vk, alt && vk != VK_PACKET ? 0 : ch, keyMods));
    }
    return events;
}

}  // namespace platform
