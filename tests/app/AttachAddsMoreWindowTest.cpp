// Memos and QR codes of the pages, tempo changes, general lines, annotations and the quick arcs,
// voltas and breath marks added in a window: the dialogs answered through the seam, the keys
// through the key dispatch, each one undo step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TFormZvk6AddAnnotation.h"
#include "dialogs/TZvk4FormAddGeneralLineSymbol.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "document/ZvkABCSectionPage.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

// Drives the add commands in a shown window and compares the result with exact lines of the
// document's ".Attachments" and ".Page" sections. A typical case sets the edit mode and the
// target, sends a key, compares the section lines, checks that the model holds as many items as
// the text, then undoes and compares the whole text. Dialog answers and the last annotation choice
// live outside the window, so the teardown resets them. The table tests open a new window for each
// case, which lets them demand an empty undo stack afterwards. PrintTo stands outside the unnamed
// namespace so that GoogleTest finds it by argument type and prints strings readably.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The form names are the keys under which answers are registered and cleared. A new dialog needs
// its constant in the teardown's list too.
const QString cMemoForm = QStringLiteral("TZvk4FormEditMemo");
const QString cQRCodeForm = QStringLiteral("TFormEditQRCode");
const QString cTempoForm = QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_Expression");
const QString cLineForm = QStringLiteral("TZvk4FormAddGeneralLineSymbol");
const QString cAnnotationForm = QStringLiteral("TFormZvk6AddAnnotation");

// The static helpers work on the window they are given. OpenOwn alone replaces the fixture's
// windows and advances the document counter.
class AttachAddsMoreWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // Clearing a form that the finished test never answered is part of the normal run, as the
        // list covers all five for every test.
        for (const QString& form : {cMemoForm, cQRCodeForm, cTempoForm, cLineForm, cAnnotationForm})
            TZvk4DialogSeam::Clear(form);
        // The choice that the repeat button uses is kept outside the window, so without this reset
        // one test's annotation would carry over into the next.
        AddAnnotation_Last() = {};
        TMainWindowFixture::TearDown();
    }

    // The lines of a section, blank ones left out.
    static QStringList SectionLines(TFormZvk4Main* w, const QString& ASection)
    {
        // The text separates its lines with a carriage return alone, so splitting on it leaves no
        // line ends in the results.
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        // The heading must match a whole line. If it is absent, indexOf gives -1, i starts at 0
        // and the result stays empty; a heading at index 0 starts the loop at 1.
        for (qsizetype i = lines.indexOf(ASection) + 1; i > 0 && i < lines.size(); ++i)
        {
            // A leading dot marks the next section's heading.
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            if (!lines[i].isEmpty())
                result << lines[i];
        }
        return result;
    }

    // Every ".Attachments" and ".Page" line read back as a symbol after the recompile.
    static void ExpectAllItemsRead(TFormZvk4Main* w)
    {
        // The text tells how many items were written and the model how many were read back. A line
        // that the recompile could not read would make the two counts differ.
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        EXPECT_EQ(model->Attachments_GetCount(), SectionLines(w, QStringLiteral(".Attachments")).size());
        EXPECT_EQ(model->PageBuffer_GetCount(), SectionLines(w, QStringLiteral(".Page")).size());
    }

    // One undo gives back ABefore byte for byte.
    static void ExpectUndoBackTo(TFormZvk4Main* w, const QString& ABefore)
    {
        // A failed undo ends only this helper, not the calling test.
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), ABefore);
    }

    // On a window just opened: one undo step taken, and undoing it gives back ABefore.
    static void ExpectOneUndoStepBackTo(TFormZvk4Main* w, const QString& ABefore)
    {
        // The second check holds only if the stack was empty before the edit, or if all later
        // steps have been undone by then.
        ExpectUndoBackTo(w, ABefore);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
    }

    // Fills a highlight record for a basic symbol index and hands it to the window, so a test
    // needs no mouse position. The index counts notes and barlines alike: in "1 2 3 4 | 5" the
    // barline is 4 and the next note 5.
    static void Highlight(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToBasic(ABasicIndex);
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    // The only window, shown on a document of its own.
    TFormZvk4Main* OpenOwn(const QString& AVoice)
    {
        // Earlier windows go first, so a pointer from a previous call must not be used after this
        // one. The counter gives each document its own file: doc1.zvkabc, doc2.zvkabc and so on.
        Windows.clear();
        const QString file = WriteVoiceDoc({AVoice}, QStringLiteral("doc%1.zvkabc").arg(++FDocs));
        TFormZvk4Main* w = file.isEmpty() ? nullptr : OpenShown(file);
        // Messages shown while opening are dropped, so a test sees only those of its own commands.
        // The result is null when the document could not be written, which the callers assert
        // against.
        Messages.clear();
        return w;
    }

    // The mode, then the selection when given, else the caret (standard mode) or the highlight
    // (extend mode) on ATarget.
    static void PutTarget(TFormZvk4Main* w, TZvk4EditMode AMode, const TQXRange& ASelection, int ATarget)
    {
        // The mode is set before the target, so nothing the switch does can disturb the target. A
        // selection wins over ATarget, which is why cases with a selection pass -1. In page mode
        // without a selection no target is placed at all.
        w->Operation_SetEditMode(AMode);
        if (ASelection.Length > 0)
            w->SetSelectionFromBasicIndexRange(ASelection);
        else if (AMode == emStandard)
            w->SetCaretPosFromBasicIndex(ATarget, true);
        else if (AMode == emExtend)
            Highlight(w, ATarget);
    }

    // Two bars of music are enough here, since page items are placed by page and position and not
    // by note. Null is passed on from OpenOwn for the caller to check.
    TFormZvk4Main* OpenInPageMode()
    {
        TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        if (w)
            w->Operation_SetEditMode(emPage);
        return w;
    }

    // GoogleTest builds a new fixture for each test, so the numbering starts again at doc1 in
    // every test.
    int FDocs = 0;
};

