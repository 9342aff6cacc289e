// The playing indicator over the drawn score: a vertical bar at the play position or a
// horizontal bar filling the line up to it, the count-in counter, the jumping ball and the
// simulated mouse pointer. Everything is drawn in view coordinates on the current destination.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusImage.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TrecChorusModeInfoItems.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "platform/IGPGraphics.h"

#include <algorithm>

namespace
{
// The colours of one drawing.
struct TIndicatorColors
{
    // Colours the effect fills together with Sec. In karaoke mode it also colours the played
    // notes, there with full alpha.
    TGPColor Main = 0;
    TGPColor Sec = 0;
    // The plain bar's colour. It starts as Main but can become the page background or lose its
    // transparency, depending on the mode.
    TGPColor Fill = 0;
    TGPColor Dark = 0;
    TGPColor Ball = 0;
    TGPColor Count = 0;
    TGPColor Mouse = 0;
    // Shared by the skip frame, the skip arrow and the repeat pass mark.
    TGPColor Mark = 0;
};

// Derives every colour of one drawing from the options. The steps build on each other, and hiding
// comes last because the steps before it set alpha values anew.
TIndicatorColors GetIndicatorColors(const TrecApplicationOptions_PlayIndicator& AOptions, bool bHidden)
{
    const TrecApplicationOptions_PlayIndicator_Others& O = AOptions.Others;
    TIndicatorColors C;
    C.Main = O.ColorMain;
    // The secondary colour's own alpha is dropped in favour of the main one's, so both colours are
    // equally transparent.
    C.Sec = GPColor_ChangeAlpha(O.ColorSecondary, GPColorAlpha(O.ColorMain));
    C.Fill = C.Main;
    if (O.bOverlay || O.bKaraOK)
    {
        // The horizontal karaoke bar is painted in the page's background colour. It wipes out the
        // played part of the line, which is then drawn again in the main colour.
        if (O.bKaraOK && AOptions.ShapeIsHorz())
            C.Fill = ApplicationOptions_Current().Page.Color.GetColor_BackGnd();
        // In these modes the notes are redrawn over the bar, so the bar has to cover the old ones
        // completely. The vertical karaoke bar is the exception and keeps its alpha, even with
        // bOverlay set.
        if (!(O.bKaraOK && AOptions.ShapeIsVert()))
            C.Fill = GPColor_ChangeAlpha(C.Fill, 255);
    }
    // Alpha is set to 128 of 255 whatever the main colour has, so these marks stay about half
    // transparent even with an opaque bar.
    C.Dark = C.Ball = C.Count = C.Mouse = GPColor_ChangeAlpha(C.Sec, 128);
    C.Mark = GPColor_ChangeAlpha(C.Sec, 96);
    // Hiding works through alpha 0, so the drawing code runs unchanged. Count and Mouse are left
    // out on purpose: the count-in and the pointer stay visible.
    if (bHidden)
        for (TGPColor* c : {&C.Main, &C.Sec, &C.Fill, &C.Dark, &C.Ball, &C.Mark})
            *c = GPColor_ChangeAlpha(*c, 0);
    return C;
}

// Any type other than the two short ones gets the long height. IndicatorY2 has to be asked with
// the same type, or top and bottom would not belong together.
float IndicatorY1(const TrecZvk5PlayingNoteCalcInfo& AInfo, TPlayIndicatorHeightType AType)
{
    switch (AType)
    {
    case pihtShort: return AInfo.IndicatorViewPos_Y1_short;
    case pihtShortest: return AInfo.IndicatorViewPos_Y1_shortest;
    default: return AInfo.IndicatorViewPos_Y1_long;
    }
}

float IndicatorY2(const TrecZvk5PlayingNoteCalcInfo& AInfo, TPlayIndicatorHeightType AType)
{
    switch (AType)
    {
    case pihtShort: return AInfo.IndicatorViewPos_Y2_short;
    case pihtShortest: return AInfo.IndicatorViewPos_Y2_shortest;
    default: return AInfo.IndicatorViewPos_Y2_long;
    }
}

// Takes the margin off both sides: a width of 10 with Dx 0.2 becomes 9.6. Nothing is clamped, so a
// margin must stay below half of the size.
TGPRectF Shrink(const TGPRectF& R, float Dx, float Dy)
{
    return TGPRectF(R.X + Dx, R.Y + Dy, R.Width - 2.0f * Dx, R.Height - 2.0f * Dy);
}

// Restores the graphics' state (clip included) when it goes out of scope.
class TGraphicsStateKeeper
{
public:
    // The state is saved at construction, so the keeper must be made before SetClip. Its scope
    // then marks exactly what the clip applies to.
    explicit TGraphicsStateKeeper(IGPGraphics* g) : Fg(g), FState(g->Save()) {}
    ~TGraphicsStateKeeper() { Fg->Restore(FState); }
    TGraphicsStateKeeper(const TGraphicsStateKeeper&) = delete;
    TGraphicsStateKeeper& operator=(const TGraphicsStateKeeper&) = delete;

private:
    IGPGraphics* Fg;
    TGPGraphicsState FState;
};
} // namespace

