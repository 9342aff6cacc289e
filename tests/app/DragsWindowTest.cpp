// Drags on the score panel with the mouse, in a shown window: attachments moved, re-anchored,
// copied and stretched, lyrics moved and merged or their line shifted, text boxes moved and
// copied, the rubber band, a selection turned into a temporary voice, and the too-far question.
// Each release is one undo step that undo reverts.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecFormInfo_ProcessAttachmentsOfSelection.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

using W = TQXMyUtilsWindows;

const QString cTooFar = QStringLiteral("TZvk5FormQueryWhenDraggingAttachmentsTooFar");
const QString cBatch = QStringLiteral("TFormProcessAttachmentsOfSelection");

QString TextAt(int ABar, int ANote, const QString& AText, float X, float Y)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuDefault, X, Y, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

QString DynamicAt(int ABar, int ANote)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForDynamic();
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

QString OftenAt(int ABar, int ANote)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForOften(agitoHuanQi);
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.5f);
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

QPoint Centre(const TRect& R)
{
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// The keys of a mouse event from the window's shift-state bits.
Qt::KeyboardModifiers Modifiers(unsigned AKeys)
{
    Qt::KeyboardModifiers m;
    if (AKeys & W::ssShift)
        m |= Qt::ShiftModifier;
    if (AKeys & W::ssCtrl)
        m |= Qt::ControlModifier;
    if (AKeys & W::ssAlt)
        m |= Qt::AltModifier;
    return m;
}

class DragsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::MouseShiftStateHook = nullptr;
        TZvk4DialogSeam::Clear(cTooFar);
        TZvk4DialogSeam::Clear(cBatch);
        TMainWindowFixture::TearDown();
    }

    // A shown window on one voice line with these ".Words", ".Attachments" and ".Page" lines.
    TFormZvk4Main* Open(const QString& AVoice, const QStringList& AWords, const QStringList& AItems,
                        const QStringList& APage, TZvk4EditMode AMode)
    {
        Windows.clear();
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice"), AVoice,
                          QString(), QStringLiteral(".Words")};
        lines << AWords << QString();
        if (!AItems.isEmpty())
            lines << QStringLiteral(".Attachments") << AItems << QString();
        if (!APage.isEmpty())
            lines << QStringLiteral(".Page") << APage << QString();
        TFormZvk4Main* w = OpenLines(QStringLiteral("drag%1.zvkabc").arg(++FFiles), lines);
        if (w)
            w->Operation_SetEditMode(AMode);
        // Only the messages of the drag count.
        Messages.clear();
        return w;
    }
    TFormZvk4Main* OpenAttachments(const QStringList& AItems, TZvk4EditMode AMode = emExtend)
    {
        return Open(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), {}, AItems, {}, AMode);
    }

    static TRect DeviceRect(TFormZvk4Main* w, TZvk4SymbolBufferType AType, int AIndex)
    {
        TrecZvk4SymbolBufferIndex index;
        index.Initialize(AType, AIndex);
        return w->GetSimpleBuffer()->GetDeviceRectOfSymbol(index);
    }
    static TRect AttachmentRect(TFormZvk4Main* w, int AAttachmentsIndex)
    {
        const int attach = w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(AAttachmentsIndex);
        return DeviceRect(w, sbtAttach, attach);
    }

    static void Send(TFormZvk4Main* w, QEvent::Type AType, const QPoint& ADevice, Qt::MouseButtons AButtons,
                     unsigned AKeys)
    {
        QWidget* box = w->ScorePanel()->PaintBox();
        const qreal ratio = box->devicePixelRatioF();
        const QPointF at(ADevice.x() / ratio, ADevice.y() / ratio);
        QMouseEvent e(AType, at, box->mapToGlobal(at), AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      AButtons, Modifiers(AKeys));
        QCoreApplication::sendEvent(box, &e);
    }

    // Press at AFrom with APressKeys, four moves to ATo (the last two with AMoveKeys), then the
    // release with AReleaseKeys held (as the release reads them).
    static void Press(TFormZvk4Main* w, const QPoint& AFrom, unsigned APressKeys)
    {
        Send(w, QEvent::MouseButtonPress, AFrom, Qt::LeftButton, APressKeys);
    }
    static void MoveTo(TFormZvk4Main* w, const QPoint& AFrom, const QPoint& ATo, unsigned AKeysFirst,
                       unsigned AKeysLast)
    {
        for (int k = 1; k <= 4; ++k)
            Send(w, QEvent::MouseMove, AFrom + (ATo - AFrom) * k / 4, Qt::LeftButton, k <= 2 ? AKeysFirst : AKeysLast);
    }
    static void Release(TFormZvk4Main* w, const QPoint& ATo, unsigned AKeys)
    {
        TFormZvk4Main::MouseShiftStateHook = [AKeys]() { return AKeys; };
        Send(w, QEvent::MouseButtonRelease, ATo, Qt::NoButton, AKeys);
        TFormZvk4Main::MouseShiftStateHook = nullptr;
    }
    static void Drag(TFormZvk4Main* w, const QPoint& AFrom, const QPoint& ATo, unsigned APressKeys = 0,
                     int AMoveKeys = -1, int AReleaseKeys = -1)
    {
        const unsigned move = AMoveKeys < 0 ? APressKeys : unsigned(AMoveKeys);
        Press(w, AFrom, APressKeys);
        MoveTo(w, AFrom, ATo, APressKeys, move);
        Release(w, ATo, AReleaseKeys < 0 ? move : unsigned(AReleaseKeys));
    }

    // The text recompiles with every ".Attachments" item and voice line readable.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Attachments_GetCount(), AttachmentLines(w).size());
        for (int i = 0; i < model->Attachments_GetCount(); ++i)
            EXPECT_GE(model->Attachments_GetAttachIndexFromAttachmentsIndex(i), 0)
                << AttachmentLines(w).value(i).toStdString();
    }

    // One more undo step, and undo gives ABefore back byte for byte.
    static void ExpectOneStepBackTo(TFormZvk4Main* w, int ASteps, const QString& ABefore)
    {
        EXPECT_EQ(Steps(w), ASteps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
    }

    static QStringList SectionLines(TFormZvk4Main* w, const QString& AHeader)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        for (qsizetype i = lines.indexOf(AHeader) + 1; i > 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
            result << lines[i];
        return result;
    }

    int FFiles = 0;
};

