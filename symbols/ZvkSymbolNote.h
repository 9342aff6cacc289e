#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/PureNotePathes.h"
#include "symbols/TZvk4SymbolElement.h"
#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"

#include <QString>

class IGPGraphics;

// Geometry, paths, playback answers and the path cache of a note record. The origin is the
// bottom centre of the main digit; millimetres, y down.

// Most chord or grace notes a record draws or measures; a mistyped text with more stays cheap.
inline constexpr int cNoteMaxDrawnPitches = 64;
// Spacing and advance-width coefficients taken into paths are kept within 0..this many digit
// widths, so a mistyped locked value cannot produce unbounded coordinates.
inline constexpr float cNoteMaxSpacingCoef = cZvk4MaxAWCoef;

// Bits of the hide-elements byte; a set bit leaves that path empty.
inline constexpr int cNoteHideDigit = 1;
inline constexpr int cNoteHideAccidental = 2;
inline constexpr int cNoteHideOctaveDots = 4;
inline constexpr int cNoteHideUnderlines = 8;
inline constexpr int cNoteHideRightDots = 16;
inline constexpr int cNoteHideRightLines = 32;
inline constexpr int cNoteHideGrace = 64;

// Pure notes of graces and chord notes.
TrecZvk4PureNote GetPureNote_Grace(const TrecZvk4SymbolNote& ARec, int AIndex);
TrecZvk4PureNote GetPureNote_Chord(const TrecZvk4SymbolNote& ARec, int AIndex, bool bStripRightDuration,
                                   bool bStripUnderlines, bool bClearHighOctave, bool bClearLowOctave,
                                   bool bChordSubStyle);

// Styles and vertical places.
PZvk4PureNoteStyle NoteRec_GetNoteStylePtr_Main(const TrecZvk4SymbolNote& ARec);
PZvk4PureNoteStyle NoteRec_GetNoteStylePtr_Chord(const TrecZvk4SymbolNote& ARec, bool bForceChordSubStyle);
float NoteRec_GetNoteDigitHeight(const TrecZvk4SymbolNote& ARec, bool bForceChordSubStyle);
float NoteRec_GetChordNotePosY(const TrecZvk4SymbolNote& ARec, int AIndex, bool bForceChordSubStyle);

// Bounds.
float NoteRec_GetNoteLeft(const TrecZvk4SymbolNote& ARec);
float NoteRec_GetNoteRight(const TrecZvk4SymbolNote& ARec);
TGPRectF NoteRec_GetBounds_Chord(const TrecZvk4SymbolNote& ARec, bool bIgnoreAccidental, bool bIgnoreRightDuration,
                                 bool bForceChordSubStyle);
TGPRectF NoteRec_GetBounds_MainAndChord(const TrecZvk4SymbolNote& ARec, bool bIgnoreAccidental,
                                        bool bIgnoreRightDuration, bool bForceChordSubStyle);
TGPRectF NoteRec_GetBounds_MainAndChord_Basic(const TrecZvk4SymbolNote& ARec);
// Empty without graces; GapBetweenFirstAndLastNote is the distance from the first grace to the last.
TGPRectF NoteRec_GetBounds_Grace(const TrecZvk4SymbolNote& ARec, float& GapBetweenFirstAndLastNote,
                                 bool bIgnoreGracePos);
TGPPointF NoteRec_GetGracePos(const TrecZvk4SymbolNote& ARec);
TGPRectF NoteRec_GetBounds(const TrecZvk4SymbolNote& ARec);
TGPRectF NoteRec_GetBounds_Underline(const TrecZvk4SymbolNote& ARec, int AUnderlineIndex);

// Dash and dot spacing.
void NoteRec_AutoSetRightLineSpacing(TrecZvk4SymbolNote& ARec, float AAWCoef);
void NoteRec_AutoSetRightDotSpacing(TrecZvk4SymbolNote& ARec, float AAWCoef);
void NoteRec_ZoomRightLineSpacing(TrecZvk4SymbolNote& ARec, float ZoomFactor);
void NoteRec_ZoomRightDotSpacing(TrecZvk4SymbolNote& ARec, float ZoomFactor);
TRightLineSpacingCoefArray NoteRec_RightLineSpacing_GetCoefArray(const TrecZvk4SymbolNote& ARec);
void NoteRec_RightLineSpacing_SetCoefArray(TrecZvk4SymbolNote& ARec, const TRightLineSpacingCoefArray& Value);

// Chord spacing and the height of common dots and dashes.
void NoteRec_AutoSetChordNoteSpacingArray(TrecZvk4SymbolNote& ARec);
void NoteRec_AutoSetChordNoteExtraOffsetYForCommonRightDuration(TrecZvk4SymbolNote& ARec);
// Whether dots and dashes are drawn once beside the chord for the document's chord style.
bool NoteRec_UseCommonRightDuration(const TrecZvk4SymbolNote& ARec);

