#pragma once

#include <QList>
#include <QString>

// The left barline of a measure: its style code and the volta (ending) it starts.
struct TrecZvkMusicXmlMeasure_LeftBarline
{
    int Style = 0;
    QList<int> FangZiVerseArray;
    QString FangZiText;

    bool IsNormalStyle() const { return Style == 0; }
    QString ToXml() const;
};
