/*
 * Checks the text behind an edit control together with its selection, line starts, length limit,
 * modified flag and undo history. An edit replaces the selection or a given range and returns an
 * EditChange that says whether it was done and what moved; Undo and Redo answer the same way. The
 * EditKind passed along lets runs of typing or erasing merge into one undo step. SetText loads a
 * text whole, outside the undo history and past a lower limit, though not past EDIT_MAX_TEXT.
 * Positions are byte offsets, which the model moves to character edges when a selection is set.
 */
#include "platform/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {
namespace {

// Holds its own copy of the text, so it stays as taken while the model changes. Anchor and caret
// are kept apart because a selection's direction has to survive undo as well.
struct Snapshot {
    std::string text;
    size_t anchor;
    size_t caret;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const EditTextModel& model) {
    return {std::string(model.Text()), model.Anchor(), model.Caret()};
}

void Type(EditTextModel& model, const std::string& chars) {
    // One byte for each edit, as single keys would arrive, so this suits ASCII only; a longer
    // character would be put in piece by piece.
    for (char c : chars) model.ReplaceSelection(std::string(1, c), EditKind::Typing);
}

TEST(EditTextModel, ReplacingTheSelectionPutsTheCaretAfterTheNewText) {
    EditTextModel model;
    model.SetText("hello world");
    model.SetSelection(6, 11);
    const EditChange change = model.ReplaceSelection("there");
    EXPECT_TRUE(change.done);
    EXPECT_EQ(change.pos, 6u);
    EXPECT_EQ(change.removed, 5u);
    EXPECT_EQ(change.inserted, 5u);
    EXPECT_FALSE(change.linesMoved);
    EXPECT_EQ(model.Text(), "hello there");
    EXPECT_EQ(model.Anchor(), 11u);
    EXPECT_EQ(model.Caret(), 11u);
    EXPECT_TRUE(model.Modified());
}

TEST(EditTextModel, TextNearARangeHoldsItsBytesWhereverTheLastEditWas) {
    const std::string text = "(defun f (x)\r\n  (car x))\r\n; done\r\n";
    for (size_t edit = 0; edit <= text.size(); ++edit) {
        EditTextModel model;
        model.SetText(text);
        // An edit leaves the text's gap where it was made.
        model.SetSelection(edit, edit);
        // The "~" goes in and comes out again, so the text is the same in every round and only the
        // place of the last edit differs.
        model.ReplaceSelection("~");
        model.SetSelection(edit, edit + 1);
        model.ReplaceSelection("");
        for (size_t from = 0; from <= text.size(); from += 3)
            for (size_t to = from; to <= text.size(); to += 5) {
                const std::string_view near = model.TextNear(from, to);
                // The view is as long as the whole text, so text positions index it directly. Only
                // the range and its margin are compared below; the test asks nothing of the other
                // bytes.
                ASSERT_EQ(near.size(), text.size());
                // The range and the margin of a character either side of it.
                const size_t first = from > 4 ? from - 4 : 0, end = std::min(to + 4, text.size());
                EXPECT_EQ(near.substr(first, end - first), std::string_view(text).substr(first, end - first))
                    << "edit at " << edit << ", range " << from << ".." << to;
            }
        EXPECT_EQ(model.Text(), text);
    }
}

TEST(EditTextModel, ChangesThatAddOrRemoveBreaksMoveTheLinesBelow) {
    EditTextModel model;
    model.SetText("ab\r\ncd");
    model.SetSelection(1, 1);
    EXPECT_TRUE(model.ReplaceSelection("\r\n").linesMoved);
    EXPECT_EQ(model.LineCount(), 3u);
    model.SetSelection(0, 3);  // "a" and the new break
    EXPECT_TRUE(model.ReplaceSelection("").linesMoved);
    EXPECT_EQ(model.LineCount(), 2u);
    // An LF typed after a lone CR joins it into one break: the lines below move.
    model.SetText("a\rb");
    model.SetSelection(2, 2);
    const EditChange join = model.ReplaceSelection("\n");
    EXPECT_TRUE(join.linesMoved);
    EXPECT_EQ(model.LineCount(), 2u);
}

// Replays a sequence of edits, then undoes them all checking every earlier
// state on the way back, then redoes them all.
TEST(EditTextModel, UndoAndRedoReplayEveryStepOfAnEditSequence) {
    EditTextModel model;
    model.SetText("(defun f (x)\r\n  x)");
    struct Edit {
        size_t anchor, caret;
        std::string text;
    };
    const std::vector<Edit> edits = {
        {7, 8, "g"},               // rename
        {12, 12, "\r\n  ;; doc"},  // new line
        {0, 0, "\xC3\xA9"},        // two-byte character at the front
        {3, 9, ""},                // delete a range
        {5, 5, "\t"},
        {0, 100, "all new\nlines\r"},  // replace everything, past-end clamp
        {4, 4, "\xF0\x9F\x98\x80"},
    };
    std::vector<Snapshot> before;
    for (const Edit& edit : edits) {
        model.SetSelection(edit.anchor, edit.caret);
        // Taken after the selection is set, because undo has to bring back the selection that the
        // edit replaced.
        before.push_back(Take(model));
        ASSERT_TRUE(model.ReplaceSelection(edit.text).done);
    }
    const Snapshot last = Take(model);
    std::vector<Snapshot> after;
    for (size_t i = edits.size(); i-- > 0;) {
        after.push_back(Take(model));
        ASSERT_TRUE(model.Undo().done) << "step " << i;
        EXPECT_EQ(Take(model), before[i]) << "step " << i;
        // A model loaded afresh with the same text gives the line starts that the undone model
        // must agree with.
        EditTextModel fresh;
        fresh.SetText(model.Text());
        for (size_t line = 0; line < fresh.LineCount(); ++line)
            ASSERT_EQ(model.LineStart(line), fresh.LineStart(line));
        ASSERT_EQ(model.LineCount(), fresh.LineCount());
    }
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.Undo().done);
    for (size_t i = 0; i < edits.size(); ++i) {
        ASSERT_TRUE(model.Redo().done);
        // The list was filled from the last state back, so with seven edits the state after edit 0
        // is after[6]. Only the text is compared: apart from the last state, these snapshots were
        // taken after an undo and hold the selection for the next edit, not the caret that this
        // edit left.
        EXPECT_EQ(model.Text(), after[edits.size() - 1 - i].text);
    }
    EXPECT_EQ(model.Text(), last.text);
    EXPECT_FALSE(model.CanRedo());
}