// Moves, re-anchoring, copies and stretching of an attachment, each from a fresh document.
TEST_F(DragsWindowTest, AttachmentDragsWriteTheirItemAsOneUndoStep)
{
    const QString rit = TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f);
    const QString wedge = DynamicAt(0, 0);
    struct TCase
    {
        const char* Name;
        int Item;         // the dragged ".Attachments" item
        double PressAt;   // where on its width it is pressed, 0 left .. 1 right
        QPoint Delta;     // device pixels
        unsigned Keys;    // at the press and the first moves
        unsigned LateKeys; // at the last moves and the release
        QStringList Expected;
    };
    // The reviewed items: the text on the first bar's second note (or in basic-index form) and
    // the wedge on its first note.
    const auto Rit = [](const char* AAt) {
        return QStringLiteral("Text%1 = Default, rit., {}, [], $FF000000, True, False, DrawOrderNormal")
            .arg(QLatin1String(AAt));
    };
    const auto Wedge = [](const char* AAt, const char* ALength) {
        return QStringLiteral("Dynamic%1 = %2, False, False, False, $FF000000, True")
            .arg(QLatin1String(AAt), QLatin1String(ALength));
    };
    const QString wedgeAsIs = Wedge("@1,1(0.50,-2.50)", "15.00");
    const QString ritAsIs = Rit("@1,2(0.00,-3.00)");
    const TCase cases[] = {
        {"a move", 0, 0.5, {24, -12}, 0, 0, {Rit("@1,2(2.65,-4.06)"), wedgeAsIs}},
        {"Shift: 30 right and 10 down moves right only", 0, 0.5, {30, 10}, W::ssShift, W::ssShift,
         {Rit("@1,2(3.31,-3.00)"), wedgeAsIs}},
        {"Shift: 10 and 10 moves down only", 0, 0.5, {10, 10}, W::ssShift, W::ssShift,
         {Rit("@1,2(0.00,-2.12)"), wedgeAsIs}},
        {"Alt: onto the note under the drop", 0, 0.5, {0, 0}, W::ssAlt, W::ssAlt, {Rit("@@6(-0.03,-3.00)"), wedgeAsIs}},
        {"Ctrl pressed mid-drag copies", 0, 0.5, {0, 0}, 0, W::ssCtrl, {ritAsIs, wedgeAsIs, Rit("@2,1(0.00,-3.00)")}},
        {"the wedge's right end stretched", 1, 0.97, {40, 0}, 0, 0, {ritAsIs, Wedge("@1,1(0.50,-2.50)", "25.58")}},
        {"the wedge's left end past its right end: its shortest, the right end kept", 1, 0.03, {400, 0}, 0, 0,
         {ritAsIs, Wedge("@1,1(5.50,-2.50)", "3.00")}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenAttachments({rit, wedge});
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        const TRect r = AttachmentRect(w, c.Item);
        ASSERT_GT(r.Width(), 0);
        const QPoint from(r.Left + int(c.PressAt * r.Width()), (r.Top + r.Bottom) / 2);
        QPoint delta = c.Delta;
        // Re-anchoring and copying go to the second bar's first note.
        if (delta.isNull())
        {
            const TRect note = DeviceRect(w, sbtBasic, 5);
            const TRect own = DeviceRect(w, sbtBasic, 1);
            delta = QPoint(Centre(note).x() - Centre(own).x(), 0);
        }
        Drag(w, from, from + delta, c.Keys, int(c.LateKeys));
        EXPECT_EQ(AttachmentLines(w), c.Expected);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        ExpectReadable(w);
        ExpectOneStepBackTo(w, steps, before);
    }
}

