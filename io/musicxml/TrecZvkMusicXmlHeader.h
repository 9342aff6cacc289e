#pragma once

#include <QDate>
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

    // The encoding date written from now on; an invalid date goes back to today's.
    static void SetEncodingDate(const QDate& ADate);
};
