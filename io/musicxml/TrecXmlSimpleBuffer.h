#pragma once

#include "io/musicxml/TrecXmlSimpleBuffer_Header.h"
#include "io/musicxml/TrecXmlSimpleBuffer_Part.h"

#include <QList>
#include <QString>
#include <QStringList>

// A MusicXML score as read: the head and the enabled parts, in file order.
struct TrecXmlSimpleBuffer
{
    TrecXmlSimpleBuffer_Header Header;
    QList<TrecXmlSimpleBuffer_Part> Parts;

    void Initialize();
    void AddPart(const TrecXmlSimpleBuffer_Part& APart) { Parts.append(APart); }
    int GetPartsCount() const { return int(Parts.size()); }
    int GetFirstPartMeasureCount() const { return Parts.isEmpty() ? 0 : Parts.front().GetMeasureCount(); }
    // The first measure of the first part; null when there is none.
    const TrecXmlSimpleBuffer_Measure* GetFirstMeasurePtr() const;
    // The head's part names, "[stave]" after those whose loaded part has staves throughout.
    QStringList GetPartNameArray() const;
    // A short summary: encoding, parts and measures, staves and pickups, divisions used.
    QString GetDebugInfo() const;

    // --- as document text ---
    // The whole document: AFirstLine, the sections, the title block from the head and the
    // first measure, every part as a paragraph of the voice, the first part's verses. The
    // measures are changed on the way (barlines, voltas, tuplets, rests): convert once.
    QStringList ToABCText(const QString& ABCFirstLine);
    // That text as UTF-16 little-endian with a byte-order mark; false when it was not written.
    bool SaveToZvkabcFile(const QString& ABCFirstLine, const QString& AFileName);
    void GetTitleInfo(QString& ATitle, QString& AComposer, QString& AKeyAndMeter, QString& ATempo) const;
};