// The edits are taken back in layers: the changed memo and the QR code each return to the text
// with the first memo, and the last undo returns to the empty page section.
TEST_F(AttachAddsMoreWindowTest, F5AndTheQRCodeButtonAddPageSymbolsOnTheShownPageHighlighted)
{
    TFormZvk4Main* w = OpenInPageMode();
    ASSERT_NE(w, nullptr);
    TrecZvk4PagePos offered;
    float offeredWidth = 0.0f;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditMemo>(cMemoForm,
                                                          [&](TrecZvk4FormInfo_EditMemo& AInfo)
                                                          {
                                                              // Copied before the position is overwritten, so the
                                                              // checks after the key see what the command itself
                                                              // proposed.
                                                              offered = AInfo.Value.Header.Location;
                                                              offeredWidth = AInfo.Value.Memo.PrivateOptions.LayoutWidth;
                                                              AInfo.Value.Header.Location.PosAtPage = TGPPointF(30.0f, 40.0f);
                                                              AInfo.Value.Memo.PrivateOptions.SetABCText(QStringLiteral("Da\\sCapo"));
                                                              return true;
                                                          });
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_EditQRCode>(cQRCodeForm,
                                                        [](TrecFormInfo_EditQRCode& AInfo)
                                                        {
                                                            AInfo.Item.Header.Location.PosAtPage = TGPPointF(150.0f, 250.0f);
                                                            AInfo.Item.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.org"));
                                                            return true;
                                                        });
    const QString before = Text(w);

    Key(w, Qt::Key_F5);
    // PageIndex counts from 0 while the text counts pages from 1, so page 0 appears below as
    // "Memo@1".
    EXPECT_EQ(offered.PageIndex, 0);
    EXPECT_GT(offered.PosAtPage.X, 0.0f);
    EXPECT_GT(offeredWidth, 100.0f);
    const QStringList afterMemo = SectionLines(w, QStringLiteral(".Page"));
    ASSERT_EQ(afterMemo.size(), 1);
    // The 30.00,40.00 and the text come from the answer. It leaves the layout width alone, so
    // 170.0 is the width the command offered, in line with the check for more than 100 above.
    EXPECT_EQ(afterMemo[0], QStringLiteral("Memo@1,30.00,40.00 = 170.0, Memo1, AlignLeft, False, $FF000000, True, "
                                           "LineSpacingCoef1.00, Da\\sCapo"));
    // Page symbols count from 0, so the first memo has index 0.
    EXPECT_EQ(w->GetSimpleBuffer()->InternalStatus.Highlight.PageSymbolIndex, 0);
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_IsMemo());
    ExpectAllItemsRead(w);
    const QString withMemo = Text(w);

    // Enter opens the highlighted memo's dialog on it and applies what it returns.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditMemo>(cMemoForm,
                                                          [](TrecZvk4FormInfo_EditMemo& AInfo)
                                                          {
                                                              // This answer replaces the earlier one for the same
                                                              // form. Its checks run only when the dialog is asked
                                                              // for, and the text "Fine" below shows that it was.
                                                              EXPECT_EQ(AInfo.EditType, setChange);
                                                              EXPECT_EQ(AInfo.Value.Memo.PrivateOptions.GetABCText(),
                                                                        QStringLiteral("Da\\sCapo"));
                                                              AInfo.Value.Memo.PrivateOptions.SetABCText(
                                                                  QStringLiteral("Fine"));
                                                              return true;
                                                          });
    Key(w, Qt::Key_Return);
    // All fields but the last must come through the change untouched, so the whole line is
    // compared again.
    EXPECT_EQ(SectionLines(w, QStringLiteral(".Page")),
              QStringList({QStringLiteral("Memo@1,30.00,40.00 = 170.0, Memo1, AlignLeft, False, $FF000000, True, "
                                          "LineSpacingCoef1.00, Fine")}));
    // Takes back only the change, so the QR code is added to the same text that withMemo holds.
    ExpectUndoBackTo(w, withMemo);

    ASSERT_NE(w->ToolButton(QStringLiteral("tbtnModePage_AddQRCode")), nullptr);
    w->ToolButton(QStringLiteral("tbtnModePage_AddQRCode"))->click();
    const QStringList afterQR = SectionLines(w, QStringLiteral(".Page"));
    ASSERT_EQ(afterQR.size(), 2);
    // The answer sets the position and the link only. The 22.0, True and the colour are the values
    // the command starts with.
    EXPECT_EQ(afterQR[1], QStringLiteral("QRCode@1,150.00,250.00 = 22.0, True, $FF000000, https://example.org"));
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_IsQRCode());
    ExpectAllItemsRead(w);
    ExpectUndoBackTo(w, withMemo);
    // This undo removes the memo. The stack must now be empty, which shows that the memo, its
    // change and the QR code added no further steps.
    ExpectOneUndoStepBackTo(w, before);
}

