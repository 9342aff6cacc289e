#pragma once

#include <QString>

// A note's duration, voice and type lines. Duration is in quarter notes; a value that is no
// written value is taken as a quarter note.
struct TrecZvkMusicXmlNote_Duration
{
    float Duration = 1.0f;

    // The matching written value: divisions, type and dots text.
    int Divisions() const;
    QString TypeText() const;
    QString DotsText() const;
    QString ToXml() const;
};
