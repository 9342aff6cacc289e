/*
 * Turns one note record into fill paths and bounds, and answers questions about spacing, time and
 * sound from the same record. SymbolRec is the state they share: the setters and the spacing
 * methods change it, while measuring and drawing read it. BuildElements first asks the note path
 * cache and creates the paths itself on a miss; either way it ends by storing the note's own
 * bounds in CalcInfo. Dash spacings are kept as coefficients and multiplied by the digit width
 * when read, so they follow the digit size.
 */
#include "symbols/TZvk4SymbolNote.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"

#include <algorithm>
#include <cmath>

TZvk4SymbolNote::TZvk4SymbolNote(const TrecZvk4SymbolNote& ARec)
{
    SymbolRec.SetToDefault();
    CreateFromRec(&ARec);
}

// A null pointer leaves the present record as it is. Any other pointer must lead to a
// TrecZvk4SymbolNote, since the cast does not check the type.
void TZvk4SymbolNote::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    if (!APSymbolRec)
        return;
    SymbolRec = *static_cast<const TrecZvk4SymbolNote*>(APSymbolRec);
    // Chord spacing follows the current options.
    NoteRec_AutoSetChordNoteSpacingArray(SymbolRec);
    NoteRec_AutoSetChordNoteExtraOffsetYForCommonRightDuration(SymbolRec);
}

void TZvk4SymbolNote::SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value)
{
    SymbolRec.MainNote.SetStyleIndex(Value);
}

void TZvk4SymbolNote::SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value)
{
    SymbolRec.MainNote.SetMainStyle(Value);
}

void TZvk4SymbolNote::SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value)
{
    SymbolRec.MainNote.SetSubStyle(Value);
}

// Both boxes are stored before the total is updated, so the total is computed from a matching
// pair.
void TZvk4SymbolNote::SetSelfBounds(const TGPRectF& ALayout, const TGPRectF& ABlack)
{
    CalcInfo.Bounds_Self.Layout = ALayout;
    CalcInfo.Bounds_Self.Black = ABlack;
    CalcInfo.Update_Bounds_Total(false, false);
}

// Measures straight from the record without building paths. Only the layout box is set here; the
// black box keeps its value until BuildElements sets both.
TGPRectF TZvk4SymbolNote::CalcBounds()
{
    const TGPRectF r = NoteRec_GetBounds(SymbolRec);
    CalcInfo.Bounds_Self.Layout = r;
    CalcInfo.Update_Bounds_Total(false, false);
    return r;
}

// Within an attached branch each hidden part has its own bit: hiding the digit and the grace notes
// gives cNoteHideDigit | cNoteHideGrace, and automatic beams add the underline bit even if
// underlines are not hidden. Elsewhere the result is the underline bit or 0, and the other hide
// flags play no part.
int TZvk4SymbolNote::GetHideElements() const
{
    const TrecSymbolHideLevel h = HideLevel();
    const bool autoBeam = DocOptions_Current().bAutoBeam;
    if (bWithinAttachBranch)
    {
        int bits = 0;
        if (h.bHideDigit())
            bits |= cNoteHideDigit;
        if (h.bHideAccidental())
            bits |= cNoteHideAccidental;
        if (h.bHideOctaveDot())
            bits |= cNoteHideOctaveDots;
        if (h.bHideUnderline() || autoBeam)
            bits |= cNoteHideUnderlines;
        if (h.bHideRightDot())
            bits |= cNoteHideRightDots;
        if (h.bHideRightLine())
            bits |= cNoteHideRightLines;
        if (h.bHideGrace())
            bits |= cNoteHideGrace;
        return bits;
    }
    // The layout's beams replace the note's own underlines; hidden underlines stay to be drawn faint.
    return autoBeam && !h.bHideUnderline() ? cNoteHideUnderlines : 0;
}

