// The playing indicator's marks: the frame and arrow of a jump in the play order, the pass
// number of a repeated measure, and the count-in's ball lights and digit.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"

#include <vector>

namespace
{
// Symbol bounds are relative to their page; adding the page's origin puts them where the indicator
// is drawn. The size is kept.
TGPRectF Moved(const TGPRectF& R, const TGPPointF& AOrigin)
{
    return TGPRectF(R.X + AOrigin.X, R.Y + AOrigin.Y, R.Width, R.Height);
}

TGPPointF Centre(const TGPRectF& R)
{
    return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f);
}
} // namespace

// Boxes the left part of a symbol, from the left edge of its bounds to half a unit right of its
// position, and strokes it on the page that holds the note.
void TZvk4SimpleBuffer::DrawPlayingIndicator_SkipFrame(int ANote, TGPColor AColor)
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    TZvk4Symbol* S = Basic_GetSymbol(ANote);
    const int Page = GetPageIndexFromBasicIndex(ANote);
    if (!g || !S || Page < 0)
        return;
    const float dw = CoefToWorld_X(1.0f);
    const float dh = CoefToWorld_Y(1.0f);
    const TGPRectF Bounds = S->BoundsWithPos();
    // The width is measured from the left of the bounds: with Bounds.X 10, a position of 14 and dw
    // 2 it is 14 + 1 - 10 = 5, so the right edge lies at 15.
    const TGPRectF Frame(Bounds.X, Bounds.Y, S->Pos().X + 0.5f * dw - Bounds.X, Bounds.Height);
    const TGPRectF View = Moved(Frame, PlayIndicator_GetPageOrigin(Page));
    // The frame grows by a quarter unit on the left and right and half a unit above and below; the
    // origin moves by half of what the size gains, which keeps it centred on the part it marks.
    TQXGDIPlusPath::PathStroke_Rectangle(
        g, TGPRectF(View.X - 0.25f * dw, View.Y - 0.5f * dh, View.Width + 0.5f * dw, View.Height + dh), AColor,
        0.2f * dh);
}

// The arrow sits on the last symbol of the measure being left and is turned towards the note that
// plays next. All three symbols and their pages must be found, or nothing is drawn.
void TZvk4SimpleBuffer::DrawPlayingIndicator_SkipArrow(int Note_Now, int Note_After, TGPColor AColor)
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    TZvk4Symbol* Now = Basic_GetSymbol(Note_Now);
    TZvk4Symbol* After = Basic_GetSymbol(Note_After);
    const int PageNow = GetPageIndexFromBasicIndex(Note_Now);
    const int PageAfter = GetPageIndexFromBasicIndex(Note_After);
    const int LastIndex = Measure_GetLastBasicIndex(Measure_IndexOf_FromBasicIndex(Note_Now));
    TZvk4Symbol* Last = Basic_GetSymbol(LastIndex);
    const int PageLast = GetPageIndexFromBasicIndex(LastIndex);
    if (!g || !Now || !After || !Last || PageNow < 0 || PageAfter < 0 || PageLast < 0)
        return;
    const float dw = CoefToWorld_X(1.0f);
    const float dh = CoefToWorld_Y(1.0f);
    const TGPPointF C = Centre(Moved(Last->BoundsWithPos(), PlayIndicator_GetPageOrigin(PageLast)));
    const TGPPointF OriginNow = PlayIndicator_GetPageOrigin(PageNow);
    const TGPPointF OriginAfter = PlayIndicator_GetPageOrigin(PageAfter);
    // Each note is moved by the origin of its own page first, so the direction also holds when the
    // jump leads to another page.
    const float Angle = PointF_GetAngle(TGPPointF(Now->Pos().X + OriginNow.X, Now->Pos().Y + OriginNow.Y),
                                        TGPPointF(After->Pos().X + OriginAfter.X, After->Pos().Y + OriginAfter.Y));
    // Pointing right before it is turned.
    const float L = C.X - 1.25f * dw;
    // With C.X 100 and dw 10 the tail is at 87.5, the tip at 112.5 and the head begins at 102.5.
    // The shaft is 0.6 dh thick and the head 1.5 dh high.
    const float R = C.X + 1.25f * dw;
    const float T = C.Y - 0.75f * dh;
    const float B = C.Y + 0.75f * dh;
    const float s = 0.3f * dh;
    const float h = L + 1.5f * dw;
    PGPGraphicsPath Arrow = IGPGraphicsPath::Create();
    Arrow->AddPolygon({TGPPointF(L, C.Y - s), TGPPointF(h, C.Y - s), TGPPointF(h, T), TGPPointF(R, C.Y),
                       TGPPointF(h, B), TGPPointF(h, C.Y + s), TGPPointF(L, C.Y + s)});
    // C is the middle of the polygon's box, so turning about it leaves the arrow centred on the
    // symbol at every angle.
    TQXGDIPlusPath::PathRotateAt(Arrow, Angle, C);
    TQXGDIPlusPath::PathFill(g, Arrow, AColor, false);
}

