#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TrecZvk4ABCArcStartingsInfoItem.h"
#include "symbols/ZvkABCSymbolHeader.h"

// Where the parts of a voice token stand, read from the token items of its parse record. The
// score and a temporary voice both find their edit ranges here. A part the token lacks gives the
// empty range where it would be written; a null header gives an invalid range.

// The first part of the kind; invalid for ttUnknown or a null header.
TQXRange ABC_TokenRange_Part(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader, TZvk4ABCTokenType AType);

// Parts of a note, in their written order: arc starts, articulations, grace notes, pitches,
// duration, control options, arc ends.
TQXRange ABC_TokenRange_NotePitches(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without a duration part, the empty range right after the pitches.
TQXRange ABC_TokenRange_NoteDuration(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
TQXRange ABC_TokenRange_NotePitchesAndDuration(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without graces, the empty range at the start of the pitches.
TQXRange ABC_TokenRange_NoteGrace(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without articulations, the empty range before the graces, or else before the pitches.
TQXRange ABC_TokenRange_NoteArticulations(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without options, the empty range right after pitches and duration.
TQXRange ABC_TokenRange_NoteControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without arc starts, the empty range at the token's start.
TQXRange ABC_TokenRange_NoteArcStartings(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without arc ends, the empty range right after the token.
TQXRange ABC_TokenRange_NoteArcEndings(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// Without options, the empty range right after the bar sign (invalid without that too).
TQXRange ABC_TokenRange_BarlineControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader);
// The control options of a symbol of any kind; kinds other than notes and barlines insert right
// after the token.
TQXRange ABC_TokenRange_ControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader,
                                       TZvk4SymbolType ASymbolType);
// The core of a symbol's token: for a note its pitches, duration, graces, articulations and
// control options (arcs left out); the bar sign, accompaniment marker, meter, text or line break
// of the other kinds; invalid for any other kind.
TQXRange ABC_TokenRange_Core(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader, TZvk4SymbolType ASymbolType);

// The two marks of one arc: among the arc starts of its first note the one of depth
// ADepth_Start, and the ")" at ADepth_End of its last note's arc ends. False (both invalid) when
// either is missing.
bool ABC_TokenRange_ArcMarks(const TZvk4ABCArcStartingsInfoItems& AArcStartings, const TQXRange& AArcEndings,
                             int ADepth_Start, int ADepth_End, TQXRange& AArcStart, TQXRange& AArcEnd);
