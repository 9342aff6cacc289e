/*
 * Measures, spaces, edits and draws a note record, which holds a single note or a chord and may
 * carry a group of grace notes. Its pitches are turned into pure notes one at a time, and the
 * bounds functions and path builders place these with the same position helpers, with the single
 * note centred on x = 0 and y growing downwards. For chords the note spacing has to be set first,
 * then the offset of the shared dashes or dots, and only then the paths are built. Finished paths
 * can be kept in a process-wide hash under a text key.
 */
#include "symbols/ZvkSymbolNote.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"
#include "symbols/ZvkABCFieldValues.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{

constexpr float cSmallGraceScale = 0.8f;
constexpr float cCompactGraceGapCoef = 0.1f;
constexpr float cGraceTailDepthCoef = 0.3f;
constexpr float cGraceTailDrop = 0.8f; // of the tail's pen width
// Height of shared middle dashes or dots above the lowest note's baseline, as a part of the whole
// chord's height.
constexpr float cCommonRightDurationHeight = 0.4f;
constexpr float cDrumTextUnderlineReach = 0.675f;
constexpr int cGraceRuleMaxSemitones = 5;
constexpr char16_t cDicKeyHideBase = 0x963F;

// Non-finite input is caught first because std::clamp would hand NaN back unchanged, and it would
// then spread through every position derived from it.
float ClampCoef(float v)
{
    if (!std::isfinite(v))
        return 0.0f;
    return std::clamp(v, 0.0f, cNoteMaxSpacingCoef);
}

// The signed form is for gaps that may be negative and so draw neighbours closer together or over
// each other.
float ClampSignedCoef(float v)
{
    if (!std::isfinite(v))
        return 0.0f;
    return std::clamp(v, -cNoteMaxSpacingCoef, cNoteMaxSpacingCoef);
}

TGPRectF Moved(const TGPRectF& r, float dx, float dy)
{
    return TGPRectF(r.X + dx, r.Y + dy, r.Width, r.Height);
}

void Unite(TGPRectF& T, const TGPRectF& A)
{
    CalcInfo_UnionRect(T, A);
}

// Measuring, spacing and drawing share this cap, so pitches beyond it take up no room and get no
// glyph. They stay in the record, and octave moves still change them.
int ChordCount(const TrecZvk4SymbolNote& ARec)
{
    return std::min(ARec.ChordNote.GetNoteCount(), cNoteMaxDrawnPitches);
}

int GraceCount(const TrecZvk4SymbolNote& ARec)
{
    return std::min(ARec.GraceNote.GetNoteCount(), cNoteMaxDrawnPitches);
}

// The record with the main note in the document's chord sub style.
TrecZvk4SymbolNote WithChordSubStyle(const TrecZvk4SymbolNote& ARec)
{
    // Only the copy changes style, so the caller's record stays as it was.
    TrecZvk4SymbolNote copy = ARec;
    copy.MainNote.SetSubStyle(DocOptions_Current().Param_Chord.NoteSubStyle);
    return copy;
}

// The running x of each grace (0 for the first) and the box of the unplaced group.
TGPRectF GraceBoxAndOffsets(const TrecZvk4SymbolNote& ARec, QList<float>* Offsets, float& LastOffset)
{
    LastOffset = 0.0f;
    const int n = GraceCount(ARec);
    if (n <= 0)
        return TGPRectF();
    TGPRectF box = GetPureNote_Grace(ARec, 0).GetBounds(false, false);
    if (Offsets)
        Offsets->append(0.0f);
    float x = 0.0f;
    for (int i = 1; i < n; ++i)
    {
        const TrecZvk4PureNote grace = GetPureNote_Grace(ARec, i);
        // Each grace moves on by its own width, and the first one's width is not counted: widths
        // of 5, 6 and 7 give the offsets 0, 6 and 13.
        x += grace.GetWidth();
        if (Offsets)
            Offsets->append(x);
        Unite(box, Moved(grace.GetBounds(false, false), x, 0.0f));
    }
    LastOffset = x;
    return box;
}

// True for a drum note drawn from its own characters instead of a core font symbol. Text that is
// empty or starts with a null character does not count.
bool DrumIsText(const TrecZvk4SymbolNote& ARec)
{
    if (!ARec.IsDrum())
        return false;
    const TrecZvk4DrumPitch& d = ARec.GetMainNotePitch().DrumPitch;
    return !d.bUseCoreFont && !d.DrumChar.isEmpty() && d.DrumChar.at(0) != QChar(0);
}

} // namespace

// Pure notes

TrecZvk4PureNote GetPureNote_Grace(const TrecZvk4SymbolNote& ARec, int AIndex)
{
    TrecZvk4PureNote note;
    note.SetToDefault();
    // An index outside the list yields a default pitch, so at() is not called out of range.
    const TrecZvk4Pitch pitch =
        AIndex >= 0 && AIndex < ARec.GraceNote.GetNoteCount() ? ARec.GraceNote.Pitches.at(AIndex) : TrecZvk4Pitch();
    // All graces of a group share one duration, which lets the underlines of the first be
    // stretched to serve the whole group.
    note.Initialize(pitch, ARec.GraceNote.Options.b8th ? sd8th : sd16th);
    note.SetStyleIndex(TrecZvk4NoteStyleIndex::Create(ARec.MainNote.GetMainStyle(), nssGrace));
    return note;
}

// Makes one chord note as a single note that carries the main note's duration and style. The strip
// and clear flags leave out the marks that the chord shows once for all its notes, so the caller
// can draw those separately. An index outside the chord falls back to the main pitch.
TrecZvk4PureNote GetPureNote_Chord(const TrecZvk4SymbolNote& ARec, int AIndex, bool bStripRightDuration,
                                   bool bStripUnderlines, bool bClearHighOctave, bool bClearLowOctave,
                                   bool bChordSubStyle)
{
    TZvk4Duration dur = ARec.MainNote.GetDuration();
    if (bStripRightDuration && bStripUnderlines)
        dur = sd4th;
    else if (bStripUnderlines)
        Duration_RemoveUnderline(dur);
    else if (bStripRightDuration)
    {
        // Keeps the underlines and drops the rest by starting again from a quarter: a dotted
        // eighth has one underline and comes back as a plain eighth.
        const int underlines = Duration_GetUnderlineCount(dur);
        dur = sd4th;
        Duration_FromUnderlineCount(dur, underlines);
    }
    TrecZvk4Pitch pitch = AIndex >= 0 && AIndex < ARec.ChordNote.GetNoteCount() ? ARec.ChordNote.Pitches.at(AIndex)
                                                                                 : ARec.GetMainNotePitch();
    // An octave of 0 has no dots, so this drops the dots above the digit, and the next test those
    // below it. The result is for drawing and measuring; its pitch may no longer be the one that
    // sounds.
    if (bClearHighOctave && pitch.Octave > 0)
        pitch.Octave = 0;
    if (bClearLowOctave && pitch.Octave < 0)
        pitch.Octave = 0;
    TrecZvk4PureNote note;
    note.Initialize(pitch, dur);
    // The dash and dot gaps are copied too, since they decide how far the note reaches to the
    // right.
    note.Options.RightLineSpacingCoefArray = ARec.MainNote.Options.RightLineSpacingCoefArray;
    note.SetStyleIndex(ARec.MainNote.GetStyleIndex());
    if (bChordSubStyle)
        note.SetSubStyle(DocOptions_Current().Param_Chord.NoteSubStyle);
    return note;
}

