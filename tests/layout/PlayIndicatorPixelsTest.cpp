// The playing indicator drawn over a page in a score panel, for fixed play states, checked by
// pixel probes; and sheets of its looks (PlayIndicatorSheet.png, in $SOVERSE_ARTIFACTS_DIR or
// the working folder) to be looked at when the drawing changes.

#include "tests/support/LaidOutScore.h"

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TrecChorusModeInfoItems.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "symbols/TrecSymbolHideLevel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>
#include <memory>

namespace
{
// Both are ARGB with an alpha of FF, so a pixel filled with them reads as the pure colour and not
// as a blend with the page.
constexpr TGPColor cRed = 0xFFFF0000u;
constexpr TGPColor cBlue = 0xFF0000FFu;

// Three lines of two measures; the third holds an accompaniment passage with two rests.
//  line 0: 0..3 notes, 4 |, 5..8, 9 |, 10 $    line 1: 11..14, 15 |, 16..19, 20 |, 21 $
//  line 2: 22 1, 23 (, 24 0, 25 0, 26 2, 27 ), 28 |, 29..31, 32 |]
const char* const cDocument = "// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nTitle = Indicator\r\n"
                              "KeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n"
                              "1 2 3 4 | 5 6 7 1' | $\r\n"
                              "3 4 5 6 | 5 4 3 2 | $\r\n"
                              "1 ( 0 0 2 ) | 3 2 1- |]\r\n\r\n.Words\r\n\r\n.Attachments\r\n\r\n.Page\r\n";

// The limit of 245 lets through slight rounding but counts the faint edge of an anti-aliased shape
// as ink.
bool IsWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// Measures how far blue stands above the larger of red and green, so white, grey, black, red and
// yellow all fail. Half-transparent blue over white, about (127, 127, 255), gives 128 and passes,
// which lets the probes work with translucent colours too.
bool IsBluish(QRgb c)
{
    return qBlue(c) - std::max(qRed(c), qGreen(c)) > 50;
}

// Passes for opaque red only. Red with an alpha of 0x40 over white comes out near (255, 191, 191)
// and fails on green, so a translucent bar is not taken for a note painted in solid red.
bool IsDeepRed(QRgb c)
{
    return qRed(c) > 220 && qGreen(c) < 50 && qBlue(c) < 50;
}

// Lays out a score, binds it to a panel that draws into Image, and lets a test set a play state by
// hand with PlayAt before it calls the model's drawing. The options it changes are shared by the
// whole program, so SetUp saves them and TearDown puts them back. The usual order in a test is
// options, PlayAt, changes to the play state, Blank or DrawScore, then DrawPlayingIndicator and
// the probes.
class PlayIndicatorPixelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The saves come before the first change and before anything that can fail, because
        // TearDown also runs after a failed SetUp and then needs these values.
        FSavedIndicator = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
        FSavedMakeBuffer = ApplicationOptions_Current().MakeBufferOptions;
        FSavedChorus = ChorusModeParams_Current();
        FSavedContinue = NoteInfoForContinueScrollInfo_Current();
        FSavedColumnCount = References_Current().ColumnCount;
        References_Current().ColumnCount = 0;
        Indicator().SetToDefault();
        ApplicationOptions_Current().MakeBufferOptions.SetToDefault();
        ChorusModeParams_Current().bEnable = false;
        // Stands in for the player. Without a playing song the indicator draws nothing, and the
        // other tests would have no pixels to probe.
        TZvk4PlaybackLink::IsPlaying = [] { return true; };
        ASSERT_TRUE(FDir.isValid());
        // Comes last so that the document is laid out under the default options set above.
        Open(QString::fromLatin1(cDocument));
    }

    void TearDown() override
    {
        // The score and panel go first, while the test's settings are still in force; only then
        // are the shared settings put back.
        Close();
        TZvk4PlaybackLink::Clear();
        ChorusModeInfoItems_Current().Clear();
        ApplicationOptions_Current().Play.AdvancedOptions.Indicator = FSavedIndicator;
        ApplicationOptions_Current().MakeBufferOptions = FSavedMakeBuffer;
        ChorusModeParams_Current() = FSavedChorus;
        NoteInfoForContinueScrollInfo_Current() = FSavedContinue;
        References_Current().ColumnCount = FSavedColumnCount;
    }

    // A document laid out in a panel whose first page's corner is the image's corner.
    void Open(const QString& AText)
    {
        // OpenFile closes again, which is harmless: after the first call the pointers are null and
        // each step of Close does nothing.
        Close();
        const QString File = FDir.filePath(QStringLiteral("doc.zvkabc"));
        {
            // The inner block ends the life of Out, which flushes and closes the file before
            // OpenFile reads it. The text goes out as Latin-1, so a document with Chinese names
            // must be opened through OpenFile instead.
            QFile Out(File);
            ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            Out.write(AText.toLatin1());
        }
        OpenFile(File);
    }

    void OpenFile(const QString& AFile)
    {
        // Everything tied to the old Image must be gone before Image is replaced below, since the
        // graphics object holds its address.
        Close();
        FScore = std::make_unique<TLaidOutScore>(AFile, Dpi);
        M = FScore->Model();
        ASSERT_TRUE(M);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        // Turns millimetres into pixels at the current Dpi. A page 210 mm wide gives 210 * 96 /
        // 25.4 = 793.7, so 794 pixels at 96 DPI, and 1654 at 200 DPI.
        Image = QImage(int(std::lround(Paper.Width * Dpi / 25.4f)), int(std::lround(Paper.Height * Dpi / 25.4f)),
                       QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be filled before anything is drawn or
        // probed.
        Image.fill(Qt::white);
        FGraphics = std::make_unique<IGPGraphics>(&Image, Dpi, Dpi);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGraphics->SetPageScale(1.0f);
        FGraphics->SetSmoothingMode(SmoothingModeAntiAlias);
        Panel = std::make_unique<TZvk4ScorePanelGeometry>();
        // The panel asks these two callbacks for input, so the real keyboard and mouse cannot
        // change a result. The second reads Cursor at the time of the call, which lets a test move
        // the pointer after the document is open.
        Panel->OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
        Panel->OnQueryCursorPos = [this] { return Cursor; };
        Panel->SetMemGraphics(FGraphics.get());
        Panel->SetViewSize_Pixel(Image.size());
        Panel->SetPageCount(M->GetPagesCount());
        ASSERT_TRUE(Panel->GetCalcInfoAndUpdateHMI());
        Panel->SetViewScale(1.0f);
        // Calculated a second time so that the page rectangles read next belong to the view scale
        // just set.
        ASSERT_TRUE(Panel->GetCalcInfoAndUpdateHMI());
        const TGPRectF Page = Panel->GetPageRect(0);
        Origin = TGPPointF(Page.X, Page.Y);
        // With the view moved to the page's corner, a place on page 0 maps straight to a pixel:
        // 25.4 mm from the left edge is column 96 at 96 DPI. Origin stays the offset between page
        // places and view positions in the helpers below.
        Panel->SetViewLocation(Origin);
        M->ScorePanel = Panel.get();
        M->PageRectArray_View = QList<TGPRectF>(Panel->CalcInfo.PageRectArray.begin(), Panel->CalcInfo.PageRectArray.end());
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get());
        M->PlayIndicator_ResetAll();
    }

    void Close()
    {
        // Takes things down in the reverse of their dependence: the guard before the graphics it
        // was given, the model's link to the panel before the panel, M before the score it came
        // from, and the panel's link to the graphics before the graphics.
        FDest.reset();
        if (M)
            M->ScorePanel = nullptr;
        M = nullptr;
        FScore.reset();
        if (Panel)
            Panel->SetMemGraphics(nullptr);
        Panel.reset();
        FGraphics.reset();
    }

    static TrecApplicationOptions_PlayIndicator& Indicator()
    {
        // Returns the shared options themselves and not a copy, so what a test writes here is what
        // the drawing reads. Changes add up within a test until they are set back.
        return ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    }

    // The indicator on the note, over its line, as the position step leaves it.
    void PlayAt(int ANote, int AFirstLine = -1, int ALastLine = -1)
    {
        TZvk4Symbol* S = M->Basic_GetSymbol(ANote);
        ASSERT_TRUE(S);
        const int Line = M->GetLineIndexFromBasicIndex(ANote);
        const int First = AFirstLine >= 0 ? AFirstLine : Line;
        const int Last = ALastLine >= 0 ? ALastLine : Line;
        TrecCalcInfoFromEscapedDV& E = M->FCalcInfoFromEscapedDV;
        // The old state is cleared first, so nothing from an earlier PlayAt in the same test
        // carries over. FSkipIndicatorInfo and FSameMeasureRepeatInfo are not touched here; a test
        // sets and clears them itself.
        E.SetToInvalid();
        E.EscapedDV = 0.0f;
        E.PlayingNote = ANote;
        E.DVEscapedAtNote = 0.0f;
        E.Indicator_ViewPosX = Origin.X + S->Pos().X;
        E.HorzBarLeft_ViewPosX = Origin.X + DocOptions_Current().Param_Paper.MarginLeft;
        TrecZvk5PlayingNoteCalcInfo& I = M->FCalcInfoFromNote;
        I.SetToDefault();
        I.PageIndex = 0;
        I.LineIndex = Line;
        I.PlayingLineIndex_Start = First;
        I.PlayingLineIndex_End = Last;
        I.bIsMultiPartsLine = First != Last;
        const TrecZvk4LineInfoItem& F = M->LineInfoArray.at(First);
        const TrecZvk4LineInfoItem& L = M->LineInfoArray.at(Last);
        // Half a unit of height, added above and below. The three pairs that follow go from tall
        // to low: line bounds with this margin, barlines with it, and barlines alone. Each runs
        // from the top of the first line to the bottom of the last.
        const float EY = CoefToWorld_Y(0.5f);
        I.IndicatorViewPos_Y1_long = Origin.Y + F.GetBoundsTop() - EY;
        I.IndicatorViewPos_Y2_long = Origin.Y + L.GetBoundsBottom() + EY;
        I.IndicatorViewPos_Y1_short = Origin.Y + F.GetBarlineTop() - EY;
        I.IndicatorViewPos_Y2_short = Origin.Y + L.GetBarlineBottom() + EY;
        I.IndicatorViewPos_Y1_shortest = Origin.Y + F.GetBarlineTop();
        I.IndicatorViewPos_Y2_shortest = Origin.Y + L.GetBarlineBottom();
        // These three describe the first of the played lines alone, also when several lines are
        // played.
        I.PlayingLine_BarlineTop = Origin.Y + F.GetBarlineTop();
        I.PlayingLine_BarlineBottom = Origin.Y + F.GetBarlineBottom();
        I.PlayingLine_DigitCenterY = Origin.Y + F.GetDigitMiddle();
    }

    void Blank() { Image.fill(Qt::white); }
    void DrawScore()
    {
        // Cleared first, so that an indicator from an earlier drawing does not show through.
        Blank();
        M->Draw_AllSymbols_ToDisplay_3();
    }

    // Pixels at page places (millimetres on page 0).
    QRgb At(float APageX, float APageY) const
    {
        // Takes page millimetres and adds Origin to get the view position. A place outside the
        // image reads as white, so a probe for ink there fails while a probe for white passes.
        const TGPPoint P = Panel->ViewPosToDevicePos(TGPPointF(Origin.X + APageX, Origin.Y + APageY));
        if (P.X < 0 || P.Y < 0 || P.X >= Image.width() || P.Y >= Image.height())
            return qRgb(255, 255, 255);
        return Image.pixel(P.X, P.Y);
    }
    QRect DeviceRect(const TGPRectF& APageRect) const
    {
        const TGPPoint A = Panel->ViewPosToDevicePos(TGPPointF(Origin.X + APageRect.X, Origin.Y + APageRect.Y));
        const TGPPoint B =
            Panel->ViewPosToDevicePos(TGPPointF(Origin.X + APageRect.GetRight(), Origin.Y + APageRect.GetBottom()));
        // A QRect made from two corner points includes both, so corners (10, 10) and (20, 20) give
        // 11 by 11 pixels. Clipping to the image keeps Count within range; a rectangle wholly
        // outside becomes empty and counts 0.
        return QRect(QPoint(A.X, A.Y), QPoint(B.X, B.Y)).intersected(Image.rect());
    }
    template <typename F>
    int Count(const QRect& R, F APred) const
    {
        // Does no range check of its own, so R must lie within the image. DeviceRect ensures that,
        // while a rectangle built by hand has to be placed with care.
        int n = 0;
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x)
                n += APred(Image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    int CountAll(bool (*APred)(QRgb)) const { return Count(Image.rect(), APred); }

    // The folder and the files written into it are removed when the fixture is destroyed.
    QTemporaryDir FDir;
    // The screen's resolution; the sheets are drawn finer.
    float Dpi = 96.0f;
    std::unique_ptr<TLaidOutScore> FScore;
    // Borrowed from FScore and not deleted here. Close sets it to null before FScore goes, and a
    // failed OpenFile can leave it null.
    TZvk4SimpleBuffer* M = nullptr;
    QImage Image;
    std::unique_ptr<TZvk4ScorePanelGeometry> Panel;
    TGPPointF Origin;
    // In device pixels of Image, not in millimetres.
    TGPPoint Cursor{0, 0};

private:
    std::unique_ptr<IGPGraphics> FGraphics;
    // Declared after the graphics, so it would also be destroyed before it if Close had not run.
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
    TrecApplicationOptions_PlayIndicator FSavedIndicator;
    TrecZvk5MakeBufferOptions FSavedMakeBuffer;
    TrecChorusModeParams FSavedChorus;
    TrecNoteInfoForContinueScrollInfo FSavedContinue;
    int FSavedColumnCount = 0;
};

