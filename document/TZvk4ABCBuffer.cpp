/*
 * Turns a document's text into line ranges, line types and section records, and builds new or
 * emptied documents from lists of lines. The constructor normalises the text, Scan_OverAll finds
 * the lines, their comments and their types, and the section scanners then pick their lines by
 * type and hand them to the item parsers. Ranges are positions in FABCText or indexes of lines, so
 * text, arrays and records belong to one scan and cannot be mixed with another. UpdateOptions and
 * UpdateFonts are later steps that the constructor does not run.
 */
#include "document/TZvk4ABCBuffer.h"

#include "symbols/TZvk4ABCTokenReadMemo.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "foundation/TQXFineTimer.h"
#include "symbols/TZvk4MusicFont.h"

#include <QFileInfo>

namespace
{

// --- readers of other sections and of voice tokens ---------------------------------------
// Each of these is the single call site of a reader that lives in another unit.

// Voice token reader: one basic symbol at the range start, or nullptr.
PZvk4ABCParseInfo_BasicSymbol ReadBasicSymbolToken(const QString& AText, const TQXRange& ARange, int& AEndPos,
                                                   TZvk4ABCTokenReadMemo& AMemo)
{
    // The callers reset the memo once for a blank-separated token and pass it on through all reads
    // inside that token, so it must belong to the same text as ARange.
    return ABC_ParseBasicSymbolToken(AText, ARange, AEndPos, &AMemo);
}

// Lyric verse prefix at the range start; AEndPos is its last character.
bool ReadLyricVersePrefix(const QString& AText, const TQXRange& ARange, int& AEndPos)
{
    // The parsed prefix is dropped here because typing a line needs just the answer and the end
    // position. ScanSection_Lyrics calls the parser itself to keep the record.
    TrecZvk4LyricVersePrefix_WithParseInfo prefix;
    return ABC_ParseLyricVersePrefix(AText, ARange, prefix, AEndPos);
}

// A yes or no test for line typing: tokens and item are thrown away, and ScanSection_Title parses
// the same line again to get them.
bool ReadTitleItem(const QString& AText, const TQXRange& ARange)
{
    TZvk4ABCTokenItems tokens;
    TrecZVk4SectionTitleItem item;
    int endPos = -1;
    return ABC_SectionTitle_ParseItem(AText, ARange, tokens, endPos, item);
}

bool ReadAttachmentsItem(const QString& AText, const TQXRange& ARange)
{
    TrecZvk4SectiontItemWithParseInfo_Attachments item;
    int endPos = -1;
    return ABC_SectionAttachments_ParseItem(AText, ARange, item, endPos);
}

bool ReadPageItem(const QString& AText, const TQXRange& ARange)
{
    TrecZvk4SectiontItemWithParseInfo_Page item;
    int endPos = -1;
    return ABC_SectionPage_ParseItem(AText, ARange, item, endPos);
}

// --- line types --------------------------------------------------------------------------

TZvk4ABCLineType StartTypeOfSection(TZvk4ABCSectionType ASection)
{
    switch (ASection)
    {
    case astOptions:
        return altSectionOptions_Start;
    case astFonts:
        return altSectionFonts_Start;
    case astTitle:
        return altSectionTitle_Start;
    case astVoice:
        return altSectionVoice_Start;
    case astWords:
        return altSectionLyrics_Start;
    case astAttachments:
        return altSectionAttachments_Start;
    case astPage:
        return altSectionPage_Start;
    }
    return altSectionUnknown_Start;
}

// The unknown header counts too. It therefore ends the section before it and starts a run of its
// own, so lines below a mistyped header do not fall into the previous section.
bool IsHeaderType(TZvk4ABCLineType AType)
{
    switch (AType)
    {
    case altSectionOptions_Start:
    case altSectionFonts_Start:
    case altSectionTitle_Start:
    case altSectionVoice_Start:
    case altSectionLyrics_Start:
    case altSectionAttachments_Start:
    case altSectionPage_Start:
    case altSectionUnknown_Start:
        return true;
    default:
        return false;
    }
}

bool IsKnownHeaderType(TZvk4ABCLineType AType)
{
    return IsHeaderType(AType) && AType != altSectionUnknown_Start;
}

// The _Continue type that follows a header type.
TZvk4ABCLineType ContinueTypeOf(TZvk4ABCLineType AStartType)
{
    // Relies on the enumeration placing each section's _Continue value directly after its _Start
    // value. A value inserted between the two would mistype every line that follows such a header.
    // Valid for header types only.
    return TZvk4ABCLineType(int(AStartType) + 1);
}

// Sets the end alone, so the gap between the two ranges becomes part of the result: 10 to 15
// extended with 30 to 40 gives 10 to 40. Callers go through the text from front to back; a range
// lying earlier would pull the end back.
void ExtendTo(TQXRange& ARange, const TQXRange& AWith)
{
    if (!ARange.IsValid())
        ARange = AWith;
    else
        ARange.SetEndIndex(AWith.GetEndIndex());
}

// One text shared by all buffers of the process, kept from its first use until the program ends.
// SameText_SectionFonts_And_SectionOptions compares with it and replaces it.
QString& RememberedFontsAndOptionsText()
{
    static QString s;
    return s;
}

} // namespace

// --- creation ---------------------------------------------------------------------------

TZvk4ABCBuffer::TZvk4ABCBuffer(const QString& AABCText)
{
    // This enter mark needs its exit mark on both ways out of the constructor, the early return
    // included. The marks between them name the step that has just finished.
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-ABCBuffer.Create"));
    // All positions kept by this object count in the normalised text. A position taken from
    // AABCText may be off wherever a line break was changed.
    FABCText = ABC_NormalizeLineBreaks(AABCText);
    TQXFineTimer::Pause(0, QStringLiteral("ABC_AdjustLineBreak"));
    // Has to come before the section scanners, which find their lines through LineTypeArray and
    // take their text from the non-comment pieces.
    Scan_OverAll();
    TQXFineTimer::Pause(0, QStringLiteral("Scan_OverAll"));
    ScanSection_Options();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Options"));
    ScanSection_Fonts();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Fonts"));
    ScanSection_Title();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Title"));
    // Counted before any record is made for them: a text too large is never read further.
    bTooManySymbols = ABC_TooManySymbols(FABCText);
    // Options, fonts and title are already filled at this point, while voice, lyrics, attachments
    // and page keep their initial state. The flag is what tells such an unread section from one
    // that is really empty.
    if (bTooManySymbols)
    {
        TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-ABCBuffer.Create"));
        return;
    }
    ScanSection_Voice();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Voice**"));
    ScanSection_Lyrics();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Lyrics**"));
    ScanSection_Attachments();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Attachments**"));
    ScanSection_Page();
    TQXFineTimer::Pause(0, QStringLiteral("ScanSection_Page"));
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-ABCBuffer.Create"));
}