// Styles

PZvk4PureNoteStyle NoteRec_GetNoteStylePtr_Main(const TrecZvk4SymbolNote& ARec)
{
    return ARec.MainNote.GetStylePtr();
}

// Chooses between the document's chord sub style and the sub style the note itself carries. Glyphs
// and positions of one chord must be asked for with the same choice, or the notes would be spaced
// for another digit size.
PZvk4PureNoteStyle NoteRec_GetNoteStylePtr_Chord(const TrecZvk4SymbolNote& ARec, bool bForceChordSubStyle)
{
    if (bForceChordSubStyle)
        return PureNoteStyle_GetPtr_Chord(ARec.MainNote.GetMainStyle());
    return ARec.MainNote.GetStylePtr();
}

// A missing style gives 0, which also brings all chord notes down to the same position.
float NoteRec_GetNoteDigitHeight(const TrecZvk4SymbolNote& ARec, bool bForceChordSubStyle)
{
    const PZvk4PureNoteStyle style =
        ARec.IsChord() ? NoteRec_GetNoteStylePtr_Chord(ARec, bForceChordSubStyle) : NoteRec_GetNoteStylePtr_Main(ARec);
    return style ? style->GetDigitHeight() : 0.0f;
}

// Turns the stored coefficient, counted in digit heights, into a y offset for the note at AIndex.
// A coefficient of -1.5 with digits 10 high gives -15.
float NoteRec_GetChordNotePosY(const TrecZvk4SymbolNote& ARec, int AIndex, bool bForceChordSubStyle)
{
    if (!ARec.IsChord())
        return 0.0f;
    return ARec.ChordNote.GetNotePosY_Coef(AIndex) * NoteRec_GetNoteDigitHeight(ARec, bForceChordSubStyle);
}

// Bounds

float NoteRec_GetNoteLeft(const TrecZvk4SymbolNote& ARec)
{
    if (!ARec.IsChord())
        return ARec.MainNote.GetLeft();
    const PZvk4PureNoteStyle chord = PureNoteStyle_GetPtr_Chord(ARec.MainNote.GetMainStyle());
    if (!chord)
        return 0.0f;
    // With accidentals the chord begins where the main note's accidental begins, reckoned with the
    // chord style's accidental width. Otherwise it begins half a digit left of the centre line.
    if (ARec.ChordNote.WithAccidental())
        return ARec.MainNote.GetAccidentalPos().X - chord->GetAccidentalWidth();
    return -chord->GetDigitWidth() / 2;
}

// The first chord note is taken with its full duration, so dashes or dots are part of the right
// edge. The chord sub style is used here whatever sub style the record has.
float NoteRec_GetNoteRight(const TrecZvk4SymbolNote& ARec)
{
    if (ARec.IsChord())
        return GetPureNote_Chord(ARec, 0, false, false, false, false, true).GetRight();
    return ARec.MainNote.GetRight();
}

// The first note is measured with its underlines and its dashes or dots, the others without them,
// as a chord carries one set of underlines below its lowest digit. Each further note is moved to
// its own height before its box is added.
TGPRectF NoteRec_GetBounds_Chord(const TrecZvk4SymbolNote& ARec, bool bIgnoreAccidental, bool bIgnoreRightDuration,
                                 bool bForceChordSubStyle)
{
    TGPRectF r = GetPureNote_Chord(ARec, 0, false, false, false, false, bForceChordSubStyle)
                     .GetBounds(bIgnoreAccidental, false);
    const int n = ChordCount(ARec);
    for (int i = 1; i < n; ++i)
    {
        const TrecZvk4PureNote note = GetPureNote_Chord(ARec, i, true, true, false, false, bForceChordSubStyle);
        Unite(r, Moved(note.GetBounds(bIgnoreAccidental, false), 0.0f,
                       NoteRec_GetChordNotePosY(ARec, i, bForceChordSubStyle)));
    }
    // Sets the right edge back to half a digit right of the centre while the left edge stays: X =
    // -5 with a digit width of 6 gives a width of 8 and a right edge of 3.
    if (bIgnoreRightDuration)
        if (const PZvk4PureNoteStyle style = NoteRec_GetNoteStylePtr_Chord(ARec, bForceChordSubStyle))
            r.Width = style->GetDigitWidth() / 2 - r.X;
    return r;
}

TGPRectF NoteRec_GetBounds_MainAndChord(const TrecZvk4SymbolNote& ARec, bool bIgnoreAccidental,
                                        bool bIgnoreRightDuration, bool bForceChordSubStyle)
{
    if (ARec.IsChord())
        return NoteRec_GetBounds_Chord(ARec, bIgnoreAccidental, bIgnoreRightDuration, bForceChordSubStyle);
    return ARec.MainNote.GetBounds(bIgnoreAccidental, bIgnoreRightDuration);
}

// Leaves out accidentals, dashes and dots, so the box follows the digit column itself.
TGPRectF NoteRec_GetBounds_MainAndChord_Basic(const TrecZvk4SymbolNote& ARec)
{
    return NoteRec_GetBounds_MainAndChord(ARec, true, true, true);
}

// Also hands back the x offset of the last grace, which is 0 for a group of one.
// NoteRec_GetGracePos calls this with bIgnoreGracePos set; without that flag the two would call
// each other without end.
TGPRectF NoteRec_GetBounds_Grace(const TrecZvk4SymbolNote& ARec, float& GapBetweenFirstAndLastNote,
                                 bool bIgnoreGracePos)
{
    TGPRectF box = GraceBoxAndOffsets(ARec, nullptr, GapBetweenFirstAndLastNote);
    if (!ARec.WithGrace() || bIgnoreGracePos)
        return box;
    const TGPPointF p = NoteRec_GetGracePos(ARec);
    return Moved(box, p.X, p.Y);
}