// Gives a page's top left corner in the view. An index outside the stored rectangles is answered
// by the panel, and without a panel by the zero point.
TGPPointF TZvk4SimpleBuffer::PlayIndicator_GetPageOrigin(int APageIndex) const
{
    if (APageIndex >= 0 && APageIndex < PageRectArray_View.size())
        return TGPPointF(PageRectArray_View.at(APageIndex).X, PageRectArray_View.at(APageIndex).Y);
    if (ScorePanel)
    {
        const TGPRectF R = ScorePanel->GetPageRect(APageIndex);
        return TGPPointF(R.X, R.Y);
    }
    return TGPPointF(0.0f, 0.0f);
}

// Draws one frame of the indicator for the current play position. The count-in excludes everything
// else; otherwise the bar comes first, then the marks, the pointer and the ball over it.
void TZvk4SimpleBuffer::DrawPlayingIndicator()
{
    if (!TZvk4PlaybackLink::IsPlaying_Get())
        return;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g)
        return;
    const TrecApplicationOptions_PlayIndicator Options = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    const TrecApplicationOptions_PlayIndicator_Others& O = Options.Others;
    // A negative index means that no note is sounding, which is treated below as the count-in.
    const int N = GetPlayingNote();
    // A hidden accompaniment rest hides the bar and its marks, not the pointer or the count-in.
    const bool bHidden = N >= 0 && PlayingIndicator_ShouldBeHiden(N);
    const TIndicatorColors C = GetIndicatorColors(Options, bHidden);

    // the count-in
    if (N < 0)
    {
        const TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        // The counter needs both a metronome set to prepare beats and the indicator's own option.
        if (!ApplicationOptions_Current().MakeBufferOptions.Metronome.HasPrepareBeat() || !O.bWithPrepareBeatCounter)
            return;
        if (O.bPrepareBeatCounterUseBallLight)
        {
            // The number of beats comes from the meter, with 4 as the fallback when the meter is
            // invalid or has no fixed beat.
            const int Beats = Info.PrepareBeat_Meter.IsValidAndNonFreeBeat() ? Info.PrepareBeat_Meter.FenZi : 4;
            DrawPrepareBeatCounter_BallLight(Beats, Info.PrepareBeatCounter, C.Count);
        }
        else
            DrawPrepareBeatCounter_Digit(Info.PrepareBeatCounter, C.Count);
        return;
    }
    const int Page = FCalcInfoFromNote.PageIndex;
    // Both records must be usable: one gives the horizontal position, the other the page and the
    // heights.
    if (FCalcInfoFromEscapedDV.IsInvalid() || Page < 0)
        return;
    const TGPPointF Origin = PlayIndicator_GetPageOrigin(Page);
    // One layout unit in world size for each direction. The sizes below are multiples of these, so
    // the indicator scales with the score.
    const float dw = CoefToWorld_X(1.0f);
    const float dh = CoefToWorld_Y(1.0f);
    const float X = FCalcInfoFromEscapedDV.Indicator_ViewPosX;
    const float Y1 = IndicatorY1(FCalcInfoFromNote, O.HeightType);
    const float Y2 = IndicatorY2(FCalcInfoFromNote, O.HeightType);
    // The texts' font, looked up only when a text is drawn.
    PGPFont TextFont;
    auto GetTextFont = [&TextFont]() -> const PGPFont& {
        if (!TextFont)
            FontUsage_GetYaHeiBoldFont(TextFont);
        return TextFont;
    };

    if (Options.ShapeIsVert())
    {
        const TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar& V = O.TextAndImage.VertBar;
        const bool bChorus = ChorusModeParams_Current().bEnable;
        // Chorus mode has a fixed width of 1.2 units and ignores the width chosen in the options.
        const float W = bChorus ? CoefToWorld_X(1.2f) : Options.GetVertBarWidth();
        const TGPRectF IndicatorRect(X - W / 2.0f, Y1, W, Y2 - Y1);
        // An image takes no colour, so alpha 0 could not hide it. A hidden indicator must
        // therefore turn it off here and fall back to the transparent bar.
        const bool bImage = V.bEnableImage && !FPlayingIndicator_Image.isNull() && !bHidden;
        PGPGraphicsPath BarPath;
        TGPRectF Outline;
        if (bImage)
        {
            // This call only calculates: it returns the image's rectangle for the clip. The image
            // itself is drawn further down, once the clip is set.
            DrawPlayingIndicator_DrawImage(g, IndicatorRect, true, true, Outline);
            BarPath = TQXGDIPlusPath::CreateRect(Outline);
        }
        else
        {
            PGPGraphicsPath TextPath;
            const TGPRectF LimitRect = Shrink(IndicatorRect, 0.0f, 0.2f * dh);
            // GetTextFont stands last, so the font is fetched only when there is a text. The call
            // also fills TextFont, which the next line reads; if it stays null, no text path is
            // made.
            if (V.bEnableText && !V.Text.isEmpty() && GetTextFont())
                TextPath = TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(g, TextFont, V.Text, LimitRect,
                                                                            V.bTextRotate);
            // The seal frame needs a text inside it. With nothing to show, the ordinary rounded
            // bar is drawn instead.
            if (V.bYinZhang && !TQXGDIPlusPath::PathIsEmpty(TextPath))
            {
                BarPath = TQXGDIPlusPath::CreateYinZhangFrame(LimitRect, V.bYinZhangIsEllispe);
                TQXGDIPlusPath::PathAdd(BarPath, TextPath, false, true);
            }
            else
            {
                BarPath = TQXGDIPlusPath::CreateRoundedLine_Vert(X, Y1, Y2, W);
                TQXGDIPlusPath::PathAdd_Reverse(BarPath, TextPath);
            }
            // The text is cut out of the bar or set inside the seal's frame.
            BarPath->SetFillMode(FillModeAlternate);
            Outline = BarPath->GetBounds();
        }
        {
            TGraphicsStateKeeper Keep(g);
            // The clip matters most for Draw_PlayingLines below: only what lies within the bar's
            // bounds is redrawn, and the rest of the score stays as it is.
            g->SetClip(*TQXGDIPlusPath::CreateRect(Outline));
            if (bImage)
            {
                TGPRectF Bounds;
                DrawPlayingIndicator_DrawImage(g, IndicatorRect, true, false, Bounds);
            }
            else if (V.bEnableEffect)
                DrawPlayingIndicator_FillVertBar(g, BarPath, V.Effect, C.Main, C.Sec);
            else if (bChorus)
                DrawPlayingIndicator_ChorusModeBars(g, X, W, Y1, Y2, C.Fill);
            else
                TQXGDIPlusPath::PathFill(g, BarPath, C.Fill, false);
            // Must follow the fill, which would otherwise cover the notes again.
            if (O.bOverlay)
                Draw_PlayingLines(g, Origin);
        }
    }
    else
    {
        const TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar& H = O.TextAndImage.HorzBar;
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        const float Left = FCalcInfoFromEscapedDV.HorzBarLeft_ViewPosX;
        // Nothing played yet when the indicator stands left of the bar's start.
        const TGPRectF Played(Left, Y1, std::max(X - Left, 0.0f), Y2 - Y1);
        // The bar runs from margin to margin and starts half a unit further left. With an origin
        // at 100, a left margin of 20 and dw = 2 it begins at 119; a page width of 210 and a right
        // margin of 20 end it at 290.
        const float BarLeft = Origin.X + Paper.MarginLeft - 0.5f * dw;
        const TGPRectF Bar(BarLeft, Y1, Origin.X + Paper.Width - Paper.MarginRight - BarLeft, Y2 - Y1);
        PGPGraphicsPath BarPath = TQXGDIPlusPath::CreateRect(Bar);
        const float D = 0.15f * dw;
        // Straddles the right edge of the played part, half its thickness to each side, and stands
        // out by the same half above and below.
        const TGPRectF DarkLine(Played.GetRight() - D / 2.0f, Played.Y - D / 2.0f, D, Played.Height + D);
        // The text waits until 1.8 units have been played, the width of the strip that vertical
        // text is set in.
        if (H.bEnableText && !H.Text.isEmpty() && Played.Width > 1.8f * dw && GetTextFont())
        {
            PGPGraphicsPath TextPath;
            // Horizontal text is laid out over the whole bar and stands still while the clip
            // uncovers it. Vertical text moves along with the played edge.
            if (H.bTextIsHorz)
                TextPath =
                    TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(g, TextFont, H.Text, Shrink(Bar, 0.2f * dw, 0.2f * dh));
            else
            {
                // The last 1.8 units before the played edge: with the edge at 60 and dw = 10, the
                // strip goes from 42 to 60.
                const TGPRectF Last(Played.GetRight() - 1.8f * dw, Played.Y, 1.8f * dw, Played.Height);
                TextPath = TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(g, TextFont, H.Text,
                                                                            Shrink(Last, 0.2f * dw, 0.2f * dh), false);
            }
            if (!TQXGDIPlusPath::PathIsEmpty(BarPath))
                TQXGDIPlusPath::PathAdd_Reverse(BarPath, TextPath);
        }
        // With alternate filling, the text lying inside the bar becomes a hole through which the
        // score shows.
        BarPath->SetFillMode(FillModeAlternate);
        {
            TGraphicsStateKeeper Keep(g);
            // The bar's path always has full length; this clip is what makes it grow. Effect,
            // image and horizontal text therefore keep their place instead of being stretched as
            // playing goes on.
            g->SetClip(*TQXGDIPlusPath::CreateRect(Played));
            if (H.bEnableImage && !FPlayingIndicator_Image.isNull() && !bHidden)
            {
                TGPRectF Bounds;
                DrawPlayingIndicator_DrawImage(g, Bar, false, false, Bounds);
            }
            else if (H.bEnableEffect)
                DrawPlayingIndicator_FillHorzBar(g, BarPath, H.Effect, C.Main, C.Sec);
            else
                TQXGDIPlusPath::PathFill(g, BarPath, C.Fill, false);
            if (O.bOverlay || O.bKaraOK)
            {
                // Changes the colour of the line itself for the redraw, so it must be undone right
                // after. Both calls hang on the same flag; a missing restore would leave the notes
                // coloured.
                if (O.bKaraOK)
                    Line_SetColor_ForPlayIndicator(GPColor_ChangeAlpha(C.Main, 255));
                Draw_PlayingLines(g, Origin);
                if (O.bKaraOK)
                    Line_RestoreColor_ForPlayIndicator();
            }
        }
        // Drawn after the clip has ended, because half of the line lies beyond the played part and
        // would be cut off.
        if (O.bWithDarkLine)
            TQXGDIPlusPath::PathFill_Rectangle(g, DarkLine, C.Dark);
    }

    // the marks over the bar, not clipped
    if (FSkipIndicatorInfo.bEnable)
    {
        DrawPlayingIndicator_SkipFrame(FSkipIndicatorInfo.Note_After, C.Mark);
        // A normal line change gets the frame around the next note but no arrow.
        if (!FSkipIndicatorInfo.bNormalLineChange)
            DrawPlayingIndicator_SkipArrow(FSkipIndicatorInfo.Note_Now, FSkipIndicatorInfo.Note_After, C.Mark);
    }
    if (FSameMeasureRepeatInfo.Pass > 0)
        DrawPlayingIndicator_RepeatPass(FSameMeasureRepeatInfo.LastMeasure, C.Mark);
    if (O.bSimulateMousePointer && ScorePanel)
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateCircle(GetViewPosOfMousePos(), 1.8f * dh), C.Mouse, false);
    if (O.bWithJumpBall)
    {
        // Down at each beat, up at mid-beat.
        const float b = GetUCDV_4th(N);
        // How far the play position has come within the current beat, from 0 up to b.
        const float r = FloatMod(FCalcInfoFromEscapedDV.EscapedDV, b, 0.01f);
        // Maps the beat to -1 to 1, so that t * t is 1 at its ends and 0 in the middle. For b = 1,
        // r = 0 puts the ball at Y2, r = 0.25 gives t = -0.5 and a quarter of the way down from
        // Y1, and r = 0.5 puts it at Y1.
        const float t = r / (b / 2.0f) - 1.0f;
        TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateCircle(TGPPointF(X, Y1 + (Y2 - Y1) * t * t), 0.6f * dw),
                                 C.Ball, false);
    }
}

