#pragma once

#include "foundation/TZvk4AttachBraceStyle.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <QString>

#include <cstdint>

// The way a brace figure is turned; abdRight is the figure as built.
enum TZvk4AttachBraceDirection : std::uint8_t
{
    abdUp,
    abdDown,
    abdLeft,
    abdRight,
};

// A bracket or curly brace joining several parts of a system.
struct TrecZvk4SymbolAttachBrace
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolControlOptions ControlOptions;
    TZvk4AttachmentsOcupyTypes Ocupy;
    float BracketLength = 15.0f;
    TZvk4AttachBraceStyle Style = absZhiKuoHao;
    TZvk4AttachBraceDirection Direction = abdRight;
    float Length_ExtraLine = 0.0f;
    TGPColor Color = 0;
    bool bAutoColor = true;
    // Total + 64 * ExtraLine part counts.
    std::int32_t ExtraOptions = 0;

    void SetToDefault();
    void Initialize(float ALength, TZvk4AttachBraceStyle AStyle, TZvk4AttachBraceDirection ADirection,
                    float AExtraLineLength);
    void SetPartsCount(int Total, int ExtraLine) { ExtraOptions = Total + 64 * ExtraLine; }
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsHide() const { return AttachBraceStyle_IsHide(Style); }
    float GetExtraLineLength() const { return Length_ExtraLine; }
    bool HasExtraline() const { return Length_ExtraLine > 0.0f; }
    float GetTotalLength() const { return BracketLength + Length_ExtraLine; }
    // The figure width w of the style for a digit size, the thick line's width and centre x.
    static float GetWidthFromLengthAndDigitSize(TZvk4AttachBraceStyle AStyle, const TGPSizeF& ADigitSize,
                                                float& AThicklineWidth, float& AThicklineOffsetX);
    float GetWidth() const;
    float GetThickLineOffsetX() const;
    // (0, 0, length, w) when turned up or down, else (0, 0, w, length); the extra line lies outside.
    TGPRectF GetBounds() const;
    // The figure as one fill item; the gap is set for the straight bracket only.
    TZvk4SymbolPathItems GetPathes(float& GapBetweenBarlineAndTop) const;
    QString ToABCText() const;
};

// "ZhiKuoHao" .. "HuaKuoHao3_Hide" and "Up", "Down", "Left", "Right".
QString ABC_DataToText_AttachBraceStyle(TZvk4AttachBraceStyle AStyle);
QString ABC_DataToText_AttachBraceDirection(TZvk4AttachBraceDirection ADirection);
