// The note symbol: bounds of rests, notes, chords, graces and drum notes against the note-style
// sizes (H 3 mm, W 2.4 mm by default), drawing offscreen with hidden parts, chord spacing and common
// dots, grace tails, dash and dot spacing, the path cache, rules checks, and a sheet to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolNote.h"

#include <cmath>
#include <limits>

namespace
{

constexpr float H = 3.0f;
constexpr float W = 2.4f;
constexpr float cTol = 0.01f;

TrecZvk4Pitch Pitch(TZvk4Digit d, int octave = 0, TZvk4Accidental acc = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(d, TZvk4Octave(octave), acc);
    return p;
}

TrecZvk4Pitch Drum(const QString& chars, bool bCoreFont = false)
{
    TrecZvk4Pitch p;
    p.Initialize_ToDrumPitch(chars, bCoreFont);
    return p;
}

TrecZvk4SymbolNote Rec(const TrecZvk4Pitch& p, TZvk4Duration dur)
{
    TrecZvk4SymbolNote rec;
    rec.SetToDefault();
    rec.SetDuration(dur);
    rec.SetMainNotePitch(p);
    return rec;
}

TrecZvk4SymbolNote Chord(const QList<TrecZvk4Pitch>& pitches, TZvk4Duration dur)
{
    TrecZvk4SymbolNote rec = Rec(pitches.first(), dur);
    rec.SetPitches_Main(pitches, true);
    return rec;
}

TrecZvk4SymbolNote WithGraces(TrecZvk4SymbolNote rec, const QList<TrecZvk4Pitch>& graces, bool bRight = false)
{
    rec.SetGrace(graces);
    rec.GraceNote.Options.bRight = bRight;
    return rec;
}

void ExpectRectNear(const TGPRectF& a, const TGPRectF& b, float tol, const char* what = "")
{
    EXPECT_NEAR(a.X, b.X, tol) << what;
    EXPECT_NEAR(a.Y, b.Y, tol) << what;
    EXPECT_NEAR(a.Width, b.Width, tol) << what;
    EXPECT_NEAR(a.Height, b.Height, tol) << what;
}

class SymbolNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Reset();
        FPrevFont = gZvk4MusicFont;
        gZvk4MusicFont = &FFont;
        FFont.FontInfoArray_Set(fuDrumPitch, QStringLiteral("DejaVu Sans"), 3.5f, FontStyleRegular);
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(FMeasure.G.get());
    }
    void TearDown() override
    {
        FGuard.reset();
        gZvk4MusicFont = FPrevFont;
        Reset();
    }
    static void Reset()
    {
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
        // drawn rows show the notes' own underlines
        DocOptions_Current().bAutoBeam = false;
        PureNoteStyles_UpdateAll();
        NotePathCache_Clear();
    }

    // A white page at Dpi drawn in millimetres.
    struct TCanvas
    {
        QImage Image;
        PGPGraphics G;
        float Dpi;
        explicit TCanvas(float wmm = 60.0f, float hmm = 30.0f, float dpi = 400.0f)
            : Image(int(wmm * dpi / 25.4f), int(hmm * dpi / 25.4f), QImage::Format_ARGB32), Dpi(dpi)
        {
            Image.fill(Qt::white);
            G = std::make_shared<IGPGraphics>(&Image, dpi, dpi);
            G->SetPageUnit(UnitMillimeter);
            G->SetSmoothingMode(SmoothingModeNone);
        }
        int Px(float mm) const { return int(std::floor(mm * Dpi / 25.4f)); }
        // Box of the non-white pixels inside a millimetre rectangle, in millimetres.
        TGPRectF Ink(const TGPRectF& area) const
        {
            int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = -1, y1 = -1;
            for (int y = std::max(0, Px(area.Y)); y < std::min(Image.height(), Px(area.GetBottom())); ++y)
                for (int x = std::max(0, Px(area.X)); x < std::min(Image.width(), Px(area.GetRight())); ++x)
                    if (Image.pixel(x, y) != qRgb(255, 255, 255))
                    {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            if (x1 < 0)
                return TGPRectF();
            const float k = 25.4f / Dpi;
            return TGPRectF(x0 * k, y0 * k, (x1 + 1 - x0) * k, (y1 + 1 - y0) * k);
        }
        int CountNonWhite(const TGPRectF& area, int* darkest = nullptr) const
        {
            int n = 0, dark = 255;
            for (int y = std::max(0, Px(area.Y)); y < std::min(Image.height(), Px(area.GetBottom())); ++y)
                for (int x = std::max(0, Px(area.X)); x < std::min(Image.width(), Px(area.GetRight())); ++x)
                {
                    const QRgb c = Image.pixel(x, y);
                    if (c != qRgb(255, 255, 255))
                    {
                        ++n;
                        dark = std::min(dark, qGray(c));
                    }
                }
            if (darkest)
                *darkest = dark;
            return n;
        }
    };

    std::unique_ptr<TZvk4SymbolNote> Make(const TrecZvk4SymbolNote& rec, float awCoef = 0.0f)
    {
        auto note = std::make_unique<TZvk4SymbolNote>(rec);
        if (awCoef > 0.0f)
            note->SetAWCoef(awCoef);
        note->SetColor(0xFF000000u);
        note->Update(true);
        return note;
    }

    TZvk4MusicFont FFont;
    TZvk4MusicFont* FPrevFont = nullptr;
    TCanvas FMeasure{10.0f, 10.0f, 96.0f};
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

struct TBoundsCase
{
    const char* Name;
    TrecZvk4SymbolNote Rec;
    float AWCoef;
    TGPRectF Expected;
    // False for a drum character set in a text font, whose glyph need not fill the digit box.
    bool bInkFillsBox = true;
};

// Dotted eighth: first dot centre at 0.9 + (AW / 2 - 0.9) x 0.2 digit widths (automatic dot place).
std::vector<TBoundsCase> BoundsCases()
{
    const float dotX = (0.9f + (1.0f - 0.9f) * 0.2f) * W;
    const float graceH = 0.65f * H, graceW = 0.65f * W;
    const float graceLeft = -W / 2 - 0.1f * W - 2 * graceW;
    return {
        {"rest", Rec(Pitch(Digit0), sd4th), 0.0f, {-W / 2, -H, W, H}},
        {"plain quarter", Rec(Pitch(Digit5), sd4th), 0.0f, {-W / 2, -H, W, H}},
        {"sharp dotted eighth octave up", Rec(Pitch(Digit4, 1, ssSharp), sd8thDot), 2.0f,
         // accidental from -0.6 W - 1.26; high dot top 0.375 + 3 + 0.9; underline bottom 0.75 + 0.105
         {-0.6f * W - 1.26f, -4.275f, dotX + 0.375f + 0.6f * W + 1.26f, 4.275f + 0.855f}},
        {"half with dash", Rec(Pitch(Digit3), sd2th), 3.0f,
         // one dash centred at AW / 2 = 1.5 W, 0.8 W long
         {-W / 2, -H, 1.5f * W + 0.4f * W + W / 2, H}},
        {"chord of eighths", Chord({Pitch(Digit5), Pitch(Digit1), Pitch(Digit3)}, sd8th), 0.0f,
         // zip notes 0.7 H high stacked 1.7 of their height apart; the underline keeps its normal size
         {-W / 2, -(2 * 1.7f + 1) * 0.7f * H, W, (2 * 1.7f + 1) * 0.7f * H + 0.855f}},
        {"graces before", WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1), Pitch(Digit2)}), 0.0f,
         {graceLeft, -H - graceH, W / 2 - graceLeft, H + graceH}},
        {"graces after", WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1), Pitch(Digit2)}, true), 0.0f,
         {-W / 2, -H - graceH, W + 0.1f * W + 2 * graceW, H + graceH}},
        {"drum X eighth", Rec(Drum(QString(QChar(0))), sd8th), 0.0f, {-W / 2, -H, W, H + 0.855f}},
        {"drum character", Rec(Drum(QStringLiteral("K")), sd4th), 0.0f, {-W / 2, -H, W, H}, false},
    };
}

} // namespace

