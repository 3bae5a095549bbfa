// The terminal as it was before the front end took it, and the way back from
// every ending: a normal one, a termination signal or a crash. The signal
// path uses only async-signal-safe calls: a prepared byte string and tcsetattr.
#pragma once

#include <termios.h>

#include <string>

namespace platform {

// Remembers the terminal settings of fd; call before changing them.
void GuardRemember(int fd);

// Bytes that undo what was switched on (modes, attributes, the alternate
// screen), written when a signal ends the program. Kept up to 1 KB.
void GuardSetResetBytes(const std::string& bytes);

// Handlers for the signals that end a process (SIGHUP, SIGTERM, SIGINT,
// SIGQUIT, ...: noted for GuardPendingEnding and waking a poll on GuardWakeFd,
// so the ending runs outside the handler; a second one while the first is
// still pending puts the terminal back and ends at once), the crash signals
// (put the terminal back, then end by the same signal, on an alternate stack)
// and SIGWINCH (noted for GuardTakeResize, wakes the poll). The ending
// signals and SIGWINCH are not restarted, so a read waiting for input ends
// with EINTR. SIGPIPE and SIGXFSZ are ignored: a write that meets them fails
// like any other.
void GuardInstallHandlers();

// Writes the reset bytes (unless the caller has already undone what they
// undo) and restores the remembered settings, once; safe in a signal
// handler. Later calls do nothing.
void GuardRestoreNow(bool writeReset = true);

// A descriptor that becomes readable when the terminal was resized; empty
// it with GuardDrainWake when it is.
int GuardWakeFd();
void GuardDrainWake();
// A read that sleeps until a key comes, without a timer, must still end on
// a signal, even one that comes just before the read starts. So while such
// a read is watched (from GuardWatchRead to GuardEndReadWatch), a handled
// signal switches fd from readingMode to reads that return at once (VMIN 0),
// and the end of the watch switches it back.
void GuardSetReadingMode(int fd, const termios& readingMode);
void GuardWatchRead();
// Whether a signal switched the terminal since GuardWatchRead.
bool GuardReadWoken();
void GuardEndReadWatch();
// Whether a resize happened since the last call.
bool GuardTakeResize();
// Whether one happened that GuardTakeResize has not yet taken.
bool GuardResizePending();
// The ending signal that arrived, or 0. It stays pending: the process is to
// end by it.
int GuardPendingEnding();
// Ends the process by sig with its default action (status 128 + sig where
// that action would not end it); safe in a signal handler. Does not return.
[[noreturn]] void GuardEndBySignal(int sig);

}  // namespace platform