bool NotWhite(QRgb c)
{
    return !IsWhite(c);
}

} // namespace

TEST_F(PlayIndicatorPixelsTest, NothingIsDrawnWhileNoSongPlays)
{
    PlayAt(12);
    // The simulated pointer is switched on so that the silent case covers it as well as the bar.
    Indicator().Others.bSimulateMousePointer = true;
    Cursor = TGPPoint(300, 300);
    for (const bool bPlaying : {true, false})
    {
        // The flag is captured by value because the callback outlives this pass of the loop. The
        // run with true shows that the setup does draw something, which gives the empty page in
        // the run with false its meaning.
        TZvk4PlaybackLink::IsPlaying = [bPlaying] { return bPlaying; };
        Blank();
        M->DrawPlayingIndicator();
        EXPECT_EQ(CountAll(NotWhite) > 0, bPlaying);
    }
}

TEST_F(PlayIndicatorPixelsTest, HorizontalBarGradientSpansTheWholeBarButPaintsOnlyThePlayedPart)
{
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    I.Shape = pisHorzBar;
    I.Others.bWithDarkLine = false;
    I.Others.ColorMain = cRed;
    I.Others.ColorSecondary = cBlue;
    I.Others.TextAndImage.HorzBar.bEnableEffect = true;
    I.Others.TextAndImage.HorzBar.Effect = 2;
    // A bar from 5 to 180 mm, played from 10 to 40 mm.
    TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const TrecZvk4DocOptionsParam_Paper SavedPaper = Paper;
    // The bar is expected to start half a unit left of the margin, so this margin puts its left
    // end at exactly 5 mm. The right margin is chosen to end it at 180 mm.
    Paper.MarginLeft = 5.0f + 0.5f * CoefToWorld_X(1.0f);
    Paper.MarginRight = Paper.Width - 180.0f;
    PlayAt(2);
    // Must follow PlayAt, which has just set both positions from the margin and the note.
    M->FCalcInfoFromEscapedDV.HorzBarLeft_ViewPosX = Origin.X + 10.0f;
    M->FCalcInfoFromEscapedDV.Indicator_ViewPosX = Origin.X + 40.0f;
    Blank();
    M->DrawPlayingIndicator();

    // Put back by hand because TearDown does not restore the document options. The checks below no
    // longer need the changed margins.
    Paper = SavedPaper;
    const float BarLeft = 5.0f;
    const float BarRight = 180.0f;
    const float y = (M->FCalcInfoFromNote.IndicatorViewPos_Y1_long + M->FCalcInfoFromNote.IndicatorViewPos_Y2_long) / 2.0f -
                    Origin.Y;
    // Both probes lie 1.5 mm outside the played part but inside the whole bar, so paint there
    // would mean the unplayed part is being drawn.
    EXPECT_TRUE(IsWhite(At(8.5f, y)));
    EXPECT_TRUE(IsWhite(At(41.5f, y)));
    for (const float x : {10.5f, 20.0f, 30.0f, 39.5f})
    {
        SCOPED_TRACE(x);
        // At 39.5 mm the whole bar gives t = 34.5 / 175 = 0.20, so the pixel is still mostly red.
        // A gradient squeezed into the played 30 mm would give 29.5 / 30 = 0.98 there, nearly pure
        // blue, far beyond the tolerance of 0.05.
        const QRgb c = At(x, y);
        // Red to blue from the bar's left end to its right end, not across the played part.
        const float t = std::clamp((x - BarLeft) / (BarRight - BarLeft), 0.0f, 1.0f);
        EXPECT_NEAR(qBlue(c) / 255.0f, t, 0.05f);
        EXPECT_NEAR(qRed(c) / 255.0f, 1.0f - t, 0.05f);
    }
}

