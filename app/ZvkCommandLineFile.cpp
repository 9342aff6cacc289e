/*
 * Carries a file name from raw argument bytes to a QString and back, and finds out what the name
 * refers to. Decoding stores each byte outside valid UTF-8 as a lone low surrogate, and encoding
 * restores it just before the system calls that need the exact bytes. The messages put the name
 * through its display form first, so such units are replaced before the user sees them.
 */
#include "app/ZvkCommandLineFile.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// ASCII bytes decode by themselves, so only bytes from 0x80 up are added to this base: 0xE9
// becomes U+DCE9.
constexpr char16_t cKeptByteBase = 0xDC00;

bool IsKeptByte(char16_t AUnit)
{
    return AUnit >= 0xDC80 && AUnit <= 0xDCFF;
}

// The length of the valid UTF-8 sequence at APos (shortest form, no surrogates, at most
// U+10FFFF), 0 when there is none.
int Utf8SequenceAt(const QByteArray& ABytes, qsizetype APos, char32_t& ACode)
{
    // Plain char may be signed; without the cast a byte such as 0xE9 could compare as negative and
    // pass for ASCII.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(ABytes[i]); };
    const unsigned char lead = at(APos);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80)
    {
        ACode = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    }
    else
        return 0;
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the name
    // is not read past it.
    if (APos + length > ABytes.size())
        return 0;
    for (int i = 1; i < length; ++i)
    {
        const unsigned char next = at(APos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The bytes C0 AF would give 0x2F, below the least 0x80 for two bytes. Accepting them would
    // encode back as the single byte 2F and name another file.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    ACode = code;
    return length;
}

QString Shown(const QString& AName)
{
    return CommandLine_DisplayName(AName);
}
} // namespace

QString CommandLine_DecodeName(const QByteArray& ABytes)
{
    QString name;
    for (qsizetype i = 0; i < ABytes.size();)
    {
        char32_t code = 0;
        const int length = Utf8SequenceAt(ABytes, i, code);
        if (length == 0)
        {
            name += QChar(char16_t(cKeptByteBase + static_cast<unsigned char>(ABytes[i])));
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // recognised.
            ++i;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        i += length;
    }
    return name;
}

QByteArray CommandLine_EncodeName(const QString& AName)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < AName.size(); ++i)
    {
        const char16_t unit = AName.at(i).unicode();
        // Pairs are tested before kept bytes because the low half of a real pair can lie in the
        // same range: U+1F480 is D83D DC80, and its DC80 must not become the byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < AName.size() && AName.at(i + 1).isLowSurrogate())
        {
            bytes += AName.mid(i, 2).toUtf8();
            ++i;
        }
        else if (IsKeptByte(unit))
            bytes += char(unit - cKeptByteBase);
        else
            bytes += QString(QChar(unit)).toUtf8();
    }
    return bytes;
}

bool CommandLine_NameIsText(const QString& AName)
{
    // A kept byte encodes to itself here but to a replacement in toUtf8(), so the two results
    // differ.
    return CommandLine_EncodeName(AName) == AName.toUtf8();
}

QString CommandLine_DisplayName(const QString& AName)
{
    QString shown = AName;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (IsKeptByte(shown.at(i).unicode()) && (i == 0 || !shown.at(i - 1).isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}

QString CommandLine_AbsoluteName(const QString& AName)
{
    if (AName.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(AName);
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), size_t(folder.size())))
    {
        // ERANGE means the buffer is too small and is doubled; after another failure the name
        // stays relative.
        if (errno != ERANGE)
            return AName;
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(qstrlen(folder.constData())));
    return QDir::cleanPath(CommandLine_DecodeName(folder) + QLatin1Char('/') + AName);
}

TZvkCommandLineFileKind CommandLine_FileKind(const QString& AName)
{
    const QByteArray path = CommandLine_EncodeName(AName);
    struct stat info;
    // stat follows symbolic links, so a link is judged by its target, and a failure of any sort
    // counts as missing.
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return clfMissing;
    if (S_ISDIR(info.st_mode))
        return clfFolder;
    if (!S_ISREG(info.st_mode))
        return clfNotRegular;
    // Opening is the test of read permission. O_NONBLOCK keeps it from waiting should a FIFO have
    // taken the name since stat.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return clfUnreadable;
    ::close(fd);
    return clfRegular;
}

QString CommandLine_NotOpenedMessage(const QString& AName, TZvkCommandLineFileKind AKind)
{
    switch (AKind)
    {
    case clfRegular:
        return QString();
    case clfMissing:
        return QStringLiteral("文件不存在：%1").arg(Shown(AName));
    case clfFolder:
        return QStringLiteral("无法打开文件：%1\r\n\r\n这是一个文件夹，不是文件。").arg(Shown(AName));
    case clfNotRegular:
        return QStringLiteral("无法打开文件：%1\r\n\r\n这不是普通文件。").arg(Shown(AName));
    case clfUnreadable:
        return QStringLiteral("无法打开文件：%1\r\n\r\n没有读取此文件的权限。").arg(Shown(AName));
    }
    return QString();
}

QString CommandLine_NotADocumentMessage(const QString& AName)
{
    return QStringLiteral("无法打开文件：%1\r\n\r\n只能打开SoVerse文档(*.zvkabc)。").arg(Shown(AName));
}

QString CommandLine_OpenedUntitledMessage(const QString& AName)
{
    return QStringLiteral("文件名含有无法识别的字符：%1\r\n\r\n已经将此文件的内容作为新文档打开，请用“另存为”保存。")
        .arg(Shown(AName));
}
