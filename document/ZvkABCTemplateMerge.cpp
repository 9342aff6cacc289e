#include "document/ZvkABCTemplateMerge.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"

namespace
{

const QChar cCR(13);

// The template's lines after the section header, up to its last non-blank line.
QStringList TemplateSectionBody(const QStringList& ALines, TZvk4ABCSectionType ASection)
{
    const TQXRange range = TZvk4ABCBuffer::GetSectionLineRange(ALines, ASection);
    if (range.IsInvalidOrEmpty())
        return {};
    int last = range.GetEndIndex();
    while (last > range.StartIndex && ALines[last].trimmed().isEmpty())
        --last;
    return ALines.mid(range.StartIndex + 1, last - range.StartIndex);
}

QString LinesWithBreaks(const QStringList& ALines)
{
    QString s;
    for (const QString& line : ALines)
        s += line + cCR;
    return s;
}

int LineStart(const TZvk4ABCBuffer& ABuffer, int ALine)
{
    return ABuffer.LineRangeArray[ALine].StartIndex;
}

// The text of lines AFirst to ALast with the break after the last one, when it has one.
TQXRange LinesRange(const TZvk4ABCBuffer& ABuffer, int AFirst, int ALast)
{
    const int start = LineStart(ABuffer, AFirst);
    return TQXRange(start, ABuffer.GetNextLineStart(ALast) - start);
}

// A line's text without its break.
TQXRange LineContentRange(const TZvk4ABCBuffer& ABuffer, int ALine)
{
    const QString& text = ABuffer.GetABCText();
    const int start = LineStart(ABuffer, ALine);
    int end = ABuffer.GetNextLineStart(ALine);
    if (end > start && text.at(end - 1) == cCR)
        --end;
    return TQXRange(start, end - start);
}

void Replace(TZvk4ABCTextReplaceItems& AItems, const TQXRange& ARange, const QString& ANewText)
{
    TrecZvk4ABCTextReplaceItem item;
    if (ARange.Length == 0)
        item.InitializeForInsert(ARange.StartIndex, ANewText);
    else
        item.InitializeForReplace(ARange, ANewText);
    ABC_TextReplaceItems_Add(AItems, item);
}

// Where a missing section goes: before the header of the first section that follows it in a
// document; -1 when none does (then at the end).
int InsertLineForMissingSection(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection)
{
    for (int i = 0; i < ABuffer.GetABCLinesCount(); ++i)
    {
        TZvk4ABCSectionType type;
        if (ABC_LineToSectionType(ABuffer.GetABCTextOfLine(i).trimmed(), type) && int(type) > int(ASection))
            return i;
    }
    return -1;
}

struct TInsertion
{
    int Pos = -1;
    QString Text;
};

// The document's section body (the lines after its header up to its last non-empty line) gives
// way to ABody; a missing section is added to AInsertions.
void ReplaceSectionBody(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection, const QStringList& ABody,
                        TZvk4ABCTextReplaceItems& AItems, QList<TInsertion>& AInsertions)
{
    const QString& text = ABuffer.GetABCText();
    const TQXRange lines = ABuffer.GetSectionLineIndexRange(ASection);
    if (!ABuffer.CheckLineIndex(lines) || lines.IsInvalidOrEmpty())
    {
        if (ABody.isEmpty())
            return;
        const QString section = ABC_SectionHeader(ASection) + cCR + LinesWithBreaks(ABody) + cCR;
        const int line = InsertLineForMissingSection(ABuffer, ASection);
        TInsertion insertion;
        if (line >= 0)
        {
            insertion.Pos = LineStart(ABuffer, line);
            insertion.Text = section;
        }
        else
        {
            insertion.Pos = int(text.size());
            const bool bGlued = !text.isEmpty() && text.back() != cCR;
            insertion.Text = (bGlued ? QString(cCR) : QString()) + cCR + section;
        }
        if (!AInsertions.isEmpty() && AInsertions.back().Pos == insertion.Pos)
            AInsertions.back().Text += insertion.Text;
        else
            AInsertions.append(insertion);
        return;
    }
    const int header = lines.StartIndex;
    int last = header;
    for (int i = header + 1; i <= lines.GetEndIndex(); ++i)
        if (ABuffer.LineIsNonEmpy(i))
            last = i;
    QString newText = LinesWithBreaks(ABody);
    if (last == header)
    {
        if (newText.isEmpty())
            return;
        const int pos = ABuffer.GetNextLineStart(header);
        const bool bGlued = pos == int(text.size()) && !text.isEmpty() && text.back() != cCR;
        if (bGlued)
            newText = cCR + newText.chopped(1);
        Replace(AItems, TQXRange(pos, 0), newText);
        return;
    }
    const TQXRange old = LinesRange(ABuffer, header + 1, last);
    // The last line of the text keeps having no break.
    if (old.GetEndIndex() + 1 == int(text.size()) && text.back() != cCR && newText.endsWith(cCR))
        newText.chop(1);
    if (text.mid(old.StartIndex, old.Length) != newText)
        Replace(AItems, old, newText);
}

bool IsLinePosLine(const QString& ALine)
{
    return ALine.trimmed().startsWith(QStringLiteral("LinePos"), Qt::CaseInsensitive);
}

// The template's "LinePos" line in place of the document's; a template without one leaves the
// document without one too. A document without a title section is left as it is.
void ReplaceTitleLinePos(const TZvk4ABCBuffer& ABuffer, const QStringList& ATemplateLines,
                         TZvk4ABCTextReplaceItems& AItems)
{
    const TQXRange lines = ABuffer.GetLineIndexRange_SectionTitle();
    if (!ABuffer.CheckLineIndex(lines) || lines.IsInvalidOrEmpty())
        return;
    const QString linePos =
        TZvk4ABCBuffer::GetTextOfTitleLinePos(ATemplateLines,
                                              TZvk4ABCBuffer::GetSectionLineRange(ATemplateLines, astTitle));
    const int header = lines.StartIndex;
    int last = header;
    for (int i = header + 1; i <= lines.GetEndIndex(); ++i)
    {
        if (IsLinePosLine(ABuffer.GetABCTextOfLine(i)))
        {
            if (linePos.isEmpty())
                Replace(AItems, LinesRange(ABuffer, i, i), QString());
            else
            {
                const TQXRange content = LineContentRange(ABuffer, i);
                if (ABuffer.GetABCText().mid(content.StartIndex, content.Length) != linePos)
                    Replace(AItems, content, linePos);
            }
            return;
        }
        if (ABuffer.LineIsNonEmpy(i))
            last = i;
    }
    if (linePos.isEmpty())
        return;
    const QString& text = ABuffer.GetABCText();
    const int pos = ABuffer.GetNextLineStart(last);
    const bool bGlued = pos == int(text.size()) && !text.isEmpty() && text.back() != cCR;
    Replace(AItems, TQXRange(pos, 0), bGlued ? cCR + linePos : linePos + cCR);
}

} // namespace

bool ABC_TemplateMerge_GetReplaceItems(const TZvk4ABCBuffer& ABuffer, const QStringList& ATemplateLines,
                                       TZvk4ABCTextReplaceItems& AItems)
{
    AItems.clear();
    QList<TInsertion> insertions;
    ReplaceSectionBody(ABuffer, astOptions, TemplateSectionBody(ATemplateLines, astOptions), AItems, insertions);
    ReplaceSectionBody(ABuffer, astFonts, TemplateSectionBody(ATemplateLines, astFonts), AItems, insertions);
    ReplaceTitleLinePos(ABuffer, ATemplateLines, AItems);
    for (const TInsertion& insertion : insertions)
        Replace(AItems, TQXRange(insertion.Pos, 0), insertion.Text);
    return !AItems.isEmpty();
}
