// The X key table against the terminal's decoder: a key pressed in the
// window gives the events the same key gives in a terminal.
#include <X11/keysym.h>
#undef CursorShape  // an Xlib constant; the seam names a type so
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/frontend/tty/tty_input_decoder.h"
#include "platform/frontend/x11/x11_keys.h"

namespace platform {
namespace {

std::string Describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "[vk %#x ch %#x mods %u]", e.vk, e.ch, e.mods);
        out += buffer;
    }
    return out;
}

std::vector<InputEvent> FromTerminal(const std::string& bytes) {
    TtyInputDecoder decoder;
    decoder.Feed(bytes.data(), bytes.size());
    decoder.GiveUp();
    std::vector<InputEvent> events;
    InputEvent event;
    while (decoder.Next(&event)) events.push_back(event);
    return events;
}

struct SameKey {
    const char* name;
    KeySym sym;
    unsigned state;
    const char* text;      // what the input method gives
    std::string terminal;  // what a terminal sends for the key
};

const SameKey sameKeys[] = {
    {"a", XK_a, 0, "a", "a"},
    {"Shift+A", XK_A, ShiftMask, "A", "A"},
    {"Ctrl+A", XK_a, ControlMask, "\x01", "\x01"},
    {"Ctrl+Z", XK_z, ControlMask, "\x1a", "\x1a"},
    {"Ctrl+V", XK_v, ControlMask, "\x16", "\x16"},
    {"Alt+F", XK_f, Mod1Mask, "f", "\x1b" "f"},
    {"Alt+Shift+F", XK_F, Mod1Mask | ShiftMask, "F", "\x1b" "F"},
    {"Alt+5", XK_5, Mod1Mask, "5", "\x1b" "5"},
    {"5", XK_5, 0, "5", "5"},
    {"(", XK_parenleft, ShiftMask, "(", "("},
    {")", XK_parenright, ShiftMask, ")", ")"},
    {"e acute", XK_eacute, 0, "\xc3\xa9", "\xc3\xa9"},
    {"Alt+e acute", XK_eacute, Mod1Mask, "\xc3\xa9", "\x1b\xc3\xa9"},
    {"Alt+(", XK_parenleft, Mod1Mask | ShiftMask, "(", "\x1b("},
    {"space", XK_space, 0, " ", " "},
    {"Ctrl+space", XK_space, ControlMask, "", std::string(1, '\0')},
    {"Alt+space", XK_space, Mod1Mask, " ", "\x1b "},
    {"Enter", XK_Return, 0, "\r", "\r"},
    {"Alt+Enter", XK_Return, Mod1Mask, "\r", "\x1b\r"},
    {"Tab", XK_Tab, 0, "\t", "\t"},
    {"Shift+Tab", XK_ISO_Left_Tab, ShiftMask, "", "\x1b[Z"},
    {"Backspace", XK_BackSpace, 0, "\b", "\x7f"},
    {"Esc", XK_Escape, 0, "\x1b", "\x1b"},
    {"Up", XK_Up, 0, "", "\x1b[A"},
    {"Down", XK_Down, 0, "", "\x1b[B"},
    {"Shift+Up", XK_Up, ShiftMask, "", "\x1b[1;2A"},
    {"Ctrl+Left", XK_Left, ControlMask, "", "\x1b[1;5D"},
    {"Shift+Ctrl+Right", XK_Right, ShiftMask | ControlMask, "", "\x1b[1;6C"},
    {"Home", XK_Home, 0, "", "\x1b[H"},
    {"Ctrl+Home", XK_Home, ControlMask, "", "\x1b[1;5H"},
    {"End", XK_End, 0, "", "\x1b[F"},
    {"Shift+End", XK_End, ShiftMask, "", "\x1b[1;2F"},
    {"Page Up", XK_Prior, 0, "", "\x1b[5~"},
    {"Page Down", XK_Next, 0, "", "\x1b[6~"},
    {"Insert", XK_Insert, 0, "", "\x1b[2~"},
    {"Shift+Insert", XK_Insert, ShiftMask, "", "\x1b[2;2~"},
    {"Ctrl+Insert", XK_Insert, ControlMask, "", "\x1b[2;5~"},
    {"Delete", XK_Delete, 0, "\x7f", "\x1b[3~"},
    {"Shift+Delete", XK_Delete, ShiftMask, "", "\x1b[3;2~"},
    {"F1", XK_F1, 0, "", "\x1bOP"},
    {"F3", XK_F3, 0, "", "\x1bOR"},
    {"Alt+F4", XK_F4, Mod1Mask, "", "\x1b[1;3S"},
    {"F6", XK_F6, 0, "", "\x1b[17~"},
    {"Shift+F6", XK_F6, ShiftMask, "", "\x1b[17;2~"},
    {"F10", XK_F10, 0, "", "\x1b[21~"},
    {"F12", XK_F12, 0, "", "\x1b[24~"},
    {"keypad Home without Num Lock", XK_KP_Home, 0, "", "\x1b[H"},
    {"keypad Enter", XK_KP_Enter, 0, "\r", "\r"},
};

