// Lines that split into parts (or merge from parts into one) in their middle, prepared as one
// system: the single-part section copied into the other lines and hidden there, and a middle
// brace. One-to-two voices: a hidden main note whose two temporary voices sing instead.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/SimpleBuffer_Internal.h"
#include "symbols/TrecPassIndex.h"
#include "symbols/TrecSymbolHideLevel.h"

#include <cmath>

namespace
{

// Prepares the edits for systems whose lines split into parts or merge into one midway, and for
// hidden notes whose two branches play instead. LineMiddleMultiParts_Check comes first: it
// validates the lines and works out what to copy from the first line, where to paste it, what to
// hide and which symbol carries the brace. The hide ranges are indices as they stand after
// pasting, so hiding has to follow the pastes. The one-to-two methods are separate from this and
// narrow a line to a range and then to single notes.
constexpr float cDurationEps = 0.01f;

bool Fail(QString& ErrMsg, const QString& AMessage)
{
    ErrMsg = AMessage;
    return false;
}

} // namespace

// The first entry of PartLineArray is the line that holds the single-part section; the others
// carry only the shared part. Outputs are reset at the start and filled only after the last check,
// so on false the ranges are invalid or empty and the brace index is -1.
bool TZvk4SimpleBuffer::LineMiddleMultiParts_Check(const QList<int>& PartLineArray, bool bMultiPartsToSinglePart,
                                                   TQXRange& BasicIndexRange_NeedCopyOfFistPart,
                                                   QList<TQXRange>& BasicIndexRangeArray_NeedHideOfOtherPart,
                                                   QList<int>& PastePosArray_OtherPart, int& BraceAttachTo,
                                                   QString& ErrMsg) const
{
    BasicIndexRange_NeedCopyOfFistPart = TQXRange::Invalid();
    BasicIndexRangeArray_NeedHideOfOtherPart.clear();
    PastePosArray_OtherPart.clear();
    BraceAttachTo = -1;
    ErrMsg.clear();

    const QList<int>& L = PartLineArray;
    const int n = int(L.size());
    if (n < 2)
        return Fail(ErrMsg, QStringLiteral("选区内应当至少有2行"));
    for (const int l : L)
        if (Line_IsEmpty(l))
            return Fail(ErrMsg, QStringLiteral("选区内不能有空行"));
    for (const int l : L)
        if (!Line_IsWithReturn(l))
            return Fail(ErrMsg, QStringLiteral("选区内各行的末尾都要有回车"));

    if (bMultiPartsToSinglePart)
    {
        // Reading the start symbol relies on the empty lines having been refused above.
        const TZvk4SymbolType t0 = Line_GetSymbol_Start(L.first())->SymbolType();
        for (const int l : L)
            if (Line_GetSymbol_Start(l)->SymbolType() != t0)
                return Fail(ErrMsg, QStringLiteral("(前多后单时)选区内各行的行首符号类型应当相同"));
    }

    // M0 counts the first line's measures and R those of each other line, which cover only a
    // stretch of the first, so R may not exceed M0.
    const int M0 = Line_GetMeasureCount(L[0]);
    const int R = Line_GetMeasureCount(L[1]);
    if (M0 < R)
        return Fail(ErrMsg, QStringLiteral("选区内第2行的小节数量应当小于等于第1行"));
    for (int j = 2; j < n; ++j)
        if (Line_GetMeasureCount(L[j]) != R)
            return Fail(ErrMsg, QStringLiteral("选区内第1行以外的各行的小节数量应当相同"));

    for (int j = 1; j < n; ++j)
    {
        if (bMultiPartsToSinglePart)
        {
            // When merging, measures are matched from the line starts. The last one, R - 1, is
            // left out because the seam may cut it short: with R at 3, measures 0 and 1 are
            // compared and 2 is judged below.
            for (int s = 0; s <= R - 2; ++s)
                if (!_MeasureDVSumIsSame(L[0], s, L[j], s))
                    return Fail(ErrMsg, QStringLiteral("(前多后单时)选区内第1行的前半行应当跟其余各行的对应小节时值相同"));
        }
        else
        {
            // When splitting, the lines are matched at their ends and the first measure of the
            // other lines is the seam. With M0 at 6 and R at 4, measure 1 of a lower line is
            // compared with measure 3 of the first.
            for (int s = 1; s <= R - 1; ++s)
                if (!_MeasureDVSumIsSame(L[0], M0 - R + s, L[j], s))
                    return Fail(ErrMsg, QStringLiteral("(前单后多时)选区内第1行的后半行应当跟其余各行的对应小节时值相同"));
        }
    }

    if (!bMultiPartsToSinglePart)
    {
        for (const int l : L)
            if (!Line_EndWithBarline(l))
                return Fail(ErrMsg, QStringLiteral("(前单后多时)各行末尾都应当有小节线"));
    }
    else
    {
        if (!Line_EndWithBarline(L[0]))
            return Fail(ErrMsg, QStringLiteral("(前多后单时)选区内的第1行的行末必须有小节线"));
        const TQXRange M0Range = Line_GetMeasureRange(L[0]);
        // Seam0 is the duration of the first line's measure in which the other lines end. A line
        // that fills that measure must close it with a barline; a shorter one must leave it open,
        // because the copied section continues it.
        const float Seam0 = R >= 1 ? Measure_GetDVSum(M0Range.StartIndex + R - 1) : 0.0f;
        for (int j = 1; j < n; ++j)
        {
            const TQXRange MjRange = Line_GetMeasureRange(L[j]);
            const float Seam = Measure_GetDVSum(MjRange.StartIndex + R - 1);
            const bool bBarline = Line_EndWithBarline(L[j]);
            if (std::fabs(Seam - Seam0) < cDurationEps)
            {
                if (!bBarline)
                    return Fail(ErrMsg,
                                QStringLiteral("(前多后单时)非第1行的行末小节时值足够的情况下，行末应当有小节线"));
            }
            else if (Seam < Seam0 && bBarline)
                return Fail(ErrMsg, QStringLiteral("(前多后单时)非第1行的行末小节时值不足的情况下，行末不能有小节线"));
        }
    }

    // Durations: a failure here has no message.
    const float D0 = GetTotalDuration_FromLine(L[0]);
    const float D1 = GetTotalDuration_FromLine(L[1]);
    if (D1 < cDurationEps)
        return false;
    for (int j = 2; j < n; ++j)
        if (std::fabs(GetTotalDuration_FromLine(L[j]) - D1) > cDurationEps)
            return false;
    // The first line must outlast the others, and the surplus d is the duration of the single-part
    // section. With totals of 12 and 8, d is 4.
    if (D0 - D1 < cDurationEps)
        return false;
    const float d = D0 - D1;

    const TQXRange Line0 = Line_GetBasicIndexRange_NoReturn(L[0]);
    const int First = Line0.StartIndex;
    const int Last = Line0.GetEndIndex();
    TQXRange Copy = TQXRange::Invalid();
    if (bMultiPartsToSinglePart)
    {
        // Merging puts the single part at the end, so notes are summed backwards until they reach
        // d.
        float Sum = 0.0f;
        for (int i = Last; i >= First; --i)
        {
            if (Basic_IsNote(i))
                Sum += Basic_GetSymbol(i)->CalcInfo.DV.DV;
            if (std::fabs(Sum - d) < cDurationEps)
            {
                Copy = TQXRange::Create2(i, Last);
                break;
            }
            // Going past d means a note lies across the seam. Copy then stays invalid, which leads
            // to the message below.
            if (Sum > d + cDurationEps)
                break;
        }
    }
    else
    {
        // Splitting puts the single part at the start, so the sum runs forwards. For d at 4,
        // durations 1, 2, 1 stop at the third note, while 1, 2, 2 overshoot to 5 and give no
        // section.
        float Sum = 0.0f;
        for (int i = First; i <= Last; ++i)
        {
            if (Basic_IsNote(i))
                Sum += Basic_GetSymbol(i)->CalcInfo.DV.DV;
            if (std::fabs(Sum - d) < cDurationEps)
            {
                int End = i;
                // The section takes in a barline that follows before the next note, so the copy
                // closes its measure. If a note comes first, the section ends on its own last
                // note.
                for (int k = i + 1; k <= Last && !Basic_IsNote(k); ++k)
                    if (Basic_IsBarline(k))
                    {
                        End = k;
                        break;
                    }
                Copy = TQXRange::Create2(First, End);
                break;
            }
            if (Sum > d + cDurationEps)
                break;
        }
    }
    if (!Copy.IsNonEmpty())
        return Fail(ErrMsg, QStringLiteral("遇到特殊情况无法操作(可能是一个长音符下面对应了一个短音符)，"
                                           "需要适当改写(比如说补充休止符变成完整的小节)。"));

    int Brace = -1;
    if (bMultiPartsToSinglePart)
    {
        // The brace goes on the barline before the section when no note lies between, otherwise on
        // the section's first symbol.
        Brace = Copy.StartIndex;
        for (int i = Copy.StartIndex - 1; i >= First && !Basic_IsNote(i); --i)
            if (Basic_IsBarline(i))
            {
                Brace = i;
                break;
            }
    }
    else
    {
        // The section ends on its barline, which then carries the brace, or on a note, and then
        // the following note carries it.
        for (int i = Copy.GetEndIndex(); i <= Last; ++i)
        {
            if (Basic_IsBarline(i))
            {
                Brace = i;
                break;
            }
            if (Basic_IsNote(i))
            {
                Brace = Basic_FindNextNote(i + 1);
                break;
            }
        }
    }

    const int Length = Copy.Length;
    for (int k = 1; k < n; ++k)
    {
        // When merging, the copy goes behind the line's last symbol and before its return; when
        // splitting, it goes to the line's start.
        const int Base = bMultiPartsToSinglePart ? Line_GetLastBasicIndexExcludeReturn(L[k]) + 1
                                                 : Line_GetFirstBasicIndex(L[k]);
        // Each earlier paste moves the later lines down by Length symbols. With Length at 5, the
        // third line's base of 40 becomes 45. This holds for lines listed from top to bottom and
        // pasted in that order.
        const int Pos = Base + (k - 1) * Length;
        PastePosArray_OtherPart.append(Pos);
        BasicIndexRangeArray_NeedHideOfOtherPart.append(TQXRange(Pos, Length));
    }
    BasicIndexRange_NeedCopyOfFistPart = Copy;
    BraceAttachTo = Brace;
    return true;
}

