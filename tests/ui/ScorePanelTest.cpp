/*
 * Drives a score panel with synthetic Qt events and direct calls, then checks what it reports to
 * its owner, how its view moves and which pixels land in its memory bitmap. The fixture resets the
 * shared option, reference and keyboard globals, builds a panel wired to a recording owner and
 * drops the events of the first drawing. A test then changes globals or geometry, redraws or sends
 * events, and reads the record or the bitmap. The last test stands outside the fixture: it sets
 * the globals itself and plays the owner with a real score model.
 */
#include "ui/TQXScorePanel.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4MusicFont.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "ui/TQXGDIPlusPaintBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace {

// The owner side of the panel: records every event and answers the zoom request the way the
// main window does.
struct TOwner
{
    // The three vectors grow together, so one index means the same event in each of them.
    std::vector<TZvk4ScorePanelEventType> Types;
    std::vector<TrecZvk4ScorePanelEventInfo> Infos;
    std::vector<IGPGraphics*> DestDuringDraw;

    void OnEvent(TQXScorePanel* Sender, TrecZvk4ScorePanelEventInfo* Info)
    {
        // Transform changes are left out of the record, so tests can expect exact event lists even
        // when the view is zoomed or moved.
        if (Info->aType == spetTransformChanged)
            return;
        Types.push_back(Info->aType);
        // The record is copied, so it can still be read after the callback has returned.
        Infos.push_back(*Info);
        // The destination graphics is sampled inside the callback, because it is the state during
        // the drawing that counts; afterwards the panel has put the former one back.
        DestDuringDraw.push_back(DocOptions_GetDestGraphics());
        if (Info->aType == spetRequestWatch)
        {
            // The zoom keeps the middle of the visible world rectangle in place. The panel only
            // asks for a zoom; without this answer the view scale in the wheel test would not
            // change.
            const TGPRectF R = Sender->Geometry().GetWorldRect_PaintBox();
            Sender->Geometry().SetTransformInfo_ZoomAtCenterPt2(TGPPointF(R.X + R.Width / 2, R.Y + R.Height / 2),
                                                               Info->ChangeViewScaleLevel_bOut,
                                                               Info->ChangeViewScaleLevel_bFine);
        }
    }
    void Clear()
    {
        Types.clear();
        Infos.clear();
        DestDuringDraw.clear();
    }
};

class ScorePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are reset before the panel is built, so its first drawing does not see what
        // an earlier test left behind.
        DocOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        ApplicationOptions_Current().Page.SetToDefault();
        KeyboardState_Clear();
        Panel = std::make_unique<TQXScorePanel>(
            nullptr, [this](TQXScorePanel* S, TrecZvk4ScorePanelEventInfo* I) { Owner.OnEvent(S, I); });
        Panel->resize(400, 300);
        Panel->show();
        // The argument is the number of pages, three here, which makes the score taller than the
        // 300 pixel panel and brings up the vertical scroll bar.
        Panel->Redraw(3);
        // Showing and first drawing the panel report events of their own; they are dropped so that
        // a test starts with an empty record.
        Owner.Clear();
    }
    void TearDown() override
    {
        // The panel goes first, while the globals and the owner its callback refers to still
        // exist.
        Panel.reset();
        References_Current().SetToDefault();
        KeyboardState_Clear();
    }

    void SendMouse(QEvent::Type AType, const QPointF& APos, Qt::MouseButton AButton)
    {
        // Qt reports the buttons still held after the event, so a release carries none. Moves are
        // sent with NoButton, which means a drag in these tests rests on the press the panel
        // remembers.
        const Qt::MouseButtons Held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(AButton);
        QMouseEvent E(AType, APos, Panel->PaintBox()->mapToGlobal(APos), AButton, Held, Qt::NoModifier);
        QCoreApplication::sendEvent(Panel->PaintBox(), &E);
    }
    void SendWheel(int ADelta, Qt::KeyboardModifiers AModifiers)
    {
        const QPointF Pos(100, 100);
        // The pixel delta stays empty and only the vertical angle delta is filled, as a plain
        // mouse wheel does; 120 is one notch.
        QWheelEvent E(Pos, Panel->mapToGlobal(Pos), QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifiers,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Panel.get(), &E);
    }
    // Reads the memory bitmap and not the widget, so what is painted over it on screen, such as
    // the caret, does not show here.
    QRgb MemPixel(int X, int Y) const { return Panel->PaintBox()->MemBitmap()->pixel(X, Y); }

    TOwner Owner;
    std::unique_ptr<TQXScorePanel> Panel;
};