// Finds the shift that sets the group beside the note, gapX digit widths away, and lifts it above
// the digit. For a left group with the note's left edge at -3, a digit width of 6, gapX 0.5 and a
// group whose right edge is 10, x is -3 - 3 - 10 = -16, so that edge lands at -6. With H = 10 and
// gapY = 0.2, y is -12.
TGPPointF NoteRec_GetGracePos(const TrecZvk4SymbolNote& ARec)
{
    float gap = 0.0f;
    const TGPRectF G = NoteRec_GetBounds_Grace(ARec, gap, true);
    const float W = ARec.MainNote.GetDigitWidth();
    const float H = ARec.MainNote.GetDigitHeight();
    const TrecZvk4GraceNoteOptions& o = ARec.GraceNote.Options;
    const float gapX = ClampSignedCoef(o.GapCoef.X);
    const float gapY = ClampSignedCoef(o.GapCoef.Y);
    const float x = o.bRight ? NoteRec_GetNoteRight(ARec) + W * gapX - G.X
                             : NoteRec_GetNoteLeft(ARec) - W * gapX - G.GetRight();
    return TGPPointF(x, -(H + H * gapY));
}

// A chord is measured here in the document's chord sub style, to match paths built with
// bForceChordSubStyle set.
TGPRectF NoteRec_GetBounds(const TrecZvk4SymbolNote& ARec)
{
    TGPRectF r = NoteRec_GetBounds_MainAndChord(ARec, false, false, true);
    float gap = 0.0f;
    Unite(r, NoteRec_GetBounds_Grace(ARec, gap, false));
    return r;
}

TGPRectF NoteRec_GetBounds_Underline(const TrecZvk4SymbolNote& ARec, int AUnderlineIndex)
{
    const TGPRectF r = ARec.MainNote.GetBounds_Underline(AUnderlineIndex);
    if (r.Width <= 0.0f || !DrumIsText(ARec) || !gZvk4MusicFont)
        return r;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g)
        return r;
    TGPRectF text;
    gZvk4MusicFont->GetCachedTextPath_AtPos(g, fuDrumPitch, ARec.GetMainNotePitch().DrumPitch.GetChars(),
                                            TGPPointF(0.0f, 0.0f), rpMiddleBottom, text, true);
    if (text.Width <= 0.0f)
        return r;
    const float c = r.X + r.Width / 2;
    const float left = std::max(c - cDrumTextUnderlineReach * r.Width, text.X);
    const float right = std::min(c + cDrumTextUnderlineReach * r.Width, text.GetRight());
    if (right <= left)
        return r;
    return TGPRectF(left, r.Y, right - left, r.Height);
}

// Dash and dot spacing

void NoteRec_AutoSetRightLineSpacing(TrecZvk4SymbolNote& ARec, float AAWCoef)
{
    // Clamped before it is shared out, so a negative or non-finite coefficient counts as 0.
    RightLineSpacingCoefArray_SetEqual(ARec.MainNote.GetRightLineCount(),
                                       ARec.MainNote.Options.RightLineSpacingCoefArray, ClampCoef(AAWCoef));
}

// Places the dot from two candidates: a is the document's default and b the middle of the given
// space. The result goes into the first entry of the array that otherwise holds the dash gaps.
void NoteRec_AutoSetRightDotSpacing(TrecZvk4SymbolNote& ARec, float AAWCoef)
{
    const float a = DocOptions_Current().RightDot_DefaultPosCoef.X;
    const float b = ClampCoef(AAWCoef) / 2;
    float v = b;
    switch (ApplicationOptions_Current().General.RightDotPos)
    {
    case rdptCenter: v = b; break;
    case rdptFixed: v = a; break;
    // Starts at the default and adds a fifth of the way to the middle: a = 0.3 and b = 0.8 give
    // 0.4. When the space is so tight that the default lies past the middle, the middle is used.
    case rdptAuto: v = a <= b ? a + (b - a) * 0.2f : b; break;
    }
    ARec.MainNote.Options.RightLineSpacingCoefArray[0] = v;
}

// Clamping after each zoom keeps repeated zooming within the allowed range. A gap of 0 stays 0,
// and a gap cut off at the limit does not return to its old value when zoomed back.
void NoteRec_ZoomRightLineSpacing(TrecZvk4SymbolNote& ARec, float ZoomFactor)
{
    for (float& v : ARec.MainNote.Options.RightLineSpacingCoefArray)
        v = ClampCoef(v * ZoomFactor);
}

// A fixed dot keeps its place whatever the zoom.
void NoteRec_ZoomRightDotSpacing(TrecZvk4SymbolNote& ARec, float ZoomFactor)
{
    if (ApplicationOptions_Current().General.RightDotPos != rdptFixed)
        ARec.MainNote.Options.RightLineSpacingCoefArray[0] =
            ClampCoef(ARec.MainNote.Options.RightLineSpacingCoefArray[0] * ZoomFactor);
}

TRightLineSpacingCoefArray NoteRec_RightLineSpacing_GetCoefArray(const TrecZvk4SymbolNote& ARec)
{
    return ARec.MainNote.Options.RightLineSpacingCoefArray;
}

// Writes the clamped array both to the note and to its control options, so the two copies agree.
// The automatic and zooming functions above change only the note's copy.
void NoteRec_RightLineSpacing_SetCoefArray(TrecZvk4SymbolNote& ARec, const TRightLineSpacingCoefArray& Value)
{
    TRightLineSpacingCoefArray v = Value;
    for (float& x : v)
        x = ClampCoef(x);
    ARec.MainNote.Options.RightLineSpacingCoefArray = v;
    ARec.ControlOptions.AWCoef.RightLineSpacingCoefArray = v;
}

// Chords

