// Attachments moved with the selection, relocated, dragged, repaired, the text reformatted and
// the batch attachment window's operations, in a window; each an undo step that undo reverts.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/IZvk4KeyCommandSink.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecFormInfo_ProcessAttachmentsOfSelection.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"
#include "ui/TFormProcessAttachmentsOfSelection.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>


// Drives the main window through its attachment operations and checks the document text, the
// messages and the count of undo steps. A test writes a small score with Open, which returns its
// window, then starts an operation by command name through Run or by a direct call. Expected items
// are either built by the same item class the document uses or spelled out as text. The model has
// to be fetched again after an edit, and undoing as many steps as were counted has to give the
// earlier text back. PrintTo lets gtest show a QString readably when a comparison fails.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Holds the steps the tests share. gtest builds a new fixture object for each test, so the file
// counter starts again, but the shift-state hook and the dialog answers are static and would
// outlive a test if TearDown did not reset them.
class AttachRepairsWindowTest : public TMainWindowFixture
{
protected:
    // Resets the static state before the base class tears down. The answer set by the batch window
    // test captures local variables of that test by reference, so leaving it registered would let
    // a later dialog call write into a dead stack frame.
    void TearDown() override
    {
        TFormZvk4Main::MainMenuShiftStateHook = nullptr;
        TZvk4DialogSeam::Clear(QStringLiteral("TFormProcessAttachmentsOfSelection"));
        TMainWindowFixture::TearDown();
    }

    // A window on a document of these voice lines and ".Attachments" items.
    TFormZvk4Main* Open(const QStringList& AVoice, const QStringList& AItems, TZvk4EditMode AMode = emStandard)
    {
        // One window at a time: a second one would ask about the first.
        Windows.clear();
        // The counter goes up before it is used, so the first document of a test is attach1.zvkabc
        // and the second attach2.zvkabc. An empty name means the file could not be written; Open
        // then returns null, which is why callers assert on the pointer before using it.
        const QString file = WriteVoiceDoc(AVoice, QStringLiteral("attach%1.zvkabc").arg(++FFiles), AItems);
        if (file.isEmpty())
            return nullptr;
        // The window is activated before the edit mode is set. Since Open clears the window list
        // first, a pointer from an earlier call must not be used after the next one.
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        w->SetEditMode(AMode);
        return w;
    }

    int FFiles = 0;

    // Takes the route of a key command: the operation is found by its name and its arguments
    // travel as text, so a number is passed as "-1" and a flag as "true". The result is the
    // command's own, which lets a test expect false for a refused operation.
    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        c.Args = AArgs;
        return w->RunKeyCommand(c);
    }

    // Compares nothing itself. Callers pass the number of steps they expect to have made and then
    // compare the text, so a wrong count shows up as a text that differs.
    static void UndoAll(TFormZvk4Main* w, int ASteps)
    {
        for (int i = 0; i < ASteps; ++i)
            w->Operation_Undo();
    }

    // The text recompiles with every ".Attachments" item and voice line readable.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        // The model is fetched here rather than passed in, so the check looks at the state after
        // the latest edit. The ASSERT leaves only this helper, not the calling test.
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Attachments_GetCount(), AttachmentLines(w).size());
        // A negative index would mean that an item has no symbol in the model; the item's line is
        // printed with the failure to show which one.
        for (int i = 0; i < model->Attachments_GetCount(); ++i)
            EXPECT_GE(model->Attachments_GetAttachIndexFromAttachmentsIndex(i), 0) << AttachmentLines(w).value(i).toStdString();
    }
};

// Bar and note count from 0 here but from 1 in the text: TextAt(0, 1, "rit.", 0, -3) stands for
// "Text@1,2(0.00,-3.00) = Default, rit., ...", the second note of the first measure.
QString TextAt(int ABar, int ANote, const QString& AText, float X, float Y)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuDefault, X, Y, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

