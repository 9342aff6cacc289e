/*
 * Estimates how many symbols a document text would make and compares that with an adjustable
 * bound. ABC_TooManySymbols settles short texts by length alone and passes longer ones to
 * ABC_QuickSymbolCount. That walks the lines, lets each section header choose how the following
 * lines count, and leaves voice lines to CountPieces. The check and the message read the same
 * bound.
 */
#include "document/ZvkABCSymbolBound.h"

#include "document/ZvkABCDocumentText.h"

namespace {

int GMaxSymbolCount = cABCMaxSymbolCount;

bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The pieces of a line as the voice reader splits it: at spaces and tabs outside braces.
qint64 CountPieces(QStringView ALine)
{
    qint64 n = 0;
    bool bInPiece = false;
    int depth = 0;
    for (const QChar c : ALine)
    {
        // Blanks inside braces do not separate: "C {a b} D" gives 3 pieces.
        const bool bSeparator = depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('\t'));
        if (!bSeparator && !bInPiece)
            ++n;
        bInPiece = !bSeparator;
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && depth > 0)
            --depth;
    }
    return n;
}

QStringView Trimmed(QStringView ALine)
{
    qsizetype start = 0;
    qsizetype end = ALine.size();
    while (start < end && IsBlank(ALine[start]))
        ++start;
    while (end > start && IsBlank(ALine[end - 1]))
        --end;
    return ALine.mid(start, end - start);
}

enum class TCounted
{
    None,
    Pieces,
    Lines,
};

} // namespace

int ABC_MaxSymbolCount()
{
    return GMaxSymbolCount;
}

void ABC_SetMaxSymbolCount(int AValue)
{
    GMaxSymbolCount = AValue < 1 ? cABCMaxSymbolCount : AValue;
}

QString ABC_TooManySymbolsMessage()
{
    return QStringLiteral("文档太大，无法排版：超过 %1 个符号").arg(ABC_MaxSymbolCount());
}

qint64 ABC_QuickSymbolCount(QStringView AText, qint64 AStopAbove)
{
    qint64 count = 0;
    TCounted counted = TCounted::None;
    qsizetype pos = 0;
    const qsizetype size = AText.size();
    // The limit is tested between lines, so the result can exceed AStopAbove by more than one; it
    // tells that the limit was passed, not the full total.
    while (pos < size && count <= AStopAbove)
    {
        qsizetype end = pos;
        while (end < size && !IsLineBreak(AText[end]))
            ++end;
        const QStringView line = Trimmed(AText.mid(pos, end - pos));
        // A break of CR LF ends one line.
        pos = end + (end + 1 < size && AText[end] == QLatin1Char('\r') && AText[end + 1] == QLatin1Char('\n') ? 2 : 1);
        if (line.isEmpty())
            continue;
        // The test of the first character spares other lines the conversion to a QString.
        if (line.front() == QLatin1Char('.') && ABC_LineIsSectionHeader(line.toString()))
        {
            TZvk4ABCSectionType section = astOptions;
            // A header of a section that is not counted, or not recognised, also ends the counting
            // of the one before it.
            counted = TCounted::None;
            if (ABC_LineToSectionType(line.toString(), section))
            {
                if (section == astVoice)
                    counted = TCounted::Pieces;
                else if (section == astAttachments || section == astPage)
                    counted = TCounted::Lines;
            }
            continue;
        }
        if (counted == TCounted::Pieces)
            count += CountPieces(line);
        else if (counted == TCounted::Lines)
            ++count;
    }
    return count;
}

bool ABC_TooManySymbols(QStringView AText)
{
    // Every counted symbol takes at least one character: a text no longer than the bound needs
    // no count, which keeps the count off the compile of every ordinary document.
    if (AText.size() <= ABC_MaxSymbolCount())
        return false;
    return ABC_QuickSymbolCount(AText, ABC_MaxSymbolCount()) > ABC_MaxSymbolCount();
}