void TZvk4SymbolNote::BuildElements()
{
    const int hide = GetHideElements();
    IGPGraphics* g = DocOptions_GetDestGraphics();
    const bool bScript = DocOptions_Current().Param_MainDigit.Face == dfFace3;
    const bool bForceChordSubStyle = !bWithinAttachBranchAndForceSubStyle;

    // The key stays empty without a destination graphics or with note caching switched off, and an
    // empty key keeps the result out of the cache at the end.
    QString key;
    if (g && References_Current().HashCacheOptions.EnableNote())
        key = NoteRec_GetDicKey(SymbolRec, AWCoef(), hide, bForceChordSubStyle);

    TrecCachedDicItem_NotePath cached;
    if (NotePathCache_TryGet(key, cached))
    {
        // An item with ready elements is shared whole; one without them has its paths added
        // singly.
        if (cached.Elements)
            SetSharedElements(cached.Elements, cached.BlackBox);
        else
            for (const PGPGraphicsPath& path : cached.Pathes)
                AddElement_SharedFillPath(path);
        SetSelfBounds(cached.Bounds, cached.BlackBox);
        return;
    }

    TZvk4NotePathes pathes;
    CreatePathes(g, SymbolRec, hide, pathes, bForceChordSubStyle, bScript);
    for (const PGPGraphicsPath& path : pathes)
        AddElement_SharedFillPath(path);
    // The boxes are read after the last path is added, so that they take in the whole figure.
    const TGPRectF black = BlackBox();
    const TGPRectF bounds = Bounds();
    SetSelfBounds(bounds, black);
    if (!key.isEmpty())
        NotePathCache_Add(key, TrecCachedDicItem_NotePath{pathes, bounds, black, ShareElements()});
}

// Spacing

TRightLineSpacingCoefArray TZvk4SymbolNote::RightLineSpacingCoefArray() const
{
    return NoteRec_RightLineSpacing_GetCoefArray(SymbolRec);
}

void TZvk4SymbolNote::SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray& Value)
{
    NoteRec_RightLineSpacing_SetCoefArray(SymbolRec, Value);
    SetNeedUpdate(WithRightline());
}

// Dashes go before dots: a note with both has only its dash spacing set. False tells the caller
// that the note has neither and that nothing was changed.
bool TZvk4SymbolNote::Note_AutoSetSpacing()
{
    if (WithRightline())
        NoteRec_AutoSetRightLineSpacing(SymbolRec, AWCoef());
    else if (WithRightDot())
        NoteRec_AutoSetRightDotSpacing(SymbolRec, AWCoef());
    else
        return false;
    return true;
}

bool TZvk4SymbolNote::Note_ZoomSpacing(float ZoomFactor)
{
    if (WithRightline())
        NoteRec_ZoomRightLineSpacing(SymbolRec, ZoomFactor);
    else if (WithRightDot())
        NoteRec_ZoomRightDotSpacing(SymbolRec, ZoomFactor);
    else
        return false;
    return true;
}

// Works on a copy, so the caller's array is untouched. NaN and infinity become 0 before the clamp,
// because std::clamp would let a NaN through; -0.5 also becomes 0, and a value above
// cNoteMaxSpacingCoef is cut to it.
void TZvk4SymbolNote::Note_SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray& AArray)
{
    TRightLineSpacingCoefArray v = AArray;
    for (float& x : v)
        x = std::clamp(std::isfinite(x) ? x : 0.0f, 0.0f, cNoteMaxSpacingCoef);
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray = v;
}

// An index outside the array gives 0, so GetRighlinePosX can add up spacings without a range check
// of its own.
float TZvk4SymbolNote::GetRighlineSpacing(int RightlineIndex) const
{
    if (RightlineIndex < 0 || RightlineIndex >= int(SymbolRec.MainNote.Options.RightLineSpacingCoefArray.size()))
        return 0.0f;
    return DigitSize().Width * SymbolRec.MainNote.Options.RightLineSpacingCoefArray[std::size_t(RightlineIndex)];
}

// Adds the spacings up to and including the given dash. With a digit width of 2 and coefficients
// 1.5 and 1, dash 0 is at 3 and dash 1 at 3 + 2 = 5; a negative index gives 0.
float TZvk4SymbolNote::GetRighlinePosX(int RightlineIndex) const
{
    float x = 0.0f;
    for (int i = 0; i <= RightlineIndex; ++i)
        x += GetRighlineSpacing(i);
    return x;
}

float TZvk4SymbolNote::GetRightlineOffsetCoefX(int RightlineIndex) const
{
    return SymbolRec.MainNote.GetRightLinePosCoefX(RightlineIndex);
}

float TZvk4SymbolNote::GetRighlineOffsetX(int RightlineIndex) const
{
    return SymbolRec.MainNote.GetRightLinePosX(RightlineIndex);
}

