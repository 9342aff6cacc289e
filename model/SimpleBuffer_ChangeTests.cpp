// What a basic symbol carries: attachments, articulations and meter, key and tempo changes.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"

#include <cmath>

namespace
{

// The meter, key and tempo written in a text symbol; invalid for any other symbol.
TrecZvk5MeterAndKeyAndTempo TextChange(const TZvk4Symbol* ASymbol)
{
    TrecZvk5MeterAndKeyAndTempo Result;
    // The early return hands back this invalid value, so callers may pass a null symbol and need
    // only test the part they want, such as TempoIsValid.
    Result.SetToInvalid();
    // The type first: most symbols are notes, and a failed cast costs more.
    if (!ASymbol || ASymbol->GetSymbolType() != sbstText)
        return Result;
    if (const auto* t = dynamic_cast<const TZvk4SymbolText*>(ASymbol))
        Result = t->GetMeterAndKeyAndTempo();
    return Result;
}

// The changes the symbol's attached texts state, in attachment order, then the page title
// block tied to it: each valid part overwrites what came before.
TrecZvk5MeterAndKeyAndTempo AttachAndPageTitleBlockChange(const TZvk4SimpleBuffer& M, int ABasicIndex)
{
    TrecZvk5MeterAndKeyAndTempo Result;
    Result.SetToInvalid();
    const TrecZvk4SymbolCalcInfo* Info = M.Basic_GetCalcInfoPtr(ABasicIndex);
    // Without calc info the title block is not asked either, and the result stays invalid.
    if (!Info)
        return Result;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        Result.Merge(M.Attach_GetMeterAndKeyAndTempo(k));
    TrecZvk5MeterAndKeyAndTempo FromPage;
    if (M.Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(ABasicIndex, FromPage))
        Result.Merge(FromPage);
    return Result;
}

// Null when the attachment is of another class or has no symbol, as dynamic_cast passes null
// through.
const TZvk4SymbolAttachOften* OftenSign(const TZvk4SimpleBuffer& M, int AAttachIndex)
{
    return dynamic_cast<const TZvk4SymbolAttachOften*>(M.Attach_GetSymbol(AAttachIndex));
}

bool IsOftenSign(const TZvk4SimpleBuffer& M, int AAttachIndex, TZvk4AttachmentsGroupItemType_Often AType)
{
    const TZvk4SymbolAttachOften* o = OftenSign(M, AAttachIndex);
    return o && o->ItemType() == AType;
}

// The articulation an often-used sign stands for.
bool OftenArticulation(TZvk4AttachmentsGroupItemType_Often AType, TZvk4Articulation& AArticulation)
{
    switch (AType)
    {
    case agitoArticulation_DunYin: AArticulation = mfsaDunYin; return true;
    case agitoArticulation_ZhongYin: AArticulation = mfsaZhongYin; return true;
    case agitoArticulation_BaoChiYin: AArticulation = mfsaBaoChiYin; return true;
    case agitoArticulation_YanYin: AArticulation = mfsaYanYin; return true;
    case agitoArticulation_BoYin: AArticulation = mfsaBoYin; return true;
    case agitoArticulation_BoYin_Down: AArticulation = mfsaBoYin2; return true;
    case agitoArticulation_ChanYin: AArticulation = mfsaChanYin; return true;
    // AArticulation is left untouched here, so a caller must look at the return value before using
    // it.
    default: return false;
    }
}

// The articulation a music-font glyph of an extend symbol stands for.
bool ExtendArticulation(char16_t AUnicode, TZvk4Articulation& AArticulation)
{
    // The codes are those of the music font. There is none here for mfsaBoYin2, which among
    // attached signs is reached only through the often-used ones.
    switch (AUnicode)
    {
    case 0xF050: AArticulation = mfsaDunYin; return true;
    case 0xF051: AArticulation = mfsaZhongYin; return true;
    case 0xF052: AArticulation = mfsaBaoChiYin; return true;
    case 0xF053: AArticulation = mfsaYanYin; return true;
    case 0xF054: AArticulation = mfsaBoYin; return true;
    case 0xF055: AArticulation = mfsaChanYin; return true;
    default: return false;
    }
}

bool RecognizeExtendArticulations()
{
    return ApplicationOptions_Current().Play.bRecognizeExtendSymbol_Articulation;
}

// The pointer leads into the model's own calc info, so it must not be kept across a change of the
// symbols. It is null when the symbol has no calc info.
const QList<std::int32_t>* AttachmentsOf(const TZvk4SimpleBuffer& M, int ABasicIndex)
{
    const TrecZvk4SymbolCalcInfo* Info = M.Basic_GetCalcInfoPtr(ABasicIndex);
    return Info ? &Info->AttachmentsInfo.Attachments.AttachIndexArray : nullptr;
}

} // namespace