TEST_F(ScorePanelTest, OneDrawReportsItsPhasesInOrderWithTheMemoryGraphicsAsDestination)
{
    struct Case
    {
        bool bIndicator;
        bool bReturn;
        std::vector<TZvk4ScorePanelEventType> Expected;
    };
    // With both flags off, exactly two of the eight phases drop out, the highlighted symbol
    // indicator and the page break marker; the order of the other six stays the same.
    const Case Cases[] = {
        {true, true,
         {spetBeforeDraw, spetRequestDrawHighlight, spetRequestDrawForeGround, spetRequestSelectionRectArray,
          spetRequestDrawHighlightSymbolIndicator, spetRequestDrawPageBreakMarker,
          spetRequestDrawWithinSymbolEditStatusIndicator, spetRequestDrawPlayingIndicator}},
        {false, false,
         {spetBeforeDraw, spetRequestDrawHighlight, spetRequestDrawForeGround, spetRequestSelectionRectArray,
          spetRequestDrawWithinSymbolEditStatusIndicator, spetRequestDrawPlayingIndicator}},
    };
    for (const Case& C : Cases)
    {
        References_Current().AuxInfo.SymbolAttachIndicator_bDraw = C.bIndicator;
        References_Current().AuxInfo.bShowReturn = C.bReturn;
        Owner.Clear();
        // An equal depth before and after shows that Draw removes each destination it puts on the
        // stack; a leftover one would send later drawing to the wrong graphics.
        const int DepthBefore = DocOptions_GetDestGraphicsDepth();
        Panel->Draw();
        EXPECT_EQ(Owner.Types, C.Expected) << C.bIndicator << C.bReturn;
        for (IGPGraphics* g : Owner.DestDuringDraw)
            EXPECT_EQ(g, Panel->GetMemGraphics());
        EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), DepthBefore);
    }
}

TEST_F(ScorePanelTest, KeypadKeysReachTheOwnerAsKeypadCodesWhateverNumLockSays)
{
    std::vector<TrecZvkKeyMessage> Downs;
    QObject::connect(Panel.get(), &TQXScorePanel::keyDown, [&](const TrecZvkKeyMessage& M) { Downs.push_back(M); });
    struct Case
    {
        int QtKey;
        Qt::KeyboardModifiers Mods;
        bool bAutoRepeat;
        int ExpectedKey; // -1: swallowed
    };
    // With NumLock off Qt reports the 7 key of the keypad as Home plus the keypad modifier, with
    // NumLock on as 7 plus the modifier. Both have to become Numpad0 + 7, while Home without the
    // modifier stays Home.
    const Case Cases[] = {
        {Qt::Key_Home, Qt::KeypadModifier, false, ZvkVK::Numpad0 + 7},  // NumLock off
        {Qt::Key_7, Qt::KeypadModifier, false, ZvkVK::Numpad0 + 7},     // NumLock on
        {Qt::Key_Home, Qt::NoModifier, false, ZvkVK::Home},
        {Qt::Key_A, Qt::NoModifier, true, -1},                          // auto-repeat swallowed
        {Qt::Key_Left, Qt::NoModifier, true, ZvkVK::Left},              // arrows repeat
    };
    for (const Case& C : Cases)
    {
        Downs.clear();
        QKeyEvent Press(QEvent::KeyPress, C.QtKey, C.Mods, QString(), C.bAutoRepeat);
        QCoreApplication::sendEvent(Panel.get(), &Press);
        // The release goes through as well, so the count of one below also proves that a release
        // sends no keyDown.
        QKeyEvent Release(QEvent::KeyRelease, C.QtKey, C.Mods, QString(), C.bAutoRepeat);
        QCoreApplication::sendEvent(Panel.get(), &Release);
        if (C.ExpectedKey < 0)
        {
            EXPECT_TRUE(Downs.empty()) << C.QtKey;
            continue;
        }
        ASSERT_EQ(Downs.size(), 1u) << C.QtKey;
        EXPECT_EQ(Downs[0].Key, C.ExpectedKey) << C.QtKey;
    }
}