TEST_F(PlayIndicatorPixelsTest, KaraokeRedrawsThePlayedNotesInTheMainColourAndPutsTheirColoursBack)
{
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    I.Shape = pisHorzBar;
    I.Others.bKaraOK = true;
    I.Others.bWithDarkLine = false;
    // A quarter-strength red keeps the bar itself out of IsDeepRed, so only notes redrawn in solid
    // colour are counted.
    I.Others.ColorMain = 0x40FF0000u;
    // Holds the colours of the basic symbols and then of the attachments. Null attachments are
    // skipped the same way when After is filled, so the two lists can be compared item by item.
    QList<TGPColor> Before;
    for (int i = 0; i < M->Basic_GetCount(); ++i)
        Before << M->Basic_GetSymbol(i)->Color();
    for (int i = 0; i < M->Attach_GetCount(); ++i)
        if (TZvk4Symbol* A = M->Attach_GetSymbol(i))
            Before << A->Color();
    // Line 1: the indicator on the second note of its second measure.
    PlayAt(17);
    // The score has to be on the page first, since the later notes are checked for their normal
    // black ink as well.
    DrawScore();
    M->DrawPlayingIndicator();

    auto Box = [&](int ANote) {
        const TGPRectF B = M->Basic_GetSymbol(ANote)->BoundsWithPos();
        return DeviceRect(B);
    };
    // All lie before the indicator in the playing line. Index 15 is left out as a barline, and 17
    // as the note under the indicator.
    for (const int Played : {11, 12, 13, 14, 16})
        EXPECT_GT(Count(Box(Played), IsDeepRed), 5) << Played;
    // Notes 18 and 19 follow the indicator in the same line and 2 is on another line. Red less
    // blue is 255 - 191 = 64 for the bar's tint on white, so the limit of 40 also catches a bar
    // that reaches too far.
    for (const int Later : {18, 19, 2})
    {
        EXPECT_EQ(Count(Box(Later), [](QRgb c) { return qRed(c) - qBlue(c) > 40; }), 0) << Later;
        EXPECT_GT(Count(Box(Later), [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }), 5)
            << Later;
    }
    QList<TGPColor> After;
    for (int i = 0; i < M->Basic_GetCount(); ++i)
        After << M->Basic_GetSymbol(i)->Color();
    for (int i = 0; i < M->Attach_GetCount(); ++i)
        if (TZvk4Symbol* A = M->Attach_GetSymbol(i))
            After << A->Color();
    EXPECT_EQ(After, Before);
}