bool TZvk4SimpleBuffer::Basic_HasAttahcemnts(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    // Asks for the full set of attach indexes, not just the Attachments list that the sign tests
    // below walk.
    return Info && !Info->AttachmentsInfo.GetAllAttachIndexArray().isEmpty();
}

// Looks in three places and stops at the first hit: the symbol's own ABC articulations, then its
// attached often-used and extend signs, and for mfsaChanYin also an attached wavy trill line.
bool TZvk4SimpleBuffer::Basic_IsWithArticulation(int ABasicIndex, TZvk4Articulation AArticulation) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    if (s->ABCAttachmentsInfo.GetArticulationArray().contains(AArticulation))
        return true;
    const QList<std::int32_t>& Attachments = s->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray;
    const bool bExtend = RecognizeExtendArticulations();
    for (int k : Attachments)
    {
        // Only a starting value. It is compared after a lookup has returned true and so has
        // replaced it; otherwise a sign of no articulation would pass as mfsaDunYin.
        TZvk4Articulation Shown = mfsaDunYin;
        if (const TZvk4SymbolAttachOften* o = OftenSign(*this, k))
        {
            if (OftenArticulation(o->ItemType(), Shown) && Shown == AArticulation)
                return true;
            // An often-used sign cannot be an extend symbol too, so the glyph test is skipped.
            continue;
        }
        char16_t c = 0;
        // The option is tested first, so with recognition off the glyph is not even read.
        if (bExtend && Attach_IsAttachExtend_Detail(k, c) && ExtendArticulation(c, Shown) && Shown == AArticulation)
            return true;
    }
    // A trill line drawn as an attached general line.
    if (AArticulation != mfsaChanYin)
        return false;
    for (int k : Attachments)
    {
        // The call fills all of these, but only Type decides.
        TZvk4GeneralLineType Type = gltSolidLine;
        bool bVert = false;
        float Length = 0.0f;
        QString Text;
        TZvk4FangZiTextPos Pos = fztpStart;
        bool bDown = false;
        if (Attach_IsAttachText_GeneralLine(k, Type, bVert, Length, Text, Pos, bDown) && Type == gltWaveline_tr)
            return true;
    }
    return false;
}

// The sign may hang on this note or on the symbol after it, so both are searched and the drawn
// position decides. With this note at X 100 and the next symbol at 140, a sign attached to the
// next symbol at 120 counts for this note, while one at 150 does not.
bool TZvk4SimpleBuffer::Basic_IsWithHuanQi(int ABasicIndex) const
{
    if (!Basic_IsNote(ABasicIndex))
        return false;
    const float X = Basic_GetSymbol(ABasicIndex)->Pos().X;
    // A sign at or left of the note's own X does not count for it. If it stands between the two,
    // the second search finds it when the previous note is asked.
    for (int k : *AttachmentsOf(*this, ABasicIndex))
        if (IsOftenSign(*this, k, agitoHuanQi) && Attach_GetSymbol(k)->Pos().X > X)
            return true;
    const int Next = ABasicIndex + 1;
    // Past the line end the next symbol starts a new line, where its X can no longer be compared
    // with this one.
    if (Basic_IsLineEnd(ABasicIndex) || !Basic_CheckIndex(Next))
        return false;
    const float NextX = Basic_GetSymbol(Next)->Pos().X;
    for (int k : *AttachmentsOf(*this, Next))
        if (IsOftenSign(*this, k, agitoHuanQi))
        {
            const float x = Attach_GetSymbol(k)->Pos().X;
            if (x > X && x < NextX)
                return true;
        }
    return false;
}