// The offset is fixed at (0, -2.5), so tests that move or align marks start from -2.50, half a
// unit off the -3.00 used for the texts.
QString OftenAt(int ABar, int ANote)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForOften(agitoHuanQi);
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.5f);
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

// Anchors by position in the whole symbol sequence, where barlines count too. In "1 2 3 4 | 5 6 7
// 1 |" index 4 is the barline and 5 the first note of the second measure. The text form counts
// from 1, so index 5 is written as @@6.
QString TextAtBasic(int ABasic, const QString& AText, float X, float Y)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuDefault, X, Y, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasic);
    return item.ToABCText();
}

// Only the anchor is set; offset and size stay at the defaults, so tests compare against this text
// as a whole instead of spelling out its numbers.
QString DynamicAt(int ABar, int ANote)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForDynamic();
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

// The operation as the batch window posts it: a copy on the heap the handler takes over.
qint64 Posted(TZvk5AttachmentsOperationType AType, std::initializer_list<TZvk5AttachmentsOperationObject> AKinds,
              TMyEnum_IntegerOrSingleOrColor AData)
{
    auto* op = new TrecZvk5AttachmentsOperation;
    op->AType = AType;
    for (TZvk5AttachmentsOperationObject k : AKinds)
        op->Objects.set(k);
    op->Data = AData;
    return qint64(reinterpret_cast<quintptr>(op));
}

// For operations whose value is a float: positions, scale and the enlarge and narrow factors.
TMyEnum_IntegerOrSingleOrColor Single(float AValue)
{
    TMyEnum_IntegerOrSingleOrColor d;
    d.Value_Single = AValue;
    return d;
}

// For whole-number values, such as the alignment mode or a colour. A colour like 0xFFFF0000 does
// not fit a positive int32, so callers cast it.
TMyEnum_IntegerOrSingleOrColor Integer(std::int32_t AValue)
{
    TMyEnum_IntegerOrSingleOrColor d;
    d.Value_Integer = AValue;
    return d;
}

} // namespace


TEST_F(AttachRepairsWindowTest, ReformatTidiesTheTextInOneStepAndShiftWritesBasicIndexForms)
{
    // Blank lines inside the voice, two score lines on two text lines, an item on a measure
    // that does not exist, one in the basic-index form and a blank line among the items.
    const QStringList items{TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), TextAtBasic(5, QStringLiteral("a"), 0.0f, -3.0f),
                            TextAt(9, 0, QStringLiteral("gone"), 0.0f, -3.0f), QString(), OftenAt(1, 2)};
    // Both passes start from the same damaged text, so the key state alone decides the form
    // written. The item on the missing tenth measure and the blank line are gone in both results.
    for (const bool bShift : {false, true})
    {
        SCOPED_TRACE(bShift ? "Shift" : "no keys");
        TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 |"), QString(), QStringLiteral("5 6 7 1 | 1 2 3 4 |")}, items);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        // The hook replaces the real keyboard state, so the result does not depend on keys held
        // while the test runs. It captures the flag by value because it stays installed after this
        // pass ends.
        TFormZvk4Main::MainMenuShiftStateHook = [bShift] { return unsigned(bShift ? TQXMyUtilsWindows::ssShift : 0u); };
        // Reached from the text page's context menu.
        EXPECT_TRUE(Run(w, "Operation_ReformatABCText"));
        EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |"));
        // The two lists name the same places. The mark on measure 2, note 3 has basic index 7,
        // four notes and a barline before the measure plus two notes, and is written as @@8 with
        // Shift and as @2,3 without.
        const QStringList expected =
            bShift ? QStringList{QStringLiteral("Text@@2(0.00,-3.00) = Default, rit., {}, [], $FF000000, True, False, DrawOrderNormal"),
                                 QStringLiteral("Text@@6(0.00,-3.00) = Default, a, {}, [], $FF000000, True, False, DrawOrderNormal"),
                                 QStringLiteral("Often@@8(0.00,-2.50) = HuanQi, {}, [], $FF000000, True")}
                   : QStringList{QStringLiteral("Text@1,2(0.00,-3.00) = Default, rit., {}, [], $FF000000, True, False, DrawOrderNormal"),
                                 QStringLiteral("Text@2,1(0.00,-3.00) = Default, a, {}, [], $FF000000, True, False, DrawOrderNormal"),
                                 QStringLiteral("Often@2,3(0.00,-2.50) = HuanQi, {}, [], $FF000000, True")};
        EXPECT_EQ(AttachmentLines(w), expected);
        ExpectReadable(w);
        EXPECT_EQ(Steps(w), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
    }
}