void NoteRec_AutoSetChordNoteSpacingArray(TrecZvk4SymbolNote& ARec)
{
    // Cleared before the count is tested, so a record with fewer than two chord notes keeps no old
    // gaps. Otherwise n notes give n - 1 entries, entry i standing between notes i and i + 1.
    ARec.ChordNote.Options.NoteSpacingCoefArray.clear();
    const int n = ChordCount(ARec);
    if (n < 2)
        return;
    const TrecZvk4DocOptionsParam_Chord_NoteSpacing& sp = DocOptions_Current().Param_Chord.NoteSpacing;
    const PZvk4PureNoteStyle chord = PureNoteStyle_GetPtr_Chord(ARec.MainNote.GetMainStyle());
    const float H = chord ? chord->GetDigitHeight() : 0.0f;
    for (int i = 0; i < n - 1; ++i)
    {
        float v = sp.SpacingCoef_NonGapMode;
        // Without a digit height there is nothing to divide by, so the fixed coefficient stays in
        // force.
        if (sp.bGapMode && H > 0.0f)
        {
            const TrecZvk4PureNote lower = GetPureNote_Chord(ARec, i, true, true, false, false, true);
            const TrecZvk4PureNote upper = GetPureNote_Chord(ARec, i + 1, true, true, false, false, true);
            // Adds how far the upper note reaches below its baseline to how far the lower one
            // reaches above its own, in digit heights, and then the wanted gap. With an upper
            // bottom of 2, a lower top of -12, H = 10 and a gap of 0.1, the step is 1.4 + 0.1 =
            // 1.5. Octave dots thus push the notes apart, while underlines, dashes and dots were
            // stripped and do not.
            v = (upper.GetBottom() - lower.GetBounds(true, false).Y) / H + sp.SpacingCoef_GapMode;
        }
        ARec.ChordNote.Options.NoteSpacingCoefArray.append(ClampSignedCoef(v));
    }
}

// Tells whether the chord shows one shared set of dashes or dots instead of one per note. Styles
// that share both fall to the default and answer true even for a note with neither, so the caller
// must also test that the note has such marks.
bool NoteRec_UseCommonRightDuration(const TrecZvk4SymbolNote& ARec)
{
    const bool dashes = ARec.WithRightline();
    const bool dots = ARec.WithRightDot();
    switch (DocOptions_Current().Param_Chord.GetChordRightDurationStyle())
    {
    case crdsLineNoCommon_DotNoCommon: return false;
    case crdsLineCommonMiddle_DotNoCommon:
    case crdsLineCommonBottom_DotNoCommon: return dashes;
    case crdsLineNoCommon_DotCommonMiddle:
    case crdsLineNoCommon_DotCommonBottom: return dots;
    default: return true;
    }
}

void NoteRec_AutoSetChordNoteExtraOffsetYForCommonRightDuration(TrecZvk4SymbolNote& ARec)
{
    float& value = ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration;
    // Reset first, so the offset of an earlier duration or style does not linger when the function
    // returns early. Only styles that put the shared marks at the middle of the chord give it
    // another value.
    value = 0.0f;
    const bool dashes = ARec.WithRightline();
    const bool dots = ARec.WithRightDot();
    if (!ARec.IsChord() || (!dashes && !dots))
        return;
    bool middle = false;
    switch (DocOptions_Current().Param_Chord.GetChordRightDurationStyle())
    {
    case crdsLineCommonMiddle_DotNoCommon: middle = dashes; break;
    case crdsLineNoCommon_DotCommonMiddle: middle = dots; break;
    case crdsLineCommonMiddle_DotCommonMiddle: middle = true; break;
    // Dashes decide here: a note with them keeps its marks at the bottom, and only one without
    // them moves its dots to the middle.
    case crdsLineCommonBottom_DotCommonMiddle: middle = !dashes; break;
    case crdsLineCommonMiddle_DotCommonBottom: middle = dashes; break;
    default: break;
    }
    if (!middle)
        return;
    const PZvk4PureNoteStyle chord = PureNoteStyle_GetPtr_Chord(ARec.MainNote.GetMainStyle());
    if (!chord)
        return;
    const float H = chord->GetDigitHeight();
    // T is the chord's height from the lowest baseline to the top of the highest digit, and e is
    // the height at which the mark already sits. With H = 10 and the top note at -20, T is 30, the
    // target 0.4 * 30 = 12, and dashes at 5 need a lift of 7. The top note's position comes from
    // the spacing array, so that must be set before.
    const float T = H - NoteRec_GetChordNotePosY(ARec, ChordCount(ARec) - 1, true);
    const float e = dots ? -chord->GetRightDotPos().Y : H / 2;
    value = cCommonRightDurationHeight * T - e;
}

// Playback and editing answers

bool NoteRec_IsDrum_Detail(const TrecZvk4SymbolNote& ARec, bool& bInternal, QString& Chars)
{
    // Both results are reset before the test, so a note that is not a drum leaves false and an
    // empty text behind.
    bInternal = false;
    Chars.clear();
    if (!ARec.IsDrum())
        return false;
    const TrecZvk4DrumPitch& d = ARec.GetMainNotePitch().DrumPitch;
    bInternal = d.bUseCoreFont;
    Chars = d.GetChars();
    return true;
}

// The chord test comes first, so for a chord record the pitch is not asked and ChordLevel stays 0.
bool NoteRec_IsShouFengQinChord(const TrecZvk4SymbolNote& ARec, int& ChordLevel)
{
    ChordLevel = 0;
    return !ARec.IsChord() && ARec.GetMainNotePitch().IsShouFengQinChord(ChordLevel);
}

// A drum note gets its voices from the program's drum options, and that lookup also decides
// bChannelIsDrum; its results are held to the MIDI range 0..127. Other notes go through the pitch
// list and leave the flag false.
TZvk4MidiNotes NoteRec_GetMidiNotes(const TrecZvk4SymbolNote& ARec, int ATranspose, bool& bChannelIsDrum)
{
    bChannelIsDrum = false;
    bool bInternal = false;
    QString chars;
    if (NoteRec_IsDrum_Detail(ARec, bInternal, chars))
    {
        TZvk4MidiNotes notes;
        const QVector<int> voices = ApplicationOptions_Current().MakeBufferOptions.Drums.GetVoices(
            bInternal, chars, ATranspose, bChannelIsDrum);
        for (int v : voices)
            notes.append(TZvk4MidiNote(std::clamp(v, 0, 127)));
        return notes;
    }
    return Pitches_GetMidiNotes(ARec.GetPitches(), ATranspose);
}

// A drum note yields no grace notes here, even if its record holds some.
TZvk4MidiNotes NoteRec_GetMidiNotesForGraces(const TrecZvk4SymbolNote& ARec, int ATranspose, bool& bChannelIsDrum)
{
    bChannelIsDrum = false;
    if (ARec.IsDrum())
        return {};
    return Pitches_GetMidiNotes(ARec.GraceNote.Pitches, ATranspose);
}

