/*
 * Answers questions about the score model by symbol index and appends new symbols to the basic
 * list. A query first checks the index through Basic_GetSymbol or Basic_CheckIndex, so a bad index
 * gives null, false, zero or an invalid range. Note queries go one step further through
 * Basic_GetNoteRec, which also turns away symbols of other kinds. Questions about accompaniment,
 * lines, measures and pages look the index up in tables such as AccompMarkerRangeArray and
 * MeasureInfoArray, so those tables must match the current content of BasicBuffer.
 */
#include "model/TZvk4SimpleBuffer.h"
#include "model/SimpleBuffer_Internal.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionVoice.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>


// BasicBuffer keeps ownership. The raw pointer stays usable while the symbol is in the list, even
// when the list grows, because growth moves the owning pointers and not the symbols.
TZvk4Symbol* TZvk4SimpleBuffer::Basic_GetSymbol(int AIndex) const
{
    return Basic_CheckIndex(AIndex) ? BasicBuffer[std::size_t(AIndex)].get() : nullptr;
}

// Testing the two ends is enough, since the indexes between them then lie inside as well.
// GetEndIndex is inclusive: start 3 with length 2 needs a symbol at index 4.
bool TZvk4SimpleBuffer::Basic_CheckIndex(const TQXRange& AIndexRange) const
{
    return !AIndexRange.IsInvalidOrEmpty() && Basic_CheckIndex(AIndexRange.StartIndex)
        && Basic_CheckIndex(AIndexRange.GetEndIndex());
}

// Takes ownership and returns the index of the new symbol, or -1 for null. Refusing null here is
// what lets loops such as the one in Basic_GetArcsTop dereference the slots directly.
int TZvk4SimpleBuffer::Basic_AddItem(PZvk4Symbol AItem)
{
    if (!AItem)
        return -1;
    if (AItem->IsBarline() && AItem->ABCAttachmentsInfo.FangZiInfo.bWithFangZi)
    {
        const QString& Text = AItem->ABCAttachmentsInfo.FangZiInfo.FangeZiText;
        // Looks through the last eight marks, newest first, for the same text. On a hit the new
        // mark copies that string and so shares its character data, because QString is implicitly
        // shared. With 10 marks the loop tests entries 9 down to 2, and k ends one past the match.
        constexpr std::size_t cLookBack = 8;
        const std::size_t n = BasicFangZiMarks.size();
        std::size_t k = n;
        while (k > 0 && n - k < cLookBack && BasicFangZiMarks[k - 1].second != Text)
            --k;
        const bool bShared = k > 0 && n - k < cLookBack;
        // The mark must be added before the push below, because the size of BasicBuffer is at this
        // point the index the barline is about to get.
        BasicFangZiMarks.emplace_back(int(BasicBuffer.size()), bShared ? BasicFangZiMarks[k - 1].second : Text);
    }
    BasicBuffer.push_back(std::move(AItem));
    return Basic_GetLast();
}

// The method is const, yet the caller may write through the pointer: constness of the model does
// not extend to the symbols it owns.
TrecZvk4SymbolCalcInfo* TZvk4SimpleBuffer::Basic_GetCalcInfoPtr(int ABasicIndex) const
{
    TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    return p ? &p->CalcInfo : nullptr;
}

TZvk4SymbolType TZvk4SimpleBuffer::Basic_GetSymbolType(int AIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    return p ? p->SymbolType() : sbstNone;
}

// An index outside the list gives null, so callers can pass -1, the highlight's value for "none",
// without a test of their own.
TZvk4Symbol* TZvk4SimpleBuffer::Attach_GetSymbol(int AIndex) const
{
    return AIndex >= 0 && std::size_t(AIndex) < AttachBuffer.size() ? AttachBuffer[std::size_t(AIndex)].get() : nullptr;
}

TZvk4Symbol* TZvk4SimpleBuffer::PageBuffer_GetSymbol(int AIndex) const
{
    return AIndex >= 0 && std::size_t(AIndex) < PageBuffer.size() ? PageBuffer[std::size_t(AIndex)].get() : nullptr;
}

