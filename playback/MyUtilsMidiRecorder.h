#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// The note text the recorder writes. Lengths and positions count 32nd notes; B32 is a beat's
// length and M32 a measure's.

// "1".."7" with "#" for sharps and octave marks "d"/"g" (60 is "1"); "0" for 0; empty from 128.
QString NoteText(int ANote);
// One note's text, several in "[...]" without separators; empty for none.
QString ChordText(const QVector<std::int32_t>& ANotes);
// The notes for a length of 1..32 (underlines, dots, dashes, tied pieces); empty otherwise.
QString DurationText(const QVector<std::int32_t>& ANotes, int ALength);
// "(" before every note but the last and ")" after every note but the first.
QString AddTieParentheses(const QString& AText);
// The notes from a position within a measure, split at beats and barlines, with the beat gap
// "  " and the barline "  |  " after them.
QString MeasureText(const QVector<std::int32_t>& ANotes, int ALength, int APosition, int B32, int M32);
// "\r\n" after every AEvery-th "|".
QString InsertLineBreaks(const QString& AText, int AEvery);
