// Replace All of "a" by "aa" over 16,375 "a": 16,375 replacements giving
// 32,750 bytes, with the control's work and its painting.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/program_bench.h"
#include "search/find_replace.h"
#include "base/program_state.h"

static void BM_ReplaceAllDoublingEveryLetter(benchmark::State& state) {
    InsideProgram([&] {
        std::string text(16375, 'a');
        strcpy(ps.lpFindWhat, "a");
        strcpy(ps.lpReplaceWith, "aa");
        for (auto _ : state) {
            state.PauseTiming();
            SetWindowText(ps.hwndEdit, text.c_str());
            SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(0, 0));
            ps.fr = FINDREPLACE{};
            ps.fr.lStructSize = 36;
            ps.fr.lpstrFindWhat = ps.lpFindWhat;
            ps.fr.lpstrReplaceWith = ps.lpReplaceWith;
            ps.fr.Flags = FR_REPLACEALL;
            state.ResumeTiming();
            SearchText();
            PumpMessages();
        }
        if (GetWindowTextLength(ps.hwndEdit) != 32750) state.SkipWithError("Replace All gave the wrong length");
    });
}
BENCHMARK(BM_ReplaceAllDoublingEveryLetter)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
