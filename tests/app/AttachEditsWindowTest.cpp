// One attachment of each kind changed by a double click's index and on the highlight, removed,
// and edited in its dialog from Enter; articulations; the batch-add kinds and the swing.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormBatchAddSymbol.h"
#include "dialogs/TFormGetSwingInfo.h"
#include "dialogs/TFormAddLineNumber.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "dialogs/TZvk4FormEditArticulation.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <optional>

// Drives a main window's attachment commands on documents of one or two short lines and compares
// the document text, the highlight and the undo step count afterwards. The table of kinds feeds
// the first two tests, so one body covers every row; articulations, batch adding and swing have
// tests of their own. Dialogs never wait for a user: each test registers an answer under the
// dialog's name, and the command takes it as what the user entered. The tests that edit then undo
// step by step and compare with the text kept beforehand, which also proves that refused calls
// left no step. PrintTo stays outside the unnamed namespace beside QString, where googletest finds
// it by argument lookup.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

using TEditCommand = bool (TFormZvk4Main::*)(TZvk4SymbolEditType, int, const TrecZvk4SectionItem_Attachments&, bool);

// One row of the table. A new kind needs only a row here, provided its command has the common
// signature and its dialog exchanges a TrecZvk4FormInfo_EditAttachments.
struct TKindCase
{
    const char* Name;
    TZvk4SymbolType Type;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*SetToDefault)(TrecZvk4FormInfo_EditAttachments&);
    // The arguments are the edit type, the attach index, the item and an ask-only flag. Index -1
    // stands for the highlighted symbol, and true as the flag tests whether the edit is possible
    // without doing it.
    TEditCommand Command;
    // Must match the name the dialog is answered under; the Enter test counts the calls to its
    // answer, so a row that opens another dialog does not pass.
    const char* Dialog;
};

const TKindCase cKinds[] = {
    {"text", sbstAttachText,
     [](TrecZvk4FormInfo_EditAttachments& I)
     {
         // The default comes first and InitializeToText then replaces the value alone, so the
         // other fields of the info keep what the default gave them. The text starts at offset
         // (0.00,-2.00).
         I.SetToDefaultForAddText();
         I.Value.InitializeToText(QStringLiteral("dolce"), fuAttachText1, 0.0f, -2.0f, 1.0f, 1.0f, {});
     },
     &TFormZvk4Main::Operation_EditAttachText, "TZvk4FormEditAttachText"},
    {"extend", sbstAttachExtend,
     [](TrecZvk4FormInfo_EditAttachments& I)
     {
         // The default alone is not enough here: the first test uses a reset extend as the example
         // of a value that the command refuses, so the row has to supply a character.
         I.SetToDefaultForAddExtend();
         I.Value.Extend.Initialize(char16_t(0xF062), 1.0f, 1.0f, {});
     },
     &TFormZvk4Main::Operation_EditAttachExtend, "TZvk4FormEditAttachExtend"},
    {"often", sbstAttachOften,
     [](TrecZvk4FormInfo_EditAttachments& I) { I.SetToDefaultForAddOften(TZvk4AttachmentsGroupItemType_Often(0)); },
     &TFormZvk4Main::Operation_EditAttachOften, "TZvk4FormEditAttachOften"},
    {"dynamic", sbstAttachDynamic, [](TrecZvk4FormInfo_EditAttachments& I) { I.SetToDefaultForAddDynamic(); },
     &TFormZvk4Main::Operation_EditAttachDynamic, "TZvk4FormEditAttachDynamic"},
    {"arc", sbstAttachArc, [](TrecZvk4FormInfo_EditAttachments& I) { I.SetToDefaultForAddArc(); },
     &TFormZvk4Main::Operation_EditAttachArc, "TZvk4FormEditAttachArc"},
    {"volta", sbstAttachFangZi, [](TrecZvk4FormInfo_EditAttachments& I) { I.SetToDefaultForAddFangZi(); },
     &TFormZvk4Main::Operation_EditAttachFangZi, "TZvk4FormEditAttachFangZi"},
    {"brace", sbstAttachBrace, [](TrecZvk4FormInfo_EditAttachments& I) { I.SetToDefaultForAddBrace(); },
     &TFormZvk4Main::Operation_EditAttachBrace, "TZvk4FormEditAttachBrace"},
};

class AttachEditsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // Answers are registered through static calls and would outlast the test, while some of
        // them hold references to locals such as shown and opened. googletest runs TearDown even
        // after a failed ASSERT has left the body early, so the next test starts without them.
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    // A copy of the window's only attachment; empty when there is not exactly one.
    static std::optional<TrecZvk4SectionItem_Attachments> OnlyItem(TFormZvk4Main* w, int& AAttach)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        // On any other count the caller's AAttach keeps its old value, so test the result before
        // using the index.
        if (model->Attachments_GetCount() != 1)
            return std::nullopt;
        // Two numberings meet here: position 0 among the attachments, and the index among all
        // attach symbols, which articulations share. The commands and the highlight take the
        // second one.
        AAttach = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        const TrecZvk4SectionItem_Attachments* item = model->Attachments_GetItemPtr_FromAttachIndex(AAttach);
        if (!item)
            return std::nullopt;
        // The copy matters because callers keep the item across later commands, and each redraw
        // replaces the model that the pointer leads into.
        return *item;
    }

    // Every ".Attachments" line read back as an item.
    static bool AllAttachmentsRead(TFormZvk4Main* w)
    {
        // Compares counts only: a line that was written but could not be parsed leaves the model
        // one item short. The content is checked elsewhere.
        return w->GetSimpleBuffer()->Attachments_GetCount() == AttachmentLines(w).size();
    }
};

} // namespace

TEST_F(AttachEditsWindowTest, EachKindChangesByIndexAndOnTheHighlightAndGoesWithItsRemoval)
{
    // Each row runs add, change on the highlight, change by index, an ask and a removal. For the
    // text row the vertical offset goes from -2.00 to -3.00 and then to 0.00.
    for (const TKindCase& kind : cKinds)
    {
        // Names the row in failure messages. A failed ASSERT ends the whole test, so the rows
        // after it do not run.
        SCOPED_TRACE(kind.Name);
        TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
        ASSERT_NE(w, nullptr);
        const QString plain = Text(w);
        // The model is built anew by every redraw.
        auto model = [w] { return w->GetSimpleBuffer(); };

        // Added on the second note.
        TrecZvk4FormInfo_EditAttachments info;
        kind.SetToDefault(info);
        info.AttachTo = 1;
        // The successful edits that rely on the highlight run in the extend mode; those that pass
        // an index follow in the standard mode.
        ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
        TrecZvk4Highlight onNote;
        // Basic symbols count from 0, so 1 is the second note. The add below passes -1 and
        // therefore lands on this highlight.
        onNote.InitializeToBasic(1);
        w->SetHighlight(onNote);
        ASSERT_TRUE((w->*kind.Command)(setAdd, -1, info.Value, false));
        int attach = -1;
        const auto added = OnlyItem(w, attach);
        ASSERT_TRUE(added);
        EXPECT_EQ(model()->Attach_GetSymbolType(attach), kind.Type);
        EXPECT_EQ(model()->Attach_GetBasicIndex(attach), 1);
        EXPECT_TRUE(AllAttachmentsRead(w));
        const QString withItem = Text(w);

        // On the highlight: the changed attachment stays highlighted.
        TrecZvk4SectionItem_Attachments lower = *added;
        // Starts from the item as read back, not from info.Value, so the offset is the only
        // difference the command sees.
        lower.Header.OffsetCoef.Y -= 1.0f;
        TrecZvk4Highlight onItem;
        onItem.InitializeToAttach(attach);
        w->SetHighlight(onItem);
        ASSERT_TRUE((w->*kind.Command)(setChange, -1, lower, false));
        auto changed = OnlyItem(w, attach);
        ASSERT_TRUE(changed);
        EXPECT_FLOAT_EQ(changed->Header.OffsetCoef.Y, lower.Header.OffsetCoef.Y);
        // The attach index was refreshed from the new model by OnlyItem, so this compares the
        // highlight with where the attachment is now.
        EXPECT_EQ(model()->Highlight_GetAttachIndex(), attach);

        // By a double click's index in the standard mode: the highlight is not touched.
        ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
        // Counted after the add and the first change; the checks below are relative to this point.
        const int steps = Steps(w);
        TrecZvk4SectionItem_Attachments higher = *changed;
        higher.Header.OffsetCoef.Y += 3.0f;
        ASSERT_TRUE((w->*kind.Command)(setChange, attach, higher, false));
        changed = OnlyItem(w, attach);
        ASSERT_TRUE(changed);
        EXPECT_FLOAT_EQ(changed->Header.OffsetCoef.Y, higher.Header.OffsetCoef.Y);
        EXPECT_EQ(Steps(w), steps + 1);

        // A change that would not read back is refused.
        if (kind.Type == sbstAttachExtend)
        {
            TrecZvk4SectionItem_Attachments empty = higher;
            // Resets the extend part alone; the header with its moved offset stays valid, so the
            // refusal can only come from the missing content.
            empty.Extend.SetToDefault();
            const QString beforeEmpty = Text(w);
            EXPECT_FALSE((w->*kind.Command)(setChange, attach, empty, false));
            EXPECT_EQ(Text(w), beforeEmpty);
        }

        // Only asking changes nothing.
        const QString beforeAsk = Text(w);
        // Passes the item as first added, whose offset differs from the present one (-2.00 against
        // 0.00 for the text). If the flag were ignored, the text would change and the next check
        // would fail.
        EXPECT_TRUE((w->*kind.Command)(setChange, attach, *added, true));
        EXPECT_EQ(Text(w), beforeAsk);

        // Removed by its index.
        ASSERT_TRUE((w->*kind.Command)(setRemove, attach, *changed, false));
        // Two steps since the count was taken: the change by index and this removal. The refused
        // change and the ask in between must have added none.
        EXPECT_EQ(Steps(w), steps + 2);
        EXPECT_EQ(model()->Attachments_GetCount(), 0);
        // A removal with nothing to remove is refused with the text as it was.
        const QString removed = Text(w);
        EXPECT_FALSE((w->*kind.Command)(setRemove, -1, higher, false));
        EXPECT_EQ(Text(w), removed);

        // Three undos take back the removal, the change by index and the change on the highlight,
        // which leads to the text right after the add. The fourth, below, takes back the add
        // itself.
        for (int i = 0; i < 3; ++i)
            w->Operation_Undo();
        EXPECT_EQ(Text(w), withItem) << Steps(w);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), plain);
        // Drops this row's window so that the next row opens a fresh one; w must not be used after
        // this.
        Windows.clear();
    }
}