TEST(X11Keys, EveryKeyGivesWhatTheTerminalGivesForIt) {
    for (const SameKey& key : sameKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(Describe(KeyEventsFromX(key.sym, key.state, key.text)), Describe(FromTerminal(key.terminal)));
    }
}

TEST(X11Keys, ModifierKeysAloneGiveNothing) {
    for (KeySym sym : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Alt_L, XK_Meta_L, XK_Super_L, XK_Caps_Lock,
                       XK_Num_Lock, XK_ISO_Level3_Shift})
        EXPECT_TRUE(KeyEventsFromX(sym, 0, "").empty()) << sym;
}

TEST(X11Keys, ComposedTextArrivesAsItsCharacters) {
    // A dead key's or compose sequence's result comes as text without a symbol.
    EXPECT_EQ(Describe(KeyEventsFromX(NoSymbol, 0, "\xc3\xa9")), Describe(FromTerminal("\xc3\xa9")));
    EXPECT_EQ(Describe(KeyEventsFromX(NoSymbol, 0, "\xe2\x82\xac" "a")), Describe(FromTerminal("\xe2\x82\xac" "a")));
}

TEST(X11Keys, ControlCharactersAndBrokenTextTypeNothing) {
    EXPECT_TRUE(KeyEventsFromX(NoSymbol, 0, "\x07").empty());
    EXPECT_TRUE(KeyEventsFromX(NoSymbol, 0, "\xff").empty());
    // Ctrl with a key that is neither a letter nor space nor an editing key.
    EXPECT_TRUE(KeyEventsFromX(XK_bracketleft, ControlMask, "\x1b").empty());
}

TEST(X11Keys, CapsLockedLettersTypeCapitals) {
    std::vector<InputEvent> events = KeyEventsFromX(XK_A, LockMask, "A");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].vk, static_cast<UINT>('A'));
    EXPECT_EQ(events[0].ch, static_cast<uint32_t>('A'));
    EXPECT_EQ(events[0].mods, 0u);
}

}  // namespace
}  // namespace platform

// Without an input method the text comes from the key's symbol, so a UTF-8
// locale's bytes are not taken for Latin-1 (é stays é, not "Ã©").
TEST(X11Keys, TextWithoutAnInputMethodComesFromTheSymbol) {
    struct Case {
        KeySym sym;
        std::string lookedUp, expected;
    };
    const Case cases[] = {
        {XK_a, "a", "a"},
        {XK_Return, "\r", "\r"},                 // plain ASCII, control characters too, is kept
        {XK_eacute, "\xC3\xA9", "\xC3\xA9"},     // a UTF-8 locale's bytes
        {XK_eacute, "\xE9", "\xC3\xA9"},         // a Latin-1 locale's byte
        {0x010003BB, "?", "?"},                  // ASCII the locale could not do better with
        {0x010003BB, "\xCE\xBB", "\xCE\xBB"},    // a Unicode symbol: lambda
        {XK_EuroSign, "\xA4", ""},               // a legacy symbol with no table here: nothing rather than garbage
        {0x0100D800, "\xED", ""},                // a surrogate is no character
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::KeyTextWithoutInputMethod(c.sym, c.lookedUp), c.expected) << std::hex << c.sym;
}