TEST(EditTextModel, TypedRunsUndoAsOneStepAndABreakEndsTheRun) {
    EditTextModel model;
    Type(model, "abc\rdef");
    EXPECT_EQ(model.Text(), "abc\rdef");
    // The CR is a step of its own, so three undos take out "def", then the break, then "abc".
    ASSERT_TRUE(model.Undo().done);
    EXPECT_EQ(model.Text(), "abc\r");
    ASSERT_TRUE(model.Undo().done);
    EXPECT_EQ(model.Text(), "abc");
    ASSERT_TRUE(model.Undo().done);
    EXPECT_EQ(model.Text(), "");
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditTextModel, MovingTheCaretStartsANewStep) {
    EditTextModel model;
    Type(model, "ab");
    model.SetSelection(0, 0);
    Type(model, "xy");
    EXPECT_EQ(model.Text(), "xyab");
    model.Undo();
    EXPECT_EQ(model.Text(), "ab");
    EXPECT_EQ(model.Caret(), 0u);
    // Setting the selection to where it already is keeps the run going.
    model.SetSelection(2, 2);
    Type(model, "c");
    model.SetSelection(3, 3);
    Type(model, "d");
    // Takes out "c" and "d" together, since the caret was already at 3 when the selection was set
    // between them.
    model.Undo();
    EXPECT_EQ(model.Text(), "ab");
}

