// The X CLIPBOARD selection. Copied text is served while we own it (as
// UTF8_STRING, STRING in Latin-1 and TARGETS, large texts through INCR in
// chunks); text is fetched from another owner with a deadline, the other
// events that come meanwhile handed back to the caller; losing ownership is
// noticed.
#pragma once

#include <X11/Xlib.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Texts fetched from other programs are cut to this many bytes.
constexpr size_t MaxFetchedText = 1 << 20;
// Texts larger than this go out through INCR.
constexpr size_t ClipboardChunk = 16 * 1024;

// Latin-1 for STRING: characters beyond it (and invalid bytes) become '?'.
std::string Latin1FromUtf8(const std::string& utf8);
std::string Utf8FromLatin1(const std::string& latin1);

class X11Clipboard {
  public:
    X11Clipboard(Display* display, Window window);

    // The program copied text: take the selection and serve it.
    void Offer(const std::string& utf8, Time time);
    bool Owned() const { return owned; }
    // Another program owns the selection (it may have text on offer).
    bool OtherOwner() const;
    // The selection's owner now, None when nobody offers anything.
    Window Owner() const;

    // Serves requests and keeps ownership current; true when the event was the clipboard's.
    bool Handle(const XEvent& event);

    // The text another owner offers, asked for as UTF8_STRING, then STRING.
    // Waits at most timeoutMs in all; other events go to `other` meanwhile.
    bool Fetch(std::string* text, Time time, int timeoutMs, const std::function<void(const XEvent&)>& other);

    // Requests answered and INCR transfers under way, for tests.
    size_t PendingTransfers() const { return transfers.size(); }

  private:
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
        std::string data;
        size_t sent = 0;
        bool finished = false;  // the closing empty chunk is written
    };

    void Serve(const XSelectionRequestEvent& request);
    bool ContinueTransfer(const XPropertyEvent& event);
    bool WaitFor(int type, Atom atom, XEvent* found, int64_t deadline,
                 const std::function<void(const XEvent&)>& other);
    bool Convert(Atom target, std::string* text, Time time, int64_t deadline,
                 const std::function<void(const XEvent&)>& other);

    Display* display;
    Window window;
    Atom clipboard, targets, utf8String, incr, pasteProperty;
    bool owned = false;
    Time ownedSince = CurrentTime;
    std::string text;
    std::vector<Transfer> transfers;
};

}  // namespace platform
