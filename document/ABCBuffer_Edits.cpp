// Section edits of the document buffer: each computes text replacements against the
// buffer's text and applies nothing.

#include "document/TrecZvk4ABCTextReplaceItem.h"

#include "document/TZvk4ABCBuffer.h"

#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionTitle.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <cmath>

namespace
{

// The one line break used in the buffer's text; the helpers below test for it and build new lines
// with it.
const QChar cCR(13);

// The empty test comes first because back() must not be called on an empty string.
bool TextEndsWithBreak(const QString& AText)
{
    return !AText.isEmpty() && AText.back() == cCR;
}

// The item with its new text in memory form (CR breaks only).
void SetInsert(TrecZvk4ABCTextReplaceItem& AItem, int APos, const QString& AText)
{
    AItem.InitializeForInsert(APos, ABC_NormalizeLineBreaks(AText));
}

void SetReplace(TrecZvk4ABCTextReplaceItem& AItem, const TQXRange& ARange, const QString& AText)
{
    AItem.InitializeForReplace(ARange, ABC_NormalizeLineBreaks(AText));
}

// AText inserted at the start of the line after ALine. After a last line without a break
// the text begins with one, so it never joins that line.
void InsertAfterLine(const TZvk4ABCBuffer& ABuffer, int ALine, const QString& AText, TrecZvk4ABCTextReplaceItem& AItem)
{
    // Without a next line start the item is left as it was. Callers therefore set it to invalid
    // beforehand, and an impossible line yields an invalid item instead of an edit at a wrong
    // place.
    const int pos = ABuffer.GetNextLineStart(ALine);
    if (pos < 0)
        return;
    // When the text ends in "a" without a break, inserting "b" and CR puts CR, "b", CR after it.
    // With a final break present the text goes in unchanged.
    const bool bGlued = ALine == ABuffer.GetABCLinesCount() - 1 && !TextEndsWithBreak(ABuffer.GetABCText());
    SetInsert(AItem, pos, bGlued ? cCR + AText : AText);
}

// A new section at the end of the text: CR, header, CR, then ABody.
void AppendSection(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection, const QString& ABody,
                   TrecZvk4ABCTextReplaceItem& AItem)
{
    // The leading CR ends a last line that has no break. When the text already ends with one, it
    // leaves an empty line before the new header.
    SetInsert(AItem, int(ABuffer.GetABCText().size()), cCR + ABC_SectionHeader(ASection) + cCR + ABody);
}

// True also when the buffer reports no keyword at all, whichever section is asked for. The lyrics
// section has its own range method and cannot go through the general one.
bool SectionIsMissing(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection)
{
    const TQXRange lines =
        ASection == astWords ? ABuffer.GetLineIndexRange_SectionLyrics() : ABuffer.GetSectionLineIndexRange(ASection);
    return ABuffer.NoKeyWord() || lines.IsInvalidOrEmpty();
}

// The trimmed line, as the section readers get it.
TQXRange LinePiece(const TZvk4ABCBuffer& ABuffer, int ALineIndex)
{
    // The array of pieces is indexed by line but its size is tested separately, so a line it does
    // not cover gives an invalid range. Of several pieces on a line only the first is returned.
    if (!ABuffer.CheckLineIndex(ALineIndex) || ALineIndex >= ABuffer.NonCommentRangesArrayArray.size())
        return TQXRange::Invalid();
    const QList<TQXRange>& pieces = ABuffer.NonCommentRangesArrayArray[ALineIndex];
    return pieces.isEmpty() ? TQXRange::Invalid() : pieces.first();
}

// From the ".Title" header's name to the end of the last title item read; the name alone
// when no item reads; invalid when the section is missing.
TQXRange TitleItemsRange(const TZvk4ABCBuffer& ABuffer)
{
    // Starts as the section name alone and can only grow from here.
    TQXRange all = ABuffer.Section_Title.ABCTextRange_SectionName;
    const TQXRange lines = ABuffer.GetLineIndexRange_SectionTitle();
    if (!all.IsValid() || !ABuffer.CheckLineIndex(lines))
        return TQXRange::Invalid();
    const QString& text = ABuffer.GetABCText();
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        const TQXRange piece = LinePiece(ABuffer, i);
        // Skips lines without content and the header line itself, whose piece does not start after
        // the name.
        if (piece.IsInvalidOrEmpty() || piece.StartIndex <= all.StartIndex)
            continue;
        TZvk4ABCTokenItems tokens;
        TrecZVk4SectionTitleItem item;
        int endPos = -1;
        // A line that does not parse is passed over without stopping the search. If a later line
        // parses, the range reaches to that one, and the unread line between them is replaced
        // along with the rest.
        if (ABC_SectionTitle_ParseItem(text, piece, tokens, endPos, item) && endPos > all.GetEndIndex())
            all.SetEndIndex(endPos);
    }
    return all;
}

