// The batch window's operations on the chosen kinds of attachments of the selection or of an
// area of a page, and the ".Voice" section written anew one score line per text line.

#include "editing/ZvkAttachmentsBatchOps.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// ScaleBy and ScaleTo both clamp each axis to this span, so a requested scale of 0 or below ends
// at 0.1 instead of collapsing or mirroring the item.
constexpr float cMinScale = 0.1f;
constexpr float cMaxScale = 10.0f;
// The step of "放大" and "缩小" when the scale box holds no factor of its own.
constexpr float cDefaultScaleStep = 1.1f;

// The transform a kind scales by; nullptr for the line-like kinds (wedges, voltas, arcs).
TrecZvk4SymbolTransform2* TransformOf(TrecZvk4SectionItem_Attachments& AItem)
{
    // The type tag decides which member is addressed. The pointer leads into the caller's own
    // item, so writing through it changes that item directly.
    switch (AItem.Header.aType)
    {
    case satitText:
        return &AItem.Text.Transform;
    case satitExtend:
        return &AItem.Extend.Transform;
    case satitOften:
        return &AItem.Often.Transform;
    case satitBranch:
        return &AItem.Branch.Transform;
    // Some kinds that SetColorOf can colour, such as satitDynamic, satitFangZi and satitArc, also
    // end here: colouring works on them while scaling refuses them.
    default:
        return nullptr;
    }
}

// The kind's colour fields; false for a kind without them.
bool SetColorOf(TrecZvk4SectionItem_Attachments& AItem, TGPColor AColor)
{
    const bool bAuto = AColor == 0;
    auto set = [&](TGPColor& C, bool& bAutoColor) {
        bAutoColor = bAuto;
        // Colour 0 only raises the automatic flag; the colour stored before stays in the field.
        // Any other value replaces it and lowers the flag.
        if (!bAuto)
            C = AColor;
    };
    switch (AItem.Header.aType)
    {
    case satitText:
        set(AItem.Text.Color, AItem.Text.bAutoColor);
        return true;
    case satitExtend:
        set(AItem.Extend.Color, AItem.Extend.bAutoColor);
        return true;
    case satitOften:
        set(AItem.Often.Color, AItem.Often.bAutoColor);
        return true;
    case satitDynamic:
        set(AItem.ADynamic.Color, AItem.ADynamic.bAutoColor);
        return true;
    case satitFangZi:
        set(AItem.FangZi.Color, AItem.FangZi.bAutoColor);
        return true;
    case satitArc:
        set(AItem.Arc.Color, AItem.Arc.bAutoColor);
        return true;
    case satitBranch:
        set(AItem.Branch.Color, AItem.Branch.bAutoColor);
        return true;
    // The refusal reaches Attachments_CanRewriteItem through the change function, so an item
    // without colours is skipped while the rest of the batch goes on.
    default:
        return false;
    }
}

// Each axis is scaled and clamped by itself, so proportions can shift at a limit: Sx 8 and Sy 4 by
// a factor of 2 become 10 and 8, not 16 and 8.
bool ScaleBy(TrecZvk4SectionItem_Attachments& AItem, float AFactor)
{
    TrecZvk4SymbolTransform2* t = TransformOf(AItem);
    if (!t)
        return false;
    t->Sx = std::clamp(t->Sx * AFactor, cMinScale, cMaxScale);
    t->Sy = std::clamp(t->Sy * AFactor, cMinScale, cMaxScale);
    return true;
}

// Both axes get the same value, so an item stretched unevenly before loses that difference.
bool ScaleTo(TrecZvk4SectionItem_Attachments& AItem, float AScale)
{
    TrecZvk4SymbolTransform2* t = TransformOf(AItem);
    if (!t)
        return false;
    t->Sx = t->Sy = std::clamp(AScale, cMinScale, cMaxScale);
    return true;
}

// The factor of one "放大" step: the scale box's value when it is not 1, else a tenth more.
float ScaleStepFactor(float AValue)
{
    // A value within 0.0001 of 1 would give a step with no visible effect, so it falls back to the
    // default, as do zero, negative and non-finite values.
    if (!std::isfinite(AValue) || AValue <= 0.0f || std::abs(AValue - 1.0f) < 1e-4f)
        return cDefaultScaleStep;
    // Values below 1 are turned over so that the result enlarges: 0.8 and 1.25 both give 1.25. The
    // caller takes the reciprocal for aotNarrow, so the direction comes from the operation and not
    // from the box.
    return AValue > 1.0f ? AValue : 1.0f / AValue;
}

} // namespace