TEST_F(SymbolNoteTest, BoundsOfARowOfNotes)
{
    TCanvas canvas(120.0f, 30.0f);
    float x = 8.0f;
    for (const TBoundsCase& c : BoundsCases())
    {
        auto note = Make(c.Rec, c.AWCoef);
        ExpectRectNear(note->Bounds(), c.Expected, cTol, c.Name);
        ExpectRectNear(note->CalcInfo.Bounds_Self.Layout, c.Expected, cTol, c.Name);
        EXPECT_EQ(note->ElementsCount(), 7) << c.Name;

        // the drawn ink stays inside the layout box and reaches its left, top and right edges
        note->SetPos(TGPPointF(x - c.Expected.X, 18.0f));
        note->Draw(canvas.G.get());
        const TGPRectF box = note->BoundsWithPos();
        const TGPRectF ink = canvas.Ink(TGPRectF(box.X - 1, box.Y - 1, box.Width + 2, box.Height + 2));
        // (a drum character set in a text font may reach a little past the digit box)
        EXPECT_GE(ink.X, box.X - 0.15f) << c.Name;
        EXPECT_GE(ink.Y, box.Y - 0.15f) << c.Name;
        EXPECT_LE(ink.GetRight(), box.GetRight() + 0.15f) << c.Name;
        EXPECT_LE(ink.GetBottom(), box.GetBottom() + 0.15f) << c.Name;
        if (c.bInkFillsBox)
        {
            EXPECT_NEAR(ink.X, box.X, 0.25f) << c.Name;
            EXPECT_NEAR(ink.Y, box.Y, 0.25f) << c.Name;
            EXPECT_NEAR(ink.GetRight(), box.GetRight(), 0.25f) << c.Name;
        }
        x += box.Width + 4.0f;
    }
}

