// The lines of a multi-part system: the barline drawn through all parts, the repeat dots of
// every part, part-name labels, the part counts kept with a system brace, and the layout
// parameters of a system line.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "symbols/TZvk4SymbolBarline.h"

#include <QSet>

#include <cmath>

namespace
{

// This code point lies in Unicode's private use area, so what it draws depends on the font that
// renders it.
constexpr char16_t cRepeatDotsChar = 0xF02C;

// One vertical stroke of a barline drawn through the parts. X becomes the horizontal offset
// coefficient of the attached line and Sx the horizontal scale of its transform, so an Sx of 3
// marks the thick stroke.
struct TStroke
{
    float X;
    float Sx;
};

// Strokes are listed by offset from the carrying barline, which sits at 0. A style without a case
// here yields an empty list, so the caller's stroke loop adds nothing for it.
QList<TStroke> StrokesOfStyle(TZvk4BarlineStyle AStyle)
{
    switch (AStyle)
    {
    case blsNormal:
    case blsDashed: return {{0.0f, 1.0f}};
    case blsRepeatEnd:
    case blsFinal: return {{0.0f, 1.0f}, {0.35f, 3.0f}};
    case blsRepeatStart: return {{0.0f, 3.0f}, {0.35f, 1.0f}};
    case blsDouble: return {{0.0f, 1.0f}, {0.25f, 1.0f}};
    // The thick stroke comes last in the list but stands in the middle: thin at 0, thick at 0.35,
    // thin at 0.7.
    case blsRepeatBoth: return {{0.0f, 1.0f}, {0.7f, 1.0f}, {0.35f, 3.0f}};
    default: return {};
    }
}

// The x offsets of the sets of repeat dots a style draws.
QList<float> DotSetsOfStyle(TZvk4BarlineStyle AStyle)
{
    // Each dot set stands 0.5 outside the outermost stroke of StrokesOfStyle: -0.5 is left of the
    // stroke at 0, 0.85 is 0.35 + 0.5, and 1.2 is 0.7 + 0.5. If a stroke offset changes, these
    // must follow.
    switch (AStyle)
    {
    case blsRepeatEnd: return {-0.5f};
    case blsRepeatStart: return {0.85f};
    case blsRepeatBoth: return {-0.5f, 1.2f};
    default: return {};
    }
}

// Callers hand in the result of ClosingBarline unchecked, so this relies on Basic_IsBarline
// answering false for -1. A null result covers both "no barline" and a symbol of another class.
const TZvk4SymbolBarline* BarlineAt(const TZvk4SimpleBuffer& M, int ABasicIndex)
{
    return M.Basic_IsBarline(ABasicIndex) ? dynamic_cast<const TZvk4SymbolBarline*>(M.Basic_GetSymbol(ABasicIndex))
                                          : nullptr;
}

// The barline closing the measure; -1 when its last symbol is none.
int ClosingBarline(const TZvk4SimpleBuffer& M, int AMeasureIndex)
{
    const int Last = M.Measure_GetLastBasicIndex(AMeasureIndex);
    return M.Basic_IsBarline(Last) ? Last : -1;
}

// Items added to the ".Attachments" section go in as one insertion, so that a missing section
// is made once.
class TAddedItems
{
public:
    // Keeps a reference, not a copy, so the model must outlive this object. It must also stay
    // unedited until the items are applied, because the collected insertion was worked out against
    // its present text.
    explicit TAddedItems(const TZvk4SimpleBuffer& AModel) : FModel(AModel) {}