TEST_F(AttachEditsWindowTest, EnterOpensTheHighlightedAttachmentsDialogAndAppliesWhatItReturns)
{
    for (const TKindCase& kind : cKinds)
    {
        SCOPED_TRACE(kind.Name);
        TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
        ASSERT_NE(w, nullptr);
        TrecZvk4FormInfo_EditAttachments info;
        kind.SetToDefault(info);
        ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
        TrecZvk4Highlight onNote;
        // The third note, counted from 0. The dialog has to report the same 2 in AttachTo,
        // although only the attachment is highlighted when Enter is pressed.
        onNote.InitializeToBasic(2);
        w->SetHighlight(onNote);
        ASSERT_TRUE((w->*kind.Command)(setAdd, -1, info.Value, false));
        int attach = -1;
        const auto added = OnlyItem(w, attach);
        ASSERT_TRUE(added);
        TrecZvk4Highlight onItem;
        onItem.InitializeToAttach(attach);
        w->SetHighlight(onItem);
        // Taken after the add, so the undos at the end stop here and leave the attachment in
        // place.
        const QString before = Text(w);

        // Cancelled: nothing changes.
        QList<TrecZvk4FormInfo_EditAttachments> shown;
        // The lambda stands in for the dialog: it sees the info the dialog would open with, may
        // edit it, and returns false for cancel or true for confirm. It holds shown by reference,
        // which is fine only because the next answer under the same name replaces it while shown
        // still exists.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditAttachments>(
            QString::fromLatin1(kind.Dialog), [&shown](TrecZvk4FormInfo_EditAttachments& I)
            {
                shown << I;
                return false;
            });
        Key(w, Qt::Key_Return);
        // An ASSERT, since the lines below index shown[0].
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].EditType, setChange);
        EXPECT_EQ(shown[0].AttachTo, 2);
        // Comparing the ABC text covers every written field of the item in one check.
        EXPECT_EQ(shown[0].Value.ToABCText(), added->ToABCText());
        EXPECT_EQ(Text(w), before);

        // Confirmed with a move to the right, then with the removal.
        TrecZvk4SectionItem_Attachments moved = *added;
        moved.Header.OffsetCoef.X += 1.0f;
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditAttachments>(
            QString::fromLatin1(kind.Dialog), [moved](TrecZvk4FormInfo_EditAttachments& I)
            {
                // Only the value is replaced and EditType stays setChange, so the command applies
                // a change. The item is captured by value, so the answer does not depend on the
                // loop's locals.
                I.Value = moved;
                return true;
            });
        Key(w, Qt::Key_Return);
        auto changed = OnlyItem(w, attach);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->ToABCText(), moved.ToABCText());
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditAttachments>(
            QString::fromLatin1(kind.Dialog), [](TrecZvk4FormInfo_EditAttachments& I)
            {
                // A dialog opened for a change can also ask for removal: the command has to follow
                // the edit type that comes back, not the one it sent.
                I.EditType = setRemove;
                return true;
            });
        // The highlight is not set again after the move, so this Enter also depends on the change
        // having kept the attachment highlighted.
        Key(w, Qt::Key_Return);
        EXPECT_EQ(w->GetSimpleBuffer()->Attachments_GetCount(), 0);
        // Two undos for the removal and the move; the cancelled dialog must not have left a step.
        w->Operation_Undo();
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
        Windows.clear();
    }
}

