// The CLIPBOARD selection's owner side and requester side.
#include "platform/frontend/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#undef CursorShape  // an Xlib constant; the seam names a type so
#include <poll.h>
#include <time.h>

#include <algorithm>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// A monotonic clock keeps deadlines right when the wall clock is changed.
int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Answers a request; property None tells the requester it was refused. With NoEventMask the event
// goes to the client that created the requestor window.
void Notify(Display* display, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

}  // namespace

std::string Latin1FromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        // An invalid byte decodes to a value far above 0xFF, so the test below turns it into '?'
        // as well.
        uint32_t ch = DecodeUtf8(utf8.data(), utf8.size(), &pos);
        out += ch <= 0xFF ? static_cast<char>(ch) : '?';
    }
    return out;
}

std::string Utf8FromLatin1(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    // Latin-1 bytes equal their code points, so 0xE9 becomes C3 A9. The loop variable must be
    // unsigned, or bytes from 0x80 up would turn into huge code points.
    for (unsigned char c : latin1) AppendUtf8(&out, c);
    return out;
}

X11Clipboard::X11Clipboard(Display* display, Window window) : display(display), window(window) {
    // One round trip for all of them.
    const char* names[] = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "INCR", "ZORNPAD_PASTE"};
    // Must stay in the same order as names, as the two are matched by index.
    Atom* atoms[] = {&clipboard, &targets, &utf8String, &incr, &pasteProperty};
    Atom interned[5] = {};
    XInternAtoms(display, const_cast<char**>(names), 5, False, interned);
    for (int i = 0; i < 5; ++i) *atoms[i] = interned[i];
}

void X11Clipboard::Offer(const std::string& utf8, Time time) {
    text = utf8;
    XSetSelectionOwner(display, clipboard, window, time);
    // The server ignores a claim with an outdated time and reports no error, so ownership is known
    // only by asking back.
    owned = XGetSelectionOwner(display, clipboard) == window;
    ownedSince = time;
}

bool X11Clipboard::OtherOwner() const {
    Window owner = Owner();
    return owner != None && owner != window;
}

Window X11Clipboard::Owner() const { return XGetSelectionOwner(display, clipboard); }

// Runs the owner side, both from the event loop and from within WaitFor, so other programs are
// still served while this one waits for a paste. False leaves the event to the caller.
bool X11Clipboard::Handle(const XEvent& event) {
    switch (event.type) {
        case SelectionClear:
            if (event.xselectionclear.selection != clipboard) return false;
            // Transfers under way go on, as each holds its own copy of the data.
            owned = false;  // another program copied
            return true;
        case SelectionRequest:
            Serve(event.xselectionrequest);
            return true;
        case PropertyNotify:
            return ContinueTransfer(event.xproperty);
        case DestroyNotify: {
            // A requester that went away mid-transfer takes its transfers with it.
            Window gone = event.xdestroywindow.window;
            // A changed count shows whether the window had any transfer; if not, the event is left
            // to the caller.
            size_t before = transfers.size();
            std::erase_if(transfers, [gone](const Transfer& t) { return t.requestor == gone; });
            return transfers.size() != before;
        }
    }
    return false;
}

// Every path sends exactly one Notify, after the property is written, because the requester reads
// it on that event.
void X11Clipboard::Serve(const XSelectionRequestEvent& request) {
    // Old requesters name no property: the target's name serves.
    const Atom property = request.property != None ? request.property : request.target;
    // A request dated before our claim is refused: with ownedSince 5000, one at 4000 fails.
    // CurrentTime on either side carries no date to compare, so it passes.
    const bool ours = owned && request.selection == clipboard &&
                      (request.time == CurrentTime || ownedSince == CurrentTime || request.time >= ownedSince);
    if (!ours) {
        Notify(display, request, None);
        return;
    }
    if (request.target == targets) {
        // Xlib takes format 32 data as an array of longs, which Atom matches, even where a long
        // has 64 bits.
        const Atom offered[] = {targets, utf8String, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
        Notify(display, request, property);
        return;
    }
    std::string data;
    if (request.target == utf8String) data = text;
    else if (request.target == XA_STRING) data = Latin1FromUtf8(text);
    else {
        Notify(display, request, None);
        return;
    }
    // A text of exactly 16384 bytes still goes out whole; 16385 bytes start an INCR transfer.
    if (data.size() <= ClipboardChunk) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        Notify(display, request, property);
        return;
    }
    // Too large for one request: announce the size, then a chunk each time
    // the requester deletes the property.
    XSelectInput(display, request.requestor, PropertyChangeMask | StructureNotifyMask);
    // A long for the same reason as the atoms above: format 32 is read in units of long.
    const long size = static_cast<long>(data.size());
    XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    // The transfer takes the data with it, so a later Offer cannot change a text that is half
    // sent.
    transfers.push_back(Transfer{request.requestor, property, request.target, std::move(data)});
    Notify(display, request, property);
}