TEST_F(AttachRepairsWindowTest, TheVoiceSectionIsWrittenOneScoreLinePerTextLine)
{
    // The two eighths share their underline: the first runs on into the second.
    TFormZvk4Main* w = Open({QStringLiteral("1_   2_"), QStringLiteral("3")}, {});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    EXPECT_TRUE(Run(w, "mnuPopABCText_Reformat2Click"));
    // The raw text is searched, not the trimmed voice, because the spaces are the point: none
    // between the two eighths, one after them, and a single '\r' where the two source lines ended.
    EXPECT_TRUE(Text(w).contains(QStringLiteral(".Voice\r1_2_ 3 \r")));
    EXPECT_EQ(w->GetSimpleBuffer()->Basic_GetCount(), 3);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(AttachRepairsWindowTest, TheTooFarRepairReportsFoundAndRepairedAndAlwaysTakesOneStep)
{
    // One document state with its expected report. NewSteps is kept apart from Expected because
    // the two do not go together: finding items adds a step even when none of them could be
    // repaired and the text stays the same.
    struct TCase
    {
        const char* Name;
        QStringList Items;
        QString Message;
        int NewSteps;
        // The items afterwards; empty: as they were.
        QStringList Expected;
    };
    const QString near = TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f);
    // In the repaired case the text is drawn 8.0 right of the first note. The fourth note lies
    // 8.96 to the right of the first, so the new anchor @@4 leaves an offset of 8.0 - 8.96 =
    // -0.96, and the height stays at -3.00.
    const TCase cases[] = {
        {"none too far", {near}, QStringLiteral("没有发现偏离太远的Attachments符号."), 0, {}},
        {"too far, none repairable",
         {near, TextAt(0, 3, QStringLiteral("far"), 0.0f, 40.0f), TextAt(0, 0, QStringLiteral("left"), -80.0f, -3.0f)},
         QStringLiteral("发现了2个偏离太远的Attachments符号，修正了其中的0个。"), 1, {}},
        // Eight digits right of the first note: anchored on the note it is drawn over.
        {"one repaired",
         {near, TextAt(0, 0, QStringLiteral("x"), 8.0f, -3.0f)},
         QStringLiteral("发现了1个偏离太远的Attachments符号，修正了其中的1个。"), 1,
         {near, QStringLiteral("Text@@4(-0.96,-3.00) = Default, x, {}, [], $FF000000, True, False, DrawOrderNormal")}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |")}, c.Items);
        ASSERT_NE(w, nullptr);
        // Messages gathers up over the whole test, so without clearing it the second case would
        // also see the first one's report.
        Messages.clear();
        const QString before = Text(w);
        const int steps = Steps(w);
        // The last item is the one followed on the page; in the repaired case it is the one that
        // gets a new anchor.
        const int last = int(c.Items.size()) - 1;
        // The bounds are copied before the repair because the symbol is looked up in a new model
        // afterwards.
        const TGPRectF drawn = w->GetSimpleBuffer()
                                   ->Attach_GetSymbol(w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(last))
                                   ->BoundsWithPos();
        EXPECT_TRUE(Run(w, "Operation_CheckAllAttachments_TooFar_2"));
        EXPECT_EQ(Messages, QStringList{c.Message});
        EXPECT_EQ(Steps(w), steps + c.NewSteps);
        // An empty list stands for an unchanged document, so the text is compared as a whole and
        // the position and undo checks are skipped.
        if (c.Expected.isEmpty())
        {
            EXPECT_EQ(Text(w), before);
            continue;
        }
        EXPECT_EQ(AttachmentLines(w), c.Expected);
        // Drawn where it was.
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const TGPRectF after = model->Attach_GetSymbol(model->Attachments_GetAttachIndexFromAttachmentsIndex(last))->BoundsWithPos();
        EXPECT_NEAR(after.X, drawn.X, 0.1f);
        EXPECT_NEAR(after.Y, drawn.Y, 0.1f);
        ExpectReadable(w);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
    }
}

TEST_F(AttachRepairsWindowTest, HorizontalLocationsTakeAnUndoStepOnlyWhenAsked)
{
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")},
                            {TextAt(1, 2, QStringLiteral("a"), 0.0f, -3.0f), TextAtBasic(4, QStringLiteral("bar"), 0.0f, -3.0f)});
    ASSERT_NE(w, nullptr);
    const int steps = Steps(w);
    // The second argument asks for an undo step. With false the text still changes, from measure
    // 2, note 3 to basic index 7, but the step count stays as it was.
    EXPECT_TRUE(w->Operation_Attachments_SetHorzLocation_AttachToNote(0, false));
    EXPECT_EQ(AttachmentLines(w).value(0), TextAtBasic(7, QStringLiteral("a"), 0.0f, -3.0f));
    EXPECT_EQ(Steps(w), steps);
    // The text page's menu rows: note form 1 and the barline form, each an undo step.
    EXPECT_TRUE(Run(w, "Operation_Attachments_SetHorzLocation_AttachToNote", {QStringLiteral("1"), QStringLiteral("true")}));
    EXPECT_EQ(AttachmentLines(w).value(0), TextAt(1, 2, QStringLiteral("a"), 0.0f, -3.0f));
    // The barline closing the first measure has basic index 4; this form writes it as @1R. The
    // menu row below takes the same item back to the basic-index form, as a third step.
    EXPECT_TRUE(Run(w, "Operation_Attachments_SetHorzLocation_AttachToBarline", {QStringLiteral("0"), QStringLiteral("true")}));
    EXPECT_EQ(AttachmentLines(w).value(1),
              QStringLiteral("Text@1R(0.00,-3.00) = Default, bar, {}, [], $FF000000, True, False, DrawOrderNormal"));
    EXPECT_EQ(Steps(w), steps + 2);
    EXPECT_TRUE(w->mnuPopABCText_SetAttachmentsHorzLocationClick(QStringLiteral("mnuPopABCText_SetAttachmentsHorzLocation_Barline_Type0")));
    EXPECT_EQ(AttachmentLines(w).value(1), TextAtBasic(4, QStringLiteral("bar"), 0.0f, -3.0f));
    EXPECT_EQ(Steps(w), steps + 3);
    ExpectReadable(w);
}

