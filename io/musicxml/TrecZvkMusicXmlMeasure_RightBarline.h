#pragma once

#include <QList>
#include <QString>

// The right barline of a measure: its style code and the volta (ending) it ends.
struct TrecZvkMusicXmlMeasure_RightBarline
{
    int Style = 0;
    QList<int> FangZiVerseArray;
    QString FangZiText;

    bool IsNormalStyle() const { return Style == 0; }
    QString ToXml() const;
};