TEST_F(AttachEditsWindowTest, ArticulationsAreAddedChangedAndRemovedWithTheHighlightCleared)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString plain = Text(w);
    // Nothing is highlighted yet, so index -1 makes the add work on the note at the caret, the
    // second one.
    w->SetCaretPosFromBasicIndex(1, true);
    ASSERT_TRUE(w->Operation_EditArticulation(setAdd, -1, mfsaDunYin, false));
    const QString staccato = Voice(w);
    EXPECT_NE(staccato, QStringLiteral("1 2 3 4 |"));

    // The articulation's dialog from Enter changes its kind.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    auto model = [w] { return w->GetSimpleBuffer(); };
    int articulation = -1;
    // Articulations are found among the attach symbols, not through the attachments list that
    // OnlyItem reads. With one articulation in the document the last match is the only one, and -1
    // is caught below.
    for (int i = 0; i < model()->Attach_GetCount(); ++i)
        if (model()->Attach_IsArticulation(i))
            articulation = i;
    ASSERT_GE(articulation, 0);
    TrecZvk4Highlight onIt;
    onIt.InitializeToAttach(articulation);
    w->SetHighlight(onIt);
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditArticulation>(
        QStringLiteral("TZvk4FormEditArticulation"), [](TrecZvk4FormInfo_EditArticulation& I)
        {
            // Checked inside the answer because this is the only place where the values the dialog
            // opens with can be seen.
            EXPECT_EQ(I.EditType, setChange);
            EXPECT_EQ(I.Value.Articulation, mfsaDunYin);
            I.Value.Articulation = mfsaZhongYin;
            return true;
        });
    Key(w, Qt::Key_Return);
    EXPECT_NE(Voice(w), staccato);
    EXPECT_TRUE(model()->Basic_IsWithArticulation(1, mfsaZhongYin));

    // The removal on the highlight leaves nothing highlighted.
    onIt.InitializeToAttach(articulation);
    // The index found earlier still holds: the dialog changed the articulation's kind and did not
    // add or remove an attach symbol.
    w->SetHighlight(onIt);
    ASSERT_TRUE(w->Operation_EditArticulation(setRemove, -1, mfsaZhongYin, false));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 |"));
    EXPECT_TRUE(model()->Highlight_Get().IsEmpty());
    // Three undos, one each for the removal, the change of kind and the add.
    w->Operation_Undo();
    w->Operation_Undo();
    w->Operation_Undo();
    EXPECT_EQ(Text(w), plain);
}