// The buffer type picks the list and that list's getter checks the index. An unknown type falls
// through to null.
TZvk4Symbol* TZvk4SimpleBuffer::GetSymbolFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& AIndex) const
{
    switch (AIndex.BufferType)
    {
    case sbtBasic: return Basic_GetSymbol(AIndex.BufferInex);
    case sbtAttach: return Attach_GetSymbol(AIndex.BufferInex);
    case sbtPage: return PageBuffer_GetSymbol(AIndex.BufferInex);
    }
    return nullptr;
}

void TZvk4SimpleBuffer::Basic_UpdateSymbols(bool bForce)
{
    for (const auto& p : BasicBuffer)
        if (p)
            p->Update(bForce);
}

// A document whose one symbol is a return still counts as empty.
bool TZvk4SimpleBuffer::IsEmpty_Basic_2() const
{
    return Basic_IsEmpty() || (Basic_GetCount() == 1 && Basic_IsReturn(0));
}

bool TZvk4SimpleBuffer::IsEmpty_All() const
{
    return IsEmpty_Title() && IsEmpty_Basic_2() && IsEmpty_Attach() && IsEmpty_PageBuffer();
}

// --- kind tests ------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Basic_IsAccompMarker_Start(int AIndex) const
{
    // The kind test has to come first: it guards both the direct indexing and the static_cast
    // below, neither of which checks anything itself.
    if (!Basic_IsAccompMarker(AIndex))
        return false;
    const auto* Rec = static_cast<const TrecZvk4SymbolAccompMarker*>(BasicBuffer[std::size_t(AIndex)]->SymbolRecPtr());
    return Rec != nullptr && Rec->aType == sctStart;
}

bool TZvk4SimpleBuffer::Basic_IsAccompMarker_End(int AIndex) const
{
    if (!Basic_IsAccompMarker(AIndex))
        return false;
    const auto* Rec = static_cast<const TrecZvk4SymbolAccompMarker*>(BasicBuffer[std::size_t(AIndex)]->SymbolRecPtr());
    return Rec != nullptr && Rec->aType == sctEnd;
}

bool TZvk4SimpleBuffer::Basic_IsHided(int AIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    return p && p->Hided();
}

bool TZvk4SimpleBuffer::Basic_IsWithRightline(int AIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    return p && p->WithRightline();
}

// Common entry for the note queries. Null means either a bad index or a symbol that is not a note,
// and callers treat the two alike. The static_cast relies on the Basic_IsNote test before it.
const TrecZvk4SymbolNote* TZvk4SimpleBuffer::Basic_GetNoteRec(int AIndex) const
{
    if (!Basic_IsNote(AIndex))
        return nullptr;
    return static_cast<const TrecZvk4SymbolNote*>(BasicBuffer[std::size_t(AIndex)]->SymbolRecPtr());
}

bool TZvk4SimpleBuffer::Basic_IsNote_1to7(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && n->Is1To7();
}

bool TZvk4SimpleBuffer::Basic_IsNote_Drum(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && n->IsDrum();
}

bool TZvk4SimpleBuffer::Basic_IsNote_Rest(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && n->IsRest();
}

// Not the opposite of Basic_IsNote_Rest: for a barline or a bad index both return false.
bool TZvk4SimpleBuffer::Basic_IsNote_NotRest(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && !n->IsRest();
}

bool TZvk4SimpleBuffer::Basic_IsChord(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && n->IsChord();
}

bool TZvk4SimpleBuffer::Basic_WithGrace(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n && n->WithGrace();
}

bool TZvk4SimpleBuffer::Basic_IsShouFengQinChord(int ABasicIndex, int& ChordLevel) const
{
    // Set before the lookup, so the caller reads a defined level even when the symbol is no note.
    // A bad index needs no test, because dynamic_cast of a null pointer gives null.
    ChordLevel = 0;
    const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ABasicIndex));
    return Note != nullptr && Note->IsShouFengQinChord(ChordLevel);
}

