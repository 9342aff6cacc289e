// Main/temporary-voice conversion: a temporary voice pasted as a main-voice line between two
// marker returns, written back from that line when the user is done, and the one-way
// conversions into a new part or into the melody of a second verse.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SymbolAttachBranch.h"

#include <utility>

namespace
{
// The standard clipboard record given back on every way out.
class TClipboardKeeper
{
public:
    // The copy is taken at construction, so a keeper has to be built before the clipboard record
    // is overwritten.
    explicit TClipboardKeeper(TrecZvk4ClipBoardData_StandardMode& AData) : FData(AData), FSaved(AData.Clone()) {}
    // Runs on an early return as well as at the end of the block, so the paste trial needs no
    // restoring code of its own.
    ~TClipboardKeeper() { FData = std::move(FSaved); }
    // A copied keeper would write the saved record back a second time, at the end of its own life,
    // over whatever the clipboard held by then.
    TClipboardKeeper(const TClipboardKeeper&) = delete;
    TClipboardKeeper& operator=(const TClipboardKeeper&) = delete;

private:
    // Held by reference, so the record must outlive the keeper.
    TrecZvk4ClipBoardData_StandardMode& FData;
    TrecZvk4ClipBoardData_StandardMode FSaved;
};
} // namespace

// Finds the first line with content below the branch's line and asks for a lyric verse break at
// that line's first symbol. With nothing below there is no lyric to separate, and the result is
// false with an empty list.
bool TZvk4SimpleBuffer::_BeforeConvertBranchToMain_BreakLyrics(int AAttachBranch,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachBranch));
    const int Below = Line_FindNextNonEmptyLine(Line, false);
    if (Below < 0)
        return false;
    return CanBreakLyricVerse_FromBasicIndex(Line_GetFirstBasicIndex(Below), -1, TextReplaceItems);
}

// Computes the edit by a trial paste: the voice text, wrapped in marker returns, is put on the
// standard clipboard for a moment and the paste check fills the replace items. The score text
// itself is not changed here; on success the caller gets the items and the selection to use with
// them.
bool TZvk4SimpleBuffer::CanConvertBranchToMain(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection)
{
    TextReplaceItems.clear();
    // Set before the first test, so a refusal hands back the current selection.
    NewSelection = InternalStatus.Selection;
    TrecInfoForConvertBranchToMain& Info = References_Current().InfoForConvertBranchToMain;
    // Only one conversion may be open at a time, so a second one is refused while the first is in
    // progress.
    if (!Attach_IsAttachBranch(AAttachBranch) || Info.IsProcessing())
        return false;
    const TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch)
        return false;
    const QString Voice = Branch->ABCText();
    int SymbolCount = 0;
    int NoteCount = 0;
    TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(Voice, SymbolCount, NoteCount);
    // A voice without a single counted note is not worth a line of its own and is refused.
    if (NoteCount < 1)
        return false;
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachBranch));
    if (!Line_CheckIndex(Line))
        return false;
    // The paste goes just behind the line's last symbol: for a line holding symbols 10 to 19, P is
    // 20.
    const int P = Line_GetLastBasicIndex(Line) + 1;

    {
        // The inner block ends the keeper's life, so the clipboard is back in place before the
        // selection and the conversion info are set.
        const TClipboardKeeper Keep(InternalStatus.ClipBoardData_StandardMode);
        const QString& Marker = MainBranchConvert_MarkerReturnText();
        // The two markers add two symbols but no notes: a voice of 8 symbols with 6 notes is
        // announced as 10 symbols and 6 notes.
        InternalStatus.ClipBoardData_StandardMode.Initialize(Marker + Voice + Marker, SymbolCount + 2, {}, NoteCount);
        if (!ClipBoard_StandardMode_CanPaste_FromBasicIndex_ForConvertBranchToMain(P, TextReplaceItems))
        {
            // False must go with an empty list, whatever the paste check has put in it.
            TextReplaceItems.clear();
            return false;
        }
    }
    // After the paste the first marker stands at P and the voice begins at P + 1, so with P = 20
    // the empty selection is set at 21, inside the new line.
    NewSelection.InitializeToEmpty(P + 1, false);
    // Written only once the paste has been accepted, so a refused call records no branch.
    Info.BranchIndex = _MainBranchConvert_GetBranchIndexFromAttachIndex(AAttachBranch);
    return true;
}