// The main pitches and the graces must all be able to move, so that a step does not change the
// interval between them.
bool NoteRec_CanIncreaseOctave(const TrecZvk4SymbolNote& ARec)
{
    if (ARec.IsDrum() || !Pitches_CanIncreaseOctave(ARec.GetPitches()))
        return false;
    return !ARec.WithGrace() || Pitches_CanIncreaseOctave(ARec.GraceNote.Pitches);
}

bool NoteRec_CanDecreaseOctave(const TrecZvk4SymbolNote& ARec)
{
    if (ARec.IsDrum() || !Pitches_CanDecreaseOctave(ARec.GetPitches()))
        return false;
    return !ARec.WithGrace() || Pitches_CanDecreaseOctave(ARec.GraceNote.Pitches);
}

namespace
{

// Tests the whole record before changing any of it, so a refused step leaves the note as it was.
// Returns true when the main pitches or the graces moved.
bool MoveOctave(TrecZvk4SymbolNote& ARec, bool bUp)
{
    if (bUp ? !NoteRec_CanIncreaseOctave(ARec) : !NoteRec_CanDecreaseOctave(ARec))
        return false;
    bool moved = false;
    if (ARec.IsChord())
    {
        moved = bUp ? Pitches_IncreaseOctave(ARec.ChordNote.Pitches) : Pitches_DecreaseOctave(ARec.ChordNote.Pitches);
        // The main note mirrors the first chord pitch and has to be set again after the list has
        // changed.
        ARec.MainNote.SetPitch(ARec.ChordNote.Pitches.first());
    }
    else
    {
        // A single pitch is wrapped in a list of one, so it follows the same octave rules as a
        // chord.
        TZvk4Pitches one{ARec.GetMainNotePitch()};
        moved = bUp ? Pitches_IncreaseOctave(one) : Pitches_DecreaseOctave(one);
        if (moved)
            ARec.SetMainNotePitch(one.first());
    }
    // The call stands left of the || on purpose: the other way round, graces would be skipped
    // whenever the main pitches had already moved.
    if (ARec.WithGrace())
        moved = (bUp ? Pitches_IncreaseOctave(ARec.GraceNote.Pitches) : Pitches_DecreaseOctave(ARec.GraceNote.Pitches))
                || moved;
    return moved;
}

} // namespace

bool NoteRec_IncreaseOctave(TrecZvk4SymbolNote& ARec)
{
    return MoveOctave(ARec, true);
}

bool NoteRec_DecreaseOctave(TrecZvk4SymbolNote& ARec)
{
    return MoveOctave(ARec, false);
}

// Changes a single main pitch only; a chord is left alone and graces keep their octave.
void NoteRec_ToggleOctave(TrecZvk4SymbolNote& ARec)
{
    if (ARec.IsChord())
        return;
    TrecZvk4Pitch pitch = ARec.GetMainNotePitch();
    Octave_Toggle(pitch.Octave);
    ARec.SetMainNotePitch(pitch);
}

// APitch is filled with the main pitch even when the digit is refused. On success the digit
// changes, the octave and drum data are reset, and whatever else the pitch holds, such as its
// accidental, is kept.
bool NoteRec_GetPitchWithDigit(const TrecZvk4SymbolNote& ARec, TZvk4Digit ADigit, TrecZvk4Pitch& APitch)
{
    APitch = ARec.GetMainNotePitch();
    if (ADigit > DigitDrum)
        return false;
    APitch.Digit = ADigit;
    APitch.Octave = 0;
    APitch.DrumPitch.SetToDefault();
    return true;
}

// Steps copies of the pitch lists and writes them out as text, graces first, while the record
// itself stays as it is. One pitch that cannot step makes the whole call fail with an empty text.
bool NoteRec_GetOctaveStepText(const TrecZvk4SymbolNote& ARec, bool bDecrease, QString& AGraceAndPitchesText)
{
    AGraceAndPitchesText.clear();
    if (ARec.IsRest() || ARec.IsDrum())
        return false;
    TZvk4Pitches pitches = ARec.GetPitches();
    TZvk4Pitches grace = ARec.GetGracePitches();
    for (TZvk4Pitches* list : {&pitches, &grace})
        for (TrecZvk4Pitch& p : *list)
            if (!(bDecrease ? Octave_Down(p.Octave) : Octave_Up(p.Octave)))
                return false;
    AGraceAndPitchesText = ABC_DataToText_GracePitches(grace) + ABC_DataToText_Pitches(pitches);
    return true;
}

// As with octaves, one grace that cannot be transposed is enough to refuse the whole note.
bool NoteRec_CanTranspose(const TrecZvk4SymbolNote& ARec, int AOffset, bool bUseFlat)
{
    if (ARec.IsDrum() || !Pitches_CanTranspose(ARec.GetPitches(), AOffset, bUseFlat))
        return false;
    return !ARec.WithGrace() || Pitches_CanTranspose(ARec.GraceNote.Pitches, AOffset, bUseFlat);
}

// Graces, durations and styles play no part in the comparison.
bool NoteRec_PitchesIsSame(const TrecZvk4SymbolNote& ARec, const TrecZvk4SymbolNote& Another)
{
    return Pitches_IsSame(ARec.GetPitches(), Another.GetPitches());
}

// The rule is broken by a rest that has dashes.
bool NoteRec_RulesCheck_Rest(const TrecZvk4SymbolNote& ARec)
{
    return !(ARec.IsRest() && ARec.WithRightline());
}

// Holds the graces to within five semitones of the main note: a main note of 60 allows 55 to 65,
// and a grace at 66 breaks the rule. Notes that do not give exactly one MIDI note, chords among
// them, pass unchecked.
bool NoteRec_RulesCheck_Grace(const TrecZvk4SymbolNote& ARec)
{
    if (!ARec.Is1To7() || !ARec.WithGrace())
        return true;
    bool drum = false;
    const TZvk4MidiNotes main = NoteRec_GetMidiNotes(ARec, 0, drum);
    if (main.size() != 1)
        return true;
    for (TZvk4MidiNote n : NoteRec_GetMidiNotesForGraces(ARec, 0, drum))
        if (std::abs(int(n) - int(main.first())) > cGraceRuleMaxSemitones)
            return false;
    return true;
}

// Each broken rule has its own bit, 1 for the rest and 2 for the graces, so 3 means both and 0
// means none.
int NoteRec_RulesCheck(const TrecZvk4SymbolNote& ARec)
{
    return (NoteRec_RulesCheck_Rest(ARec) ? 0 : 1) + (NoteRec_RulesCheck_Grace(ARec) ? 0 : 2);
}