TEST_F(PlayIndicatorPixelsTest, AHiddenAccompanimentRestShowsOnlyTheMousePointer)
{
    const int Rest = 24;
    M->Song_GetAccompRangeArrayForPlay(0);
    M->Basic_GetSymbol(Rest)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    ASSERT_TRUE(M->Basic_IsNote_Rest(Rest));
    ASSERT_TRUE(M->Basic_IsHided(Rest));
    ASSERT_TRUE(M->Basic_IsAccompForPlay(Rest));
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    I.Others.ColorMain = 0xC0FF0000u;
    I.Others.ColorSecondary = 0xC00000FFu;
    // The ball, the pointer and, further down, a jump from 31 to 5 are all switched on, so that
    // hiding has to suppress everything except the pointer.
    I.Others.bWithJumpBall = true;
    I.Others.bSimulateMousePointer = true;
    Cursor = TGPPoint(600, 950);
    // A square of 61 by 61 pixels centred on the cursor: 30 on each side and the centre itself.
    const QRect Pointer(Cursor.X - 30, Cursor.Y - 30, 61, 61);
    struct TCase
    {
        TPlayIndicatorShape Shape;
        bool bAllowHide;
    };
    // The last case forbids hiding and serves as the control: the same state must then leave ink
    // outside the pointer's square.
    for (const TCase& c : {TCase{pisVertBar, true}, TCase{pisHorzBar, true}, TCase{pisVertBar, false}})
    {
        SCOPED_TRACE(testing::Message() << int(c.Shape) << c.bAllowHide);
        I.Shape = c.Shape;
        I.Others.bAllowHide = c.bAllowHide;
        ASSERT_EQ(M->PlayingIndicator_ShouldBeHiden(Rest), c.bAllowHide);
        PlayAt(Rest);
        M->FSkipIndicatorInfo.bEnable = true;
        M->FSkipIndicatorInfo.Note_Now = 31;
        M->FSkipIndicatorInfo.Note_After = 5;
        Blank();
        M->DrawPlayingIndicator();
        EXPECT_GT(Count(Pointer, IsBluish), 100);
        // The pointer's square is left out of the total, so its own ink cannot hide a stray mark
        // or be taken for one.
        int Outside = CountAll(NotWhite) - Count(Pointer, NotWhite);
        if (c.bAllowHide)
            EXPECT_EQ(Outside, 0);
        else
            EXPECT_GT(Outside, 100);
    }
}