// Locates the pasted line and returns it in two forms: the trimmed text between the markers, and
// the ranges that include the markers, which the caller needs to delete the whole insertion.
bool TZvk4SimpleBuffer::_ConvertBranchFromMain_ExistValidLine(int AAttachBranch, int& ValidLineIndex,
                                                              QString& ABCText_ValidLine,
                                                              TQXRange& ABCTextRange_ValidLine_WithReturns,
                                                              TQXRange& ABasicIndexRange_WithReturns) const
{
    ABCText_ValidLine.clear();
    ABCTextRange_ValidLine_WithReturns = TQXRange::Invalid();
    if (!_ConvertBranchFromMain_FindLine(AAttachBranch, ValidLineIndex, ABasicIndexRange_WithReturns))
        return false;
    // Drops the marker at each end: a range starting at 20 with length 10 becomes one starting at
    // 21 with length 8.
    const TQXRange Inner(ABasicIndexRange_WithReturns.StartIndex + 1, ABasicIndexRange_WithReturns.Length - 2);
    ABCText_ValidLine = GetABCTextFromBasicIndexRange(Inner, false, false).trimmed();
    ABCTextRange_ValidLine_WithReturns = GetABCTextRangeFromBasicIndexRange(ABasicIndexRange_WithReturns);
    // A line with nothing left between its markers has no voice to write back, so all four outputs
    // are reset and none describes a line that was rejected.
    if (ABCText_ValidLine.isEmpty() || !ABCTextRange_ValidLine_WithReturns.IsNonEmpty())
    {
        ValidLineIndex = -1;
        ABCText_ValidLine.clear();
        ABCTextRange_ValidLine_WithReturns = TQXRange::Invalid();
        ABasicIndexRange_WithReturns = TQXRange::Invalid();
        return false;
    }
    return true;
}

// Builds one edit out of two parts: the branch's voice token gets the line's text, and the line is
// deleted with its markers. Unlike a pure check, a true result also means that the branch symbol
// already carries the new voice.
bool TZvk4SimpleBuffer::CanConvertBranchFromMain(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    TextReplaceItems.clear();
    // Only the branch under conversion may be written back. The sign is tested first, so a
    // negative index can never match a negative result of the lookup.
    if (AAttachBranch < 0 || AAttachBranch != _MainBranchConvert_GetAttachIndex())
        return false;
    int Line = -1;
    QString Text;
    TQXRange TextRange;
    TQXRange Outer;
    if (!_ConvertBranchFromMain_ExistValidLine(AAttachBranch, Line, Text, TextRange, Outer))
        return false;
    TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    const TQXRange VoiceToken = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Branch, ttAttachBranchVoice);
    if (!Branch || !VoiceToken.IsNonEmpty())
        return false;
    TZvk4ABCTextReplaceItems Deletions;
    if (!CanDeleteBasicSymbol_Range_ForConvertBranchFromMain(Outer, Deletions))
        return false;
    TrecZvk4ABCTextReplaceItem Voice;
    // The token is replaced with its braces: a line reading "1 2 3" is written as "{1 2 3}".
    Voice.InitializeForReplace(VoiceToken, QLatin1Char('{') + Text + QLatin1Char('}'));
    TextReplaceItems.append(Voice);
    // Both parts are positions in the text as it stands now, so they belong to one edit; applying
    // one alone would shift the other.
    TextReplaceItems += Deletions;
    // The branch shows its new notes before the text is compiled again.
    Branch->SymbolRec.SetABCText_Voice(Text);
    Branch->SymbolRec.UpdateDataPtr();
    return true;
}

// Starts from the ordinary deletion of the range and then lets the lyric lock step work on the
// same list, so their order matters. Success is judged by the list having items at the end.
bool TZvk4SimpleBuffer::CanDeleteBasicSymbol_Range_ForConvertBranchFromMain(const TQXRange& ABasicIndexRange,
                                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return false;
    CanDeleteBasicSymbol_Range(ABasicIndexRange, TextReplaceItems);
    ProcessLyricLock_WhenDeleteSymbol_Range_ForCovertBranchFromMain(ABasicIndexRange, TextReplaceItems);
    return !TextReplaceItems.isEmpty();
}

