/*
 * Moves a document between its file form and its memory form and recognises its first line and
 * section headers. Loading decodes the bytes, splits them into lines, joins these again and
 * normalizes the breaks to CR before the first line is judged; saving splits the memory text and
 * encodes the lines. Line splitting is the common middle step, so both directions accept the same
 * kinds of break. The functions keep no state between calls apart from constant string tables.
 */
#include "document/ZvkABCDocumentText.h"

#include "platform/ZvkWholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

const QString& ABC_StandardFirstLine()
{
    // Names two versions, v7 and v5; GetZvkFileVersion_FromText reads this line as 7.
    static const QString s =
        QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)");
    return s;
}

const QStringList& ABC_SectionHeaders()
{
    // ABC_LineToSectionType casts an index in this list to the enum, so an entry moved here
    // changes the section a header stands for.
    static const QStringList s{QStringLiteral(".Options"), QStringLiteral(".Fonts"), QStringLiteral(".Title"),
                               QStringLiteral(".Voice"),   QStringLiteral(".Words"), QStringLiteral(".Attachments"),
                               QStringLiteral(".Page")};
    return s;
}

QString ABC_SectionHeader(TZvk4ABCSectionType ASection)
{
    // QStringList::value gives an empty string for an index outside the list instead of failing.
    return ABC_SectionHeaders().value(int(ASection));
}

// --- line breaks ---------------------------------------------------------------

QString ABC_NormalizeLineBreaks(const QString& AText)
{
    // Without an LF there is nothing to change, and the text is returned without building a new
    // one.
    if (!AText.contains(QChar(10)))
        return AText;
    QString r;
    r.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i)
    {
        const QChar c = AText.at(i);
        if (c == QChar(10))
        {
            // The CR before this LF has already been copied, so the LF is dropped: CR LF gives one
            // CR, not two.
            if (i > 0 && AText.at(i - 1) == QChar(13))
                continue;
            r += QChar(13);
        }
        else
            r += c;
    }
    return r;
}