// A wedge dropped far from its note asks; Ctrl+Alt held at the release skips the question.
TEST_F(DragsWindowTest, FarFromItsNoteTheDropAsksUnlessCtrlAltIsHeld)
{
    const QString wedge = DynamicAt(0, 0);
    struct TCase
    {
        const char* Name;
        unsigned Keys;
        int Answer; // -1: cancelled
        int Asked;
        QStringList Expected; // empty: unchanged
    };
    const TCase cases[] = {
        {"cancelled: nothing", 0, -1, 1, {}},
        {"answer 0: anchored to the note under it", 0, 0, 1,
         {QStringLiteral("Dynamic@@8(-0.22,4.56) = 15.00, False, False, False, $FF000000, True")}},
        {"answer 1: kept on its note", 0, 1, 1,
         {QStringLiteral("Dynamic@1,1(17.81,4.56) = 15.00, False, False, False, $FF000000, True")}},
        {"Ctrl+Alt: no question, kept on its note", W::ssCtrl | W::ssAlt, 2, 0,
         {QStringLiteral("Dynamic@1,1(17.81,4.56) = 15.00, False, False, False, $FF000000, True")}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        int asked = 0;
        TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar>(
            cTooFar, [&](TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo) {
                ++asked;
                AInfo.Value = c.Answer;
                return c.Answer >= 0;
            });
        TFormZvk4Main* w = OpenAttachments({wedge});
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        const QPoint from = Centre(AttachmentRect(w, 0));
        const QPoint to = Centre(DeviceRect(w, sbtBasic, 8)) + QPoint(0, 60);
        Drag(w, from, to, c.Keys);
        EXPECT_EQ(asked, c.Asked);
        if (c.Expected.isEmpty())
        {
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(Steps(w), steps);
            continue;
        }
        EXPECT_EQ(AttachmentLines(w), c.Expected);
        ExpectReadable(w);
        ExpectOneStepBackTo(w, steps, before);
    }
}

// Dropped where no page is, or never moved past the threshold, nothing changes.
TEST_F(DragsWindowTest, AReleaseOffEveryPageChangesNothingAndErasesTheGhost)
{
    TFormZvk4Main* w = OpenAttachments({TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f)});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    const QPoint from = Centre(AttachmentRect(w, 0));
    const QPoint off(2, 2);
    ASSERT_FALSE(w->ScorePanel()->Geometry().DevicePosToPagePos(TGPPoint(off.x(), off.y())).IsValid());
    Press(w, from, 0);
    MoveTo(w, from, off, 0, 0);
    EXPECT_TRUE(w->ScorePanel()->HasDragGhost());
    Release(w, off, 0);
    EXPECT_FALSE(w->ScorePanel()->HasDragGhost());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_EQ(w->GetDragInfo().Status, dsNone);

    // Two pixels: a click, no drag.
    Drag(w, from, from + QPoint(2, 0));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

// The ghost follows the mouse: the start rectangle moved by the offset, a plus sign while
// copying, the attach line from the note; only the old and new ghost are repainted.
TEST_F(DragsWindowTest, TheGhostFollowsTheMouseOverAnUnchangedScore)
{
    TFormZvk4Main* w = OpenAttachments({TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f)});
    ASSERT_NE(w, nullptr);
    TQXScorePanel* panel = w->ScorePanel();
    const TRect r = AttachmentRect(w, 0);
    const QPoint from = Centre(r);
    Press(w, from, 0);
    MoveTo(w, from, from + QPoint(20, 8), 0, 0);
    ASSERT_TRUE(panel->HasDragGhost());
    EXPECT_EQ(panel->DragGhostRect(), TRect(r.Left + 20, r.Top + 8, r.Right + 20, r.Bottom + 8));
    const TrecZvk4DragInfo& d = w->GetDragInfo();
    EXPECT_EQ(d.Status, dsMoveAny);
    EXPECT_EQ(d.MouseMove.AttachLine.Pt_from, w->GetSimpleBuffer()->GetDevicePosOfBasicSymbolRefPt(1));
    EXPECT_EQ(d.MouseMove.AttachLine.Pt_To,
              TGPPoint(d.MouseDown.AttachLine.Pt_To.X + 20, d.MouseDown.AttachLine.Pt_To.Y + 8));

    // One more step: the repaint covers the two ghosts, far less than the panel.
    Send(w, QEvent::MouseMove, from + QPoint(24, 8), Qt::LeftButton, W::ssCtrl);
    EXPECT_EQ(d.Status, dsDuplicateAny);
    const QRect repaint = panel->DragGhostRepaintRegion().boundingRect();
    const QRect ghost(r.Left + 20, r.Top + 8, r.Width() + 4, r.Height());
    EXPECT_TRUE(repaint.contains(ghost.adjusted(0, 0, -1, -1)));
    EXPECT_LT(repaint.width() * repaint.height(), panel->PaintBox()->width() * panel->PaintBox()->height() / 10);
    Release(w, from + QPoint(24, 8), W::ssCtrl);
    EXPECT_FALSE(panel->HasDragGhost());
}

