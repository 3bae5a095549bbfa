// Bracket matching on a full text whose partner is at the far end, the
// half-second wait aside (the fake clock ends it at once).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/program_bench.h"
#include "editor/bracket_match.h"
#include "base/program_state.h"

static void BM_FlashMatchClosingBracket(benchmark::State& state) {
    InsideProgram([&] {
        // One bracket and 32750 letters make 32751 characters, the most that fit TEXT_BUFFER_SIZE
        // with the zero byte; the caret at 32751 equals the copied length, which FlashMatch still
        // accepts.
        std::string text = "(" + std::string(32750, 'a');
        SetWindowText(ps.hwndEdit, text.c_str());
        for (auto _ : state) {
            SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(32751, 32751));
            FlashMatch(ps.hwndEdit, ')');
        }
    });
}
BENCHMARK(BM_FlashMatchClosingBracket)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_FlashMatchOpeningBracket(benchmark::State& state) {
    InsideProgram([&] {
        std::string text = std::string(32750, 'a') + ")";
        SetWindowText(ps.hwndEdit, text.c_str());
        for (auto _ : state) {
            // From caret 0 the forward scan passes 32750 letters before it meets the bracket at
            // index 32750.
            SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(0, 0));
            FlashMatch(ps.hwndEdit, '(');
        }
    });
}
BENCHMARK(BM_FlashMatchOpeningBracket)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_SelectExpressionWholeText(benchmark::State& state) {
    InsideProgram([&] {
        std::string text = "(" + std::string(32749, 'a') + ")";
        SetWindowText(ps.hwndEdit, text.c_str());
        for (auto _ : state) {
            // The caret must be put back on each pass: SelectExpression leaves 0 to 32751
            // selected, and a scan back from start 0 would end at once. From 32750 it scans back
            // to 0, then forward from 1 to 32750.
            SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(32750, 32750));
            benchmark::DoNotOptimize(SelectExpression(ps.hwndEdit));
        }
    });
}
BENCHMARK(BM_SelectExpressionWholeText)->Repetitions(5)->ReportAggregatesOnly(true);