TEST_F(SymbolNoteTest, HiddenAccidentalDrawsTransparentOrFaint)
{
    TrecZvk4SymbolNote rec = Rec(Pitch(Digit4, 0, ssSharp), sd4th);
    TrecSymbolHideLevel hide;
    hide.FromInteger(2); // accidental only
    rec.ControlOptions.SetHideLevel(hide);
    auto note = Make(rec);
    note->SetPos(TGPPointF(10.0f, 10.0f));
    // the accidental's box: right edge at -0.6 W, 1.26 wide, 3.6 high centred 0.8 H up
    const TGPRectF accidental(10.0f - 0.6f * W - 1.26f, 10.0f - 0.8f * H - 1.8f, 1.26f, 3.6f);
    const TGPRectF digit(10.0f - W / 2, 10.0f - H, W, H);

    for (bool bShow : {false, true})
    {
        References_Current().AuxInfo.bShowHidedSymbol = bShow;
        TCanvas canvas(20.0f, 15.0f);
        note->Draw(canvas.G.get());
        int darkest = 255;
        const int accidentalPixels = canvas.CountNonWhite(accidental, &darkest);
        if (bShow)
        {
            EXPECT_GT(accidentalPixels, 20);
            EXPECT_GT(darkest, 200) << "faint, not black";
        }
        else
            EXPECT_EQ(accidentalPixels, 0);
        int digitDarkest = 255;
        EXPECT_GT(canvas.CountNonWhite(digit, &digitDarkest), 20);
        EXPECT_LT(digitDarkest, 60) << "the digit stays black";
    }
}

// Notes drawn alike hold one element list with one path per part; a note drawn otherwise has
// its own, and adding to a held list gives the adder a copy.
TEST_F(SymbolNoteTest, NotesDrawnAlikeHoldOneList)
{
    const TrecZvk4SymbolNote rec = Rec(Pitch(Digit3, 1), sd8th);
    auto a = Make(rec);
    auto b = Make(rec);
    auto other = Make(Rec(Pitch(Digit4, 1), sd8th));
    ASSERT_NE(a->ShareElements(), nullptr);
    EXPECT_EQ(a->ShareElements(), b->ShareElements());
    EXPECT_NE(a->ShareElements(), other->ShareElements());
    EXPECT_EQ(a->ReadElement(npiDigit)->GetPath(), b->ReadElement(npiDigit)->GetPath());
    ExpectRectNear(a->BlackBox(), b->BlackBox(), 0.0f);

    const int n = a->ElementsCount();
    b->AddElement_FillPath(IGPGraphicsPath::Create());
    EXPECT_NE(a->ShareElements(), b->ShareElements());
    EXPECT_EQ(a->ElementsCount(), n);
    EXPECT_EQ(b->ElementsCount(), n + 1);
    EXPECT_EQ(a->ReadElement(npiDigit), b->ReadElement(npiDigit));
    // a rebuild of the first makes the same list again from the cache
    a->Update(true);
    EXPECT_EQ(a->ElementsCount(), n);
    EXPECT_EQ(a->ShareElements(), Make(rec)->ShareElements());
}

TEST_F(SymbolNoteTest, AutoBeamLeavesUnderlinesToTheLayout)
{
    DocOptions_Current().bAutoBeam = true;
    const TrecZvk4SymbolNote rec = Rec(Pitch(Digit2), sd16th);
    EXPECT_EQ(Make(rec)->ReadElement(npiUnderlines)->GetPath(), nullptr);

    // hidden underlines are kept, to be drawn in the hidden colour
    TrecZvk4SymbolNote hidden = rec;
    TrecSymbolHideLevel h;
    h.FromInteger(8);
    hidden.ControlOptions.SetHideLevel(h);
    EXPECT_NE(Make(hidden)->ReadElement(npiUnderlines)->GetPath(), nullptr);

    // inside a branch every hidden part is left out, and the underlines with automatic beams
    TrecZvk4SymbolNote branch = Rec(Pitch(Digit2, 1, ssFlat), sd8thDot);
    h.FromInteger(2 | 16);
    branch.ControlOptions.SetHideLevel(h);
    TZvk4SymbolNote note(branch);
    note.bWithinAttachBranch = true;
    EXPECT_EQ(note.GetHideElements(), cNoteHideAccidental | cNoteHideRightDots | cNoteHideUnderlines);
    DocOptions_Current().bAutoBeam = false;
    EXPECT_EQ(note.GetHideElements(), cNoteHideAccidental | cNoteHideRightDots);
    note.Update(true);
    EXPECT_EQ(note.ReadElement(npiAccidental)->GetPath(), nullptr);
    EXPECT_NE(note.ReadElement(npiOctaveDots)->GetPath(), nullptr);
}