TEST_F(AttachRepairsWindowTest, TheSelectionsAttachmentsMoveOnWithIt)
{
    const QStringList items{TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), OftenAt(1, 0)};
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, items);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // Without a selection: the message, nothing changes.
    EXPECT_FALSE(w->Operation_MoveAttachments_Selection(1));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须在标准模式，或者排版模式，\r\n并且有选区(拖动鼠标抹黑)，\r\n才能进行此操作.")});
    EXPECT_EQ(Text(w), before);

    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    // The layout mode's "符号左移" and "符号右移"; the mark after the selection stays.
    EXPECT_TRUE(Run(w, "Operation_MoveAttachments_Selection", {QStringLiteral("-1")}));
    EXPECT_EQ(AttachmentLines(w), QStringList({TextAtBasic(0, QStringLiteral("rit."), 0.0f, -3.0f), items[1]}));
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    EXPECT_TRUE(Run(w, "Operation_MoveAttachments_Selection", {QStringLiteral("2")}));
    EXPECT_EQ(AttachmentLines(w), QStringList({TextAtBasic(2, QStringLiteral("rit."), 0.0f, -3.0f), items[1]}));
    ExpectReadable(w);
    UndoAll(w, 2);
    EXPECT_EQ(Text(w), before);
}

TEST_F(AttachRepairsWindowTest, TheSectionIsClearedInTheStandardModeOnly)
{
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 |")}, {TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f)}, emExtend);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // Refused in the extend mode without touching the text. The same window then switches to the
    // standard mode, so the mode is the only difference between the two attempts.
    EXPECT_FALSE(w->Operation_Cleanup_Section_Attachments());
    EXPECT_EQ(Text(w), before);
    w->SetEditMode(emStandard);
    EXPECT_TRUE(Run(w, "Operation_Cleanup_Section_Attachments"));
    EXPECT_TRUE(AttachmentLines(w).isEmpty());
    // The symbols must be gone from the model as well, not only the lines from the text.
    EXPECT_EQ(w->GetSimpleBuffer()->Attach_GetCount(), 0);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// Four changes in a row on one document: move, new anchor, copy, resize. The refused drag off the
// page and the refused resize of a note must add no step, so exactly four undos lead back to the
// start.
TEST_F(AttachRepairsWindowTest, DragsMoveReanchorDuplicateAndResizeTheHighlightedAttachment)
{
    const QString text = TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f);
    const QString wedge = DynamicAt(0, 0);
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {text, wedge}, emExtend);
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const QString before = Text(w);
    const int steps = Steps(w);
    TrecZvk4Highlight h;
    h.InitializeToAttach(model->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(h);

    EXPECT_TRUE(w->Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(TGPPointF(1.0f, -4.0f)));
    EXPECT_EQ(AttachmentLines(w).value(0), TextAt(0, 1, QStringLiteral("rit."), 1.0f, -4.0f));
    // Off the paper: the message, nothing changes.
    const QString moved = Text(w);
    EXPECT_FALSE(w->Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(TGPPointF(0.0f, 900.0f)));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("不允许跨页拖动符号！除非相应的改变关联位置。")});
    EXPECT_EQ(Text(w), moved);

    // Dropped far right of its note: anchored to a later note.
    w->SetHighlight(h);
    // The drop point is measured from the old note, basic index 1. The new anchor @@7 is basic
    // index 6, which lies 12.06 further right, so the offset left over is 12.0 - 12.06 = -0.06.
    EXPECT_TRUE(w->Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(TGPPointF(12.0f, -3.0f)));
    model = w->GetSimpleBuffer();
    EXPECT_EQ(AttachmentLines(w).value(0),
              QStringLiteral("Text@@7(-0.06,-3.00) = Default, rit., {}, [], $FF000000, True, False, DrawOrderNormal"));

    // A copy on the last note, highlighted.
    h.InitializeToAttach(model->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(h);
    EXPECT_TRUE(w->Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(8, TGPPointF(0.0f, -2.0f)));
    ASSERT_EQ(AttachmentLines(w).size(), 3);
    model = w->GetSimpleBuffer();
    // The copy is appended as the third item. Its symbol index is asked from the new model and
    // must match the highlight, which shows that the highlight moved from the original to the
    // copy.
    const int copy = model->Attachments_GetAttachIndexFromAttachmentsIndex(2);
    EXPECT_EQ(model->Attach_GetBasicIndex(copy), 8);
    EXPECT_EQ(model->Highlight_GetAttachIndex(), copy);

    // The wedge's right end dragged on by 5.
    TrecZvk4SymbolBufferIndex dragged;
    dragged.InitializeToAttach(model->Attachments_GetAttachIndexFromAttachmentsIndex(1));
    TrecZvk4SymbolResizeInfo resize;
    resize.Initialize(srtToRight, 5.0f);
    EXPECT_TRUE(w->Operation_Drag_ResizingLineSymbol(dragged, resize));
    EXPECT_NE(AttachmentLines(w).value(1), wedge);
    model = w->GetSimpleBuffer();
    // A basic symbol is no attachment.
    TrecZvk4SymbolBufferIndex note;
    note.InitializeToBasic(0);
    EXPECT_FALSE(w->Operation_Drag_ResizingLineSymbol(note, resize));
    ExpectReadable(w);

    EXPECT_EQ(Steps(w), steps + 4);
    UndoAll(w, 4);
    EXPECT_EQ(Text(w), before);
}

