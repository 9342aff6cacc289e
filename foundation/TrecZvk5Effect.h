#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// Playing effects of a complex play symbol: octave shift, dual voice, a dynamics ramp and mute.
// Item text "E=" followed by sub-items joined by "+": "OU", "OD", "O0", "D", "D0",
// "J<start>/<end>/<duration>[/<final>]", "M<duration>".

struct TrecZvk5EffectItem_Octave
{
    bool bValid = false;
    bool bEnabled = false;
    bool bDown = false;

    void SetToInvalid() { *this = TrecZvk5EffectItem_Octave(); }
    bool IsValid() const { return bValid; }
    int GetTranspose() const;
    bool FromABCText_SingleItem(const QString& ABCText);
    void Merge(const TrecZvk5EffectItem_Octave& Another);
};

struct TrecZvk5EffectItem_DualVoice
{
    bool bValid = false;
    bool bEnabled = false;

    void SetToInvalid() { *this = TrecZvk5EffectItem_DualVoice(); }
    bool IsValid() const { return bValid; }
    bool IsValidAndEnable() const { return bValid && bEnabled; }
    bool FromABCText_SingleItem(const QString& ABCText);
    void Merge(const TrecZvk5EffectItem_DualVoice& Another);
};

struct TrecZvk5EffectItem_JianQiangRuo
{
    std::uint8_t StartValue = 255;
    std::uint8_t EndValue = 255;
    std::uint8_t FinalValue = 255;
    float Duration = -1.0f; // quarter notes

    void SetToDefault();
    void SetToInvalid() { *this = TrecZvk5EffectItem_JianQiangRuo(); }
    bool IsValid() const;
    // "E=J<start>/<end>/<duration>" with "/<final>" when a final value is set.
    QString ToABCText() const;
    bool FromABCText_SingleItem(const QString& ABCText);
    void Merge(const TrecZvk5EffectItem_JianQiangRuo& Another);
    // Expression points every Interval quarter notes (at least one step).
    void GetExpressionArray(float Interval, QVector<float>& TimeArray, QVector<std::uint8_t>& ValueArray) const;
};

struct TrecZvk5EffectItem_Mute
{
    float Duration = -1.0f;

    void SetToInvalid() { Duration = -1.0f; }
    bool IsValid() const { return Duration >= 0.0f && Duration <= 12.0f; }
    bool FromABCText_SingleItem(const QString& ABCText);
    void Merge(const TrecZvk5EffectItem_Mute& Another);
    void GetExpressionArray(QVector<float>& TimeArray, QVector<std::uint8_t>& ValueArray) const;
};

struct TrecZvk5Effect
{
    TrecZvk5EffectItem_Octave Value_Octave;
    TrecZvk5EffectItem_DualVoice Value_DualVoice;
    TrecZvk5EffectItem_JianQiangRuo Value_JianQiangRuo;
    TrecZvk5EffectItem_Mute Value_Mute;

    void SetToInvalid();
    bool IsValid() const;
    void Merge(const TrecZvk5Effect& Another);
    // Resets, then reads "E=..."; true when some effect was read.
    bool FromABCText_SingleItem(const QString& ABCText);
    QString ForShowInfo_ToText() const;
};