bool TZvk4SimpleBuffer::Basic_IsWithZhenYin(int ABasicIndex) const
{
    const QList<std::int32_t>* Attachments = AttachmentsOf(*this, ABasicIndex);
    if (!Attachments)
        return false;
    const bool bExtend = RecognizeExtendArticulations();
    // The often-used sign counts in any case, the glyph 0xF061 only when the option lets extend
    // symbols be recognized.
    for (int k : *Attachments)
        if (IsOftenSign(*this, k, agitoZhenYin) || (bExtend && Attach_IsAttachExtend(k, char16_t(0xF061))))
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithAttachArc_LeftSemiSide(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    // The cast gives null for attachments that are not arcs, so they are passed over; one left arc
    // is enough.
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(k)); a && a->IsLeft())
            return true;
    return false;
}

// Mirror of the left test, with IsRight deciding. The two are independent, so a symbol with one
// arc of either kind answers true to both.
bool TZvk4SimpleBuffer::Basic_WithAttachArc_RightSemiSide(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(k)); a && a->IsRight())
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithRenYiYanChang(int ANote) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    if (!Info)
        return false;
    // The mark can be stored in two lists. This one holds articulation symbols, which name their
    // articulation directly.
    for (int k : Info->AttachmentsInfo.Articulations.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolArticulation*>(Attach_GetSymbol(k));
            a && a->Articulation() == mfsaYanYin)
            return true;
    // The other list holds drawn signs: the often-used one, or the glyph 0xF053 that
    // ExtendArticulation also maps to mfsaYanYin.
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (IsOftenSign(*this, k, agitoArticulation_YanYin) || Attach_IsAttachExtend(k, char16_t(0xF053)))
            return true;
    return false;
}

// On success AttachExtend is the index of the glyph's attachment, and bStart and DotsCount come
// from the glyph, not from the barline's style. On failure they are -1, false and no positive
// count.
bool TZvk4SimpleBuffer::Basic_WithMultiDotsRepeat(int ABarLine, bool& bStart, int& DotsCount, int& AttachExtend) const
{
    bStart = false;
    DotsCount = 0;
    AttachExtend = -1;
    const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(ABarLine));
    // Other barline styles are turned away before their attachments are read.
    if (!Barline || (Barline->Style() != blsRepeatStart && Barline->Style() != blsRepeatEnd))
        return false;
    for (int k : *AttachmentsOf(*this, ABarLine))
    {
        char16_t c = 0;
        if (!Attach_IsAttachExtend_Detail(k, c))
            continue;
        MultiDotsRepeatBarline_GetbStartAndDoctsCount_FromUnicode(c, bStart, DotsCount);
        // A positive count tells that the glyph is a multi-dot repeat; otherwise the search goes
        // on to the next attachment.
        if (DotsCount > 0)
        {
            AttachExtend = k;
            return true;
        }
    }
    // A glyph that was tried and rejected may have set it.
    bStart = false;
    return false;
}

