// Braces and system braces: ".Attachments" items of the kind "Brace" added, replaced, stepped,
// resized and deleted whole; system braces refitted to their parts; the part counts a system
// brace spans.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkWholeAttachmentEdits.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"

#include <cmath>

namespace
{

// Tells the shared WholeAttachment functions which items they may handle as braces. The predicate
// is the same IsBrace test that BraceItem makes for the steps and resizes.
const TrecZvk4WholeAttachmentKind cBraceKind{sbstAttachBrace, &TrecZvk4SectionItem_Attachments::IsBrace, false};

// The shortest bracket an inline step leaves.
constexpr float cMinBracketLength = 4.0f;
// How far right of the left margin a brace still counts as standing at it.
constexpr float cLeftMarginBraceZone = 30.0f;

// Works on its own copy of the style and only adds the hide mark: with bHide false, a style that
// is already hidden stays hidden.
TZvk4AttachBraceStyle HiddenStyle(TZvk4AttachBraceStyle AStyle, bool bHide)
{
    if (bHide)
        AttachBraceStyle_SetHide(AStyle);
    return AStyle;
}

// The brace's item and its whole text range; nullptr when the index is no brace with an item.
const TrecZvk4SectionItem_Attachments* BraceItem(const TZvk4SimpleBuffer& ABuffer, int AAttachIndex, TQXRange& ARange)
{
    // Two tests are needed: the attached symbol must be a brace, and an item of the brace kind
    // must stand behind it in the text. Callers must check the pointer before using ARange, which
    // is not set when either test fails.
    if (!ABuffer.Attach_IsAttachBrace(AAttachIndex))
        return nullptr;
    const TrecZvk4SectionItem_Attachments* p = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!p || !p->IsBrace())
        return nullptr;
    ARange = ABuffer.Attachments_GetABCTextRange(AAttachIndex);
    return ARange.IsInvalidOrEmpty() ? nullptr : p;
}

// The first non-empty line after ALine; -1 when none.
int NextNonEmptyLine(const TZvk4SimpleBuffer& ABuffer, int ALine)
{
    for (int l = ALine + 1; l < ABuffer.Line_GetCount(); ++l)
        if (!ABuffer.Line_IsEmpty(l))
            return l;
    return -1;
}

// A line a system brace may grow over: no system brace starts there, and it has the first
// part's measure count and indent.
bool LineJoinsBrace(const TZvk4SimpleBuffer& ABuffer, int ALine, int AFirstPartLine)
{
    // The negative index is turned away first, so the result of NextNonEmptyLine can be passed in
    // directly. Indents are compared with a tolerance of 0.1, as computed floats that mean the
    // same indent may differ slightly.
    return ALine >= 0 && ABuffer.FindSystemBraceAtLine(ALine) < 0 &&
           ABuffer.Line_GetMeasureCount(ALine) == ABuffer.Line_GetMeasureCount(AFirstPartLine) &&
           std::fabs(ABuffer.Line_GetIndent(ALine) - ABuffer.Line_GetIndent(AFirstPartLine)) < 0.1f;
}

// The action's inline change of a brace: offset steps and, along the brace, length steps.
void ApplyBraceStep(TZvk4InlineChangeAction AAction, TrecZvk4SectionItem_Attachments& AItem)
{
    // A brace that points up or down has its length along X, one that points left or right along
    // Y. A size step on the other axis gives a length change of 0, so the item keeps its length.
    const bool bAcross = AItem.Brace.Direction == abdUp || AItem.Brace.Direction == abdDown;
    float dLength = 0.0f;
    switch (AAction)
    {
    case aticaMoveUp_Small: AItem.Header.OffsetCoef.Y -= 0.1f; break;
    case aticaMoveUp_Large: AItem.Header.OffsetCoef.Y -= 1.0f; break;
    case aticaMoveDown_Small: AItem.Header.OffsetCoef.Y += 0.1f; break;
    case aticaMoveDown_Large: AItem.Header.OffsetCoef.Y += 1.0f; break;
    case aticaMoveLeft_Small: AItem.Header.OffsetCoef.X -= 0.1f; break;
    case aticaMoveLeft_Large: AItem.Header.OffsetCoef.X -= 1.0f; break;
    case aticaMoveRight_Small: AItem.Header.OffsetCoef.X += 0.1f; break;
    case aticaMoveRight_Large: AItem.Header.OffsetCoef.X += 1.0f; break;
    case aticaSizeX_Enlarge_Small: dLength = bAcross ? 0.5f : 0.0f; break;
    case aticaSizeX_Enlarge_Large: dLength = bAcross ? 5.0f : 0.0f; break;
    case aticaSizeX_Narrow_Small: dLength = bAcross ? -0.5f : 0.0f; break;
    case aticaSizeX_Narrow_Large: dLength = bAcross ? -5.0f : 0.0f; break;
    case aticaSizeY_Enlarge_Small: dLength = bAcross ? 0.0f : 0.5f; break;
    case aticaSizeY_Enlarge_Large: dLength = bAcross ? 0.0f : 5.0f; break;
    case aticaSizeY_Narrow_Small: dLength = bAcross ? 0.0f : -0.5f; break;
    case aticaSizeY_Narrow_Large: dLength = bAcross ? 0.0f : -5.0f; break;
    default: break;
    }
    // The length is not limited here; CanInlineEditAttachBrace tests the result afterwards and
    // refuses a step that makes the bracket too short. Moves and unknown actions add 0.
    AItem.Brace.BracketLength += dLength;
}

} // namespace