// Picks a glyph by chord character; note that u'7' and u'七' lead to different glyphs. The codes
// lie in Unicode's private use area, so they need a font that defines them. Another character
// returns the default record without reaching Initialize.
TrecZvk4SymbolAttachExtend TZvk4SimpleBuffer::GetSymbolRecFromShouFengQinChordType(char16_t ChordType)
{
    TrecZvk4SymbolAttachExtend Result;
    Result.SetToDefault();
    char16_t Glyph = 0;
    switch (ChordType)
    {
    case u'大': Glyph = 0xF250; break;
    case u'小': Glyph = 0xF251; break;
    case u'7': Glyph = 0xF252; break;
    case u'七': Glyph = 0xF253; break;
    default: return Result;
    }
    const float Scale = GetDigitHeight_Third();
    Result.Initialize(Glyph, Scale, Scale, TZvk4AttachmentsOcupyTypes());
    return Result;
}

// Both indexes must hold notes, so two bad indexes do not count as equal pitches.
bool TZvk4SimpleBuffer::Basic_PitchesIsSame(int NoteA, int NoteB) const
{
    const auto* A = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(NoteA));
    const auto* B = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(NoteB));
    return A != nullptr && B != nullptr && A->PitchesIsSame(*B);
}

int TZvk4SimpleBuffer::Basic_GetUnderlineCount(int AIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
    return n ? Duration_GetUnderlineCount(n->GetDuration()) : 0;
}

// --- accompaniment -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Basic_IsAccomp(int AIndex) const
{
    // FindRangeHolding gives the position of the range that contains the index; a negative result
    // means no range does.
    return Basic_CheckIndex(AIndex) && FindRangeHolding(AccompMarkerRangeArray, AIndex) >= 0;
}

bool TZvk4SimpleBuffer::Basic_IsAccompForPlay(int ABasicIndex) const
{
    return Basic_CheckIndex(ABasicIndex) && FindRangeHolding(AccompMarkerRangeArrayForPlay, ABasicIndex) >= 0;
}

// True when ANote lies in an accompaniment range and no earlier note of that range precedes it.
// For a range 10 to 20 whose first note is 12, note 12 gives true with AccompEnd 20, while note 15
// gives false and leaves AccompEnd at -1.
bool TZvk4SimpleBuffer::Basic_IsAccompStart(int ANote, int& AccompEnd) const
{
    AccompEnd = -1;
    if (!Basic_CheckIndex(ANote))
        return false;
    const int r = FindRangeHolding(AccompMarkerRangeArray, ANote);
    if (r < 0)
        return false;
    const TQXRange& Range = AccompMarkerRangeArray[r];
    // No note between the range start and ANote.
    const int FirstNote = Basic_GetFirstNoteFrom(Range.StartIndex);
    if (FirstNote >= 0 && FirstNote < ANote)
        return false;
    AccompEnd = Range.GetEndIndex();
    return true;
}

// --- pitch and key -------------------------------------------------------------------------------

TZvk4Accidental TZvk4SimpleBuffer::Basic_GetAccidental(int ABasicIndex) const
{
    // A note for which Is1To7 is false reports ssNone, whatever its pitch record holds.
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ABasicIndex);
    if (!n || !n->Is1To7())
        return ssNone;
    return n->GetMainNotePitch().Accidental;
}

bool TZvk4SimpleBuffer::Basic_AccidentalIsSharpOrFlat(int ABasicIndex) const
{
    const TZvk4Accidental a = Basic_GetAccidental(ABasicIndex);
    return a == ssSharp || a == ssFlat;
}

// Symbols without an accidental compare as ssNone, so two of them, even two barlines, count as the
// same.
bool TZvk4SimpleBuffer::Basic_WithSameAccidental(int AIndexA, int AIndexB) const
{
    return Basic_GetAccidental(AIndexA) == Basic_GetAccidental(AIndexB);
}

int TZvk4SimpleBuffer::Basic_GetAccidentOffset(int ANote) const
{
    return Basic_IsNote(ANote) ? BasicBuffer[std::size_t(ANote)]->CalcInfo.AccidentalOffset : 0;
}