// Index of the first item whose kind AIsSameKind accepts, -1 when none.
template <typename TItem, typename TPred>
int IndexOfSameKind(const QList<TItem>& AItems, TPred AIsSameKind)
{
    // Items without a valid text range are skipped because callers use the found item's range as
    // the place to replace. With duplicates the first one wins.
    for (int i = 0; i < int(AItems.size()); ++i)
        if (AItems[i].IsValid() && AItems[i].Header.ABCTextRange.IsValid() && AIsSameKind(AItems[i]))
            return i;
    return -1;
}

// ARange is written only on a hit, so a caller that passes an invalid range can go on using it as
// the sign for "not there".
bool FontUsageIsPresent(const TrecZvk4ABCParseInfo_Section_Fonts& ASection, TZvk4FontUsage AUsage, TQXRange& ARange)
{
    const int i = IndexOfSameKind(ASection.Buffer,
                                  [AUsage](const TrecZvk4ABCParseInfo_FontInfo& f) { return f.FontUsage == AUsage; });
    if (i < 0)
        return false;
    ARange = ASection.Buffer[i].Header.ABCTextRange;
    return true;
}

// Replaces the item of the same kind (ASameKindRange valid), else adds the item line at the
// end of the section, creating the section when it is missing.
void EditSectionItem(const TZvk4ABCBuffer& ABuffer, TZvk4ABCSectionType ASection, int ALastNonEmptyLine,
                     const TQXRange& ASameKindRange, const QString& AItemText, TrecZvk4ABCTextReplaceItem& AItem)
{
    // The missing section is tested first, since the other two branches need lines that exist.
    // Those that add a line bring its break with them, while a replacement brings none and leaves
    // the break behind the old item in place.
    if (SectionIsMissing(ABuffer, ASection))
        AppendSection(ABuffer, ASection, AItemText + cCR, AItem);
    else if (ASameKindRange.IsValid())
        SetReplace(AItem, ASameKindRange, AItemText);
    else
        InsertAfterLine(ABuffer, ALastNonEmptyLine, AItemText + cCR, AItem);
}

// Deletions of the blank lines between a section's header line and its last line.
bool RemoveBlankLines(const TZvk4ABCBuffer& ABuffer, const TQXRange& ASectionAll, const TQXRange& ALines,
                      TZvk4ABCTextReplaceItems& AItems)
{
    // Cleared before the tests, so a false result comes with an empty list.
    AItems.clear();
    // The section's text range only tells whether the section is there; the work below goes by
    // line numbers. A single line is just the header and leaves nothing to remove.
    if (ASectionAll.IsInvalidOrEmpty() || !ABuffer.CheckLineIndex(ALines) || ALines.Length <= 1)
        return false;
    const QString& text = ABuffer.GetABCText();
    for (int i = ALines.StartIndex + 1; i < ALines.GetEndIndex(); ++i)
    {
        TQXRange range = ABuffer.LineRangeArray[i];
        // Characters with a code up to 32 count as blank, which covers spaces, tabs and the CR. An
        // empty range skips the loop and stays blank.
        bool bBlank = true;
        for (int k = range.StartIndex; k <= range.GetEndIndex() && bBlank; ++k)
            bBlank = text[k].unicode() <= 32;
        if (!bBlank)
            continue;
        // A range that stops before its break is made one longer, so the break goes too and the
        // line really disappears. Two spaces at 20 and 21 become a length of 3 with the CR at 22;
        // an empty line at 20 becomes length 1. The empty test must come first, as such a range
        // has no last character to read. A break does follow, since the last line is never handled
        // here.
        if (range.IsInvalidOrEmpty() || text[range.GetEndIndex()] != cCR)
            range.Length += 1;
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForDelete(range);
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.isEmpty();
}

} // namespace