// The sources are read in rising order of strength, each valid one overwriting Value: the meter
// symbol itself, a text symbol, then attachments and the title block.
// Basic_WithMeterAndKeyAndTempoChange must keep the same order, or the two would give different
// answers.
bool TZvk4SimpleBuffer::Basic_WithMeterChange(int ABasicIndex, TrecZvk4Meter& Value) const
{
    TQXFineTimer::CallCounter_Do(2, QStringLiteral("Basic_WithMeterChange"));
    // The 0/0 meter is what the caller gets along with false.
    Value = TrecZvk4Meter::Create(0, 0);
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    bool Result = false;
    if (const auto* m = dynamic_cast<const TZvk4SymbolMeter*>(s); m && m->Meter().IsValid())
    {
        Value = m->Meter();
        Result = true;
    }
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.MeterIsValid())
    {
        Value = t.Meter;
        Result = true;
    }
    // Read last so that it wins: a 4/4 meter symbol with an attached text saying 3/4 gives 3/4.
    if (const TrecZvk5MeterAndKeyAndTempo t = AttachAndPageTitleBlockChange(*this, ABasicIndex); t.MeterIsValid())
    {
        Value = t.Meter;
        Result = true;
    }
    return Result;
}

// Works like the meter test but has no symbol class of its own to read: a key comes only from a
// text symbol, an attached text or a title block.
bool TZvk4SimpleBuffer::Basic_WithKeyChange(int ABasicIndex, TrecZvk4KeySignature& Value) const
{
    Value.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    bool Result = false;
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.KeyIsValid())
    {
        Value = t.Key;
        Result = true;
    }
    if (const TrecZvk5MeterAndKeyAndTempo t = AttachAndPageTitleBlockChange(*this, ABasicIndex); t.KeyIsValid())
    {
        Value = t.Key;
        Result = true;
    }
    return Result;
}

// Tempo has two sources more than meter and key: the text symbol just before a note, and a title
// block further back. The latter is tried only when nothing nearer gave a tempo.
bool TZvk4SimpleBuffer::Basic_WithTempoChange(int ABasicIndex, float& Value) const
{
    Value = 0.0f;
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    bool Result = false;
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.TempoIsValid())
    {
        Value = t.Tempo;
        Result = true;
    }
    // A tempo text written right before a note belongs to the note.
    if (s->IsNote() && ABasicIndex > 0)
        if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(Basic_GetSymbol(ABasicIndex - 1)); t.TempoIsValid())
        {
            Value = t.Tempo;
            Result = true;
        }
    // Stronger than the text before the note: with 90 written there and 100 attached to the note,
    // the result is 100.
    if (const TrecZvk5MeterAndKeyAndTempo t = AttachAndPageTitleBlockChange(*this, ABasicIndex); t.TempoIsValid())
    {
        Value = t.Tempo;
        Result = true;
    }
    // Spares the walk backwards when a tempo is already found or when there is no title block to
    // find.
    if (Result || PageTitleBlockInfoArray_WithAttachPos.isEmpty())
        return Result;
    // A title block above an empty line gives its tempo to the first note after it.
    for (int i = ABasicIndex - 1; i >= 0 && !Basic_IsNote(i); --i)
    {
        // The walk ends at the previous note, which has already taken the tempo. With a block at
        // 40, other symbols at 41 and 42 and notes at 43 and 44, note 43 walks back to 40 and
        // takes it, while note 44 stops at once.
        TrecZvk5MeterAndKeyAndTempo FromPage;
        if (!Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(i, FromPage))
            continue;
        if (FromPage.TempoIsValid())
        {
            Value = FromPage.Tempo;
            Result = true;
        }
        // The nearest title block ends the search even if it states no tempo, so an older block
        // further back cannot show through.
        break;
    }
    return Result;
}

