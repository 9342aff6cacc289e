/*
 * Writes the list of MIDI output port names to a file, reads its first line back and finds ports
 * by name. MidiDevList_ReadFirstLine yields the line that MidiDevList_FindDevice turns into an
 * index in the caller's name list. The functions share no state, and a port number is a position
 * in the list passed in.
 */
#include "playback/output/MidiDevList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace
{

QChar AsciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

// Folds only A to Z, so "MIDI Out" equals "midi out" but "Ä" and "ä" differ.
bool SameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

} // namespace

bool MidiDevList_Write(const QString& AFileName, const QStringList& ANames)
{
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QString text;
    for (const QString& name : ANames)
        text += name + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // QSaveFile replaces the target only in commit, so a failed write leaves the earlier list
    // intact.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool MidiDevList_ReadFirstLine(const QString& AFileName, QString& ALine)
{
    ALine.clear();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The decoder also drops the byte-order mark, which would otherwise stay in the first name and
    // spoil the comparison.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    const QString text = decode(bytes);
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    ALine = text.left(end);
    return true;
}

int MidiDevList_FindDevice(const QString& ALine, const QStringList& ANames)
{
    if (ALine.isEmpty())
        return -1;
    for (qsizetype i = 0; i < ANames.size(); ++i)
        if (SameIgnoringAsciiCase(ALine, ANames[i]))
            return int(i);
    return -1;
}

bool MidiDevList_IsPassThroughPort(const QString& AName)
{
    return AName.startsWith(QStringLiteral("Midi Through"));
}

int MidiDevList_FindMapperPort(const QStringList& ANames)
{
    for (qsizetype i = 0; i < ANames.size(); ++i)
        if (!MidiDevList_IsPassThroughPort(ANames[i]))
            return int(i);
    return -1;
}
