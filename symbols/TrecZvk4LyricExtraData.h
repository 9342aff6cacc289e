#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4LyricCompressType.h"
#include "platform/GPTypes.h"

#include <QString>

// How a lyric cell is presented: the room it takes, its font usage, scale, compression and
// colour, and whether it is a filler syllable.
struct TrecZvk4LyricExtraData
{
    bool bOcupyHorz = true;
    bool bOcupyVert = true;
    TZvk4FontUsage FontUsage = fuLyric;
    float Scale = 1.0f;
    TZvk4LyricCompressType CompressType = lctNormal;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;
    bool bChenCi = false;

    // Compression from the document options, colour the page's foreground colour.
    void SetToDefault();
    void UpdateCommpressTypeFromDocOptions();
    // The page's lyric colour when automatic.
    TGPColor GetColor() const;
    // fuLyricChenCi for a filler syllable.
    TZvk4FontUsage GetFontUsage() const;
    // One character "0".."7": the extra usage (1 and 2) or filler usage (3), plus 4 for a filler.
    QString GetDicKey() const;
    // "(occupy,usage,scale,colour,auto)"; empty at the plain settings when bSimply.
    QString ToABCText(bool bSimply) const;

    friend bool operator==(const TrecZvk4LyricExtraData&, const TrecZvk4LyricExtraData&) = default;
};