bool TZvk4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange(int ABasicIndex, TrecZvk5MeterAndKeyAndTempo& Value) const
{
    // What the three single tests give, each source read once: the build asks every symbol.
    Value.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    const TZvk4SymbolType Type = s->GetSymbolType();
    // The cheap type test spares most symbols the cast.
    if (Type == sbstMeter)
        if (const auto* m = dynamic_cast<const TZvk4SymbolMeter*>(s); m && m->Meter().IsValid())
            Value.Meter = m->Meter();
    // Merge overwrites only with valid parts, so the order of these steps gives the same
    // precedence as the single tests: symbol, text, attachments, title block.
    Value.Merge(TextChange(s));
    // Only the tempo is taken over from the text before a note. Its meter and key are reported at
    // the text symbol itself, which a walk in index order meets first.
    if (Type == sbstNote && ABasicIndex > 0)
        if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(Basic_GetSymbol(ABasicIndex - 1)); t.TempoIsValid())
            Value.Tempo = t.Tempo;
    Value.Merge(AttachAndPageTitleBlockChange(*this, ABasicIndex));
    float Tempo = 0.0f;
    // Here the single test serves for its walk back to an earlier title block, as the nearer
    // sources have just given no tempo. The cheap conditions stand first, so a score without title
    // blocks never pays for it.
    if (!Value.TempoIsValid() && !PageTitleBlockInfoArray_WithAttachPos.isEmpty() && Basic_WithTempoChange(ABasicIndex, Tempo))
        Value.Tempo = Tempo;
    return Value.IsValid();
}