// Starts from the written pitch of the main note and lays the calculated accidental over it. A
// symbol that is not a note gives the default pitch.
TrecZvk4Pitch TZvk4SimpleBuffer::Basic_GetRealPitch(int ANote) const
{
    TrecZvk4Pitch Result;
    Result.SetToDefault();
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ANote);
    if (!n)
        return Result;
    Result = n->GetMainNotePitch();
    // Just the sign of the offset counts: 2 gives ssSharp as 1 does. Zero keeps the written
    // accidental, and chords keep theirs because one offset is stored per symbol, not per chord
    // note.
    if (!n->IsChord() && n->Is1To7())
    {
        const int Offset = Basic_GetAccidentOffset(ANote);
        if (Offset > 0)
            Result.Accidental = ssSharp;
        else if (Offset < 0)
            Result.Accidental = ssFlat;
    }
    return Result;
}

int TZvk4SimpleBuffer::Basic_GetKey(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    return p ? p->CalcInfo.Key : 0;
}

// --- geometry ----------------------------------------------------------------------------------

float TZvk4SimpleBuffer::Basic_GetAW(int AIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    return p ? p->AW() : 0.0f;
}

float TZvk4SimpleBuffer::Basic_GetAWCoef(int AIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    return p ? p->AWCoef() : 0.0f;
}

// Returns the smallest arc top in the range. The search starts at 0, so the result is never
// positive and is 0 when the range holds no symbol. A range that sticks out of the buffer is cut
// to fit instead of being refused.
float TZvk4SimpleBuffer::Basic_GetArcsTop(const TQXRange& ABasicIndexRange) const
{
    float Result = 0.0f;
    if (ABasicIndexRange.Length < 0)
        return Result;
    const int First = std::max(ABasicIndexRange.StartIndex, 0);
    // The sum is formed in 64 bits, as start plus length could exceed an int. With start 5, length
    // 10 and last index 8, the loop covers 5 to 8.
    const int Last = int(std::min<std::int64_t>(std::int64_t(ABasicIndexRange.StartIndex) + ABasicIndexRange.Length - 1, Basic_GetLast()));
    for (int i = First; i <= Last; ++i)
        Result = std::min(Result, BasicBuffer[std::size_t(i)]->CalcInfo.GetArcsTop());
    return Result;
}

// The offset is added to the present position, so repeated calls accumulate. A length of zero or
// less puts Last below First and nothing moves.
void TZvk4SimpleBuffer::Basic_OffsetSymbols(const TQXRange& AIndexRange, const TGPPointF& AOffset)
{
    // Callers pass ranges of existing lines; a symbol outside the buffer is still skipped.
    const int First = std::max(AIndexRange.StartIndex, 0);
    const int Last = int(std::min<std::int64_t>(std::int64_t(AIndexRange.StartIndex) + AIndexRange.Length - 1, Basic_GetLast()));
    for (int i = First; i <= Last; ++i)
    {
        TZvk4Symbol* p = BasicBuffer[std::size_t(i)].get();
        p->SetPos(TGPPointF(p->Pos().X + AOffset.X, p->Pos().Y + AOffset.Y));
    }
}

// --- counting ------------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetNoteCount(const TQXRange& ABasicIndexRange) const
{
    // A range partly outside the buffer counts as 0; unlike Basic_GetArcsTop, this method does not
    // cut it to fit.
    if (!Basic_CheckIndex(ABasicIndexRange))
        return 0;
    int Result = 0;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i))
            ++Result;
    return Result;
}

// Signed number of notes passed when moving from OldPos to NewPos, leaving out OldPos and
// including NewPos. With notes at 2, 3 and 5, going from 2 to 5 gives 2 (notes 3 and 5), and from
// 5 to 2 gives -2 (notes 3 and 2).
int TZvk4SimpleBuffer::Basic_GetNoteOffset(int OldPos, int NewPos) const
{
    // Only indices inside the buffer can hold notes.
    const auto Count = [this](std::int64_t AFrom, std::int64_t ATo) {
        int n = 0;
        // The 64-bit bounds keep OldPos + 1 and OldPos - 1 from overflowing at the ends of the int
        // range.
        for (std::int64_t i = std::max<std::int64_t>(AFrom, 0); i <= std::min<std::int64_t>(ATo, Basic_GetLast()); ++i)
            if (Basic_IsNote(int(i)))
                ++n;
        return n;
    };
    if (OldPos < NewPos)
        return Count(std::int64_t(OldPos) + 1, NewPos);
    if (OldPos > NewPos)
        return -Count(NewPos, std::int64_t(OldPos) - 1);
    return 0;
}