// A rubber band from empty paper in the extend mode opens the batch window on what it holds.
TEST_F(DragsWindowTest, ARubberBandOpensTheBatchWindowWithTheCountsByKind)
{
    int opened = 0;
    TrecFormInfo_ProcessAttachmentsOfSelection shown;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_ProcessAttachmentsOfSelection>(
        cBatch, [&](TrecFormInfo_ProcessAttachmentsOfSelection& AInfo) {
            ++opened;
            shown = AInfo;
            return false;
        });
    TFormZvk4Main* w = OpenAttachments({TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), OftenAt(0, 2),
                                        TextAt(1, 3, QStringLiteral("a tempo"), 0.0f, -3.0f)});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const TRect a = AttachmentRect(w, 0);
    const TRect b = AttachmentRect(w, 1);
    const QPoint from(std::min(a.Left, b.Left) - 6, std::min(a.Top, b.Top) - 6);
    const QPoint to(std::max(a.Right, b.Right) + 6, std::max(a.Bottom, b.Bottom) + 6);
    Drag(w, from, to);
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(shown.Operation.bSelectingAreaMode);
    EXPECT_EQ(shown.ItemsCount, (TZvk5AttachmentsOperationItemsCount{1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Text(w), before);
}

// A lyric dragged onto the note before it with Shift merges with the lyric there; without it,
// it moves; with Ctrl its line moves down by the vertical offset only.
TEST_F(DragsWindowTest, LyricDragsMoveMergeOrShiftTheirLine)
{
    const QString verse2 = QStringLiteral("W2@1,1:夜来风雨声");
    const QStringList words{QStringLiteral("W1@1,1:春眠不觉晓"), verse2};
    struct TCase
    {
        const char* Name;
        int Note;   // of the dragged first-verse lyric
        int Target; // the note it is dropped on; -1: one lyric row down and 37 pixels right
        unsigned Keys;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"Shift onto the lyric before: merged", 2, 1, W::ssShift,
         {QStringLiteral("W1@1,1:春{眠_不_}觉晓"), verse2}},
        {"moved one note on", 2, 3, 0, {QStringLiteral("W1@1,1:春眠/不觉晓"), verse2}},
        {"Ctrl: the line from it one row down", 1, -1, W::ssCtrl,
         {QStringLiteral("W1@1,1:春"), QStringLiteral("W1(False,True,2.00)@1,2: 眠不觉晓"), verse2}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), words, {}, {}, emExtend);
        ASSERT_NE(w, nullptr);
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const QString before = Text(w);
        const int steps = Steps(w);
        int first = -1, second = -1;
        for (int a = 0; a < model->Attach_GetCount(); ++a)
            if (model->Attach_IsLyric(a) && model->Attach_GetBasicIndex(a) == c.Note)
                (first < 0 ? first : second) = a;
        ASSERT_GE(second, 0);
        const TRect r = DeviceRect(w, sbtAttach, first);
        const QPoint from = Centre(r);
        QPoint to;
        const int noteX = Centre(DeviceRect(w, sbtBasic, c.Note)).x();
        if (c.Target >= 0)
            to = from + QPoint(Centre(DeviceRect(w, sbtBasic, c.Target)).x() - noteX, 0);
        else
            to = from + QPoint(37, DeviceRect(w, sbtAttach, second).Top - r.Top);
        Drag(w, from, to, c.Keys);
        EXPECT_EQ(SectionLines(w, QStringLiteral(".Words")), c.Expected);
        ExpectOneStepBackTo(w, steps, before);
    }
}

