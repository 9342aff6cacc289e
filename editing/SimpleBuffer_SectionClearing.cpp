// Whole sections of the document text emptied, and the unread pieces of the voice section
// blanked out.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"

#include <initializer_list>

namespace
{
// Works out the replacements that empty sections of the ABC text down to their header, and those
// that blank out pieces of the voice section that could not be read. CanClearSection does the work
// for one section; the methods for several sections run it over a fixed list and skip sections
// that can't be cleared. The text itself is not changed here, as the results are replace items for
// the caller.
const QChar cCR = QLatin1Char('\r');

// The line without its line break.
QString LineWithoutBreak(const TZvk4ABCBuffer& ABuffer, int ALineIndex)
{
    QString s = ABuffer.GetABCTextOfLine(ALineIndex);
    while (s.endsWith(cCR) || s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

// The lyrics section has its own line query; the others share the general one.
TQXRange SectionLines(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection)
{
    return ASection == astWords ? ABuffer.GetLineIndexRange_SectionLyrics() : ABuffer.GetSectionLineIndexRange(ASection);
}
} // namespace

bool TZvk4SimpleBuffer::CanClearSection(TZvk4ABCSectionType Section, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!FABCBuffer)
        return false;
    const TZvk4ABCBuffer& Buffer = *FABCBuffer;
    TQXRange Range = Buffer.GetSectionABCTextRange(Section);
    if (Range.IsInvalidOrEmpty())
        return false;
    const TQXRange Lines = SectionLines(Buffer, Section);
    // Unread lines after the last item read go too, up to the end of the section's last
    // non-empty line (its line break stays).
    if (Buffer.CheckLineIndex(Lines))
    {
        for (int i = Lines.GetEndIndex(); i >= Lines.StartIndex; --i)
        {
            if (!Buffer.LineIsNonEmpy(i))
                continue;
            // The last character of the line's text, without its break. A line starting at 200
            // with 12 characters ends at 211, so a range ending at 205 grows to 211. The range is
            // only ever extended, never cut.
            const int End = Buffer.LineRangeArray[i].StartIndex + int(LineWithoutBreak(Buffer, i).size()) - 1;
            if (End > Range.GetEndIndex())
                Range.SetEndIndex(End);
            break;
        }
    }
    QString NewText = ABC_SectionHeader(Section) + cCR;
    // An emptied title section keeps its first line that mentions LinePos, if there is one.
    if (Section == astTitle && Buffer.CheckLineIndex(Lines))
    {
        for (int i = Lines.StartIndex; i <= Lines.GetEndIndex(); ++i)
        {
            const QString Line = LineWithoutBreak(Buffer, i);
            if (Line.contains(QStringLiteral("LinePos")))
            {
                NewText += Line + cCR + cCR;
                break;
            }
        }
    }
    else if (Section == astVoice)
        NewText += QStringLiteral(" $") + cCR + cCR;
    TextReplaceItem.InitializeForReplace(Range, NewText);
    return true;
}

namespace
{
// The sections that could be cleared, in the order given.
bool ClearSections(const TZvk4SimpleBuffer& AModel, std::initializer_list<TZvk4ABCSectionType> ASections,
                   TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem Item;
    // One Item serves all sections, since CanClearSection resets it on entry and it is appended
    // only after success.
    for (const TZvk4ABCSectionType Section : ASections)
        if (AModel.CanClearSection(Section, Item))
            TextReplaceItems.append(Item);
    return !TextReplaceItems.isEmpty();
}
} // namespace

bool TZvk4SimpleBuffer::CanClearSections_AllDoctions(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return ClearSections(*this, {astOptions, astFonts}, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanClearSections_ForMakeTemplate(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return ClearSections(*this, {astTitle, astVoice, astWords, astAttachments, astPage}, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanClearSection_Page(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return CanClearSection(astPage, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanCleanupInvalidABCText_SectionVoice(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                              int& InvalidPieceCount_Total,
                                                              int& InvalidPieceCount_IncludeNonSpace) const
{
    TextReplaceItems.clear();
    InvalidPieceCount_Total = 0;
    InvalidPieceCount_IncludeNonSpace = 0;
    if (!FABCBuffer)
        return false;
    // The call also fills the count of pieces that hold more than spaces.
    const QList<TQXRange> Pieces = FABCBuffer->GetInvalidPieceArray_SectionVoice(InvalidPieceCount_IncludeNonSpace);
    InvalidPieceCount_Total = int(Pieces.size());
    TrecZvk4ABCTextReplaceItem Item;
    for (const TQXRange& Piece : Pieces)
    {
        // A space rather than nothing keeps the text on both sides of the piece from running
        // together.
        Item.InitializeForReplace(Piece, QStringLiteral(" "));
        TextReplaceItems.append(Item);
    }
    return InvalidPieceCount_Total > 0;
}
