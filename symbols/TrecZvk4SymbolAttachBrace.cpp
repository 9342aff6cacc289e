/*
 * Builds the filled outline of a bracket or curly brace from its style, length and digit size, and
 * writes its settings as text. GetWidthFromLengthAndDigitSize supplies the measures for both
 * GetBounds and GetPathes, so box and drawing use the same width. GetPathes first builds the
 * figure facing right and then turns it, shifting it so that it starts at the origin again.
 */
#include "symbols/TrecZvk4SymbolAttachBrace.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "symbols/ZvkCoreFontTable.h"
#include "symbols/ZvkABCFieldValues.h"

namespace {

TGPColor PageForeColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecZvk4SymbolAttachBrace::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    ControlOptions = TrecZvk4SymbolControlOptions();
    ControlOptions.SetToDefault();
    Ocupy = TZvk4AttachmentsOcupyTypes();
    BracketLength = 15.0f;
    Style = absZhiKuoHao;
    Direction = abdRight;
    Length_ExtraLine = 0.0f;
    Color = PageForeColor();
    bAutoColor = true;
    ExtraOptions = 0;
}

void TrecZvk4SymbolAttachBrace::Initialize(float ALength, TZvk4AttachBraceStyle AStyle,
                                           TZvk4AttachBraceDirection ADirection, float AExtraLineLength)
{
    // The reset also clears Ocupy, ControlOptions and the part counts, so SetPartsCount has to be
    // called after this. For instance, counts of 3 and 2 are then stored as 3 + 64 * 2 = 131.
    SetToDefault();
    BracketLength = ALength;
    Style = AStyle;
    Direction = ADirection;
    Length_ExtraLine = AExtraLineLength;
}

TGPColor TrecZvk4SymbolAttachBrace::GetColor() const
{
    // The stored Color counts only when bAutoColor is off; otherwise the current page colour is
    // fetched on each call.
    return bAutoColor ? PageForeColor() : Color;
}

float TrecZvk4SymbolAttachBrace::GetWidthFromLengthAndDigitSize(TZvk4AttachBraceStyle AStyle,
                                                                const TGPSizeF& ADigitSize, float& AThicklineWidth,
                                                                float& AThicklineOffsetX)
{
    // The line's width depends on neither the style nor the digit size.
    AThicklineWidth = CoefToWorld_X(0.1f);
    const float W = ADigitSize.Width;
    float w = 0.0f;
    // For a digit width of 10, the straight bracket is 8 wide with its line centred at 5.2.
    // HuaKuoHao2 gives 5 and 6.5, HuaKuoHao3 gives 3.3 and 5.2, so in these two the line stands
    // beyond the brace's own width.
    if (AttachBraceStyle_IsZhiKuoHao(AStyle))
    {
        w = 0.8f * W;
        AThicklineOffsetX = 0.65f * w;
    }
    else if (AttachBraceStyle_IsHuaKuoHao2(AStyle))
    {
        w = 0.5f * W;
        AThicklineOffsetX = 1.3f * w;
    }
    else if (AttachBraceStyle_IsHuaKuoHao3(AStyle))
    {
        w = 0.33f * W;
        AThicklineOffsetX = w * 52.0f / 33.0f;
    }
    else
    {
        w = 0.5f * W;
        AThicklineOffsetX = 1.3f;
    }
    return w;
}

float TrecZvk4SymbolAttachBrace::GetWidth() const
{
    float t = 0.0f;
    float c = 0.0f;
    return GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), t, c);
}

float TrecZvk4SymbolAttachBrace::GetThickLineOffsetX() const
{
    float t = 0.0f;
    float c = 0.0f;
    GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), t, c);
    return c;
}