// Calls the edit operations directly, without a dialog, to tell their two ways of naming an item
// apart: an explicit index, or -1 for the highlighted one.
TEST_F(AttachAddsMoreWindowTest, EditMemoByDoubleClickKeepsTheHighlightAndByHighlightRemoves)
{
    TFormZvk4Main* w = OpenInPageMode();
    ASSERT_NE(w, nullptr);
    TrecZvk4SectionItem_Page memo;
    memo.SetToDefaultForMemo();
    memo.Header.Location.PosAtPage = TGPPointF(20.0f, 30.0f);
    memo.Memo.PrivateOptions.SetABCText(QStringLiteral("a"));
    // The same memo goes in twice, so the two items differ only in their index. The highlight
    // moves to the newest, index 1.
    ASSERT_TRUE(w->Operation_EditMemo(setAdd, -1, memo, false));
    ASSERT_TRUE(w->Operation_EditMemo(setAdd, -1, memo, false));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_EQ(model->PageBuffer_GetCount(), 2);
    EXPECT_EQ(model->InternalStatus.Highlight.PageSymbolIndex, 1);

    // A double-click in the standard mode changes the first and leaves the highlight.
    w->Operation_SetEditMode(emStandard);
    // Read after the mode switch, so the later comparison shows the effect of the edit alone.
    const TrecZvk4Highlight highlight = model->Highlight_Get();
    memo.Memo.PrivateOptions.SetABCText(QStringLiteral("b"));
    const QString before = Text(w);
    // With true as its last argument the operation only reports whether it could run: it returns
    // true and the text stays as it was.
    EXPECT_TRUE(w->Operation_EditMemo(setChange, 0, memo, true));
    EXPECT_EQ(Text(w), before);
    ASSERT_TRUE(w->Operation_EditMemo(setChange, 0, memo, false));
    // The memo's text is the last field of its line, so the end of the line shows the new value.
    EXPECT_TRUE(SectionLines(w, QStringLiteral(".Page"))[0].endsWith(QStringLiteral(", b")));
    // The buffer is fetched again after the edit instead of going through the model pointer taken
    // before it.
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().PageSymbolIndex, highlight.PageSymbolIndex);
    // A QR code edit refuses a memo.
    EXPECT_FALSE(w->Operation_EditQRCode(setChange, 0, memo, false));

    // The highlight road removes the highlighted one.
    w->Operation_SetEditMode(emPage);
    TrecZvk4Highlight second;
    // Index 1 is the second memo, not the one changed above.
    second.InitializeToPage(1);
    w->SetHighlight(second);
    // For a removal, -1 means the highlighted item. The memo argument is passed along although the
    // item is picked by the highlight.
    ASSERT_TRUE(w->Operation_EditMemo(setRemove, -1, memo, false));
    EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetCount(), 1);
    ExpectAllItemsRead(w);
}

