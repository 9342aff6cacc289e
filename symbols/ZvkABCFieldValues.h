#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4AttachFangZiType.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TZvkAttachBranchPlayMode.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "symbols/ZvkPitches.h"

#include <QString>
#include <QStringList>

struct TrecZvk4Meter;
struct TrecZvk4PureNote;
struct TrecZvk4SymbolNote;

// Small typed values stored in the document text, each with one reader and one writer
// that agree on its form. Readers take the whole text and a range into it, fail when
// the range is not in the text, and set AEndPos to -1 on entry and to the last
// character consumed on success.

// Font style bits: 1 bold "B", 2 italic "I", 4 underline "U", 8 strike-out "S".
// Side bits: 1 up "U", 2 down "D", 4 left "L", 8 right "R".

// Keyword tables; the position in a table is the value.
const QStringList& ABC_FontUsageKeywords();
const QStringList& ABC_NoteSubStyleKeywords();
const QStringList& ABC_ArticulationKeywords();
const QStringList& ABC_ContinueStyleKeywords();
const QStringList& ABC_TwoBooleansKeywords();
// "Full", "Left", "Right" (volta parts), then "RepeatNoCount", "DashedLine", "Line", "WaveLine".
const QStringList& ABC_FangZiKindKeywords();
// "PlayModeAuto" .. "PlayModeAsCh16", the play modes of a temporary voice.
const QStringList& ABC_AttachBranchPlayModeKeywords();

// --- readers -------------------------------------------------------------------

// "[" letters "]" at the range start, letters of the set in either case and any order;
// "[]" gives 0. AEndPos is the "]". AValue is 0 on failure.
bool ABC_Scan_ParseFontStyle(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos);
bool ABC_Scan_ParseUDLRFlags(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos);
// The longest two-booleans keyword the range begins with (whole word, any case):
// "TrueTrue"/"True" (true, true), "TrueFalse", "FalseTrue"/"False" (false, true),
// "FalseFalse". Both true when nothing reads.
bool ABC_Scan_ParseTwoBooleans(const QString& AText, const TQXRange& ARange, bool& B1, bool& B2, int& AEndPos);
// Exactly nine characters: "$" and eight hexadecimal digits, or a nine-digit decimal
// number. Opaque black when nothing reads.
bool ABC_Scan_ParseColor(const QString& AText, const TQXRange& ARange, TGPColor& AValue, int& AEndPos);
// The longest font-usage name the range begins with (whole word, any case); fuDefault
// when nothing reads.
bool ABC_Scan_ParseFontUsage(const QString& AText, const TQXRange& ARange, TZvk4FontUsage& AValue, int& AEndPos);
// The longest sub-style name the range begins with (whole word, any case); nssNormal
// when nothing reads.
bool ABC_Parse_NoteSubStyle(const QString& AText, const TQXRange& ARange, TZvk4NoteSubStyle& AValue, int& AEndPos);
// The earliest "Full", "Left" or "Right" anywhere in the range (exact case; the earlier
// entry wins at one position). AEndPos is the range start plus the entry's length - 1.
bool ABC_Scan_ParseContinueStyle(const QString& AText, const TQXRange& ARange, TZvk4LineSymbolContinueStyle& AValue,
                                 int& AEndPos);
// The same search over the volta kinds: "Full", "Left", "Right" give a volta with that part,
// the others their line kind as a whole; "DashedLine" is no "Line", since it starts earlier.
bool ABC_Scan_ParseFangZiKind(const QString& AText, const TQXRange& ARange, TZvk4AttachFangZiType& AType,
                              TZvk4LineSymbolContinueStyle& AContinueStyle, int& AEndPos);

// --- writers -------------------------------------------------------------------

QString ABC_DataToText_Boolean(bool AValue);
// "True" (true, true), "TrueFalse", "False" (false, true), "FalseFalse".
QString ABC_DataToText_TwoBooleans(bool B1, bool B2);
QString ABC_DataToText_FullLeftRight(TZvk4LineSymbolContinueStyle AValue);
QString ABC_DataToText_UDLRFlags(int AValue);
// "$" and eight upper-case hexadecimal digits of the ARGB value.
QString ABC_DataToText_Color(TGPColor AValue);
QString ABC_DataToText_FontUsage(TZvk4FontUsage AValue);
QString ABC_DataToText_NoteSubStyle(TZvk4NoteSubStyle AValue);
// A value past the last play mode is written "PlayModeAuto".
QString ABC_DataToText_AttachBranchPlayMode(TZvkAttachBranchPlayMode AValue);
// "(x,y)" with two decimals each.
QString ABC_DataToText_PointF(const TGPPointF& AValue);
// "%d/%d" of numerator and denominator; with bWithSpace one blank before and after.
QString ABC_DataToText_Meter(const TrecZvk4Meter& AMeter, bool bWithSpace);
// "{" name "}".
QString ABC_DataToText_Articulation(TZvk4Articulation AValue);
// "{" names separated by "," "}"; empty for an empty list.
QString ABC_DataToText_Articulations(const TZvk4ArticulationArray& AValues);
// The duration marks: "_" per underline, "." per dot, "-" per extra quarter.
QString ABC_DataToText_Duration(TZvk4Duration AValue);

// The pitch text: accidental, digit, octave marks; a drum note with its "x"/"X" prefix.
QString ABC_DataToText_Pitch(const TrecZvk4Pitch& APitch);
// The chord form: one pitch as itself, otherwise "[" pitches "]".
QString ABC_DataToText_Pitches(const TZvk4Pitches& APitches);
// The grace form "{" pitches "}"; empty for no pitches.
QString ABC_DataToText_GracePitches(const TZvk4Pitches& APitches);
// Pitch text followed by duration marks.
QString ABC_DataToText_MusicPureNote(const TrecZvk4MusicPureNote& APureNote);
QString ABC_DataToText_PureNote(const TrecZvk4PureNote& APureNote);
// A note's chord pitches in the chord form when it is a chord, else its main pitch.
QString ABC_DataToText_NotePitches(const TrecZvk4SymbolNote& ANote);
// The note's grace pitches in the grace form; empty without graces.
QString ABC_DataToText_NoteGrace(const TrecZvk4SymbolNote& ANote);
// The note's pitches followed by its duration marks.
QString ABC_DataToText_NotePitchesAndDuration(const TrecZvk4SymbolNote& ANote);