QList<int> AttachmentsOperation_GetAttachIndexArray(const TZvk4SimpleBuffer& M,
                                                   const TrecZvk5AttachmentsOperation& AOperation)
{
    QList<int> Result;
    // Several attach indices can lead to the same item. Remembering the item's address keeps the
    // first index met and drops the others; otherwise one stretch of text would get several
    // replacements, and a move would be reported more than once.
    QSet<const void*> Items;
    auto take = [&](int i) {
        if (!M.Attach_IsAttachments(i) || !M.AttachmentsOperation_AttachmentsIsTypeOf(i, AOperation.Objects))
            return;
        const TrecZvk4SectionItem_Attachments* p = M.Attachments_GetItemPtr_FromAttachIndex(i);
        if (!p || Items.contains(p))
            return;
        Items.insert(p);
        Result.append(i);
    };
    if (AOperation.bSelectingAreaMode)
    {
        // An area that holds no symbols ends the search before the walk over all attachments. The
        // selection is not consulted in area mode.
        if (M.AttachmentsOperation_SelectingAreaIsNoSymbol(AOperation.SelectingArea))
            return Result;
        for (int i = 0; i < M.Attach_GetCount(); ++i)
            if (M.AttachmentsOperation_SymbolWithinSelectingArea(i, AOperation.SelectingArea))
                take(i);
    }
    else
    {
        // An empty selection, or one that fails the buffer's index check, gives an empty list,
        // which AttachmentsOperation_CanExecute turns into false.
        const TQXRange Range = M.Selection_GetBasicRange();
        if (!Range.IsNonEmpty() || !M.Basic_CheckIndex(Range))
            return Result;
        for (int i : M.Attach_GetIndexArrayFromBasicRange(Range))
            take(i);
    }
    return Result;
}

// The buffer is const and stays untouched: the result is a replacement of the item's text range
// that the caller still has to apply. TextReplaceItem is made invalid first, so after a false
// return it holds nothing left over from an earlier call.
bool Attachments_CanRewriteItem(const TZvk4SimpleBuffer& M, int AAttachIndex,
                                const std::function<bool(TrecZvk4SectionItem_Attachments&)>& AChange,
                                TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = M.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!p)
        return false;
    // AChange gets a copy, so it may write fields and then refuse; the half-changed copy is simply
    // dropped.
    TrecZvk4SectionItem_Attachments Item = *p;
    if (!AChange(Item))
        return false;
    const QString Text = Item.ToABCText();
    const TQXRange r = M.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    // Comparing the new text with what the document holds in that range filters out edits without
    // effect, such as enlarging an item already at the upper limit. Without a text buffer there is
    // nothing to compare, and the replacement is given.
    if (Text.isEmpty() || !r.IsNonEmpty() || (M.GetABCBuffer() && Text == M.GetABCBuffer()->GetABCText().mid(r.StartIndex, r.Length)))
        return false;
    TextReplaceItem.InitializeForReplace(r, Text);
    return true;
}

