#pragma once

#include "symbols/TrecComplexRhythmDataItems.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What a rhythm instruction does to the accompaniment.
enum TComplexRhythmType : std::uint8_t
{
    crtInit_HMI,
    crtInit_NoRhythm,
    crtInit_DefaultRhythm,
    crtNewDefaultRhythm,
    crtFillInRhythm,
    crtInsertCrash,
};

struct TrecComplexRhythm
{
    bool bValid = false;
    TComplexRhythmType aType = crtInit_HMI;
    TrecComplexRhythmDataItems RhythmData;

    // "InitHMI", "InitNone", "InitDefault", "NewDefault", "FillIn", "InsertCrash".
    static const QStringList& TypeKeywords();

    void SetToInvalid();
    bool IsInvalid() const { return !bValid; }
    bool WithRhythmData() const;
    bool IsInitParam() const { return bValid && aType < 3; }
    bool IsNewDefaultAndFillIn() const { return aType == crtNewDefaultRhythm || aType == crtFillInRhythm; }
    bool IsInsertCrash() const { return aType == crtInsertCrash; }
    // A keyword, then optionally "," and the pattern.
    void FromABCText(const QString& ABCText);
    QString ToHMIText() const;
    // "节奏" and the kind in brackets.
    QString ForShowInfo_ToText() const;
    // The pattern's drum events; empty unless valid and WithRhythmData.
    TrecMidiDataBufferItems GetMidiBufferItems(const TrecZvk4Meter& AMeter, float MaxDuration, int Vel) const;
};