// Text boxes in the page mode: moved, and copied with Ctrl, the copy highlighted; the box lands
// where the ghost's corner is.
TEST_F(DragsWindowTest, PageModeDragsMoveOrCopyATextBox)
{
    const QString memo = QStringLiteral("Memo@1,20,30 = 50, Memo1, AlignCenter, True, Page, a");
    struct TCase
    {
        const char* Name;
        unsigned Keys;
        int Memos;
        int Moved; // the page symbol now at the drop, highlighted
    };
    const TCase cases[] = {
        {"moved", 0, 1, 0},
        {"Ctrl: copied", W::ssCtrl, 2, 1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"), {}, {}, {memo}, emPage);
        ASSERT_NE(w, nullptr);
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const QString before = Text(w);
        const int steps = Steps(w);
        const float mm40 = w->ScorePanel()->Geometry().GetViewDistanceFromDeviceDistance(40.0f);
        const TrecZvk4PagePos start = w->GetSimpleBuffer()->PageBuffer_GetPageLocation(0);
        const QPoint from = Centre(DeviceRect(w, sbtPage, 0));
        Drag(w, from, from + QPoint(40, 20), c.Keys);
        model = w->GetSimpleBuffer();
        const QStringList page = SectionLines(w, QStringLiteral(".Page"));
        ASSERT_EQ(page.size(), c.Memos);
        if (c.Memos == 2)
        {
            EXPECT_EQ(page[0], memo);
        }
        EXPECT_EQ(model->Highlight_GetPageSymbolIndex(), c.Moved);
        const TrecZvk4PagePos now = model->PageBuffer_GetPageLocation(c.Moved);
        EXPECT_EQ(now.PageIndex, 0);
        EXPECT_NEAR(now.PosAtPage.X - start.PosAtPage.X, mm40, 0.3f);
        EXPECT_NEAR(now.PosAtPage.Y - start.PosAtPage.Y, mm40 / 2, 0.3f);
        ExpectOneStepBackTo(w, steps, before);
    }
}

// The standard mode: a selection pressed with Alt and dropped over a later note becomes a
// temporary voice there; a click in it without a drag only collapses it.
TEST_F(DragsWindowTest, ASelectionDraggedWithAltBecomesATemporaryVoice)
{
    TFormZvk4Main* w = OpenAttachments({}, emStandard);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    TRect bounds;
    QPoint firstPt;
    ASSERT_TRUE(w->GetSimpleBuffer()->DraggingSelctionBecomeAttachBranch_GetSelectionInfo(bounds, firstPt));
    const QPoint from = Centre(bounds);
    const QPoint to = from + QPoint(Centre(DeviceRect(w, sbtBasic, 6)).x() - firstPt.x(), -40);
    Drag(w, from, to, W::ssAlt);
    EXPECT_EQ(AttachmentLines(w),
              QStringList{QStringLiteral("Branch@2,2(-0.08,-3.57) = True, 4, 4, 2.000, {1 2}, {}, {}, [], False, "
                                         "SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False")});
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    ExpectReadable(w);
    ExpectOneStepBackTo(w, steps, before);

    // Alt+click inside the selection without moving: the caret goes there, nothing else.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    w->Redraw_Fast(false);
    const int undoSteps = Steps(w);
    Drag(w, from, from, W::ssAlt);
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), undoSteps);
}

} // namespace
