#pragma once

#include <QString>

#include <array>

// Options of a MIDI export for a singing-synthesis program.
struct TrecMidiExportOptionsForXStudio
{
    static constexpr int cMaxSingNameLength = 8;

    bool bWithZhuangShiYin = true;   // grace notes are exported
    bool bUseSingNameAsLyric = false; // the sung syllable of each degree replaces the lyric
    // The syllables of the degrees 1..7, at most 8 characters each.
    std::array<QString, 7> SingNameTextArray;

    TrecMidiExportOptionsForXStudio();
    void SetToDefault();
    void SingNameTextArray_SetToDefault();
};
