/*
 * Answers questions about voices that hang as attachments on symbols of the main voice: their
 * role, the measure they belong to, how they sound, and whether their stored anchor, start beat
 * and meter still match where they are drawn. Queries go from an attach index to the branch symbol
 * and on to its data, and an index that is no attached branch ends in a neutral answer such as
 * null, false, 0 or -1. Role and measure are read from drawn positions, so the layout must be done
 * before they are asked for. The check reports corrections and a text replacement instead of
 * changing the voice itself.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "model/TrecZvk5AttachBranchCheckResult.h"
#include "symbols/TrecNotePairArray_NeedAlign.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>

// --- the voices and their data -----------------------------------------------------------------

const QList<int>& TZvk4SimpleBuffer::Attach_GetAttachBranchIndices() const
{
    // The list is built on first use and kept until the number of attachments differs from the
    // number it was built for. The method is const but writes these cached members.
    if (FAttachBranchIndexSize != Attach_GetCount())
    {
        FAttachBranchIndices.clear();
        for (int i = 0; i < Attach_GetCount(); ++i)
            if (Attach_IsAttachBranch(i))
                FAttachBranchIndices.append(i);
        FAttachBranchIndexSize = Attach_GetCount();
    }
    return FAttachBranchIndices;
}

TZvk4SymbolAttachBranch* TZvk4SimpleBuffer::AttachBranch_GetSymbol(int AAttachBranch) const
{
    // The type test is what makes the static_cast below valid, so the two must stay together. The
    // other AttachBranch_ methods reach the symbol through here and rely on null for a wrong
    // index.
    if (!Attach_IsAttachBranch(AAttachBranch))
        return nullptr;
    return static_cast<TZvk4SymbolAttachBranch*>(Attach_GetSymbol(AAttachBranch));
}

TrecZvk4AttachBranchData* TZvk4SimpleBuffer::AttachBranch_GetDataPtr(int AAttachBranch) const
{
    TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    return Branch ? Branch->GetDataPtr(false) : nullptr;
}

float TZvk4SimpleBuffer::AttachBranch_GetScaleX(int AAttachIndex) const
{
    const TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachIndex);
    // 1.0 is the neutral scale, so a caller can multiply by the result without testing the index
    // first.
    return Branch ? Branch->SymbolRec.Transform.Sx : 1.0f;
}

// --- usage ---------------------------------------------------------------------------------------

TZvk4SimpleBuffer::TAttachBranchUsage TZvk4SimpleBuffer::AttachBranch_GetUsage(int AAttachBranch) const
{
    // The tests run from the most specific role to the most general, and the first match wins.
    // Their order matters: a voice at Y -1.2 with a partner at 0.8 is abuOneToTwo_Above, although
    // -1.2 alone would also meet the abuAccomp test at the end.
    const TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch)
        return abuUnkown;
    const int Basic = Attach_GetBasicIndex(AAttachBranch);
    const int Line = GetLineIndexFromBasicIndex(Basic);
    if (Line_GetBasicIndexRange(Line).IsInvalidOrEmpty())
        return abuUnkown;
    // Y is the vertical distance from the anchor in coefficients, negative above and positive
    // below. A voice within 0.1 of its anchor is taken as a carrier of colour and style, not as
    // music.
    const float Y = Attach_GetOffsetCoef(AAttachBranch).Y;
    if (std::isnan(Y) || std::fabs(Y) < 0.1f)
        return abuSetColorAndStyle;

    // This role needs both verses on the line. With one verse or none the position against the
    // lyrics says nothing, and the later tests decide.
    const int Verse0 = Lyric_GetFirstLyric(Line, 0);
    const int Verse1 = Lyric_GetFirstLyric(Line, 1);
    if (Verse0 >= 0 && Verse1 >= 0)
    {
        // Lower than the first lyric line: the other verse's melody (also when they do not compare).
        if (!(Branch->Pos().Y <= Attach_GetSymbol(Verse0)->Pos().Y))
            return abuMelodyDiff;
    }

    // Counts the branches on the same basic symbol, this one included, and remembers the other.
    // Only a count of exactly 2 can form a pair; with three, Other would be just the last one
    // found.
    int Count = 0;
    int Other = -1;
    const TZvk4Symbol* Owner = Basic_GetSymbol(Basic);
    for (const std::int32_t a : Owner->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
    {
        if (!Attach_IsAttachBranch(a) || Attach_GetBasicIndex(a) != Basic)
            continue;
        ++Count;
        if (a != AAttachBranch)
            Other = a;
    }
    // A pair must lie on opposite sides of the anchor. Two voices at -1.5 and -3 are both above
    // it, so neither test matches and both go on to the last line.
    if (Count == 2 && Other >= 0)
    {
        const float OtherY = Attach_GetOffsetCoef(Other).Y;
        if ((Y > 0.0f || std::isnan(Y)) && OtherY < 0.0f)
            return abuOneToTwo_Below;
        if (Y < 0.0f && OtherY > 0.0f)
            return abuOneToTwo_Above;
    }
    // A voice without a partner counts as accompaniment from one whole unit above the anchor: -1.5
    // gives abuAccomp, while -0.5 or 2.0 gives abuUnkown.
    return (Y <= -1.0f || std::isnan(Y)) ? abuAccomp : abuUnkown;
}

bool TZvk4SimpleBuffer::AttachBranch_IsOneToTwo(int AAttachBranch) const
{
    const TAttachBranchUsage Usage = AttachBranch_GetUsage(AAttachBranch);
    return Usage == abuOneToTwo_Above || Usage == abuOneToTwo_Below;
}

// --- pitch against the main note -----------------------------------------------------------------

int TZvk4SimpleBuffer::AttachBranch_ComparePitchToMain(int AAttachBranch) const
{
    // Compares the first note of the voice with the main note of its anchor: positive when the
    // voice is higher, negative when lower. The result 0 means equal pitch but also "cannot be
    // compared": no note at the anchor, no data, no first note, or a rest on either side. The
    // IsOneToTwo_Pitch... methods inherit this, so such a pair counts as PitchEqual.
    const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(Attach_GetBasicIndex(AAttachBranch)));
    if (!Note || !Attach_IsAttachBranch(AAttachBranch))
        return 0;
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!Data || Data->Basic_GetFirstNote() < 0)
        return 0;
    const TrecZvk4Pitch Main = Note->GetMainNotePitch();
    const TrecZvk4Pitch Branch = Data->GetPitchOfFirstNote();
    if (Main.IsRest() || Branch.IsRest())
        return 0;
    return Branch.CompareTo(Main);
}

bool TZvk4SimpleBuffer::AttachBranch_IsOneToTwo_PitchEqual(int AAttachBranch) const
{
    // The role is tested first, so pitches are compared only for a voice that belongs to a pair.
    return AttachBranch_IsOneToTwo(AAttachBranch) && AttachBranch_ComparePitchToMain(AAttachBranch) == 0;
}

bool TZvk4SimpleBuffer::AttachBranch_IsOneToTwo_PitchHigher(int AAttachBranch) const
{
    return AttachBranch_IsOneToTwo(AAttachBranch) && AttachBranch_ComparePitchToMain(AAttachBranch) > 0;
}

bool TZvk4SimpleBuffer::AttachBranch_IsOneToTwo_PitchLower(int AAttachBranch) const
{
    return AttachBranch_IsOneToTwo(AAttachBranch) && AttachBranch_ComparePitchToMain(AAttachBranch) < 0;
}

bool TZvk4SimpleBuffer::AttachBranch_IsOneToTwo_PitchNotEqual(int AAttachBranch) const
{
    // This is not the plain negation of PitchEqual: for a voice outside a pair both return false.
    return AttachBranch_IsOneToTwo(AAttachBranch) && AttachBranch_ComparePitchToMain(AAttachBranch) != 0;
}

// --- brackets ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::AttachBranch_StartsWithKuoHao(int AAttachBranch) const
{
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    // Without data both bracket tests return false, so AttachBranch_NoKuoHao returns true for an
    // index that is no branch. Callers that need a real voice must check the index themselves.
    return Data && Data->StartsWithKuoHao();
}

bool TZvk4SimpleBuffer::AttachBranch_EndsWithKuoHao(int AAttachBranch) const
{
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    return Data && Data->EndsWithKuoHao();
}

bool TZvk4SimpleBuffer::AttachBranch_LeftKuoHaoOnly(int AAttachBranch) const
{
    return AttachBranch_StartsWithKuoHao(AAttachBranch) && !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TZvk4SimpleBuffer::AttachBranch_RightKuoHaoOnly(int AAttachBranch) const
{
    return AttachBranch_EndsWithKuoHao(AAttachBranch) && !AttachBranch_StartsWithKuoHao(AAttachBranch);
}

bool TZvk4SimpleBuffer::AttachBranch_NoKuoHao(int AAttachBranch) const
{
    return !AttachBranch_StartsWithKuoHao(AAttachBranch) && !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TZvk4SimpleBuffer::GetAttachBranchInfo_AccompMarkerOfTwoSides(int AAttachBranch, bool& bWithLeft,
                                                                   bool& bLeftIsHide, bool& bWithRight,
                                                                   bool& bRightIsHide) const
{
    // All four outputs are cleared first, so they hold defined values even when there is no data
    // and the call on the right is not made.
    bWithLeft = bLeftIsHide = bWithRight = bRightIsHide = false;
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    return Data && Data->GetInfo_AccompMarkerOfTwoSides(bWithLeft, bLeftIsHide, bWithRight, bRightIsHide);
}

namespace
{

// Over the line's measures with the voice played with each: whether one passes ATest with
// its measure and measure count.
template <class TTest>
bool AnyLineMeasureWithBranch(const TZvk4SimpleBuffer& AModel, int ALine, TTest ATest)
{
    // ATest receives the branch, the measure, the branch's measure count and the line's range, and
    // the walk stops at the first hit. Each measure contributes at most one voice, the one chosen
    // by GetAttachBranch_AttachToMeasure_ForPlay.
    const TQXRange Measures = AModel.Line_GetMeasureRange(ALine);
    if (Measures.IsInvalidOrEmpty())
        return false;
    for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
    {
        const int Branch = AModel.GetAttachBranch_AttachToMeasure_ForPlay(m);
        // The test for -1 comes first because ATest and the measure count need a real attach
        // index.
        if (Branch >= 0 && ATest(Branch, m, AModel.AttachBranch_GetMeasureCount(Branch), Measures))
            return true;
    }
    return false;
}

} // namespace

bool TZvk4SimpleBuffer::AttachBranchWithLeftKuoHaoIsAtLineEnd(int ALine) const
{
    return AnyLineMeasureWithBranch(*this, ALine, [this](int B, int m, int n, const TQXRange& Measures) {
        return AttachBranch_LeftKuoHaoOnly(B) && m + n == Measures.GetEndIndex();
    });
}

bool TZvk4SimpleBuffer::AttachBranchWithoutKuoHaoIsAtLineStart(int ALine) const
{
    return AnyLineMeasureWithBranch(*this, ALine, [this](int B, int m, int n, const TQXRange& Measures) {
        return AttachBranch_NoKuoHao(B) && m - n == Measures.StartIndex;
    });
}

bool TZvk4SimpleBuffer::AttachBranchWithRightKuoHaoIsAtLineStart(int ALine) const
{
    return AnyLineMeasureWithBranch(*this, ALine, [this](int B, int m, int n, const TQXRange& Measures) {
        return AttachBranch_RightKuoHaoOnly(B) && m - n == Measures.StartIndex;
    });
}

// --- place in the main voice ---------------------------------------------------------------------

bool TZvk4SimpleBuffer::AttachBranch_AboveBasicSymbol(int AAttachBranch) const
{
    const TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    const TZvk4Symbol* Basic = Branch ? Basic_GetSymbol(Attach_GetBasicIndex(AAttachBranch)) : nullptr;
    if (!Basic)
        return false;
    // Y grows downwards, so the voice is above when its Y is smaller than the anchor's by more
    // than the margin. A distance equal to the margin does not count as above.
    return !(Basic->Pos().Y <= Branch->Pos().Y + WorldToCoef_Y(1.0f));
}

int TZvk4SimpleBuffer::AttachBranch_GetMeasureOfAttachTo(int AAttachBranch) const
{
    TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch)
        return -1;
    const int Basic = Attach_GetBasicIndex(AAttachBranch);
    // An anchor inside its measure settles the answer at once. Only the last symbol of a measure
    // is ambiguous, since a voice hung there may be drawn on either side of the boundary.
    const int M = GetMeasureIndexFromBasicIndex(Basic);
    if (M < 0 || Basic != Measure_GetLastBasicIndex(M))
        return M;
    // Hung on the closing symbol: drawn right of it, it belongs to the next measure.
    const float Left = Branch->BoundsWithPos().X;
    // With the closing symbol of measure 4 ending at X 120, a voice whose left edge is at 125
    // belongs to measure 5 and one at 115 to measure 4. At the end of a line the voice stays in
    // its measure, because the next one is drawn on another line.
    const float Right = Basic_GetSymbol(Basic)->BoundsWithPos().GetRight();
    if (!(Left < Right) && !IsLastMeasureOfLine(M))
        return M + 1;
    return M;
}

int TZvk4SimpleBuffer::AttachBranch_GetMeasureCount(int AAttachBranch) const
{
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    return Data ? Data->GetMeasureCount() : 0;
}

int TZvk4SimpleBuffer::AttachBranch_GetAttachedPartIndex(int AAttachBranch) const
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return -1;
    return GetPartIndexFromBasicIndex(Attach_GetBasicIndex(AAttachBranch));
}

int TZvk4SimpleBuffer::AttachBranch_GetMidiChannelOfAttachedPart(int AAttachBranch) const
{
    return GetMidiChannelFromPartIndex(AttachBranch_GetAttachedPartIndex(AAttachBranch));
}

QList<int> TZvk4SimpleBuffer::GetAttachBranches_AttachToMeasure(int AMeasure, bool bIncludeOtherParts) const
{
    QList<int> Result;
    // A measure without a system measure yields an empty list, even when other parts are not asked
    // for.
    const int SystemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(AMeasure);
    if (SystemMeasure < 0)
        return Result;
    for (const int Branch : Attach_GetAttachBranchIndices())
    {
        const int M = AttachBranch_GetMeasureOfAttachTo(Branch);
        // With other parts included, a voice matches when its own measure falls in the same system
        // measure. The test M >= 0 keeps voices without a measure out of that lookup.
        if (M == AMeasure ||
            (bIncludeOtherParts && M >= 0 && System_GetSystemMeasureIndexFromMeasureIndex(M) == SystemMeasure))
            Result.append(Branch);
    }
    return Result;
}

int TZvk4SimpleBuffer::GetAttachBranch_AttachToMeasure_ForPlay(int AMeasure) const
{
    // The first voice in attach order that lies above its anchor wins; voices level with it or
    // below are not returned here. If several qualify, their order in the attach buffer decides.
    for (const int Branch : GetAttachBranches_AttachToMeasure(AMeasure, false))
        if (AttachBranch_AboveBasicSymbol(Branch))
            return Branch;
    return -1;
}

// --- play ----------------------------------------------------------------------------------------

QList<TrecZvk5AttachBranchPlayInfoItem> TZvk4SimpleBuffer::AttachBranch_GetPlayInfo(int AAttachBranch) const
{
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!Data)
        return {};
    // Items is a local list, so the transposition below does not touch the voice's data.
    QList<TrecZvk5AttachBranchPlayInfoItem> Items = Data->GetPlayInfo();
    // Sounded in the key of its place: the key of the first note of its symbol's measure.
    const int Basic = Attach_GetBasicIndex(AAttachBranch);
    const int M = Basic >= 0 ? GetMeasureIndexFromBasicIndex(Basic) : -1;
    const int FirstNote = M >= 0 ? Measure_GetFirstNote(M) : -1;
    // Without a measure, a first note or a section there is no key to apply, and the notes are
    // returned as the voice's data gives them.
    if (FirstNote < 0 || SectionInfo_IndexOf_FromBasicIndex(Basic) < 0)
        return Items;
    const int Key = Basic_GetSymbol(FirstNote)->CalcInfo.Key;
    for (TrecZvk5AttachBranchPlayInfoItem& Item : Items)
    {
        // Rests have no pitch, and shifting a drum item would change the instrument instead of the
        // pitch.
        if (Item.bRest || Item.bDrum)
            continue;
        // The cast to uint8_t keeps values from 128 up from turning negative where char is signed.
        // The sum is held within the MIDI range: 60 with key 2 becomes 62, and 126 with key 3
        // becomes 127.
        for (char& c : Item.MidiNotes)
            c = char(std::clamp(int(std::uint8_t(c)) + Key, 0, 127));
    }
    return Items;
}

bool TZvk4SimpleBuffer::AttachBranch_GetPlayParams(int AAttachBranch, TZvkAttachBranchPlayMode& PlayMode,
                                                   TrecPassIndex& recPassIndex, float& InitBeatPos_8thCount,
                                                   float& TotalDuration) const
{
    // On failure the output parameters are left as the caller passed them, so their values count
    // only when the result is true.
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!Data)
        return false;
    PlayMode = Data->PlayMode;
    recPassIndex = Data->recPassIndex;
    InitBeatPos_8thCount = Data->InitBeatPos_8thCount;
    TotalDuration = Data->GetTotalDuration(TQXRange(0, Data->Basic_GetCount()));
    return true;
}

QList<TZvk4SimpleBuffer::TZvkAttachBranchPlayInfoItem>
TZvk4SimpleBuffer::GetAttachBranchPlayInfoItems_AttachToMeasure(int AMeasure) const
{
    QList<TZvkAttachBranchPlayInfoItem> Result;
    // Voices of other parts in the same system measure are included, which is why each item
    // records the part its voice is attached to.
    for (const int Branch : GetAttachBranches_AttachToMeasure(AMeasure, true))
    {
        TZvkAttachBranchPlayInfoItem Item;
        Item.AttachIndex = Branch;
        Item.bIsAuto = AttachBranch_CanBeAutoPlay(Branch, Item.bIsAccomp);
        Item.PartIndex = AttachBranch_GetAttachedPartIndex(Branch);
        AttachBranch_GetPlayParams(Branch, Item.PlayMode, Item.recPassIndex, Item.InitBeatPos_8thCount,
                                   Item.TotalDuration);
        Result.append(Item);
    }
    return Result;
}

// --- check and alignment need ------------------------------------------------------------------

bool TZvk4SimpleBuffer::AttachBranch_Check(int AAttachBranch, TrecZvk5AttachBranchCheckResult& CheckResult,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Invalidated before the first exit, so a caller never finds an old replacement here. A true
    // result means that the check could be carried out, not that the voice is in order; the flags
    // in CheckResult tell that. When the result is false, CheckResult is left as it was passed in.
    TextReplaceItem.SetToInvalid();
    TZvk4SymbolAttachBranch* Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch)
        return false;
    const TrecZvk4AttachBranchData* Data = Branch->GetDataPtr(true);
    if (!Data)
        return false;
    const TrecZvk4Meter Meter = Data->InitMeter;
    if (!Meter.IsValid())
        return false;
    const float Stored8th = Data->InitBeatPos_8thCount;

    const int A0 = Attach_GetBasicIndex(AAttachBranch);
    const int Line = GetLineIndexFromBasicIndex(A0);
    if (A0 < 0 || GetMeasureIndexFromBasicIndex(A0) < 0 || Line < 0)
        return false;

    float FirstNoteX = 0.0f, FirstMeasureDV = 0.0f;
    bool bBarlineEndsFirstMeasure = false;
    Data->ForCheck_GetInfo(FirstNoteX, FirstMeasureDV, bBarlineEndsFirstMeasure);
    // Start positions are stored in eighths, so the first measure must last a whole number of
    // them: its value must be a multiple of 0.5, within 0.01. A value of 1.5 passes, 1.25 ends the
    // check.
    if (FirstNoteX < 0.0f || FirstMeasureDV == 0.0f || !FloatIsMultipleOf(FirstMeasureDV, 0.5f, 0.01f))
        return false;

    // The first note's X is relative to the voice, so adding the voice's own position gives its
    // place on the line. From there the main symbol and the beat are looked up. Beat 1.5 becomes 3
    // eighths; beat 1.25 gives 2.5 and rounds to 2.
    const float PosX = FirstNoteX + Branch->Pos().X;
    int AttachTo = -1;
    float BeatPos = 0.0f;
    if (!GetBeatPosWithinMeasureFromPosX(Line, PosX, AttachTo, BeatPos))
        return false;
    // Halves go to the even neighbour.
    float New8th = std::nearbyint(BeatPos * 2.0f);

    const int M = GetMeasureIndexFromBasicIndex(AttachTo);
    if (M < 0)
        return false;
    const TrecZvk4Meter MeterM = GetFinalMeterFromMeasureIndex(M);
    if (!MeterM.IsValid())
        return false;
    if (bBarlineEndsFirstMeasure)
    {
        // A partial first measure closed by a barline ends where the measure ends.
        New8th = (MeterM.GetFullDV() - FirstMeasureDV) * 2.0f;
        // With a full value of 4 and a first measure of 1, the start is (4 - 1) * 2 = 6 eighths. A
        // first measure longer than the main one gives a negative start and no result.
        if (New8th < 0.0f)
            return false;
    }
    // The symbol under the voice's own position is preferred as anchor to the one found from its
    // first note, but only within measure M. Otherwise the anchor could end up in a different
    // measure from the one the beat and meter were taken from.
    const int Under = GetBasicIndexFromPosXAndLineIndex(Branch->Pos().X, Line, true);
    if (Under >= 0 && Measure_GetBasicIndexRange(M).Include(Under))
        AttachTo = Under;

    CheckResult = TrecZvk5AttachBranchCheckResult();
    CheckResult.AttachTo_bNeedCorrect = AttachTo != A0;
    CheckResult.AttachTo_NewValue = AttachTo;
    CheckResult.InitBeatPos_bNeedCorrect = std::fabs(New8th - Stored8th) > 0.01f;
    CheckResult.InitBeatPos_NewValue_Single = BeatPos;
    CheckResult.InitBeatPos_NewValue_8th = New8th;
    CheckResult.InitMeter_bNeedCorrect = !MeterM.Equal(Meter);
    CheckResult.InitMeter_NewValue = MeterM;

    if (CheckResult.AttachTo_bNeedCorrect || CheckResult.InitBeatPos_bNeedCorrect ||
        CheckResult.InitMeter_bNeedCorrect)
    {
        if (const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachBranch))
        {
            // The edit is made on a copy, and the stored attachment stays as it is. If the anchor
            // moves from X 100 to X 130, the offset changes by the coefficient of 100 - 130 = -30,
            // which cancels the move.
            TrecZvk4SectionItem_Attachments NewItem = *Item;
            NewItem.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(CheckResult.AttachTo_NewValue);
            // The voice stays where it is drawn: its offset moves by what its anchor moves.
            if (AttachTo != A0)
                NewItem.Header.OffsetCoef.X +=
                    WorldToCoef_X(Basic_GetSymbol(A0)->Pos().X - Basic_GetSymbol(AttachTo)->Pos().X);
            NewItem.Branch.InitMeter = MeterM;
            NewItem.Branch.InitBeatPos_8thCount = New8th;
            CanEditAttachBranch(setChange, -1, AAttachBranch, NewItem, TextReplaceItem);
        }
    }
    return true;
}

int TZvk4SimpleBuffer::AttachBranch_Align_NeedAddRestOrBarlineToEnd(int AAttachBranch) const
{
    const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch);
    const int Basic = Attach_GetBasicIndex(AAttachBranch);
    const int Mb = GetMeasureIndexFromBasicIndex(Basic);
    // The result 0 means that nothing is to be added, or that the question cannot be answered.
    if (!Data || Mb < 0 || Measure_GetFirstNote(Mb) < 0)
        return 0;
    const int F = Data->Basic_GetFirstNote();
    const int Ln = Data->Basic_GetLastNote();
    if (F < 0 || Ln < 0)
        return 0;
    const auto* LastNote = dynamic_cast<const TZvk4SymbolNote*>(Data->Basic_GetSymbol(Ln));
    if (!LastNote || LastNote->IsRest())
        return 0;
    // A barline after the last note means the voice is already closed.
    for (int i = Ln + 1; i < Data->Basic_GetCount(); ++i)
        if (Data->Basic_IsBarline(i))
            return 0;

    const int LnMeasure = Data->GetMeasureIndexFromBasicIndex(Ln);
    if (LnMeasure >= 0 &&
        std::fabs(LastNote->CalcInfo.DV.DVSumWithinMeasure_After -
                  Data->MeasureInfoArray[LnMeasure].Meterrr.GetFullDV()) < 0.01f)
        return 2; // the last note fills its measure: only the closing barline is missing

    const int FMeasure = Data->GetMeasureIndexFromBasicIndex(F);
    if (Data->GetMeasureCount() == 0 || FMeasure < 0 || LnMeasure < FMeasure)
        return 0;
    // The voice covers k measures, laid over the main voice from Mb on and cut off at the end of
    // the line. With Mb 6 and k 3 it would reach measure 8; if the line ends at 7, only 2 measures
    // are paired.
    const int k = LnMeasure - FMeasure + 1;
    const int LineLastMeasure = Line_GetMeasureRange(GetLineIndexFromBasicIndex(Basic)).GetEndIndex();
    const int MainLast = std::min(Mb + k - 1, LineLastMeasure);

    TrecNotePairArray_NeedAlign Pairs;
    AttachBranch_GetNotePairsOfMeasures(*Data, Mb, MainLast - Mb + 1, FMeasure, Pairs);
    // The pairs are read as running in voice order, so the last one shows how far both voices
    // share points. If it is not the voice's last note, that note has no counterpart.
    if (Pairs.IsEmpty() || Pairs.Items.last().Note_Branch != Ln)
        return 1; // the voice runs past the last point it shares with the main voice
    return 0;
}