TEST_F(SymbolNoteTest, ChordNotesStackAndCommonDotSitsAtFortyPercent)
{
    const TrecZvk4SymbolNote rec = Chord({Pitch(Digit5), Pitch(Digit1), Pitch(Digit3)}, sd4thDot);
    EXPECT_EQ(rec.MainNote.MusicNote.Pitch.Digit, Digit1);
    auto note = Make(rec);
    const float zipH = 0.7f * H;
    EXPECT_NEAR(NoteRec_GetChordNotePosY(note->SymbolRec, 1, true), -1.7f * zipH, cTol);
    EXPECT_NEAR(NoteRec_GetChordNotePosY(note->SymbolRec, 2, true), -3.4f * zipH, cTol);

    // without a common dot every chord note carries its own; no common element
    // options are not part of the cache key: a change of options empties the cache
    DocOptions_Current().Param_Chord.SetChordRightDurationStyle(crdsLineNoCommon_DotNoCommon);
    NotePathCache_Clear();
    note = Make(rec);
    EXPECT_EQ(note->ReadElement(npiRightDots)->GetPath(), nullptr);

    DocOptions_Current().Param_Chord.SetChordRightDurationStyle(crdsLineNoCommon_DotCommonMiddle);
    NotePathCache_Clear();
    note = Make(rec);
    const PGPGraphicsPath& dots = note->ReadElement(npiRightDots)->GetPath();
    ASSERT_NE(dots, nullptr);
    const TGPRectF dot = dots->GetBounds();
    const float chordHeight = zipH * (1 + 3.4f);
    EXPECT_NEAR(dot.Y + dot.Height / 2, -0.4f * chordHeight, 0.02f);
    // one dot of the zip size (scaled by the square root of the chord scales)
    EXPECT_NEAR(dot.Width, 0.25f * std::sqrt(0.7f) * H, 0.02f);
}

TEST_F(SymbolNoteTest, ChordOfEighthsHasOneUnderlineAndLowDotsBelowIt)
{
    auto note = Make(Chord({Pitch(Digit1, -1), Pitch(Digit3), Pitch(Digit5)}, sd8th));
    const PGPGraphicsPath& lines = note->ReadElement(npiUnderlines)->GetPath();
    ASSERT_NE(lines, nullptr);
    ExpectRectNear(lines->GetBounds(), TGPRectF(-0.4f * W, 0.75f - 0.105f, 0.8f * W, 0.21f), cTol);
    const PGPGraphicsPath& octave = note->ReadElement(npiOctaveDots)->GetPath();
    ASSERT_NE(octave, nullptr);
    // the low dot is centred 0.75 + 0.9 below the digit (underline sizes stay absolute in the zip
    // style), sized like the zip notes' dots; the chord note's own dot is cleared
    const TGPRectF dot = octave->GetBounds();
    EXPECT_NEAR(dot.Y + dot.Height / 2, 0.75f + 0.9f, cTol);
    EXPECT_NEAR(dot.Width, 0.25f * std::sqrt(0.7f) * H, cTol);
    // nothing of the digits path lies below the digit line but the bottom note itself
    EXPECT_LE(note->ReadElement(npiDigit)->GetPath()->GetBounds().GetBottom(), 0.01f);
}

TEST_F(SymbolNoteTest, ChordSpacingInGapMode)
{
    // value i = (bottom of note i+1 - top of note i without accidental) / H + gap, zip notes 2.1 mm high
    DocOptions_Current().Param_Chord.NoteSpacing.bGapMode = true;
    DocOptions_Current().Param_Chord.NoteSpacing.SpacingCoef_GapMode = 0.4f;
    const float zipH = 0.7f * H;
    const float dot = 0.25f * std::sqrt(0.7f) * H; // zip octave dots scale with the square root
    struct TCase
    {
        const char* Name;
        QList<TrecZvk4Pitch> Pitches;
        float Expected;
    };
    const TCase cases[] = {
        {"plain", {Pitch(Digit1), Pitch(Digit3)}, 1.4f},
        {"lower note an octave up", {Pitch(Digit1, 1), Pitch(Digit3, 1)},
         (zipH + 0.3f * zipH + dot / 2) / zipH + 0.4f},
        {"upper note an octave down", {Pitch(Digit5, -1), Pitch(Digit1, -1)},
         (0.27f * zipH + dot / 2 + zipH) / zipH + 0.4f},
        {"accidental of the lower note ignored", {Pitch(Digit1, 0, ssSharp), Pitch(Digit3)}, 1.4f},
    };
    for (const TCase& c : cases)
    {
        auto note = Make(Chord(c.Pitches, sd4th));
        ASSERT_EQ(note->SymbolRec.ChordNote.Options.NoteSpacingCoefArray.size(), 1) << c.Name;
        EXPECT_NEAR(note->SymbolRec.ChordNote.Options.NoteSpacingCoefArray.at(0), c.Expected, 0.005f) << c.Name;
    }
}