// The two dialogs are answered once, before the loop, and the same answers serve all four cases.
// Each case has a window of its own, so its undo check starts from an empty stack.
TEST_F(AttachAddsMoreWindowTest, DialogFinalStepsWriteTheReviewedItemsOneUndoStepEach)
{
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        int Target;     // caret right of it, or highlighted in the extend mode
        // The constructor takes a start and a length, unlike Create2 with its first and last
        // index. TQXRange(1, 3) covers symbols 1 to 3, and an empty range means that Target is
        // used.
        TQXRange Selection;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // The whole line is compared, so a change to a default such as the offset, colour or draw
        // order shows up here as well.
        const char* Expected;
    };
    // Places are written as bar and note, both from 1. Caret index 2 is the third note, hence 1,3.
    // The barline at index 4 has no note of its own, so the tempo goes to index 5, the first note
    // of bar 2, hence 2,1. The selection from index 1 anchors its line at 1,2.
    const TCase cases[] = {
        {"tempo at the caret", emStandard, 2, TQXRange(), Qt::Key_J, Qt::ControlModifier,
         "Text@1,3(5.00,-3.00) = AttachText1, {J=96}  稍慢 地, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {"tempo on a highlighted barline goes to the next note", emExtend, 4, TQXRange(), Qt::Key_J, Qt::ControlModifier,
         "Text@2,1(5.00,-3.00) = AttachText1, {J=96}  稍慢 地, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {"general line over a selection", emStandard, -1, TQXRange(1, 3), Qt::Key_L, Qt::ControlModifier,
         "Text@1,2(0.00,-2.50) = AttachText1, {glh:1,14.0,rit.,2,False}, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {"general line on the caret's note", emStandard, 0, TQXRange(), Qt::Key_L, Qt::ControlModifier,
         "Text@1,1(0.00,-2.50) = AttachText1, {glh:1,20.0,rit.,2,False}, {}, [], $FF000000, True, False, DrawOrderNormal"},
    };
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression>(
        cTempoForm,
        [](TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo)
        {
            // Runs for both tempo cases, so the command must set the flag from the caret as well
            // as from the highlight.
            EXPECT_TRUE(AInfo.bForTempoChange);
            AInfo.sTempo = QStringLiteral("96");
            AInfo.sExpression = QStringLiteral("稍慢 地");
            return true;
        });
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_AddGeneralLineSymbol>(cLineForm,
                                                                      [](TrecZvk4FormInfo_AddGeneralLineSymbol& AInfo)
                                                                      {
                                                                          AInfo.AType = gltDashedLine;
                                                                          AInfo.AText = QStringLiteral("rit.");
                                                                          // Rounding to a whole number keeps small differences
                                                                          // in the offered length out of the expected text,
                                                                          // which has 14.0 for the selection and 20.0 for the
                                                                          // single note.
                                                                          AInfo.ALength = std::round(AInfo.ALength);
                                                                          return true;
                                                                      });
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        //                                           0 1 2 3 4 5 6
        TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        ASSERT_NE(w, nullptr);
        PutTarget(w, c.Mode, c.Selection, c.Target);
        const QString before = Text(w);
        Key(w, c.Key, c.Modifiers);
        EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), QStringList({QString::fromUtf8(c.Expected)}));
        ExpectAllItemsRead(w);
        if (c.Mode == emExtend)
        {
            EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(),
                      w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0));
        }
        ExpectOneUndoStepBackTo(w, before);
    }
}