// Adds one name per grace. A digit outside 1..7 gets an empty string instead of being left out, so
// the names keep the same indexes as the graces.
QStringList NoteRec_ForXStudio_GetGraceSingleNames(const TrecZvk4SymbolNote& ARec,
                                                   const std::array<QString, 7>& SingNameTextArray)
{
    QStringList names;
    for (const TrecZvk4Pitch& p : ARec.GraceNote.Pitches)
    {
        const int d = int(p.Digit);
        names.append(d >= 1 && d <= 7 ? SingNameTextArray[std::size_t(d - 1)] : QString());
    }
    return names;
}

// Cache key

namespace
{
// The pitches as Pitches_ToABCText writes them, appended.
void AppendPitchesText(QString& AText, const TZvk4Pitches& APitches)
{
    for (const TrecZvk4Pitch& p : APitches)
        AText += p.ToABCText();
}
} // namespace

QString NoteRec_GetDicKey(const TrecZvk4SymbolNote& ARec, float AWCoef, int AHideElements,
                          bool bForceUseGlobalSubStyle)
{
    // The note's text as ToABCText_OnlyGraceAndMainNote writes it (graces in braces, a chord
    // in brackets, the duration), written straight into the key: notes are keyed on every build.
    QString key;
    key.reserve(64);
    if (!ARec.GraceNote.Pitches.isEmpty())
    {
        key += u'{';
        AppendPitchesText(key, ARec.GraceNote.Pitches);
        key += u'}';
    }
    if (!ARec.IsChord())
        key += ARec.GetMainNotePitch().ToABCText();
    else if (Pitches_IsSingle(ARec.ChordNote.Pitches))
        key += ARec.ChordNote.Pitches[0].ToABCText();
    else
    {
        key += u'[';
        AppendPitchesText(key, ARec.ChordNote.Pitches);
        key += u']';
    }
    key += Duration_ToABCText(ARec.MainNote.MusicNote.Duration);
    key += u'+';
    key += QString::number(int(ARec.MainNote.Options.StyleIndex.SubStyle));
    // The grace text holds only the pitches; the place and value of the graces change the drawing too.
    if (ARec.WithGrace())
    {
        const TrecZvk4GraceNoteOptions& o = ARec.GraceNote.Options;
        // Gaps are written with three decimals, so groups whose gaps round to the same text share
        // a key.
        key += QStringLiteral("{G%1%2,%3,%4}")
                   .arg(o.bRight ? 1 : 0)
                   .arg(o.b8th ? 1 : 0)
                   .arg(QString::number(o.GapCoef.X, 'f', 3), QString::number(o.GapCoef.Y, 'f', 3));
    }
    // AWCoef enters the key only for notes with dots or dashes; other notes keep one key at every
    // width instead of filling the cache with equal entries.
    if (Duration_WithRightDot(ARec.GetDuration()) || Duration_WithRightLine(ARec.GetDuration()))
    {
        key += u'+';
        key += ARec.MainNote.GetDicKey_ForRightDuration(AWCoef);
    }
    // Packs the choices into a single character: the low seven bits hold the hide flags and 128
    // marks the forced sub style. Flags of 3 with the sub style forced add 131 to the base. The
    // sum is at most the base plus 255, so it fits in 16 bits.
    const int code = int(cDicKeyHideBase) + (AHideElements & 0x7F) + (bForceUseGlobalSubStyle ? 128 : 0);
    key += QLatin1String(" + ");
    key += QChar(char16_t(code));
    return key;
}

// Paths

void CreatePathes(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, int AHideElements, TZvk4NotePathes& Pathes,
                  bool bForceChordSubStyle, bool bScript)
{
    // The slots are emptied before g is tested, so a call without graphics leaves no paths from an
    // earlier note.
    Pathes.fill(nullptr);
    if (!g)
        return;
    if (ARec.IsChord())
        CreatePathes_Chord(g, bForceChordSubStyle ? WithChordSubStyle(ARec) : ARec, AHideElements, Pathes);
    else
        PureNote_CreatePathes(g, ARec.MainNote, AHideElements & 0x3F, bScript, Pathes);
    // Has to follow the note itself, since CreatePathes_Chord empties all slots when it starts.
    if (ARec.WithGrace() && !(AHideElements & cNoteHideGrace))
        Pathes[npiGraceNotes] = CreatePath_Grace(g, ARec, false);
}

// Fills the slots for a chord in the sub style the record already carries; a caller that wants the
// document's chord sub style passes a changed copy. Each digit is merged with its accidental and
// most of its octave dots into the digit slot, while underlines, the dots below the first note and
// shared dashes or dots get slots of their own.
void CreatePathes_Chord(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, int AHideElements, TZvk4NotePathes& Pathes)
{
    Pathes.fill(nullptr);
    if (!g)
        return;
    const bool common = NoteRec_UseCommonRightDuration(ARec);
    const int n = ChordCount(ARec);

    if (!(AHideElements & cNoteHideDigit))
    {
        PGPGraphicsPath digits = IGPGraphicsPath::Create();
        for (int i = 0; i < n; ++i)
        {
            // Underlines are stripped from each note because they are drawn once below. The first
            // note also loses its low octave dots, which have to go under those underlines; the
            // notes above it keep theirs. Dashes and dots stay on each note unless they are
            // shared.
            const TrecZvk4PureNote note = GetPureNote_Chord(ARec, i, common, true, false, i == 0, false);
            TZvk4NotePathes parts;
            PureNote_CreatePathes(g, note, 0, false, parts);
            if (i > 0)
                NotePathes_Translate(parts, 0.0f, NoteRec_GetChordNotePosY(ARec, i, false));
            if (const PGPGraphicsPath merged = NotePathes_MergeToPath(parts))
                digits->AddPath(*merged, false);
        }
        if (!TQXGDIPlusPath::PathIsEmpty(digits))
            Pathes[npiDigit] = digits;
    }

    if (!(AHideElements & cNoteHideUnderlines))
    {
        PGPGraphicsPath lines = IGPGraphicsPath::Create();
        for (int i = 0; i < ARec.MainNote.GetUnderlineCount(); ++i)
            lines->AddRectangle(NoteRec_GetBounds_Underline(ARec, i));
        if (!TQXGDIPlusPath::PathIsEmpty(lines))
            Pathes[npiUnderlines] = lines;
    }

    const PZvk4PureNoteStyle style = ARec.MainNote.GetStylePtr();
    if (!(AHideElements & cNoteHideOctaveDots) && style)
    {
        PGPGraphicsPath dots = IGPGraphicsPath::Create();
        const int underlines = ARec.MainNote.GetUnderlineCount();
        // The underline count is passed along so that the dots start below the last line instead
        // of on it.
        for (int i = 0; i < ARec.MainNote.GetOctaveDotLowCount(); ++i)
            dots->AddEllipse(style->GetBounds_OctaveDotLow(i, underlines));
        if (!TQXGDIPlusPath::PathIsEmpty(dots))
            Pathes[npiOctaveDots] = dots;
    }

    if (common && ARec.MainNote.WithRightDuration() && !(AHideElements & cNoteHideRightDots))
    {
        // Draws the first note again with everything but its dashes or dots skipped, then lifts
        // the result by the offset worked out beforehand. When the marks are not shared this step
        // is left out, as each note has already drawn its own.
        const TrecZvk4PureNote note = GetPureNote_Chord(ARec, 0, false, false, false, false, false);
        TZvk4NotePathes parts;
        PureNote_CreatePathes(g, note, cPureNoteSkipDigit | cPureNoteSkipAccidental | cPureNoteSkipOctaveDots
                                           | cPureNoteSkipUnderlines,
                              false, parts);
        if (const PGPGraphicsPath marks = NotePathes_MergeToPath(parts))
        {
            TQXGDIPlusPath::PathTranslate(marks, 0.0f, -ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration);
            Pathes[npiRightDots] = marks;
        }
    }
}

