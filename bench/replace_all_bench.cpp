// Replace All of "a" by "aa" over 16,375 "a": 16,375 replacements giving
// 32,750 bytes, with the control's work and its painting. The first runs as
// the user runs it, as one command (Repeat after a Replace All), whose
// changes are one undo step; the second calls the search from outside any
// command, so that every replacement is an undo step of its own.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/program_bench.h"
#include "search/find_replace.h"
#include "base/program_state.h"
#include "base/resource_ids.h"

// Sets the text and the record for a Replace All from the start.
static void PrepareReplaceAll(const std::string& text) {
    SetWindowText(ps.hwndEdit, text.c_str());
    SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(0, 0));
    ps.fr = FINDREPLACE{};
    ps.fr.lStructSize = 36;
    ps.fr.lpstrFindWhat = ps.lpFindWhat;
    ps.fr.lpstrReplaceWith = ps.lpReplaceWith;
    ps.fr.Flags = FR_REPLACEALL;
    PumpMessages();
}

static void ReplaceAllBench(benchmark::State& state, bool asCommand) {
    InsideProgram([&] {
        std::string text(16375, 'a');
        strcpy(ps.lpFindWhat, "a");
        strcpy(ps.lpReplaceWith, "aa");
        for (auto _ : state) {
            state.PauseTiming();
            PrepareReplaceAll(text);
            state.ResumeTiming();
            if (asCommand)
                PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
            else
                SearchText();
            PumpMessages();
        }
        if (GetWindowTextLength(ps.hwndEdit) != 32750) state.SkipWithError("Replace All gave the wrong length");
    });
}

static void BM_ReplaceAllDoublingEveryLetter(benchmark::State& state) { ReplaceAllBench(state, true); }
BENCHMARK(BM_ReplaceAllDoublingEveryLetter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ReplaceAllOutsideACommand(benchmark::State& state) { ReplaceAllBench(state, false); }
BENCHMARK(BM_ReplaceAllOutsideACommand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