TEST_F(PlayIndicatorPixelsTest, CountInBallLightsFillTheCurrentBeat)
{
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    I.Others.ColorMain = cRed;
    I.Others.ColorSecondary = cBlue;
    I.Others.bWithPrepareBeatCounter = true;
    I.Others.bPrepareBeatCounterUseBallLight = true;
    // One measure of 3/4 is counted in, which gives the three balls expected below.
    ApplicationOptions_Current().MakeBufferOptions.Metronome.PrepareBeatMeasureCount = 1;
    TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    Info.PrepareBeat_Meter = TrecZvk4Meter::Create(3, 4);
    Info.PrepareBeat_MeasureCount = 1;
    M->PlayIndicator_ResetAll();
    const TGPRectF View = Panel->GetViewPortRect();
    const float d = 2.5f * CoefToWorld_X(1.0f);
    // Takes view positions, unlike At, which takes page places and adds Origin. The balls are
    // centred on the view and not on the page.
    auto Pixel = [&](float AViewX, float AViewY) {
        const TGPPoint P = Panel->ViewPosToDevicePos(TGPPointF(AViewX, AViewY));
        return Image.pixel(P.X, P.Y);
    };
    const float cy = View.Y + View.Height / 2.0f;
    // Balls of diameter d stand 2d apart, so three of them have their centres at 2d left of the
    // middle, at the middle and 2d right of it. The ring is probed at d / 2 from a centre.
    const float x0 = View.X + View.Width / 2.0f - 2.0f * d;
    // The value -1 matches no ball, so all three must stay unfilled.
    for (const int Counter : {0, 1, 2, -1})
    {
        SCOPED_TRACE(Counter);
        Info.PrepareBeatCounter = Counter;
        Blank();
        M->DrawPlayingIndicator();
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const float x = x0 + 2.0f * d * float(i);
            // Every ball's ring; only the current one filled, the others show the box's yellow.
            EXPECT_TRUE(IsBluish(Pixel(x + d / 2.0f, cy)));
            const QRgb Centre = Pixel(x, cy);
            if (i == Counter)
                EXPECT_TRUE(qBlue(Centre) > 200 && qRed(Centre) < 60) << std::hex << Centre;
            else
                EXPECT_TRUE(qRed(Centre) > 200 && qGreen(Centre) > 200 && qBlue(Centre) < 120) << std::hex << Centre;
        }
        // No fourth ball.
        EXPECT_FALSE(IsBluish(Pixel(x0 + 6.0f * d + d / 2.0f, cy)));
    }
}

TEST_F(PlayIndicatorPixelsTest, AJumpBackShowsAFrameAndAnArrowAPlainLineChangeOnlyTheFrame)
{
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    I.Shape = pisVertBar;
    I.Others.ColorSecondary = 0xFF0000FFu;
    struct TCase
    {
        const char* Name;
        int NoteNow;
        int NoteAfter;
        bool bNormalLineChange;
    };
    const TCase Cases[] = {
        {"from the end of line 2 back to line 0's second measure", 31, 5, false},
        {"from the end of line 0 to line 1", 8, 11, true},
    };
    const float dw = CoefToWorld_X(1.0f);
    const float dh = CoefToWorld_Y(1.0f);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The bar is red, so blue pixels can only come from the frame or the arrow.
        I.Others.ColorMain = 0xFFFF0000u;
        PlayAt(c.NoteNow);
        M->FSkipIndicatorInfo.bEnable = true;
        M->FSkipIndicatorInfo.Note_Now = c.NoteNow;
        M->FSkipIndicatorInfo.Note_After = c.NoteAfter;
        M->FSkipIndicatorInfo.bNormalLineChange = c.bNormalLineChange;
        // Only blanked and not drawn with the score, because the ink of the target note would
        // spoil the white probe inside the frame.
        Blank();
        M->DrawPlayingIndicator();
        TZvk4Symbol* After = M->Basic_GetSymbol(c.NoteAfter);
        const TGPRectF B = After->BoundsWithPos();
        const float Mid = B.Y + B.Height / 2.0f;
        // Two probes on the frame's left and right sides, one inside and one further left.
        // Together they show an outline around the target note and not a filled box.
        EXPECT_TRUE(IsBluish(At(B.X - 0.25f * dw, Mid)));
        EXPECT_TRUE(IsBluish(At(After->Pos().X + 0.75f * dw, Mid)));
        EXPECT_TRUE(IsWhite(At(B.X + B.Width / 2.0f, Mid)));
        EXPECT_TRUE(IsWhite(At(B.X - 1.5f * dw, Mid)));

        // The arrow is expected on the last symbol of the measure being left: 32 for note 31, and
        // the barline 9 for note 8.
        const int Last = M->Measure_GetLastBasicIndex(M->Measure_IndexOf_FromBasicIndex(c.NoteNow));
        const TGPRectF LB = M->Basic_GetSymbol(Last)->BoundsWithPos();
        const TGPPointF C(LB.X + LB.Width / 2.0f, LB.Y + LB.Height / 2.0f);
        const TGPPointF From = M->Basic_GetSymbol(c.NoteNow)->Pos();
        const float Dx = After->Pos().X - From.X;
        const float Dy = After->Pos().Y - From.Y;
        const float Len = std::hypot(Dx, Dy);
        // The unit vector from the current note to the target, with n at a right angle to it.
        // Probes placed along u and n follow the arrow at whatever slope the two notes give.
        const TGPPointF u(Dx / Len, Dy / Len);
        const TGPPointF n(-u.Y, u.X);
        // The head lies towards the target, wide; behind the centre only the thin shaft.
        const QRgb Head = At(C.X + 0.5f * dw * u.X + 0.4f * dh * n.X, C.Y + 0.5f * dw * u.Y + 0.4f * dh * n.Y);
        // Placed as far behind the centre as Head is ahead of it and about as far to the side.
        // Blue at the head and none here shows which way the arrow points.
        const QRgb Tail = At(C.X - 0.5f * dw * u.X + 0.45f * dh * n.X, C.Y - 0.5f * dw * u.Y + 0.45f * dh * n.Y);
        if (c.bNormalLineChange)
            EXPECT_FALSE(IsBluish(Head));
        else
        {
            EXPECT_TRUE(IsBluish(Head)) << std::hex << Head;
            EXPECT_FALSE(IsBluish(Tail)) << std::hex << Tail;
        }
    }
}