void TZvk4SimpleBuffer::DrawPlayingIndicator_ChorusModeBars(IGPGraphics* g, float X, float W, float Y1, float Y2,
                                                            TGPColor AColorFill)
{
    // A hollow bar, then the parts' bars.
    PGPGraphicsPath Hollow = TQXGDIPlusPath::CreateRoundedLine_Vert(X, Y1, Y2, W);
    // The inner bar is 0.3 units narrower than the outer one. For the 1.2 units used in chorus
    // mode it is 0.9 wide, which leaves a wall of 0.15 on each side.
    TQXGDIPlusPath::PathAdd_Reverse(Hollow, TQXGDIPlusPath::CreateRoundedLine_Vert(X, Y1, Y2, W - CoefToWorld_X(0.3f)));
    // A hidden indicator arrives with alpha 0 and has to keep it; setting 128 without the test
    // would make the frame visible again.
    TQXGDIPlusPath::PathFill(g, Hollow, GPColor_ChangeAlpha(AColorFill, GPColorAlpha(AColorFill) == 0 ? 0 : 128), false);
    for (const TrecColorRectItem& Item : DrawPlayingIndicator_GetChorusModeRects(X, W, Y1, Y2, AColorFill))
        TQXGDIPlusPath::PathFill_Rectangle(g, Item.ARect, Item.Color);
}

