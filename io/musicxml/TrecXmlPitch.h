#pragma once

#include <QChar>
#include <QString>

// A MusicXML pitch: step "A".."G" (a null step is invalid), alteration and octave (octave 4
// begins at middle C).
struct TrecXmlPitch
{
    QChar Step;
    int Alter = 0;
    int Octave = 4;

    bool IsValid() const { return !Step.isNull(); }
    void SetToInvalid() { Step = QChar(); }
    // The pitch line; the alter element only when the alteration is not 0.
    QString ToXml() const;
};
