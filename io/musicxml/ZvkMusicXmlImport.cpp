/*
 * Turns a MusicXML file into document lines by reading the same file twice.
 * MusicXml_ImportFileToText takes the part names from the first pass and starts the second, which
 * applies the caller's options, only when the first succeeded. Each pass loads the file afresh.
 */
#include "io/musicxml/ZvkMusicXmlImport.h"

#include "document/ZvkABCDocumentText.h"
#include "io/musicxml/TrecXmlSimpleBuffer.h"
#include "io/musicxml/ZvkMusicXmlReader.h"

#include <QFileInfo>

QString MusicXml_ReadFailedMessage()
{
    return QStringLiteral("读取MusicXML文件失败：\r\n文件无效.");
}

TZvkMusicXmlImportResult MusicXml_ReadPartNames(const QString& AFileName, QStringList& APartNames, QString* AReason,
                                                QString* AXmlText)
{
    APartNames.clear();
    // A directory is not a file either, so it gives mxiMissing as well.
    if (!QFileInfo(AFileName).isFile())
        return mxiMissing;
    QStringList XmlText;
    QString DebugInfo;
    if (!LoadMusicXmlFileInfo(AFileName, XmlText, APartNames, DebugInfo, AReason))
        return mxiUnreadable;
    if (AXmlText)
        *AXmlText = XmlText.join(QStringLiteral("\r\n"));
    return mxiOK;
}

TZvkMusicXmlImportResult MusicXml_ReadToText(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                                             QStringList& ALines, QString* AReason)
{
    ALines.clear();
    TrecXmlSimpleBuffer Buffer;
    if (!LoadMusicXmlFileToBuffer(AFileName, AOptions, Buffer, AReason))
        return mxiSecondReadFailed;
    ALines = Buffer.ToABCText(ABC_StandardFirstLine());
    return mxiOK;
}

TZvkMusicXmlImportResult MusicXml_ImportFileToText(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                                                   QStringList& ALines, QStringList* APartNames, QString* AReason)
{
    ALines.clear();
    QStringList Names;
    const TZvkMusicXmlImportResult First = MusicXml_ReadPartNames(AFileName, Names, AReason);
    // The names go out before the result is tested. After a failed first pass the list is empty,
    // so the caller never keeps names from an earlier file.
    if (APartNames)
        *APartNames = Names;
    if (First != mxiOK)
        return First;
    return MusicXml_ReadToText(AFileName, AOptions, ALines, AReason);
}