// One window serves the whole test, so each mark of the first part must be undone before the next
// is added. The second part keeps its two marks and then restores one of them.
TEST_F(AttachAddsMoreWindowTest, AnnotationsCircleBoxOrColourTheHighlightAndRestoreTakesThemBack)
{
    //                                                   0 1 2 3 4
    TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 |]"));
    ASSERT_NE(w, nullptr);
    w->Operation_SetEditMode(emExtend);
    int type = 0;
    bool bRestore = false;
    // The answer captures type and bRestore by reference. It is registered once, and the test
    // steers it by changing those variables between the calls.
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_AddAnnotation>(cAnnotationForm,
                                                           [&](TrecFormInfo_AddAnnotation& AInfo)
                                                           {
                                                               AInfo.Info.AType = type;
                                                               AInfo.bChangeColor = type == 4;
                                                               AInfo.bRestore = bRestore;
                                                               return true;
                                                           });
    // The index is the annotation type: 0 and 1 give an ellipse (els), 2 and 3 a rectangle (rct),
    // and the odd ones turn the flag after the first False to True.
    const char* const expected[] = {
        "Text@1,2(0.00,-1.50) = AttachText1, {els:6.0,6.0,False,False,0.30}, {}, [], $80FF0000, False, False, DrawOrderNormal",
        "Text@1,2(0.00,-1.50) = AttachText1, {els:6.0,6.0,False,True,0.30}, {}, [], $80FF0000, False, False, DrawOrderNormal",
        "Text@1,2(0.00,-1.50) = AttachText1, {rct:6.0,6.0,False,False,1,0.30}, {}, [], $80FF0000, False, False, DrawOrderNormal",
        "Text@1,2(0.00,-1.50) = AttachText1, {rct:6.0,6.0,False,True,1,0.30}, {}, [], $80FF0000, False, False, DrawOrderNormal"};
    // The loop runs on the outer variable, not on one of its own, because the answer reads that
    // one.
    for (type = 0; type < 4; ++type)
    {
        SCOPED_TRACE(type);
        // The highlight is set anew in each pass, because the mark and the undo of the pass before
        // work on the same window.
        Highlight(w, 1);
        const QString before = Text(w);
        ASSERT_TRUE(w->Operation_AddAnnotation_FromHighlight_WithDialog(false));
        EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), QStringList({QString::fromUtf8(expected[type])}));
        ExpectAllItemsRead(w);
        bool bForNote = false;
        bool bExtend = false;
        int symbol = -1;
        // The results come back through the reference arguments. They start as false and -1, so
        // the values checked below can only come from this call.
        EXPECT_TRUE(w->GetSimpleBuffer()->_IsAnnotation(
            w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0), bForNote, bExtend, symbol));
        EXPECT_TRUE(bForNote);
        // The mark points back at basic index 1, the highlighted note, which the text writes as
        // 1,2.
        EXPECT_EQ(symbol, 1);
        ExpectOneUndoStepBackTo(w, before);
    }

    // Restore takes the marks of the note back and leaves the other note's.
    type = 2;
    Highlight(w, 1);
    ASSERT_TRUE(w->Operation_AddAnnotation_FromHighlight_WithDialog(false));
    Highlight(w, 3);
    ASSERT_TRUE(w->Operation_AddAnnotation_FromHighlight_WithDialog(false));
    const QStringList two = SectionLines(w, QStringLiteral(".Attachments"));
    ASSERT_EQ(two.size(), 2);
    bRestore = true;
    // Restoring works on the highlighted note, so the highlight returns from note 3 to note 1
    // first. The line left over must be two[1], the mark that was added second.
    Highlight(w, 1);
    ASSERT_TRUE(w->Operation_AddAnnotation_FromHighlight_WithDialog(false));
    EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), QStringList({two[1]}));
}