TEST_F(PlayIndicatorPixelsTest, AMeasurePlayedTwiceShowsItsPassNumber)
{
    Indicator().Others.ColorMain = 0xFFFF0000u;
    Indicator().Others.ColorSecondary = 0xFF0000FFu;
    const int Measure = 1;
    const TGPRectF LastBounds = M->Basic_GetSymbol(M->Measure_GetLastBasicIndex(Measure))->BoundsWithPos();
    const float Top = M->LineInfoArray.at(0).GetBarlineTop();
    const float dh = CoefToWorld_Y(1.0f);
    // Left of and above the measure's top right corner (the text's line box sits there, the ink
    // above its descent), 1.5 digit heights tall.
    const QRect Allowed =
        DeviceRect(TGPRectF(LastBounds.GetRight() - 5.0f * dh, Top - 3.0f * dh, 5.0f * dh + 0.3f, 3.0f * dh + 0.3f));
    QList<QImage> Marks;
    for (const int Pass : {0, 1, 2})
    {
        SCOPED_TRACE(Pass);
        PlayAt(7);
        // The bar away from the mark.
        M->FCalcInfoFromEscapedDV.Indicator_ViewPosX = Origin.X + 30.0f;
        M->FSameMeasureRepeatInfo.Pass = Pass;
        M->FSameMeasureRepeatInfo.LastMeasure = Measure;
        Blank();
        M->DrawPlayingIndicator();
        // The bar is red, so blue inside the allowed area is the mark alone. Pass 0 stands for no
        // repeat and must leave none.
        const int Ink = Count(Allowed, IsBluish);
        if (Pass == 0)
        {
            EXPECT_EQ(Ink, 0);
            continue;
        }
        EXPECT_GT(Ink, 20);
        // The start values lie outside the image on opposite sides, so the first blue pixel
        // replaces both. With no ink at all the height comes out negative and the check below
        // fails.
        int TopRow = Image.height(), BottomRow = -1;
        for (int y = Allowed.top(); y <= Allowed.bottom(); ++y)
            for (int x = Allowed.left(); x <= Allowed.right(); ++x)
                if (IsBluish(Image.pixel(x, y)))
                {
                    TopRow = std::min(TopRow, y);
                    BottomRow = std::max(BottomRow, y);
                }
        // The expected height is 1.5 units in millimetres turned into pixels, with 2.5 pixels
        // allowed for anti-aliased edges and the shape of the digits.
        EXPECT_NEAR(BottomRow - TopRow + 1, 1.5f * dh * Dpi / 25.4f, 2.5f);
        Marks << Image.copy(Allowed);
    }
    ASSERT_EQ(Marks.size(), 2);
    // Both pictures are cut from the same rectangle, so a difference means that passes 1 and 2
    // show different marks.
    EXPECT_NE(Marks[0], Marks[1]);
}

TEST_F(PlayIndicatorPixelsTest, LineColoursComeBackAfterTheyWereSetForThePlayedLines)
{
    PlayAt(12, 0, 1);
    QList<TGPColor> Before;
    for (int i = 0; i < M->Basic_GetCount(); ++i)
        Before << M->Basic_GetSymbol(i)->Color();
    M->Line_SetColor_ForPlayIndicator(0xFF00FF00u);
    for (int i = 0; i < M->Basic_GetCount(); ++i)
        EXPECT_EQ(M->Basic_GetSymbol(i)->Color() == 0xFF00FF00u, i <= 21) << i;
    M->Line_RestoreColor_ForPlayIndicator();
    QList<TGPColor> After;
    for (int i = 0; i < M->Basic_GetCount(); ++i)
        After << M->Basic_GetSymbol(i)->Color();
    EXPECT_EQ(After, Before);
}

TEST_F(PlayIndicatorPixelsTest, SoloPlayShowsTheHiddenBarlinesOfThePlayingLine)
{
    // Barlines 4 and 9 of line 0 hidden, 15 of line 1 too.
    for (const int b : {4, 9, 15})
        M->Basic_GetSymbol(b)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    // Solo 0 has to come first: the second pass makes barlines 4 and 9 visible, and nothing here
    // hides them again.
    for (const int Solo : {0, 1})
    {
        SCOPED_TRACE(Solo);
        ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo = Solo;
        PlayAt(2);
        M->PlayingLine_ShowHiddenBarlinesForSolo();
        EXPECT_EQ(M->Basic_GetSymbol(4)->Hided(), Solo == 0);
        EXPECT_EQ(M->Basic_GetSymbol(9)->Hided(), Solo == 0);
        EXPECT_TRUE(M->Basic_GetSymbol(15)->Hided());
    }
}

// ---- the sheets ----