TEST(EditTextModel, TypingOverASelectionUndoesToTheSelection) {
    EditTextModel model;
    model.SetText("one two");
    // Selects "two" backwards, with the anchor at 7 and the caret at 4. The "s" replaces it and
    // "ix" joins that step, so one undo restores both the word and the direction.
    model.SetSelection(7, 4);
    Type(model, "six");
    EXPECT_EQ(model.Text(), "one six");
    model.Undo();
    EXPECT_EQ(Take(model), (Snapshot{"one two", 7, 4}));
}

TEST(EditTextModel, BackspaceAndDeleteRunsUndoAsOneStep) {
    EditTextModel model;
    model.SetText("abcdef");
    model.SetSelection(4, 4);
    for (int i = 0; i < 2; ++i)  // Backspace twice
        model.ReplaceRange(model.Caret() - 1, model.Caret(), "", EditKind::Erase);
    for (int i = 0; i < 2; ++i)  // Delete twice
        model.ReplaceRange(model.Caret(), model.Caret() + 1, "", EditKind::Erase);
    // Backspace took "d" and "c", Delete then took "e" and "f". Erasing to the left and to the
    // right at the same caret makes one step, and undoing it puts the caret back at 4.
    EXPECT_EQ(model.Text(), "ab");
    ASSERT_TRUE(model.Undo().done);
    EXPECT_EQ(model.Text(), "abcdef");
    EXPECT_EQ(model.Caret(), 4u);
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditTextModel, ChangesPastTheLimitAreRefusedWhole) {
    EditTextModel model;
    EXPECT_EQ(model.Limit(), size_t(EDIT_DEFAULT_LIMIT));
    EXPECT_EQ(EDIT_DEFAULT_LIMIT, 32750);  // one short of the largest text
    model.SetText(std::string(EDIT_DEFAULT_LIMIT - 2, 'x'));
    // Three more bytes would make 32751, one over the limit, and none of them goes in; two bytes
    // land exactly on 32750 and are accepted.
    EXPECT_FALSE(model.ReplaceSelection("abc").done);
    EXPECT_EQ(model.Length(), size_t(EDIT_DEFAULT_LIMIT - 2));
    EXPECT_TRUE(model.ReplaceSelection("ab").done);
    EXPECT_EQ(model.Length(), size_t(EDIT_DEFAULT_LIMIT));
    EXPECT_FALSE(model.ReplaceSelection("a").done);
    model.SetSelection(0, 3);  // replacing 3 bytes by 3 keeps the length
    EXPECT_TRUE(model.ReplaceSelection("abc").done);
    EXPECT_EQ(model.Length(), size_t(EDIT_DEFAULT_LIMIT));
    model.SetLimit(0);  // the largest text, by request only
    EXPECT_TRUE(model.ReplaceSelection("d").done);
    EXPECT_EQ(model.Length(), size_t(EDIT_MAX_TEXT));
    EXPECT_FALSE(model.ReplaceSelection("e").done);
}

TEST(EditTextModel, ALowerLimitRefusesGrowthButLetsALongerTextShrink) {
    EditTextModel model;
    model.SetLimit(5);
    model.SetText("abcdefgh");  // a text set whole may pass the limit
    EXPECT_EQ(model.Length(), 8u);
    model.SetSelection(8, 8);
    EXPECT_FALSE(model.ReplaceSelection("i").done);
    model.SetSelection(0, 2);
    // The result, 7 bytes, is still over the limit of 5 but shorter than before. Refusing it would
    // leave a user unable to cut an overlong text down step by step.
    EXPECT_TRUE(model.ReplaceSelection("z").done);
    EXPECT_EQ(model.Text(), "zcdefgh");
    model.SetLimit(0);  // back to the largest text
    EXPECT_EQ(model.Limit(), size_t(EDIT_MAX_TEXT));
    model.SetLimit(100000);
    EXPECT_EQ(model.Limit(), size_t(EDIT_MAX_TEXT));
}

