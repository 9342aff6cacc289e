#pragma once

#include <QString>

// One lyric syllable of a note.
struct TrecZvkMusicXmlNote_Lyric
{
    int Verse = 0;
    QString Text;

    bool IsValid() const { return Verse >= 1 && !Text.isEmpty(); }
    // The escaped text without "/"; empty when invalid.
    QString ToXml() const;
};