    // The model is asked for a complete insertion for each item, and Merge then decides how much
    // of it is used. A refused item leaves the collected insertion as it was.
    bool AddText(int ABasicIndex, TrecZvk4SectionItem_Attachments& AItem)
    {
        TrecZvk4ABCTextReplaceItem Item;
        if (!FModel.CanEditAttachText(setAdd, ABasicIndex, -1, AItem, Item))
            return false;
        Merge(AItem, Item);
        return true;
    }
    bool AddExtend(int ABasicIndex, TrecZvk4SectionItem_Attachments& AItem)
    {
        TrecZvk4ABCTextReplaceItem Item;
        if (!FModel.CanEditAttachExtend(setAdd, ABasicIndex, -1, AItem, Item))
            return false;
        Merge(AItem, Item);
        return true;
    }
    // Call this once, after the last Add. It hands over the text merged so far and does not reset
    // it, so a second call would hand over the same text again.
    void AppendTo(TZvk4ABCTextReplaceItems& AItems) const { ABC_TextReplaceItems_Add(AItems, FAdded); }

private:
    // The first insertion is kept whole, with its position and whatever section text the model put
    // into it. Later items contribute their own line plus a carriage return, since each was
    // computed against the unchanged model and would bring that section text again. Three strokes
    // thus end up as one replace item.
    void Merge(const TrecZvk4SectionItem_Attachments& AItem, const TrecZvk4ABCTextReplaceItem& AInsertion)
    {
        if (FAdded.IsInvalid())
            FAdded = AInsertion;
        else
            FAdded.NewText += AItem.ToABCText() + QLatin1Char('\r');
    }

    const TZvk4SimpleBuffer& FModel;
    TrecZvk4ABCTextReplaceItem FAdded;
};

// Deletions of attach symbols, each once.
class TDeletedItems
{
public:
    explicit TDeletedItems(const TZvk4SimpleBuffer& AModel) : FModel(AModel) {}

    // Collects into a local list first, so a refusal leaves AItems untouched. The index is marked
    // as done after success, which means a refused symbol may be tried again later.
    bool Delete(int AAttachIndex, TZvk4ABCTextReplaceItems& AItems)
    {
        if (FDone.contains(AAttachIndex))
            return false;
        TZvk4ABCTextReplaceItems Items;
        if (!FModel.CanDeleteAttachSymbol(AAttachIndex, Items))
            return false;
        FDone.insert(AAttachIndex);
        AItems += Items;
        return true;
    }

    // Marks a symbol as handled without producing a deletion, for symbols that another call is
    // already deleting.
    void Skip(int AAttachIndex) { FDone.insert(AAttachIndex); }

private:
    const TZvk4SimpleBuffer& FModel;
    QSet<int> FDone;
};

// Redraws one measure column of a system as strokes and dots through all parts. AMeasureIndex may
// belong to any part, since its place within the line selects the column. Insertions gather in
// AAdded, while hide-level changes and deletions go to AItems. All checks come before the first
// output, so a false result leaves every output as it was.
bool AddSolidLineToBarline(const TZvk4SimpleBuffer& M, int AMeasureIndex, TAddedItems& AAdded,
                           TDeletedItems& ADeleted, TZvk4ABCTextReplaceItems& AItems)
{
    int SystemLine = -1;
    int Within = -1;
    int All = -1;
    int Part = -1;
    if (!M.System_GetSystemInfoFromMeasureIndex(AMeasureIndex, SystemLine, Within, All, Part))
        return false;
    const int PartsCount = M.System_GetPartsCount_FromSystemLineIndex(SystemLine);
    if (PartsCount < 2)
        return false;
    // The barline of the measure asked for is tested as well as the carrier's, so an invisible
    // barline in either place rejects the column. For a measure of the first part both are the
    // same barline.
    const TZvk4SymbolBarline* Own = BarlineAt(M, ClosingBarline(M, AMeasureIndex));
    if (!Own || Own->Style() == blsInvisible)
        return false;
    // The strokes hang on the first part's barline of the column.
    const int Carrier = ClosingBarline(M, M.System_GetMeasureIndexFromSystemInfo(SystemLine, 0, Within));
    const TZvk4SymbolBarline* CarrierSymbol = BarlineAt(M, Carrier);
    if (!CarrierSymbol || CarrierSymbol->Style() == blsInvisible)
        return false;
    if (!M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Carrier).IsValid())
        return false;

