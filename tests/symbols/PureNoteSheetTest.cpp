// A sheet of pure notes in every duration, octave, sub style and digit face, written as a PNG
// for a look by eye, and the drawn elements checked against the sizes of the default style.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "foundation/TQXGDIPlusFont.h"
#include "foundation/ZvkUnderlineWidthCoef.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/PureNotePathes.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4PureNote.h"

namespace
{

QString ArtifactPath(const QString& fileName)
{
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString folder = dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

TrecZvk4PureNote Note(TZvk4Digit d, TZvk4Octave octave, TZvk4Accidental acc, TZvk4Duration dur,
                      TZvk4NoteSubStyle sub = nssNormal)
{
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(d, octave, acc);
    TrecZvk4PureNote note;
    note.Initialize(pitch, dur);
    note.SetSubStyle(sub);
    return note;
}

class PureNoteSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().General = TrecZvk4ApplicationOptions_General();
        GlobalUnderlineWidthCoef = 0.8f;
        PureNoteStyles_UpdateAll();
        FPrevious = gZvk4MusicFont;
        gZvk4MusicFont = &FFont;
    }
    void TearDown() override
    {
        gZvk4MusicFont = FPrevious;
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().General = TrecZvk4ApplicationOptions_General();
        PureNoteStyles_UpdateAll();
    }

    TZvk4MusicFont FFont;
    TZvk4MusicFont* FPrevious = nullptr;
};

// Draws notes left to right with their origins on one line.
class TSheetWriter
{
public:
    TSheetWriter(IGPGraphics* g, float left, float right) : Fg(g), FLeft(left), FRight(right), FX(left) {}

    void Label(const QString& text, float y)
    {
        static const PGPFont font =
            TQXGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 2.2f, FontStyleRegular, UnitMillimeter);
        TQXGDIPlusPath::PathFill(Fg, TQXGDIPlusPath::CreateTextPath(Fg, font, text, TGPPointF(4, y), rpLeftBaseline),
                                 0xFF6060A0u, true);
    }

    // Returns false when the note does not fit on the line any more. The ink of an upright note
    // stays inside its layout box.
    bool Draw(const TrecZvk4PureNote& note, float y, bool bScript = false)
    {
        const TGPRectF box = note.GetBounds(false, false);
        const float x = FX - box.X;
        if (x + box.GetRight() > FRight)
            return false;
        TZvk4NotePathes pathes;
        PureNote_CreatePathes(Fg, note, 0, bScript, pathes);
        if (!note.GetStylePtr()->GetbItalic())
        {
            const TGPRectF ink = NotePathes_GetBounds(pathes);
            const float tol = 0.03f;
            EXPECT_GE(ink.X, box.X - tol) << int(note.GetDuration());
            EXPECT_GE(ink.Y, box.Y - tol) << int(note.GetDuration());
            EXPECT_LE(ink.GetRight(), box.GetRight() + tol) << int(note.GetDuration());
            EXPECT_LE(ink.GetBottom(), box.GetBottom() + tol) << int(note.GetDuration());
        }
        NotePathes_Translate(pathes, x, y);
        for (int i = npiDigit; i <= npiRightLines; ++i)
            if (pathes[i])
                TQXGDIPlusPath::PathFill(Fg, pathes[i], i == npiDigit ? 0xFF000000u : 0xFF202080u, false);
        FX = x + box.GetRight() + 2.5f;
        return true;
    }

    void NewLine() { FX = FLeft; }

private:
    IGPGraphics* Fg;
    float FLeft, FRight, FX;
};

void ExpectRectNear(const TGPRectF& a, const TGPRectF& b, float tol, const char* what)
{
    EXPECT_NEAR(a.X, b.X, tol) << what;
    EXPECT_NEAR(a.Y, b.Y, tol) << what;
    EXPECT_NEAR(a.Width, b.Width, tol) << what;
    EXPECT_NEAR(a.Height, b.Height, tol) << what;
}

} // namespace