TEST_F(ScorePanelTest, TabStaysWithThePanel)
{
    std::vector<TrecZvkKeyMessage> Downs;
    QObject::connect(Panel.get(), &TQXScorePanel::keyDown, [&](const TrecZvkKeyMessage& M) { Downs.push_back(M); });
    Panel->setFocus();
    // QWidget handles Tab as a focus change before keyPressEvent sees it, unless the widget
    // declines. The signal arriving here shows that the panel keeps the key.
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(Panel.get(), &Press);
    ASSERT_EQ(Downs.size(), 1u);
    EXPECT_EQ(Downs[0].Key, ZvkVK::Tab);
}

TEST_F(ScorePanelTest, CommittedInputMethodTextReachesTheOwner)
{
    std::vector<QString> Texts;
    QObject::connect(Panel.get(), &TQXScorePanel::inputMethodText, [&](const QString& T) { Texts.push_back(T); });
    // The preedit event holds unfinished text and no commit string, so it must not reach the
    // owner; the single text expected below comes from the commit.
    QInputMethodEvent Preedit(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(Panel.get(), &Preedit);
    QInputMethodEvent Commit;
    Commit.setCommitString(QStringLiteral("你"));
    QCoreApplication::sendEvent(Panel.get(), &Commit);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0], QStringLiteral("你"));
}

TEST_F(ScorePanelTest, CtrlWheelZoomsAndThePlainWheelScrolls)
{
    // Scrolling needs the vertical bar; without it the plain wheel cases would leave the view
    // where it is.
    ASSERT_TRUE(Panel->ScrollBar_Vert()->isVisible());
    struct Case
    {
        Qt::KeyboardModifiers Mods;
        int Delta;
        bool bWatch;
        bool bOut;
        bool bFine;
    };
    // Only Ctrl alone or Ctrl with Alt zooms, Alt choosing the fine step. Ctrl with Shift scrolls
    // like the plain wheel. A positive delta zooms in, a negative one out.
    const Case Cases[] = {
        {Qt::ControlModifier, 120, true, false, false},
        {Qt::ControlModifier, -120, true, true, false},
        {Qt::ControlModifier | Qt::AltModifier, 120, true, false, true},
        {Qt::ShiftModifier, -120, false, false, false},
        {Qt::ControlModifier | Qt::ShiftModifier, -120, false, false, false},
        {Qt::NoModifier, -120, false, false, false},
    };
    for (const Case& C : Cases)
    {
        // Each case starts from scale 1, so the zoom of one case does not carry over into the
        // next. The scroll position is not reset, which is why YBefore is read anew each time.
        Panel->Geometry().SetViewScale(1.0f);
        Panel->Redraw(0);
        Owner.Clear();
        const float ScaleBefore = Panel->Geometry().GetViewScale();
        const float YBefore = Panel->Geometry().GetViewLocation_World().Y;
        SendWheel(C.Delta, C.Mods);
        if (C.bWatch)
        {
            ASSERT_EQ(Owner.Types.size(), 1u) << int(C.Mods);
            EXPECT_EQ(Owner.Infos[0].aType, spetRequestWatch);
            EXPECT_EQ(Owner.Infos[0].ChangeViewScaleLevel_bOut, C.bOut);
            EXPECT_EQ(Owner.Infos[0].ChangeViewScaleLevel_bFine, C.bFine);
            // From scale 1 a coarse step in gives 1.1 and a coarse step out 1 / 1.1, about 0.909;
            // the fine step in gives 1.01.
            const float Step = C.bFine ? 1.01f : 1.1f;
            EXPECT_NEAR(Panel->Geometry().GetViewScale(), C.bOut ? ScaleBefore / Step : ScaleBefore * Step, 1e-4f);
        }
        else
        {
            // Only zoom requests are counted, since scrolling may report drawing events too.
            EXPECT_EQ(std::count(Owner.Types.begin(), Owner.Types.end(), spetRequestWatch), 0) << int(C.Mods);
            EXPECT_FLOAT_EQ(Panel->Geometry().GetViewScale(), ScaleBefore);
            EXPECT_GT(Panel->Geometry().GetViewLocation_World().Y, YBefore) << int(C.Mods);
        }
    }
}