// These commands open no dialog, so no answers are registered: the key alone must produce the
// finished item.
TEST_F(AttachAddsMoreWindowTest, QuickArcVoltaAndBreathKeysAddOneItemOneUndoStepEach)
{
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        // The case's key decides what the index means: the highlight in the extend mode or the
        // caret's note in the standard mode. It is -1 where a selection is used instead.
        int Caret;          // standard mode: caret right of it; extend mode: highlighted
        TQXRange Selection; // standard mode, when not empty
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Expected;
    };
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier;
    // The range (0, 3) covers the first three notes. The right arc hangs on the last of them, 1,3,
    // with a length of 28.67; the whole arc hangs on the first, 1,1, with 14.34, half of that. The
    // volta over (5, 3) starts after the barline at index 4 and so at 2,1. The breath mark after
    // index 3, the last note of bar 1, is written against the bar's end as 1R instead of a note
    // number.
    const TCase cases[] = {
        {"Alt+F4 left arc at the caret", emStandard, 1, TQXRange(), Qt::Key_F4, alt,
         "Arc@1,2(0.00,-1.60) = Left,0,20.00,10.00,0,False,0,True,$FF000000,True"},
        {"Shift+Alt+F4 right arc over a selection ends on its last note", emStandard, -1, TQXRange(0, 3), Qt::Key_F4,
         shiftAlt, 
         "Arc@1,3(0.00,-1.60) = Right,0,28.67,14.34,0,False,0,True,$FF000000,True"},
        {"Ctrl+Alt+F4 whole arc over a selection", emStandard, -1, TQXRange(0, 3), Qt::Key_F4, ctrlAlt, 
         "Arc@1,1(0.00,-1.60) = Full,0,14.34,14.34,0,False,0,True,$FF000000,True"},
        {"Ctrl+Alt+F4 whole arc on the highlighted note", emExtend, 2, TQXRange(), Qt::Key_F4, ctrlAlt, 
         "Arc@1,3(0.00,-1.60) = Full,0,10.00,0.00,0,False,0,False,$FF000000,True"},
        {"Ctrl+Alt+F6 whole volta over a selection", emStandard, -1, TQXRange(5, 3), Qt::Key_F6, ctrlAlt, 
         "FangZi@2,1(0.00,-2.89) = Full,14.34,1.,False,True,$FF000000,True"},
        {"Alt+F6 left volta on the highlighted note", emExtend, 5, TQXRange(), Qt::Key_F6, alt, 
         "FangZi@2,1(0.00,-2.89) = Left,30.00,1.,False,True,$FF000000,True"},
        {"Shift+V breath mark after the caret's note, before the barline", emStandard, 3, TQXRange(), Qt::Key_V,
         Qt::ShiftModifier, "Often@1R(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        //                                           0 1 2 3 4 5 6 7 8
        TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        ASSERT_NE(w, nullptr);
        PutTarget(w, c.Mode, c.Selection, c.Caret);
        const QString before = Text(w);
        Key(w, c.Key, c.Modifiers);
        EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), QStringList({QString::fromUtf8(c.Expected)}));
        // A command that cannot find its target shows a message, so an empty list together with
        // the line above shows that the target was accepted. The messages are printed on failure.
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        ExpectAllItemsRead(w);
        ExpectOneUndoStepBackTo(w, before);
    }
}