TEST_F(SymbolNoteTest, MidiNotesAndOctaveMoves)
{
    bool drum = true;
    const TrecZvk4SymbolNote chord =
        WithGraces(Chord({Pitch(Digit5), Pitch(Digit1), Pitch(Digit3, 0, ssFlat)}, sd4th), {Pitch(Digit2)});
    EXPECT_EQ(NoteRec_GetMidiNotes(chord, 2, drum), (TZvk4MidiNotes{62, 65, 69}));
    EXPECT_FALSE(drum);
    EXPECT_EQ(NoteRec_GetMidiNotesForGraces(chord, 0, drum), (TZvk4MidiNotes{62}));

    const TrecZvk4SymbolNote x = Rec(Drum(QStringLiteral("A"), true), sd4th);
    EXPECT_FALSE(NoteRec_GetMidiNotes(x, 0, drum).isEmpty());
    EXPECT_TRUE(drum);
    EXPECT_TRUE(NoteRec_GetMidiNotesForGraces(WithGraces(x, {Pitch(Digit1)}), 0, drum).isEmpty());
    EXPECT_FALSE(NoteRec_CanIncreaseOctave(x));

    // a chord and its graces move together, and only when every pitch can
    TrecZvk4SymbolNote up = chord;
    ASSERT_TRUE(NoteRec_IncreaseOctave(up));
    EXPECT_EQ(NoteRec_GetMidiNotes(up, 0, drum), (TZvk4MidiNotes{72, 75, 79}));
    EXPECT_EQ(up.MainNote.MusicNote.Pitch.Octave, 1);
    EXPECT_EQ(up.GraceNote.Pitches.at(0).Octave, 1);
    TrecZvk4SymbolNote top = WithGraces(Rec(Pitch(Digit1), sd4th), {Pitch(Digit2, 4)});
    EXPECT_FALSE(NoteRec_IncreaseOctave(top));
    EXPECT_EQ(top.MainNote.MusicNote.Pitch.Octave, 0);

    // a single note cycles middle, low, high
    TrecZvk4SymbolNote single = Rec(Pitch(Digit6), sd4th);
    NoteRec_ToggleOctave(single);
    EXPECT_EQ(single.GetMainNotePitch().Octave, -1);
    NoteRec_ToggleOctave(single);
    EXPECT_EQ(single.GetMainNotePitch().Octave, 1);
}

TEST_F(SymbolNoteTest, UnderlineOfATextDrumFollowsTheText)
{
    // a long drum text: the underline reaches 0.675 of its length past the centre on each side
    const float w = 0.8f * W;
    const TGPRectF wide = NoteRec_GetBounds_Underline(Rec(Drum(QStringLiteral("KKKK")), sd8th), 0);
    EXPECT_NEAR(wide.X, -0.675f * w, cTol);
    EXPECT_NEAR(wide.Width, 1.35f * w, cTol);
    EXPECT_NEAR(wide.Y, 0.75f - 0.105f, cTol);
    // a plain note and a music-font drum keep the style's underline
    ExpectRectNear(NoteRec_GetBounds_Underline(Rec(Pitch(Digit1), sd8th), 0), TGPRectF(-w / 2, 0.645f, w, 0.21f), cTol);
    ExpectRectNear(NoteRec_GetBounds_Underline(Rec(Drum(QStringLiteral("A"), true), sd8th), 0),
                   TGPRectF(-w / 2, 0.645f, w, 0.21f), cTol);
    EXPECT_EQ(NoteRec_GetBounds_Underline(Rec(Drum(QStringLiteral("KKKK")), sd8th), 1).Width, 0.0f);
}