TEST_F(ScorePanelTest, WheelWithoutAVerticalBarChangesNothing)
{
    // One page in a window this large fits completely, so the vertical bar disappears and the
    // wheel has nothing to scroll.
    Panel->resize(2000, 3000);
    Panel->Redraw(1);
    ASSERT_FALSE(Panel->ScrollBar_Vert()->isVisible());
    const TGPPointF Before = Panel->Geometry().GetViewLocation_World();
    Owner.Clear();
    SendWheel(-120, Qt::NoModifier);
    EXPECT_EQ(Panel->Geometry().GetViewLocation_World(), Before);
    // An empty record means that the ignored wheel did not cause a redraw either.
    EXPECT_TRUE(Owner.Types.empty());
}

TEST_F(ScorePanelTest, ADragStartsOnlyOnceThePointerMovedThreePixels)
{
    SendMouse(QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton);
    ASSERT_EQ(Owner.Types.size(), 1u);
    EXPECT_EQ(Owner.Infos[0].aType, spetPaintBoxMouseDown);
    EXPECT_EQ(Owner.Infos[0].MouseDown_X, 50);

    struct Step
    {
        QPointF Pos;
        bool bStart;
        bool bDragging;
    };
    // The press was at (50, 50), so the moves are offset from it by (2, -2), (0, 3) and (10, 10).
    // bStartDragging is true for the one move that begins the drag, bDragging from that move on.
    const Step Steps[] = {
        {QPointF(52, 48), false, false},  // 2 pixels each way: no drag
        {QPointF(50, 53), true, true},    // 3 pixels: the drag starts
        {QPointF(60, 60), false, true},
    };
    for (const Step& S : Steps)
    {
        Owner.Clear();
        SendMouse(QEvent::MouseMove, S.Pos, Qt::NoButton);
        ASSERT_EQ(Owner.Types.size(), 1u);
        EXPECT_EQ(Owner.Infos[0].aType, spetPaintBoxMouseMove);
        EXPECT_EQ(Owner.Infos[0].bStartDragging, S.bStart) << S.Pos.x() << "," << S.Pos.y();
        EXPECT_EQ(Owner.Infos[0].bDragging, S.bDragging) << S.Pos.x() << "," << S.Pos.y();
    }
    Owner.Clear();
    SendMouse(QEvent::MouseButtonRelease, QPointF(60, 60), Qt::LeftButton);
    ASSERT_EQ(Owner.Types.size(), 1u);
    EXPECT_EQ(Owner.Infos[0].aType, spetPaintBoxMouseUp);
    // The release ends the drag state, so the second release below finds no press to belong to.
    EXPECT_FALSE(Panel->IsDragging());

    // A release without a press in the paint box tells the owner nothing.
    Owner.Clear();
    SendMouse(QEvent::MouseButtonRelease, QPointF(60, 60), Qt::LeftButton);
    EXPECT_TRUE(Owner.Types.empty());
}

