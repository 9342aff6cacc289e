#pragma once

#include "symbols/TrecComplexRhythm.h"
#include "symbols/TrecComplexTempo.h"
#include "symbols/TrecComplexVoiceVolumeTranspose.h"
#include "symbols/TrecPassIndex.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"

#include <QString>

#include <cstdint>

// The kinds of playback instruction; 4 marks a record without a kind.
enum TComplexPlayType : std::uint8_t
{
    cptOrder,
    cptRhythm,
    cptTempo,
    cptVoiceVolumeTranspose,
};

inline constexpr std::uint8_t cComplexPlayTypeNone = 4;

// A playback instruction written "{cpo:P" kind passes "=" parameters "}"; only the part
// of aType is used.
struct TrecComplexPlay
{
    TrecPassIndex recPassIndex;
    std::uint8_t aType = cComplexPlayTypeNone;
    TrecZvk5RepeatRangeArray Order;
    TrecComplexTempo Tempo;
    TrecComplexVoiceVolumeTranspose VoiceVolumeTranspose;
    TrecComplexRhythm Rhythm;

    TrecComplexPlay() { SetToInvalid(); }
    void SetToInvalid();
    // Blanks are ignored and "，" counts as ",". Kind letters "O", "R", "T", "V"; an empty
    // pass part means any pass.
    void FromABCText(const QString& ABCText);
    bool CheckPassIndex(int APassIndex) const { return recPassIndex.Include(APassIndex); }
    bool PassIndexIsInvalid() const { return !recPassIndex.IsValid(); }
    bool IsInvalid() const;
    bool IsValidAndIsOrder() const;
    bool IsValidAndIsRhythm() const;
    bool IsValidAndIsTempo() const;
    bool IsValidAndIsVoiceVolumeTranspose() const;
    // "PO", "PR%s=%s", "PT%s=%s", "PV%s=%s"; "" without a kind.
    QString ToHMIText() const;
    // "PO(%s)", "PR%s(%s)", "PT%s(%s)", "PV%s(%s)"; "Unkown" without a kind.
    QString ForShowInfo_ToText() const;
};
