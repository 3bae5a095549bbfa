/*
 * Turns the raw bytes read from the terminal into key, mouse and paste events. Feed appends bytes
 * to pending and decodes as far as they are certain; finished events queue up until Next hands
 * them out in order. Each decoding step returns how many bytes it used, and 0 means that more must
 * come first, so a sequence cut between two reads stays in pending. GiveUp ends that wait by
 * decoding again with final set, which takes a cut sequence for what it is so far. A paste is
 * gathered apart, across as many reads as it takes.
 */
#include "platform/frontend/tty/tty_input_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// The marker that closes a bracketed paste, 6 bytes without the terminating zero. Its opening
// partner is met in DecodeCsi as code 200.
constexpr char pasteEnd[] = "\x1b[201~";
constexpr size_t pasteEndLength = sizeof(pasteEnd) - 1;
// A control sequence longer than this is no key; it is skipped to its end.
constexpr size_t maxSequence = 64;

bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// xterm's modifier parameter: 1 + (shift 1 | alt 2 | ctrl 4 | meta 8).
UINT ModsFromParam(long param) {
    // 5 gives bits 4, so Ctrl; 10 gives bits 9, so Shift and Alt. Meta counts as Alt.
    if (param <= 1) return 0;
    long bits = param - 1;
    UINT mods = 0;
    if (bits & 1) mods |= KMOD_SHIFT;
    if (bits & (2 | 8)) mods |= KMOD_ALT;
    if (bits & 4) mods |= KMOD_CTRL;
    return mods;
}

struct CsiParams {
    char marker = 0;  // '<', '?', '>' or '=' before the numbers
    std::vector<long> values;
    // A value of 0 counts as left out, since ParseParams stores 0 for an empty field.
    long At(size_t i, long fallback) const {
        return i < values.size() && values[i] > 0 ? values[i] : fallback;
    }
};

// "n;n:sub;n" with an optional private marker; sub-parameters are ignored.
CsiParams ParseParams(const unsigned char* p, size_t n) {
    // "1;5" gives 1 and 5, "4:3;5" gives 4 and 5. The last value is pushed after the loop, so
    // values holds at least one entry even for empty input, which DecodeSs3 relies on. The cap at
    // 1000000 keeps a long run of digits from overflowing.
    CsiParams params;
    size_t i = 0;
    if (n > 0 && (p[0] == '<' || p[0] == '?' || p[0] == '>' || p[0] == '=')) params.marker = static_cast<char>(p[i++]);
    long value = 0;
    bool inSub = false;
    for (; i < n; ++i) {
        if (p[i] >= '0' && p[i] <= '9') {
            if (!inSub) value = std::min(value * 10 + (p[i] - '0'), 1000000L);
        } else if (p[i] == ';') {
            params.values.push_back(value);
            value = 0;
            inSub = false;
        } else if (p[i] == ':') {
            inSub = true;
        }
    }
    params.values.push_back(value);
    return params;
}

UINT TildeKey(long code) {
    // The codes have gaps at 16 and 22, hence three ranges for the function keys: 15 is F5, 17 is
    // F6, 23 is F11. 0 means no key.
    switch (code) {
        case 1: case 7: return VK_HOME;
        case 2: return VK_INSERT;
        case 3: return VK_DELETE;
        case 4: case 8: return VK_END;
        case 5: return VK_PRIOR;
        case 6: return VK_NEXT;
        case 11: case 12: case 13: case 14: case 15: return VK_F1 + (code - 11);
        case 17: case 18: case 19: case 20: case 21: return VK_F6 + (code - 17);
        case 23: case 24: return VK_F11 + (code - 23);
        default: return 0;
    }
}

UINT LetterKey(unsigned char final) {
    switch (final) {
        case 'A': return VK_UP;
        case 'B': return VK_DOWN;
        case 'C': return VK_RIGHT;
        case 'D': return VK_LEFT;
        case 'H': return VK_HOME;
        case 'F': return VK_END;
        case 'P': return VK_F1;
        case 'Q': return VK_F2;
        case 'R': return VK_F3;
        case 'S': return VK_F4;
        default: return 0;
    }
}

}  // namespace

void TtyInputDecoder::SetScreenSize(int newCols, int newRows) {
    // At least 1 each, so that the upper bound in PushMouse's clamp never falls below 0.
    cols = std::max(newCols, 1);
    rows = std::max(newRows, 1);
}