TGPRectF TrecZvk4SymbolAttachBrace::GetBounds() const
{
    const float w = GetWidth();
    if (Direction == abdUp || Direction == abdDown)
        return TGPRectF(0.0f, 0.0f, BracketLength, w);
    return TGPRectF(0.0f, 0.0f, w, BracketLength);
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachBrace::GetPathes(float& GapBetweenBarlineAndTop) const
{
    GapBetweenBarlineAndTop = 0.0f;
    TZvk4SymbolPathItems pathes;
    const float L = BracketLength;
    const float e = Length_ExtraLine;
    float t = 0.0f;
    float c = 0.0f;
    const float w = GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), t, c);
    PGPGraphicsPath path;
    if (AttachBraceStyle_IsZhiKuoHao(Style))
        path = TZvk4SymbolAttachBrace::GetBracketPath(L, w, c, t, e, GapBetweenBarlineAndTop);
    else
    {
        // Without the music font the brace glyph is left out and path is still null at this point.
        if (gZvk4MusicFont)
        {
            TGPRectF bounds;
            path = gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), CoreFontSymbol_Find(u"HuaKuoHao"),
                                                          TGPSizeF(w, L), bounds, false);
        }
        // A style that passes AttachBraceStyle_IsHuaKuoHao gets the line only with an extra
        // length; the others that reach this branch have it in any case.
        const bool bThickLine = !AttachBraceStyle_IsHuaKuoHao(Style) || e > 0.0f;
        if (bThickLine)
            TQXGDIPlusPath::PathAdd(path, TQXGDIPlusPath::CreateRect(TGPRectF(c - t / 2.0f, -e, t, L + e)), false,
                                    false);
    }
    // Nothing could be built, so the turning below is never given a null path.
    if (!path)
        return pathes;
    // Each turn moves the figure off the origin, and the shift after it brings it back to match
    // GetBounds. With w = 8 and L = 15, the turn for up leaves y between -8 and 0, so it is moved
    // by 8; the turn for down leaves x between -15 and 0, so it is moved by 15. Left is a mirror
    // image, moved by w.
    switch (Direction)
    {
    case abdUp:
        TQXGDIPlusPath::PathRotate(path, -90.0f);
        TQXGDIPlusPath::PathTranslate(path, 0.0f, w);
        break;
    case abdDown:
        TQXGDIPlusPath::PathRotate(path, 90.0f);
        TQXGDIPlusPath::PathTranslate(path, L, 0.0f);
        break;
    case abdLeft:
        TQXGDIPlusPath::PathMirrorY(path, 0.0f);
        TQXGDIPlusPath::PathTranslate(path, w, 0.0f);
        break;
    default:
        break;
    }
    SymbolPathes_SetFill(path, pathes);
    return pathes;
}

QString TrecZvk4SymbolAttachBrace::ToABCText() const
{
    // All values go in by one arg call, so a percent sign in a value is not taken for a marker.
    // NoteStyleIndex and ControlOptions are not written.
    return QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8")
        .arg(ABC_DataToText_AttachBraceStyle(Style), ABC_DataToText_AttachBraceDirection(Direction),
             QString::number(BracketLength, 'f', 1), ABC_DataToText_UDLRFlags(Ocupy.Value), QString::number(Length_ExtraLine, 'f', 2),
             ABC_DataToText_Color(Color), ABC_DataToText_Boolean(bAutoColor),
             QString::number(ExtraOptions));
}

QString ABC_DataToText_AttachBraceStyle(TZvk4AttachBraceStyle AStyle)
{
    static const char* const Names[] = {"ZhiKuoHao",      "HuaKuoHao",      "HuaKuoHao2",      "HuaKuoHao3",
                                        "ZhiKuoHao_Hide", "HuaKuoHao_Hide", "HuaKuoHao2_Hide", "HuaKuoHao3_Hide"};
    // The order is tied to the enum's numbers; a number of 8 or more is written as the straight
    // bracket.
    return QString::fromLatin1(Names[int(AStyle) < 8 ? int(AStyle) : 0]);
}

QString ABC_DataToText_AttachBraceDirection(TZvk4AttachBraceDirection ADirection)
{
    static const char* const Names[] = {"Up", "Down", "Left", "Right"};
    // A number outside the enum is written as "Right", the unturned figure.
    return QString::fromLatin1(Names[int(ADirection) < 4 ? int(ADirection) : 3]);
}
