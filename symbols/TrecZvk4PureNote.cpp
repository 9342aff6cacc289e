/*
 * Keeps a note's music data and its options in step, and measures the parts of its drawing.
 * Coordinates have the digit's horizontal centre at x 0 and its bottom at y 0, with negative y
 * above. GetElementCountAndBoundsInfo counts the elements, takes their sizes from the note's style
 * and builds the rectangles; GetBounds and the edge getters read from its result. Single
 * underlines, dots and right lines have their own methods.
 */
#include "symbols/TrecZvk4PureNote.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <algorithm>
#include <cstdlib>

void TrecZvk4PureNote::SetToDefault()
{
    MusicNote.SetToDefault();
    // Has to follow the change of MusicNote, since the default options depend on whether the note
    // now has a right dot.
    Options.SetToDefault(WithRightDot());
}

void TrecZvk4PureNote::Initialize(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration)
{
    MusicNote.Initialize(APitch, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecZvk4PureNote::Initialize_ToDrumPitch(const QString& ADrumChar, bool AUseCoreFont, TZvk4Duration ADuration)
{
    MusicNote.Initialize_ToDrumNote(ADrumChar, AUseCoreFont, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecZvk4PureNote::SetDuration(TZvk4Duration ADuration)
{
    MusicNote.SetDuration(ADuration);
    // A new duration also resets the options, so custom spacing is to be set after it; the pitch
    // setters leave the options alone.
    Options.SetToDefault(WithRightDot());
}

void TrecZvk4PureNote::SetPitch(const TrecZvk4Pitch& APitch)
{
    MusicNote.SetPitch(APitch);
}

void TrecZvk4PureNote::SetPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental)
{
    MusicNote.SetPitch(ADigit, AOctave, AAccidental);
}

void TrecZvk4PureNote::SetOctave(TZvk4Octave AOctave)
{
    MusicNote.Pitch.Octave = AOctave;
}

void TrecZvk4PureNote::SetMainStyle(TZvk4NoteMainStyle AMainStyle)
{
    Options.StyleIndex.MainStyle = AMainStyle;
}

void TrecZvk4PureNote::SetSubStyle(TZvk4NoteSubStyle ASubStyle)
{
    Options.StyleIndex.SubStyle = ASubStyle;
}

void TrecZvk4PureNote::SetStyleIndex(const TrecZvk4NoteStyleIndex& AStyleIndex)
{
    Options.StyleIndex = AStyleIndex;
}

int TrecZvk4PureNote::GetOctaveDotCount() const
{
    // Octave is a signed count: 2 gives two dots above and none below, -1 gives one below.
    return std::abs(int(MusicNote.Pitch.Octave));
}

int TrecZvk4PureNote::GetOctaveDotHighCount() const
{
    return std::max(0, int(MusicNote.Pitch.Octave));
}

int TrecZvk4PureNote::GetOctaveDotLowCount() const
{
    return std::max(0, -int(MusicNote.Pitch.Octave));
}

TGPSizeF TrecZvk4PureNote::GetDigitSize() const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    return style ? style->GetDigitSize() : TGPSizeF();
}

void TrecZvk4PureNote::GetElementCountInfo(TrecPureNoteElementCountInfo& ElementCountInfo) const
{
    ElementCountInfo = TrecPureNoteElementCountInfo();
    ElementCountInfo.OctaveDotHighCount = GetOctaveDotHighCount();
    ElementCountInfo.OctaveDotLowCount = GetOctaveDotLowCount();
    ElementCountInfo.OctaveDotCount = GetOctaveDotCount();
    ElementCountInfo.AccidentalCount = WithAccidental() ? 1 : 0;
    ElementCountInfo.UnderlineCount = GetUnderlineCount();
    ElementCountInfo.RightDotCount = GetRightDotCount();
    ElementCountInfo.RightLineCount = GetRightLineCount();
}

void TrecZvk4PureNote::GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo& ElementCountInfo,
                                                    TrecPureNoteBoundsInfo& BoundsInfo) const
{
    GetElementCountInfo(ElementCountInfo);
    // Cleared before the style test, so without a style the caller gets the counts and default
    // bounds.
    BoundsInfo = TrecPureNoteBoundsInfo();
    const PZvk4PureNoteStyle style = GetStylePtr();
    if (!style)
        return;
    const TrecPureNoteElementCountInfo& n = ElementCountInfo;
    const float W = style->GetDigitWidth();
    const float H = style->GetDigitHeight();
    TrecPureNoteBoundsInfo& b = BoundsInfo;

    b.X_DigitLeft = -W / 2;
    b.X_DigitRight = W / 2;
    b.X_Right = W / 2;
    // The accidental's position gives its right edge across and its middle in height.
    b.X_Left = n.AccidentalCount > 0 ? style->GetAccidentalPos().X - style->GetAccidentalWidth() : b.X_DigitLeft;
    // Right lines win over dots, and the last element alone sets the right edge.
    if (n.RightLineCount > 0)
        b.X_Right = GetRightLinePosX(n.RightLineCount - 1) + style->GetRightLineWidth() / 2;
    else if (n.RightDotCount > 0)
        b.X_Right = GetBounds_RightDot(n.RightDotCount - 1).GetRight();

    b.Y_DigitTop = -H;
    b.Y_DigitBottom = 0;
    b.Y_FirstUnderline = 0;
    b.Y_Bottom = 0;
    b.Y_Accidental = n.AccidentalCount > 0 ? style->GetAccidentalPos().Y - style->GetAccidentalHeight() / 2 : -H;
    // Top edge of the highest dot: digit height 6, gap 1, two dots 1.5 apart and dot size 1 give
    // -(0.5 + 6 + 1 + 1.5) = -9.
    b.Y_OctaveDotHigh = n.OctaveDotHighCount > 0
                            ? -(style->GetOctaveDotSize() / 2 + H + style->GetOctaveDotHigh_Digit_Gap() +
                                (n.OctaveDotHighCount - 1) * style->GetOctaveDotsGap())
                            : -H;
    b.Y_Top = std::min(b.Y_Accidental, b.Y_OctaveDotHigh);
    if (n.UnderlineCount > 0)
    {
        b.Y_FirstUnderline = style->GetUnderLine_Digit_Gap();
        // L is the middle of the lowest underline: a first gap of 1 and a spacing of 0.8 put the
        // second at 1.8. Low octave dots hang below it; without them half the line height closes
        // the box.
        const float L = (n.UnderlineCount - 1) * style->GetUnderLinesGap() + style->GetUnderLine_Digit_Gap();
        b.Y_Bottom = n.OctaveDotLowCount > 0 ? L + style->GetUnderLine_OctaveDotLow_Gap() +
                                                   (n.OctaveDotLowCount - 1) * style->GetOctaveDotsGap() +
                                                   style->GetOctaveDotSize() / 2
                                             : L + style->GetUnderLineHeight() / 2;
    }
    else if (n.OctaveDotLowCount > 0)
        b.Y_Bottom = (n.OctaveDotLowCount - 1) * style->GetOctaveDotsGap() + style->GetOctaveDotLow_Digit_Gap() +
                     style->GetOctaveDotSize() / 2;

    b.Bounds = TGPRectF(b.X_Left, b.Y_Top, b.X_Right - b.X_Left, b.Y_Bottom - b.Y_Top);
    b.Bounds_NoAccidental =
        TGPRectF(b.X_DigitLeft, b.Y_OctaveDotHigh, b.X_Right - b.X_DigitLeft, b.Y_Bottom - b.Y_OctaveDotHigh);
    // Starts as the box without accidental and is cut to the digit's width, so dots and lines on
    // the right fall outside it.
    b.Bounds_Basic = b.Bounds_NoAccidental;
    b.Bounds_Basic.Width = W;
    auto toCoef = [W, H](const TGPRectF& r) {
        // A digit size of zero gives an empty rectangle instead of a division by zero.
        if (W <= 0.0f || H <= 0.0f)
            return TGPRectF();
        return TGPRectF(r.X / W, r.Y / H, r.Width / W, r.Height / H);
    };
    b.Bounds_Coef = toCoef(b.Bounds);
    b.Bounds_NoAccidental_Coef = toCoef(b.Bounds_NoAccidental);
    b.Bounds_Basic_Coef = toCoef(b.Bounds_Basic);
}

TGPRectF TrecZvk4PureNote::GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const
{
    TrecPureNoteElementCountInfo counts;
    TrecPureNoteBoundsInfo info;
    GetElementCountAndBoundsInfo(counts, info);
    TGPRectF r = bIgnoreAccidental ? info.Bounds_NoAccidental : info.Bounds;
    // Moves the right edge back to the digit's: with a digit width of 4 and an accidental reaching
    // to -3, the width is 2 + 3 = 5.
    if (bIgnoreRightDuration)
        r.Width = GetDigitWidth() / 2 - r.X;
    return r;
}

float TrecZvk4PureNote::GetLeft() const
{
    return GetBounds(false, false).X;
}

float TrecZvk4PureNote::GetRight() const
{
    return GetBounds(false, false).GetRight();
}

float TrecZvk4PureNote::GetBottom() const
{
    return GetBounds(false, false).GetBottom();
}

float TrecZvk4PureNote::GetWidth() const
{
    return GetBounds(false, false).Width;
}

TGPRectF TrecZvk4PureNote::GetBounds_Underline(int AUnderlineIndex) const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    if (!style || AUnderlineIndex < 0 || AUnderlineIndex >= GetUnderlineCount())
        return TGPRectF();
    // Aligned underlines end under the note's own last dot, which sits where the note's
    // spacing puts it rather than where the style alone would.
    TGPRectF r = style->GetBounds_Underline(AUnderlineIndex, false, 0);
    const int dots = GetRightDotCount();
    // The left end stays and the width alone changes: from -2 to a dot ending at 4 it is 6.
    if (ApplicationOptions_Current().General.bUnderlineAlignToRightDots && dots >= 1)
        r.Width = GetBounds_RightDot(dots - 1).GetRight() - r.X;
    return r;
}

