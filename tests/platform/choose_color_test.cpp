/*
 * Runs the colour dialog in a headless session and checks the selection, the screen, the return
 * value and the record handed back. A test first queues its keys, clicks and callbacks, and Pump
 * then plays them in order. ChooseColor is called from the first queued callback and does not
 * return until the dialog ends, so the later steps act on an open dialog. The results in the
 * record are therefore read after Pump. Two tests call ChooseColor directly instead, because a
 * refused record or a scripted answer needs no input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "platform/api/platform.h"
#include "platform/dialogs/choose_color_dialog.h"
#include "platform/dialogs/color_grid.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/common_dialog_test_util.h"
#include "platform/gdi/palette.h"

namespace platform {
namespace {

constexpr DWORD programFlags = CC_RGBINIT | CC_PREVENTFULLOPEN;

// The background command's table: palette entries 0-7 and 12-19.
void ProgramTable(COLORREF* table) {
    // Slots 0 to 7 hold entries 0 to 7 and slots 8 to 15 skip ahead by four, so slot 8 holds entry
    // 12 and slot 15 holds entry 19.
    for (int i = 0; i < 16; ++i) table[i] = PALETTEINDEX(i < 8 ? i : i + 4);
}

// Gives the first swatch whose value equals rgb exactly. The -1 for no match is also what the
// grids report when nothing is selected, so the result can serve directly as an expected
// selection.
int BasicIndexOf(COLORREF rgb) {
    for (int i = 0; i < BasicSwatchCount; ++i)
        if (BasicSwatchColor(i) == rgb) return i;
    return -1;
}

// The record as the background command fills it in, over its table.
CHOOSECOLOR ProgramRecord(COLORREF* table, COLORREF initial, DWORD flags = programFlags) {
    // The table is filled here on every call, so whatever the caller had in it is overwritten. The
    // record keeps a pointer to it, so the table must outlive the record.
    ProgramTable(table);
    CHOOSECOLOR cc{};
    // The size the dialog accepts is this fixed 32, not the host's sizeof.
    // RefusesARecordItCannotUse checks the sizes on either side of it.
    cc.lStructSize = 32;
    cc.rgbResult = initial;
    cc.lpCustColors = table;
    cc.Flags = flags;
    return cc;
}

// One dialog run with everything it needs. The queued callback holds this and the record points at
// the member table, so the object must stay where it was built until Pump has finished.
struct ColorRun {
    HeadlessSession session{100, 30};
    COLORREF table[16] = {};
    CHOOSECOLOR cc{};
    // Neither TRUE nor FALSE, so a call that never returned cannot pass for an answer.
    BOOL result = -1;
    ColorRun(COLORREF initial, DWORD flags = programFlags) {
        cc = ProgramRecord(table, initial, flags);
        // This only queues the call. Steps that a test adds later come after it in the queue and
        // so reach the dialog while ChooseColor is still waiting.
        session.Then([this] {
            cc.hwndOwner = MakeMainWindow("ColorTestMain");
            result = ChooseColor(&cc);
        });
    }
    // Relies on the dialog being the active window, so it and the helpers below belong inside a
    // callback that runs while the dialog is up.
    HWND Dialog() const { return GetActiveWindow(); }
    HWND Grid(int id) const { return GetDlgItem(Dialog(), id); }
    int Selected(int id) const { return static_cast<int>(SendMessage(Grid(id), CGM_GETSEL, 0, 0)); }
};

// The cell in the middle of a swatch: the grid's client area shared among its slots.
CellPos SwatchCell(HWND grid, int index, int count) {
    RECT rc;
    GetClientRect(grid, &rc);
    // Rounds up so that a part-filled last row counts. With 8 columns, 16 swatches give (16 + 7) /
    // 8 = 2 rows.
    int rows = (count + ColorGridColumns - 1) / ColorGridColumns;
    int slotWidth = rc.right / ColorGridColumns;
    int slotHeight = rc.bottom / rows;
    // Half a slot is added to reach the middle, away from the borders between slots. Index 12 in a
    // grid of 8 columns lies in column 4 of row 1.
    POINT pt{(index % ColorGridColumns) * slotWidth + slotWidth / 2,
             (index / ColorGridColumns) * slotHeight + slotHeight / 2};
    ClientToScreen(grid, &pt);
    // The screen position is in pixels while clicks and colour reads take cells, so it is divided
    // down to the cell that holds the point.
    return CellPos{pt.x / CellFrontEnd::CellWidth, pt.y / CellFrontEnd::CellHeight};
}

TEST(ChooseColor, StartsOnTheMatchingSwatchAndOkAtOnceKeepsIt) {
    struct Case {
        const char* what;
        COLORREF initial;
        DWORD flags;
        int basic;   // selected basic swatch, -1 none
        int custom;  // selected custom swatch, -1 none
        COLORREF result;
    };
    // A palette index is matched by its value against the table, so PALETTEINDEX(0) selects custom
    // slot 0 and no basic swatch. An RGB value is matched against the basic colours, and a
    // palette-relative one loses its marker on the way out. Without a match, or without
    // CC_RGBINIT, nothing is selected and OK returns the initial value as it was.
    const Case cases[] = {
        {"the table's own value", PALETTEINDEX(19), programFlags, -1, 15, PALETTEINDEX(19)},
        {"palette black", PALETTEINDEX(0), programFlags, -1, 0, PALETTEINDEX(0)},
        {"a basic colour", RGB(255, 0, 0), programFlags, BasicIndexOf(RGB(255, 0, 0)), -1, RGB(255, 0, 0)},
        {"a basic colour, palette-relative RGB", PALETTERGB(0, 0, 255), programFlags, BasicIndexOf(RGB(0, 0, 255)), -1,
         RGB(0, 0, 255)},
        {"nothing like it", RGB(1, 2, 3), programFlags, -1, -1, RGB(1, 2, 3)},
        {"a palette entry outside the table", PALETTEINDEX(9), programFlags, -1, -1, PALETTEINDEX(9)},
        {"no initial colour asked for", RGB(255, 0, 0), CC_PREVENTFULLOPEN, -1, -1, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        ColorRun run(c.initial, c.flags);
        run.session.Then([&] {
            EXPECT_EQ(run.Selected(BasicColorGridId), c.basic) << c.what;
            EXPECT_EQ(run.Selected(CustomColorGridId), c.custom) << c.what;
            // The focus starts on the grid that holds the selection, and on the basic grid when
            // there is none.
            EXPECT_EQ(GetFocus(), run.Grid(c.custom >= 0 ? CustomColorGridId : BasicColorGridId)) << c.what;
        });
        run.session.Key(VK_RETURN);
        run.session.Pump();
        EXPECT_EQ(run.result, TRUE) << c.what;
        EXPECT_EQ(run.cc.rgbResult, c.result) << c.what;
    }
}

TEST(ChooseColor, ArrowsMoveTheSelection) {
    const int red = BasicIndexOf(RGB(255, 0, 0));
    // The "up" case needs a row above red; in the first row the key would have nowhere to go.
    ASSERT_GE(red, ColorGridColumns);
    struct Case {
        const char* what;
        COLORREF initial;
        std::vector<UINT> keys;
        int basic;
    };
    // The selection stops at the edges and does not wrap. When nothing is selected yet, the first
    // arrow picks swatch 0 instead of moving, so one Down gives 0 and not 8.
    const Case cases[] = {
        {"right", RGB(255, 0, 0), {VK_RIGHT}, red + 1},
        {"down", RGB(255, 0, 0), {VK_DOWN}, red + ColorGridColumns},
        {"up", RGB(255, 0, 0), {VK_UP}, red - ColorGridColumns},
        {"left at the edge stays", BasicSwatchColor(0), {VK_LEFT, VK_UP}, 0},
        {"down at the bottom stays", BasicSwatchColor(BasicSwatchCount - 1), {VK_DOWN, VK_RIGHT}, BasicSwatchCount - 1},
        {"home, end", RGB(255, 0, 0), {VK_HOME, VK_END}, BasicSwatchCount - 1},
        {"first arrow without a selection", RGB(1, 2, 3), {VK_DOWN}, 0},
    };
    for (const Case& c : cases) {
        ColorRun run(c.initial);
        for (UINT vk : c.keys) run.session.Key(vk);
        run.session.Then([&] { EXPECT_EQ(run.Selected(BasicColorGridId), c.basic) << c.what; });
        run.session.Key(VK_RETURN);
        run.session.Pump();
        EXPECT_EQ(run.result, TRUE) << c.what;
        EXPECT_EQ(run.cc.rgbResult, BasicSwatchColor(c.basic)) << c.what;
    }
}

TEST(ChooseColor, ACustomSwatchGivesTheTablesValueAndOneSelectionHolds) {
    ColorRun run(RGB(255, 0, 0));
    // The custom grid has no selection when Tab reaches it, so the first Right picks slot 0, the
    // second moves to 1, and Down adds a row of 8 to give 9.
    run.session.Key(VK_TAB);
    run.session.Key(VK_RIGHT);
    run.session.Key(VK_RIGHT);
    run.session.Key(VK_DOWN);
    run.session.Then([&] {
        EXPECT_EQ(GetFocus(), run.Grid(CustomColorGridId));
        EXPECT_EQ(run.Selected(CustomColorGridId), 9);
        EXPECT_EQ(run.Selected(BasicColorGridId), -1);
    });
    // The basic grid lost its selection to the custom one, so Right starts again at swatch 0.
    // Choosing there clears the custom selection in turn.
    run.session.Key('B', KMOD_ALT);
    run.session.Key(VK_RIGHT);
    run.session.Then([&] {
        EXPECT_EQ(run.Selected(BasicColorGridId), 0);
        EXPECT_EQ(run.Selected(CustomColorGridId), -1);
    });
    run.session.Key('C', KMOD_ALT);
    // End goes to slot 15, which holds PALETTEINDEX(19). The result is that table value itself and
    // not the RGB colour it resolves to.
    run.session.Key(VK_END);
    run.session.Key(VK_RETURN);
    run.session.Pump();
    EXPECT_EQ(run.result, TRUE);
    EXPECT_EQ(run.cc.rgbResult, PALETTEINDEX(19));
    // A freshly filled table serves as the reference, so a write to any slot of the run's table
    // would show.
    COLORREF table[16];
    ProgramTable(table);
    EXPECT_EQ(std::memcmp(table, run.table, sizeof table), 0);
}

TEST(ChooseColor, TheMouseSelectsAndADoubleClickConfirms) {
    ColorRun run(RGB(255, 0, 0));
    // The swatch positions can be worked out only once the dialog exists, so the clicks are queued
    // from inside a callback. The inner callback is queued after the click and therefore sees its
    // effect.
    run.session.Then([&] {
        CellPos at = SwatchCell(run.Grid(BasicColorGridId), 5, BasicSwatchCount);
        run.session.Click(at.col, at.row);
        run.session.Then([&] {
            EXPECT_EQ(run.Selected(BasicColorGridId), 5);
            EXPECT_EQ(GetFocus(), run.Grid(BasicColorGridId));
            CellPos custom = SwatchCell(run.Grid(CustomColorGridId), 12, 16);
            run.session.DoubleClick(custom.col, custom.row);
        });
    });
    run.session.Pump();
    EXPECT_EQ(run.result, TRUE);
    // Custom slot 12 holds entry 12 + 4 = 16.
    EXPECT_EQ(run.cc.rgbResult, PALETTEINDEX(16));
}

TEST(ChooseColor, EverySwatchShowsItsColourAndDefiningColoursIsOff) {
    ColorRun run(RGB(255, 0, 0));
    run.session.Then([&] {
        HWND basic = run.Grid(BasicColorGridId);
        for (int i = 0; i < BasicSwatchCount; ++i) {
            CellPos at = SwatchCell(basic, i, BasicSwatchCount);
            EXPECT_EQ(run.session.Background(at.col, at.row), BasicSwatchColor(i)) << i;
        }
        HWND custom = run.Grid(CustomColorGridId);
        for (int i = 0; i < 16; ++i) {
            CellPos at = SwatchCell(custom, i, 16);
            // The table holds palette indices while the screen reports plain colours, so the entry
            // is resolved before the two are compared.
            EXPECT_EQ(run.session.Background(at.col, at.row), ResolveColorRef(run.table[i])) << i;
        }
        for (const char* text : {"Basic colors:", "Custom colors:", "Define Custom Colors >>", "OK", "Cancel"})
            EXPECT_TRUE(run.session.ScreenContains(text)) << text;
        HWND define = GetDlgItem(run.Dialog(), DefineCustomButtonId);
        ASSERT_NE(define, 0);
        // The record carries CC_PREVENTFULLOPEN, so the button is shown but disabled. The Alt+D
        // below must then leave the dialog open and waiting for Esc.
        EXPECT_FALSE(IsWindowEnabled(define));
    });
    run.session.Key('D', KMOD_ALT);
    run.session.Then([&] { EXPECT_TRUE(IsWindow(run.Dialog())); });
    run.session.Key(VK_ESCAPE);
    run.session.Pump();
    EXPECT_EQ(run.result, FALSE);
}

TEST(ChooseColor, EverySixteenBasicColourIsOnOffer) {
    // These are the sixteen entries that ProgramTable uses, 0 to 7 and 12 to 19, so each of the
    // program's colours can also be had as a basic swatch.
    for (unsigned entry : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u})
        EXPECT_GE(BasicIndexOf(SystemPaletteEntry(entry)), 0) << entry;
}

TEST(ChooseColor, CancelChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(ColorRun&)> cancel;
    };
    const Case cases[] = {
        {"Esc", [](ColorRun& r) { r.session.Key(VK_ESCAPE); }},
        {"close", [](ColorRun& r) { r.session.Then([&r] { SendMessage(r.Dialog(), WM_CLOSE, 0, 0); }); }},
        {"click on Cancel",
         [](ColorRun& r) {
             // The button's place is known only when the dialog is up, so the click is worked out
             // and queued from a callback.
             r.session.Then([&r] {
                 CellPos at = WindowCentreCell(GetDlgItem(r.Dialog(), IDCANCEL));
                 r.session.Click(at.col, at.row);
             });
         }},
    };
    for (const Case& c : cases) {
        ColorRun run(PALETTEINDEX(19));
        run.session.Key(VK_RIGHT);
        c.cancel(run);
        run.session.Pump();
        EXPECT_EQ(run.result, FALSE) << c.what;
        EXPECT_EQ(run.cc.rgbResult, PALETTEINDEX(19)) << c.what;
    }
}

TEST(ChooseColor, RefusesARecordItCannotUse) {
    HeadlessSession session(100, 30);
    COLORREF table[16];
    ProgramTable(table);
    // Zero, one below, one above and the host's own size are all refused. The table and the flags
    // are good here, so the size alone is the reason.
    for (DWORD size : {0u, 31u, 33u, static_cast<DWORD>(sizeof(CHOOSECOLOR))}) {
        CHOOSECOLOR cc{};
        cc.lStructSize = size;
        cc.lpCustColors = table;
        cc.Flags = programFlags;
        EXPECT_EQ(ChooseColor(&cc), FALSE) << size;
    }
    // The size is right this time, and the null table pointer is what makes the call fail.
    CHOOSECOLOR noTable{};
    noTable.lStructSize = 32;
    noTable.Flags = programFlags;
    EXPECT_EQ(ChooseColor(&noTable), FALSE);
    EXPECT_EQ(ChooseColor(nullptr), FALSE);
}

TEST(ChooseColor, AScriptedAnswerIsTakenWithoutADialog) {
    HeadlessSession session(100, 30);
    COLORREF table[16];
    CHOOSECOLOR cc = ProgramRecord(table, PALETTEINDEX(19));
    // The answer carries a colour although its result is FALSE, to show that a cancelled call
    // leaves rgbResult alone.
    QueueScriptedAnswer("ChooseColor", ScriptedAnswer{FALSE, "", 0x00123456, {}});
    EXPECT_EQ(ChooseColor(&cc), FALSE);
    EXPECT_EQ(cc.rgbResult, PALETTEINDEX(19));
    QueueScriptedAnswer("ChooseColor", ScriptedAnswer{TRUE, "", 0x00123456, {}});
    EXPECT_EQ(ChooseColor(&cc), TRUE);
    EXPECT_EQ(cc.rgbResult, 0x00123456u);
    // Nothing was presented to the screen, so neither call opened a dialog.
    EXPECT_EQ(session.Presents(), 0);
}

TEST(ChooseColor, LeavesNoGdiObjectBehind) {
    ColorRun run(RGB(255, 0, 0));
    // Counted before Pump, when the dialog does not exist yet. Whatever it creates while it runs
    // must be gone again by the second count.
    const int before = LiveGdiObjects();
    for (int i = 0; i < 6; ++i) run.session.Key(VK_RIGHT);
    run.session.Key(VK_TAB);
    run.session.Key(VK_DOWN);
    run.session.Key(VK_RETURN);
    run.session.Pump();
    ASSERT_EQ(run.result, TRUE);
    EXPECT_EQ(LiveGdiObjects(), before);
    EXPECT_EQ(GdiBadDeletes(), 0);
}

// Any keys and clicks, the dialog run again whenever it ends: each OK gives a
// colour on offer and the table is never written.
TEST(ChooseColor, AnyInputGivesAColourOnOffer) {
    HeadlessSession session(80, 24);
    COLORREF table[16];
    CHOOSECOLOR cc = ProgramRecord(table, PALETTEINDEX(19));
    int runs = 0, confirmed = 0;
    // The loop has no exit, so the callback does not return by itself. Pump still has to come back
    // once the queued input is used up, because the checks after it depend on that.
    session.Then([&] {
        cc.hwndOwner = MakeMainWindow("ColorTestMain");
        for (;;) {
            ++runs;
            // A cancelled run leaves the record as it was, so the next dialog starts from the last
            // confirmed colour.
            if (!ChooseColor(&cc)) continue;
            ++confirmed;
            bool offered = BasicIndexOf(cc.rgbResult) >= 0;
            for (COLORREF c : table) offered = offered || c == cc.rgbResult;
            EXPECT_TRUE(offered) << std::hex << cc.rgbResult;
        }
    });
    // The fixed seed makes every run play the same input. The values are reduced with % and not
    // through a library distribution, whose results may differ between standard libraries.
    std::mt19937 random(4242);
    const UINT keys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END,
                         VK_SPACE, 'B', 'C', 'D', 'O'};
    // Zero is listed three times so that three keys in five arrive without a modifier.
    const UINT mods[] = {0, 0, 0, KMOD_SHIFT, KMOD_ALT};
    for (int i = 0; i < 1500; ++i) {
        if (random() % 8 == 0) {
            int col = static_cast<int>(random() % 80), row = static_cast<int>(random() % 24);
            if (random() % 3 == 0) session.DoubleClick(col, row);
            else session.Click(col, row);
            continue;
        }
        session.Key(keys[random() % std::size(keys)], mods[random() % std::size(mods)]);
    }
    session.Pump();
    // Guards against a test that passes idly: the input must have ended the dialog several times
    // and confirmed it at least once.
    EXPECT_GT(runs, 5);
    EXPECT_GT(confirmed, 0);
    COLORREF expected[16];
    ProgramTable(expected);
    EXPECT_EQ(std::memcmp(expected, table, sizeof table), 0);
}

}  // namespace
}  // namespace platform