TEST_F(AttachEditsWindowTest, BatchAddPutsEachKindOnTheSelectedNotesAndTakesItAway)
{
    struct TCase
    {
        // Passed on as AType. Kinds 0, 3 and 4 rewrite the notes in the voice line and leave no
        // attachment lines; kinds 1 and 2 leave the voice alone and write one text line per note.
        // Positions in those lines count from 1 and include the rest, so the last note is 1,4 and
        // 1,3 is absent.
        int Kind;
        QString Voice;
        QStringList Attachments;
    };
    // The rest is skipped; "T" and "K" alternate over the notes.
    const TCase cases[] = {
        {0, QStringLiteral("{DunYin}1 {DunYin}2 0 {DunYin}3 |"), {}},
        {1, QStringLiteral("1 2 0 3 |"), {QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, T, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, T, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,4(0.00,-2.00) = AttachText1, T, {}, [], $FF000000, True, False, DrawOrderNormal")}},
        {2, QStringLiteral("1 2 0 3 |"), {QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, T, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, K, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,4(0.00,-2.00) = AttachText1, T, {}, [], $FF000000, True, False, DrawOrderNormal")}},
        {3, QStringLiteral("[11g] [22g] 0 [33g] |"), {}},
        {4, QStringLiteral("[11d] [22d] 0 [33d] |"), {}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Kind);
        TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 0 3 |"));
        ASSERT_NE(w, nullptr);
        const QString plain = Text(w);
        // Both ends are included: 0 to 3 covers the two notes, the rest and the last note.
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
        TrecFormInfo_BatchAddSymbol answer;
        answer.AType = c.Kind;
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormBatchAddSymbol"), answer, true);
        const int steps = Steps(w);
        ASSERT_TRUE(w->Operation_BatchAddSymbol_WithDialog());
        // One step for the whole batch, though three notes were changed.
        EXPECT_EQ(Steps(w), steps + 1);
        EXPECT_TRUE(AllAttachmentsRead(w));
        EXPECT_EQ(Voice(w), c.Voice);
        EXPECT_EQ(AttachmentLines(w), c.Attachments);
        // A second add finds the kind everywhere.
        const QString added = Text(w);
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
        // With nothing left to add the command returns false, even though the dialog was
        // confirmed.
        EXPECT_FALSE(w->Operation_BatchAddSymbol_WithDialog());
        EXPECT_EQ(Text(w), added);
        // "删除" takes it away again.
        answer.bDelete = true;
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormBatchAddSymbol"), answer, true);
        // Uses the selection set before the refused add, which must have left it standing.
        ASSERT_TRUE(w->Operation_BatchAddSymbol_WithDialog());
        EXPECT_EQ(Voice(w), QStringLiteral("1 2 0 3 |"));
        EXPECT_TRUE(AttachmentLines(w).isEmpty());
        // Two undos, for the deletion and the first add; the refused add has none.
        w->Operation_Undo();
        w->Operation_Undo();
        EXPECT_EQ(Text(w), plain);
        Windows.clear();
    }
}

TEST_F(AttachEditsWindowTest, BatchAddNumbersGoThroughTheirOwnDialogs)
{
    TFormZvk4Main* w = OpenVoice(QStringList{QStringLiteral("1 2 3 4 | 5 6 7 1 |$"), QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString plain = Text(w);
    for (int kind : {5, 6})
    {
        SCOPED_TRACE(kind);
        // Both dialogs are answered and write to the same list, so opening the wrong one, or both,
        // shows up as a different list instead of going unnoticed.
        QStringList opened;
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_AddBarNumber>(QStringLiteral("TZvk4FormAddBarNumber"),
                                                            [&opened](TrecFormInfo_AddBarNumber&)
                                                            {
                                                                opened << QStringLiteral("bar");
                                                                return true;
                                                            });
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_AddLineNumber>(QStringLiteral("TFormAddLineNumber"),
                                                             [&opened](TrecFormInfo_AddLineNumber&)
                                                             {
                                                                 opened << QStringLiteral("line");
                                                                 return true;
                                                             });
        TrecFormInfo_BatchAddSymbol answer;
        answer.AType = kind;
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormBatchAddSymbol"), answer, true);
        // With their barlines the two lines hold 10 and 5 symbols, 15 in all, so 0 to 14 selects
        // everything.
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 14));
        ASSERT_TRUE(w->Operation_BatchAddSymbol_WithDialog());
        EXPECT_EQ(opened, QStringList({kind == 5 ? QStringLiteral("bar") : QStringLiteral("line")}));
        EXPECT_FALSE(AttachmentLines(w).isEmpty());
        // "删除" takes them away without their dialog.
        answer.bDelete = true;
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormBatchAddSymbol"), answer, true);
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 14));
        ASSERT_TRUE(w->Operation_BatchAddSymbol_WithDialog());
        // Still the one entry from the add: the deletion opened neither number dialog.
        EXPECT_EQ(opened.size(), 1);
        EXPECT_TRUE(AttachmentLines(w).isEmpty());
        w->Operation_Undo();
        w->Operation_Undo();
        EXPECT_EQ(Text(w), plain);
    }
}

TEST_F(AttachEditsWindowTest, BatchAddNeedsTheStandardModeAndAnsweredDialog)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString plain = Text(w);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(w->Operation_BatchAddSymbol_WithDialog());
    // value(0) gives an empty string when no message was shown, so the check fails cleanly where
    // an index would be out of range.
    EXPECT_EQ(Messages.value(0), QStringLiteral("必须在标准模式进行此操作."));
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    // The last argument plays the dialog's result: false is a cancel, after which the command
    // reports false and the text stays.
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormBatchAddSymbol"), TrecFormInfo_BatchAddSymbol(), false);
    EXPECT_FALSE(w->Operation_BatchAddSymbol_WithDialog());
    EXPECT_EQ(Text(w), plain);
}

TEST_F(AttachEditsWindowTest, SwingMarksTheSelectedEighthsAndItsRemovalTakesThemAway)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1_ 2_ 3_ 4_ 5 6 |"));
    ASSERT_NE(w, nullptr);
    const QString plain = Text(w);

    // Without a selection of eighths: the message and nothing else.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    EXPECT_FALSE(w->AddPTTempoChangeForSwing_FromSelection_WithDialog());
    EXPECT_EQ(Messages.value(0), QStringLiteral("必须在标准模式下进行此操作，\r\n并且，抹黑若干连续的8分音符."));
    EXPECT_EQ(Text(w), plain);

    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    TrecFormInfo_GetSwingInfo swing;
    // The pair keeps its length: at 120 two eighths last 250 + 250 = 500 ms, and at 90 and 180
    // they last about 333 + 167 = 500 ms, so the notes after it are not shifted.
    swing.bTriplet = true;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormGetSwingInfo"), swing, true);
    ASSERT_TRUE(w->AddPTTempoChangeForSwing_FromSelection_WithDialog());
    EXPECT_TRUE(AllAttachmentsRead(w));
    // At 120 the eighth on the beat plays at 90 and the one after it at 180 (2:1); the next
    // note gives the 120 back.
    EXPECT_EQ(AttachmentLines(w), QStringList({QStringLiteral("Text@1,1(0.00,-1.50) = AttachText1, {cpo:PT=90}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,2(0.00,-1.50) = AttachText1, {cpo:PT=180}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,3(0.00,-1.50) = AttachText1, {cpo:PT=90}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,4(0.00,-1.50) = AttachText1, {cpo:PT=180}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,5(0.00,-1.50) = AttachText1, {cpo:PT=120}, {}, [], $FF000000, True, False, DrawOrderNormal")}));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int attach = -1;
    // Five marks for four eighths: index 4 is the first note after the selection and carries the
    // return to 120. Index 5 needs none, since the tempo simply continues.
    for (int note : {0, 1, 2, 3, 4})
        EXPECT_TRUE(model->Basic_WithPTTempoChange(note, attach)) << note;
    EXPECT_FALSE(model->Basic_WithPTTempoChange(5, attach));

    // The dotted kind replaces it; "删除" takes the marks and the restoring one away.
    swing.bTriplet = false;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormGetSwingInfo"), swing, true);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    // The length holds here too: 375 ms at 80 and 125 ms at 240 make 500 ms. The old marks on the
    // four eighths are replaced, not doubled, while the restoring one stays, which is why 1,5
    // comes first in the expected lines and the new marks follow it.
    ASSERT_TRUE(w->AddPTTempoChangeForSwing_FromSelection_WithDialog());
    // 3:1: a dotted eighth at 80 and a sixteenth at 240.
    EXPECT_EQ(AttachmentLines(w), QStringList({QStringLiteral("Text@1,5(0.00,-1.50) = AttachText1, {cpo:PT=120}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,1(0.00,-1.50) = AttachText1, {cpo:PT=80}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,2(0.00,-1.50) = AttachText1, {cpo:PT=240}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,3(0.00,-1.50) = AttachText1, {cpo:PT=80}, {}, [], $FF000000, True, False, DrawOrderNormal"), QStringLiteral("Text@1,4(0.00,-1.50) = AttachText1, {cpo:PT=240}, {}, [], $FF000000, True, False, DrawOrderNormal")}));
    swing.bRemove = true;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormGetSwingInfo"), swing, true);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    ASSERT_TRUE(w->AddPTTempoChangeForSwing_FromSelection_WithDialog());
    EXPECT_TRUE(AttachmentLines(w).isEmpty());
    // Three undos for the removal, the dotted swing and the triplet swing; the refused first call
    // left no step.
    w->Operation_Undo();
    w->Operation_Undo();
    w->Operation_Undo();
    EXPECT_EQ(Text(w), plain);
}
