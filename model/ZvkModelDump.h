#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TZvk4SymbolType.h"

#include <QString>

class TZvk4SimpleBuffer;

// A plain-text listing of a built model: songs, measures with their ranges and duration
// sums, every basic symbol with its duration and beat flags, arcs and tuplets. Numbers have
// two decimals, so two builds of the same text give the same listing.
QString ZvkModelDump(const TZvk4SimpleBuffer& AModel);
// The verses and lyric symbols; empty for a document without verses.
QString ZvkModelDump_Lyrics(const TZvk4SimpleBuffer& AModel);
// Every attached text with the kinds it answers to and what it states, and the page title
// blocks tied to the score; empty for a document with neither.
QString ZvkModelDump_AttachTexts(const TZvk4SimpleBuffer& AModel);
// Every temporary voice: what the model answers about it (usage, measure, brackets, play
// events in the key of its place) and its parsed voice (symbols with x and spacing, measures,
// arcs, lyrics, edit positions); empty for a document without one.
QString ZvkModelDump_AttachBranches(const TZvk4SimpleBuffer& AModel);

// Pieces of the listings: a number with two decimals, a range ("none", "empty@i", "a..b"), a
// flag ("T"/"F") and a basic symbol's kind.
QString ZvkDump_Num(float AValue);
QString ZvkDump_RangeText(const TQXRange& R);
QString ZvkDump_Flag(bool b);
QString ZvkDump_TypeText(TZvk4SymbolType AType);
