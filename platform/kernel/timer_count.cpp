// The system millisecond counter.
#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/frontend.h"

BOOL TimerCount(TIMERINFO* info) {
    if (!info || info->dwSize != sizeof(TIMERINFO)) return FALSE;
    platform::FrontEnd* frontEnd = platform::CurrentFrontEnd();
    if (!frontEnd) return FALSE;
    // A program that reads the clock is about to wait on it: show what it drew first.
    platform::PresentNow();
    info->dwmsSinceStart = frontEnd->NowMs();
    info->dwmsThisVM = info->dwmsSinceStart;
    return TRUE;
}
