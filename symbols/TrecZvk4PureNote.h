#pragma once

#include "foundation/TrecZvk4MusicPureNote.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4PureNoteOptions.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <QString>

// How many of each element a pure note draws.
struct TrecPureNoteElementCountInfo
{
    int OctaveDotHighCount = 0;
    int OctaveDotLowCount = 0;
    int OctaveDotCount = 0;
    int AccidentalCount = 0;
    int UnderlineCount = 0;
    int RightDotCount = 0;
    int RightLineCount = 0;
};

// The layout box of a pure note and its parts; the _Coef rectangles are in digit widths (x) and
// heights (y).
struct TrecPureNoteBoundsInfo
{
    float X_Left = 0.0f;
    float X_DigitLeft = 0.0f;
    float X_DigitRight = 0.0f;
    float X_Right = 0.0f;
    float Y_Top = 0.0f;
    float Y_Accidental = 0.0f;
    float Y_OctaveDotHigh = 0.0f;
    float Y_DigitTop = 0.0f;
    float Y_DigitBottom = 0.0f;
    float Y_FirstUnderline = 0.0f;
    float Y_Bottom = 0.0f;
    TGPRectF Bounds;
    TGPRectF Bounds_NoAccidental;
    TGPRectF Bounds_Basic;
    TGPRectF Bounds_Coef;
    TGPRectF Bounds_NoAccidental_Coef;
    TGPRectF Bounds_Basic_Coef;
};

// One jianpu note head with its accidental, octave dots, underlines, augmentation dots and
// dashes. The origin is the bottom centre of the digit; millimetres, y down.
struct TrecZvk4PureNote
{
    TrecZvk4MusicPureNote MusicNote;
    TrecZvk4PureNoteOptions Options;

    void SetToDefault();
    void Initialize(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration);
    void Initialize_ToDrumPitch(const QString& ADrumChar, bool AUseCoreFont, TZvk4Duration ADuration);
    void SetDuration(TZvk4Duration ADuration);
    void SetPitch(const TrecZvk4Pitch& APitch);
    void SetPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental);
    void SetOctave(TZvk4Octave AOctave);
    void SetMainStyle(TZvk4NoteMainStyle AMainStyle);
    void SetSubStyle(TZvk4NoteSubStyle ASubStyle);
    void SetStyleIndex(const TrecZvk4NoteStyleIndex& AStyleIndex);

    TZvk4Duration GetDuration() const { return MusicNote.GetDuration(); }
    TZvk4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    bool IsDrum() const { return MusicNote.IsDrum(); }
    bool IsHighTune() const { return MusicNote.IsHighTune(); }
    bool WithAccidental() const { return MusicNote.WithAccidental(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    int GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int GetRightLineCount() const { return MusicNote.GetRightLineCount(); }
    int GetOctaveDotCount() const;
    int GetOctaveDotHighCount() const;
    int GetOctaveDotLowCount() const;

    TZvk4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    TrecZvk4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    PZvk4PureNoteStyle GetStylePtr() const { return Options.GetStylePtr(); }
    TGPSizeF GetDigitSize() const;
    float GetDigitWidth() const { return GetDigitSize().Width; }
    float GetDigitHeight() const { return GetDigitSize().Height; }
    TGPPointF GetAccidentalPos() const { return Options.GetAccidentalPos(); }

    float GetRightLinePosCoefX(int RightLineIndex) const { return Options.GetRightLinePosCoefX_Center(RightLineIndex); }
    float GetRightLinePosX(int RightLineIndex) const { return Options.GetRightLinePosX_Center(RightLineIndex); }

    void GetElementCountInfo(TrecPureNoteElementCountInfo& ElementCountInfo) const;
    void GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo& ElementCountInfo,
                                      TrecPureNoteBoundsInfo& BoundsInfo) const;
    // The layout box; without the accidental, and/or ending at the digit's right edge.
    TGPRectF GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const;
    float GetLeft() const;
    float GetRight() const;
    float GetBottom() const;
    float GetWidth() const;

    // With the aligning option and dots, the underline runs on to the right edge of the last dot.
    TGPRectF GetBounds_Underline(int AUnderlineIndex) const;
    // Bottom of the last underline; 0 without underlines.
    float GetUnderlineBottom() const;
    TGPRectF GetBounds_RightDot(int AIndex) const;
    TGPRectF GetBounds_RightLine(int RightLineIndex) const;

    // Cache-key text of the right-side duration marks: AWCoef, then the spacing values in use.
    QString GetDicKey_ForRightDuration(float AWCoef) const;
};
