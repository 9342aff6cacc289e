#include "playback/MyUtilsMidiRecorder.h"

// Not built yet.
QString NoteText(int) { return QString(); }
QString ChordText(const QVector<std::int32_t>&) { return QString(); }
QString DurationText(const QVector<std::int32_t>&, int) { return QString(); }
QString AddTieParentheses(const QString& AText) { return AText; }
QString MeasureText(const QVector<std::int32_t>&, int, int, int, int) { return QString(); }
QString InsertLineBreaks(const QString& AText, int) { return AText; }