    // The height runs from the barline top of the first part to the barline bottom of the last, in
    // world units. Offsets are coefficients, hence the WorldToCoef_Y conversions further down.
    const int FirstLine = M.System_GetLineIndex(SystemLine, 0);
    const int LastLine = M.System_GetLineIndex(SystemLine, PartsCount - 1);
    const float H = M.Line_GetBarlineBottom(LastLine) - M.Line_GetBarlineTop(FirstLine);
    const float TopCoef = DocOptions_Current().BarlineHeightCoef_Top;
    // The carrier's style decides what is drawn, even if the measure asked for, in a lower part,
    // closes with another style.
    const TZvk4BarlineStyle Style = CarrierSymbol->Style();

    for (const TStroke& S : StrokesOfStyle(Style))
    {
        TrecZvk4SectionItem_Attachments Item;
        Item.SetToDefaultForText();
        Item.Text.Ocupy = TZvk4AttachmentsOcupyTypes();
        if (Style == blsDashed)
        {
            // The dashed line is created with length H and then turned upright by 90 degrees. Its
            // Y offset is therefore the middle of the span, not the top as for a solid line: if H
            // is worth 20 and TopCoef is 2, the span runs from -2 to 18 and the offset is 20 / 2 -
            // 2 = 8.
            Item.Text.SetABCTextToGeneralLine(gltDashedLine, false, H, QString(), TZvk4FangZiTextPos(0), false);
            Item.Text.Transform.FromRotateAngle(90.0f);
            Item.Header.OffsetCoef = TGPPointF(S.X, WorldToCoef_Y(H) / 2.0f - TopCoef);
        }
        else
        {
            Item.Text.SetABCTextToSolidLine(true, H);
            Item.Header.OffsetCoef = TGPPointF(S.X, -TopCoef);
        }
        Item.Text.Transform.Sx = S.Sx;
        AAdded.AddText(Carrier, Item);
    }

    const float Scale = GetDigitHeight_Third() * 1.05f;
    const float FirstBaseY = M.Line_GetLineBaseY(FirstLine);
    for (const float X : DotSetsOfStyle(Style))
        for (int p = 0; p < PartsCount; ++p)
        {
            // All dots hang on the carrier in the first part, so a lower part's dots are pushed
            // down by the distance between the two base lines. The first part gets 0 - 1.025 =
            // -1.025; a part whose base lies 10 lower gets 8.975. A repeat on both sides in three
            // parts makes 2 x 3 = 6 attachments.
            const float Y = WorldToCoef_Y(M.Line_GetLineBaseY(M.System_GetLineIndex(SystemLine, p)) - FirstBaseY) - 1.025f;
            TrecZvk4SectionItem_Attachments Item;
            Item.InitializeToExtend(cRepeatDotsChar, X, Y, Scale, Scale, TZvk4AttachmentsOcupyTypes());
            AAdded.AddExtend(Carrier, Item);
        }

    // The barline of every part in this column is hidden, the carrier included, because the long
    // strokes take their place. A part whose measure has no closing barline gives -1 and is passed
    // over.
    for (int p = 0; p < PartsCount; ++p)
    {
        const int Barline = ClosingBarline(M, M.System_GetMeasureIndexFromSystemInfo(SystemLine, p, Within));
        TrecZvk4ABCTextReplaceItem Hide;
        if (Barline >= 0 && M.CanChangeHideLevel(Barline, TrecSymbolHideLevel::CreateAll(), Hide))
            ABC_TextReplaceItems_Add(AItems, Hide);
    }

    // Removes strokes and dots left from an earlier run, so that repeating the command does not
    // stack them. The loop reads the unchanged model, so the items queued above are not among
    // those it finds.
    for (const int a : M.GetAttachIndexArray(Carrier))
        if (M.Attach_IsSolidLineForSystem(a) || M.Attach_IsRepeatDotsForSystem(a))
            ADeleted.Delete(a, AItems);
    return true;
}

} // namespace

// --- system barlines ---------------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CanAddSolidLineToBarline_FromMeasureIndex(int AMeasureIndex,
                                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TAddedItems Added(*this);
    TDeletedItems Deleted(*this);
    if (!AddSolidLineToBarline(*this, AMeasureIndex, Added, Deleted, TextReplaceItems))
    {
        TextReplaceItems.clear();
        return false;
    }
    // The merged insertion goes in last, after the hide-level changes and deletions already in the
    // list.
    Added.AppendTo(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::System_CanAddSolidLineToBarline_FromMeasure(int AMeasureIndex,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ClosingBarline(*this, AMeasureIndex) < 0)
        return false;
    return System_CanAddSolidLineToBarline_FromMeasureIndex(AMeasureIndex, TextReplaceItems);
}

