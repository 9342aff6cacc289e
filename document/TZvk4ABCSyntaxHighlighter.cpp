/*
 * Turns a parsed document buffer into text colours and shows them on the lines of a text document.
 * A pass starts with BeginPass, which gives each character a small index into a shared list of
 * formats; SetRangeFormat overwrites those indexes range by range, and EndPass hands the result to
 * the block layouts. ColourBuffer only decides which range gets which look and reports it through
 * a callback, so it doesn't touch the stored indexes itself. Between passes DocumentContentsChange
 * shifts the indexes along with edits, and highlightBlock replays them without parsing anything.
 */
#include "document/TZvk4ABCSyntaxHighlighter.h"

#include "document/TZvk4ABCBuffer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// One row of a look table: tokens of aType get this colour and style. The first matching row wins,
// so a second row for the same type would have no effect.
struct TTokenLook
{
    TZvk4ABCTokenType aType;
    TGPColor Color;
    TFontStyles Style;
};

constexpr TFontStyles cRegular = 0;

const TTokenLook cOptionLooks[] = {
    {ttOpionName, clSynFuchsia, cRegular},
    {ttOptionValue, clSynBlue, cRegular},
};

const TTokenLook cFontLooks[] = {
    {ttFontUsage, clSynFuchsia, cRegular}, {ttString, clSynBlue, cRegular}, {ttNumber, clSynBlue, fsBold},
    {ttBool, clSynNavy, cRegular},         {ttFontStyle, clSynBlack, cRegular},
};

// A token type without a row here is not reported at all, so its characters keep whatever look
// they had before, normally the base format.
const TTokenLook cVoiceLooks[] = {
    {ttControlOptions, clSynBlack, cRegular},
    {ttBarline_Pure_Barline, clSynFuchsia, cRegular},
    {ttBarline_FangZi, clSynFuchsia, fsBold},
    {ttAccompMarker, clSynFuchsia, cRegular},
    {ttText, clSynFuchsia, fsBold},
    {ttReturn, clSynMaroon, fsBold},
    {ttKeyAndMeters, clSynFuchsia, cRegular},
    {ttNote_Pitches, clSynBlue, fsBold},
    {ttNote_Duration, clSynSkyBlue, fsBold},
    {ttNote_Grace, clSynGreen, cRegular},
    {ttNote_Articulations, clSynGreen, cRegular},
    {ttNote_ArcStartings, clSynPurple, fsBold},
    {ttNote_ArcEndings, clSynPurple, fsBold},
};

const TTokenLook cTitleLooks[] = {
    {ttTitleItemName, clSynFuchsia, cRegular},
    {ttTitleItemText, clSynGreen, fsBold},
    {ttNumber, clSynGreen, cRegular},
};

const TTokenLook cLyricLooks[] = {
    {ttBarlinesAndNotesToSkip, clSynPurple, cRegular},
    {ttPureLyric, clSynGreen, cRegular},
};

const TTokenLook cPageLooks[] = {
    {ttGeneral, clSynBlue, cRegular},   {ttSectionItemName, clSynFuchsia, cRegular},
    {ttPageLocation, clSynGreen, fsBold}, {ttFontUsage, clSynFuchsia, cRegular},
    {ttString, clSynMaroon, cRegular},  {ttNumber, clSynBlue, cRegular},
};

const TTokenLook cAttachmentsLooks[] = {
    {ttGeneral, clSynBlue, cRegular},
    {ttSectionItemName, clSynFuchsia, cRegular},
    {ttHorzLocation, clSynGreen, fsBold},
    {ttFontUsage, clSynFuchsia, cRegular},
    {ttAttachOftenTypeName, clSynFuchsia, cRegular},
    {ttString, clSynGreen, cRegular},
    {ttNumber, clSynBlue, cRegular},
    {ttBool, clSynBlue, fsBold},
    {ttOcupy, clSynPurple, cRegular},
    {ttNoteSubStyle, clSynBlue, cRegular},
    {ttOffset, clSynBlue, fsBold},
    {ttRotate, clSynBlue, fsBold},
    {ttLineSymbolContinueStyle, clSynBlue, fsBold},
    {ttAttachBranchAutoAlign, clSynBlue, cRegular},
    {ttAttachBranchVoice, clSynBlue, cRegular},
    {ttAttachBranchLyrics, clSynBlue, cRegular},
};

// N is deduced from the table passed in, so a table can gain or lose rows without a change here.
// The search is linear for each token, which suits tables of this size.
template <std::size_t N>
void ColourTokens(const TZvk4ABCTokenItems& AItems, const TTokenLook (&ALooks)[N],
                  const TZvk4ABCSyntaxHighlighter::TSetColorAndStyle& ASet)
{
    for (const TrecZvk4ABCTokenInfoItem& item : AItems)
    {
        const auto look = std::find_if(std::begin(ALooks), std::end(ALooks),
                                       [&](const TTokenLook& l) { return l.aType == item.aType; });
        if (look != std::end(ALooks))
            ASet(item.ABCTextRange, look->Color, look->Style);
    }
}

} // namespace