void TtyInputDecoder::Feed(const char* bytes, size_t length) {
    pending.append(bytes, length);
    Decode(false);
}

bool TtyInputDecoder::Next(InputEvent* event) {
    if (events.empty()) return false;
    *event = std::move(events.front());
    events.pop_front();
    return true;
}

// For the caller to use once the rest of a sequence has failed to come in time. Clearing pending
// and skipping keeps the leftovers from joining, or swallowing, the next key.
void TtyInputDecoder::GiveUp() {
    Decode(true);
    pending.clear();
    skipping = false;
}

void TtyInputDecoder::Decode(bool final) {
    // An open paste must be closed on final even when no bytes are pending, hence the second
    // condition. Used bytes are only counted in head and erased together at the end, or before a
    // paste, where TakePaste expects its text at the front of pending.
    while (head < pending.size() || (inPaste && final)) {
        if (inPaste) {
            pending.erase(0, head);
            head = 0;
            TakePaste(final);
            if (inPaste) return;
            continue;
        }
        size_t used = DecodeOne(final);
        if (used == 0) break;
        head += used;
    }
    pending.erase(0, head);
    head = 0;
}

void TtyInputDecoder::TakePaste(bool final) {
    size_t end = pending.find(pasteEnd);
    // Without the marker the last 6 bytes are held back, as they may be its beginning: of 100
    // pending bytes 94 are taken. On final there is no more to wait for and all are taken.
    size_t take = end != std::string::npos ? end
                  : final                  ? pending.size()
                  : pending.size() > pasteEndLength ? pending.size() - pasteEndLength
                                                    : 0;
    // Text beyond MaxPaste is dropped, but still consumed, so the end marker is found however long
    // the paste is.
    if (paste.size() < MaxPaste) paste.append(pending, 0, std::min(take, MaxPaste - paste.size()));
    if (end == std::string::npos && !final) {
        pending.erase(0, take);
        return;
    }
    pending.erase(0, end != std::string::npos ? end + pasteEndLength : take);
    InputEvent event;
    event.kind = EventKind::Paste;
    event.text.swap(paste);
    events.push_back(std::move(event));
    inPaste = false;
}

size_t TtyInputDecoder::DecodeOne(bool final) {
    const auto* p = reinterpret_cast<const unsigned char*>(pending.data() + head);
    size_t n = pending.size() - head;
    // The tail of an over-long sequence is thrown away up to its final byte, over several reads if
    // need be; otherwise it would arrive as typed characters.
    if (skipping) {
        for (size_t i = 0; i < n; ++i)
            if (IsFinalByte(p[i])) {
                skipping = false;
                return i + 1;
            }
        return n;
    }
    if (p[0] == 0x1B) return DecodeEscape(final);
    if (p[0] < 0x80) {
        PushAsciiKey(p[0], 0);
        return 1;
    }
    // A character cut between reads waits for its last bytes; an invalid byte is no key.
    if (IsUtf8Prefix(std::string_view(pending.data() + head, n)) && !final) return 0;
    size_t pos = 0;
    uint32_t ch = DecodeUtf8(pending.data() + head, n, &pos);
    if (ch != InvalidUtf8Byte) PushKey(VK_PACKET, ch, 0);
    return pos;
}

size_t TtyInputDecoder::DecodeEscape(bool final) {
    const auto* p = reinterpret_cast<const unsigned char*>(pending.data() + head);
    size_t n = pending.size() - head;
    // A lone ESC may be the Esc key or the start of a sequence; only final settles it.
    if (n == 1) {
        if (!final) return 0;
        PushKey(VK_ESCAPE, 0x1B, 0);
        return 1;
    }
    if (p[1] == '[') return DecodeCsi(2, final);
    if (p[1] == 'O') return DecodeSs3(final);
    // Only the first ESC is used, as the second may start a sequence of its own: ESC ESC [ A gives
    // Esc, then Up.
    if (p[1] == 0x1B) {
        PushKey(VK_ESCAPE, 0x1B, 0);
        return 1;
    }
    if (p[1] < 0x80) {
        PushAsciiKey(p[1], KMOD_ALT);
        return 2;
    }
    if (IsUtf8Prefix(std::string_view(pending.data() + head + 1, n - 1)) && !final) return 0;
    size_t pos = 1;
    uint32_t ch = DecodeUtf8(pending.data() + head, n, &pos);
    // The ESC stands alone as a key, and the invalid byte is left for the next round.
    if (ch == InvalidUtf8Byte) {
        PushKey(VK_ESCAPE, 0x1B, 0);
        return 1;
    }
    PushKey(VK_PACKET, ch, KMOD_ALT);
    return pos;
}

