#pragma once

#include <QString>

#include <cstdint>

// Chorus mode: one part name plays solo, the other parts softer, male parts optionally an
// octave lower. The rules say, for a part name of the score, whether it is the solo part, how
// loud it plays, its transposition and the opacity of its playing highlight.
struct TrecChorusModeParams
{
    bool bEnable = false;
    // Empty for none.
    QString PartNameForSolo;
    std::uint8_t VelocityForNonSoloPart = 45;
    bool bOctaveDownForMalePart = true;
    std::int32_t MelodyVoice = 40;
    std::int32_t AccompVoice = 0;

    // Bits of the voices a part name covers: 0 interlude, 1 unnamed part, 2 male lead, 3 female
    // lead, 4..6 sopranos, 7..9 altos, 10..12 tenors, 13..15 basses.
    static std::uint16_t GetVoiceMaskFromPartName(const QString& APartName);
    // Without ".", "(" and ")", and "齐" written as "合".
    static QString NormalizePartName(const QString& APartName);

    void Initialize();
    // Chorus mode off and no solo part; the other settings stay.
    void InitializeForLoadFile();
    bool IsSolo() const { return !PartNameForSolo.isEmpty(); }
    // The solo part is "合奏": every part plays in full.
    bool IsAllPartSolo() const;
    // The interlude "过门".
    static bool IsGuoMenPart(const QString& APartName);
    bool IsSoloPart(const QString& APartName) const;
    // The velocity of the part's notes, the opacity (0..255) of its playing highlight and its
    // transposition in semitones.
    void Get_Vel_Transpose_Alpha_FromPartName(const QString& APartName, int& Vel, int& Alpha, int& Transpose) const;
    int GetAlphaFromPartName(const QString& APartName) const;
};

// The program's chorus-mode settings.
TrecChorusModeParams& ChorusModeParams_Current();