// Looks at the model and not the text, because the text writes the mark after a bar's last note as
// the bar's end and does not name the note.
TEST_F(AttachAddsMoreWindowTest, TheBreathMarkFollowsTheCaretsNote)
{
    //                                           0 1 2 3 4
    TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 |]"));
    ASSERT_NE(w, nullptr);
    // Note 1 lies inside the bar and note 3 is the last before the closing barline. Both have a
    // note before them, so note - 1 is a valid index.
    for (int note : {1, 3})
    {
        SCOPED_TRACE(note);
        w->SetCaretPosFromBasicIndex(note, true);
        Key(w, Qt::Key_V, Qt::ShiftModifier);
        // Fetched inside the loop, after the key, because the edit recompiles the document.
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        // A breath taken after the note shortens it and not the one before it.
        EXPECT_TRUE(model->Basic_IsWithHuanQi(note));
        EXPECT_FALSE(model->Basic_IsWithHuanQi(note - 1));
        // Removes the mark, so the second pass starts from a bar without one.
        w->Operation_Undo();
    }
}

// Covers both ways in which a command ends without an edit: the target does not fit, which gives a
// message, or the dialog is cancelled, which gives none.
TEST_F(AttachAddsMoreWindowTest, MissingTargetsShowTheirMessageAndCancelledDialogsChangeNothing)
{
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        int Caret;
        TQXRange Selection;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // Compared with all messages joined by a bar character, so an empty string demands
        // silence, and a message shown twice would not match.
        const char* Message; // "" none
    };
    // In this voice index 4 is the barline and index 5 the $ behind it, with no note to its right.
    // That leaves the tempo without a start and the arc without a note. The last three cases have
    // a usable target and reach their dialog.
    const TCase cases[] = {
        {"tempo after the last note", emStandard, 5, TQXRange(), Qt::Key_J, Qt::ControlModifier,
         "要添加变速记号，应当将光标定位到要开始变速的音符的右侧，然后按Ctrl+J"},
        {"breath mark with a selection", emStandard, -1, TQXRange(0, 2), Qt::Key_V, Qt::ShiftModifier,
         "必须在标准模式，光标定位到要操作的音符的右侧(不能抹黑)，然后才能进行此操作."},
        {"arc on a highlighted barline", emExtend, 4, TQXRange(), Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier,
         "此操作要求必须先点击高亮要操作的音符."},
        {"tempo dialog cancelled", emStandard, 1, TQXRange(), Qt::Key_J, Qt::ControlModifier, ""},
        {"line dialog cancelled", emStandard, 1, TQXRange(), Qt::Key_L, Qt::ControlModifier, ""},
        {"memo dialog cancelled", emPage, -1, TQXRange(), Qt::Key_F5, Qt::NoModifier, ""},
    };
    // From here on a dialog without a registered answer counts as cancelled, which is how the last
    // three cases cancel theirs. The setting is static and not part of the window, so it is
    // switched off again after the loop.
    TZvk4DialogSeam::SetCancelUnanswered(true);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        //                                           0 1 2 3 4 5
        TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 | $"));
        ASSERT_NE(w, nullptr);
        PutTarget(w, c.Mode, c.Selection, c.Caret);
        Messages.clear();
        const QString before = Text(w);
        // The step count is compared as well as the text, so a command that recorded a step
        // without changing anything would still fail.
        const int steps = Steps(w);
        Key(w, c.Key, c.Modifiers);
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
        EXPECT_EQ(Messages.join(QLatin1Char('|')), QString::fromUtf8(c.Message));
    }
    TZvk4DialogSeam::SetCancelUnanswered(false);

    // Outside the extend mode the annotation says where to click.
    TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 |]"));
    ASSERT_NE(w, nullptr);
    Messages.clear();
    // No mode is set on this new window, so the command runs outside the extend mode. It must
    // return false as well as show its message.
    EXPECT_FALSE(w->Operation_AddAnnotation_FromHighlight_WithDialog(false));
    EXPECT_EQ(Messages, QStringList({QStringLiteral("要想让某个歌词或音符突出显示(加圈或者变色)，\r\n"
                                                    "应当首先在扩展模式点击该歌词或音符，令其高亮。")}));
}