// --- ".Voice" ---------------------------------------------------------------------------------

void TZvk4ABCBuffer::SectionVoice_AppendSymbol(const QString& ASymbolText,
                                               TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    const QString symbol = ABC_NormalizeLineBreaks(ASymbolText);
    // Text without any keyword has no sections to respect, so the symbol goes bare to its end,
    // with neither a header nor a "$". This must precede the next test, which would also be true
    // here and would create a section.
    if (NoKeyWord())
    {
        SetInsert(ATextReplaceItem, int(FABCText.size()), symbol);
        return;
    }
    if (SectionIsMissing(*this, astVoice))
    {
        // For a symbol "A" the appended text is CR, the header, CR, "A $", CR and one more CR,
        // which leaves an empty line at the end.
        AppendSection(*this, astVoice, symbol + QStringLiteral(" $") + cCR + cCR, ATextReplaceItem);
        return;
    }
    const int last = GetLastNonEmptyLine_SectionVoice();
    // The new line follows the last non-empty line of the section, so trailing blank lines stay
    // behind it. Once the section holds symbols, a "$" is added only to a text that has none: "A"
    // becomes "A $ ", while "A $" stays as it is.
    if (Section_Voice.BufferIsEmpty())
        InsertAfterLine(*this, last, symbol + QStringLiteral(" $") + cCR, ATextReplaceItem);
    else if (symbol.contains(QChar('$')))
        InsertAfterLine(*this, last, symbol + cCR, ATextReplaceItem);
    else
        InsertAfterLine(*this, last, symbol + QStringLiteral(" $ ") + cCR, ATextReplaceItem);
}

void TZvk4ABCBuffer::SectionVoice_SetNewABCText(const QString& NewABCText,
                                                TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    // The range spans all the section's lines, and the first of them is the header line, so
    // NewABCText has to contain the header as well.
    const TQXRange range = GetABCTextRangeFromLineRange(GetLineIndexRange_SectionVoice());
    if (range.IsInvalidOrEmpty())
        return;
    // Normalised before the break test below, which knows only CR. An empty text stays empty and
    // gets no break added.
    QString text = ABC_NormalizeLineBreaks(NewABCText);
    // The section ended with a break: keep one, so the next section stays on its own line.
    if (FABCText[range.GetEndIndex()] == cCR && !text.isEmpty() && !TextEndsWithBreak(text))
        text += cCR;
    ATextReplaceItem.InitializeForReplace(range, text);
}

int TZvk4ABCBuffer::SectionVoice_GetInsertPosWhenBufferIsEmtpy() const
{
    // Here -1 means that the section has symbols and the other position method applies.
    if (!Section_Voice.BufferIsEmpty())
        return -1;
    const TQXRange all = Section_Voice.ABCTextRange_All;
    // Without a section the position is the start of the text.
    if (all.IsInvalidOrEmpty())
        return 0;
    // Steps over one character after the section's end: an end at 9 gives 11. In a text of 10
    // characters the result is held to 10, the end of the text.
    return qMin(all.GetEndIndex() + 2, int(FABCText.size()));
}

int TZvk4ABCBuffer::SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const
{
    // Guards back() below; for an empty buffer the method above gives the position instead.
    if (Section_Voice.BufferIsEmpty())
        return -1;
    // The position directly behind the last symbol: one that ends at 9 gives 10.
    return Section_Voice.Buffer.back()->Header.ABCTextRange.GetEndIndex() + 1;
}

// --- ".Attachments" ---------------------------------------------------------------------------

