/*
 * Feeds terminal bytes to TtyInputDecoder and compares the events that come out with expected
 * ones, both sides turned into text by Describe. The tables run through Decode twice, once as a
 * single read and once byte by byte, and both must give the same list, because a read can end in
 * the middle of a sequence. Decode feeds, gives up waiting, then drains, so bytes held back as a
 * possible sequence are settled before the comparison. The remaining tests drive a decoder
 * directly to check its waiting state, the paste cap, long input and random noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/frontend/tty/tty_input_decoder.h"

namespace platform {
namespace {

// Events written as text, so a table row reads as what a person pressed.
std::string Describe(const InputEvent& e) {
    char buffer[96];
    switch (e.kind) {
        case EventKind::Key:
            snprintf(buffer, sizeof buffer, "key %#x ch %#x mods %u", e.vk, e.ch, e.mods);
            return buffer;
        case EventKind::Mouse:
            snprintf(buffer, sizeof buffer, "mouse %d at %d,%d mods %u", static_cast<int>(e.action), e.x, e.y, e.mods);
            return buffer;
        case EventKind::Paste:
            // Pasted text bypasses the fixed buffer, so it is compared whole whatever its length.
            return "paste [" + e.text + "]";
        case EventKind::Resize:
            return "resize";
        case EventKind::SessionEnd:
            return "session end";
        case EventKind::SurfaceClosed:
            return "surface closed";
        case EventKind::SurfacePlaced:
            return "surface placed";
        case EventKind::SurfaceActivated:
            return "surface activated";
        case EventKind::ClipboardOffer:
            return e.offered ? "clipboard offered" : "clipboard withdrawn";
    }
    // Reached only by a value that none of the cases names; with no default label, a compiler can
    // warn when a new kind is added.
    return "?";
}

std::string Key(UINT vk, uint32_t ch = 0, UINT mods = 0) {
    InputEvent e;
    // The kind is left alone, so the expected keys rely on a new InputEvent starting out as
    // EventKind::Key.
    e.vk = vk, e.ch = ch, e.mods = mods;
    return Describe(e);
}

// A mouse event on a cell, at that cell's centre in pixels.
std::string Mouse(MouseAction action, int col, int row, UINT mods = 0) {
    InputEvent e;
    e.kind = EventKind::Mouse;
    // A cell is 8 by 16 pixels, so column 10, row 3 becomes 84, 56.
    e.action = action, e.x = col * 8 + 4, e.y = row * 16 + 8, e.mods = mods;
    return Describe(e);
}

std::string Paste(const std::string& text) {
    InputEvent e;
    e.kind = EventKind::Paste;
    e.text = text;
    return Describe(e);
}

// Empties the decoder's queue as it reads, so a second call without new input returns nothing.
std::vector<std::string> Drain(TtyInputDecoder& decoder) {
    std::vector<std::string> got;
    InputEvent e;
    while (decoder.Next(&e)) got.push_back(Describe(e));
    return got;
}

// Feeds bytes (one at a time too, since a read may end anywhere), then gives up
// waiting as the front end does after the escape delay.
std::vector<std::string> Decode(const std::string& bytes, bool byteByByte) {
    TtyInputDecoder decoder;
    // The mouse table counts on this size: its last column is 99 and its last row 29.
    decoder.SetScreenSize(100, 30);
    if (byteByByte) {
        for (char b : bytes) decoder.Feed(&b, 1);
    } else {
        decoder.Feed(bytes.data(), bytes.size());
    }
    // Without this a lone escape would stay held back as the possible start of a sequence, and an
    // unclosed paste would never come out.
    decoder.GiveUp();
    return Drain(decoder);
}

struct DecodeCase {
    const char* name;
    // A std::string, because a literal converted to one stops at the first zero byte; the ctrl
    // space row therefore builds its byte with a count.
    std::string bytes;
    // An empty list means the bytes must be swallowed without any event.
    std::vector<std::string> events;
};

const UINT S = KMOD_SHIFT, C = KMOD_CTRL, A = KMOD_ALT;

TEST(TtyInputDecoder, KeysFromTheirBytes) {
    // The modifier number in a sequence is one more than the sum of shift 1, alt 2 and ctrl 4: in
    // 1;6C, 6 - 1 = 5 is shift and ctrl. Ctrl letters carry their control code as ch, while alt
    // letters carry 0. Escape followed by a bracket also opens a longer sequence, so it becomes
    // alt and bracket only once the wait is given up.
    const DecodeCase cases[] = {
        {"lower letter", "a", {Key('A', 'a')}},
        {"upper letter", "Q", {Key('Q', 'Q', S)}},
        {"digit", "7", {Key('7', '7')}},
        {"space", " ", {Key(VK_SPACE, ' ')}},
        {"bracket", "(", {Key(VK_PACKET, '(')}},
        {"non-ascii", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {Key(VK_PACKET, 0xE9), Key(VK_PACKET, 0x20AC), Key(VK_PACKET, 0x1F600)}},
        {"enter", "\r", {Key(VK_RETURN, 0x0D)}},
        {"tab", "\t", {Key(VK_TAB, 9)}},
        {"shift tab", "\x1b[Z", {Key(VK_TAB, 0, S)}},
        {"backspace del", "\x7f", {Key(VK_BACK, 8)}},
        {"backspace ctrl-h", "\x08", {Key(VK_BACK, 8)}},
        {"ctrl c z s q v", "\x03\x1a\x13\x11\x16",
         {Key('C', 3, C), Key('Z', 0x1A, C), Key('S', 0x13, C), Key('Q', 0x11, C), Key('V', 0x16, C)}},
        {"ctrl space", std::string(1, '\0'), {Key(VK_SPACE, 0, C)}},
        {"alt letter", "\x1bh", {Key('H', 0, A)}},
        {"alt shift letter", "\x1bH", {Key('H', 0, A | S)}},
        {"alt space", "\x1b ", {Key(VK_SPACE, 0, A)}},
        {"alt bracket", "\x1b[", {Key(VK_PACKET, '[', A)}},
        {"alt non-ascii", "\x1b\xC3\xA9", {Key(VK_PACKET, 0xE9, A)}},
        {"escape alone", "\x1b", {Key(VK_ESCAPE, 0x1B)}},
        {"escape twice", "\x1b\x1b", {Key(VK_ESCAPE, 0x1B), Key(VK_ESCAPE, 0x1B)}},
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Key(VK_UP), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_LEFT)}},
        {"application arrows", "\x1bOA\x1bOD", {Key(VK_UP), Key(VK_LEFT)}},
        {"shift arrows", "\x1b[1;2C\x1b[1;2D", {Key(VK_RIGHT, 0, S), Key(VK_LEFT, 0, S)}},
        {"ctrl shift arrow", "\x1b[1;6C", {Key(VK_RIGHT, 0, S | C)}},
        {"alt arrow", "\x1b[1;3A", {Key(VK_UP, 0, A)}},
        {"home end", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1b[7~\x1b[8~",
         {Key(VK_HOME), Key(VK_END), Key(VK_HOME), Key(VK_END), Key(VK_HOME), Key(VK_HOME), Key(VK_END)}},
        {"ctrl home, shift end", "\x1b[1;5H\x1b[1;2F", {Key(VK_HOME, 0, C), Key(VK_END, 0, S)}},
        {"insert delete", "\x1b[2~\x1b[3~\x1b[3;2~", {Key(VK_INSERT), Key(VK_DELETE), Key(VK_DELETE, 0, S)}},
        {"page keys", "\x1b[5~\x1b[6~\x1b[5;5~\x1b[6;2~",
         {Key(VK_PRIOR), Key(VK_NEXT), Key(VK_PRIOR, 0, C), Key(VK_NEXT, 0, S)}},
        {"f1-f4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Key(VK_F1), Key(VK_F2), Key(VK_F3), Key(VK_F4)}},
        {"alt f4 two ways", "\x1b[1;3S\x1b\x1bOS", {Key(VK_F4, 0, A), Key(VK_ESCAPE, 0x1B), Key(VK_F4)}},
        {"f5-f12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         {Key(VK_F5), Key(VK_F6), Key(VK_F7), Key(VK_F8), Key(VK_F9), Key(VK_F10), Key(VK_F11), Key(VK_F12)}},
        {"shift f10", "\x1b[21;2~", {Key(VK_F10, 0, S)}},
        {"linux console f1", "\x1b[[A\x1b[[E", {Key(VK_F1), Key(VK_F5)}},
        {"keypad enter", "\x1bOM", {Key(VK_RETURN, 0x0D)}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decode(c.bytes, false), c.events) << c.name;
        EXPECT_EQ(Decode(c.bytes, true), c.events) << c.name << " (byte by byte)";
    }
}

TEST(TtyInputDecoder, MouseReportsBecomePixelPositions) {
    using M = MouseAction;
    // The first number holds the button plus 4 for shift, 8 for alt, 16 for ctrl, 32 for motion
    // and 64 for the wheel, so 24 is a left click with alt and ctrl. Cells count from 1: 11;4 is
    // column 10, row 3. A final M is a press, m a release. The old style sends three bytes, each
    // raised by 32: 0x2a is 42 - 32 = 10, hence column 9, and button byte 0x23 gives 3, a release.
    const DecodeCase cases[] = {
        {"press and release", "\x1b[<0;11;4M\x1b[<0;11;4m", {Mouse(M::Down, 10, 3), Mouse(M::Up, 10, 3)}},
        {"drag", "\x1b[<32;12;5M", {Mouse(M::Move, 11, 4)}},
        {"shift click", "\x1b[<4;1;1M", {Mouse(M::Down, 0, 0, S)}},
        {"ctrl and alt click", "\x1b[<24;2;2M", {Mouse(M::Down, 1, 1, C | A)}},
        {"wheel", "\x1b[<64;5;6M\x1b[<65;5;6M", {Mouse(M::WheelUp, 4, 5), Mouse(M::WheelDown, 4, 5)}},
        {"right and middle buttons ignored", "\x1b[<2;5;6M\x1b[<2;5;6m\x1b[<1;5;6M\x1b[<34;5;6M", {}},
        {"horizontal wheel ignored", "\x1b[<66;5;6M\x1b[<67;5;6M", {}},
        {"outside clamps", "\x1b[<0;500;300M\x1b[<0;0;0m", {Mouse(M::Down, 99, 29), Mouse(M::Up, 0, 0)}},
        {"huge numbers clamp", "\x1b[<0;99999999999999999999;1M", {Mouse(M::Down, 99, 0)}},
        {"too few fields", "\x1b[<0;5M", {}},
        {"old-style report", "\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25", {Mouse(M::Down, 9, 4), Mouse(M::Up, 9, 4)}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decode(c.bytes, false), c.events) << c.name;
        EXPECT_EQ(Decode(c.bytes, true), c.events) << c.name << " (byte by byte)";
    }
}

TEST(TtyInputDecoder, BracketedPasteIsOneEventWithItsBytes) {
    // Bytes that begin like the end marker but turn out otherwise, such as the 20x row, must come
    // back as text. The same holds for a marker cut short when the wait ends. An end marker with
    // no paste open produces nothing.
    const DecodeCase cases[] = {
        {"plain", "\x1b[200~(a b)\r\n(c)\x1b[201~", {Paste("(a b)\r\n(c)")}},
        {"escape sequences inside stay text", "\x1b[200~\x1b[A\x1b[20x\x1b[201~", {Paste("\x1b[A\x1b[20x")}},
        {"empty", "\x1b[200~\x1b[201~", {Paste("")}},
        {"keys around it", "x\x1b[200~y\x1b[201~z", {Key('X', 'x'), Paste("y"), Key('Z', 'z')}},
        {"never closed: ends when the wait runs out", "\x1b[200~abc\x1b[20", {Paste("abc\x1b[20")}},
        {"stray end marker", "\x1b[201~q", {Key('Q', 'q')}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decode(c.bytes, false), c.events) << c.name;
        EXPECT_EQ(Decode(c.bytes, true), c.events) << c.name << " (byte by byte)";
    }
}

TEST(TtyInputDecoder, PasteBeyondTheCapIsCut) {
    TtyInputDecoder decoder;
    std::string chunk(64 * 1024, 'x');
    decoder.Feed("\x1b[200~", 6);
    // Sends at least three chunks, 192 KiB, more than the cap allows.
    for (size_t sent = 0; sent < TtyInputDecoder::MaxPaste + 3 * chunk.size(); sent += chunk.size())
        decoder.Feed(chunk.data(), chunk.size());
    // Reaching the cap must not end the paste, or the rest of the text would be typed as keys.
    EXPECT_TRUE(decoder.InPaste());
    decoder.Feed("\x1b[201~", 6);
    InputEvent e;
    ASSERT_TRUE(decoder.Next(&e));
    EXPECT_EQ(e.kind, EventKind::Paste);
    EXPECT_EQ(e.text.size(), TtyInputDecoder::MaxPaste);
    // The cut bytes are gone for good: they form neither a second paste nor key presses.
    EXPECT_FALSE(decoder.Next(&e));
    EXPECT_FALSE(decoder.Waiting());
}

TEST(TtyInputDecoder, BadInputTypesNothing) {
    // Broken bytes are dropped, and the key after them must still arrive. The literals are split
    // before a, b and c because those are hex digits and would otherwise join the preceding \x
    // escape. A control byte inside a sequence abandons the sequence but still acts as its own
    // key, here Enter.
    const DecodeCase cases[] = {
        {"invalid utf-8", "\xFF\xC0\xAF\x80\xED\xA0\x80" "a", {Key('A', 'a')}},
        {"truncated utf-8 then key", "\xE2\x82" "b", {Key('B', 'b')}},
        {"unknown sequences", "\x1b[99~\x1b[?1;2c\x1b[>0;95;0c\x1b[1;5X\x1bOz", {}},
        {"overlong sequence skipped to its end",
         "\x1b[" + std::string(200, '1') + "~k", {Key('K', 'k')}},
        {"sequence broken by a control byte", "\x1b[1\rx", {Key(VK_RETURN, 0x0D), Key('X', 'x')}},
        {"unused control keys", "\x1c\x1d\x1e\x1f", {}},
        {"alt with nonsense byte", "\x1b\xFF" "c", {Key(VK_ESCAPE, 0x1B), Key('C', 'c')}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decode(c.bytes, false), c.events) << c.name;
        EXPECT_EQ(Decode(c.bytes, true), c.events) << c.name << " (byte by byte)";
    }
}

TEST(TtyInputDecoder, AnUnfinishedSequenceWaitsUntilGivenUp) {
    // One prefix for each thing that can be cut short: escape, key sequences, a UTF-8 character, a
    // mouse report and an open paste.
    const char* partials[] = {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\xE2\x82", "\x1b[<0;1", "\x1b[200~ab"};
    for (const char* partial : partials) {
        TtyInputDecoder decoder;
        decoder.Feed(partial, strlen(partial));
        InputEvent e;
        EXPECT_FALSE(decoder.Next(&e)) << Describe(e);
        EXPECT_TRUE(decoder.Waiting()) << partial;
        decoder.GiveUp();
        EXPECT_FALSE(decoder.Waiting()) << partial;
    }
    // The same split without giving up: the third byte completes the arrow, and nothing is left
    // waiting.
    TtyInputDecoder decoder;
    decoder.Feed("\x1b", 1);
    decoder.Feed("[", 1);
    decoder.Feed("B", 1);
    EXPECT_EQ(Drain(decoder), std::vector<std::string>{Key(VK_DOWN)});
    EXPECT_FALSE(decoder.Waiting());
}

TEST(TtyInputDecoder, AFloodOfKeysLosesNothing) {
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += i % 3 == 0 ? "\x1b[C" : i % 3 == 1 ? "x" : "\xC3\xA9";
    TtyInputDecoder decoder;
    // Three keys take 3 + 1 + 2 = 6 bytes and 4093 is one more than a multiple of 6, so each cut
    // falls one byte later in the pattern, landing inside arrows and two-byte characters as well
    // as between keys. Nothing is drained until the end, so the queue has to hold all 20000
    // events.
    for (size_t at = 0; at < flood.size(); at += 4093) decoder.Feed(flood.data() + at, std::min<size_t>(4093, flood.size() - at));
    std::vector<std::string> got = Drain(decoder);
    ASSERT_EQ(got.size(), 20000u);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(got[i], i % 3 == 0 ? Key(VK_RIGHT) : i % 3 == 1 ? Key('X', 'x') : Key(VK_PACKET, 0xE9)) << i;
}

TEST(TtyInputDecoder, ArbitraryBytesGiveOnlyWellFormedEvents) {
    // Escape-heavy noise, cut into reads of any length, with waits given up between some.
    uint32_t seed = 12345;
    // A fixed seed makes a failure repeatable. The comma steps the seed first and then returns 15
    // of its upper bits, since the low bits of such a generator repeat after short cycles.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const char alphabet[] = "\x1b[<;0123456789~MmABCDHFPQRSZO\xC3\xA9\xE2\x82\xAC\xFF\x80\r\t\x7f a200201";
    TtyInputDecoder decoder;
    decoder.SetScreenSize(7, 5);
    for (int round = 0; round < 3000; ++round) {
        std::string chunk;
        int length = static_cast<int>(next() % 40);
        // The - 1 keeps the literal's closing zero byte out of the draw.
        for (int i = 0; i < length; ++i) chunk.push_back(alphabet[next() % (sizeof alphabet - 1)]);
        decoder.Feed(chunk.data(), chunk.size());
        // About one round in five gives up; otherwise a partial sequence carries over into the
        // next chunk.
        if (next() % 5 == 0) decoder.GiveUp();
        InputEvent e;
        while (decoder.Next(&e)) {
            switch (e.kind) {
                case EventKind::Key:
                    ASSERT_NE(e.vk, 0u) << Describe(e);
                    ASSERT_LE(e.ch, 0x10FFFFu) << Describe(e);
                    break;
                case EventKind::Mouse:
                    // On a screen of 7 by 5 cells, the cell centres run from 4 to 52 across and
                    // from 8 to 72 down.
                    ASSERT_GE(e.x, 4) << Describe(e);
                    ASSERT_LE(e.x, 6 * 8 + 4) << Describe(e);
                    ASSERT_GE(e.y, 8) << Describe(e);
                    ASSERT_LE(e.y, 4 * 16 + 8) << Describe(e);
                    break;
                case EventKind::Paste:
                    ASSERT_LE(e.text.size(), TtyInputDecoder::MaxPaste);
                    break;
                case EventKind::Resize:
                    // FAIL returns from the test, so these cases need no break.
                    FAIL() << "the decoder never reports a resize";
                case EventKind::SessionEnd:
                    FAIL() << "the decoder never ends the session";
                case EventKind::SurfaceClosed:
                case EventKind::SurfacePlaced:
                case EventKind::SurfaceActivated:
                    FAIL() << "a terminal has no surfaces to close or place";
                case EventKind::ClipboardOffer:
                    FAIL() << "a terminal cannot tell what other programs copy";
            }
        }
    }
    // Whatever state the noise left behind, even an open paste, one call must clear it.
    decoder.GiveUp();
    EXPECT_FALSE(decoder.Waiting());
}

}  // namespace
}  // namespace platform
