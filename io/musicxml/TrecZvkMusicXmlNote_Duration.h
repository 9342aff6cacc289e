#pragma once

#include <QList>
#include <QString>

// One written note of a duration: its divisions, type and dots text.
struct TrecZvkMusicXmlWrittenPiece
{
    int Divisions = 0;
    QString Type;
    QString Dots;
};

// A note's duration, voice and type lines. Duration is in quarter notes; a value that is no
// written value is taken as a quarter note.
struct TrecZvkMusicXmlNote_Duration
{
    float Duration = 1.0f;

    bool IsWrittenValue() const;
    // The written notes that add up to the duration, to be tied: the value itself when it is a
    // written value, else written values longest first (what no value holds stays on the last).
    QList<TrecZvkMusicXmlWrittenPiece> GetWrittenPieces() const;
    static QString Lines(const TrecZvkMusicXmlWrittenPiece& APiece);

    // The matching written value: divisions, type and dots text.
    int Divisions() const;
    QString TypeText() const;
    QString DotsText() const;
    QString ToXml() const;
};
