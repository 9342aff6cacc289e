#pragma once

#include <QString>

// A measure's attributes in jianpu terms. Making one with a key name makes that key the
// current key of all pitches written afterwards.
struct TrecZvkMusicXmlMeasure_Attributes_JianPu
{
    QString JianPuKeyName;
    int FenZi = 4;
    int FenMu = 4;

    TrecZvkMusicXmlMeasure_Attributes_JianPu(const QString& AJianPuKeyName, int AFenZi, int AFenMu);

    bool IsKeyValid() const { return !JianPuKeyName.isEmpty(); }
    bool IsMeterValid() const { return FenZi >= 1 && FenMu >= 1; }
    // An attributes element is written even with no line inside.
    QString ToXml(bool bWithDivisions, bool bWithKey, bool bWithMeter) const;
};