QStringList ABC_SplitTextToLines(const QString& AText)
{
    QStringList r;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = AText.size();
    while (i < n)
    {
        const QChar c = AText.at(i);
        if (c == QChar(13) || c == QChar(10))
        {
            r.append(AText.mid(start, i - start));
            // Steps over the LF of a CR LF pair so that it does not end a second, empty line. An
            // LF followed by a CR does count as two breaks.
            if (c == QChar(13) && i + 1 < n && AText.at(i + 1) == QChar(10))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Adds a last line that has no break. A text of "a", CR, CR, "b" gives "a", an empty line and
    // "b"; an empty text gives no lines.
    if (start < n)
        r.append(AText.mid(start));
    return r;
}

QString ABC_JoinLinesWithCRLF(const QStringList& ALines)
{
    QString r;
    for (const QString& s : ALines)
    {
        r += s;
        r += QStringLiteral("\r\n");
    }
    return r;
}

// --- files ---------------------------------------------------------------------

QString ABC_DecodeFileBytes(const QByteArray& ABytes)
{
    const auto b = [&](int i) { return static_cast<unsigned char>(ABytes.at(i)); };
    // Each size test stands before the byte reads, since at() must not be called past the end of a
    // short file.
    if (ABytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
    {
        QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        return d.decode(ABytes.mid(3));
    }
    if (ABytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE)
    {
        QStringDecoder d(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return d.decode(ABytes.mid(2));
    }
    if (ABytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF)
    {
        QStringDecoder d(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return d.decode(ABytes.mid(2));
    }
    QStringDecoder d(QStringConverter::System, QStringConverter::Flag::Stateless);
    // The decoder does its work when the result is converted to a QString, so the text has to be
    // stored before hasError is asked.
    const QString text = d.decode(ABytes);
    if (!d.hasError())
        return text;
    // Not in the system code page (UTF-8 here): the Chinese code page documents are saved in.
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    // When Qt offers no GB18030 converter, the first decoding is returned even though it had
    // errors.
    if (!gb.isValid())
        return text;
    return gb.decode(ABytes);
}

QByteArray ABC_EncodeFileLines(const QStringList& ALines)
{
    const QString text = ABC_JoinLinesWithCRLF(ALines);
    QByteArray r;
    // The exact final size: two mark bytes and two bytes per UTF-16 unit.
    r.reserve(2 + text.size() * 2);
    r.append(char(0xFF));
    r.append(char(0xFE));
    for (const QChar c : text)
    {
        // Low byte first: "A" (U+0041) becomes 41 00. A character outside the basic plane is two
        // units and is written as two such pairs. An empty list yields the mark alone.
        const char16_t u = c.unicode();
        r.append(char(u & 0xFF));
        r.append(char((u >> 8) & 0xFF));
    }
    return r;
}

bool ABC_ReadFileLines(const QString& AFileName, QStringList& ALines)
{
    ALines.clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // readAll cannot report a failure in its result, so a read that broke off is caught here
    // before partial bytes are taken for the document.
    if (f.error() != QFileDevice::NoError)
        return false;
    ALines = ABC_SplitTextToLines(ABC_DecodeFileBytes(bytes));
    return true;
}

bool ABC_WriteFileLines(const QString& AFileName, const QStringList& ALines)
{
    return !AFileName.isEmpty() && ZvkWholeFile_Save(AFileName, ABC_EncodeFileLines(ALines));
}

// --- first line ----------------------------------------------------------------

bool ABC_FirstLineIsWellFormed(const QString& AFirstLine)
{
    return AFirstLine.startsWith(QStringLiteral("//")) && AFirstLine.contains(QStringLiteral("ZVK-ABC"))
        && AFirstLine.contains(QStringLiteral("SoVerse")) && AFirstLine.contains(QStringLiteral("*****"))
        && AFirstLine.size() <= 100;
}

bool ABC_FirstLineIsReadable(const QString& AFirstLine)
{
    // The search starts at index 1, so a line of exactly five asterisks fails while six pass.
    return AFirstLine.indexOf(QStringLiteral("*****"), 1) >= 1;
}

int GetZvkFileVersion_FromText(const QString& sFirstLine)
{
    const bool v5 = sFirstLine.contains(QStringLiteral("SoVerse v5"));
    const bool v6 = sFirstLine.contains(QStringLiteral("SoVerse v6"));
    const bool v7 = sFirstLine.contains(QStringLiteral("SoVerse v7"));
    const bool v8 = sFirstLine.contains(QStringLiteral("SoVerse v8"));
    const bool v9 = sFirstLine.contains(QStringLiteral("SoVerse v9"));
    // A line naming v5 may also name a newer version, and that one wins: "SoVerse v7.30d" together
    // with "SoVerse v5" gives 7, "SoVerse v5" alone gives 5.
    if (v5)
    {
        if (v9)
            return 9;
        if (v8)
            return 8;
        if (v7)
            return 7;
        return 5;
    }
    if (v6)
        return 6;
    if (v7)
        return 7;
    if (v8)
        return 8;
    if (v9)
        return 9;
    return 7;
}

int GetZvkFileVersion_FromStrings(const QStringList& strList)
{
    if (strList.isEmpty())
        return 0;
    return GetZvkFileVersion_FromText(strList.first());
}

bool IsNewZvkFileVersion(int AVersion)
{
    return AVersion > 4;
}

TZvk4DocumentLoadResult ABC_LoadDocumentFile(const QString& AFileName, QString& AText)
{
    AText.clear();
    QStringList lines;
    if (!QFileInfo::exists(AFileName) || !ABC_ReadFileLines(AFileName, lines))
        return dlrUnreadable;
    // Filled before the first line is checked, so a caller still gets the text of a file that is
    // then refused. The text ends with a CR even if the file had no final break.
    AText = ABC_NormalizeLineBreaks(ABC_JoinLinesWithCRLF(lines));
    if (lines.isEmpty() || !ABC_FirstLineIsReadable(lines.first()))
        return dlrUnreadable;
    // The strict test applies to the .zvkabc suffix in any letter case; files with other suffixes
    // pass on the readable test alone.
    if (QFileInfo(AFileName).suffix().compare(QStringLiteral("zvkabc"), Qt::CaseInsensitive) == 0
        && !ABC_FirstLineIsWellFormed(lines.first()))
        return dlrFirstLineBad;
    return dlrOK;
}

bool ABC_SaveDocumentFile(const QString& AFileName, const QString& AText)
{
    const QStringList lines = ABC_SplitTextToLines(AText);
    // An empty text is refused before the file is touched. A text holding a single break is one
    // empty line and is written.
    if (lines.isEmpty())
        return false;
    return ABC_WriteFileLines(AFileName, lines);
}

// --- section headers -------------------------------------------------------------

bool ABC_LineIsSectionHeader(const QString& ALine)
{
    const TQXRange all(0, int(ALine.size()));
    const TQXRange r = ABC_Scan_TrimRange(ALine, all);
    // The length is tested first, so a blank line never reaches at() and a lone "." is no header.
    if (r.Length < 2 || ALine.at(r.StartIndex) != QChar('.'))
        return false;
    return ABC_Scan_RangeIsLetterOrDigit(ALine, TQXRange(r.StartIndex + 1, r.Length - 1));
}

bool ABC_LineToSectionType(const QString& ALine, TZvk4ABCSectionType& ASection)
{
    if (!ABC_LineIsSectionHeader(ALine))
        return false;
    const TQXRange r = ABC_Scan_TrimRange(ALine, TQXRange(0, int(ALine.size())));
    int index = -1;
    int endPos = -1;
    if (!ABC_Scan_MatchLongestKeyword(ALine, r, ABC_SectionHeaders(), true, true, index, endPos))
        return false;
    // The keyword must reach the end of the trimmed line; a longer name that merely begins with a
    // known one is refused. ASection is left unchanged on each false return.
    if (endPos != r.GetEndIndex())
        return false;
    ASection = TZvk4ABCSectionType(index);
    return true;
}