TGPRectF TZvk4SymbolNote::GetRightlineRect(int RightlineIndex) const
{
    return SymbolRec.MainNote.GetBounds_RightLine(RightlineIndex);
}

// The outputs are zeroed first, so they are defined on the false return too. A last-dash
// coefficient of 3 with a digit width of 2 gives AW = 6; FixedWidth stays 0 when there is no
// style.
bool TZvk4SymbolNote::ForJustify_GetRightLineInfo(float& AWCoef, float& AW, float& FixedWidth) const
{
    AWCoef = 0.0f;
    AW = 0.0f;
    FixedWidth = 0.0f;
    const int n = RightlineCount();
    if (n <= 0)
        return false;
    AWCoef = GetRightlineOffsetCoefX(n - 1);
    AW = DigitSize().Width * AWCoef;
    if (const PZvk4PureNoteStyle style = PureNoteStylePtr())
        FixedWidth = style->GetRightLineWidth() / 2;
    return true;
}

// Interpolates between the digit and its dashes, each segment counting as one quarter note. With
// two dashes at 10 and 20 and a width of 30, offset 5 gives 0.5 and offset 25 gives 2 + 5 / 10 =
// 2.5. Offsets at or past the width give the full duration, and those at or before the origin give
// 0. Without dashes the duration is spread evenly over the width.
float TZvk4SymbolNote::GetDVOffsetFromPosOffset(float PosOffset)
{
    const float dv = GetDV();
    const float aw = AW();
    if (PosOffset >= aw)
        return dv;
    if (PosOffset <= 0.0f)
        return 0.0f;
    const int n = RightlineCount();
    if (n <= 0)
        return aw > 0.0f ? PosOffset * dv / aw : 0.0f;
    const float x0 = GetRighlinePosX(0);
    if (PosOffset < x0)
    {
        const float s = GetRighlineSpacing(0);
        return s > 0.0f ? PosOffset / s : 0.0f;
    }
    // Going backwards, the first dash not to the right of the offset is the one that starts its
    // segment; the last segment ends at the symbol's width.
    for (int i = n - 1; i >= 0; --i)
    {
        const float xi = GetRighlinePosX(i);
        if (PosOffset < xi)
            continue;
        const float next = i + 1 < n ? GetRighlinePosX(i + 1) : aw;
        const float span = next - xi;
        return float(i + 1) + (span > 0.0f ? (PosOffset - xi) / span : 0.0f);
    }
    return 0.0f;
}

// Questions

void TZvk4SymbolNote::ChangeDigitToRest()
{
    SymbolRec.ChangeDigitToRest();
}

TZvk4MidiNotes TZvk4SymbolNote::GetMidiNotes(int ATranspose, bool& bChannelIsDrum) const
{
    return NoteRec_GetMidiNotes(SymbolRec, ATranspose, bChannelIsDrum);
}

TZvk4MidiNotes TZvk4SymbolNote::GetMidiNotesForGraces(int ATranspose, bool& bChannelIsDrum) const
{
    return NoteRec_GetMidiNotesForGraces(SymbolRec, ATranspose, bChannelIsDrum);
}

bool TZvk4SymbolNote::IsDrum_Detail(bool& bInternal, QString& Chars) const
{
    return NoteRec_IsDrum_Detail(SymbolRec, bInternal, Chars);
}

bool TZvk4SymbolNote::IsShouFengQinChord(int& ChordLevel) const
{
    return NoteRec_IsShouFengQinChord(SymbolRec, ChordLevel);
}

bool TZvk4SymbolNote::PitchesIsSame(const TZvk4SymbolNote& Another) const
{
    return NoteRec_PitchesIsSame(SymbolRec, Another.SymbolRec);
}

std::unique_ptr<TZvk4SymbolNote> CreateSymbolNote_FromRec(const TrecZvk4SymbolNote& ARec)
{
    auto note = std::make_unique<TZvk4SymbolNote>(ARec);
    note->Update(true);
    return note;
}

// The defaults are set before the pitch, so that they cannot overwrite it.
std::unique_ptr<TZvk4SymbolNote> CreateSymbolNote_FromPitch(const TrecZvk4Pitch& APitch)
{
    TrecZvk4SymbolNote rec;
    rec.SetToDefault();
    rec.SetMainNotePitch(APitch);
    return CreateSymbolNote_FromRec(rec);
}