size_t TtyInputDecoder::DecodeCsi(size_t start, bool final) {
    const auto* p = reinterpret_cast<const unsigned char*>(pending.data() + head);
    size_t n = pending.size() - head;
    if (n == start) {
        if (!final) return 0;
        PushAsciiKey('[', KMOD_ALT);  // Alt+[ and nothing after it
        return n;
    }
    // The old mouse report: ESC [ M and three bytes of button, column and row.
    if (p[start] == 'M') {
        if (n < start + 4) return final ? n : 0;
        // Each byte is sent with 32 added, and positions count from 1, so byte 33 is column 0. In
        // the button, 4, 8 and 16 are modifiers, 32 marks motion and 64 the wheel; low bits of 3
        // are a release, which doesn't tell the button.
        int button = p[start + 1] - 32;
        UINT mods = (button & 4 ? KMOD_SHIFT : 0) | (button & 8 ? KMOD_ALT : 0) | (button & 16 ? KMOD_CTRL : 0);
        long col = static_cast<long>(p[start + 2]) - 33, row = static_cast<long>(p[start + 3]) - 33;
        if (button & 64) {
            if ((button & 3) < 2) PushMouse((button & 3) == 0 ? MouseAction::WheelUp : MouseAction::WheelDown, col, row, mods);
        } else if (button & 32) {
            if ((button & 3) == 0) PushMouse(MouseAction::Move, col, row, mods);
        } else if ((button & 3) == 3) {
            PushMouse(MouseAction::Up, col, row, mods);
        } else if ((button & 3) == 0) {
            PushMouse(MouseAction::Down, col, row, mods);
        }
        return start + 4;
    }
    size_t i = start;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x3F) ++i;
    if (i == n) {
        // The limit is tested only while the final byte is still missing; a long sequence that is
        // complete is parsed as usual.
        if (i - start > maxSequence) {
            skipping = true;
            return n;
        }
        return final ? n : 0;
    }
    if (!IsFinalByte(p[i])) return i;  // broken off by a byte no sequence holds: drop what came
    unsigned char finalByte = p[i];
    CsiParams params = ParseParams(p + start, i - start);
    size_t used = i + 1;
    // The SGR mouse report: button bits as above but plain decimal numbers, and the release is
    // told by a final 'm' instead of button 3. ESC [ < 0 ; 10 ; 5 M is a press at column 9, row 4.
    if (params.marker == '<') {
        if ((finalByte == 'M' || finalByte == 'm') && params.values.size() >= 3) {
            long button = params.values[0];
            UINT mods = (button & 4 ? KMOD_SHIFT : 0) | (button & 8 ? KMOD_ALT : 0) | (button & 16 ? KMOD_CTRL : 0);
            long col = params.values[1] - 1, row = params.values[2] - 1;
            bool release = finalByte == 'm';
            if (button & 64) {
                if (!release && (button & 3) < 2)
                    PushMouse((button & 3) == 0 ? MouseAction::WheelUp : MouseAction::WheelDown, col, row, mods);
            } else if (button & 32) {
                if ((button & 3) == 0) PushMouse(MouseAction::Move, col, row, mods);
            } else if ((button & 3) == 0) {
                PushMouse(release ? MouseAction::Up : MouseAction::Down, col, row, mods);
            }
        }
        return used;
    }
    if (params.marker != 0) return used;  // a report meant for someone else
    UINT mods = ModsFromParam(params.At(1, 1));
    if (finalByte == '~') {
        long code = params.At(0, 0);
        if (code == 200) {
            // Decode sees this on its next round and hands what follows to TakePaste instead of
            // reading it as keys.
            inPaste = true;
            paste.clear();
        } else if (UINT vk = TildeKey(code)) {
            PushKey(vk, 0, mods);
        }
    } else if (finalByte == 'Z') {
        PushKey(VK_TAB, 0, KMOD_SHIFT | mods);
    } else if (finalByte == '[' && i == start) {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (n < used + 1) return final ? n : 0;
        // The second '[' was itself taken as the final byte, so the letter lies just past used.
        if (p[used] >= 'A' && p[used] <= 'E') PushKey(VK_F1 + (p[used] - 'A'), 0, 0);
        return used + 1;
    } else if (UINT vk = LetterKey(finalByte)) {
        PushKey(vk, 0, mods);
    }
    return used;
}