// Zero-based place of the note among the notes of its measure: if a measure starts with a barline
// at 10 and has notes at 11, 12 and 13, index 13 gives 2. The result is -1 for a symbol that is no
// note or has no measure.
int TZvk4SimpleBuffer::Basic_GetNoteIndexAtMeasure(int ABasicIndex) const
{
    if (!Basic_IsNote(ABasicIndex))
        return -1;
    const int m = Measure_IndexOf_FromBasicIndex(ABasicIndex);
    if (m < 0)
        return -1;
    int Result = 0;
    for (int i = MeasureInfoArray[m].BasicIndexRange.StartIndex; i < ABasicIndex; ++i)
        if (Basic_IsNote(i))
            ++Result;
    return Result;
}

// Follows the symbol's stored link to its record in the voice section and returns that record's
// text range. A symbol whose link is of another type has no such record, so the type is tested
// before the record index is read.
TQXRange TZvk4SimpleBuffer::Basic_GetABCTextRange(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    if (!p || FABCBuffer == nullptr || p->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return TQXRange::Invalid();
    const int Item = p->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto& Records = FABCBuffer->Section_Voice.Buffer;
    if (Item < 0 || std::size_t(Item) >= Records.size() || !Records[std::size_t(Item)])
        return TQXRange::Invalid();
    return Records[std::size_t(Item)]->Header.ABCTextRange;
}

// Gives the start of the symbol's text, or the position just after the last symbol's text at the
// document end. If the last symbol's text starts at 40 and has length 3, appending goes to 43. The
// result is -1 when there is no text range to go by.
int TZvk4SimpleBuffer::_GetABCTextInsertPosFromBufferInsertPos(int ABufferInsertPos) const
{
    if (Basic_IsEmpty())
        return -1;
    const bool bAtEnd = Basic_IsDocEnd(ABufferInsertPos);
    const TQXRange r = Basic_GetABCTextRange(bAtEnd ? Basic_GetLast() : ABufferInsertPos);
    if (r.IsInvalidOrEmpty())
        return -1;
    return bAtEnd ? r.StartIndex + r.Length : r.StartIndex;
}

bool TZvk4SimpleBuffer::FormatABCText_SymbolABCTextIsAtABCLineEnd(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    if (Basic_IsLast(ABasicIndex))
        return true;
    const TQXRange This = Basic_GetABCTextRange(ABasicIndex);
    const TQXRange Next = Basic_GetABCTextRange(ABasicIndex + 1);
    if (This.IsInvalidOrEmpty() || Next.IsInvalidOrEmpty())
        return false;
    // FABCBuffer needs no null test here, because Basic_GetABCTextRange returns an invalid range
    // without it and such ranges have already been turned away.
    const int LineThis = FABCBuffer->GetLineIndexFromPos(This.StartIndex);
    const int LineNext = FABCBuffer->GetLineIndexFromPos(Next.StartIndex);
    if (LineThis < 0 || LineNext < 0)
        return false;
    return LineThis != LineNext;
}

// --- lines, measures and pages ---------------------------------------------------------------------

bool TZvk4SimpleBuffer::Basic_IsLineStart(int AIndex) const
{
    const TQXRange r = Line_GetBasicIndexRange(Basic_GetLineIndex(AIndex));
    return r.IsNonEmpty() && r.StartIndex == AIndex;
}

bool TZvk4SimpleBuffer::Basic_IsLineEnd(int AIndex) const
{
    const TQXRange r = Line_GetBasicIndexRange(Basic_GetLineIndex(AIndex));
    return r.IsNonEmpty() && r.GetEndIndex() == AIndex;
}

bool TZvk4SimpleBuffer::Basic_IsLineEnd_NoReturn(int AIndex) const
{
    const TQXRange r = Line_GetBasicIndexRange_NoReturn(Basic_GetLineIndex(AIndex));
    return r.IsNonEmpty() && r.GetEndIndex() == AIndex;
}

bool TZvk4SimpleBuffer::Basic_IsLeftBarlineOfMeasure(int ABasicIndex) const
{
    const int m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    return m >= 0 && Measure_GetLeftBarline(m) == ABasicIndex;
}

// A range that touches a single measure, or none, gives false.
bool TZvk4SimpleBuffer::BasicRangeIsOverMeasure(const TQXRange& ABasicIndexRange) const
{
    const TQXRange r = GetMeasureRangeFromBasicIndexRange(ABasicIndexRange);
    return r.IsNonEmpty() && r.Length > 1;
}

// Measures the real distance to the next symbol, also expressed in digit widths: 30 units with a
// digit width of 12 give AW 30 and AW_Coef 2.5. The last symbol of a line has no neighbour on that
// line, so it returns false with both outputs at 0.
bool TZvk4SimpleBuffer::Basic_GetAW_2(int ABasicIndex, float& AW_Coef, float& AW) const
{
    AW_Coef = 0.0f;
    AW = 0.0f;
    const TZvk4Symbol* This = Basic_GetSymbol(ABasicIndex);
    const TZvk4Symbol* Next = Basic_GetSymbol(ABasicIndex + 1);
    if (!This || !Next)
        return false;
    const int Line = Basic_GetLineIndex(ABasicIndex);
    if (Line < 0 || Line != Basic_GetLineIndex(ABasicIndex + 1))
        return false;
    AW = Next->Pos().X - This->Pos().X;
    const float Digit = This->DigitSize().Width;
    AW_Coef = Digit > 0.0f ? AW / Digit : 0.0f;
    return true;
}

void TZvk4SimpleBuffer::Basic_OffsetYSymbols(int ALineIndex, float AOffsetY)
{
    Basic_OffsetSymbols(Line_GetBasicIndexRange(ALineIndex), TGPPointF(0.0f, AOffsetY));
}

TrecZvk4PagePos TZvk4SimpleBuffer::Basic_GetPagePos(int ABasicIndex) const
{
    TrecZvk4PagePos Result;
    Result.SetToInvalid();
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    if (!p)
        return Result;
    Result.Initialize(GetPageIndexFromBasicIndex(ABasicIndex), p->Pos());
    return Result;
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage(int AIndex) const
{
    TrecZvk4RectAtPage Result;
    Result.SetToInvalid();
    TZvk4Symbol* p = Basic_GetSymbol(AIndex);
    const int Page = GetPageIndexFromBasicIndex(AIndex);
    if (!p || Page < 0)
        return Result;
    Result.Initialize(Page, p->BoundsWithPos());
    return Result;
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage_Range(const TQXRange& AIndexRange) const
{
    TrecZvk4RectAtPage Result;
    Result.SetToInvalid();
    if (!Basic_CheckIndex(AIndexRange))
        return Result;
    const int Page = GetPageIndexFromBasicIndex(AIndexRange.StartIndex);
    // One rectangle can belong to one page only, so a range whose ends lie on different pages
    // gives the invalid result.
    if (Page < 0 || Page != GetPageIndexFromBasicIndex(AIndexRange.GetEndIndex()))
        return Result;
    TGPRectF Union;
    for (int i = AIndexRange.StartIndex; i <= AIndexRange.GetEndIndex(); ++i)
    {
        // The running union is copied first because Union is also the output argument; without the
        // copy the call would read and write the same rectangle.
        const TGPRectF Acc = Union;
        RectF_Union(Acc, BasicBuffer[std::size_t(i)]->BoundsWithPos(), Union);
    }
    Result.Initialize(Page, Union);
    return Result;
}

// Judges by the centre of the rectangle, so a symbol may overlap the layout border and still count
// as on the page. At X 100 and width 20 the centre is 110; a right border of exactly 110 still
// keeps it inside.
bool TZvk4SimpleBuffer::_SymbolIsOutOfPage(const TGPRectF& rectSymbol)
{
    const TGPRectF Layout = DocOptions_Current().Param_Paper.GetLayoutRect();
    const float x = rectSymbol.X + rectSymbol.Width / 2.0f;
    const float y = rectSymbol.Y + rectSymbol.Height / 2.0f;
    return x < Layout.GetLeft() || x > Layout.GetRight() || y < Layout.GetTop() || y > Layout.GetBottom();
}
