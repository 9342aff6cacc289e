#pragma once

#include <QString>

// One syllable of a read note.
struct TrecXmlSimpleBuffer_Measure_Note_Lyric
{
    int Verse = 1;
    QString Text;
};