// Makes a single insertion at the end of the voice; the branch itself stays where it is.
bool TZvk4SimpleBuffer::CanConvertAttachBranchToMelody(int ABranch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4SymbolAttachBranch* Branch = Attach_IsAttachBranch(ABranch) ? AttachBranch_GetSymbol(ABranch) : nullptr;
    if (!Branch || !FABCBuffer || Branch->ABCText().trimmed().isEmpty())
        return false;
    // The spaces keep the marks apart from the voice and from the neighbouring text: "1 2" becomes
    // " $ 1 2 $ $ ".
    const QString Text = QStringLiteral(" $ ") + Branch->ABCText() + QStringLiteral(" $ $ ");
    // An empty voice has no last symbol to insert behind, so the text buffer chooses the place,
    // and an invalid item means that it found none.
    if (Basic_IsEmpty())
    {
        FABCBuffer->SectionVoice_AppendSymbol(Text, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    }
    const TQXRange Last = GetABCTextRangeFromBasicIndex(Basic_GetCount() - 1, true);
    if (!Last.IsValid())
        return false;
    // One past the last symbol's text: a symbol starting at 120 with length 3 gives position 123.
    TextReplaceItem.InitializeForInsert(Last.StartIndex + Last.Length, Text);
    return true;
}

// Keeps the branch attached but moves it down among the lyrics in zip style, and shifts the later
// verses of the line to make room for it.
bool TZvk4SimpleBuffer::CanConvertAttachBranchToMelodyOfSecondVerse(int AAttachBranch,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4SymbolAttachBranch* Branch =
        Attach_IsAttachBranch(AAttachBranch) ? AttachBranch_GetSymbol(AAttachBranch) : nullptr;
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachBranch));
    if (!Branch || !Item || !Item->IsBranch() || !Line_CheckIndex(Line))
        return false;
    const TQXRange LineRange = Line_GetBasicIndexRange(Line);
    bool bWithLyric = false;
    // One verse with lyrics on this line is enough, so the loop stops at the first hit; a line
    // without lyrics is refused.
    for (int v = 0; v < Lyric_GetVerseBufferCount() && !bWithLyric; ++v)
        bWithLyric = Lyric_GetAttachIndexRange_FromBasicIndexRange(v, LineRange).IsNonEmpty();
    if (!bWithLyric)
        return false;

    // The zip-style bounds are taken on a copy: the branch keeps its own style until the edit.
    TrecZvk4SymbolAttachBranch Zipped = Branch->SymbolRec;
    const TGPRectF ZipBounds = Zipped.GetBoundsOfAfterZip();
    const TrecZvk4DocOptions& Doc = DocOptions_Current();
    const float RowHeight = Doc.GetLyricTextLineTotalSpacing();
    const float VertOffset = LineInfoArray.at(Line).VertOffset_FirstLyricLine;
    // T is where the bottom of the zipped branch is to lie: past one lyric line, with a gap of 0.5
    // and the branch's own height. With spacing 4, offset 1 and height 6 it is 4 + 1 + 0.5 + 6 =
    // 11.5.
    const float T = Doc.GetLyricTextLineSpacing() + VertOffset + 0.5f + ZipBounds.Height;
    const float DigitHeight = CoefToWorld_Y(1.0f);
    // Both values are divisors below, so neither may be zero.
    if (RowHeight <= 0.0f || DigitHeight <= 0.0f)
        return false;

    TZvk4ABCTextReplaceItems Verses;
    // The shift is given in lyric rows: with T = 11.5, offset 1 and row height 5 it is 10.5 / 5 =
    // 2.1. The result is not tested, so the conversion goes on even if no verse needs an item.
    CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(Line, 1, (T - VertOffset) / RowHeight,
                                                                          Verses);
    // X is kept and only the height changes. The distance from the zipped bottom to T is divided
    // by the digit height to get a coefficient: with bottom 2 and digit height 5, 9.5 / 5 = 1.9.
    const TGPPointF NewOffsetCoef(Item->Header.OffsetCoef.X, (T - ZipBounds.GetBottom()) / DigitHeight);
    TrecZvk4ABCTextReplaceItem Change;
    if (!CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(AAttachBranch, NewOffsetCoef, nssZip, Change))
        return false;
    // Filled only after the branch change has been accepted, so the verses are never moved alone.
    TextReplaceItems = Verses;
    TextReplaceItems.append(Change);
    return true;
}

// The new highlight is cleared in every case, so after the conversion the branch is no longer the
// highlighted item.
bool TZvk4SimpleBuffer::CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                             TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    NewHighlight.Clear();
    if (!Highlight_IsAttachBranch())
        return false;
    return CanConvertAttachBranchToMelodyOfSecondVerse(Highlight_GetAttachIndex(), TextReplaceItems);
}
