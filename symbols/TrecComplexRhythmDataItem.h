#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// One drum stroke (GM drum notes struck together) or rest (the single note 0).
struct TrecComplexRhythmDataItem
{
    QList<std::uint8_t> Notes;
    float Duration_4th = 0.0f;

    void SetToInvalid();
    bool IsInvalid() const { return Notes.isEmpty() || Duration_4th <= 0.0f; }
    bool IsRest() const { return Notes.size() == 1 && Notes.at(0) == 0; }
    // Drum short names joined by "+"; unknown names are skipped, "0" is a rest.
    void InitializeFromShortNameWithPlus(const QString& ShortNameWithPlus, float ADuration_4th);
    // "(" names ")" followed by "-" (one quarter more each) or "_" (halves) and "." (x 1.5).
    void FromABCText(const QString& ABCText);
};
