/*
 * Holds the lyric layout options; the member initialisers are the defaults that SetToDefault
 * restores.
 */
#pragma once

#include "foundation/TZvk4LyricCompressType.h"

// Lyrics.
struct TrecZvk4DocOptionsParam_Lyric
{
    bool bCompressBiaoDian = true; // punctuation is compressed
    float GapBetweenLyrics = 0.0f;
    float GapBetweenEnglishLyrics = 1.0f;
    TZvk4LyricCompressType CompressType = lctNormal;

    void SetToDefault();
};