TZvk4ABCSyntaxHighlighter::TZvk4ABCSyntaxHighlighter(QObject* AParent) : QSyntaxHighlighter(AParent)
{
    // Index 0 is reserved for "no format". RangesOfBlock skips it, and BeginPass and Clear cut the
    // list back to this entry, so it must stay first.
    FFormats.append(QTextCharFormat());
}

// Ranges are reported without a validity check, apart from the verse prefix; a callback that feeds
// SetRangeFormat can rely on it to drop invalid or empty ones. Where ranges overlap, the one
// reported later wins there, so the order of calls matters.
void TZvk4ABCSyntaxHighlighter::ColourBuffer(const TZvk4ABCBuffer& ABuffer, const TSetColorAndStyle& ASet)
{
    for (const TQXRange& r : ABuffer.CommentRangeArray)
        ASet(r, clSynGreen, fsItalic);

    ASet(ABuffer.Section_Options.ABCTextRange_SectionName, clSynNavy, fsBold);
    for (const auto& item : ABuffer.Section_Options.Buffer)
        if (item.Header.aType == pitOption)
            ColourTokens(item.Header.TokenItems, cOptionLooks, ASet);

    ASet(ABuffer.Section_Fonts.ABCTextRange_SectionName, clSynNavy, fsBold);
    for (const auto& item : ABuffer.Section_Fonts.Buffer)
        if (item.Header.aType == pitFontInfo)
            ColourTokens(item.Header.TokenItems, cFontLooks, ASet);

    ASet(ABuffer.Section_Title.ABCTextRange_SectionName, clSynNavy, fsBold);
    ColourTokens(ABuffer.Section_Title.TokenItems, cTitleLooks, ASet);

    ASet(ABuffer.Section_Voice.ABCTextRange_SectionName, clSynNavy, fsBold);
    ASet(ABuffer.Section_Voice.PrefixRange, clSynFuchsia, cRegular);
    // Entries are pointers and may be null, hence the test before the header is read.
    for (const auto& record : ABuffer.Section_Voice.Buffer)
        if (record)
            ColourTokens(record->Header.TokenItems, cVoiceLooks, ASet);

    ASet(ABuffer.Section_Lyrics.ABCTextRange_SectionName, clSynNavy, fsBold);
    for (const TrecZvk4ABCParseInfo_Lyrics_Verse& verse : ABuffer.Section_Lyrics.VerseBuffer)
    {
        if (verse.VersePrefix.Header.ABCTextRange.IsNonEmpty())
            ASet(verse.VersePrefix.Header.ABCTextRange, clSynFuchsia, cRegular);
        for (const TrecZvk4ABCParseInfo_Lyric& lyric : verse.LyricsArray)
            ColourTokens(lyric.Header.TokenItems, cLyricLooks, ASet);
    }

    ASet(ABuffer.Section_Attachments.ABCTextRange_SectionName, clSynNavy, fsBold);
    for (const auto& item : ABuffer.Section_Attachments.Buffer)
        ColourTokens(item.ParseInfo.TokenItems, cAttachmentsLooks, ASet);

    ASet(ABuffer.Section_Page.ABCTextRange_SectionName, clSynNavy, fsBold);
    for (const auto& item : ABuffer.Section_Page.Buffer)
        ColourTokens(item.ParseInfo.TokenItems, cPageLooks, ASet);
}

// Starts from a clean slate: index 1 is the base format, and formats met later get 2 and up.
void TZvk4ABCSyntaxHighlighter::BeginPass(int ATextLength, const QTextCharFormat& ABaseFormat)
{
    FFormats.resize(1);
    FFormats.append(ABaseFormat);
    // The document's character count includes the final block separator, so without a document one
    // is added to match. A text of 5 characters then gives 6 entries, 1 1 1 1 1 0.
    const int docLength = document() ? document()->characterCount() : ATextLength + 1;
    FIndexes.assign(std::size_t(std::max(docLength, 0)), 0);
    std::fill_n(FIndexes.begin(), std::min<std::size_t>(FIndexes.size(), std::size_t(std::max(ATextLength, 0))), 1);
    FActive = true;
}