// Calculates the part bars without drawing them. They are first collected in view coordinates,
// then limited to the indicator's height, and finally separated where neighbours overlap.
QList<TZvk4SimpleBuffer::TrecColorRectItem> TZvk4SimpleBuffer::DrawPlayingIndicator_GetChorusModeRects(
    float X, float W, float Y1, float Y2, TGPColor AColorFill) const
{
    QList<TrecColorRectItem> Items;
    const TrecChorusModeParams& Params = ChorusModeParams_Current();
    const TrecChorusModeInfoItems& Parts = ChorusModeInfoItems_Current();
    const TGPPointF Origin = PlayIndicator_GetPageOrigin(FCalcInfoFromNote.PageIndex);
    const float dh = CoefToWorld_Y(1.0f);
    // A hidden indicator keeps its bars hidden.
    auto ColorOf = [&](const QString& APartName) {
        // The part's own alpha replaces that of the fill colour. The clamp keeps the 8-bit cast
        // from wrapping, where 300 would become 44.
        return GPColorAlpha(AColorFill) == 0
                   ? AColorFill
                   : GPColor_ChangeAlpha(AColorFill, std::uint8_t(std::clamp(Params.GetAlphaFromPartName(APartName), 0, 255)));
    };
    auto Add = [&](float ATop, float ABottom, TGPColor AColor) {
        TrecColorRectItem Item;
        // X is already a view position, but the line's top and bottom count from the page, so only
        // the page's Y is added.
        Item.ARect = TGPRectF(X - W / 2.0f, Origin.Y + ATop, W, ABottom - ATop);
        Item.Color = AColor;
        Items.append(Item);
    };
    const int Start = FCalcInfoFromNote.PlayingLineIndex_Start;
    const int End = FCalcInfoFromNote.PlayingLineIndex_End;
    if (Params.IsAllPartSolo())
    {
        // With all parts solo, one bar spans from the first to the last playing line, in the
        // colour of the first line's part. If either line is invalid the list stays empty and only
        // the hollow frame shows.
        if (Line_CheckIndex(Start) && Line_CheckIndex(End))
            Add(LineInfoArray.at(Start).GetBoundsTop() - 0.2f * dh, LineInfoArray.at(End).GetBoundsBottom() + 0.2f * dh,
                ColorOf(Parts.GetPartNameFromLine(Start)));
    }
    else
    {
        QList<int> Notes;
        // Yields the notes sounding at the play position. Each one on a valid line adds one bar.
        ChorusMode_GetPlayingNotes_FromDV(Notes);
        for (const int Note : Notes)
        {
            const int Line = GetLineIndexFromBasicIndex(Note);
            if (!Line_CheckIndex(Line))
                continue;
            const TrecZvk4LineInfoItem& L = LineInfoArray.at(Line);
            const QString Name = Parts.GetPartNameFromNote(Note);
            // A solo part stands out by its height: its bar covers the line's full bounds plus 0.2
            // units at each end, while other parts get just the height of the barline.
            if (Params.IsSoloPart(Name))
                Add(L.GetBoundsTop() - 0.2f * dh, L.GetBoundsBottom() + 0.2f * dh, ColorOf(Name));
            else
                Add(L.GetBarlineTop(), L.GetBarlineBottom(), ColorOf(Name));
        }
    }
    for (TrecColorRectItem& Item : Items)
    {
        const float Top = std::max(Item.ARect.Y, Y1);
        const float Bottom = std::min(Item.ARect.GetBottom(), Y2);
        Item.ARect.Y = Top;
        Item.ARect.Height = Bottom - Top;
    }
    // Overlapping neighbours meet halfway.
    for (int i = 0; i + 1 < Items.size(); ++i)
    {
        // References into the list, so a trimmed rectangle is what the next pair is compared with.
        // Only neighbours are compared, which relies on the bars being listed from top to bottom.
        TGPRectF& A = Items[i].ARect;
        TGPRectF& B = Items[i + 1].ARect;
        if (A.GetBottom() > B.Y)
        {
            // For A from 10 to 30 and B from 24 to 50 the middle is 27: A then ends there and B
            // runs from 27 to 50.
            const float Middle = (A.GetBottom() + B.Y) / 2.0f;
            // Read before B.Y changes, because the bottom is calculated from Y and the height and
            // would move with it.
            const float BBottom = B.GetBottom();
            A.Height = Middle - A.Y;
            B.Y = Middle;
            B.Height = BBottom - Middle;
        }
    }
    return Items;
}