// Expects ranges that already hold the pasted copies. A range that needs or allows no change is
// skipped, and the result is true if at least one item was made.
bool TZvk4SimpleBuffer::LineMiddleMultiParts_CanHideRangeArray(const QList<TQXRange>& ABasicIndexRangeArray,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (const TQXRange& R : ABasicIndexRangeArray)
    {
        TZvk4ABCTextReplaceItems Items;
        if (CanChangeHideLevel_Range(R, TrecSymbolHideLevel::CreateAll(), Items))
            TextReplaceItems.append(Items);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::LineMiddleMultiParts_CanAddMiddleBrace(int AttachTo, const TQXRange& NonEmptyLineRange,
                                                               bool bMultiPartsToSinglePart,
                                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem = TrecZvk4ABCTextReplaceItem();
    if (!Basic_CheckIndex(AttachTo))
        return false;
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForBrace();
    // The style has to be set before the placement is computed, which takes it as input.
    Item.Brace.Style = ApplicationOptions_Current().System.DefaultBraceStyle;
    Item.Brace.Direction = bMultiPartsToSinglePart ? abdLeft : abdRight;

    TrecZvk4BracePosInfo Pos;
    if (!GetBracePosInfo_ForAutoPlacement_FromLineRange(NonEmptyLineRange, 0, Item.Brace.Style, Pos))
        return false;
    Item.Header.OffsetCoef = Pos.OffsetCoef;
    Item.Brace.BracketLength = Pos.GetTotalLength();
    // X is replaced after the whole offset was copied from the placement, since the copy would
    // otherwise overwrite it. The value depends on the direction and on whether the brace hangs on
    // a barline.
    if (Basic_IsBarline(AttachTo))
        Item.Header.OffsetCoef.X = bMultiPartsToSinglePart ? -0.28f : -0.52f;
    else
        Item.Header.OffsetCoef.X = bMultiPartsToSinglePart ? -1.61f : -1.5f;
    return CanEditAttachBrace(setAdd, AttachTo, Item, -1, TextReplaceItem);
}

// Applies only to a hidden note that carries both an upper and a lower one-to-two branch; anything
// else gives false and no items.
bool TZvk4SimpleBuffer::CanSetupOneToTwo_FromNote(int ANote, int Action, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_IsNote(ANote) || !Basic_GetSymbol(ANote)->Hided())
        return false;
    int Above = -1;
    int Below = -1;
    for (const std::int32_t a : Basic_GetSymbol(ANote)->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
    {
        // The note's list is filtered down to branches anchored at this very note.
        if (!Attach_IsAttachBranch(a) || Attach_GetBasicIndex(a) != ANote)
            continue;
        if (Above < 0 && AttachBranch_IsOneToTwo_Above(a))
            Above = a;
        else if (Below < 0 && AttachBranch_IsOneToTwo_Below(a))
            Below = a;
    }
    if (Above < 0 || Below < 0)
        return false;

    const int LineEnd = Line_GetLastBasicIndexExcludeReturn(GetLineIndexFromBasicIndex(ANote));
    // The run takes in the hidden symbols that follow directly and stops at the first visible one
    // or before the line's return. Its notes become rests, leaving the sound to the branches.
    int RunEnd = ANote;
    while (RunEnd + 1 <= LineEnd && Basic_GetSymbol(RunEnd + 1)->Hided())
        ++RunEnd;
    TrecZvk4Pitch Rest;
    Rest.Initialize_ToRest();
    TZvk4ABCTextReplaceItems PitchItems;
    if (CanChangeNote_Pitch_Range(TQXRange::Create2(ANote, RunEnd), Rest, PitchItems))
        SimpleBuffer_AddOrReplaceItems(TextReplaceItems, PitchItems);

    TZvkAttachBranchPlayMode ModeAbove = abpmPlayAsPart;
    TZvkAttachBranchPlayMode ModeBelow = abpmPlayAsPart;
    bool bChangeModes = true;
    // Action 0 plays both branches, 1 only the upper and 2 only the lower. Any other value leaves
    // the play modes alone, so only the rests are written.
    switch (Action)
    {
    case 0: break;
    case 1: ModeBelow = abpmNoPlay; break;
    case 2: ModeAbove = abpmNoPlay; break;
    default: bChangeModes = false; break;
    }
    if (bChangeModes)
    {
        TrecPassIndex AnyPass;
        AnyPass.InitializeToAny();
        TrecZvk4ABCTextReplaceItem Item;
        if (CanEditAttachBranch_ChangePlayModeAndPass(Above, ModeAbove, AnyPass, Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
        if (CanEditAttachBranch_ChangePlayModeAndPass(Below, ModeBelow, AnyPass, Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanSetupOneToTwo_FromRange(const TQXRange& ABasicIndexRange, int Action,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4ABCTextReplaceItems Items;
        // Runs can overlap, hence the merge: if 10 to 14 are hidden and both 10 and 12 carry
        // branches, the rests for 12 to 14 are proposed twice.
        if (CanSetupOneToTwo_FromNote(i, Action, Items))
            SimpleBuffer_AddOrReplaceItems(TextReplaceItems, Items);
    }
    return !TextReplaceItems.isEmpty();
}

// The line's range can be passed whole, since symbols that are not hidden notes with both branches
// yield nothing.
bool TZvk4SimpleBuffer::CanSetupOneToTwo_FromLine(int ALineIndex, int Action,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex))
        return false;
    return CanSetupOneToTwo_FromRange(Line_GetBasicIndexRange(ALineIndex), Action, TextReplaceItems);
}