// The attachments are collected first, deletion is handed over as a whole, and the other
// operations build one change function per item and pass it to Attachments_CanRewriteItem. Items
// that refuse the change are left out without failing the batch, so the result is false only when
// no replacement remains or the operation is not handled here.
bool AttachmentsOperation_CanExecute(const TZvk4SimpleBuffer& M, const TrecZvk5AttachmentsOperation& AOperation,
                                     float AMoveStep, TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    TextReplaceItems.clear();
    const QList<int> Attaches = AttachmentsOperation_GetAttachIndexArray(M, AOperation);
    if (Attaches.isEmpty())
        return false;
    if (AOperation.AType == aotDelete)
        return M.CanDelete_AttachmentsArray(Attaches, AOperation.Objects, TextReplaceItems);

    // The vertical alignment's target per layout line: the top, middle or bottom of the
    // line's chosen symbols together.
    QHash<int, float> Targets;
    // The targets need the bounds of all chosen symbols on a line, so they are finished before the
    // first item is rewritten.
    if (AOperation.AType == aotVertAlign)
    {
        QHash<int, TGPRectF> Union;
        for (int i : Attaches)
        {
            const TGPRectF b = M.Attach_GetSymbol(i)->BoundsWithPos();
            const int Line = M.GetLineIndexFromAttachIndex(i);
            if (!Union.contains(Line))
                Union.insert(Line, b);
            else
            {
                // Only the vertical extent is merged. X and Width stay those of the line's first
                // symbol, which does no harm because only Y and Height are read later.
                TGPRectF& u = Union[Line];
                const float Top = std::min(u.Y, b.Y);
                const float Bottom = std::max(u.GetBottom(), b.GetBottom());
                u.Y = Top;
                u.Height = Bottom - Top;
            }
        }
        for (auto it = Union.cbegin(); it != Union.cend(); ++it)
        {
            // Mode 0 takes the top, 2 the bottom and any other value the middle. Symbols from 10
            // to 14 and from 12 to 18 unite to 10 to 18, so the middle target is 14; their own
            // middles are 12 and 15, and they move by +2 and -1 in world units.
            const int Mode = AOperation.Data.Value_Integer;
            Targets.insert(it.key(), Mode == 0   ? it->Y
                                     : Mode == 2 ? it->GetBottom()
                                                 : it->Y + it->Height / 2.0f);
        }
    }

    const float Value = AOperation.Data.Value_Single;
    TrecZvk4ABCTextReplaceItem Item;
    for (int i : Attaches)
    {
        std::function<bool(TrecZvk4SectionItem_Attachments&)> Change;
        switch (AOperation.AType)
        {
        case aotMoveUp:
        case aotMoveDown:
        case aotMoveLeft:
        case aotMoveRight:
        {
            // Y grows downwards, so moving up subtracts. The step is added to the offset the item
            // already has, unlike aotSetPosX and aotSetPosY, which overwrite one coordinate and
            // keep the other.
            const TGPPointF Delta = AOperation.AType == aotMoveUp     ? TGPPointF(0.0f, -AMoveStep)
                                    : AOperation.AType == aotMoveDown ? TGPPointF(0.0f, AMoveStep)
                                    : AOperation.AType == aotMoveLeft ? TGPPointF(-AMoveStep, 0.0f)
                                                                      : TGPPointF(AMoveStep, 0.0f);
            Change = [Delta](TrecZvk4SectionItem_Attachments& A) {
                A.Header.OffsetCoef = TGPPointF(A.Header.OffsetCoef.X + Delta.X, A.Header.OffsetCoef.Y + Delta.Y);
                return true;
            };
            break;
        }
        case aotSetPosX:
            Change = [Value](TrecZvk4SectionItem_Attachments& A) {
                A.Header.OffsetCoef.X = Value;
                // A non-finite value refuses the change after it was written, which is harmless
                // because only the copy carries it.
                return std::isfinite(Value);
            };
            break;
        case aotSetPosY:
            Change = [Value](TrecZvk4SectionItem_Attachments& A) {
                A.Header.OffsetCoef.Y = Value;
                return std::isfinite(Value);
            };
            break;
        case aotEnlarge:
        case aotNarrow:
        {
            const float f = ScaleStepFactor(Value);
            // Narrowing uses the reciprocal of the enlarging factor, so one step each way cancels
            // out apart from rounding, unless a scale limit was hit in between.
            const float Factor = AOperation.AType == aotEnlarge ? f : 1.0f / f;
            Change = [Factor](TrecZvk4SectionItem_Attachments& A) { return ScaleBy(A, Factor); };
            break;
        }
        case aotSetScaleXY:
            // The finite check has to come before ScaleTo, since clamping does not get rid of a
            // NaN.
            Change = [Value](TrecZvk4SectionItem_Attachments& A) { return std::isfinite(Value) && ScaleTo(A, Value); };
            break;
        case aotSetColor:
        {
            const TGPColor Color = AOperation.Data.Value_Color;
            Change = [Color](TrecZvk4SectionItem_Attachments& A) { return SetColorOf(A, Color); };
            break;
        }
        case aotVertAlign:
        {
            const TGPRectF b = M.Attach_GetSymbol(i)->BoundsWithPos();
            const int Mode = AOperation.Data.Value_Integer;
            const float Now = Mode == 0 ? b.Y : Mode == 2 ? b.GetBottom() : b.Y + b.Height / 2.0f;
            // The distance is measured in world units while OffsetCoef is kept in coefficients,
            // hence the conversion before adding. Now must use the same mode as the target, or an
            // edge would be aligned to a middle.
            const float Delta = WorldToCoef_Y(Targets.value(M.GetLineIndexFromAttachIndex(i)) - Now);
            Change = [Delta](TrecZvk4SectionItem_Attachments& A) {
                A.Header.OffsetCoef.Y += Delta;
                return true;
            };
            break;
        }
        // An operation without a case here ends the whole call, not just this item; since the type
        // is the same for every item, nothing has been collected by then.
        default:
            return false;
        }
        if (Attachments_CanRewriteItem(M, i, Change, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// Texts gather in Line and move to Result when a line closes. With texts a, b and c, where a is
// joined by its underline to the note b and c is a line end, the line becomes "ab c " and a CR. A
// buffer without symbols gives just the heading and the closing CRs.
QString ReformatVoiceSection_GetNewABCText(const TZvk4SimpleBuffer& M)
{
    QString Result = QStringLiteral(".Voice\r");
    QString Line;
    const int Count = M.Basic_GetCount();
    for (int i = 0; i < Count; ++i)
    {
        const QString Text = M.GetABCTextFromBasicIndex(i, true);
        // Line ends are tested before notes, so a note that ends its line closes it here even when
        // its underline connects onwards.
        if (M.Basic_IsLineEnd(i))
        {
            Line += Text + QLatin1Char(' ');
            Result += Line + QLatin1Char('\r');
            Line.clear();
            continue;
        }
        if (M.Basic_IsNote(i))
        {
            // The cast relies on the Basic_IsNote test just above; moving it out of this branch
            // would read other symbols as notes.
            const auto* Note = static_cast<const TZvk4SymbolNote*>(M.Basic_GetSymbol(i));
            Line += Text;
            if (!(M.Basic_IsNote(i + 1) && Note->UnderlineConnectStatus()))
                Line += QLatin1Char(' ');
            continue;
        }
        Line += Text + QLatin1Char(' ');
        // The last symbol closes its line here when it is neither a line end nor a note, so the
        // check after the loop finds Line empty and adds no second CR.
        if (i == Count - 1)
        {
            Result += Line + QLatin1Char('\r');
            Line.clear();
        }
    }
    // A last note that is no line end still closes its line.
    if (!Line.isEmpty())
        Result += Line + QLatin1Char('\r');
    return Result + QStringLiteral("\r\r");
}