// Has no effect outside a pass or after Clear, since FActive is false then. Nothing becomes
// visible until the blocks are updated.
void TZvk4ABCSyntaxHighlighter::SetRangeFormat(const TQXRange& ARange, const QTextCharFormat& AFormat)
{
    if (!FActive || ARange.IsInvalidOrEmpty())
        return;
    // Equal formats share one index, which keeps the list short and lets RangesOfBlock join
    // neighbouring characters into one run.
    int index = int(FFormats.indexOf(AFormat));
    if (index < 0)
    {
        index = int(FFormats.size());
        FFormats.append(AFormat);
    }
    // Both ends are clamped to the array. With 10 entries, a range starting at 8 with length 5
    // ends at 10 and fills entries 8 and 9.
    const std::size_t start = std::min<std::size_t>(std::size_t(ARange.StartIndex), FIndexes.size());
    const std::size_t end = std::min<std::size_t>(start + std::size_t(ARange.Length), FIndexes.size());
    std::fill(FIndexes.begin() + std::ptrdiff_t(start), FIndexes.begin() + std::ptrdiff_t(end),
              std::uint16_t(index));
}

void TZvk4ABCSyntaxHighlighter::EndPass()
{
    ApplyToAllBlocks();
}

void TZvk4ABCSyntaxHighlighter::Clear()
{
    const bool wasActive = FActive;
    // Must be false before ApplyToAllBlocks runs: RangesOfBlock then returns empty lists, which
    // wipes the colours from the layouts.
    FActive = false;
    // The swap gives the memory back, which clear() alone would not do.
    std::vector<std::uint16_t>().swap(FIndexes);
    FFormats.resize(1);
    if (wasActive)
        ApplyToAllBlocks();
}

// Joins equal neighbouring indexes into runs, with offsets counted from the block start as Qt's
// layouts expect. Indexes 1 1 2 0 0 give two ranges, start 0 length 2 and start 2 length 1; the
// zeros give none.
QList<QTextLayout::FormatRange> TZvk4ABCSyntaxHighlighter::RangesOfBlock(std::size_t ABlockStart,
                                                                        std::size_t ALength) const
{
    QList<QTextLayout::FormatRange> ranges;
    if (!FActive)
        return ranges;
    std::size_t i = 0;
    while (i < ALength && ABlockStart + i < FIndexes.size())
    {
        const std::uint16_t index = FIndexes[ABlockStart + i];
        std::size_t j = i + 1;
        while (j < ALength && ABlockStart + j < FIndexes.size() && FIndexes[ABlockStart + j] == index)
            ++j;
        if (index != 0)
            ranges.append(QTextLayout::FormatRange{int(i), int(j - i), FFormats[index]});
        i = j;
    }
    return ranges;
}

void TZvk4ABCSyntaxHighlighter::ApplyToAllBlocks()
{
    QTextDocument* doc = document();
    if (!doc)
        return;
    // Every block's colours at once and one relayout: rehighlight() marks each block dirty on
    // its own, and the view lays the document out again from there at each mark.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (QTextLayout* layout = b.layout())
            layout->setFormats(RangesOfBlock(std::size_t(b.position()), std::size_t(std::max(b.length() - 1, 0))));
    // Setting formats on a layout doesn't refresh the view, so the whole document is marked once
    // at the end.
    doc->markContentsDirty(0, doc->characterCount());
}

// A position outside the array, or no active pass, gives an empty format rather than an error.
QTextCharFormat TZvk4ABCSyntaxHighlighter::FormatAt(int APos) const
{
    if (!FActive || APos < 0 || std::size_t(APos) >= FIndexes.size())
        return QTextCharFormat();
    return FFormats[FIndexes[std::size_t(APos)]];
}

// Must run before highlightBlock reads the indexes for the same edit, or colours would land on
// shifted characters. Equal counts move nothing, so the old looks stay in place.
void TZvk4ABCSyntaxHighlighter::DocumentContentsChange(int APos, int ARemoved, int AAdded)
{
    if (!FActive || ARemoved == AAdded || APos < 0)
        return;
    const std::size_t pos = std::min<std::size_t>(std::size_t(APos), FIndexes.size());
    const std::size_t removed = std::min<std::size_t>(std::size_t(std::max(ARemoved, 0)), FIndexes.size() - pos);
    // Inserted characters take the look of the character before them.
    const std::uint16_t fill = pos > 0 ? FIndexes[pos - 1] : (FIndexes.empty() ? 0 : FIndexes[0]);
    // With indexes 1 1 2 2 0, replacing one character at position 2 by three gives fill 1 and the
    // result 1 1 1 1 1 2 0.
    FIndexes.erase(FIndexes.begin() + std::ptrdiff_t(pos), FIndexes.begin() + std::ptrdiff_t(pos + removed));
    FIndexes.insert(FIndexes.begin() + std::ptrdiff_t(pos), std::size_t(std::max(AAdded, 0)), fill);
    if (document())
        FIndexes.resize(std::size_t(document()->characterCount()), fill);
}

// Qt calls this for blocks it needs to format again, such as after an edit; the colours come from
// the last pass as shifted since, so new text is not analysed here.
void TZvk4ABCSyntaxHighlighter::highlightBlock(const QString& AText)
{
    for (const QTextLayout::FormatRange& r : RangesOfBlock(std::size_t(currentBlock().position()), std::size_t(AText.size())))
        setFormat(r.start, r.length, r.format);
}