TZvk4ABCBuffer::~TZvk4ABCBuffer()
{
    ClearAll();
}

// Drops what the scans produced but leaves FABCText and bTooManySymbols as they are.
void TZvk4ABCBuffer::ClearAll()
{
    LineRangeArray.clear();
    CommentRangeArray.clear();
    NonCommentRangesArrayArray.clear();
    LineTypeArray.clear();
    Section_Options.Clear();
    Section_Fonts.Clear();
    Section_Title.SetToDefault();
    Section_Voice.Clear();
    Section_Lyrics.Clear();
    Section_Attachments.Clear();
    Section_Page.Clear();
    FontsCheckInfoArray.clear();
    OptionsCheckInfoArray.clear();
}

// --- text -------------------------------------------------------------------------------

QString TZvk4ABCBuffer::GetABCTextFromRange(const TQXRange& ARange) const
{
    if (ARange.IsInvalidOrEmpty())
        return QString();
    return ABC_Scan_GetRangeText(FABCText, ARange);
}

QString TZvk4ABCBuffer::GetABCTextOfLine(int ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return QString();
    return GetABCTextFromRange(LineRangeArray[ALineIndex]);
}

TQXRange TZvk4ABCBuffer::GetABCTextRangeFromLineRange(const TQXRange& ALineRange) const
{
    if (!CheckLineIndex(ALineRange))
        return TQXRange::Invalid();
    return TQXRange::Create2(LineRangeArray[ALineRange.StartIndex].StartIndex,
                             LineRangeArray[ALineRange.GetEndIndex()].GetEndIndex());
}

int TZvk4ABCBuffer::GetLineIndexFromPos(int APos) const
{
    int row = -1;
    int col = -1;
    GetRowColFromPos(APos, row, col);
    return row;
}

void TZvk4ABCBuffer::GetRowColFromPos(int APos, int& Row, int& Col) const
{
    Row = -1;
    Col = -1;
    // The line ranges hold positions and no characters, so the scan has to be told whether the
    // text ends in a carriage return. The test for an empty text comes first because back() needs
    // at least one character.
    const bool bEndsWithCR = !FABCText.isEmpty() && FABCText.back() == QChar(13);
    if (!ABC_Scan_GetLineAndColumnFromPos(LineRangeArray, APos, bEndsWithCR, Row, Col))
    {
        // Set once more because a failed scan may have written to the outputs. Callers such as
        // GetLineIndexFromPos rely on -1 as the answer for a position that lies in no line.
        Row = -1;
        Col = -1;
    }
}

int TZvk4ABCBuffer::GetNextLineStart(int ALine) const
{
    if (!CheckLineIndex(ALine))
        return -1;
    if (ALine + 1 < GetABCLinesCount())
        return LineRangeArray[ALine + 1].StartIndex;
    // After the last line the result is the text length, one past the last character: a position
    // where text can be inserted but no character can be read. A bad line index gives -1 instead.
    return int(FABCText.size());
}

bool TZvk4ABCBuffer::CheckLineIndex(int ALineIndex) const
{
    return ALineIndex >= 0 && ALineIndex < GetABCLinesCount();
}

bool TZvk4ABCBuffer::CheckLineIndex(const TQXRange& ALineIndexRange) const
{
    // An empty or invalid range is refused as well, so after this test a caller can loop from
    // StartIndex to GetEndIndex without checking the indexes again.
    return ALineIndexRange.IsNonEmpty() && CheckLineIndex(ALineIndexRange.StartIndex)
        && CheckLineIndex(ALineIndexRange.GetEndIndex());
}

// --- line tests ---------------------------------------------------------------------------

TQXRange TZvk4ABCBuffer::GetLinePiece(int ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex) || ALineIndex >= NonCommentRangesArrayArray.size())
        return TQXRange::Invalid();
    const QList<TQXRange>& pieces = NonCommentRangesArrayArray[ALineIndex];
    if (pieces.isEmpty())
        return TQXRange::Invalid();
    // The line tests and the section scanners all take their text from here. When a comment splits
    // a line, what stands behind it is therefore not read as an item, prefix or symbol.
    return pieces.first();
}

bool TZvk4ABCBuffer::LineWithNonCommnet(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    return piece.IsNonEmpty() && !ABC_Scan_RangeIsBlank(FABCText, piece);
}

bool TZvk4ABCBuffer::LineWithCommnet(int ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return false;
    // Looks for overlap, not for a comment that begins on the line, so a line within a longer
    // comment range counts as well. The cost grows with the number of comments for each line
    // asked.
    for (const TQXRange& r : CommentRangeArray)
        if (LineRangeArray[ALineIndex].IntersectsWith(r))
            return true;
    return false;
}

bool TZvk4ABCBuffer::LineIsEmpyOrComment(int ALineIndex) const
{
    // Not the opposite of LineIsNonEmpy: a line holding nothing but a comment is true for both
    // tests.
    return !LineWithNonCommnet(ALineIndex);
}

bool TZvk4ABCBuffer::LineIsNonEmpy(int ALineIndex) const
{
    return LineWithCommnet(ALineIndex) || LineWithNonCommnet(ALineIndex);
}