// Playback and editing answers.
bool NoteRec_IsDrum_Detail(const TrecZvk4SymbolNote& ARec, bool& bInternal, QString& Chars);
bool NoteRec_IsShouFengQinChord(const TrecZvk4SymbolNote& ARec, int& ChordLevel);
TZvk4MidiNotes NoteRec_GetMidiNotes(const TrecZvk4SymbolNote& ARec, int ATranspose, bool& bChannelIsDrum);
TZvk4MidiNotes NoteRec_GetMidiNotesForGraces(const TrecZvk4SymbolNote& ARec, int ATranspose, bool& bChannelIsDrum);
bool NoteRec_CanIncreaseOctave(const TrecZvk4SymbolNote& ARec);
bool NoteRec_CanDecreaseOctave(const TrecZvk4SymbolNote& ARec);
bool NoteRec_IncreaseOctave(TrecZvk4SymbolNote& ARec);
bool NoteRec_DecreaseOctave(TrecZvk4SymbolNote& ARec);
void NoteRec_ToggleOctave(TrecZvk4SymbolNote& ARec);
// The note's main pitch with ADigit at the middle octave and no drum character; false for a
// digit past the drum.
bool NoteRec_GetPitchWithDigit(const TrecZvk4SymbolNote& ARec, TZvk4Digit ADigit, TrecZvk4Pitch& APitch);
// The grace group followed by the pitch part as written in a voice, every pitch an octave higher
// (lower with bDecrease); false for a rest, a drum note or a pitch already at the last octave.
bool NoteRec_GetOctaveStepText(const TrecZvk4SymbolNote& ARec, bool bDecrease, QString& AGraceAndPitchesText);
bool NoteRec_CanTranspose(const TrecZvk4SymbolNote& ARec, int AOffset, bool bUseFlat);
bool NoteRec_PitchesIsSame(const TrecZvk4SymbolNote& ARec, const TrecZvk4SymbolNote& Another);
bool NoteRec_RulesCheck_Rest(const TrecZvk4SymbolNote& ARec);
bool NoteRec_RulesCheck_Grace(const TrecZvk4SymbolNote& ARec);
// 0 both pass, 1 the rest check fails, 2 the grace check fails, 3 both fail.
int NoteRec_RulesCheck(const TrecZvk4SymbolNote& ARec);
QStringList NoteRec_ForXStudio_GetGraceSingleNames(const TrecZvk4SymbolNote& ARec,
                                                   const std::array<QString, 7>& SingNameTextArray);

// The path-cache key of a note drawn with AWCoef and the hide-elements byte.
QString NoteRec_GetDicKey(const TrecZvk4SymbolNote& ARec, float AWCoef, int AHideElements,
                          bool bForceUseGlobalSubStyle);

// Paths. Nothing is built without g.
void CreatePathes(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, int AHideElements, TZvk4NotePathes& Pathes,
                  bool bForceChordSubStyle, bool bScript);
void CreatePathes_Chord(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, int AHideElements, TZvk4NotePathes& Pathes);
// The grace group with its common underlines and tail; placed beside the note unless bIgnoreGracePos.
PGPGraphicsPath CreatePath_Grace(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, bool bIgnoreGracePos);
// The curved tail band of thickness PenWidth that leaves Pt downwards.
PGPGraphicsPath CreatePath_GraceTail(IGPGraphics* g, const TGPPointF& Pt, bool bRight, float PenWidth, float Depth,
                                     float HalfWidth);
// Graces and chords inside texts: the group's box starts at Pt.X.
PGPGraphicsPath CreatePath_Grace_AtPos(IGPGraphics* g, const TGPPointF& Pt, TGPRectF& Bounds,
                                       TZvk4NoteMainStyle AMainStyle, bool b8th, bool bRight,
                                       const TZvk4Pitches& APitches);
void CreatePathes_Chord_AtPos(IGPGraphics* g, const TGPPointF& Pt, TGPRectF& Bounds, TZvk4NotePathes& Pathes,
                              const TrecZvk4NoteStyleIndex& AStyleIndex, const TZvk4Pitches& APitches);

// The program-wide note-path cache.
struct TrecCachedDicItem_NotePath
{
    TZvk4NotePathes Pathes;
    TGPRectF Bounds;
    TGPRectF BlackBox;
    // The elements made from Pathes, held by every note drawn alike; nullptr when not made.
    PZvk4SymbolElementList Elements;
};

void NotePathCache_Create();
void NotePathCache_Free();
void NotePathCache_Clear();
int NotePathCache_Count();
// Nothing for an empty key or a key already present.
void NotePathCache_Add(const QString& Key, const TrecCachedDicItem_NotePath& Value);
// False for an empty key or one not present.
bool NotePathCache_TryGet(const QString& Key, TrecCachedDicItem_NotePath& Value);
