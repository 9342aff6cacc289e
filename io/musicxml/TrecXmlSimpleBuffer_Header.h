#pragma once

#include <QString>
#include <QStringList>

// The head of a read score.
struct TrecXmlSimpleBuffer_Header
{
    QString Title;
    QString Composer;
    int PartsCount = 0;
    QStringList PartNames;
    QString EncodingDate;
    QString EncodingSoftware;

    void Initialize() { *this = TrecXmlSimpleBuffer_Header(); }
};