TEST_F(PureNoteSheetTest, WritesTheSheetOfAllDurationsOctavesAndStyles)
{
    const float pageW = 260.0f, pageH = 440.0f, scale = 2.5f;
    QImage img(int(pageW * 96 / 25.4 * scale), int(pageH * 96 / 25.4 * scale), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    {
        IGPGraphics graphics(&img);
        IGPGraphics* g = &graphics;
        TQXGDIPlusTransform::SetPageTransform(g, UnitMillimeter, scale);
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        TSheetWriter w(g, 30.0f, pageW - 4.0f);
        float y = 14.0f;
        const float rowGap = 12.0f;

        // every duration, accidentals in turn
        w.Label(QStringLiteral("durations"), y);
        const TZvk4Accidental accidentals[] = {ssNone, ssSharp, ssFlat, ssNatural};
        for (int d = sd64th; d <= sd1thPlus4; ++d)
            if (!w.Draw(Note(TZvk4Digit(Digit1 + d % 7), 0, accidentals[d % 4], TZvk4Duration(d)), y))
            {
                w.NewLine();
                y += rowGap;
                w.Draw(Note(TZvk4Digit(Digit1 + d % 7), 0, accidentals[d % 4], TZvk4Duration(d)), y);
            }

        // every octave, with and without underlines
        const struct
        {
            TZvk4Duration Duration;
            const char* Name;
        } withOctaves[] = {{sd4th, "1/4"}, {sd8th, "1/8"}, {sd16th, "1/16"}, {sd32th, "1/32"}, {sd8thDot, "1/8."}};
        for (const auto& [dur, name] : withOctaves)
        {
            y += rowGap + 8.0f;
            w.NewLine();
            w.Label(QStringLiteral("octaves ") + QString::fromLatin1(name), y);
            for (int o = -4; o <= 4; ++o)
                w.Draw(Note(Digit5, TZvk4Octave(o), o % 2 ? ssSharp : ssNone, dur), y);
        }

        // every sub style
        const char* subNames[] = {"normal", "zip", "small", "grace", "italic", "it. zip", "it. small", "it. grace"};
        for (int s = nssNormal; s <= nssItalicGrace; ++s)
        {
            y += rowGap;
            w.NewLine();
            w.Label(QString::fromLatin1(subNames[s]), y);
            const TZvk4NoteSubStyle sub = TZvk4NoteSubStyle(s);
            w.Draw(Note(Digit1, 0, ssNone, sd4th, sub), y);
            w.Draw(Note(Digit2, -1, ssNone, sd8th, sub), y);
            w.Draw(Note(Digit4, 1, ssSharp, sd8thDot, sub), y);
            w.Draw(Note(Digit5, 0, ssNone, sd2th, sub), y);
            w.Draw(Note(Digit6, -2, ssNone, sd16th, sub), y);
            w.Draw(Note(Digit7, 0, ssFlat, sd4thDot, sub), y);
            w.Draw(Note(Digit3, 2, ssNatural, sd32th, sub), y);
            w.Draw(Note(Digit0, 0, ssNone, sd1th, sub), y);
        }

        // every digit face: 0 to 7 and the drum X, the hand-written face with its own dots and lines
        for (int f = dfFace0; f <= dfOther14; ++f)
        {
            DocOptions_Current().Param_MainDigit.Face = TZvk4DigitFace(f);
            PureNoteStyles_UpdateAll();
            y += rowGap;
            w.NewLine();
            w.Label(QStringLiteral("face %1").arg(f), y);
            const bool bScript = PureNoteStyle_GetPtr(0, nssNormal)->IsScript();
            for (int d = Digit0; d <= Digit7; ++d)
            {
                const TZvk4Octave octave = d == Digit3 ? 1 : (d == Digit6 ? -1 : 0);
                w.Draw(Note(TZvk4Digit(d), octave, ssNone, d == Digit6 ? sd8thDot : sd4th), y, bScript);
            }
            TrecZvk4PureNote drum;
            drum.Initialize_ToDrumPitch(QString(), false, sd8th);
            w.Draw(drum, y, bScript);
        }
        DocOptions_Current().Param_MainDigit.Face = dfFace0;
        PureNoteStyles_UpdateAll();
        EXPECT_LT(y, pageH);
    }
    const QString file = ArtifactPath(QStringLiteral("PureNoteSheet.png"));
    ASSERT_TRUE(img.save(file)) << file.toStdString();
}

// Drawn elements of the normal style with the default options: H = 3 mm, W = 2.4 mm.
TEST_F(PureNoteSheetTest, ElementsSitWhereTheDefaultStylePutsThem)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    const PGPGraphics g = IGPGraphics::FromImage(&img);
    g->SetPageUnit(UnitMillimeter);
    ApplicationOptions_Current().General.bUnderlineAlignToRightDots = false;

    struct TCase
    {
        const char* What;
        TrecZvk4PureNote Note;
        int Element;
        TGPRectF Expected;
    };
    const TCase cases[] = {
        // the digit stands on the origin, centred on it
        {"digit", Note(Digit5, 0, ssNone, sd4th), npiDigit, {-1.2f, -3.0f, 2.4f, 3.0f}},
        // first high dot centred 0.9 above the digit's top, 0.75 across; the next 0.99 higher
        {"high dot", Note(Digit5, 1, ssNone, sd4th), npiOctaveDots, {-0.375f, -4.275f, 0.75f, 0.75f}},
        {"two high dots", Note(Digit5, 2, ssNone, sd4th), npiOctaveDots, {-0.375f, -5.265f, 0.75f, 1.74f}},
        // low dot 0.81 below the digit, or 0.9 below the last underline
        {"low dot", Note(Digit5, -1, ssNone, sd4th), npiOctaveDots, {-0.375f, 0.435f, 0.75f, 0.75f}},
        {"low dot under a line", Note(Digit5, -1, ssNone, sd8th), npiOctaveDots, {-0.375f, 1.275f, 0.75f, 0.75f}},
        {"low dot under two lines", Note(Digit5, -1, ssNone, sd16th), npiOctaveDots, {-0.375f, 1.875f, 0.75f, 0.75f}},
        // underlines 0.21 thick and 1.92 long, centred 0.75 below the digit and 0.6 apart
        {"underline", Note(Digit5, 0, ssNone, sd8th), npiUnderlines, {-0.96f, 0.645f, 1.92f, 0.21f}},
        {"two underlines", Note(Digit5, 0, ssNone, sd16th), npiUnderlines, {-0.96f, 0.645f, 1.92f, 0.81f}},
        // the augmentation dot centred at (0.9 W, -0.4 H); a note's next dot 0.53 W further right
        {"dot", Note(Digit5, 0, ssNone, sd4thDot), npiRightDots, {1.785f, -1.575f, 0.75f, 0.75f}},
        {"two dots", Note(Digit5, 0, ssNone, sd4thDotDot), npiRightDots, {1.785f, -1.575f, 2.022f, 0.75f}},
        // the accidental 3.6 high and 1.26 wide, its right middle at (-1.44, -2.4)
        {"sharp", Note(Digit5, 0, ssSharp, sd4th), npiAccidental, {-2.7f, -4.2f, 1.26f, 3.6f}},
        {"flat", Note(Digit5, 0, ssFlat, sd4th), npiAccidental, {-2.7f, -4.2f, 1.26f, 3.6f}},
        // the dash 1.92 long and 0.45 thick, centred at one digit width right of the centre
        {"dash", Note(Digit5, 0, ssNone, sd2th), npiRightLines, {1.44f, -1.725f, 1.92f, 0.45f}},
        {"three dashes", Note(Digit5, 0, ssNone, sd1th), npiRightLines, {1.44f, -1.725f, 6.72f, 0.45f}},
    };
    for (const TCase& c : cases)
    {
        TZvk4NotePathes pathes;
        PureNote_CreatePathes(g.get(), c.Note, 0, false, pathes);
        ASSERT_NE(pathes[c.Element], nullptr) << c.What;
        ExpectRectNear(pathes[c.Element]->GetBounds(), c.Expected, 0.02f, c.What);
    }

    // a dotted eighth's underline runs on under its dot when asked to
    ApplicationOptions_Current().General.bUnderlineAlignToRightDots = true;
    TZvk4NotePathes pathes;
    PureNote_CreatePathes(g.get(), Note(Digit5, 0, ssNone, sd8thDot), 0, false, pathes);
    ASSERT_NE(pathes[npiUnderlines], nullptr);
    ExpectRectNear(pathes[npiUnderlines]->GetBounds(), TGPRectF(-0.96f, 0.645f, 2.535f + 0.96f, 0.21f), 0.02f,
                   "aligned underline");
    // with more dots it ends under the last one drawn, not beyond it
    const TZvk4Duration dotted[] = {sd16thDotDot, sd8thDotDot, sd8thDotDotDot};
    for (TZvk4Duration dur : dotted)
    {
        TrecZvk4PureNote note = Note(Digit5, 0, ssNone, dur);
        note.Options.RightLineSpacingCoefArray[0] = 1.1f; // as a layout may place the first dot
        PureNote_CreatePathes(g.get(), note, 0, false, pathes);
        ASSERT_NE(pathes[npiUnderlines], nullptr);
        ASSERT_NE(pathes[npiRightDots], nullptr);
        EXPECT_NEAR(pathes[npiUnderlines]->GetBounds().GetRight(), pathes[npiRightDots]->GetBounds().GetRight(), 0.02f)
            << int(dur);
    }
}
