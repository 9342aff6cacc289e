#pragma once

#include <QString>

// One syllable of an imported verse at its note position among the part's written notes.
struct TrecXmlLyricVerseItem
{
    int NoteIndex = -1;
    QString Text;

    bool IsValid() const { return NoteIndex >= 0 && !Text.isEmpty(); }
    // The syllable as verse text: ANextLyric decides whether a blank follows (an invalid one
    // for the last syllable), ASlashCount notes are skipped with "/" before the next.
    QString ToABCText(const TrecXmlLyricVerseItem& ANextLyric, int ASlashCount) const;

    // One CJK character (a closing mark may follow it, an opening one lead it), or a
    // quotation closed after "!" or "?".
    static bool IsSimpleChinese(const QString& AText);
    // Not empty, every character below 128.
    static bool IsSimpleEnglish(const QString& AText);
    // 1 for an empty text or a first (last) character below U+3000, 2 for an opening
    // (closing) mark, 0 otherwise.
    static int StartsWith(const QString& AText);
    static int EndsWith(const QString& AText);
};