void TZvk4SimpleBuffer::DrawPlayingIndicator_DrawImage(IGPGraphics* g, const TGPRectF& IndicatorRect, bool bForVertBar,
                                                       bool bOnlyCalc, TGPRectF& Bounds) const
{
    // Set before any return, so the caller has a usable rectangle even without an image. For the
    // horizontal bar this is already the final one, and the image is stretched to it.
    Bounds = IndicatorRect;
    const QImage& Image = FPlayingIndicator_Image;
    if (Image.isNull() || Image.height() <= 0)
        return;
    if (bForVertBar)
    {
        // The image's own proportions at 1.2 times the indicator's height, centred on it.
        const float H = 1.2f * IndicatorRect.Height;
        // The width follows from the height: an indicator 100 high gives H = 120, and an image of
        // 50 by 200 is then 30 wide. The height test above keeps this division valid.
        const float W = H * float(Image.width()) / float(Image.height());
        Bounds = TGPRectF(IndicatorRect.X + IndicatorRect.Width / 2.0f - W / 2.0f,
                          IndicatorRect.Y + IndicatorRect.Height / 2.0f - H / 2.0f, W, H);
    }
    if (!bOnlyCalc && g)
        g->DrawImage(Image, Bounds);
}

// Loads the image chosen for one bar shape and keeps it ready for painting. Both shapes share the
// single stored image, so bForVertBar has to match the shape that will be drawn.
void TZvk4SimpleBuffer::DrawPlayingIndicator_UpdateImage(
    bool bForVertBar, const TrecApplicationOptions_PlayIndicator_Others_TextAndImage& ATextAndImageOptions)
{
    // Cleared first, so every early return below leaves no image. The drawing code tests for that
    // and uses the ordinary bar instead of an outdated picture.
    FPlayingIndicator_Image = QImage();
    const bool bValid =
        bForVertBar ? ATextAndImageOptions.VertBar.ImageIsValid() : ATextAndImageOptions.HorzBar.ImageIsValid();
    if (!bValid)
        return;
    const QString File =
        bForVertBar ? ATextAndImageOptions.VertBar.GetImageFile() : ATextAndImageOptions.HorzBar.GetImageFile();
    const int Transparency =
        bForVertBar ? ATextAndImageOptions.VertBar.ImageTransparency : ATextAndImageOptions.HorzBar.ImageTransparency;
    const bool bUseTransparentColor = bForVertBar ? ATextAndImageOptions.VertBar.bImageUseTransparentColor
                                                  : ATextAndImageOptions.HorzBar.bImageUseTransparentColor;
    QImage Raw;
    if (!Raw.load(File) || Raw.isNull())
        return;
    // The conversion to 32 bits comes before the transparency step, which needs an alpha value for
    // each pixel.
    QImage Image = TQXGDIPlusImage::ConvertToBmp32(Raw, TGPPointF(1.0f, 1.0f));
    if (Image.isNull())
        return;
    constexpr TColor cWhite = 0x00FFFFFFu;
    // The option is a percentage: 30 becomes 0.3, and values outside 0 to 100 are limited. White
    // is the colour made transparent when that option is on.
    TQXGDIPlusImage::SetGpBitmapTransparency(&Image, std::clamp(float(Transparency) / 100.0f, 0.0f, 1.0f),
                                             bUseTransparentColor, cWhite);
    FPlayingIndicator_Image = Image;
}
