#pragma once

#include <QString>
#include <QStringList>

// The head of a document, up to and including the part list.
struct TrecZvkMusicXmlHeader
{
    QString Title;
    QString Composer;
    // One name per part; an empty name becomes "ZvkTrk<n>", no names one part "ZvkTrk1".
    QStringList PartNameList;

    QString ToXml() const;
};