TEST_F(SymbolNoteTest, GraceTailDepthAndDirection)
{
    const TrecZvk4SymbolNote plain = WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1), Pitch(Digit2)});
    const TrecZvk4SymbolNote low = WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1), Pitch(Digit2, -2)});
    const PGPGraphicsPath a = CreatePath_Grace(FMeasure.G.get(), plain, true);
    const PGPGraphicsPath b = CreatePath_Grace(FMeasure.G.get(), low, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // a middle grace two octaves down deepens the tail by 0.33 normal digit heights
    EXPECT_NEAR(b->GetBounds().GetBottom() - a->GetBounds().GetBottom(), 0.33f * H, 0.03f);

    // before the note the tail bends right from its start, after the note to the left
    const TGPPointF p(1.0f, 2.0f);
    const float pen = 0.14f, depth = 0.8f, half = 1.5f;
    const TGPRectF before = CreatePath_GraceTail(nullptr, p, false, pen, depth, half)->GetBounds();
    const TGPRectF after = CreatePath_GraceTail(nullptr, p, true, pen, depth, half)->GetBounds();
    EXPECT_NEAR(before.X, p.X - pen / 2, 0.02f);
    EXPECT_NEAR(before.GetRight(), p.X + half, 0.02f);
    EXPECT_NEAR(after.X, p.X - half, 0.02f);
    EXPECT_NEAR(after.GetRight(), p.X + pen / 2, 0.02f);
    EXPECT_NEAR(before.GetBottom(), p.Y + depth + pen / 2, 0.02f);

    ApplicationOptions_Current().General.bShortenGraceTailer = true;
    const TGPRectF shortTail = CreatePath_GraceTail(nullptr, p, false, pen, depth, half)->GetBounds();
    EXPECT_NEAR(shortTail.GetRight(), p.X + std::min(half, depth), 0.02f);
    EXPECT_NEAR(shortTail.GetBottom(), p.Y + depth + pen / 2, 0.02f);
}

TEST_F(SymbolNoteTest, GracesAndChordsPlacedForTexts)
{
    const TGPPointF pt(5.0f, 2.0f);
    TGPRectF bounds;
    const PGPGraphicsPath grace =
        CreatePath_Grace_AtPos(FMeasure.G.get(), pt, bounds, 0, true, false, {Pitch(Digit3), Pitch(Digit5)});
    ASSERT_NE(grace, nullptr);
    EXPECT_NEAR(bounds.X, pt.X, cTol);
    ExpectRectNear(grace->GetBounds(), bounds, cTol);
    // two eighth graces 0.65 W wide each, digits 0.65 H high standing on y = Pt.Y
    EXPECT_NEAR(bounds.Y, pt.Y - 0.65f * H, 0.02f);
    EXPECT_GE(bounds.Width, 2 * 0.65f * W - 0.05f);

    TZvk4NotePathes pathes;
    CreatePathes_Chord_AtPos(FMeasure.G.get(), pt, bounds, pathes, TrecZvk4NoteStyleIndex::Create(0, nssNormal),
                             {Pitch(Digit5), Pitch(Digit1), Pitch(Digit3)});
    ASSERT_NE(pathes[npiDigit], nullptr);
    EXPECT_NEAR(bounds.X, pt.X, cTol);
    EXPECT_NEAR(bounds.Width, W, 0.05f);
    // drawn in the given style: normal digits 1.7 H apart
    EXPECT_NEAR(bounds.Height, (2 * 1.7f + 1) * H, 0.05f);
}

TEST_F(SymbolNoteTest, DashAndDotSpacingFollowTheAdvanceWidth)
{
    auto half = Make(Rec(Pitch(Digit1), sd2th), 3.0f);
    EXPECT_NEAR(half->GetRighlinePosX(0), 1.5f * W, cTol);
    half->CalcInfo.DV.DV = 2.0f;
    const float x0 = half->GetRighlinePosX(0), aw = half->AW();
    EXPECT_NEAR(half->GetDVOffsetFromPosOffset((x0 + aw) / 2), 1.5f, cTol);
    EXPECT_NEAR(half->GetDVOffsetFromPosOffset(x0 / 2), 0.5f, cTol);
    EXPECT_NEAR(half->GetDVOffsetFromPosOffset(aw + 1), 2.0f, cTol);
    EXPECT_NEAR(half->GetDVOffsetFromPosOffset(-1), 0.0f, cTol);

    DocOptions_Current().RightDot_DefaultPosCoef.X = 0.6f;
    TrecZvk4SymbolNote dotted = Rec(Pitch(Digit1), sd4thDot);
    NoteRec_AutoSetRightDotSpacing(dotted, 2.0f);
    EXPECT_NEAR(dotted.MainNote.Options.RightLineSpacingCoefArray[0], 0.68f, 0.001f);
    ApplicationOptions_Current().General.RightDotPos = rdptFixed;
    NoteRec_AutoSetRightDotSpacing(dotted, 2.0f);
    EXPECT_NEAR(dotted.MainNote.Options.RightLineSpacingCoefArray[0], 0.6f, 0.001f);
}