TEST(EditTextModel, SetTextCutsAnOverlongTextAtAWholeCharacter) {
    EditTextModel model;
    // A three-byte character straddles the largest length.
    std::string text(EDIT_MAX_TEXT - 1, 'a');
    // The euro sign starts one byte before the largest length and ends two bytes past it. A cut at
    // the limit would keep only its first byte, so the whole character goes.
    text += "\xE2\x82\xAC";
    model.SetText(text);
    EXPECT_EQ(model.Length(), size_t(EDIT_MAX_TEXT - 1));
    model.SetText(std::string(EDIT_MAX_TEXT + 10, 'b'));
    EXPECT_EQ(model.Length(), size_t(EDIT_MAX_TEXT));
    EXPECT_FALSE(model.Modified());
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditTextModel, SelectionsAreClampedToWholeCharactersInsideTheText) {
    EditTextModel model;
    model.SetText(
        "a\xE2\x82\xAC"
        "b");  // a, euro, b
    // Byte 3 is inside the euro sign, which covers bytes 1 to 3, and moves back to its start; 99
    // is cut to the text's length, 5.
    model.SetSelection(3, 99);
    EXPECT_EQ(model.Anchor(), 1u);
    EXPECT_EQ(model.Caret(), 5u);
    model.SelectRange(2, 3);  // inside the euro: widened to cover it
    EXPECT_EQ(model.SelStart(), 1u);
    EXPECT_EQ(model.SelEnd(), 4u);
    model.SelectRange(3, 2);
    EXPECT_EQ(model.Anchor(), 4u);
    EXPECT_EQ(model.Caret(), 1u);
    // An empty range stays empty: both ends move back to 1. Widening it like the ranges above
    // would select the euro sign.
    model.SelectRange(2, 2);
    EXPECT_EQ(model.Caret(), 1u);
    EXPECT_FALSE(model.HasSelection());
}

TEST(EditTextModel, EnterUsesTheBreakTheTextAlreadyHas) {
    // The first break in the text decides, whatever follows it: "a\nb\r\n" gives LF. A text
    // without breaks gets CR LF.
    const struct {
        const char* text;
        const char* brk;
    } cases[] = {
        {"", "\r\n"},         {"abc", "\r\n"},  {"a\nb\r\n", "\n"},
        {"a\r\nb\n", "\r\n"}, {"a\rb\n", "\r"}, {"ab\r", "\r"},
    };
    for (const auto& c : cases) {
        EditTextModel model;
        model.SetText(c.text);
        EXPECT_EQ(model.BreakSequence(), c.brk) << testing::PrintToString(std::string(c.text));
    }
}

TEST(EditTextModel, ModifiedFlagFollowsChangesAndCanBeSet) {
    EditTextModel model;
    model.SetText("x");
    EXPECT_FALSE(model.Modified());
    model.ReplaceSelection("y");
    EXPECT_TRUE(model.Modified());
    model.SetModified(false);
    EXPECT_FALSE(model.Modified());
    model.Undo();
    // Undo counts as a change since the flag was cleared, even though it brings back the text that
    // was first set.
    EXPECT_TRUE(model.Modified());
    EXPECT_FALSE(model.ReplaceSelection("").done);  // nothing to do
}

TEST(EditTextModel, SingleLineModelKeepsBreaksAsText) {
    EditTextModel model(false);
    model.SetText("a\r\nb");
    EXPECT_EQ(model.LineCount(), 1u);
    // The only line ends at 4, the length of the whole text, so CR and LF are part of its content.
    EXPECT_EQ(model.LineEnd(0), 4u);
}

}  // namespace
}  // namespace platform