// Returns true for any block tied to this symbol, even one whose values are all invalid, so
// callers still have to test the parts. If several blocks share a position, the first in the array
// is used.
bool TZvk4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int ABasicIndex,
                                                                               TrecZvk5MeterAndKeyAndTempo& Value) const
{
    Value.SetToInvalid();
    for (const TrecZvk5PageTitleBlockInfoItem_WithAttachPos& Item : PageTitleBlockInfoArray_WithAttachPos)
        if (Item.AttachPos_BasicIndex == ABasicIndex)
        {
            Value = Item.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

// PaYin receives the attach index of the line found, or -1.
bool TZvk4SimpleBuffer::Basic_IsWithPaPin(int ABasicIndex, int& PaYin) const
{
    PaYin = -1;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
    {
        bool bVert = false;
        float Length = 0.0f;
        int Type = 0;
        // A horizontal wave line is passed over, and the search goes on to the next attachment.
        if (Attach_IsAttachText_WaveLine(k, bVert, Length, Type) && bVert)
        {
            PaYin = k;
            return true;
        }
    }
    return false;
}

bool TZvk4SimpleBuffer::Basic_IsWithRightGrace(int ABasicIndex, QList<TrecZvk4Pitch>& Pitches) const
{
    Pitches.clear();
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
    {
        bool bRight = false;
        bool b8th = false;
        // Pitches is filled by this call. Only a grace group that is on the right and not flagged
        // b8th is accepted, and its pitches are then what the caller gets.
        if (Attach_IsAttachText_Grace(k, bRight, b8th, Pitches) && bRight && !b8th)
            return true;
        // Drops what a rejected group may have left, so that pitches of a left grace are neither
        // mixed into a later match nor returned with false.
        Pitches.clear();
    }
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithAttachText_KeyChange(int ABasicIndex, int& AAttachIndex,
                                                       TrecZvk4KeySignature& Value) const
{
    AAttachIndex = -1;
    Value.SetToInvalid();
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    // The first attached key text wins here, whereas Basic_WithKeyChange lets a later attachment
    // overwrite an earlier one.
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (Attach_IsAttachText_KeyChange(k, Value))
        {
            AAttachIndex = k;
            return true;
        }
    // The failed calls were handed Value too, so it is made invalid again before returning false.
    Value.SetToInvalid();
    return false;
}

// Gives only the index of the first matching attachment; the tempo change itself has to be read
// from that attachment.
bool TZvk4SimpleBuffer::Basic_WithPTTempoChange(int ABasicIndex, int& AttachIndex) const
{
    AttachIndex = -1;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (Attach_IsAttachText_ComplexPlay_TempoChange(k))
        {
            AttachIndex = k;
            return true;
        }
    return false;
}

// True when the symbol's X lies within the drawn width of a branch attached anywhere on its line.
bool TZvk4SimpleBuffer::Basic_StyleAndColorIsSetted(int ABasicIndex) const
{
    const TZvk4Symbol* Symbol = Basic_GetSymbol(ABasicIndex);
    if (!Symbol)
        return false;
    const float X = Symbol->Pos().X;
    // The whole line is searched and not just the symbol's own attachments, since a branch tied to
    // an earlier symbol can stretch over this one.
    for (const int a : Attach_GetIndexArrayFromBasicRange(Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(ABasicIndex))))
    {
        // Only branches with almost no vertical offset count: a Y coefficient of 0.05 or -0.05
        // passes, 0.3 does not. Written as a negated comparison, the test also skips a value that
        // is not a number.
        if (!Attach_IsAttachBranch(a) || !(std::fabs(Attach_GetOffsetCoef(a).Y) < 0.1f))
            continue;
        // A voice that draws nothing covers nothing.
        const TGPRectF B = Attach_GetSymbol(a)->BoundsWithPos();
        // Both edges count as covered: bounds from 40 to 90 include a symbol at 40 and one at 90.
        // Height plays no part beyond the empty-area test.
        if (!Symbol_RectIsEmptyArea(B) && B.X <= X && X <= B.GetRight())
            return true;
    }
    return false;
}

// Collects in attachment order, which the tests below rely on when they take the first match. With
// bAllType set, aType is ignored.
QList<TrecComplexPlayInfoItem> TZvk4SimpleBuffer::Basic_GetComplexPlayArray(int ABasicIndex, bool bAllType,
                                                                            TComplexPlayType aType) const
{
    QList<TrecComplexPlayInfoItem> Result;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return Result;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
    {
        TrecComplexPlayInfoItem Item;
        if (!Attach_IsAttachText_ComplexPlay(k, Item.Value) || (!bAllType && Item.Value.aType != aType))
            continue;
        // Kept beside the value so that a caller can get back to the attachment it came from.
        Item.AttachIndex = k;
        Result.append(Item);
    }
    return Result;
}

bool TZvk4SimpleBuffer::Basic_WithComplexPlayChange_Rhythm_NewDefaultAndFillIn(int ABasicIndex, int PassIndex,
                                                                               TrecComplexRhythm& Value) const
{
    // The first rhythm item that fits the pass and has the wanted kind wins. Value is written only
    // on success, so on false the caller keeps what it passed in.
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(ABasicIndex, false, cptRhythm))
        if (Item.Value.IsValidAndIsRhythm() && Item.Value.CheckPassIndex(PassIndex) &&
            Item.Value.Rhythm.IsNewDefaultAndFillIn())
        {
            Value = Item.Value.Rhythm;
            return true;
        }
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithComplexPlayChange_Rhythm_InsertCrash(int ABasicIndex, int PassIndex,
                                                                       TrecComplexRhythm& Value) const
{
    // Same search as above for the crash kind. An item of another kind does not end it, so both
    // kinds can be attached to one symbol and each is found by its own test.
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(ABasicIndex, false, cptRhythm))
        if (Item.Value.IsValidAndIsRhythm() && Item.Value.CheckPassIndex(PassIndex) &&
            Item.Value.Rhythm.IsInsertCrash())
        {
            Value = Item.Value.Rhythm;
            return true;
        }
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithComplexPlayChange_Tempo(int ABasicIndex, int APassIndex,
                                                          TrecComplexTempo& Value) const
{
    // Only the pass narrows the choice here: of two tempo items that both fit it, the one attached
    // first is taken. Value stays as it was when none fits.
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(ABasicIndex, false, cptTempo))
        if (Item.Value.IsValidAndIsTempo() && Item.Value.CheckPassIndex(APassIndex))
        {
            Value = Item.Value.Tempo;
            return true;
        }
    return false;
}