TEST_F(SymbolNoteTest, DashesAreDrawnWhereTheirRectanglesSay)
{
    // A half and a whole note laid out at two and four digit widths: one dash centred at the
    // middle of the advance width, or three sharing it evenly; drawn in the printed and the
    // hand-written face, at normal and small size, and again from the path cache.
    struct TCase
    {
        const char* Name;
        TZvk4Duration Duration;
        float AWCoef;
        TZvk4DigitFace Face;
        TZvk4NoteSubStyle SubStyle;
    };
    const TCase cases[] = {
        {"half", sd2th, 2.0f, dfFace0, nssNormal},
        {"whole", sd1th, 4.0f, dfFace0, nssNormal},
        {"half, hand-written", sd2th, 2.0f, dfFace3, nssNormal},
        {"whole, small", sd1th, 4.0f, dfFace0, nssSmallSize},
    };
    for (const TCase& c : cases)
    {
        DocOptions_Current().Param_MainDigit.Face = c.Face;
        PureNoteStyles_UpdateAll();
        NotePathCache_Clear();
        TrecZvk4SymbolNote rec = Rec(Pitch(Digit5), c.Duration);
        rec.MainNote.SetSubStyle(c.SubStyle);
        const int n = c.Duration == sd2th ? 1 : 3;
        for (int pass = 0; pass < 2; ++pass) // the second note comes from the cache
        {
            const std::string what = std::string(c.Name) + (pass ? ", cached" : "");
            auto note = Make(rec, c.AWCoef);
            ASSERT_EQ(note->RightlineCount(), n) << what;
            const PZvk4PureNoteStyle style = PureNoteStyle_GetPtr(0, c.SubStyle);
            const float w = style->GetRightLineWidth(), t = style->GetRightLineHeight();
            const float dw = style->GetDigitWidth(), dh = style->GetDigitHeight();
            const TGPRectF first = note->GetRightlineRect(0), last = note->GetRightlineRect(n - 1);
            ExpectRectNear(first, TGPRectF(c.AWCoef / (n + 1) * dw - w / 2, -dh / 2 - t / 2, w, t), cTol, what.c_str());
            EXPECT_NEAR(last.GetRight(), n * c.AWCoef / (n + 1) * dw + w / 2, cTol) << what;

            // the dash element holds them: its path spans the rectangles
            const TZvk4SymbolElement* dashes = note->ReadElement(npiRightLines);
            ASSERT_TRUE(dashes && dashes->GetPath()) << what;
            const TGPRectF drawn = dashes->GetPath()->GetBounds();
            const float tol = c.Face == dfFace3 ? 0.05f : cTol;
            EXPECT_NEAR(drawn.X, first.X, tol) << what;
            EXPECT_NEAR(drawn.GetRight(), last.GetRight(), tol) << what;
            EXPECT_NEAR(drawn.Y + drawn.Height / 2, -dh / 2, tol) << what;

            // and ink lands on the middle of the last dash
            TCanvas canvas(40.0f, 20.0f);
            note->SetPos(TGPPointF(5.0f, 12.0f));
            note->Draw(canvas.G.get());
            const float cx = 5.0f + (last.X + last.GetRight()) / 2, cy = 12.0f - dh / 2;
            EXPECT_FALSE(canvas.Ink(TGPRectF(cx - 0.2f, cy - 0.1f, 0.4f, 0.2f)).IsEmptyArea()) << what;
        }
    }
}

TEST_F(SymbolNoteTest, MistypedSpacingValuesAreClamped)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct TCase
    {
        const char* Name;
        float Value;
    };
    for (const TCase& c : {TCase{"huge", 1e9f}, TCase{"infinite", inf}, TCase{"not a number", std::nanf("")},
                           TCase{"negative", -50.0f}})
    {
        // a locked dash spacing from the document text, and an advance width typed into it
        TrecZvk4SymbolNote rec = Rec(Pitch(Digit1), sd1th);
        rec.ControlOptions.AWCoef.RightLineSpacingCoefArray.fill(c.Value);
        auto note = Make(rec);
        TGPRectF b = note->Bounds();
        EXPECT_TRUE(std::isfinite(b.GetRight())) << c.Name;
        EXPECT_LE(b.GetRight(), 3 * cNoteMaxSpacingCoef * W + W) << c.Name;
        EXPECT_GE(b.X, -W) << c.Name;

        auto whole = Make(Rec(Pitch(Digit1), sd1thPlus4), c.Value);
        b = whole->Bounds();
        EXPECT_TRUE(std::isfinite(b.GetRight())) << c.Name;
        EXPECT_LE(b.GetRight(), cNoteMaxSpacingCoef * W + W) << c.Name;
    }

    // a chord typed with hundreds of pitches builds a bounded number of note heads
    QList<TrecZvk4Pitch> many;
    for (int i = 0; i < 500; ++i)
        many.append(Pitch(TZvk4Digit(Digit1 + i % 7), i % 3));
    auto chord = Make(Chord(many, sd4th));
    EXPECT_LE(-chord->Bounds().Y, cNoteMaxDrawnPitches * 1.7f * 0.7f * H + 10.0f);
}

