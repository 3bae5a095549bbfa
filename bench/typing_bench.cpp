// Typing one character in the middle of a full text: from the queued key to
// the repainted 100x30 screen, through the real program.
#include <benchmark/benchmark.h>

#include "bench/lisp_text.h"
#include "bench/program_bench.h"
#include "base/program_state.h"

static void BM_TypeCharacterInFullText(benchmark::State& state) {
    InsideProgram([&] {
        std::string text = LispText(32750);
        SetWindowText(ps.hwndEdit, text.c_str());
        const WORD middle = 16375;
        SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(middle, middle));
        PumpMessages();
        platform::InputEvent key;
        key.vk = 'X';
        key.ch = 'x';
        auto& frontEnd = static_cast<platform::HeadlessFrontEnd&>(*platform::CurrentFrontEnd());
        for (auto _ : state) {
            frontEnd.Queue(key);
            PumpMessages();
            state.PauseTiming();
            SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(middle, middle + 1));
            SendMessage(ps.hwndEdit, EM_REPLACESEL, 0, (LPARAM) "");
            PumpMessages();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(BM_TypeCharacterInFullText)->Repetitions(5)->ReportAggregatesOnly(true);