// The first annotation goes through the menu and its dialog, and the second repeats it on another
// note. The answer's counter tells whether the dialog was asked for again.
TEST_F(AttachAddsMoreWindowTest, TheRepeatButtonOfTheExtendModeRepeatsTheLastAnnotationWithoutItsDialog)
{
    //                                                   0 1 2 3 4
    TFormZvk4Main* w = OpenOwn(QStringLiteral("1 2 3 4 |]"));
    ASSERT_NE(w, nullptr);
    w->Operation_SetEditMode(emExtend);
    // Counts the calls of the answer. It must be 1 after the menu item and still 1 after the
    // repeat.
    int shown = 0;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_AddAnnotation>(cAnnotationForm,
                                                           [&](TrecFormInfo_AddAnnotation& AInfo)
                                                           {
                                                               ++shown;
                                                               AInfo.Info.AType = 2;
                                                               AInfo.bChangeColor = false;
                                                               return true;
                                                           });
    Highlight(w, 0);
    QAction* item = w->MenuItem(QStringLiteral("DropdownMenu_LastOperation_E_AddAnnotation"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(SectionLines(w, QStringLiteral(".Attachments")).size(), 1);
    Highlight(w, 2);
    // The button is run through its command name, so no widget has to be found or clicked.
    TrecZvk4KeyCommand repeat;
    repeat.Name = QStringLiteral("tbtnModeExtend_Buttons_LastOperationClick");
    ASSERT_TRUE(w->RunKeyCommand(repeat));
    EXPECT_EQ(shown, 1);
    const QStringList lines = SectionLines(w, QStringLiteral(".Attachments"));
    ASSERT_EQ(lines.size(), 2);
    // Taking everything after the first equals sign drops the position, which differs between
    // notes 0 and 2. What remains, the shape, size and colour, must be the same.
    EXPECT_EQ(lines[1].section(QLatin1Char('='), 1), lines[0].section(QLatin1Char('='), 1));
}

// Commands are looked up by name at run time, so each string has to match its command letter for
// letter. The list also holds both variants, caret or selection and highlight, of the arc and the
// volta, since each is a command of its own.
TEST_F(AttachAddsMoreWindowTest, TheQuickCommandsAreBound)
{
    const QStringList unbound = TFormZvk4Main::KeyCommands_Unbound();
    for (const char* name :
         {"Operation_AddAttachArc_CaretOrSelection", "Operation_AddAttachArc_Highlight",
          "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", "Operation_AddAttachFangZi_New_FromHighlight_Auto",
          "Operation_AddAttachOften_HuanQi_Caret", "Operation_AddMemo_WithDialog", "Operation_AddQRCode_WithDialog",
          "Operation_AddTempoChange_CaretOrHighlight_WithDialog",
          "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog",
          "Operation_AddAnnotation_FromHighlight_WithDialog"})
        EXPECT_FALSE(unbound.contains(QString::fromLatin1(name))) << name;
}

} // namespace