TEST_F(ScorePanelTest, TheCaretIsPaintedOverTheBitmapAndANewPositionHidesItUntilTheNextTick)
{
    TrecZvk4CaretPos_PtAndSize Caret;
    Caret.PtLT = TrecZvk4PagePos::Create(0, TGPPointF(30.0f, 30.0f));
    Caret.Height = 8.0f;
    Panel->SetCaretPos_PtAndSize(Caret);
    Panel->SetShowCaret(true);
    // The caret shows as soon as it is switched on, without waiting for a first tick.
    EXPECT_TRUE(Panel->CaretIsShowing());
    EXPECT_TRUE(Panel->CaretTimerIsActive());

    const TRect R = Panel->GetCaretRect_Device();
    // The sample point lies one pixel in from the left edge and halfway down; the height check
    // makes sure it falls well inside the caret.
    ASSERT_GT(R.Height(), 10);
    const QPoint Inside(R.Left + 1, R.Top + R.Height() / 2);
    // grab() runs the paint event and therefore includes the caret, unlike the memory bitmap read
    // below.
    QImage Shown = Panel->PaintBox()->grab().toImage();
    EXPECT_EQ(QColor(Shown.pixel(Inside)), QColor(Qt::blue));
    // The memory bitmap itself is left as drawn.
    EXPECT_NE(QColor(MemPixel(Inside.x(), Inside.y())), QColor(Qt::blue));

    Caret.PtLT.PosAtPage.X = 60.0f;
    Panel->SetCaretPos_PtAndSize(Caret);
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_TRUE(Panel->CaretTimerIsActive());
    // The tick is called directly instead of waiting for the timer. Each call flips the caret:
    // hidden by the move, shown by the first call, hidden again by the second.
    Panel->OnCaretTimer();
    EXPECT_TRUE(Panel->CaretIsShowing());
    Panel->OnCaretTimer();
    EXPECT_FALSE(Panel->CaretIsShowing());
    QImage Hidden = Panel->PaintBox()->grab().toImage();
    const TRect R2 = Panel->GetCaretRect_Device();
    EXPECT_NE(QColor(Hidden.pixel(R2.Left + 1, R2.Top + R2.Height() / 2)), QColor(Qt::blue));

    Panel->SetShowCaret(false);
    EXPECT_FALSE(Panel->CaretTimerIsActive());
}

TEST_F(ScorePanelTest, WorkAreaIsGreyAroundWhitePagesUnlessOneColourIsAsked)
{
    Panel->Redraw(0);
    // A one-unit square at (50, 50) on the first page gives, once converted to device pixels, a
    // point that lies on the page whatever the scale and scroll position put there.
    const TrecZvk4RectAtPage Probe = TrecZvk4RectAtPage::Create(0, TGPRectF(50.0f, 50.0f, 1.0f, 1.0f));
    const TRect InPage = Panel->Geometry().PageRectToDeviceRect(Probe);
    EXPECT_EQ(QColor(MemPixel(InPage.Left, InPage.Top)), QColor(Qt::white));
    EXPECT_EQ(QColor(MemPixel(1, 1)), QColor(128, 128, 128));

    // The same corner pixel, grey before, now takes the colour of the page. TearDown resets the
    // flag.
    References_Current().bSingleColorForWorkArea = true;
    Panel->Redraw(0);
    EXPECT_EQ(QColor(MemPixel(1, 1)), QColor(Qt::white));
}

TEST_F(ScorePanelTest, SelectionRectanglesAreInvertedWithAMargin)
{
    const TrecZvk4RectAtPage Sel = TrecZvk4RectAtPage::Create(0, TGPRectF(40.0f, 40.0f, 20.0f, 10.0f));
    // This callback replaces the recording owner, so Owner notes nothing in this test. The
    // rectangles are handed over in the middle of the drawing cycle, when the panel asks for them.
    Panel->SetScorePanelEvent([&](TQXScorePanel* S, TrecZvk4ScorePanelEventInfo* I) {
        if (I->aType == spetRequestSelectionRectArray)
            S->SetSelectionRectArray({Sel});
    });
    Panel->Redraw(0);
    const TRect R = Panel->GetSelectionRect();
    ASSERT_GT(R.Width(), 10);
    EXPECT_EQ(QColor(MemPixel(R.Left + 2, R.Top + 2)), QColor(Qt::black));  // white page inverted
    // The pixel 2 left of and 3 above the rectangle is still inverted, the one 4 left and 5 above
    // no longer is. PtInSelection goes by the rectangle without this margin, so one pixel to its
    // left is already outside.
    EXPECT_EQ(QColor(MemPixel(R.Left - 2, R.Top - 3)), QColor(Qt::black));  // the grown margin
    EXPECT_EQ(QColor(MemPixel(R.Left - 4, R.Top - 5)), QColor(Qt::white));
    EXPECT_TRUE(Panel->PtInSelection(TGPPoint(R.Left + 1, R.Top + 1)));
    EXPECT_FALSE(Panel->PtInSelection(TGPPoint(R.Left - 1, R.Top + 1)));
}