void TZvk4ABCBuffer::SectionAttachments_AddItem(const TrecZvk4SectionItem_Attachments& NewItem,
                                                TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    // Set first, so the item is invalid unless one of the branches below fills it.
    ATextReplaceItem.SetToInvalid();
    // The closing break serves both branches: the item becomes a line of its own whether a section
    // is created or extended.
    const QString itemText = NewItem.ToABCText() + cCR;
    if (SectionIsMissing(*this, astAttachments))
        AppendSection(*this, astAttachments, itemText, ATextReplaceItem);
    else
        InsertAfterLine(*this, GetLastNonEmptyLine_SectionAttachments(), itemText, ATextReplaceItem);
}

// --- ".Page" ----------------------------------------------------------------------------------

void TZvk4ABCBuffer::SectionPage_AddItem(const TrecZvk4SectionItem_Page& NewItem,
                                         TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    const QString itemText = NewItem.ToABCText() + cCR;
    // A page item is always added, never matched against those present, unlike the options and
    // fonts below.
    if (SectionIsMissing(*this, astPage))
        AppendSection(*this, astPage, itemText, ATextReplaceItem);
    else
        InsertAfterLine(*this, GetLastNonEmptyLine_SectionPage(), itemText, ATextReplaceItem);
}

// --- ".Options" and ".Fonts" ---------------------------------------------------------------------

void TZvk4ABCBuffer::SectionOptions_EditItem(const TrecZvk4ABCParseInfo_OptionItem& NewItem,
                                             TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    // Only the item type is compared, so an option with another value is replaced instead of added
    // a second time. Further items of the same type after the first stay untouched.
    const int i = IndexOfSameKind(Section_Options.Buffer, [&NewItem](const TrecZvk4ABCParseInfo_OptionItem& o) {
        return o.ItemType == NewItem.ItemType;
    });
    const TQXRange sameKind = i < 0 ? TQXRange::Invalid() : Section_Options.Buffer[i].Header.ABCTextRange;
    EditSectionItem(*this, astOptions, GetLastNonEmptyLine_SectionOptions(), sameKind, NewItem.ToABCText(),
                    ATextReplaceItem);
}

void TZvk4ABCBuffer::SectionFonts_EditItem(const TrecZvk4ABCParseInfo_FontInfo& NewItem,
                                           TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    TQXRange sameKind = TQXRange::Invalid();
    // The result can be ignored: on a miss sameKind stays invalid, which EditSectionItem takes as
    // the order to add a line.
    FontUsageIsPresent(Section_Fonts, NewItem.FontUsage, sameKind);
    EditSectionItem(*this, astFonts, GetLastNonEmptyLine_SectionFonts(), sameKind, NewItem.ToABCText(),
                    ATextReplaceItem);
}

void TZvk4ABCBuffer::SectionFonts_UpdateAllTitleBlockFonts(TZvk4ABCTextReplaceItems& ATextReplaceItems,
                                                           float AScale) const
{
    // This order is also the order in which fonts new to the section are written.
    SectionFonts_UpdateFonts({fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy,
                              fuExpression},
                             ATextReplaceItems, AScale);
}

void TZvk4ABCBuffer::SectionFonts_UpdateFonts(const QList<TZvk4FontUsage>& AUsages,
                                              TZvk4ABCTextReplaceItems& ATextReplaceItems, float AScale) const
{
    // Emptied before the font test, so without a music font the caller gets no replacements.
    ATextReplaceItems.clear();
    if (gZvk4MusicFont == nullptr)
        return;
    const TrecZvk4FontInfos fonts = gZvk4MusicFont->GetFontInfos();
    const bool bMissing = SectionIsMissing(*this, astFonts);
    // Items new to the section go in together, in usage order, so a missing section gets
    // one header and the lines keep their order.
    QString newLines;
    for (const TZvk4FontUsage usage : AUsages)
    {
        TrecZvk4ABCParseInfo_FontInfo item;
        item.SetToInvalid();
        item.FontUsage = usage;
        item.FontInfo = fonts[usage];
        // Scales the item's own copy, not the music font: a size of 12 with AScale 1.5 is written
        // as 18.
        item.FontInfo.Size *= AScale;
        // Written as a negated comparison so that NaN is rejected too; infinity needs the separate
        // test. A usage without a family name or with a bad size is left out, and its present line
        // in the section is kept.
        if (item.FontInfo.FamilyName.isEmpty() || !(item.FontInfo.Size > 0.0f) || !std::isfinite(item.FontInfo.Size))
            continue;
        TQXRange sameKind = TQXRange::Invalid();
        // Fonts already present each get a replacement of their own, while the rest are collected
        // into newLines.
        if (!bMissing && FontUsageIsPresent(Section_Fonts, usage, sameKind))
        {
            TrecZvk4ABCTextReplaceItem replace;
            SetReplace(replace, sameKind, item.ToABCText());
            ABC_TextReplaceItems_Add(ATextReplaceItems, replace);
        }
        else
            newLines += item.ToABCText() + cCR;
    }
    // When each usage was replaced or skipped there is nothing to insert, and no empty section is
    // created.
    if (newLines.isEmpty())
        return;
    TrecZvk4ABCTextReplaceItem insert;
    insert.SetToInvalid();
    if (bMissing)
        AppendSection(*this, astFonts, newLines, insert);
    else
        InsertAfterLine(*this, GetLastNonEmptyLine_SectionFonts(), newLines, insert);
    ABC_TextReplaceItems_Add(ATextReplaceItems, insert);
}

