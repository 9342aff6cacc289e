#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TrecZvk4PureNote.h"

#include <array>

class IGPGraphics;

// The seven paths of a note: digit, accidental, octave dots, underlines, augmentation dots,
// dashes and grace notes (the last filled by the note symbol). nullptr is an empty path.
enum TZvk4NotePathIndex : int
{
    npiDigit,
    npiAccidental,
    npiOctaveDots,
    npiUnderlines,
    npiRightDots,
    npiRightLines,
    npiGraceNotes,
};
using TZvk4NotePathes = std::array<PGPGraphicsPath, 7>;

// Bits of AFlags that leave an element out.
inline constexpr int cPureNoteSkipDigit = 1;
inline constexpr int cPureNoteSkipAccidental = 2;
inline constexpr int cPureNoteSkipOctaveDots = 4;
inline constexpr int cPureNoteSkipUnderlines = 8;
inline constexpr int cPureNoteSkipRightDots = 16;
inline constexpr int cPureNoteSkipRightLines = 32;

// Builds elements 0 to 5 around the note's origin; with bScript the dots and lines are the
// hand-written shapes. All paths stay empty without g.
void PureNote_CreatePathes(IGPGraphics* g, const TrecZvk4PureNote& APureNote, int AFlags, bool bScript,
                           TZvk4NotePathes& Pathes);
PGPGraphicsPath PureNote_CreatePath_Digit(IGPGraphics* g, const TrecZvk4PureNote& APureNote);
PGPGraphicsPath PureNote_CreatePath_Accidental(IGPGraphics* g, const TrecZvk4PureNote& APureNote);
PGPGraphicsPath PureNote_CreatePath_OctaveDots(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript);
PGPGraphicsPath PureNote_CreatePath_Underlines(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript);
PGPGraphicsPath PureNote_CreatePath_RightDots(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript);
PGPGraphicsPath PureNote_CreatePath_RightLines(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript);

// The whole note with its left edge on Pt.X and the digit's vertical middle on Pt.Y, scaled about
// Pt by the program's pure-note scale; with bOnlyCalc only Bounds.
void PureNote_CreatePathes_AtPos(IGPGraphics* g, const TrecZvk4PureNote& APureNote, const TGPPointF& Pt,
                                 bool bOnlyCalc, TZvk4NotePathes& Pathes, TGPRectF& Bounds);

// The seven paths joined into one new path (nullptr when all are empty).
PGPGraphicsPath NotePathes_MergeToPath(const TZvk4NotePathes& Pathes);
// Bounds of the merged path; empty when it is empty.
TGPRectF NotePathes_GetBounds(const TZvk4NotePathes& Pathes);
void NotePathes_Translate(const TZvk4NotePathes& Pathes, float Dx, float Dy);