TEST_F(ScorePanelTest, FastRedrawCopiesTheViewOutOfThePreRenderedPages)
{
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = true;
    // Setting the option is not enough: the panel takes it over in this call.
    Panel->FastRedraw_UpdateEnableFromApplicationOptions();
    ASSERT_TRUE(Panel->UseFastRedraw());
    // Dashed lines begin their pattern where each tile begins; solid drawing only.
    References_Current().AuxInfo.PageMarginMarker_bDraw = false;
    Panel->Geometry().SetViewScale(0.5f);
    Panel->Redraw(0);
    ASSERT_TRUE(Panel->ScrollBar_Vert()->isVisible());
    Panel->Geometry().SetViewLocation(TGPPointF(10.0f, 160.0f));
    Panel->Redraw(0);
    // A deep copy is needed, as the fast redraw paints into the same bitmap that holds the
    // directly drawn view.
    const QImage Direct = Panel->PaintBox()->MemBitmap()->copy();
    const TGPPointF Location = Panel->Geometry().GetViewLocation_World();

    QSize Tried;
    ASSERT_TRUE(Panel->FastRedraw_CreateBackupMemBitmap(Tried));
    EXPECT_EQ(Panel->Geometry().GetViewLocation_World(), Location);
    QPainter* Canvas = Panel->GetMemCanvas();
    // Without transform and clipping the red covers the whole bitmap in device pixels, so nothing
    // of the direct drawing is left to make the comparison pass. Red has a grey value of 87, so a
    // spot left uncopied on the white page differs by 168 and is counted.
    Canvas->save();
    Canvas->resetTransform();
    Canvas->setClipping(false);
    Canvas->fillRect(Direct.rect(), Qt::red);
    Canvas->restore();
    Owner.Clear();
    Panel->FastRedraw_DrawAll();
    // Only the playing indicator is asked for afresh; the rest of the view comes out of the
    // pre-rendered pages.
    EXPECT_EQ(Owner.Types, std::vector<TZvk4ScorePanelEventType>{spetRequestDrawPlayingIndicator});
    const QImage& Copied = *Panel->PaintBox()->MemBitmap();
    // Grey values may differ by up to 100 before a pixel counts, and fewer than one pixel in a
    // thousand may count: in a 400 by 300 image, fewer than 120.
    int Different = 0;
    for (int y = 0; y < Direct.height(); ++y)
        for (int x = 0; x < Direct.width(); ++x)
            if (std::abs(qGray(Direct.pixel(x, y)) - qGray(Copied.pixel(x, y))) > 100)
                ++Different;
    // Tiles lie on whole pixels while the view may not; edges are shaded a little apart.
    EXPECT_LT(Different, Direct.width() * Direct.height() / 1000);
    // SetUp resets only the Page part of these options, so this Play flag has to be switched off
    // by hand or it would reach later tests.
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = false;
}

TEST_F(ScorePanelTest, APreRenderedGridTooLargeToAllocateIsRefusedWithItsSize)
{
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = true;
    Panel->FastRedraw_UpdateEnableFromApplicationOptions();
    // Three pages at sixteen times the size make the grid longer than 32767 pixels in at least one
    // direction. The size is handed back even though the call fails.
    Panel->Geometry().SetViewScale(16.0f);
    Panel->Redraw(3);
    QSize Tried;
    EXPECT_FALSE(Panel->FastRedraw_CreateBackupMemBitmap(Tried));
    EXPECT_GT(std::max(Tried.width(), Tried.height()), 32767);
    // A refusal must leave the widget's updates on; with them off, the panel would no longer
    // repaint.
    EXPECT_TRUE(Panel->updatesEnabled());
    ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = false;
}

} // namespace

