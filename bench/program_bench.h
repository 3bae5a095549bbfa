// Runs a benchmark body inside the real program, once start-up is done, on a
// headless 100x30 screen whose script never runs dry.
#pragma once

#include <functional>

#include "platform/frontend/headless/headless.h"

inline void InsideProgram(const std::function<void()>& body) {
    platform::HeadlessSession session(100, 30);
    session.Then([&] {
        session.FrontEnd().endWhenIdle = false;
        // Busy waits end at their second clock read.
        session.SetClockStep(1000);
        body();
        session.FrontEnd().endWhenIdle = true;
    });
    session.Run("");
}

// Takes and dispatches messages until the queue is empty and the frame shown.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}