namespace
{
// Collects labelled pictures and stacks them into one image, each under its label. The two lists
// grow together in Add, so one index fits both.
class TSheet
{
public:
    void Add(const QString& ALabel, const QImage& AImage)
    {
        FLabels << ALabel;
        FImages << AImage;
    }
    bool Save(const QString& AName, QString& APath) const
    {
        int W = 0, H = 0;
        for (const QImage& I : FImages)
        {
            W = std::max(W, I.width());
            // Each picture takes 22 extra rows: 20 for the label and 2 as a gap. Two pictures 300
            // high make a sheet of 644. A sheet without pictures has no size, and saving it fails.
            H += I.height() + 22;
        }
        QImage Sheet(W, H, QImage::Format_RGB32);
        Sheet.fill(QColor(235, 235, 235));
        QPainter P(&Sheet);
        int y = 0;
        for (int i = 0; i < FImages.size(); ++i)
        {
            P.setPen(Qt::black);
            P.drawText(QRect(6, y, W - 12, 20), Qt::AlignVCenter | Qt::AlignLeft, FLabels[i]);
            P.drawImage(0, y + 20, FImages[i]);
            y += FImages[i].height() + 22;
        }
        // The painter has to finish before the image is saved.
        P.end();
        const QByteArray Dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
        // An unset and an empty variable both lead to the working folder. The folder must already
        // exist, since saving does not create it.
        APath = QDir(Dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Dir)).filePath(AName);
        return Sheet.save(APath);
    }

private:
    QStringList FLabels;
    QList<QImage> FImages;
};
} // namespace

TEST_F(PlayIndicatorPixelsTest, SheetsOfTheIndicatorsLooks)
{
    // Must be set before Open, which uses it for the layout, the image size and the graphics; the
    // 96 DPI document from SetUp is closed there.
    Dpi = 200.0f;
    Open(QString::fromLatin1(cDocument));
    // An image for the bars: a red disc and a blue frame on white (white turns transparent).
    const QString ImageFile = FDir.filePath(QStringLiteral("bar.png"));
    {
        QImage Picture(60, 120, QImage::Format_RGB32);
        Picture.fill(Qt::white);
        QPainter P(&Picture);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(Qt::blue, 6));
        P.drawRect(QRect(3, 3, 54, 114));
        P.setBrush(Qt::red);
        P.setPen(Qt::NoPen);
        P.drawEllipse(QRect(10, 40, 40, 40));
        P.end();
        ASSERT_TRUE(Picture.save(ImageFile));
    }
    TSheet Sheet;
    // Cuts a strip of full page width with 8 mm above and below the line, hence the 16 in the
    // height. The copy has its own pixels, so the next drawing leaves it unchanged.
    auto Crop = [&](int ALine, int ALastLine = -1) {
        const TrecZvk4LineInfoItem& F = M->LineInfoArray.at(ALine);
        const TrecZvk4LineInfoItem& L = M->LineInfoArray.at(ALastLine >= 0 ? ALastLine : ALine);
        return Image.copy(DeviceRect(TGPRectF(0.0f, F.GetBoundsTop() - 8.0f, DocOptions_Current().Param_Paper.Width,
                                              L.GetBoundsBottom() - F.GetBoundsTop() + 16.0f)));
    };
    // Draws one look and adds it to the sheet. AAdjust runs after PlayAt, which would otherwise
    // overwrite values such as EscapedDV. The options are not reset between shots, so each group
    // below switches off what it switched on.
    auto Shot = [&](const QString& ALabel, int ANote, const std::function<void()>& AAdjust = nullptr) {
        PlayAt(ANote);
        if (AAdjust)
            AAdjust();
        DrawScore();
        M->DrawPlayingIndicator();
        Sheet.Add(ALabel, Crop(M->GetLineIndexFromBasicIndex(ANote)));
    };
    TrecApplicationOptions_PlayIndicator& I = Indicator();
    auto& V = I.Others.TextAndImage.VertBar;
    auto& H = I.Others.TextAndImage.HorzBar;

    // the vertical bar
    Shot("vertical bar, default colours", 6);
    I.Others.ColorMain = 0x80FF0000u;
    V.bEnableText = true;
    Shot("vertical bar with the text cut out", 6);
    V.bTextRotate = true;
    Shot("... the text turned", 6);
    V.bTextRotate = false;
    V.bYinZhang = true;
    Shot("... with a seal frame", 6);
    V.bYinZhangIsEllispe = true;
    Shot("... with an oval seal frame", 6);
    V.bYinZhang = false;
    V.bEnableText = false;
    V.bEnableImage = true;
    V.ImageFile = ImageFile;
    V.ImageTransparency = 80;
    // Loads the picture named in the settings ahead of the shot: true goes with the vertical bar's
    // settings, false further down with the horizontal bar's. The assert stops the test if no
    // picture came of it.
    M->DrawPlayingIndicator_UpdateImage(true, I.Others.TextAndImage);
    ASSERT_FALSE(M->FPlayingIndicator_Image.isNull());
    Shot("vertical bar with an image (white transparent, 80 %)", 6);
    V.bEnableImage = false;
    I.Others.ColorSecondary = 0x800000FFu;
    V.bEnableEffect = true;
    for (int e = 0; e <= 2; ++e)
    {
        V.Effect = e;
        Shot(QStringLiteral("vertical bar, fill effect %1").arg(e), 6);
    }
    V.bEnableEffect = false;
    I.Others.bOverlay = true;
    Shot("vertical bar with overlay (notes redrawn over an opaque bar)", 6);
    I.Others.bOverlay = false;

    // the horizontal bar
    I.Shape = pisHorzBar;
    I.Others.ColorMain = 0x80FF0000u;
    I.Others.ColorSecondary = 0x800000FFu;
    H.bEnableEffect = true;
    for (int e = 0; e <= 14; ++e)
    {
        H.Effect = e;
        Shot(QStringLiteral("horizontal bar, fill effect %1").arg(e), 18);
    }
    H.bEnableEffect = false;
    H.bEnableText = true;
    Shot("horizontal bar with a vertical text at its end", 18);
    H.bTextIsHorz = true;
    Shot("horizontal bar with a horizontal text", 18);
    H.bEnableText = false;
    H.bEnableImage = true;
    H.ImageFile = ImageFile;
    M->DrawPlayingIndicator_UpdateImage(false, I.Others.TextAndImage);
    Shot("horizontal bar with an image stretched over the bar", 18);
    H.bEnableImage = false;
    I.Others.bKaraOK = true;
    Shot("karaoke", 18);
    I.Others.bKaraOK = false;

    // the jumping ball
    I.Shape = pisVertBar;
    I.Others.ColorMain = 0x40FF0000u;
    I.Others.ColorSecondary = 0xFF0000FFu;
    I.Others.bWithJumpBall = true;
    Shot("jumping ball on a beat (at the bottom)", 6, [&] { M->FCalcInfoFromEscapedDV.EscapedDV = 6.0f; });
    Shot("jumping ball at mid-beat (at the top)", 6, [&] { M->FCalcInfoFromEscapedDV.EscapedDV = 6.5f; });
    Shot("jumping ball a quarter into the beat", 6, [&] { M->FCalcInfoFromEscapedDV.EscapedDV = 6.25f; });
    I.Others.bWithJumpBall = false;
    I.Others.bSimulateMousePointer = true;
    // Measure 5 is the last one, at two measures to each of the three lines. The jump leads from
    // note 31 back to 24 on the same line, and the cursor is set 8 mm above note 29, converted to
    // device pixels.
    Shot("simulated mouse pointer, pass mark x2, skip frame and arrow", 31, [&] {
        M->FSkipIndicatorInfo.bEnable = true;
        M->FSkipIndicatorInfo.Note_Now = 31;
        M->FSkipIndicatorInfo.Note_After = 24;
        M->FSameMeasureRepeatInfo.Pass = 2;
        M->FSameMeasureRepeatInfo.LastMeasure = 5;
        const TGPPointF Pt = M->Basic_GetSymbol(29)->Pos();
        Cursor = Panel->ViewPosToDevicePos(TGPPointF(Origin.X + Pt.X, Origin.Y + Pt.Y - 8.0f));
    });
    // Clears the jump and the repeat mark set in the last shot, which PlayAt leaves alone.
    M->PlayIndicator_ResetAll();
    I.Others.bSimulateMousePointer = false;
    QString Path;
    ASSERT_TRUE(Sheet.Save(QStringLiteral("PlayIndicatorSheet.png"), Path)) << Path.toStdString();
    std::cout << "sheet: " << Path.toStdString() << std::endl;
}