PGPGraphicsPath CreatePath_GraceTail(IGPGraphics* g, const TGPPointF& Pt, bool bRight, float PenWidth, float Depth,
                                     float HalfWidth)
{
    (void)g;
    const float p = PenWidth;
    const float e = HalfWidth;
    const float d = Depth;
    if (p <= 0.0f || d <= 0.0f || e <= 0.0f)
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create();
    if (!ApplicationOptions_Current().General.bShortenGraceTailer)
    {
        // The tail is a quarter of an elliptic ring that starts at Pt and curves down to the left
        // for a right-hand group, to the right otherwise. The outer arc is followed by the inner
        // one run backwards, which closes into a band: e = 10 and p = 2 give ellipses 22 and 18
        // wide, so the band is 2 thick.
        const float cx = bRight ? Pt.X - e : Pt.X + e;
        const float start = bRight ? 0.0f : 90.0f;
        const TGPRectF outer(cx - e - p / 2, Pt.Y - d - p / 2, 2 * e + p, 2 * d + p);
        const TGPRectF inner(cx - e + p / 2, Pt.Y - d + p / 2, 2 * e - p, 2 * d - p);
        path->AddArc(outer, start, 90.0f);
        // A pen as thick as the ellipse leaves no inner arc, so the shape closes through the
        // centre as a solid wedge.
        if (inner.Width > 0.0f && inner.Height > 0.0f)
            path->AddArc(inner, start + 90.0f, -90.0f);
        else
            path->AddLine(path->GetLastPoint(), TGPPointF(cx, Pt.Y));
        path->CloseFigure();
        return path;
    }
    // Shortened: down from Pt, a quarter circle of diameter d, then flat to Pt.X + R; flat caps.
    const float R = std::min(e, d);
    // The flat end is needed only where the reach passes the curve: e = 10 and d = 8 give R = 8
    // and r = 4, so a line runs from 4 to 8, while e = 3 gives R = 3 and no line.
    const float r = d / 2;
    path->AddLine(Pt, TGPPointF(Pt.X, Pt.Y + r));
    path->AddArc(TGPRectF(Pt.X, Pt.Y, d, d), 180.0f, -90.0f);
    if (R > r)
        path->AddLine(TGPPointF(Pt.X + r, Pt.Y + d), TGPPointF(Pt.X + R, Pt.Y + d));
    // Turns the centre line into an outline of width p, so it can be filled together with the
    // digits it is added to.
    TQXGDIPlusPath::PathWiden_Solid(path, p);
    // The shape was built for a left-hand group; a right-hand one is its mirror image about Pt.X.
    if (bRight)
        TQXGDIPlusPath::PathMirrorY(path, Pt.X);
    return path;
}

PGPGraphicsPath CreatePath_Grace(IGPGraphics* g, const TrecZvk4SymbolNote& ARec, bool bIgnoreGracePos)
{
    const int n = GraceCount(ARec);
    if (!g || n <= 0)
        return nullptr;
    QList<float> xs;
    float xLast = 0.0f;
    // Called for the offsets and the last x; the box is not needed here.
    GraceBoxAndOffsets(ARec, &xs, xLast);

    PGPGraphicsPath path = IGPGraphicsPath::Create();
    for (int i = 0; i < n; ++i)
    {
        TZvk4NotePathes parts;
        // The underlines are left out of each grace, because one set is drawn across the whole
        // group below.
        PureNote_CreatePathes(g, GetPureNote_Grace(ARec, i), cPureNoteSkipUnderlines, false, parts);
        NotePathes_Translate(parts, xs.value(i), 0.0f);
        if (const PGPGraphicsPath merged = NotePathes_MergeToPath(parts))
            path->AddPath(*merged, false);
    }

    const TrecZvk4PureNote first = GetPureNote_Grace(ARec, 0);
    const PZvk4PureNoteStyle style = first.GetStylePtr();
    if (!style)
        return path;
    TGPRectF lastLine;
    for (int u = 0; u < first.GetUnderlineCount(); ++u)
    {
        lastLine = first.GetBounds_Underline(u);
        lastLine.Width += xLast;
        path->AddRectangle(lastLine);
    }

    // The tail leaves the middle of the group below its underlines.
    const float p = style->GetUnderLineHeight();
    const float e = lastLine.Width / 2;
    // The depth grows with the root of the count, so four graces get a tail 0.6 digit heights
    // deep, twice that of a single one.
    float d = std::sqrt(float(n)) * cGraceTailDepthCoef * style->GetDigitHeight();
    float y = 0.0f;
    const int mid = n / 2;
    if (n % 2 == 0)
    {
        // With an even count the middle falls between two graces, so the tail can start right at
        // the underline. If the grace after the middle has low octave dots, the tail is made
        // deeper to pass them. With an odd count it stands under the middle grace and starts below
        // that one's whole box, dots included.
        y = lastLine.GetBottom();
        const int octave = ARec.GraceNote.Pitches.at(mid).Octave;
        if (octave <= -3)
            d += CoefToWorld_Y(0.5f);
        else if (octave == -2)
            d += CoefToWorld_Y(0.33f);
        else if (octave == -1)
            d += CoefToWorld_Y(0.1f);
    }
    else
        y = GetPureNote_Grace(ARec, mid).GetBounds(false, false).GetBottom();
    y += cGraceTailDrop * p;
    // The line begins half an underline width left of x = 0, so its middle is e less that half: a
    // width of 6 stretched to 18 gives 9 - 3 = 6.
    const TGPPointF start(e - style->GetUnderLineWidth() / 2, y);
    if (const PGPGraphicsPath tail = CreatePath_GraceTail(g, start, ARec.GraceNote.Options.bRight, p, d, e))
        path->AddPath(*tail, false);

    if (bIgnoreGracePos)
        return path;
    const TGPPointF pos = NoteRec_GetGracePos(ARec);
    if (ApplicationOptions_Current().General.bUseSmallGrace)
    {
        // The width lost by shrinking is added to the shift: a group that goes from 20 to 16 wide
        // moves 4 further right. Both widths are read from the path itself, so the first must be
        // taken before the scaling.
        const float before = path->GetBounds().Width;
        TQXGDIPlusPath::PathScale(path, cSmallGraceScale, cSmallGraceScale);
        const float after = path->GetBounds().Width;
        float dx = pos.X + (before - after);
        float dy = pos.Y;
        if (DocOptions_Current().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX)
        {
            dx += CoefToWorld_X(cCompactGraceGapCoef);
            dy += CoefToWorld_Y(cCompactGraceGapCoef);
        }
        TQXGDIPlusPath::PathTranslate(path, dx, dy);
    }
    else
        TQXGDIPlusPath::PathTranslate(path, pos);
    return path;
}