// Moves one transfer a step on, driven by the requester deleting the property. Window and property
// together identify the transfer, so one window can have several running.
bool X11Clipboard::ContinueTransfer(const XPropertyEvent& event) {
    if (event.state != PropertyDelete) return false;
    for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if (it->requestor != event.window || it->property != event.atom) continue;
        // This deletion acknowledges the empty chunk, so nothing more is to be sent.
        if (it->finished) {
            transfers.erase(it);
            return true;
        }
        // 40000 bytes go out as 16384, 16384, 7232 and then 0, the last being the end mark.
        size_t length = std::min(ClipboardChunk, it->data.size() - it->sent);
        XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->data.data() + it->sent), static_cast<int>(length));
        it->sent += length;
        // An empty chunk ends the transfer.
        if (length == 0) it->finished = true;
        return true;
    }
    return false;
}

// Returns true with the awaited event in found. On false, found may hold some unrelated event, as
// it also serves as the buffer for those passed on.
bool X11Clipboard::WaitFor(int type, Atom atom, XEvent* found, int64_t deadline,
                           const std::function<void(const XEvent&)>& other) {
    for (;;) {
        // The queue is emptied before polling: events Xlib has already read would not make the
        // connection readable. XPending also flushes pending output, such as replies sent by
        // Handle.
        while (XPending(display) > 0) {
            XNextEvent(display, found);
            if (found->type == type && type == SelectionNotify && found->xselection.requestor == window &&
                found->xselection.selection == clipboard)
                return true;
            if (found->type == type && type == PropertyNotify && found->xproperty.window == window &&
                found->xproperty.atom == atom && found->xproperty.state == PropertyNewValue)
                return true;
            if (!Handle(*found)) other(*found);
        }
        // Worked out anew each round, so unrelated events and interrupted polls do not extend the
        // wait.
        int64_t left = deadline - MonotonicMs();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
        if (fd.revents & (POLLERR | POLLHUP)) return false;
    }
}

// Asks the owner for one target and collects the answer from pasteProperty, whole or in chunks.
// False means refusal, timeout or a failed read, and out may then hold part of a text.
bool X11Clipboard::Convert(Atom target, std::string* out, Time time, int64_t deadline,
                           const std::function<void(const XEvent&)>& other) {
    // Clears what an earlier, abandoned fetch may have left, so it is not taken for this answer.
    XDeleteProperty(display, window, pasteProperty);
    XConvertSelection(display, clipboard, target, pasteProperty, window, time);
    XFlush(display);
    XEvent event;
    if (!WaitFor(SelectionNotify, None, &event, deadline, other)) return false;
    // The owner cannot supply this target; Fetch may then try another.
    if (event.xselection.property == None) return false;

    // Xlib counts the length to read in 4-byte units: 1048576 / 4 + 1 is 262145 units, just over
    // MaxFetchedText.
    auto readProperty = [&](Atom* type, std::string* bytes) {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The whole value at once, deleted as it is read (the next INCR chunk follows that).
        if (XGetWindowProperty(display, window, pasteProperty, 0, static_cast<long>(MaxFetchedText / 4 + 1), True,
                               AnyPropertyType, &actualType, &format, &count, &after, &data) != Success)
            return false;
        *type = actualType;
        // Text comes in format 8; other formats give empty bytes, as with the INCR announcement,
        // of which only the type is used.
        if (data && format == 8) bytes->assign(reinterpret_cast<char*>(data), count);
        else bytes->clear();
        if (data) XFree(data);
        return true;
    };
    Atom type = None;
    std::string bytes;
    if (!readProperty(&type, &bytes)) return false;
    // Reading the announcement deleted it, which tells the owner to write the first chunk.
    if (type == incr) {
        out->clear();
        for (;;) {
            if (!WaitFor(PropertyNotify, pasteProperty, &event, deadline, other)) return false;
            if (!readProperty(&type, &bytes)) return false;
            if (bytes.empty()) break;
            // Chunks beyond the limit are still read and dropped, so the owner can finish its
            // transfer.
            if (out->size() < MaxFetchedText) out->append(bytes, 0, MaxFetchedText - out->size());
        }
    } else {
        *out = bytes.substr(0, MaxFetchedText);
    }
    // Done once the text is complete; the chunks are raw Latin-1 until then.
    if (target == XA_STRING) *out = Utf8FromLatin1(*out);
    return true;
}

bool X11Clipboard::Fetch(std::string* out, Time time, int timeoutMs,
                         const std::function<void(const XEvent&)>& other) {
    // Both attempts share one deadline: if the first uses 300 of 1000 ms, 700 remain for STRING.
    const int64_t deadline = MonotonicMs() + timeoutMs;
    return Convert(utf8String, out, time, deadline, other) || Convert(XA_STRING, out, time, deadline, other);
}

}  // namespace platform