// --- ".Title" ---------------------------------------------------------------------------------

void TZvk4ABCBuffer::SectionTitle_EditTitleBlock(const TrecZvk4SectionTitleBuffer& NewTitleBlock,
                                                 TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    if (SectionIsMissing(*this, astTitle))
    {
        // AppendSection writes the header, so the block is asked for with false here. The
        // replacement further down starts at the section name and asks with true.
        AppendSection(*this, astTitle, NewTitleBlock.ToABCText(false) + cCR, ATextReplaceItem);
        return;
    }
    TQXRange range = TitleItemsRange(*this);
    // The item stays invalid when the section's name has no usable range.
    if (range.IsInvalidOrEmpty())
        return;
    const QString text = NewTitleBlock.ToABCText(true);
    // The new text brings the break of its last line: take the old one with the range, so
    // every edit does not add an empty line.
    const int after = range.GetEndIndex() + 1;
    // With the range at 0 to 9 and a CR at 10, the length grows from 10 to 11. At the end of the
    // text, or when the new text has no final break, the range stays as it is.
    if (TextEndsWithBreak(text) && after < int(FABCText.size()) && FABCText[after] == cCR)
        range.Length += 1;
    SetReplace(ATextReplaceItem, range, text);
}

// --- ".Words" ---------------------------------------------------------------------------------

void TZvk4ABCBuffer::SectionLyrics_AppendLyricsVerse(const QString& ABCText_LyricsVerse,
                                                     TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    if (SectionIsMissing(*this, astWords))
    {
        // The verse ends the whole text here and gets no break after it; inserted into an existing
        // section, it gets one.
        AppendSection(*this, astWords, ABCText_LyricsVerse, ATextReplaceItem);
        return;
    }
    const int last = GetLastNonEmptyLine_SectionLyrics();
    // Without a non-empty line to follow, the item stays invalid and nothing is added.
    if (last >= 0)
        InsertAfterLine(*this, last, ABCText_LyricsVerse + cCR, ATextReplaceItem);
}

// --- blank lines and comments -------------------------------------------------------------------

bool TZvk4ABCBuffer::FormatSectionVoice_RemoveBlankLines(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The header line and the last line of the section are kept, whatever they contain.
    return RemoveBlankLines(*this, Section_Voice.ABCTextRange_All, GetLineIndexRange_SectionVoice(), TextReplaceItems);
}

bool TZvk4ABCBuffer::FormatSectionAttachments_RemoveBlankLines(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return RemoveBlankLines(*this, Section_Attachments.ABCTextRange_All, GetLineIndexRange_SectionAttachments(),
                            TextReplaceItems);
}

bool TZvk4ABCBuffer::FormatSectionPage_RemoveBlankLines(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return RemoveBlankLines(*this, Section_Page.ABCTextRange_All, GetLineIndexRange_SectionPage(), TextReplaceItems);
}

bool TZvk4ABCBuffer::FormatSectionVoice_RemoveComment(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return false;
}