bool TZvk4SimpleBuffer::System_CanAddSolidLineToBarline_FromSystemLineIndex(int ASystemLineIndex, bool bOnlyForLineEnd,
                                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!System_CheckSystemLineIndex(ASystemLineIndex) || !System_IsMultiParts(ASystemLineIndex))
        return false;
    const TQXRange Measures = Line_GetMeasureRange(System_GetLineIndex(ASystemLineIndex, 0));
    if (Measures.IsInvalidOrEmpty())
        return false;
    // Both collectors are shared by all measures of the line, so the strokes of every column form
    // one insertion and no attachment is deleted twice.
    TAddedItems Added(*this);
    TDeletedItems Deleted(*this);
    bool bAny = false;
    // For measures 4 to 7, bOnlyForLineEnd starts the loop at 7, so it runs once; otherwise it
    // starts at 4. A measure that is refused does not stop the others.
    for (int m = bOnlyForLineEnd ? Measures.GetEndIndex() : Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
    {
        TZvk4ABCTextReplaceItems Items;
        if (AddSolidLineToBarline(*this, m, Added, Deleted, Items))
        {
            TextReplaceItems += Items;
            bAny = true;
        }
    }
    if (!bAny)
        return false;
    Added.AppendTo(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::System_CanAddSolidLineToBarline_FromBrace(int ABrace, bool bOnlyForLineEnd,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Attach_IsAttachBrace(ABrace))
        return false;
    return System_CanAddSolidLineToBarline_FromSystemLineIndex(System_GetSystemLineIndexFromBrace(ABrace),
                                                               bOnlyForLineEnd, TextReplaceItems);
}

bool TZvk4SimpleBuffer::System_CanAddSolidLineToBarline_FromBrace_Highlight(bool bOnlyForLineEnd,
                                                                           TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                           TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    // On failure the caller gets the current highlight back unchanged. It is cleared on success,
    // when the edit adds and removes attachments and the highlighted attach index may no longer
    // fit.
    NewHighlight = InternalStatus.Highlight;
    if (!Highlight_IsAttach()
        || !System_CanAddSolidLineToBarline_FromBrace(Highlight_GetAttachIndex(), bOnlyForLineEnd, TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// --- removing strokes and dots -------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CanRemoveSolidLines_FromLineRange(const TQXRange& ALineRange,
                                                                bool bRestoreBarlineHideLevel,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const TQXRange Basics = GetBasicIndexRangeFromLineRange(ALineRange);
    if (Basics.IsInvalidOrEmpty())
        return false;
    TDeletedItems Deleted(*this);
    for (int b = Basics.StartIndex; b <= Basics.GetEndIndex(); ++b)
    {
        if (!Basic_IsBarline(b))
            continue;
        bool bCarried = false;
        for (const int a : GetAttachIndexArray(b))
            if (Attach_IsSolidLineForSystem(a))
            {
                Deleted.Delete(a, TextReplaceItems);
                bCarried = true;
            }
        TrecZvk4ABCTextReplaceItem Show;
        if (bRestoreBarlineHideLevel && bCarried && !GetHideLevel(b).IsNone()
            && CanChangeHideLevel(b, TrecSymbolHideLevel::CreateNone(), Show))
            ABC_TextReplaceItems_Add(TextReplaceItems, Show);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::System_CanRemoveRepeatDots_FromLineRange(const TQXRange& ALineRange,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const TQXRange Basics = GetBasicIndexRangeFromLineRange(ALineRange);
    if (Basics.IsInvalidOrEmpty())
        return false;
    TDeletedItems Deleted(*this);
    for (const int a : Attach_GetIndexArrayFromBasicRange(Basics))
        if (Attach_IsRepeatDotsForSystem(a))
            Deleted.Delete(a, TextReplaceItems);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::System_CanRemoveSolidLinesAndRepeatDots_FromLineRange(
    const TQXRange& ALineRange, bool bRestoreBarlineHideLevel, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Solid lines need a list of their own, because the call that removes them clears its output
    // first and would wipe the dot deletions. The return values are ignored, since either kind may
    // be absent.
    TZvk4ABCTextReplaceItems Lines;
    System_CanRemoveRepeatDots_FromLineRange(ALineRange, TextReplaceItems);
    System_CanRemoveSolidLines_FromLineRange(ALineRange, bRestoreBarlineHideLevel, Lines);
    TextReplaceItems += Lines;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::DeleteAllSolidLines_LineRange(const TQXRange& ALineRange, bool bIncludeGroupedBraceSolidLine,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    System_CanRemoveSolidLines_FromLineRange(ALineRange, true, TextReplaceItems);
    if (!bIncludeGroupedBraceSolidLine)
        return !TextReplaceItems.isEmpty();

    // The strokes already deleted above are not deleted twice.
    TDeletedItems Deleted(*this);
    const TQXRange Basics = GetBasicIndexRangeFromLineRange(ALineRange);
    for (const int a : Attach_GetIndexArrayFromBasicRange(Basics))
        if (Attach_IsSolidLineForSystem(a))
            Deleted.Skip(a);
    // Second pass: vertical lines drawn along a system brace. Braces of all system lines are
    // visited, but one counts if the line it hangs on lies in ALineRange.
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
    {
        const int Brace = System_GetBraceFromSystemLineIndex(s);
        if (Brace < 0)
            continue;
        const int Basic = Attach_GetBasicIndex(Brace);
        if (!ALineRange.Include(GetLineIndexFromBasicIndex(Basic)))
            continue;
        const TrecZvk4SectionItem_Attachments* BraceItem = Attachments_GetItemPtr_FromAttachIndex(Brace);
        if (!BraceItem || !BraceItem->IsBrace())
            continue;
        // The expected place of such a line is the brace's own offset plus that of its thick line,
        // both as coefficients. With -1.5 and 0.3, X0 is -1.2: a vertical line at -1.25 is within
        // 0.1 and goes, one at -1.0 stays.
        const float X0 = Attach_GetOffsetCoef_FromHeader(Brace).X + WorldToCoef_X(BraceItem->Brace.GetThickLineOffsetX());
        for (const int a : GetAttachIndexArray(Basic))
        {
            bool bVert = false;
            float Length = 0.0f;
            if (Attach_IsAttachText_SolidLine(a, bVert, Length) && bVert
                && std::fabs(Attach_GetOffsetCoef_FromHeader(a).X - X0) < 0.1f)
                Deleted.Delete(a, TextReplaceItems);
        }
    }
    return !TextReplaceItems.isEmpty();
}

// --- part names --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CanChangePartName(int AAttachIndex, const QString& NewPartName,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString OldName;
    // An empty name is refused, so this method cannot be used to remove a label. OldName is needed
    // for the call but not used.
    if (NewPartName.isEmpty() || !Attach_IsAttachText_PartName(AAttachIndex, OldName))
        return false;
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Item || !Item->IsText())
        return false;
    // Works on a copy of the stored item, so its position and formatting survive and just the text
    // differs. Commas are escaped first because the setter expects text that is already escaped.
    TrecZvk4SectionItem_Attachments Copy = *Item;
    Copy.Text.SetABCTextFromEscapedText(AttachText_EscapeCommas(NewPartName));
    // For a change the symbol is addressed by its attach index and the basic index is -1, the
    // reverse of the setAdd calls.
    return CanEditAttachText(setChange, -1, AAttachIndex, Copy, TextReplaceItem);
}

bool TZvk4SimpleBuffer::System_CanChangePartName_Highlight(const QString& NewPartName,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsAttach())
        return false;
    return System_CanChangePartName(Highlight_GetAttachIndex(), NewPartName, TextReplaceItem);
}

int TZvk4SimpleBuffer::System_FindPartName(int ALineIndex, QString& sPartName) const
{
    sPartName.clear();
    const int FirstNote = Line_GetFirstNote(ALineIndex);
    if (FirstNote < 0)
        return -1;
    // Looks at the symbols from the start of the line up to and including its first note. A label
    // hung further right is not found, and a line without a note has been turned away above.
    for (int b = Line_GetBasicIndexRange(ALineIndex).StartIndex; b <= FirstNote; ++b)
        for (const int a : GetAttachIndexArray(b))
            if (Attach_IsAttachText_PartName(a, sPartName))
                return a;
    // Drops whatever an unsuccessful test may have left in the string, so -1 goes with an empty
    // name.
    sPartName.clear();
    return -1;
}

QStringList TZvk4SimpleBuffer::GetPartNameListFromFirstSystemLine() const
{
    TrecZvk6SystemLineLayoutParams Info;
    if (!GetSystemLineInfo_ForReformatSystem_GetAllInfo(0, Info))
        return {};
    return Info.PartNames.split(QStringLiteral("\r\n"));
}

// --- system-line parameters -----------------------------------------------------------------------

bool TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetAllInfo(int ASystemLineIndex,
                                                                      TrecZvk6SystemLineLayoutParams& AllInfo) const
{
    // Defaults are set before the index is checked, so a failed call still leaves usable values.
    // SystemLineInfo depends on this.
    AllInfo.SetToDefault();
    if (!System_CheckSystemLineIndex(ASystemLineIndex))
        return false;
    const int PartsCount = System_GetPartsCount_FromSystemLineIndex(ASystemLineIndex);
    AllInfo.TotalPartsCount = PartsCount;

    const int Brace = System_GetBraceFromSystemLineIndex(ASystemLineIndex);
    int Total = 0;
    int ExtraLine = 0;
    TQXRange Lines;
    // ExtraLine is read after the brace query has filled it in; without a brace, or if the query
    // fails, the count is 0. The brace's own total is ignored, as TotalPartsCount comes from the
    // system line itself.
    AllInfo.ExtraLinePartsCount =
        Brace >= 0 && SystemBrace_GetPartsCountAndLineRange(Brace, Total, Lines, ExtraLine) ? ExtraLine : 0;
    const TrecZvk4SectionItem_Attachments* BraceItem = Brace >= 0 ? Attachments_GetItemPtr_FromAttachIndex(Brace) : nullptr;
    AllInfo.BraceStyle = BraceItem && BraceItem->IsBrace() ? BraceItem->Brace.Style : absZhiKuoHao;

    QStringList Names;
    for (int p = 0; p < PartsCount; ++p)
    {
        QString Name;
        System_FindPartName(System_GetLineIndex(ASystemLineIndex, p), Name);
        Names << Name;
    }
    // A part without a label adds an empty entry, so after splitting, position p still belongs to
    // part p. The names "A", "" and "B" join to "A\r\n\r\nB" and split back into three entries.
    AllInfo.PartNames = Names.join(QStringLiteral("\r\n"));
    AllInfo.bWithPartNames = AllInfo.HasPartName();

    const TQXRange Measures = Line_GetMeasureRange(System_GetLineIndex(ASystemLineIndex, 0));
    // Searching the first part is enough, because that is where AddSolidLineToBarline hangs its
    // strokes. The break below leaves just the inner loop; the flag in this condition ends the
    // outer one.
    for (int m = Measures.StartIndex; Measures.IsNonEmpty() && m <= Measures.GetEndIndex() && !AllInfo.bWithSolidLine; ++m)
        for (const int a : GetAttachIndexArray(Measure_GetLastBasicIndex(m)))
        {
            bool bVert = false;
            float Length = 0.0f;
            if (Attach_IsAttachText_SolidLine(a, bVert, Length) && bVert)
            {
                AllInfo.bWithSolidLine = true;
                break;
            }
        }
    return true;
}

int TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetSystemLineFromLineRange(const TQXRange& ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return -1;
    // The system line is taken from a non-empty line of the range. If there is none, the resulting
    // -1 goes on to GetAllInfo, which then relies on its index check to report failure.
    const int Line = FindNonEmptyLine(ALineRange.StartIndex, ALineRange, false);
    return Line < 0 ? -1 : GetSystemLineIndexFromLineIndex(Line);
}

bool TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromLineRange(
    const TQXRange& ALineRange, TrecZvk6SystemLineLayoutParams& AllInfo) const
{
    return GetSystemLineInfo_ForReformatSystem_GetAllInfo(
        GetSystemLineInfo_ForReformatSystem_GetSystemLineFromLineRange(ALineRange), AllInfo);
}

bool TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromSelection(
    TrecZvk6SystemLineLayoutParams& AllInfo) const
{
    return GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromLineRange(Selection_GetLineRange(false), AllInfo);
}

namespace
{
// The system's parameters; their defaults when the system line is not there.
TrecZvk6SystemLineLayoutParams SystemLineInfo(const TZvk4SimpleBuffer& AModel, int ASystemLineIndex)
{
    TrecZvk6SystemLineLayoutParams Info;
    // The result can be ignored because a failure leaves the defaults in Info. Each call gathers
    // all parameters anew, so a caller that needs several should use GetAllInfo once.
    AModel.GetSystemLineInfo_ForReformatSystem_GetAllInfo(ASystemLineIndex, Info);
    return Info;
}
} // namespace

int TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetTotalPartsCount(int ASystemLineIndex) const
{
    return SystemLineInfo(*this, ASystemLineIndex).TotalPartsCount;
}

int TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetExtraLinePartsCount(int ASystemLineIndex) const
{
    return SystemLineInfo(*this, ASystemLineIndex).ExtraLinePartsCount;
}

QStringList TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetPartsNameList(int ASystemLineIndex) const
{
    TrecZvk6SystemLineLayoutParams Info;
    // Does not go through SystemLineInfo, so that a missing system line gives an empty list.
    // Splitting an empty string would give a list with one empty name.
    if (!GetSystemLineInfo_ForReformatSystem_GetAllInfo(ASystemLineIndex, Info))
        return {};
    return Info.PartNames.split(QStringLiteral("\r\n"));
}

TZvk4AttachBraceStyle TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetBraceStyle(int ASystemLineIndex) const
{
    return SystemLineInfo(*this, ASystemLineIndex).BraceStyle;
}

bool TZvk4SimpleBuffer::GetSystemLineInfo_ForReformatSystem_GetbWithSolidLine(int ASystemLineIndex) const
{
    return SystemLineInfo(*this, ASystemLineIndex).bWithSolidLine;
}

// --- part counts of system braces -----------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CanUpdatePartsCountInfo(int ABrace, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachBrace(ABrace) || !BraceIsSystemBrace_FromSystemLineInfo(ABrace))
        return false;
    TrecZvk6SystemLineLayoutParams Info;
    if (!GetSystemLineInfo_ForReformatSystem_GetAllInfo(GetSystemLineIndexFromBasicIndex(Attach_GetBasicIndex(ABrace)),
                                                        Info))
        return false;
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(ABrace);
    const TQXRange Range = Attachments_GetABCTextRange(ABrace);
    if (!Item || !Item->IsBrace() || Range.IsInvalidOrEmpty())
        return false;
    TrecZvk4SectionItem_Attachments Copy = *Item;
    // The counts are worked out afresh from the system line and written into a copy of the brace;
    // its other settings are kept.
    Copy.Brace.SetPartsCount(Info.TotalPartsCount, Info.GetExtraLinesCount());
    // The whole stored text of the brace is replaced, without comparing old and new counts. True
    // therefore means that an item was made, not that a count was wrong.
    TextReplaceItem.InitializeForReplace(Range, Copy.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::System_CanUpdateAllBracePartsCountInfo(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
    {
        TrecZvk4ABCTextReplaceItem Item;
        // A system line without a brace passes -1 here and is expected to be refused by the
        // Attach_IsAttachBrace test, so it adds nothing.
        if (System_CanUpdatePartsCountInfo(System_GetBraceFromSystemLineIndex(s), Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.isEmpty();
}