size_t TtyInputDecoder::DecodeSs3(bool final) {
    const auto* p = reinterpret_cast<const unsigned char*>(pending.data() + head);
    size_t n = pending.size() - head;
    size_t i = 2;
    while (i < n && p[i] >= '0' && p[i] <= ';' && i < maxSequence) ++i;
    if (i == n) {
        if (!final) return 0;
        if (n == 2) PushAsciiKey('O', KMOD_ALT);
        return n;
    }
    if (!IsFinalByte(p[i])) return i;
    CsiParams params = ParseParams(p + 2, i - 2);
    // The modifier is the last number, whether it stands alone or second: ESC O 5 P and ESC O 1 ;
    // 5 P are both Ctrl+F1.
    UINT mods = ModsFromParam(params.values.back());
    if (p[i] == 'M') {
        PushKey(VK_RETURN, 0x0D, mods);
    } else if (UINT vk = LetterKey(p[i])) {
        PushKey(vk, 0, mods);
    }
    return i + 1;
}

void TtyInputDecoder::PushKey(UINT vk, uint32_t ch, UINT mods) {
    InputEvent event;
    event.kind = EventKind::Key;
    event.vk = vk;
    event.ch = ch;
    event.mods = mods;
    events.push_back(std::move(event));
}

void TtyInputDecoder::PushAsciiKey(unsigned char b, UINT extraMods) {
    UINT vk;
    uint32_t ch = b;
    UINT mods = extraMods;
    if (b == 0x0D) {
        vk = VK_RETURN;
    } else if (b == 0x09) {
        vk = VK_TAB;
    } else if (b == 0x7F || b == 0x08) {
        vk = VK_BACK, ch = 0x08;
    } else if (b == 0x1B) {
        vk = VK_ESCAPE;
    } else if (b == 0x00) {
        vk = VK_SPACE, ch = 0, mods |= KMOD_CTRL;
    } else if (b <= 0x1A) {
        // 0x01 is Ctrl+A, 0x1A is Ctrl+Z.
        vk = 'A' + (b - 1), mods |= KMOD_CTRL;
    } else if (b < 0x20) {
        return;  // Ctrl with \ ] ^ _ means nothing here
    } else if (b == ' ') {
        vk = VK_SPACE;
    } else if (b >= 'a' && b <= 'z') {
        vk = b - 'a' + 'A';
    } else if (b >= 'A' && b <= 'Z') {
        // The byte shows Shift only for letters; shifted punctuation goes as its character.
        vk = b, mods |= KMOD_SHIFT;
    } else if (b >= '0' && b <= '9') {
        vk = b;
    } else {
        vk = VK_PACKET;
    }
    // The core makes Alt keys menu keys from vk alone; only a key known by its
    // character keeps it.
    if ((extraMods & KMOD_ALT) && vk != VK_PACKET) ch = 0;
    PushKey(vk, ch, mods);
}

void TtyInputDecoder::PushMouse(MouseAction action, long col, long row, UINT mods) {
    // Reports outside the screen are pulled to its nearest edge cell. The event carries the middle
    // of the cell in the core's units, so dividing by the cell size gives the same cell back.
    col = std::clamp(col, 0L, static_cast<long>(cols - 1));
    row = std::clamp(row, 0L, static_cast<long>(rows - 1));
    InputEvent event;
    event.kind = EventKind::Mouse;
    event.action = action;
    event.x = static_cast<int>(col) * CellFrontEnd::CellWidth + CellFrontEnd::CellWidth / 2;
    event.y = static_cast<int>(row) * CellFrontEnd::CellHeight + CellFrontEnd::CellHeight / 2;
    event.mods = mods;
    events.push_back(std::move(event));
}

}  // namespace platform