float TrecZvk4PureNote::GetUnderlineBottom() const
{
    const int count = GetUnderlineCount();
    return count > 0 ? GetBounds_Underline(count - 1).GetBottom() : 0.0f;
}

TGPRectF TrecZvk4PureNote::GetBounds_RightDot(int AIndex) const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    if (!style)
        return TGPRectF();
    const float s = style->GetRightDotSize();
    // Each dot counts from the first spacing coefficient: at 0.9, with a gap coefficient of 0.4
    // and a digit width of 4, the second dot's centre is (0.4 + 0.9) * 4 = 5.2.
    const float x = (style->GetRightDotsGapCoef() * AIndex + Options.RightLineSpacingCoefArray[0]) * style->GetDigitWidth();
    const float y = style->GetRightDotPos().Y;
    return TGPRectF(x - s / 2, y - s / 2, s, s);
}

TGPRectF TrecZvk4PureNote::GetBounds_RightLine(int RightLineIndex) const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    const int count = GetRightLineCount();
    if (!style || count <= 0 || RightLineIndex < 0 || RightLineIndex >= count)
        return TGPRectF();
    // The normal style may replace the line's width and thickness, while its height above the
    // digit's bottom still follows the note's own style. If no normal style is found, the own
    // sizes remain.
    PZvk4PureNoteStyle sizes = style;
    if (ApplicationOptions_Current().General.bRightlineForceUseNormalStyle)
        if (const PZvk4PureNoteStyle normal = PureNoteStyle_GetPtr(GetMainStyle(), nssNormal))
            sizes = normal;
    const float w = sizes->GetRightLineWidth();
    const float t = sizes->GetRightLineHeight();
    const float cx = GetRightLinePosX(RightLineIndex);
    const float H = style->GetDigitHeight();
    return TGPRectF(cx - w / 2, -H / 2 - t / 2, w, t);
}

QString TrecZvk4PureNote::GetDicKey_ForRightDuration(float AWCoef) const
{
    QString key = QString::number(AWCoef, 'f', 3) + QLatin1Char(',');
    // Dots are all placed from the first coefficient, so a dotted note needs one entry. A note
    // with one right line, coefficient 1.5 and AWCoef 2 gets "2.000,1.500,".
    const int n = WithRightDot() ? 1 : GetRightLineCount();
    for (int i = 0; i < n && i < int(Options.RightLineSpacingCoefArray.size()); ++i)
        key += QString::number(Options.RightLineSpacingCoefArray[i], 'f', 3) + QLatin1Char(',');
    return key;
}