bool TZvk4ABCBuffer::LineIsOptionItem(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    if (piece.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCParseInfo_OptionItem item;
    int endPos = -1;
    // Passes the same flag as ScanSection_Options, so a line typed as an item here is accepted by
    // the identical call there.
    return ABC_SectionOptions_ParseItem(FABCText, piece, item, true, endPos);
}

bool TZvk4ABCBuffer::LineIsFontItem(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    if (piece.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCParseInfo_FontInfo item;
    int endPos = -1;
    return ABC_SectionFonts_ParseItem(FABCText, piece, item, endPos);
}

bool TZvk4ABCBuffer::LineIsTitleItem(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    return piece.IsNonEmpty() && ReadTitleItem(FABCText, piece);
}

bool TZvk4ABCBuffer::LineIsAttachmentsItem(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    return piece.IsNonEmpty() && ReadAttachmentsItem(FABCText, piece);
}

bool TZvk4ABCBuffer::LineIsPageItem(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    return piece.IsNonEmpty() && ReadPageItem(FABCText, piece);
}

bool TZvk4ABCBuffer::WithPrefix_Voice(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    int endPos = -1;
    return piece.IsNonEmpty() && ABC_SectionVoice_ParseVoicePrefix(FABCText, piece, endPos);
}

bool TZvk4ABCBuffer::WithPrefix_Lyrics(int ALineIndex) const
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    int endPos = -1;
    return piece.IsNonEmpty() && ReadLyricVersePrefix(FABCText, piece, endPos);
}

bool TZvk4ABCBuffer::NoKeyWord() const
{
    // Unknown headers do not count: a text whose only header lines are unknown ones is still
    // reported as having no keyword.
    for (TZvk4ABCLineType t : LineTypeArray)
        if (IsKnownHeaderType(t))
            return false;
    return true;
}

// --- typing -------------------------------------------------------------------------------

TZvk4ABCLineType TZvk4ABCBuffer::GetLineTypeFromSectionName(int ALineIndex, TQXRange& SectionNameRange) const
{
    SectionNameRange = TQXRange::Invalid();
    const TQXRange piece = GetLinePiece(ALineIndex);
    if (piece.IsInvalidOrEmpty() || ABC_Scan_RangeIsBlank(FABCText, piece))
        return altEmptyOrComment;
    // A header is a dot followed by letters or digits up to the end of the piece, so a blank or
    // any other sign among them rules it out, as does a lone dot. altSectionNone means no more
    // than "not a header" here; GetAllLinesType decides which section the line belongs to.
    if (piece.Length < 2 || FABCText.at(piece.StartIndex) != QChar('.')
        || !ABC_Scan_RangeIsLetterOrDigit(FABCText, TQXRange(piece.StartIndex + 1, piece.Length - 1)))
        return altSectionNone;
    int index = -1;
    int endPos = -1;
    if (!ABC_Scan_MatchLongestKeyword(FABCText, piece, ABC_SectionHeaders(), true, true, index, endPos))
        return altSectionUnknown_Start;
    // The range has the length of the matched header rather than of the piece. It stays invalid
    // for an unknown header, although that line is still typed as a section start.
    SectionNameRange = TQXRange(piece.StartIndex, int(ABC_SectionHeaders().at(index).size()));
    // The index in the header list is used directly as the section type, so ABC_SectionHeaders
    // must keep the order of TZvk4ABCSectionType.
    return StartTypeOfSection(TZvk4ABCSectionType(index));
}

TZvk4LinePrefixType TZvk4ABCBuffer::GetLineTypeFromPrefix(int ALineIndex, TQXRange& PrefixRange) const
{
    PrefixRange = TQXRange::Invalid();
    const TQXRange piece = GetLinePiece(ALineIndex);
    if (piece.IsInvalidOrEmpty())
        return jlptNone;
    int endPos = -1;
    // Voice is tried before lyrics, so a line that both parsers would accept is typed as voice.
    if (ABC_SectionVoice_ParseVoicePrefix(FABCText, piece, endPos))
    {
        // A voice prefix is taken as two characters whatever endPos says: a piece starting at 40
        // gives the range 40 to 41. The lyrics prefix below uses the end reported by its parser.
        PrefixRange = TQXRange(piece.StartIndex, 2);
        return jlptVoice;
    }
    if (ReadLyricVersePrefix(FABCText, piece, endPos))
    {
        PrefixRange = TQXRange::Create2(piece.StartIndex, endPos);
        return jlptLyrics;
    }
    return jlptNone;
}

TZvk4ABCLineType TZvk4ABCBuffer::GetLineTypeFromLinePrefixType(TZvk4LinePrefixType ALinePrefixType)
{
    switch (ALinePrefixType)
    {
    case jlptVoice:
        return altSectionNone_PrefixVoice_Start;
    case jlptLyrics:
        return altSectionNone_LyricsPrefix_Start;
    default:
        return altSectionNone_PrefixNone;
    }
}

// Types the lines in two passes. The first finds the headers and marks the text lines after each
// as its _Continue type; the second refines these by trying the section's own item or prefix test.
// An options header, a blank line and an option item become altSectionOptions_Start,
// altEmptyOrComment and altSectionOptions_Continue, and the last then turns into
// altSectionOptions_Item. Lines that fail their test keep _Continue, which GetInvalidLinesCount
// builds on.
QList<TZvk4ABCLineType> TZvk4ABCBuffer::GetAllLinesType(bool bProcessAttachments) const
{
    const int n = GetABCLinesCount();
    QList<TZvk4ABCLineType> types(n, altEmptyOrComment);

    // Headers, and the lines that follow them.
    TZvk4ABCLineType current = altSectionNone;
    for (int i = 0; i < n; ++i)
    {
        TQXRange nameRange;
        const TZvk4ABCLineType t = GetLineTypeFromSectionName(i, nameRange);
        if (IsHeaderType(t))
            current = t;
        // Just lines with text of their own take on the current section. Blank and comment lines
        // stay altEmptyOrComment even inside a section, so no scanner is handed them, and lines
        // above the first header stay altSectionNone.
        if (t == altSectionNone && current != altSectionNone)
            types[i] = ContinueTypeOf(current);
        else
            types[i] = t;
    }

    // Items, prefixes and lines outside sections.
    bool bVoicePrefixSeen = false;
    // Both flags hold from the first prefix on. Lines of the section above that prefix stay plain
    // _Continue, and those after it become _Prefix_Continue.
    bool bLyricsPrefixSeen = false;
    for (int i = 0; i < n; ++i)
    {
        TZvk4ABCLineType& t = types[i];
        switch (t)
        {
        case altSectionOptions_Continue:
            if (LineIsOptionItem(i))
                t = altSectionOptions_Item;
            break;
        case altSectionFonts_Continue:
            if (LineIsFontItem(i))
                t = altSectionFonts_Item;
            break;
        case altSectionTitle_Continue:
            if (LineIsTitleItem(i))
                t = altSectionTitle_Item;
            break;
        case altSectionVoice_Continue:
            if (WithPrefix_Voice(i))
            {
                t = altSectionVoice_Prefix_Start;
                bVoicePrefixSeen = true;
            }
            else if (bVoicePrefixSeen)
                t = altSectionVoice_Prefix_Continue;
            break;
        case altSectionLyrics_Continue:
            if (WithPrefix_Lyrics(i))
            {
                t = altSectionLyrics_Prefix_Start;
                bLyricsPrefixSeen = true;
            }
            else if (bLyricsPrefixSeen)
                t = altSectionLyrics_Prefix_Continue;
            break;
        case altSectionAttachments_Continue:
            // Scan_OverAll passes false, which spares parsing each attachment here and again in
            // ScanSection_Attachments; the lines then stay _Continue. GetInvalidLinesCount passes
            // true because it has to tell good attachment lines from bad ones.
            if (bProcessAttachments && LineIsAttachmentsItem(i))
                t = altSectionAttachments_Item;
            break;
        case altSectionPage_Continue:
            if (LineIsPageItem(i))
                t = altSectionPage_Item;
            break;
        case altSectionNone: {
            // Only lines above the first header still have this type, since the first pass gave
            // all later text lines a section. A voice or lyrics prefix is recognised there without
            // any header.
            TQXRange prefixRange;
            t = GetLineTypeFromLinePrefixType(GetLineTypeFromPrefix(i, prefixRange));
            break;
        }
        default:
            break;
        }
    }
    return types;
}

// --- section ranges -------------------------------------------------------------------------

TQXRange TZvk4ABCBuffer::GetLineIndexRange_Section(TZvk4ABCLineType AStartType) const
{
    int start = -1;
    const int n = int(LineTypeArray.size());
    for (int i = 0; i < n; ++i)
    {
        const TZvk4ABCLineType t = LineTypeArray[i];
        if (t == AStartType)
            start = i;
        else if (start >= 0 && IsHeaderType(t))
            return TQXRange::Create2(start, i - 1);
    }
    if (start < 0)
        return TQXRange::Invalid();
    return TQXRange::Create2(start, n - 1);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionOptions() const
{
    return GetLineIndexRange_Section(altSectionOptions_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionFonts() const
{
    return GetLineIndexRange_Section(altSectionFonts_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionTitle() const
{
    return GetLineIndexRange_Section(altSectionTitle_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionVoice() const
{
    return GetLineIndexRange_Section(altSectionVoice_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionLyrics() const
{
    return GetLineIndexRange_Section(altSectionLyrics_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionAttachments() const
{
    return GetLineIndexRange_Section(altSectionAttachments_Start);
}

TQXRange TZvk4ABCBuffer::GetLineIndexRange_SectionPage() const
{
    return GetLineIndexRange_Section(altSectionPage_Start);
}

TQXRange TZvk4ABCBuffer::GetSectionLineIndexRange(TZvk4ABCSectionType Section) const
{
    switch (Section)
    {
    case astOptions:
        return GetLineIndexRange_SectionOptions();
    case astFonts:
        return GetLineIndexRange_SectionFonts();
    case astTitle:
        return GetLineIndexRange_SectionTitle();
    case astVoice:
        return GetLineIndexRange_SectionVoice();
    case astAttachments:
        return GetLineIndexRange_SectionAttachments();
    case astPage:
        return GetLineIndexRange_SectionPage();
    // No line range is given for lyrics through this method; GetLineIndexRange_SectionLyrics has
    // it.
    case astWords:
        break;
    }
    return TQXRange::Invalid();
}

// Gives the ranges collected by the section scanners, from the section name to the last item read.
// Blank lines and comments after the last item are outside them, unlike in the line ranges of
// GetSectionLineIndexRange.
TQXRange TZvk4ABCBuffer::GetSectionABCTextRange(TZvk4ABCSectionType Section) const
{
    switch (Section)
    {
    case astOptions:
        return Section_Options.ABCTextRange_All;
    case astFonts:
        return Section_Fonts.ABCTextRange_All;
    case astTitle:
        return Section_Title.ABCTextRange_All;
    case astVoice:
        return Section_Voice.ABCTextRange_All;
    case astWords:
        return Section_Lyrics.ABCTextRange_All;
    case astAttachments:
        return Section_Attachments.ABCTextRange_All;
    case astPage:
        return Section_Page.ABCTextRange_All;
    }
    return TQXRange::Invalid();
}

int TZvk4ABCBuffer::GetLastNonEmptyLine(const TQXRange& ALineRange) const
{
    if (!CheckLineIndex(ALineRange))
        return -1;
    // Searches upwards from the end and lets comment lines count as content, so text added after
    // the result goes below a closing comment. A section range begins with its header, so for an
    // existing section the header line is the lowest possible answer; -1 means there is no such
    // section.
    for (int i = ALineRange.GetEndIndex(); i >= ALineRange.StartIndex; --i)
        if (LineIsNonEmpy(i))
            return i;
    return -1;
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionOptions() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionOptions());
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionFonts() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionFonts());
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionVoice() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionVoice());
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionLyrics() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionLyrics());
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionAttachments() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionAttachments());
}

int TZvk4ABCBuffer::GetLastNonEmptyLine_SectionPage() const
{
    return GetLastNonEmptyLine(GetLineIndexRange_SectionPage());
}

// --- scanning -------------------------------------------------------------------------------

void TZvk4ABCBuffer::Scan_OverAll()
{
    // The order matters: the non-comment pieces are cut out of the line ranges, and typing needs
    // both the lines and those pieces.
    LineRangeArray = ABC_Scan_GetLineRangeArray(FABCText, true);
    CommentRangeArray = ABC_Scan_GetCommentRangeArray(FABCText);
    NonCommentRangesArrayArray = ABC_Scan_GetNonCommentRangesArray(LineRangeArray, FABCText);
    LineTypeArray = GetAllLinesType(false);
}

void TZvk4ABCBuffer::ScanSection_Options()
{
    Section_Options.Clear();
    const TQXRange lines = GetLineIndexRange_SectionOptions();
    Section_Options.ABCTextRange_Line = lines;
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        const TZvk4ABCLineType t = LineTypeArray[i];
        if (t == altSectionOptions_Start)
        {
            TQXRange nameRange;
            GetLineTypeFromSectionName(i, nameRange);
            Section_Options.ABCTextRange_SectionName = nameRange;
            // The full range begins as the name alone and is stretched by each item found, so a
            // section without items covers just its header.
            Section_Options.ABCTextRange_All = nameRange;
        }
        else if (t == altSectionOptions_Item)
        {
            TrecZvk4ABCParseInfo_OptionItem item;
            int endPos = -1;
            // The result needs no test, because the line got its item type from this very call
            // with the same piece and flag.
            ABC_SectionOptions_ParseItem(FABCText, GetLinePiece(i), item, true, endPos);
            Section_Options.AddItem(item);
            ExtendTo(Section_Options.ABCTextRange_All, item.Header.ABCTextRange);
        }
    }
}

void TZvk4ABCBuffer::ScanSection_Fonts()
{
    Section_Fonts.Clear();
    const TQXRange lines = GetLineIndexRange_SectionFonts();
    Section_Fonts.ABCTextRange_Line = lines;
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        const TZvk4ABCLineType t = LineTypeArray[i];
        if (t == altSectionFonts_Start)
        {
            TQXRange nameRange;
            GetLineTypeFromSectionName(i, nameRange);
            Section_Fonts.ABCTextRange_SectionName = nameRange;
            Section_Fonts.ABCTextRange_All = nameRange;
        }
        else if (t == altSectionFonts_Item)
        {
            TrecZvk4ABCParseInfo_FontInfo item;
            int endPos = -1;
            if (ABC_SectionFonts_ParseItem(FABCText, GetLinePiece(i), item, endPos))
            {
                Section_Fonts.AddItem(item);
                ExtendTo(Section_Fonts.ABCTextRange_All, item.Header.ABCTextRange);
            }
        }
    }
}

// The header ranges of a section; its items are added by the caller.
template <typename TSection>
static void ScanSectionHeaderOnly(const TZvk4ABCBuffer& ABuffer, const TQXRange& ALines, TZvk4ABCLineType AStartType,
                                  TSection& ASection)
{
    ASection.ABCTextRange_Line = ALines;
    if (!ABuffer.CheckLineIndex(ALines))
        return;
    for (int i = ALines.StartIndex; i <= ALines.GetEndIndex(); ++i)
    {
        // A valid range from GetLineIndexRange_Section contains exactly one line of this type, its
        // first, so the name is set once and the other lines are passed over.
        if (ABuffer.LineTypeArray[i] != AStartType)
            continue;
        TQXRange nameRange;
        ABuffer.GetLineTypeFromSectionName(i, nameRange);
        ASection.ABCTextRange_SectionName = nameRange;
        ASection.ABCTextRange_All = nameRange;
    }
}

void TZvk4ABCBuffer::ScanSection_Title()
{
    Section_Title.SetToDefault();
    const TQXRange lines = GetLineIndexRange_SectionTitle();
    ScanSectionHeaderOnly(*this, lines, altSectionTitle_Start, Section_Title);
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        if (LineTypeArray[i] != altSectionTitle_Item)
            continue;
        const TQXRange piece = GetLinePiece(i);
        TZvk4ABCTokenItems tokens;
        TrecZVk4SectionTitleItem item;
        int endPos = -1;
        if (piece.IsNonEmpty() && ABC_SectionTitle_ParseItem(FABCText, piece, tokens, endPos, item))
        {
            Section_Title.AddItem(item, tokens);
            // The range grows by the whole piece here, whereas options and fonts grow by the range
            // noted in the parsed item.
            ExtendTo(Section_Title.ABCTextRange_All, piece);
        }
    }
}

// Reads one line's symbols and appends them to Section_Voice. The line is split at blanks, and
// each token is read from left to right, several symbols being allowed without a blank between
// them. With a token at 20 to 25 and a first symbol ending at 22, the next read starts at 23.
void TZvk4ABCBuffer::ReadVoiceLine(int ALineIndex)
{
    const TQXRange piece = GetLinePiece(ALineIndex);
    if (piece.IsInvalidOrEmpty())
        return;
    const QList<TQXRange> tokens = ABC_Scan_SplitByBlanks(FABCText, piece, true);
    TZvk4ABCTokenReadMemo memo;
    for (const TQXRange& token : tokens)
    {
        const int tokenEnd = token.GetEndIndex();
        int pos = token.StartIndex;
        memo.Reset(FABCText, token);
        while (pos <= tokenEnd)
        {
            int endPos = -1;
            PZvk4ABCParseInfo_BasicSymbol p =
                ReadBasicSymbolToken(FABCText, TQXRange::Create2(pos, tokenEnd), endPos, memo);
            // Drops the rest of this token and goes on with the next one. The unread characters
            // get no record, which is how GetInvalidPieceArray_SectionVoice later finds them as a
            // gap.
            if (!p)
                break;
            if (p->Header.IsValid())
            {
                // With no range so far, one is made from this symbol. The larger of the two
                // positions is used because a reader that took no character can report an end
                // before pos, which would turn the range around.
                if (!Section_Voice.ABCTextRange_All.IsValid())
                    Section_Voice.ABCTextRange_All = TQXRange::Create2(pos, qMax(pos, endPos));
                else
                    Section_Voice.ABCTextRange_All.SetEndIndex(endPos);
            }
            // Ownership of the record moves into the section, so p is empty afterwards and its
            // header has to be looked at before this line.
            Section_Voice.AddItem(std::move(p));
            // A symbol that took no characters would leave pos where it is and the loop would
            // never end, so the token is given up after the record has been stored.
            if (endPos < pos)
                break;
            pos = endPos + 1;
        }
    }
}

void TZvk4ABCBuffer::ScanSection_Voice()
{
    Section_Voice.Clear();
    const TQXRange lines = GetLineIndexRange_SectionVoice();
    Section_Voice.ABCTextRange_Line = lines;
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        switch (LineTypeArray[i])
        {
        case altSectionVoice_Start: {
            TQXRange nameRange;
            GetLineTypeFromSectionName(i, nameRange);
            Section_Voice.ABCTextRange_SectionName = nameRange;
            ExtendTo(Section_Voice.ABCTextRange_All, nameRange);
            break;
        }
        case altSectionVoice_Prefix_Start: {
            TQXRange prefixRange;
            GetLineTypeFromPrefix(i, prefixRange);
            // A later prefix line replaces this value, so after the scan it holds the last prefix
            // of the section, while the full range still covers them all.
            Section_Voice.PrefixRange = prefixRange;
            ExtendTo(Section_Voice.ABCTextRange_All, prefixRange);
            // The piece is read from its start, prefix characters included, so the symbol reader
            // meets the prefix as well.
            ReadVoiceLine(i);
            break;
        }
        case altSectionVoice_Continue:
        case altSectionVoice_Prefix_Continue:
            ReadVoiceLine(i);
            break;
        default:
            break;
        }
    }
}

// Fills the verses in text order, opening a new one at each prefix and adding unprefixed lines to
// the last. Unlike the other scanners it walks all lines of the document, because lyrics may also
// stand under a prefix above the first header. ABCTextRange_Line still describes the section
// proper and may be invalid although verses were found.
void TZvk4ABCBuffer::ScanSection_Lyrics()
{
    Section_Lyrics.Clear();
    Section_Lyrics.ABCTextRange_Line = GetLineIndexRange_SectionLyrics();
    TZvk4ABCParseInfo_Lyrics_VerseArray& verses = Section_Lyrics.VerseBuffer;
    TQXRange& all = Section_Lyrics.ABCTextRange_All;
    // Where the last token read so far is, so a new line can mark it without a search.
    int lastVerse = -1;
    int lastLyric = -1;
    TZvk4ABCLineType previous = altSectionNone;
    // Opens a verse for text that has no prefix. Its range is empty and sits at the start of the
    // line, and is stretched as lyrics are added. The section range is set just when nothing has
    // set it yet.
    const auto addDefaultVerse = [&](int AStart) {
        TrecZvk4ABCParseInfo_Lyrics_Verse verse;
        verse.SetToInvalid();
        verse.VersePrefix.SetToDefaultForLyrics(TQXRange(AStart, 0));
        verse.ABCTextRange = TQXRange(AStart, 0);
        verses.append(verse);
        if (!all.IsValid())
            all = TQXRange(AStart, 0);
    };
    TrecZvk4ABCParseInfo_Lyric lyric;
    for (int i = 0; i < GetABCLinesCount(); ++i)
    {
        const TZvk4ABCLineType t = LineTypeArray[i];
        switch (t)
        {
        case altSectionLyrics_Start: {
            TQXRange nameRange;
            GetLineTypeFromSectionName(i, nameRange);
            Section_Lyrics.ABCTextRange_SectionName = nameRange;
            // Assigned and not extended, so the section range starts afresh at the header, while
            // verses already read above it stay in the list.
            all = nameRange;
            break;
        }
        case altSectionLyrics_Continue:
        case altSectionLyrics_Prefix_Start:
        case altSectionLyrics_Prefix_Continue:
        case altSectionNone_LyricsPrefix_Start:
        case altSectionNone_LyricsPrefix_Continue: {
            const TQXRange piece = GetLinePiece(i);
            if (piece.IsInvalidOrEmpty())
                break;
            // previous changes only after a lyrics line with text, so altSectionNone means that
            // this is the first one. If a prefixed line above the header came earlier, the text
            // continues that verse instead.
            if (t == altSectionLyrics_Continue && previous == altSectionNone)
                addDefaultVerse(LineRangeArray[i].StartIndex);
            TQXRange lyricsRange = piece;
            if (t == altSectionLyrics_Prefix_Start || t == altSectionNone_LyricsPrefix_Start)
            {
                TrecZvk4ABCParseInfo_Lyrics_Verse verse;
                verse.SetToInvalid();
                int prefixEnd = -1;
                if (ABC_ParseLyricVersePrefix(FABCText, piece, verse.VersePrefix, prefixEnd))
                {
                    verse.ABCTextRange = verse.VersePrefix.Header.ABCTextRange;
                    verses.append(verse);
                    ExtendTo(all, verse.ABCTextRange);
                    const int pieceEnd = piece.GetEndIndex();
                    // The verse text is what follows the prefix, without blanks around it: for a
                    // piece 50 to 80 with a prefix ending at 53 it is cut from 54 to 80. A prefix
                    // that fills the piece gives an invalid range, so the verse is created without
                    // lyrics from this line.
                    lyricsRange = prefixEnd < pieceEnd
                                      ? ABC_Scan_TrimRange(FABCText, TQXRange::Create2(prefixEnd + 1, pieceEnd))
                                      : TQXRange::Invalid();
                }
            }
            // last() below needs an element, so a default verse is added if none has been opened
            // by now. The reference taken from it holds through the loop, because verses are
            // appended only when another line is handled.
            if (verses.isEmpty())
                addDefaultVerse(LineRangeArray[i].StartIndex);
            TrecZvk4ABCParseInfo_Lyrics_Verse& verse = verses.last();
            bool bFirstOnLine = true;
            int pos = lyricsRange.StartIndex;
            const int last = lyricsRange.GetEndIndex();
            while (lyricsRange.IsNonEmpty() && pos <= last)
            {
                int end = -1;
                if (!ABC_SectionLyrics_ParseLyric(FABCText, TQXRange::Create2(pos, last), lyric, end))
                    break;
                // The break belongs to the last lyric of the line before, and it is set once a
                // further line proves to have a lyric. With "a b" followed by "c", reading c marks
                // b. The final lyric of the text therefore gets no mark, and a new verse marks the
                // end of the one before it.
                if (bFirstOnLine && lastVerse >= 0)
                    verses[lastVerse].LyricsArray[lastLyric].Text.bLineBreak = true;
                bFirstOnLine = false;
                verse.AddItem(&lyric);
                lastVerse = int(verses.size()) - 1;
                lastLyric = int(verse.LyricsArray.size()) - 1;
                verse.ABCTextRange.SetEndIndex(end);
                ExtendTo(all, TQXRange::Create2(end, end));
                pos = end + 1;
            }
            previous = t;
            break;
        }
        default:
            break;
        }
    }
}

void TZvk4ABCBuffer::ScanSection_Attachments()
{
    Section_Attachments.Clear();
    const TQXRange lines = GetLineIndexRange_SectionAttachments();
    ScanSectionHeaderOnly(*this, lines, altSectionAttachments_Start, Section_Attachments);
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        // Both types are let through because Scan_OverAll does not test attachment lines and
        // leaves them as _Continue. The parser below decides which of them are items.
        if (LineTypeArray[i] != altSectionAttachments_Item && LineTypeArray[i] != altSectionAttachments_Continue)
            continue;
        const TQXRange piece = GetLinePiece(i);
        TrecZvk4SectiontItemWithParseInfo_Attachments item;
        int endPos = -1;
        if (piece.IsNonEmpty() && ABC_SectionAttachments_ParseItem(FABCText, piece, item, endPos))
        {
            Section_Attachments.AddItem(item);
            ExtendTo(Section_Attachments.ABCTextRange_All, piece);
        }
    }
}

void TZvk4ABCBuffer::ScanSection_Page()
{
    Section_Page.Clear();
    const TQXRange lines = GetLineIndexRange_SectionPage();
    ScanSectionHeaderOnly(*this, lines, altSectionPage_Start, Section_Page);
    if (!CheckLineIndex(lines))
        return;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        if (LineTypeArray[i] != altSectionPage_Item)
            continue;
        const TQXRange piece = GetLinePiece(i);
        TrecZvk4SectiontItemWithParseInfo_Page item;
        int endPos = -1;
        if (piece.IsNonEmpty() && ABC_SectionPage_ParseItem(FABCText, piece, item, endPos))
        {
            Section_Page.AddItem(item);
            ExtendTo(Section_Page.ABCTextRange_All, piece);
        }
    }
}

// Parses the option lines once more, with the flag off where the scan has it on, and gathers the
// refusals. It goes by line type over the whole document, not by the range of the section. The
// list is made anew on each call, and an empty one means nothing was refused.
void TZvk4ABCBuffer::UpdateOptions()
{
    OptionsCheckInfoArray.clear();
    for (int i = 0; i < int(LineTypeArray.size()); ++i)
    {
        if (LineTypeArray[i] != altSectionOptions_Item)
            continue;
        TrecZvk4ABCParseInfo_OptionItem item;
        int endPos = -1;
        ABC_SectionOptions_ParseItem(FABCText, GetLinePiece(i), item, false, endPos);
        if (!item.Refusal.isEmpty())
            OptionsCheckInfoArray.append(item.Refusal);
    }
}

// Hands the document's fonts to the shared music font and lists those that did not take effect.
// Without a music font the list is left empty, which then does not mean that the fonts were found.
void TZvk4ABCBuffer::UpdateFonts()
{
    FontsCheckInfoArray.clear();
    if (gZvk4MusicFont == nullptr)
        return;
    for (const TrecZvk4ABCParseInfo_FontInfo& item : Section_Fonts.Buffer)
    {
        // Works on a copy, so CheckFamilyName can change the name while Section_Fonts keeps what
        // the document says.
        TrecZvk4FontInfo info = item.FontInfo;
        info.CheckFamilyName();
        gZvk4MusicFont->FontInfoArray_Set(item.FontUsage, info);
        // Has to follow the setting of the font: text paths cached for this usage belong to the
        // font it had before.
        gZvk4MusicFont->CachedTextPathArray_Clear(item.FontUsage);
        // The font is read back because setting it does not prove that it is in use. A missing
        // entry, or a family name that differs by more than upper and lower case, is reported with
        // the name that was asked for.
        const TrecZvk4CachedFontInfoItem* inEffect = gZvk4MusicFont->GetFontInfoPtr(item.FontUsage);
        if (inEffect == nullptr || inEffect->FamilyName.compare(info.FamilyName, Qt::CaseInsensitive) != 0)
            FontsCheckInfoArray.append({item.FontUsage, info.FamilyName});
    }
}

// --- checks and counts ---------------------------------------------------------------------

int TZvk4ABCBuffer::GetInvalidLinesCount() const
{
    // Typed again with the attachment test on. LineTypeArray would not do, as its attachment lines
    // are all _Continue and good ones would be counted as invalid.
    const QList<TZvk4ABCLineType> types = GetAllLinesType(true);
    int count = 0;
    // Starting at the second line loses nothing, since a _Continue type needs a header on an
    // earlier line. Voice and lyrics are left out of the count because _Continue is a normal type
    // for their text.
    for (int i = 1; i < int(types.size()); ++i)
    {
        switch (types[i])
        {
        case altSectionOptions_Continue:
        case altSectionFonts_Continue:
        case altSectionTitle_Continue:
        case altSectionAttachments_Continue:
        case altSectionPage_Continue:
        case altSectionUnknown_Continue:
            ++count;
            break;
        default:
            break;
        }
    }
    return count;
}

// Finds the parts of the voice lines that no symbol record covers. For a line at 100 to 120 with
// symbols at 102 to 105 and 107 to 110, the candidates are 100 to 101, 106 alone and 111 to 120.
// Whole lines are examined and not their non-comment pieces, so comment text turns up as a gap
// too.
QList<TQXRange> TZvk4ABCBuffer::GetInvalidPieceArray_SectionVoice(int& InvalidPieceCount_IncludeNonSpace) const
{
    QList<TQXRange> result;
    InvalidPieceCount_IncludeNonSpace = 0;
    const TQXRange lines = Section_Voice.ABCTextRange_Line;
    if (!CheckLineIndex(lines))
        return result;

    // Symbols that touch give an end before the start and are passed over, and a single space is
    // the normal separator. Two spaces are reported without raising the count; a space followed by
    // x is reported and counted. A tab is not a space here, so it counts.
    const auto addGap = [&](int AStart, int AEnd) {
        if (AEnd < AStart)
            return;
        const TQXRange gap = TQXRange::Create2(AStart, AEnd);
        const QString s = FABCText.mid(gap.StartIndex, gap.Length);
        if (s == QLatin1String(" "))
            return;
        result.append(gap);
        if (!QString(s).remove(QChar(' ')).isEmpty())
            ++InvalidPieceCount_IncludeNonSpace;
    };

    // The records are in text order, so one pass over them serves all lines.
    const std::vector<PZvk4ABCParseInfo_BasicSymbol>& records = Section_Voice.Buffer;
    const int recordCount = int(records.size());
    int next = 0;
    for (int i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
    {
        TQXRange line = LineRangeArray[i];
        // line is a copy, so cutting off the carriage return leaves LineRangeArray as it was and
        // keeps the line break from being reported as a gap.
        if (line.Length > 0 && FABCText.at(line.GetEndIndex()) == QChar(13))
            line.Length -= 1;
        // next never goes back, which holds the pass to one walk over the records but needs them
        // sorted by position. The inner loop has its own index, so records of this line are still
        // there to be skipped on the following one.
        while (next < recordCount && records[next]->Header.ABCTextRange.StartIndex < line.StartIndex)
            ++next;
        if (line.Length <= 0)
            continue;
        const TQXRange& name = Section_Voice.ABCTextRange_SectionName;
        if (name.IsNonEmpty() && line.Include(name))
            continue;

        QList<TQXRange> symbols;
        for (int k = next; k < recordCount && records[k]->Header.ABCTextRange.StartIndex <= line.GetEndIndex(); ++k)
        {
            const TQXRange& r = records[k]->Header.ABCTextRange;
            if (r.IsNonEmpty() && line.Include(r))
                symbols.append(r);
        }
        if (symbols.isEmpty())
        {
            // The line is added whole and bypasses addGap, so neither the exception for a single
            // space nor the count applies to it.
            result.append(line);
            continue;
        }
        addGap(line.StartIndex, symbols.first().StartIndex - 1);
        for (int k = 1; k < int(symbols.size()); ++k)
            addGap(symbols[k - 1].GetEndIndex() + 1, symbols[k].StartIndex - 1);
        addGap(symbols.last().GetEndIndex() + 1, line.GetEndIndex());
    }
    return result;
}

// Counts in any piece of voice text, without sections or a buffer object. The reading loop follows
// ReadVoiceLine step by step, and a change to how one of them stops or moves on has to be made in
// both, or the counts will no longer match the records.
void TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(const QString& AABCText, int& BasicSymbolCount,
                                                               int& NoteCount)
{
    BasicSymbolCount = 0;
    NoteCount = 0;
    if (AABCText.isEmpty())
        return;
    const QList<TQXRange> tokens = ABC_Scan_SplitByBlanks(AABCText, TQXRange(0, int(AABCText.size())), true);
    TZvk4ABCTokenReadMemo memo;
    for (const TQXRange& token : tokens)
    {
        const int tokenEnd = token.GetEndIndex();
        int pos = token.StartIndex;
        memo.Reset(AABCText, token);
        while (pos <= tokenEnd)
        {
            int endPos = -1;
            const PZvk4ABCParseInfo_BasicSymbol p =
                ReadBasicSymbolToken(AABCText, TQXRange::Create2(pos, tokenEnd), endPos, memo);
            if (!p)
                break;
            // Two separate tests, so one record can raise both counts. The notes are not a
            // remainder to be added to the basic symbols.
            if (p->Header.IsNote())
                ++NoteCount;
            if (p->Header.IsBasicSymbol())
                ++BasicSymbolCount;
            // As in ReadVoiceLine, a symbol without length ends the token after being counted;
            // going on would read it again forever.
            if (endPos < pos)
                break;
            pos = endPos + 1;
        }
    }
}

int TZvk4ABCBuffer::GetNoteCountFromABCText(const QString& AABCText)
{
    int basicSymbolCount = 0;
    int noteCount = 0;
    GetBasicSymbolCountAndNoteCountFromABCText(AABCText, basicSymbolCount, noteCount);
    return noteCount;
}

QString TZvk4ABCBuffer::GetText_SectionFonts_And_SectionOptions() const
{
    return GetABCTextFromRange(Section_Fonts.ABCTextRange_All) + GetABCTextFromRange(Section_Options.ABCTextRange_All);
}

// Asking also remembers: the current text replaces the stored one, so after a change the first
// call returns false and the next one true. The stored text is shared by all buffers, hence the
// comparison is with whichever buffer asked last. Call it once for each decision and keep the
// answer.
bool TZvk4ABCBuffer::SameText_SectionFonts_And_SectionOptions() const
{
    const QString text = GetText_SectionFonts_And_SectionOptions();
    QString& remembered = RememberedFontsAndOptionsText();
    const bool bSame = text == remembered;
    remembered = text;
    return bSame;
}

// --- new documents and templates ----------------------------------------------------------------

QString TZvk4ABCBuffer::CreateEmptyDoc()
{
    const QString e;
    // Every section gets its header even though it is empty, so later edits find a place for each
    // kind of item. The two empty strings after a section become blank lines that set it apart
    // from the next.
    QStringList lines{ABC_StandardFirstLine(), e, e};
    lines << ABC_SectionHeader(astOptions) << e << e;
    lines << ABC_SectionHeader(astFonts) << e << e;
    lines << ABC_SectionHeader(astTitle);
    for (const char* name :
         {"Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters", "WordsByAndMusicBy", "Expression"})
        lines << QString::fromLatin1(name) + QStringLiteral(" = ");
    lines << e << e;
    lines << ABC_SectionHeader(astVoice) << QStringLiteral(" $ ") << e << e;
    lines << ABC_SectionHeader(astWords) << e << e;
    lines << ABC_SectionHeader(astAttachments) << e << e;
    lines << ABC_SectionHeader(astPage) << e << e;
    return ABC_JoinLinesWithCRLF(lines);
}

QString TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
    const QString& ABCText_Section_Title, const QString& ABCText_Section_Voice, const QString& ABCText_Section_Lyric)
{
    const QString e;
    QStringList lines{ABC_StandardFirstLine(), e, e};
    lines << ABC_SectionHeader(astOptions) << e << e;
    lines << ABC_SectionHeader(astFonts) << e << e;
    // Each given text goes in as one list element and may hold line breaks of its own, so the
    // number of list entries is not the number of lines in the result. Empty texts leave the
    // headers in place.
    lines << ABC_SectionHeader(astTitle) << ABCText_Section_Title << e << e;
    lines << ABC_SectionHeader(astVoice) << ABCText_Section_Voice << QStringLiteral(" $ ") << e << e;
    lines << ABC_SectionHeader(astWords) << ABCText_Section_Lyric << e << e;
    lines << ABC_SectionHeader(astAttachments) << e << e;
    lines << ABC_SectionHeader(astPage) << e << e;
    return ABC_JoinLinesWithCRLF(lines);
}

QString TZvk4ABCBuffer::CreateEmptyDocFromTemplateFile(const QString& AFileName_Template, bool bKeepTitle)
{
    QStringList lines;
    // A template that is missing or cannot be read is not reported; the caller gets the plain
    // empty document and has to check the file itself if the difference matters.
    if (!QFileInfo::exists(AFileName_Template) || !ABC_ReadFileLines(AFileName_Template, lines))
        return CreateEmptyDoc();
    ClearSectionsForMakeTemplate(lines, bKeepTitle);
    return ABC_JoinLinesWithCRLF(lines);
}

void TZvk4ABCBuffer::ClearSectionsForMakeTemplate(QStringList& ALines, bool bKeepTitle)
{
    // Options and fonts are never in this set, since they are what a template passes on to the new
    // document. Without bKeepTitle the title is emptied too, apart from its LinePos line, which
    // ClearSection carries over.
    TZvk4ABCSectionTypes sections{astVoice, astWords, astAttachments, astPage};
    if (!bKeepTitle)
        sections.Include(astTitle);
    ClearSections(ALines, sections);
}

void TZvk4ABCBuffer::ClearSections(QStringList& ALines, const TZvk4ABCSectionTypes& ASections)
{
    // Goes through the enumeration from astOptions to astPage, so these have to remain its first
    // and last values. ClearSection looks up its lines anew each time, because clearing one
    // section shifts the lines of those behind it.
    for (int s = int(astOptions); s <= int(astPage); ++s)
        if (ASections.Contains(TZvk4ABCSectionType(s)))
            ClearSection(ALines, TZvk4ABCSectionType(s));
}

void TZvk4ABCBuffer::ClearSection(QStringList& ALines, TZvk4ABCSectionType ASection)
{
    const TQXRange range = GetSectionLineRange(ALines, ASection);
    if (range.IsInvalidOrEmpty())
        return;
    // Has to be read before the lines are removed. A section that does not exist has already been
    // left alone above, so clearing does not add a missing header.
    const QString linePos = ASection == astTitle ? GetTextOfTitleLinePos(ALines, range) : QString();
    // Removing from the end keeps the indexes of the lines still to be removed correct.
    for (int i = range.GetEndIndex(); i >= range.StartIndex; --i)
        ALines.removeAt(i);
    QStringList fresh{ABC_SectionHeader(ASection)};
    if (ASection == astTitle)
        fresh << linePos;
    else if (ASection == astVoice)
        fresh << QStringLiteral(" $");
    fresh << QString() << QString();
    // The new lines take the place of the old: a title section at 10 to 14 becomes the header, the
    // LinePos line and two empty lines at 10 to 13. If the title had no LinePos line, an empty
    // line stands in its place.
    for (int k = 0; k < int(fresh.size()); ++k)
        ALines.insert(range.StartIndex + k, fresh[k]);
}

// Works on raw lines without a buffer, so comments and line types play no part. The first line
// whose name equals the whole header, in upper or lower case, starts the range, and any later line
// with a section name ends it, known or not. GetLineIndexRange_Section differs in treating a
// repeated header as a new start.
TQXRange TZvk4ABCBuffer::GetSectionLineRange(const QStringList& ALines, TZvk4ABCSectionType ASection)
{
    const QString header = ABC_SectionHeader(ASection);
    const int n = int(ALines.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
    {
        if (GetSectionName(ALines[i]).compare(header, Qt::CaseInsensitive) == 0)
        {
            start = i;
            break;
        }
    }
    if (start < 0)
        return TQXRange::Invalid();
    for (int i = start + 1; i < n; ++i)
        if (!GetSectionName(ALines[i]).isEmpty())
            return TQXRange::Create2(start, i - 1);
    return TQXRange::Create2(start, n - 1);
}

// The dot must be the very first character, with no blanks before it, and the name ends at the
// first character that is neither letter nor digit: ".Voice x" gives ".Voice". Lines of four
// characters or fewer give no name. An empty result means the line is not a header.
QString TZvk4ABCBuffer::GetSectionName(const QString& ALine)
{
    if (ALine.size() <= 4 || ALine.at(0) != QChar('.'))
        return QString();
    int i = 1;
    while (i < ALine.size() && ALine.at(i).isLetterOrNumber())
        ++i;
    return ALine.left(i);
}

QString TZvk4ABCBuffer::GetTextOfTitleLinePos(const QStringList& ALines, const TQXRange& ALineRange)
{
    if (ALineRange.IsInvalidOrEmpty())
        return QString();
    // Returns the first matching line in full, not just its value, so it can be written back
    // unchanged. The second bound covers a range that reaches beyond the list.
    for (int i = ALineRange.StartIndex; i <= ALineRange.GetEndIndex() && i < ALines.size(); ++i)
        if (ALines[i].startsWith(QStringLiteral("LinePos"), Qt::CaseInsensitive))
            return ALines[i];
    return QString();
}