bool TZvk4SimpleBuffer::CanEditAttachBrace(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                           TrecZvk4SectionItem_Attachments& NewValue, int AAttachBrace,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return WholeAttachment_CanEdit(*this, cBraceKind, AEditType, ABasicIndex, AAttachBrace, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBrace_Highlight(TZvk4SymbolEditType AEditType,
                                                     TrecZvk4SectionItem_Attachments& NewValue,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    return WholeAttachment_CanEdit_Highlight(*this, cBraceKind, AEditType, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::SystemBrace_GetPartsCountAndLineRange(int ABrace, int& PartsCount_Total, TQXRange& LineRange,
                                                              int& PartsCount_Extraline) const
{
    // The results are cleared first, so a brace that is not a system brace leaves zero parts and
    // an invalid line range along with the false result.
    PartsCount_Total = 0;
    PartsCount_Extraline = 0;
    LineRange = TQXRange::Invalid();
    TrecZvk5BraceBasicInfo BasicInfo;
    TrecZvk5BraceLineInfo LineInfo;
    if (!BraceIsSystemBrace_FromGlyph(ABrace, false, BasicInfo, LineInfo))
        return false;
    PartsCount_Total = LineInfo.GetPartsCount_Total();
    PartsCount_Extraline = LineInfo.GetPartsCount_Extraline();
    LineRange = LineInfo.GetLineRange_Total();
    return true;
}

// --- adding --------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddAttachBrace_LineRange(const TQXRange& ALineRange, TZvk4AttachBraceStyle BraceStyle,
                                                    bool bHide, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Places a new brace beside the given lines. The automatic placement supplies the symbol to
    // hang it on, its offset and its total length; the item built from these is turned into a text
    // edit by the buffer.
    TextReplaceItem.SetToInvalid();
    TZvk4ABCBuffer* doc = GetABCBuffer();
    TrecZvk4BracePosInfo place;
    if (!doc || !GetBracePosInfo_ForAutoPlacement_FromLineRange(ALineRange, 0, BraceStyle, place))
        return false;
    TrecZvk4SectionItem_Attachments item;
    item.Header.InitializeToBrace(GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(place.FirstBasicIndex));
    // The item is stored by a horizontal location in the music, so without a valid one it could
    // not be tied to any place and nothing is added.
    if (!item.Header.HorzLocation.IsValid())
        return false;
    item.Header.OffsetCoef = place.OffsetCoef;
    item.Brace.Initialize(place.GetTotalLength(), HiddenStyle(BraceStyle, bHide), abdRight, 0.0f);
    doc->SectionAttachments_AddItem(item, TextReplaceItem);
    // Success is read from the edit itself: it was made invalid at the start and counts only if
    // SectionAttachments_AddItem filled it in.
    return !TextReplaceItem.IsInvalid();
}

// Adds a brace for the selected lines and, unless bNotRemove is set, lets it replace the brace
// found at the first of them. The replacement is done by turning the insertion into one edit over
// the old item's text.
bool TZvk4SimpleBuffer::CanAddOrReplaceAttachBrace_Selection(TZvk4AttachBraceStyle BraceStyle, bool bHide,
                                                             bool bNotRemove,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                             TrecZvk4Selection& NewSelection) const
{
    TextReplaceItem.SetToInvalid();
    // The caller gets the present selection back when the method fails; the cleared one is set
    // only at the end.
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty() || Selection_IsEmpty())
        return false;
    const TQXRange lines = Selection_GetLineRange(false);
    if (!CanAddAttachBrace_LineRange(lines, BraceStyle, bHide, TextReplaceItem))
        return false;
    if (!bNotRemove)
    {
        int style = 0;
        TZvk4ABCTextReplaceItems deletion;
        // The swap needs exactly one deletion, since there is one edit to return. If no brace is
        // found, or its removal takes several edits, the new brace is simply added.
        if (System_CanDeleteBrace(lines.StartIndex, style, deletion) && deletion.size() == 1)
        {
            // The new item takes the old one's place, without a line end of its own.
            QString text = TextReplaceItem.NewText;
            // The insertion text may carry line ends at either side to stand on its own line. The
            // replaced range already has its surroundings, so keeping them could leave blank
            // lines: "\rX\r" becomes "X".
            while (text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            while (text.startsWith(QLatin1Char('\r')))
                text.remove(0, 1);
            TextReplaceItem.InitializeForReplace(deletion.first().TextRange, text);
        }
    }
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TZvk4SimpleBuffer::CanAddAttachBrace_HuaKuoHao(int ABasicIndex, bool bDirectionIsLeft,
                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TZvk4ABCBuffer* doc = GetABCBuffer();
    if (!doc || !Basic_CheckIndex(ABasicIndex))
        return false;
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForBrace();
    // The default item has no useful place yet, so the location is taken from the given symbol,
    // and an invalid one ends the attempt before any text is made.
    item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!item.Header.HorzLocation.IsValid())
        return false;
    // The sideways offset depends on the direction: 0.9 puts a left-pointing brace to the right of
    // its symbol, -1.4 puts a right-pointing one to the left. Both hang 1.25 down.
    item.Header.OffsetCoef = TGPPointF(bDirectionIsLeft ? 0.9f : -1.4f, 1.25f);
    item.Brace.Style = absHuaKuoHao;
    item.Brace.Direction = bDirectionIsLeft ? abdLeft : abdRight;
    item.Brace.BracketLength = 7.0f;
    doc->SectionAttachments_AddItem(item, TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

// --- steps and resizing --------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInlineEditAttachBrace(int AAttachBrace, TZvk4InlineChangeAction Action,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    const TrecZvk4SectionItem_Attachments* p = BraceItem(*this, AAttachBrace, range);
    if (!p)
        return false;
    // The step is made on a copy, because p points to the buffer's own item. That item changes
    // only once the text edit is carried out.
    TrecZvk4SectionItem_Attachments item = *p;
    ApplyBraceStep(Action, item);
    // The margin of 0.01 absorbs float rounding. A step from 4.5 by -0.5 gives 4.0 and is
    // accepted; the next one would give 3.5 and is refused, not cut to the minimum.
    if (item.Brace.BracketLength < cMinBracketLength - 0.01f)
        return false;
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

bool TZvk4SimpleBuffer::CanInlineEditAttachBrace_Highlight(TZvk4InlineChangeAction Action,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // The highlight test comes first, so the attach index is read only when a brace is
    // highlighted.
    return Highlight_IsAttachBrace() && CanInlineEditAttachBrace(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachBrace(int AAttachments,
                                                               const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TQXRange range;
    // An invalid ResizeInfo is treated like a missing brace, so a single test below covers both.
    // Only the top and bottom ends can be dragged; the left and right types are refused.
    const TrecZvk4SectionItem_Attachments* p = ResizeInfo.IsValid() ? BraceItem(*this, AAttachments, range) : nullptr;
    if (!p || (ResizeInfo.ResizeType != srtToTop && ResizeInfo.ResizeType != srtToBottom))
        return false;
    TrecZvk4SectionItem_Attachments item = *p;
    // The length takes the delta as it is, while the offset is kept in coefs and needs
    // WorldToCoef_Y.
    item.Brace.BracketLength += ResizeInfo.LengthDelta;
    // The offset marks the top of the brace, so growing at the top must also move it up by the
    // same amount to keep the bottom still. With a delta of 10 the bracket is 10 longer and starts
    // 10 higher. Growing at the bottom needs no move.
    if (ResizeInfo.ResizeType == srtToTop)
        item.Header.OffsetCoef.Y -= WorldToCoef_Y(ResizeInfo.LengthDelta);
    TextReplaceItem.InitializeForReplace(range, item.ToABCText());
    return true;
}

// Turns a length key into the same kind of resize that dragging an end gives, then hands it to
// CanResizeAttachmentsSymbol. Large steps are 1.0 coef and small ones 0.2, converted to world
// units; narrowing has a negative delta.
bool TZvk4SimpleBuffer::CanResizeLineSymbol(int AAttachments, TZvk4InlineChangeAction Action,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4SymbolResizeInfo info;
    switch (Action)
    {
    case aticaLength_Horz_Narrow_Large: info.Initialize(srtToRight, -CoefToWorld_X(1.0f)); break;
    case aticaLength_Horz_Enlarge_Large: info.Initialize(srtToRight, CoefToWorld_X(1.0f)); break;
    case aticaLength_Horz_Narrow_Small: info.Initialize(srtToRight, -CoefToWorld_X(0.2f)); break;
    case aticaLength_Horz_Enlarge_Small: info.Initialize(srtToRight, CoefToWorld_X(0.2f)); break;
    case aticaLength_Vert_Narrow_Large: info.Initialize(srtToBottom, -CoefToWorld_Y(1.0f)); break;
    case aticaLength_Vert_Enlarge_Large: info.Initialize(srtToBottom, CoefToWorld_Y(1.0f)); break;
    case aticaLength_Vert_Narrow_Small: info.Initialize(srtToBottom, -CoefToWorld_Y(0.2f)); break;
    case aticaLength_Vert_Enlarge_Small: info.Initialize(srtToBottom, CoefToWorld_Y(0.2f)); break;
    default: return false;
    }
    // A right-hand part of an arc or a volta is lengthened at its left end.
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachments);
    bool bRight = false;
    if (const auto* arc = dynamic_cast<const TZvk4SymbolAttachArc*>(s))
        bRight = arc->IsRight();
    else if (const auto* fangZi = dynamic_cast<const TZvk4SymbolAttachFangZi*>(s))
        bRight = fangZi->IsRight();
    // At the left end the sign is turned round: an enlarging step of 1.0 coef to the right becomes
    // a srtToLeft change of -1.0 coef. The old delta is read before Initialize overwrites it.
    if (bRight)
        info.Initialize(srtToLeft, -info.LengthDelta);
    return CanResizeAttachmentsSymbol(AAttachments, info, TextReplaceItems);
}

// --- deleting ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CanDeleteBrace(int ALineIndex, int& BraceStyle,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    int end = -1;
    // BraceStyle is filled by the search, so the caller learns the style of the brace along with
    // the edits that delete it. A negative index means that no brace was found, and it must not
    // reach CanDeleteAttachSymbol.
    const int brace = System_FindBrace(ALineIndex, end, BraceStyle);
    return brace >= 0 && CanDeleteAttachSymbol(brace, TextReplaceItems);
}

bool TZvk4SimpleBuffer::DeleteAllBraces_LineRange(const TQXRange& ALineRange,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    // The limit is a fixed position on the page: with a left margin of 40 it lies at 70, so a
    // brace at 65 is deleted and one at 70 is kept. This spares braces placed further inside the
    // music.
    const float zoneRight = DocOptions_Current().Param_Paper.MarginLeft + cLeftMarginBraceZone;
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        // The order matters: the position is read only after the index is known to be a brace, and
        // the line lookup, which is last, runs only for braces near the margin.
        if (!Attach_IsAttachBrace(a) || Attach_GetSymbol(a)->Pos().X >= zoneRight ||
            !ALineRange.Include(GetLineIndexFromAttachIndex(a)))
            continue;
        TZvk4ABCTextReplaceItems items;
        // Each brace's edits are gathered on their own and then merged into the common list. A
        // brace that cannot be deleted is passed over and does not stop the others.
        if (CanDeleteAttachSymbol(a, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    // False also means that the lines had no brace to delete, so the caller has nothing to carry
    // out.
    return !TextReplaceItems.isEmpty();
}

// --- system braces -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::SystemBrace_GetSymbolRecAndOffsetCoefY(const TQXRange& ALineRange, int AAttachTo,
                                                               bool bDirectionIsLeft, TZvk4AttachBraceStyle AStyle,
                                                               int PartsCount_Extraline, float OffsetCoefX,
                                                               float& OffsetCoefY,
                                                               TrecZvk4SymbolAttachBrace& BraceRec) const
{
    (void)OffsetCoefX;
    // Works out the size and height of a system brace from the lines it spans. The lengths are
    // written straight into BraceRec, so after a failure its contents are not to be used.
    OffsetCoefY = 0.0f;
    BraceRec.SetToDefault();
    float bracketTop = 0.0f;
    if (!SystemBrace_GetYInfoFromLineInfo(ALineRange, PartsCount_Extraline, AttachBraceStyle_IsZhiKuoHao(AStyle),
                                          BraceRec.BracketLength, BraceRec.Length_ExtraLine, bracketTop))
        return false;
    const TZvk4Symbol* s = Basic_GetSymbol(AAttachTo);
    if (!s)
        return false;
    BraceRec.Style = AStyle;
    BraceRec.Direction = bDirectionIsLeft ? abdLeft : abdRight;
    // The offset is measured from the symbol the brace hangs on, not from the page. With the
    // bracket's top at 200 and the symbol at 230 the difference is -30, which becomes a negative
    // coef and lifts the brace.
    OffsetCoefY = WorldToCoef_Y(bracketTop - s->Pos().Y);
    return true;
}

// Rebuilds a system brace for a given number of parts, starting at its present first part and
// hanging on the same symbol. The last line is found by counting, then the height and offset are
// computed afresh for that span.
bool TZvk4SimpleBuffer::SystemBrace_CanUpdate_FromPartsCount(int ABrace, int NewPartsCount_Total,
                                                             bool NewbDirectionIsLeft, TZvk4AttachBraceStyle NewStyle,
                                                             int NewPartsCount_Extraline, float NewOffsetCoefX,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk5BraceBasicInfo basic;
    TrecZvk5BraceLineInfo lines;
    // At least one part must remain inside the bracket itself: with a total of 3, the extra-line
    // count may be 0, 1 or 2. Because the count may not be negative, this also rules out a total
    // of 0.
    if (!Attach_IsAttachBrace(ABrace) || NewPartsCount_Extraline < 0 ||
        NewPartsCount_Extraline >= NewPartsCount_Total || !BraceIsSystemBrace_FromGlyph(ABrace, true, basic, lines))
        return false;
    // The first part line and the NewPartsCount_Total-th non-empty line from it.
    const int first = lines.GetLine_FirstPart();
    int last = first;
    for (int n = 1; n < NewPartsCount_Total && last >= 0; ++n)
        last = NextNonEmptyLine(*this, last);
    // Here last is -1 when the score has too few non-empty lines left. The update is then refused;
    // the brace is not shortened to fit.
    if (first < 0 || last < 0)
        return false;
    TrecZvk4SectionItem_Attachments item;
    // The new item starts from defaults and not from the old item, so whatever should be carried
    // over has to come in through the parameters or be set below.
    item.SetToDefaultForBrace();
    float offsetY = 0.0f;
    if (!SystemBrace_GetSymbolRecAndOffsetCoefY(TQXRange::Create2(first, last), basic.AttachTo, NewbDirectionIsLeft,
                                                NewStyle, NewPartsCount_Extraline, NewOffsetCoefX, offsetY, item.Brace))
        return false;
    item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BasicIndex(basic.AttachTo);
    item.Header.OffsetCoef = TGPPointF(NewOffsetCoefX, offsetY);
    // The part counts are stored after the geometry call, since that call resets the whole brace
    // record to its defaults.
    item.Brace.SetPartsCount(NewPartsCount_Total, NewPartsCount_Extraline);
    // The brace is identified by ABrace and its place is already in the item, so no basic index is
    // given for this change.
    return CanEditAttachBrace(setChange, -1, item, ABrace, TextReplaceItem);
}

// Refits a system brace to the lines now around it. A total above 0 is used as given, and a
// negative one lets the method adjust the count; 0 keeps the present count without adjusting it.
// For the extra-line count 0 is a real value, so only a negative one means keep.
bool TZvk4SimpleBuffer::SystemBrace_CanUpdatePosYAndLength_Auto(int ABrace, int NewTotalPartsCount,
                                                                int NewExtralinePartsCount,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk5BraceBasicInfo basic;
    TrecZvk5BraceLineInfo lines;
    if (!BraceIsSystemBrace_FromGlyph(ABrace, true, basic, lines))
        return false;
    int total = NewTotalPartsCount > 0 ? NewTotalPartsCount : lines.GetPartsCount_Total();
    const int extra = NewExtralinePartsCount >= 0 ? NewExtralinePartsCount : lines.GetPartsCount_Extraline();
    const int usage = GetBraceUsage(ABrace);
    // Growing and shrinking are allowed only when the caller left the total open and the brace's
    // usage is 0 or 2. Otherwise only the height and position are worked out again.
    const bool bAuto = NewTotalPartsCount < 0 && (usage == 0 || usage == 2);
    const int firstPart = lines.GetLine_FirstPart();
    bool bTrimmed = false;
    if (bAuto && total > 1)
    {
        // Parts where another system brace already starts are given up.
        const int lastLast = lines.GetLine_LastLastPart();
        // The line before the last is tested first, since a brace starting there also claims the
        // last line, so two parts go. It must differ from the first part, where this brace itself
        // starts; without that test a brace of two parts would drop to 0.
        if (lastLast >= 0 && lastLast != firstPart && FindSystemBraceAtLine(lastLast) >= 0)
        {
            total -= 2;
            bTrimmed = true;
        }
        else if (FindSystemBraceAtLine(lines.GetLine_LastPart()) >= 0)
        {
            // Only the last part belongs to another brace here, so one is enough: a brace of 3
            // parts becomes one of 2.
            total -= 1;
            bTrimmed = true;
        }
    }
    // A brace that has just been shortened must not grow in the same run, or it could take back
    // lines that another brace holds.
    if (bAuto && !bTrimmed)
    {
        // The brace grows over up to two like lines after it.
        const int l1 = NextNonEmptyLine(*this, lines.GetLine_LastPart());
        if (lines.GetLine_LastPart() >= 0 && LineJoinsBrace(*this, l1, firstPart))
            total += LineJoinsBrace(*this, NextNonEmptyLine(*this, l1), firstPart) ? 2 : 1;
    }
    // Direction, style and sideways offset are passed on from the present brace, so the refit
    // changes only its height, length and part counts.
    return SystemBrace_CanUpdate_FromPartsCount(ABrace, total, basic.IsDirectionLeft(), basic.SymbolRec.Style, extra,
                                                basic.OffsetCoef.X, TextReplaceItem);
}

bool TZvk4SimpleBuffer::System_CanUpdateLengthAndPos_ForBrace(int ABrace,
                                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The two -1 values leave both counts open, which asks for the automatic adjustment.
    return SystemBrace_CanUpdatePosYAndLength_Auto(ABrace, -1, -1, TextReplaceItem);
}

bool TZvk4SimpleBuffer::System_CanUpdateLengthAndPos_ForBrace_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                                        TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    // The highlighted attachment need not be a brace: the update checks that itself and returns
    // false, in which case NewHighlight still holds the present highlight.
    if (!Highlight_IsAttachments() ||
        !System_CanUpdateLengthAndPos_ForBrace(Highlight_GetAttachIndex(), TextReplaceItem))
        return false;
    NewHighlight.Clear();
    return true;
}

// Works backwards from a brace's drawn height to the lines it covers. The ends are moved by the
// gap that the style leaves between bracket and bar line, so that they meet the lines' own edges
// before the lines are looked up.
bool TZvk4SimpleBuffer::SystemBrace_GetLineInfoFromYInfo(int APageIndex, bool bStyleIsZhiKuoHao, float Y_BracketTop,
                                                         float Length_Extraline, float Length_Bracket,
                                                         int& PartsCount_Total, int& PartsCount_Extraline) const
{
    PartsCount_Total = 0;
    PartsCount_Extraline = 0;
    if (!Page_CheckIndex(APageIndex))
        return false;
    const float gap = TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bStyleIsZhiKuoHao);
    const float bracketTop = Y_BracketTop + gap;
    // With an extra line the brace begins above the bracket, and the gap is not applied there: a
    // bracket top of 100 and an extra length of 20 give 80. Without one, the brace and the bracket
    // begin at the same height.
    const float braceTop = Length_Extraline > 0.0f ? Y_BracketTop - Length_Extraline : bracketTop;
    const int first = _GetBraceLineIndexFromBraceTop(APageIndex, braceTop);
    const int last = _GetBraceLineIndexFromBraceBottom(APageIndex, Y_BracketTop + Length_Bracket - gap);
    // If either end meets no line, or the ends are reversed, the total stays 0. The method still
    // returns true, so callers must look at the counts; false is returned only for a bad page
    // index.
    if (first >= 0 && last >= first)
        PartsCount_Total = int(GetNonEmptyLineArrayFromLineIndexRange(TQXRange::Create2(first, last)).size());
    const int bracketLine = _GetBraceLineIndexFromBraceTop(APageIndex, bracketTop);
    if (first >= 0 && bracketLine > first)
        PartsCount_Extraline =
            int(GetNonEmptyLineArrayFromLineIndexRange(TQXRange::Create2(first, bracketLine - 1)).size());
    return true;
}