// Draws a group without a note by filling a scratch record, whose main note only lends its style.
// The outline's left edge is set on Pt.X, while Pt.Y is added as an offset, so it marks the
// digits' baseline and not the top of the box.
PGPGraphicsPath CreatePath_Grace_AtPos(IGPGraphics* g, const TGPPointF& Pt, TGPRectF& Bounds,
                                       TZvk4NoteMainStyle AMainStyle, bool b8th, bool bRight,
                                       const TZvk4Pitches& APitches)
{
    Bounds = TGPRectF();
    TrecZvk4SymbolNote rec;
    rec.SetToDefault();
    rec.MainNote.SetMainStyle(AMainStyle);
    rec.SetMainNotePitch(Digit1, 0, 0);
    rec.SetGrace(APitches);
    rec.GraceNote.Options.b8th = b8th;
    rec.GraceNote.Options.bRight = bRight;
    const PGPGraphicsPath path = CreatePath_Grace(g, rec, true);
    if (TQXGDIPlusPath::PathIsEmpty(path))
        return nullptr;
    const TGPRectF box = path->GetBounds();
    TQXGDIPlusPath::PathTranslate(path, Pt.X - box.X, Pt.Y);
    Bounds = path->GetBounds();
    return path;
}

void CreatePathes_Chord_AtPos(IGPGraphics* g, const TGPPointF& Pt, TGPRectF& Bounds, TZvk4NotePathes& Pathes,
                              const TrecZvk4NoteStyleIndex& AStyleIndex, const TZvk4Pitches& APitches)
{
    Bounds = TGPRectF();
    Pathes.fill(nullptr);
    TrecZvk4SymbolNote rec;
    rec.SetToDefault();
    rec.MainNote.SetStyleIndex(AStyleIndex);
    rec.SetPitches_Main(APitches, false);
    // The order matters: the offset for shared marks reads the height of the top note, which this
    // spacing decides, and the drawing uses both.
    NoteRec_AutoSetChordNoteSpacingArray(rec);
    NoteRec_AutoSetChordNoteExtraOffsetYForCommonRightDuration(rec);
    CreatePathes_Chord(g, rec, 0, Pathes);
    const TGPRectF box = NotePathes_GetBounds(Pathes);
    if (box.Width <= 0.0f && box.Height <= 0.0f)
        return;
    // Only x is aligned to the box; y is a plain shift, so the first note's baseline lands on
    // Pt.Y.
    NotePathes_Translate(Pathes, Pt.X - box.X, Pt.Y);
    Bounds = NotePathes_GetBounds(Pathes);
}

// Cache

namespace
{

// A static inside a function is built on the first call, so the cache can be reached from other
// static initialisers whatever their order. The pointer is null until the hash is created.
std::unique_ptr<QHash<QString, TrecCachedDicItem_NotePath>>& NotePathCache()
{
    static std::unique_ptr<QHash<QString, TrecCachedDicItem_NotePath>> cache;
    return cache;
}

// Emptied with the other text-keyed caches by the program-wide cache reset.
const int gNotePathCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{NotePathCache_Create, NotePathCache_Free, NotePathCache_Clear, false});

} // namespace

void NotePathCache_Create()
{
    (void)gNotePathCacheHandle;
    // An existing hash is kept with its entries, so repeated calls change nothing.
    if (!NotePathCache())
        NotePathCache() = std::make_unique<QHash<QString, TrecCachedDicItem_NotePath>>();
}

// Drops the hash along with its entries. Lookups then miss and the count is 0 until the next add
// creates it again.
void NotePathCache_Free()
{
    NotePathCache().reset();
}

void NotePathCache_Clear()
{
    if (NotePathCache())
        NotePathCache()->clear();
}

int NotePathCache_Count()
{
    return NotePathCache() ? int(NotePathCache()->size()) : 0;
}

// The first entry under a key stays: adding the same key again is ignored, so replacing one means
// clearing the cache first. An empty key is not stored.
void NotePathCache_Add(const QString& Key, const TrecCachedDicItem_NotePath& Value)
{
    if (Key.isEmpty())
        return;
    NotePathCache_Create();
    if (!NotePathCache()->contains(Key))
        NotePathCache()->insert(Key, Value);
}

// Value is written only on a hit; after a miss it still holds whatever the caller had in it.
bool NotePathCache_TryGet(const QString& Key, TrecCachedDicItem_NotePath& Value)
{
    if (Key.isEmpty() || !NotePathCache())
        return false;
    const auto it = NotePathCache()->constFind(Key);
    if (it == NotePathCache()->constEnd())
        return false;
    Value = it.value();
    return true;
}
