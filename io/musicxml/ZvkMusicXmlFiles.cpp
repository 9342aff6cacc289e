/*
 * Puts finished MusicXML text on disk, either as a plain file or packed into a zip archive. Both
 * ways end in ZvkWholeFile_Save.
 */
#include "ZvkMusicXmlFiles.h"

#include "platform/ZvkWholeFile.h"
#include "platform/ZvkZipWriter.h"

#include <QByteArray>

bool SaveStringListToXmlFile(const QString& AFileName, const QStringList& AList, QString* AError)
{
    QString Text;
    for (const QString& Line : AList)
        Text += Line + QStringLiteral("\r\n");
    return ZvkWholeFile_Save(AFileName, Text.toUtf8(), AError);
}

bool SaveXmlTextToMxlFile(const QString& AXmlText, const QString& AZipFileName, QString* AError)
{
    // Empty text is refused before anything is packed, so an existing archive is not touched.
    if (AXmlText.isEmpty())
    {
        if (AError)
            *AError = QStringLiteral("XML是空的！");
        return false;
    }
    // The container names "score.xml" as the root file, so that path and the entry name packed
    // below have to change together.
    const QByteArray Container = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<container>\r\n  <rootfiles>\r\n"
        "    <rootfile full-path=\"score.xml\"/>\r\n  </rootfiles>\r\n</container>");
    // The archive is built in memory, so the file itself is written in one piece.
    QByteArray Zip;
    if (!ZvkZip_Pack({{"META-INF/container.xml", Container}, {"score.xml", AXmlText.toUtf8()}}, Zip, AError))
        return false;
    return ZvkWholeFile_Save(AZipFileName, Zip, AError);
}
