#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPFont.h"
#include "symbols/TrecZvk4LyricExtraData.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"

#include <QString>

// The data of one lyric cell under a note: its text, its presentation and, for the first cell
// of a verse, the verse number written before it.
struct TrecZvk4SymbolLyric
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolPureLyricData Data;
    TrecZvk4LyricExtraData ExtraData;
    QString VerseNumberText;

    void SetToDefault();
    bool IsValid() const { return Data.IsValid(); }
    bool IsWithUnderline() const { return Data.IsWithUnderline(); }
    int GetLyricTextCharCount() const { return Data.GetLyricTextCharCount(); }
    bool IsEnglishLyric() const { return Data.IsEnglishLyric(); }
    bool ChenCi_WithLeftYuanKuoHao() const { return Data.ChenCi_WithLeftYuanKuoHao(); }
    bool ChenCi_WithRightYuanKuoHao() const { return Data.ChenCi_WithRightYuanKuoHao(); }
    TGPColor GetColor() const { return ExtraData.GetColor(); }
    bool IsOcupyHorz() const { return ExtraData.bOcupyHorz; }
    bool IsOcupyVert() const { return ExtraData.bOcupyVert; }
    bool IsChenCi() const { return ExtraData.bChenCi; }
    bool IsCompress() const { return ExtraData.CompressType != lctNormal; }
    // The font of the extra data's usage; nullptr when there is none.
    PGPFont GetFont() const;
    PGPFontFamily GetFontFamily() const;
    // (X, Y) factors of the compress type.
    TGPPointF GetScaleForCompress() const;
    // The key of the lyric path cache: text, verse number, usage flags, scale and font usage.
    QString GetDicKey() const;

    friend bool operator==(const TrecZvk4SymbolLyric&, const TrecZvk4SymbolLyric&) = default;
};