TEST_F(SymbolNoteTest, PathCacheSharesIdenticalNotes)
{
    const TrecZvk4SymbolNote rec = Rec(Pitch(Digit6, 0, ssFlat), sd8th);
    auto a = Make(rec);
    ASSERT_EQ(NotePathCache_Count(), 1);
    a->SetMainStyle(3);
    a->Update(false);
    EXPECT_EQ(NotePathCache_Count(), 1) << "the main style is not part of the key";
    ExpectRectNear(a->BlackBox(), Make(rec)->BlackBox(), cTol);

    // inside a branch a hidden accidental is left out of the paths: an entry of its own
    TrecZvk4SymbolNote hidden = rec;
    TrecSymbolHideLevel h;
    h.FromInteger(2);
    hidden.ControlOptions.SetHideLevel(h);
    auto b = std::make_unique<TZvk4SymbolNote>(hidden);
    b->bWithinAttachBranch = true;
    b->Update(true);
    EXPECT_EQ(NotePathCache_Count(), 2);
    EXPECT_EQ(b->ReadElement(npiAccidental)->GetPath(), nullptr);

    // graces before and after the same note draw differently and must not share an entry
    const TrecZvk4SymbolNote before = WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1)});
    const TrecZvk4SymbolNote after = WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1)}, true);
    auto gb = Make(before);
    auto ga = Make(after);
    EXPECT_LT(gb->ReadElement(npiGraceNotes)->GetPath()->GetBounds().X, 0.0f);
    EXPECT_GT(ga->ReadElement(npiGraceNotes)->GetPath()->GetBounds().X, 0.0f);

    References_Current().HashCacheOptions.bEnableNote = false;
    NotePathCache_Clear();
    Make(rec);
    EXPECT_EQ(NotePathCache_Count(), 0);
}

TEST_F(SymbolNoteTest, RulesCheck)
{
    struct TCase
    {
        const char* Name;
        TrecZvk4SymbolNote Rec;
        int Expected;
    };
    const TCase cases[] = {
        {"rest with a dash", Rec(Pitch(Digit0), sd2th), 1},
        {"grace six semitones off", WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1, 0, ssSharp)}), 2},
        {"grace five semitones off", WithGraces(Rec(Pitch(Digit5), sd4th), {Pitch(Digit1, 1)}), 0},
        {"chord with a far grace", WithGraces(Chord({Pitch(Digit1), Pitch(Digit5)}, sd4th), {Pitch(Digit1, 1)}), 0},
        {"plain note", Rec(Pitch(Digit3), sd2th), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NoteRec_RulesCheck(c.Rec), c.Expected) << c.Name;
}

TEST_F(SymbolNoteTest, SheetOfNotes)
{
    // two rows, every note drawn 2.5 times its size
    constexpr float S = 2.5f;
    TCanvas canvas(170.0f, 80.0f, 300.0f);
    float x = 6.0f, y = 34.0f;
    int count = 0;
    auto draw = [&](const TrecZvk4SymbolNote& rec, float aw) {
        auto note = Make(rec, aw);
        const TGPRectF b = note->Bounds();
        note->SetPos(TGPPointF(x - b.X * S, y));
        note->Draw(canvas.G.get(), S, S);
        x += b.Width * S + 8.0f;
        if (++count == 6)
        {
            x = 6.0f;
            y += 38.0f;
        }
    };
    for (const TBoundsCase& c : BoundsCases())
        draw(c.Rec, c.AWCoef);
    draw(Chord({Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)}, sd4thDot), 1.5f);
    draw(WithGraces(Rec(Pitch(Digit6, -1), sd8th), {Pitch(Digit1), Pitch(Digit7, -1), Pitch(Digit6, -1)}), 0.0f);

    // articulations stacked upwards from the note's top, g = -0.3 digit heights apart
    auto note = Make(Rec(Pitch(Digit2, 1), sd4th));
    const TGPPointF at(x - note->Bounds().X * S, y);
    note->SetPos(at);
    note->Draw(canvas.G.get(), S, S);
    float top = note->Bounds().Y;
    for (TZvk4Articulation a : {mfsaZhongYin, mfsaYanYin})
    {
        TZvk4SymbolArticulation mark(a, 1.0f);
        mark.UpdateColorAndStyleToDefault();
        mark.Update(true);
        const float g = DocOptions_Current().ArticulationPosCoefY * H;
        mark.SetPos(TGPPointF(at.X, at.Y + (top + g) * S));
        mark.Draw(canvas.G.get(), S, S);
        top += g - mark.Bounds().Height;
    }
    canvas.G.reset();
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("SymbolNoteSheet.png"));
    ASSERT_TRUE(canvas.Image.save(file));
}