// Writes "x" and the pass counted by PlayingIndicator_ScrollToVisible_ThenRedraw at the right end
// of the measure's last symbol, level with the barline's top. The number is taken as it stands;
// whether a pass deserves a mark is not decided here.
void TZvk4SimpleBuffer::DrawPlayingIndicator_RepeatPass(int AMeasure, TGPColor AColor)
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g || !Measure_CheckIndex(AMeasure))
        return;
    const int Page = GetPageIndexFromMeasureIndex(AMeasure);
    const int Line = Measure_GetLineIndex(AMeasure);
    TZvk4Symbol* Last = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasure));
    if (Page < 0 || !Line_CheckIndex(Line) || !Last)
        return;
    const TGPPointF Origin = PlayIndicator_GetPageOrigin(Page);
    const TGPPointF Pt(Last->BoundsWithPos().GetRight() + Origin.X, LineInfoArray.at(Line).GetBarlineTop() + Origin.Y);
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, QStringLiteral("x%1").arg(FSameMeasureRepeatInfo.Pass), Pt, Path,
                                      false, Bounds, rpRightBottom);
    if (!Path)
        return;
    // The ink, not the text's line box, is brought to its height.
    const TGPRectF Ink = Path->GetBounds();
    // Also keeps the division below from meeting a height of 0.
    if (!Ink.IsEmptyArea())
    {
        // With dh 10 and ink 30 high the factor is 15 / 30 = 0.5. Scaling about Pt leaves the
        // anchor point in place.
        const float Scale = 1.5f * CoefToWorld_Y(1.0f) / Ink.Height;
        TQXGDIPlusPath::PathScaleAt(Path, Scale, Scale, Pt);
    }
    TQXGDIPlusPath::PathFill(g, Path, AColor, true);
}

// Draws a row of rings in the middle of the viewport and fills the one at BallLightIndex. An index
// outside the row fills none, while the rings and the box are still drawn.
void TZvk4SimpleBuffer::DrawPrepareBeatCounter_BallLight(int BallLightCount, int BallLightIndex, TGPColor Color)
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g || !ScorePanel || BallLightCount <= 0)
        return;
    const float dw = CoefToWorld_X(1.0f);
    const TGPPointF c = Centre(ScorePanel->GetViewPortRect());
    const float d = 2.5f * dw;
    // Neighbouring centres are 2d apart and the row is centred on c. For 4 lights, dw 1 and c.X
    // 100, d is 2.5 and the centres are 92.5, 97.5, 102.5 and 107.5; the box runs from 88.5 to
    // 111.5.
    const float x0 = c.X - float(BallLightCount - 1) * d;
    const TGPRectF Box(x0 - 4.0f * dw, c.Y - 4.0f * dw, 8.0f * dw + float(BallLightCount - 1) * 2.0f * d, 8.0f * dw);
    // The negative of Color at three quarters opacity: a red of 255 gives 0 here, so a bright
    // light gets a dark ground.
    const TGPColor Back = MakeGPColor(192, std::uint8_t(255 - GPColorRed(Color)), std::uint8_t(255 - GPColorGreen(Color)),
                                      std::uint8_t(255 - GPColorBlue(Color)));
    TQXGDIPlusPath::PathFillAndStroke(g, TQXGDIPlusPath::CreateRoundedRect(Box, dw), Back, Color, 0.2f * dw);
    const TGPColor Opaque = GPColor_ChangeAlpha(Color, 255);
    for (int i = 0; i < BallLightCount; ++i)
    {
        const TGPPointF Pt(x0 + 2.0f * d * float(i), c.Y);
        TQXGDIPlusPath::PathStroke_Solid(g, TQXGDIPlusPath::CreateCircle(Pt, d), Opaque, 0.1f * d);
        if (i == BallLightIndex)
            TQXGDIPlusPath::PathFill(g, TQXGDIPlusPath::CreateCircle(Pt, 0.7f * d), Opaque, false);
    }
}

// Counter starts at 0 and is shown one higher, so 0 reads "1". A negative counter draws nothing,
// which is how the silent half of a beat leaves the view empty.
void TZvk4SimpleBuffer::DrawPrepareBeatCounter_Digit(int Counter, TGPColor Color)
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g || !ScorePanel || Counter < 0)
        return;
    const TGPRectF Visible = ScorePanel->GetViewPortRect();
    const TGPPointF c = Centre(Visible);
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, QString::number(Counter + 1), c, Path, false, Bounds, rpMiddleMiddle);
    // A missing path is treated like one without ink, and both stop before the height is divided
    // by.
    const TGPRectF Ink = Path ? Path->GetBounds() : TGPRectF();
    if (Ink.IsEmptyArea())
        return;
    // The ink takes 70 percent of the viewport's height: 500 high with ink of 50 gives a factor of
    // 7.
    const float Scale = 0.7f * Visible.Height / Ink.Height;
    TQXGDIPlusPath::PathScaleAt(Path, Scale, Scale, c);
    TQXGDIPlusPath::PathFill(g, Path, Color, true);
}
