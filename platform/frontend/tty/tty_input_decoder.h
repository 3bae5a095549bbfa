// Terminal input bytes to input events: keys (with xterm's modifier forms),
// SGR mouse reports and bracketed paste. A pure state machine: it is fed bytes
// and told when the wait for the rest of a sequence has run out; it never
// reads or waits itself.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/frontend/frontend.h"

namespace platform {

class TtyInputDecoder {
  public:
    // Pasted text beyond this many bytes is dropped.
    static constexpr size_t MaxPaste = 1 << 20;

    // Mouse reports are clamped to this screen (cells).
    void SetScreenSize(int cols, int rows);

    void Feed(const char* bytes, size_t length);
    // The next decoded event, if any.
    bool Next(InputEvent* event);

    // A sequence has begun and its end has not arrived (a lone ESC, part of a
    // UTF-8 character or of a control sequence, an open paste).
    bool Waiting() const { return pending.size() > head || inPaste; }
    bool InPaste() const { return inPaste; }
    // The rest is not coming: a lone ESC is the Esc key, an open paste ends
    // with what arrived, anything else unfinished is dropped.
    void GiveUp();

  private:
    // Decodes one item at the front of pending; 0 when it is incomplete.
    size_t DecodeOne(bool final);
    size_t DecodeEscape(bool final);
    size_t DecodeCsi(size_t start, bool final);
    size_t DecodeSs3(bool final);
    void TakePaste(bool final);
    void Decode(bool final);

    void PushKey(UINT vk, uint32_t ch, UINT mods);
    void PushAsciiKey(unsigned char byte, UINT extraMods);
    void PushMouse(MouseAction action, long col, long row, UINT mods);

    std::string pending;
    size_t head = 0;  // bytes of pending already decoded in this pass
    bool inPaste = false;
    bool skipping = false;  // inside an overlong control sequence, up to its final byte
    std::string paste;
    std::deque<InputEvent> events;
    int cols = 80;
    int rows = 24;
};

}  // namespace platform
