/*
 * Builds a drum pattern from text or from built-in tables and lays it out as timed drum events. A
 * pattern is in one of two modes, chosen by bSimpleMode: metronome data, or a list of strokes.
 * FromABCText tries metronome data first, then a numbered built-in pattern, then a braced stroke
 * list, and text that fits none leaves the pattern empty. GetMidiBufferItems hands simple mode
 * over to the metronome data, and otherwise walks the strokes with a running time, so a stroke's
 * start depends on the lengths of the valid strokes before it.
 */
#include "symbols/TrecComplexRhythmDataItems.h"

#include "abcscanner/ZvkABCScanner.h"
#include "foundation/TrecZvk4Meter.h"

#include <QtGlobal>

#include <cmath>

#include <initializer_list>

// Built-in drum patterns: drum names joined by "+" and durations in quarter notes,
// in type order.

namespace
{

// One table entry, in the form that NormalMode_AddItem takes: it is converted to a stroke each
// time a pattern is loaded, so the drum names are looked up then and not when the table is built.
struct TPatternStroke
{
    // UTF-16 text ending in a null, because QString::fromUtf16 is called without a length.
    const char16_t* Names;
    // In quarter notes, so 0.5 is an eighth. Three strokes of 0.166 last 0.498 together, just
    // short of one eighth.
    float Duration;
};

using TPattern = std::initializer_list<TPatternStroke>;

// A row's position is its type number, and text counts from 1: "Popular1" is the first row.
// Inserting or moving a row therefore changes what existing text plays; new rows belong at the
// end. Rows may differ in total length: the first has eight strokes of 0.5, or 4 quarters, while
// "Popular27" has three strokes of 1.0, or 3 quarters.
const TPattern cPopularPatterns[] = {
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 1.0f}, {u"小鼓+镲", 1.0f}, {u"大鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+镲", 1.0f}},
    {{u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"开镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+镲", 1.0f}},
    {{u"大鼓+镲", 1.0f}, {u"小鼓+镲", 1.0f}, {u"大鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"大鼓", 0.25f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 1.0f}, {u"小鼓+镲", 1.0f}, {u"镲", 0.5f}, {u"大鼓", 0.5f}, {u"大鼓+镲", 1.0f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+镲", 1.0f}, {u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"大鼓+镲", 1.0f}, {u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"小鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"小鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.25f}, {u"大鼓+开镲", 0.25f}, {u"0", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"大鼓", 0.25f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"大鼓", 0.25f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"小鼓", 0.25f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+开镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+开镲", 0.5f}, {u"大鼓", 0.5f}, {u"大鼓+开镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+开镲", 0.5f}, {u"大鼓", 0.5f}},
    {{u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+镲", 0.25f}, {u"大鼓", 0.5f}, {u"大鼓", 0.25f}, {u"小鼓+镲", 0.5f}, {u"大鼓", 0.5f}},
    {{u"大鼓", 1.0f}, {u"大鼓", 1.0f}, {u"大鼓", 0.5f}, {u"小鼓+丁镲", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+丁镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+开镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+开镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}},
    {{u"大鼓", 0.5f}, {u"通1", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"通1", 0.5f}, {u"大鼓", 0.5f}, {u"通1", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}},
    {{u"大鼓+镲", 1.0f}, {u"小鼓+镲", 1.0f}, {u"小鼓+镲", 1.0f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+小鼓", 1.0f}, {u"大鼓+小鼓", 1.0f}, {u"大鼓+小鼓", 1.0f}, {u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}},
    {{u"大鼓+小鼓", 1.5f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 1.0f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}},
    {{u"大鼓+小鼓", 0.5f}, {u"小鼓", 1.0f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 1.0f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}, {u"小鼓", 0.166f}},
    {{u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.5f}},
    {{u"镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"0", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+边击", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"0", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+边击", 0.5f}, {u"镲", 0.25f}, {u"镲", 0.25f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"踏镲+边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"踏镲+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"大鼓+边击+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"边击+镲", 0.5f}, {u"镲", 0.5f}},
    {{u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"边击+镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"边击+镲", 0.25f}, {u"边击+镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"边击+镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"边击+镲", 0.25f}, {u"边击+镲", 0.25f}},
    {{u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"大鼓+镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}, {u"镲", 0.25f}},
    {{u"大鼓+闭镲", 0.5f}, {u"开镲", 0.5f}, {u"大鼓+小鼓+闭镲", 0.5f}, {u"开镲", 0.5f}, {u"大鼓+闭镲", 0.5f}, {u"开镲", 0.5f}, {u"大鼓+小鼓+闭镲", 0.5f}, {u"开镲", 0.5f}},
    {{u"大鼓", 0.5f}, {u"丁镲", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"丁镲", 0.5f}, {u"大鼓", 0.5f}, {u"丁镲", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"丁镲", 0.5f}},
    {{u"大鼓+小鼓", 1.0f}, {u"小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}, {u"小鼓+镲", 0.5f}, {u"大鼓+镲", 0.5f}},
};

// Numbered by position like the popular patterns, so the order matters here too. Silence has to be
// written out as "0" strokes: "FillIn2" is one struck quarter followed by three rests of 1.0,
// which keep the pattern 4 quarters long.
const TPattern cFillInPatterns[] = {
    {{u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+通1", 0.5f}, {u"通1", 0.5f}, {u"大鼓+通2", 0.5f}, {u"通2", 0.5f}, {u"大鼓+通3", 0.5f}, {u"通3", 0.5f}},
    {{u"大鼓+小鼓+开镲", 1.0f}, {u"0", 1.0f}, {u"0", 1.0f}, {u"0", 1.0f}},
    {{u"小鼓+大鼓", 0.5f}, {u"小鼓+大鼓", 0.5f}, {u"小鼓+通1", 0.5f}, {u"小鼓+通1", 0.5f}, {u"小鼓+通2", 0.5f}, {u"小鼓+通2", 0.5f}, {u"小鼓+通3", 0.5f}, {u"小鼓+通3", 0.5f}},
    {{u"大鼓+小鼓", 1.0f}, {u"小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"0", 0.5f}, {u"小鼓", 0.5f}, {u"小鼓", 1.0f}},
    {{u"大鼓+小鼓", 1.0f}, {u"通1", 0.5f}, {u"通1", 0.5f}, {u"0", 0.5f}, {u"通2", 0.5f}, {u"通3", 1.0f}},
    {{u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"0", 0.5f}, {u"小鼓", 0.5f}, {u"0", 0.5f}, {u"小鼓", 0.5f}, {u"小鼓", 1.0f}},
    {{u"大鼓+小鼓", 0.5f}, {u"通1", 0.5f}, {u"0", 0.5f}, {u"通2", 0.5f}, {u"0", 0.5f}, {u"通3", 0.5f}, {u"通3", 1.0f}},
    {{u"小鼓", 0.5f}, {u"大鼓", 0.5f}, {u"0", 0.5f}, {u"大鼓", 0.5f}, {u"0", 0.5f}, {u"大鼓", 0.5f}, {u"小鼓+通3", 1.0f}},
    {{u"大鼓+小鼓+丁镲", 1.0f}, {u"小鼓+通1", 0.5f}, {u"小鼓+通1", 0.5f}, {u"0", 0.5f}, {u"小鼓+通2", 0.5f}, {u"小鼓+通3", 1.0f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}},
    {{u"大鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓+镲", 0.5f}, {u"镲", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"通1", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"通1", 0.5f}},
    {{u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}},
    {{u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"小鼓", 0.5f}},
    {{u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"通1", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"通1", 0.25f}, {u"大鼓+小鼓", 0.5f}, {u"小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"通1", 0.25f}, {u"通3", 0.5f}},
    {{u"大鼓+小鼓", 0.5f}, {u"通1", 0.5f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"通1", 0.25f}, {u"大鼓+小鼓", 0.25f}, {u"小鼓", 0.25f}, {u"通1", 0.25f}, {u"通1", 0.25f}, {u"大鼓+通2", 0.25f}, {u"通2", 0.25f}, {u"通3", 0.5f}},
};

} // namespace

// Clears both modes, so data of one can't linger when the other is filled next. The constructor,
// the built-in loaders and FromABCText all start from this state, which is normal mode with no
// strokes.
void TrecComplexRhythmDataItems::SetToInvalid()
{
    bSimpleMode = false;
    Data_SimpleMode.SetToInvalid();
    Data_NormalMode.clear();
}

// Looks only at the active mode. In normal mode a list counts as valid once it has an entry, even
// if that entry is itself an invalid stroke; GetMidiBufferItems does the check for each stroke.
bool TrecComplexRhythmDataItems::IsInvalid() const
{
    return bSimpleMode ? Data_SimpleMode.IsInvalid() : Data_NormalMode.isEmpty();
}

// Appends without checking the result. If none of the names is known, the entry stays in the list
// with no notes and is passed over when events are made. The mode is not changed either, so the
// caller must already be in normal mode for the stroke to count.
void TrecComplexRhythmDataItems::NormalMode_AddItem(const QString& ShortNameWithPlus, float ADuration_4th)
{
    TrecComplexRhythmDataItem item;
    item.InitializeFromShortNameWithPlus(ShortNameWithPlus, ADuration_4th);
    Data_NormalMode.append(item);
}

void TrecComplexRhythmDataItems::NormalMode_SetToPopularType(int AType)
{
    // The reset comes before the range check, so a bad type gives an empty pattern and not the one
    // loaded before.
    SetToInvalid();
    // The limit follows the table's size, so an added row becomes reachable without a change here.
    if (AType < 0 || AType >= int(std::size(cPopularPatterns)))
        return;
    for (const TPatternStroke& stroke : cPopularPatterns[AType])
        NormalMode_AddItem(QString::fromUtf16(stroke.Names), stroke.Duration);
}

void TrecComplexRhythmDataItems::NormalMode_SetToFillInType(int AType)
{
    SetToInvalid();
    // The limit is that of the fill-in table, which is shorter: 14 is the last type here, while
    // the popular patterns go on to 47.
    if (AType < 0 || AType >= int(std::size(cFillInPatterns)))
        return;
    for (const TPatternStroke& stroke : cFillInPatterns[AType])
        NormalMode_AddItem(QString::fromUtf16(stroke.Names), stroke.Duration);
}

// Replaces the whole pattern, whatever the text holds. The three forms are tried in a fixed order
// and the first that fits wins.
void TrecComplexRhythmDataItems::FromABCText(const QString& ABCText)
{
    // Parsed into a local, so a failed attempt does not touch the members.
    TrecZvk5MakeBufferOptions_MetronomeData metronome;
    if (metronome.FromABCText(ABCText) && !metronome.IsInvalid())
    {
        // The reset has to come first, because it also switches bSimpleMode off and clears
        // Data_SimpleMode.
        SetToInvalid();
        bSimpleMode = true;
        Data_SimpleMode = metronome;
        return;
    }
    // Pairs each prefix with the loader for its table. Another named table needs only one more
    // row, as long as its prefix is not the start of another one.
    const struct
    {
        QLatin1String Prefix;
        void (TrecComplexRhythmDataItems::*Set)(int);
    } named[] = {{QLatin1String("Popular"), &TrecComplexRhythmDataItems::NormalMode_SetToPopularType},
                 {QLatin1String("FillIn"), &TrecComplexRhythmDataItems::NormalMode_SetToFillInType}};
    for (const auto& n : named)
    {
        if (!ABCText.startsWith(n.Prefix))
            continue;
        bool ok = false;
        const int number = ABCText.mid(n.Prefix.size()).toInt(&ok);
        // The text counts from 1 and the loaders from 0, so "Popular3" loads type 2. A number up
        // to 100 that lies beyond the table, such as "FillIn16", is still taken as a named
        // pattern, and the loader leaves the pattern empty. Zero, a number above 100 or other
        // trailing text falls through to the brace check, which also ends in an empty pattern.
        if (ok && number >= 1 && number <= 100)
        {
            (this->*n.Set)(number - 1);
            return;
        }
    }
    // Nothing has been reset on this path yet, so without this call the old strokes would stay and
    // the new ones would be added after them.
    SetToInvalid();
    if (!ABC_TextIsInBraces(ABCText))
        return;
    const QString inside = ABC_RemoveOuterBraces(ABCText);
    for (const TQXRange& r :
         ABC_Scan_SplitBySeparator(inside, TQXRange(0, int(inside.size())), QLatin1Char(','), true, true))
    {
        // Empty pieces between commas are skipped and add no rest; silence needs an explicit
        // "(0)".
        if (r.Length <= 0)
            continue;
        TrecComplexRhythmDataItem item;
        item.FromABCText(inside.mid(r.StartIndex, r.Length).trimmed());
        // A stroke without brackets, or with only unknown names, is dropped here and takes no
        // time, so the strokes after it start earlier.
        if (!item.IsInvalid())
            Data_NormalMode.append(item);
    }
}

TrecMidiDataBufferItems TrecComplexRhythmDataItems::GetMidiBufferItems(const TrecZvk4Meter& AMeter,
                                                                       float MaxDuration, int Vel) const
{
    TrecMidiDataBufferItems r;
    // Written as !(MaxDuration > 0) so that NaN is refused as well; infinity needs the separate
    // test. In normal mode the meter and MaxDuration matter only for this check: the strokes are
    // neither cut nor repeated to fill that length.
    if (IsInvalid() || !AMeter.IsValid() || !(MaxDuration > 0.0f) || !std::isfinite(MaxDuration))
        return r;
    if (bSimpleMode)
        return Data_SimpleMode.GetMidiBufferItems(AMeter, MaxDuration, Vel);
    // Start of the next stroke in quarter notes, counted from the pattern's beginning. "Popular2"
    // has lengths 1, 1, 0.5, 0.5 and 1, so with its names all known its strokes start at 0, 1, 2,
    // 2.5 and 3.
    float time = 0.0f;
    for (const TrecComplexRhythmDataItem& stroke : Data_NormalMode)
    {
        // Skipped before the time moves on, so an invalid stroke leaves no gap.
        if (stroke.IsInvalid())
            continue;
        TrecMidiDataBufferItem item;
        // A rest still becomes an item with its own time and length, and it advances the clock
        // like a struck one.
        if (stroke.IsRest())
            item.SetToRest();
        else
        {
            // Clamped before the narrowing cast, which would otherwise wrap: 300 would become 44
            // instead of 255.
            item.vel = std::uint8_t(qBound(0, Vel, 255));
            for (std::uint8_t note : stroke.Notes)
                item.AddNote(note);
        }
        item.AtTime_4th = time;
        item.Duration_4th = stroke.Duration_4th;
        r.AddItem(item);
        time += stroke.Duration_4th;
    }
    return r;
}