namespace {

// The main window's part in a drawing cycle: the model learns the page rectangles and the
// panel before the cycle and draws its visible pages as the foreground.
TEST(ScorePanelModelTest, TheOwnerDrawsTheVisiblePagesOfTheScoreIntoTheBitmap)
{
    DocOptions_Current().SetToDefault();
    References_Current().SetToDefault();
    TZvk4MusicFont Font;
    // The global font pointer refers to a local object for the length of the test, so the former
    // pointer is kept to be put back at the end.
    TZvk4MusicFont* const Previous = gZvk4MusicFont;
    gZvk4MusicFont = &Font;
    QFile In(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"));
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    const QString Text = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll()));

    // The model is built on the document, so the document is declared first and is destroyed after
    // it.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;
    int ForegroundDraws = 0;
    auto Owner = [&](TQXScorePanel* S, TrecZvk4ScorePanelEventInfo* I) {
        // Showing the panel may already draw, at a time when there is no model yet.
        if (!Model)
            return;
        if (I->aType == spetBeforeDraw)
        {
            // The rectangles are taken over before each drawing, because scrolling, zooming or a
            // new page count changes them; the foreground phase later in the same cycle relies on
            // them.
            Model->PageRectArray_View = QList<TGPRectF>(S->Geometry().CalcInfo.PageRectArray.begin(),
                                                        S->Geometry().CalcInfo.PageRectArray.end());
            Model->ScorePanel = &S->Geometry();
        }
        else if (I->aType == spetRequestDrawForeGround)
        {
            Model->Draw_AllSymbols_ToDisplay_3();
            ++ForegroundDraws;
        }
    };
    TQXScorePanel Panel(nullptr, Owner);
    Panel.resize(800, 600);
    Panel.show();
    {
        // The score is built against the panel's graphics, as the program does.
        TZvk4DestGraphicsGuard Dest(Panel.GetMemGraphics());
        // The guard makes the panel's graphics the destination only inside this block. Both
        // objects are built here, before the redraw that needs the page count.
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    ASSERT_FALSE(Model->BuildFailed());
    Panel.Redraw(Model->GetPagesCount());
    EXPECT_EQ(ForegroundDraws, 1);

    // Dark ink on the first page, inside the layout area near its top.
    const TRect Area = Panel.Geometry().PageRectToDeviceRect(
        TrecZvk4RectAtPage::Create(0, DocOptions_Current().GetLayoutRect()));
    // A reference, not a copy, so the second count below sees what the later Draw paints.
    const QImage& Bmp = *Panel.PaintBox()->MemBitmap();
    int Dark = 0;
    // The area is cut to the bitmap, since the page may reach beyond the visible part and pixel()
    // needs valid coordinates.
    for (int y = std::max(Area.Top, 0); y < std::min(Area.Bottom, Bmp.height()); ++y)
        for (int x = std::max(Area.Left, 0); x < std::min(Area.Right, Bmp.width()); ++x)
            if (qGray(Bmp.pixel(x, y)) < 100)
                ++Dark;
    EXPECT_GT(Dark, 200);

    // Scrolled so that no page shows, nothing of the score is drawn.
    Panel.Geometry().SetViewLocation(TGPPointF(-1000.0f, -1000.0f));
    Panel.Draw();
    int DarkAway = 0;
    // The whole bitmap is counted this time. The grey work area has the value 128 and stays above
    // the limit of 100, so zero dark pixels is possible.
    for (int y = 0; y < Bmp.height(); ++y)
        for (int x = 0; x < Bmp.width(); ++x)
            if (qGray(Bmp.pixel(x, y)) < 100)
                ++DarkAway;
    EXPECT_EQ(DarkAway, 0);

    // The model holds a pointer to the panel's geometry and was built with the local font, so it
    // goes while both still exist.
    Model.reset();
    gZvk4MusicFont = Previous;
}

} // namespace
