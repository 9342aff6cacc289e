#pragma once

#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkSymbolNote.h"

#include <memory>

// A note, rest, drum note or chord, with its grace notes. Drawn as seven fill elements: digit,
// accidental, octave dots, underlines, augmentation dots, dashes and grace notes.
class TZvk4SymbolNote : public TZvk4Symbol
{
public:
    explicit TZvk4SymbolNote(const TrecZvk4SymbolNote& ARec);

    TGPRectF CalcBounds() override;
    void BuildElements() override;
    void* GetSymbolRecPtr() override { return &SymbolRec; }
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    TZvk4SymbolType GetSymbolType() const override { return sbstNote; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override;
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override;
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override;

    bool WithRightDot() const override { return SymbolRec.WithRightDot(); }
    bool WithRightline() const override { return SymbolRec.WithRightline(); }
    bool WithUnderline() const override { return SymbolRec.WithUnderline(); }
    bool WithLeftExtra() const override { return WithAccidental() || WithGrace(); }
    TZvk4Duration GetDuration() const override { return SymbolRec.GetDuration(); }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }

    // Properties
    TZvk4Digit Digit() const { return SymbolRec.GetDigit(); }
    int UnderlineCount() const { return SymbolRec.MainNote.GetUnderlineCount(); }
    int RightlineCount() const { return SymbolRec.MainNote.GetRightLineCount(); }
    int RightDotCount() const { return SymbolRec.MainNote.GetRightDotCount(); }
    TRightLineSpacingCoefArray RightLineSpacingCoefArray() const;
    void SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray& Value);
    bool LockRightlineSpacingCoef() const { return SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked(); }
    TZvk4UnderlineConnectType UnderlineConnectType() const { return SymbolRec.ControlOptions.UnderlineConnectType; }
    bool UnderlineConnectStatus() const { return SymbolRec.Options.bUnderlineConnection; }
    TGPRectF BasicBounds() const { return NoteRec_GetBounds_MainAndChord_Basic(SymbolRec); }

    // Dashes: spacing in millimetres from the previous dash (or the digit) and centre x.
    float GetRighlineSpacing(int RightlineIndex) const;
    float GetRighlinePosX(int RightlineIndex) const;
    float GetRightlineOffsetCoefX(int RightlineIndex) const;
    float GetRighlineOffsetX(int RightlineIndex) const;
    TGPRectF GetRightlineRect(int RightlineIndex) const;
    float RightLineSpacing(int RightlineIndex) const { return GetRighlineSpacing(RightlineIndex); }
    float RightLinePosX(int RightlineIndex) const { return GetRighlinePosX(RightlineIndex); }
    float RightLineOffsetCoefX(int RightlineIndex) const { return GetRightlineOffsetCoefX(RightlineIndex); }
    float RightLineOffsetX(int RightlineIndex) const { return GetRighlineOffsetX(RightlineIndex); }
    TGPRectF RightLineRect(int RightlineIndex) const { return GetRightlineRect(RightlineIndex); }
    // False and zeros without dashes; else the last dash's place and half the dash length.
    bool ForJustify_GetRightLineInfo(float& AWCoef, float& AW, float& FixedWidth) const;
    // The duration (quarter notes) at a horizontal offset from the origin.
    float GetDVOffsetFromPosOffset(float PosOffset);

    // Questions on the record
    void ChangeDigitToRest();
    TrecZvk4Pitch GetMainNotePitch() const { return SymbolRec.GetMainNotePitch(); }
    TZvk4Pitches GetPitches() const { return SymbolRec.GetPitches(); }
    TZvk4Pitches GetGracePitches() const { return SymbolRec.GetGracePitches(); }
    TZvk4MidiNotes GetMidiNotes(int ATranspose, bool& bChannelIsDrum) const;
    TZvk4MidiNotes GetMidiNotesForGraces(int ATranspose, bool& bChannelIsDrum) const;
    bool IsChord() const { return SymbolRec.IsChord(); }
    bool IsDrum() const { return SymbolRec.IsDrum(); }
    bool IsDrum_Detail(bool& bInternal, QString& Chars) const;
    bool IsRest() const { return SymbolRec.IsRest(); }
    bool IsDrumOrRest() const { return IsDrum() || IsRest(); }
    bool Is1To7() const { return SymbolRec.Is1To7(); }
    bool IsShouFengQinChord(int& ChordLevel) const;
    bool WithAccidental() const { return SymbolRec.WithAccidental(); }
    bool WithGrace() const { return SymbolRec.WithGrace(); }
    bool PitchesIsSame(const TZvk4SymbolNote& Another) const;
    bool UnderlineConnectTypeIsAuto() const { return UnderlineConnectType() == ulctAuto; }
    bool UnderlineConnectTypeIsAuto_Or_UnderlineConnectStatusIsTrue() const
    {
        return UnderlineConnectTypeIsAuto() || UnderlineConnectStatus();
    }

    // The hide-elements byte for the current hide level and options.
    int GetHideElements() const;

    TrecZvk4SymbolNote SymbolRec;

protected:
    bool Note_AutoSetSpacing() override;
    bool Note_ZoomSpacing(float ZoomFactor) override;
    void Note_SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray& AArray) override;

private:
    void SetSelfBounds(const TGPRectF& ALayout, const TGPRectF& ABlack);
};

// A new note from a copy of the record, updated at once.
std::unique_ptr<TZvk4SymbolNote> CreateSymbolNote_FromRec(const TrecZvk4SymbolNote& ARec);
// A new note from a default record with that main pitch.
std::unique_ptr<TZvk4SymbolNote> CreateSymbolNote_FromPitch(const TrecZvk4Pitch& APitch);