TEST_F(PlayIndicatorPixelsTest, SheetOfTheChorusModeBars)
{
    Dpi = 200.0f;
    OpenFile(QString::fromUtf8(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    // A failed assert in OpenFile leaves only that function, so the test checks for itself that
    // there is a model before using it.
    ASSERT_TRUE(M);
    TSheet Sheet;
    // The first braced system: two parts named as a choir names them.
    const int System = M->GetSystemLineIndexFromLineIndex(M->GetLineIndexFromBasicIndex(M->Basic_GetFirstNoteFrom(0)));
    const TrecZvk4SystemLineInfoItem* Info = M->System_GetLineInfoPtr(System);
    ASSERT_TRUE(Info);
    ASSERT_GE(Info->NonEmptyLineArray.size(), 2);
    const int First = Info->NonEmptyLineArray.first();
    const int Last = Info->NonEmptyLineArray.last();
    ChorusModeInfoItems_Current().Clear();
    const QStringList Names = {QStringLiteral("女"), QStringLiteral("男")};
    for (int p = 0; p < Info->NonEmptyLineArray.size(); ++p)
    {
        TrecChorusModeInfoItem Item;
        Item.LineIndex = Info->NonEmptyLineArray.at(p);
        Item.BasicIndexRange = M->Line_GetBasicIndexRange(Item.LineIndex);
        // The two names alternate, so a third part would again get the first name.
        Item.PartName = Names.at(p % 2);
        ChorusModeInfoItems_Current().AddItem(Item);
    }
    TrecChorusModeParams& Chorus = ChorusModeParams_Current();
    Chorus.bEnable = true;
    Indicator().Others.ColorMain = 0x40FF0000u;
    // Starts the search six symbols into the first part's line, so the bar has some played length
    // to show.
    const int Note = M->Basic_GetFirstNoteFrom(M->Line_GetBasicIndexRange(First).StartIndex + 6);
    // The first two names each match a part; the third matches neither, which shows the bars when
    // no single part is picked out.
    for (const QString& Solo : {QStringLiteral("女"), QStringLiteral("男"), QStringLiteral("合奏")})
    {
        Chorus.PartNameForSolo = Solo;
        // Spans the system from its first to its last non-empty line, which marks the state as a
        // line of several parts.
        PlayAt(Note, First, Last);
        DrawScore();
        M->DrawPlayingIndicator();
        const TrecZvk4LineInfoItem& F = M->LineInfoArray.at(First);
        const TrecZvk4LineInfoItem& L = M->LineInfoArray.at(Last);
        Sheet.Add(QStringLiteral("chorus mode, solo part %1 (parts 女 above, 男 below)").arg(Solo),
                  Image.copy(DeviceRect(TGPRectF(0.0f, F.GetBoundsTop() - 8.0f, DocOptions_Current().Param_Paper.Width,
                                                 L.GetBoundsBottom() - F.GetBoundsTop() + 16.0f))));
    }
    QString Path;
    ASSERT_TRUE(Sheet.Save(QStringLiteral("PlayIndicatorChorusSheet.png"), Path)) << Path.toStdString();
    std::cout << "sheet: " << Path.toStdString() << std::endl;
}