TEST_F(AttachRepairsWindowTest, TheBatchWindowOpensOverASelectionOrARectangleOfAtLeastTwoByTwo)
{
    int opened = 0;
    TrecFormInfo_ProcessAttachmentsOfSelection shown;
    // The answer stands in for the real dialog: it counts the openings, keeps what the dialog was
    // given and returns true. It writes to locals of this test, so it must not run after the test
    // ends; TearDown clears it.
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_ProcessAttachmentsOfSelection>(
        QStringLiteral("TFormProcessAttachmentsOfSelection"), [&](TrecFormInfo_ProcessAttachmentsOfSelection& AInfo) {
            ++opened;
            shown = AInfo;
            return true;
        });
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 |")}, {TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), OftenAt(0, 2)});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();

    // The tools menu's item without a selection: the message, no window.
    EXPECT_FALSE(Run(w, "Operation_ProcessAttachmentsOfSelectionMode"));
    // An ASSERT, because the next line reads the first message and would run past an empty list.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("批量修改符号，需要在标准模式下")));
    EXPECT_EQ(opened, 0);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    EXPECT_TRUE(Run(w, "Operation_ProcessAttachmentsOfSelectionMode"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shown.Operation.bSelectingAreaMode);
    // One count per kind of attachment. The selection covers the text and the mark, giving two
    // ones; the rectangle further down encloses only the text, and the fourth count falls to 0.
    EXPECT_EQ(shown.ItemsCount, (TZvk5AttachmentsOperationItemsCount{1, 0, 0, 1, 0, 0, 0}));

    // A rectangle around the text in the extend mode; one 1.5 wide does nothing.
    w->SetEditMode(emExtend);
    const int text = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    const TGPRectF b = model->Attach_GetSymbol(text)->BoundsWithPos();
    const int page = model->GetPageIndexFromAttachIndex(text);
    // High enough through the added 2.0, but only 1.5 wide, so the width alone refuses it. The
    // second rectangle adds 1.0 on each side of the text and is therefore at least 2 in both
    // directions whatever the text's size.
    const TrecZvk4RectAtPage narrow = TrecZvk4RectAtPage::Create(page, TGPRectF(b.X - 0.2f, b.Y - 1.0f, 1.5f, b.Height + 2.0f));
    EXPECT_FALSE(w->Operation_ProcessAttachmentsOfSelectingAreaMode(narrow));
    EXPECT_EQ(opened, 1);
    const TrecZvk4RectAtPage area =
        TrecZvk4RectAtPage::Create(page, TGPRectF(b.X - 1.0f, b.Y - 1.0f, b.Width + 2.0f, b.Height + 2.0f));
    EXPECT_TRUE(w->Operation_ProcessAttachmentsOfSelectingAreaMode(area));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(shown.Operation.bSelectingAreaMode);
    EXPECT_EQ(shown.Operation.SelectingArea.PageIndex, page);
    EXPECT_EQ(shown.ItemsCount, (TZvk5AttachmentsOperationItemsCount{1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AttachRepairsWindowTest, EachBatchOperationIsOneUndoStepOnTheChosenKinds)
{
    const QString text = TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f);
    const QString often = OftenAt(0, 2);
    const QString wedge = DynamicAt(0, 0);
    // Outside the selection: never touched.
    const QString later = TextAt(1, 1, QStringLiteral("a tempo"), 0.0f, -3.0f);
    // Templates for the changed items: %1 is the offset, %2 the scale and %3 the colour with the
    // flag after it. That flag belongs to %3 because setting a colour turns it from True to False.
    const QString rit = QStringLiteral("Text@1,2(%1) = Default, rit., %2, [], %3, False, DrawOrderNormal");
    const QString mark = QStringLiteral("Often@1,3(%1) = HuanQi, %2, [], %3");
    struct TCase
    {
        const char* Name;
        TZvk5AttachmentsOperationType Type;
        // An initializer_list does not own its values, so the named lists below have to live as
        // long as the table that refers to them.
        std::initializer_list<TZvk5AttachmentsOperationObject> Kinds;
        TMyEnum_IntegerOrSingleOrColor Data;
        QStringList Expected;
    };
    const auto kText = {aooAttachText};
    const auto kTextOften = {aooAttachText, aooAttachOften};
    // Smaller y is higher: one step up takes -3.00 to -3.05, one step down to -2.95. Enlarging
    // with 1.0 gives a scale of 1.10, while narrowing with 2.0 divides, giving 0.50. Kinds that
    // are not chosen keep their text even inside the selection.
    const TCase cases[] = {
        {"delete texts", aotDelete, kText, Integer(0), {often, wedge, later}},
        {"delete marks and wedges", aotDelete, {aooAttachOften, aooAttachDynamic}, Integer(0), {text, later}},
        {"up", aotMoveUp, kTextOften, Integer(0),
         {rit.arg("0.00,-3.05", "{}", "$FF000000, True"), mark.arg("0.00,-2.55", "{}", "$FF000000, True"), wedge, later}},
        {"down", aotMoveDown, kText, Integer(0), {rit.arg("0.00,-2.95", "{}", "$FF000000, True"), often, wedge, later}},
        {"left", aotMoveLeft, kText, Integer(0), {rit.arg("-0.05,-3.00", "{}", "$FF000000, True"), often, wedge, later}},
        {"right", aotMoveRight, kText, Integer(0), {rit.arg("0.05,-3.00", "{}", "$FF000000, True"), often, wedge, later}},
        {"x", aotSetPosX, kTextOften, Single(1.5f),
         {rit.arg("1.50,-3.00", "{}", "$FF000000, True"), mark.arg("1.50,-2.50", "{}", "$FF000000, True"), wedge, later}},
        {"y", aotSetPosY, kText, Single(-4.0f), {rit.arg("0.00,-4.00", "{}", "$FF000000, True"), often, wedge, later}},
        {"enlarge by a tenth", aotEnlarge, kTextOften, Single(1.0f),
         {rit.arg("0.00,-3.00", "{1.10, 1.10}", "$FF000000, True"), mark.arg("0.00,-2.50", "{1.10, 1.10}", "$FF000000, True"),
          wedge, later}},
        {"narrow by the box's factor", aotNarrow, kText, Single(2.0f),
         {rit.arg("0.00,-3.00", "{0.50, 0.50}", "$FF000000, True"), often, wedge, later}},
        {"scale", aotSetScaleXY, kText, Single(2.0f), {rit.arg("0.00,-3.00", "{2.00, 2.00}", "$FF000000, True"), often, wedge, later}},
        {"colour", aotSetColor, kTextOften, Integer(std::int32_t(0xFFFF0000u)),
         {rit.arg("0.00,-3.00", "{}", "$FFFF0000, False"), mark.arg("0.00,-2.50", "{}", "$FFFF0000, False"), wedge, later}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {text, often, wedge, later});
        ASSERT_NE(w, nullptr);
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
        const QString before = Text(w);
        const int steps = Steps(w);
        // The handler is called directly, so the change is there on return and no event loop is
        // needed. The selection set above decides which items are reached, the kinds which of
        // those change.
        EXPECT_TRUE(w->MyWM_AttachmentsTool_ButtonClick(Posted(c.Type, c.Kinds, c.Data), 0));
        EXPECT_EQ(AttachmentLines(w), c.Expected);
        ExpectReadable(w);
        EXPECT_EQ(Steps(w), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
    }
}

TEST_F(AttachRepairsWindowTest, TheBatchAlignmentLinesUpTheChosenSymbolsAndNothingChosenChangesNothing)
{
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")},
                            {TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), OftenAt(0, 2), DynamicAt(0, 0)});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    const QString before = Text(w);
    const auto all = {aooAttachText, aooAttachOften, aooAttachDynamic};
    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE(mode);
        // Undo brings back the selection of its step.
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
        ASSERT_TRUE(w->MyWM_AttachmentsTool_ButtonClick(Posted(aotVertAlign, all, Integer(mode)), 0));
        model = w->GetSimpleBuffer();
        QList<float> at;
        for (int i = 0; i < 3; ++i)
        {
            const TGPRectF b = model->Attach_GetSymbol(model->Attachments_GetAttachIndexFromAttachmentsIndex(i))->BoundsWithPos();
            // Mode 0 compares the top edges, mode 2 the bottom edges and mode 1 the middles. The
            // three symbols can differ in height, so only the edge belonging to the mode is
            // expected to agree.
            at << (mode == 0 ? b.Y : mode == 2 ? b.GetBottom() : b.Y + b.Height / 2.0f);
        }
        // The offsets are written with two decimals.
        EXPECT_NEAR(at[0], at[1], 0.1f);
        EXPECT_NEAR(at[0], at[2], 0.1f);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
    }
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    // No kind chosen, no selection, or the copy outside the rectangle mode: nothing.
    EXPECT_FALSE(w->MyWM_AttachmentsTool_ButtonClick(Posted(aotDelete, {}, Integer(0)), 0));
    EXPECT_FALSE(w->MyWM_AttachmentsTool_ButtonClick(Posted(aotCopyToClipboard, {aooAttachText}, Integer(0)), 0));
    w->SetSelectionFromBasicIndexRange(TQXRange());
    EXPECT_FALSE(w->MyWM_AttachmentsTool_ButtonClick(Posted(aotDelete, {aooAttachText}, Integer(0)), 0));
    EXPECT_FALSE(w->MyWM_AttachmentsTool_ButtonClick(0, 0));
    EXPECT_EQ(Text(w), before);
}

TEST_F(AttachRepairsWindowTest, TheOpenBatchWindowsButtonsReachTheWindowOneStepEach)
{
    const QString text = TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f);
    const QString often = OftenAt(0, 2);
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 |")}, {text, often});
    ASSERT_NE(w, nullptr);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    const QString before = Text(w);
    const int steps = Steps(w);
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    info.InitializeForSelectionMode(w->GetSimpleBuffer()->AttachmentsOperation_GetItemsCount_FromSelection());
    // The callback connects the form to the window, so the clicks below take the same path as in
    // the program. The form is a local declared after the window was opened and is destroyed
    // before the fixture releases that window.
    TFormProcessAttachmentsOfSelection form(nullptr, [w](TFormProcessAttachmentsOfSelection& AForm) {
        w->ConnectAttachmentsTool(AForm);
    });
    form.SetHMIFromInfo(info);
    ASSERT_EQ(form.ObjectBoxes.size(), 7);
    // The boxes are indexed by the kind's enum value, hence the check on their number first. The
    // box stays ticked, so both clicks work on the mark alone.
    form.ObjectBoxes[aooAttachOften]->setChecked(true);
    form.btnMoveDown->click();
    // The operation arrives queued, as a posted message.
    EXPECT_EQ(Text(w), before);
    // Delivers the queued operation; without it the text would still be unchanged. The mark goes
    // from -2.50 to -2.45, one step down, and the second click then deletes it from the same
    // selection.
    QCoreApplication::processEvents();
    EXPECT_EQ(AttachmentLines(w),
              QStringList({text, QStringLiteral("Often@1,3(0.00,-2.45) = HuanQi, {}, [], $FF000000, True")}));
    form.btnDelete->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(AttachmentLines(w), QStringList{text});
    EXPECT_EQ(Steps(w), steps + 2);
    UndoAll(w, 2);
    EXPECT_EQ(Text(w), before);
}
