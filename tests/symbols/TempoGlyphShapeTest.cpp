// Shapes of the tempo glyphs as a reader sees them: the "=" stands next to its note, and the
// tempo digits keep the proportions of one face. Writes TempoGlyphSheet.png for a look.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "symbols/ZvkCoreFontTable.h"
#include "symbols/ZvkSymbolKeySignature.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

using namespace figure_test;

namespace
{

class TempoGlyphShapeTest : public FigureTest
{
protected:
    void Fill(const PGPGraphicsPath& APath, float Dx, float Dy)
    {
        ASSERT_TRUE(APath);
        TQXGDIPlusPath::PathTranslate(APath, Dx, Dy);
        TQXGDIPlusPath::PathFill(Canvas.G.get(), APath, 0xFF000000, true);
    }
    // Widest run of blank columns between X0 and X1 in the band Y0..Y1 (millimetres).
    float WidestBlankRun(float X0, float X1, float Y0, float Y1) const
    {
        const float step = 1.0f / cPxPerMM;
        float widest = 0.0f, run = 0.0f;
        for (float x = X0; x < X1; x += step)
        {
            bool inked = false;
            for (float y = Y0; y < Y1 && !inked; y += step)
                inked = Canvas.IsInked(x, y);
            run = inked ? 0.0f : run + step;
            widest = std::max(widest, run);
        }
        return widest;
    }
    // Inked length of the row Y between X0 and X1.
    float InkedLength(float X0, float X1, float Y) const
    {
        const float step = 1.0f / cPxPerMM;
        float n = 0.0f;
        for (float x = X0; x < X1; x += step)
            n += Canvas.IsInked(x, Y) ? step : 0.0f;
        return n;
    }
    // Digit D of the tempo run, W x H millimetres, top-left at (X, Y).
    void DrawTempoDigit(int D, float X, float Y, float W, float H)
    {
        TrecZvk4CoreFontSymbolInfoItem e = Zvk4CoreFontSymbols[cfsNumberDigit0];
        e.Unicode = char16_t(e.Unicode + D);
        TGPRectF bounds;
        Fill(gZvk4MusicFont->CreatePath_CoreFont_Char(Canvas.G.get(), &e, TGPSizeF(W, H), bounds, false), X, Y);
    }
    void SaveSheet(const QString& AName) const
    {
        const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
        const QString file =
            QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir)).filePath(AName);
        QImage sheet(Canvas.Image.size(), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter(&sheet).drawImage(0, 0, Canvas.Image);
        EXPECT_TRUE(sheet.save(file));
    }
};

TrecZvk4SymbolKeySignature KeyOneIs(int AMainKey, int AAccidental)
{
    TrecZvk4KeySignature key;
    key.MainKey = AMainKey;
    key.Accidental = AAccidental;
    key.bWithOneIs = true;
    key.DigitWithinOneIs = 1;
    TrecZvk4SymbolKeySignature rec;
    InitializeSymbolRecKeySignature(rec, key, 1.0f);
    return rec;
}

} // namespace

TEST_F(TempoGlyphShapeTest, TheEqualsSignStandsNextToItsNote)
{
    // Each tempo figure on its own row, twice its normal size; within the note glyph no blank
    // stretch wider than a third of a digit may part the note from its "=".
    ApplicationOptions_Current().General.ScaleForTempo = 2.0f;
    const TGPSizeF D = GetNormalDigitSize();
    struct TCase
    {
        TZvk4TempoIsType Type;
        float Tempo;
        float NoteWidth; // of the glyph, in digit heights
    };
    const TCase cases[] = {{tit4th, 72.0f, 2.2f},     {tit4th, 120.0f, 2.2f}, {tit8th, 96.0f, 2.4f},
                           {tit4thDot, 60.0f, 2.6f}, {tit2th, 40.0f, 2.2f},  {tit2thDot, 108.0f, 2.6f}};
    Canvas.Clear();
    float y = 1.0f;
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(int(c.Type));
        const float H = 2.0f * D.Height;
        TGPRectF bounds;
        float centerY = 0.0f;
        const TGPPointF at(2.0f, y + H / 2.0f);
        Fill(CreatePath_Tempo(c.Type, at, bounds, c.Tempo, centerY, false), 0.0f, 0.0f);
        const float noteRight = at.X + c.NoteWidth * H;
        EXPECT_LT(WidestBlankRun(at.X + 0.05f * H, noteRight - 0.05f * H, y, y + H), 0.3f * 2.0f * D.Width);
        y += H + 1.0f;
    }
    // the key figure and the ten tempo digits at the same size, for the sheet
    TGPRectF bounds;
    float centerY = 0.0f;
    const PGPGraphicsPath key = CreatePath_KeySignature(KeyOneIs(2, -1), bounds, centerY, false);
    TQXGDIPlusPath::PathScaleAt(key, 2.0f, 2.0f, TGPPointF(0.0f, 0.0f));
    // the flat reaches above the digits' top
    Fill(key, 2.0f, y + 2.4f * D.Height);
    y += 2.4f * D.Height + 1.0f;
    for (int d = 0; d <= 9; ++d)
        DrawTempoDigit(d, 2.0f + float(d) * 2.0f * D.Width, y, 2.0f * D.Width, 2.0f * D.Height);
    SaveSheet(QStringLiteral("TempoGlyphSheet.png"));
}

TEST_F(TempoGlyphShapeTest, TempoDigitsShareOneStemWeight)
{
    // The upright stems of "1" and "4" are of one weight in the face; a digit stretched to its
    // box would thicken or thin its stem against the other's.
    const float W = 16.0f, H = 20.0f;
    Canvas.Clear();
    DrawTempoDigit(1, 2.0f, 2.0f, W, H);
    DrawTempoDigit(4, 2.0f + W + 4.0f, 2.0f, W, H);
    const float stem1 = InkedLength(2.0f, 2.0f + W, 2.0f + 0.4f * H);          // above the foot, below the flag
    const float stem4 = InkedLength(6.0f + W, 6.0f + 2.0f * W, 2.0f + 0.92f * H); // below the cross-bar
    ASSERT_GT(stem1, 0.1f * W);
    ASSERT_GT(stem4, 0.1f * W);
    EXPECT_NEAR(stem1 / stem4, 1.0f, 0.04f);
    // "1" is narrow: its stem stands in the middle of its box
    float left = 2.0f;
    while (left < 2.0f + W && !Canvas.IsInked(left, 2.0f + 0.4f * H))
        left += 1.0f / cPxPerMM;
    EXPECT_NEAR(left + stem1 / 2.0f, 2.0f + W / 2.0f, 0.04f * W);
}
