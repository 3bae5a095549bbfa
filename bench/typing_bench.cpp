// Typing one character in the middle of a full text: from the queued key to
// the repainted 100x30 screen, through the real program.
#include <benchmark/benchmark.h>

#include "bench/lisp_text.h"
#include "platform/frontend/headless/headless.h"

using namespace platform;

static void BM_TypeCharacterInFullText(benchmark::State& state) {
    HeadlessSession session(100, 30);
    session.Then([&] {
        session.FrontEnd().endWhenIdle = false;
        HWND edit = GetFocus();
        std::string text = LispText(32750);
        SetWindowText(edit, text.c_str());
        const WPARAM middle = 16375;
        MSG msg;
        auto pump = [&] {
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        };
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(middle, middle));
        pump();
        InputEvent key;
        key.vk = 'X';
        key.ch = 'x';
        for (auto _ : state) {
            session.FrontEnd().Queue(key);
            pump();
            state.PauseTiming();
            SendMessage(edit, EM_SETSEL, 0, MAKELONG(middle, middle + 1));
            SendMessage(edit, EM_REPLACESEL, 0, (LPARAM) "");
            pump();
            state.ResumeTiming();
        }
        session.FrontEnd().endWhenIdle = true;
    });
    session.Run("");
}
BENCHMARK(BM_TypeCharacterInFullText)->Repetitions(5)->ReportAggregatesOnly(true);

