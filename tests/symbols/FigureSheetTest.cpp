// A sheet of the score figures between note digits, written as a PNG for a human look:
// barlines, meters, keys, tempos, accompaniment markers, articulations, line breaks, a memo and
// a QR code. The test checks that every row was drawn and stays inside its band.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "symbols/TZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolMemo.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolQRCode.h"
#include "symbols/TZvk4SymbolReturn.h"
#include "symbols/ZvkSymbolKeySignature.h"

#include <QDir>
#include <QPainter>

using namespace figure_test;

namespace
{

// Draws rows of score figures on a white image in millimetres, saves it as a PNG and then scans
// the pixels for ink. StartRow must come first, as it sets the cursor X and the baseline Y0; the
// drawing helpers then place a figure there and most move X on by its width and a gap. Sizes and
// gaps are multiples of the digit size W and H, which SetUp takes from the default note style.
constexpr float cSheetDpi = 300.0f;
// Millimetres; at 300 dpi the image has 1889 x 1417 pixels, fractions cut off.
constexpr float cSheetW = 160.0f, cSheetH = 120.0f;

class FigureSheetTest : public FigureTest
{
protected:
    void SetUp() override
    {
        // Comes first, since it sets the default options and the music font that the digits below
        // are drawn with.
        FigureTest::SetUp();
        Sheet = QImage(int(cSheetW * cSheetDpi / 25.4f), int(cSheetH * cSheetDpi / 25.4f), QImage::Format_ARGB32);
        // BandInk finds ink by darkness, so the background must be white; a new QImage has
        // undefined pixels.
        Sheet.fill(Qt::white);
        G = std::make_shared<IGPGraphics>(&Sheet, cSheetDpi, cSheetDpi);
        G->SetPageUnit(UnitMillimeter);
        G->SetSmoothingMode(SmoothingModeAntiAlias);
        // Makes the sheet the measuring destination in place of the base fixture's canvas.
        Guard = std::make_unique<TZvk4DestGraphicsGuard>(G.get());
        const TGPSizeF d = TrecZvk4NoteStyleIndex().GetDigitSize();
        W = d.Width;
        H = d.Height;
    }
    void TearDown() override
    {
        // Released before the base fixture drops its own guard and the font, in reverse order of
        // SetUp.
        Guard.reset();
        FigureTest::TearDown();
    }

    void StartRow(float Y)
    {
        X = 6.0f;
        Y0 = Y;
    }
    void Digit(int ADigit)
    {
        const PGPGraphicsPath p = gZvk4MusicFont->CreatePath_NoteDigit(G.get(), TZvk4Digit(ADigit), dfFace0,
                                                                       TGPSizeF(W, H));
        if (p)
        {
            // Puts the path's origin at the middle of the digit's cell, on the baseline.
            TQXGDIPlusPath::PathTranslate(p, X + W / 2.0f, Y0);
            TQXGDIPlusPath::PathFill(G.get(), p, 0xFF000000, true);
        }
        // Kept before the cursor moves on, because Articulated centres its mark over this digit.
        LastDigitX = X + W / 2.0f;
        // Moves on even when no path came back; 0.7 W of the step is the gap to the next digit.
        X += 1.7f * W;
    }
    void Digits(std::initializer_list<int> ADigits)
    {
        for (int d : ADigits)
            Digit(d);
    }
    // Places the symbol with its bounds starting at the cursor and moves past it.
    void Symbol(TZvk4Symbol& ASymbol)
    {
        // Updated before the bounds are read, since both the position and the step depend on them.
        ASymbol.Update(true);
        const TGPRectF b = ASymbol.Bounds();
        // The bounds are taken relative to the symbol's position, so subtracting b.X puts their
        // left edge 0.6 W past the cursor. With b.X = -1 the position moves 1 mm further right.
        ASymbol.SetPos(TGPPointF(X + 0.6f * W - b.X, Y0));
        ASymbol.Draw(G.get());
        // 1.2 W covers the gap of 0.6 W before the symbol and the same after it.
        X += b.Width + 1.2f * W;
    }
    // Expects a path already in its place on the sheet. Without a path nothing is drawn, but the
    // cursor still moves.
    void Path(const PGPGraphicsPath& APath, float AAdvance)
    {
        if (APath)
            TQXGDIPlusPath::PathFill(G.get(), APath, 0xFF000000, true);
        X += AAdvance;
    }
    void Barline(TZvk4BarlineStyle AStyle)
    {
        TrecZvk4SymbolBarline rec;
        rec.Initialize(AStyle);
        TZvk4SymbolBarline b(rec);
        Symbol(b);
    }
    void Meter(int AFenZi, int AFenMu)
    {
        TrecZvk4SymbolMeter rec;
        rec.Initialize(TrecZvk4Meter::Create(AFenZi, AFenMu), 1.0f);
        TZvk4SymbolMeter m(rec);
        Symbol(m);
    }
    void Key(int AMainKey, int AAccidental, int ADigit = 1)
    {
        TrecZvk4KeySignature key;
        key.MainKey = AMainKey;
        key.Accidental = AAccidental;
        key.DigitWithinOneIs = ADigit;
        TrecZvk4SymbolKeySignature rec;
        InitializeSymbolRecKeySignature(rec, key, 1.0f);
        TGPRectF bounds;
        float centerY = 0.0f;
        const PGPGraphicsPath p = CreatePath_KeySignature(rec, bounds, centerY, false);
        // The key's path is moved to the cursor here, whereas Tempo hands its position to the call
        // that creates the path.
        if (p)
            TQXGDIPlusPath::PathTranslate(p, X, Y0);
        Path(p, bounds.Width + 2.0f * W);
    }
    void Tempo(TZvk4TempoIsType AType, float ATempo)
    {
        TGPRectF bounds;
        float centerY = 0.0f;
        // Placed at half the digit height above the baseline, level with the middle of the digits.
        const PGPGraphicsPath p = CreatePath_Tempo(AType, TGPPointF(X, Y0 - H / 2.0f), bounds, ATempo, centerY, false);
        Path(p, bounds.Width + 2.0f * W);
    }
    void Articulated(int ADigit, TZvk4Articulation AArticulation)
    {
        Digit(ADigit);
        TZvk4SymbolArticulation a(AArticulation, 1.0f);
        a.Update(true);
        // The digit's top is at Y0 - H, so the mark sits 0.3 H above it.
        a.SetPos(TGPPointF(LastDigitX, Y0 - H - 0.3f * H));
        a.Draw(G.get());
    }
    // The ink of the band between the two heights.
    TGPRectF BandInk(float Top, float Bottom) const
    {
        const float k = cSheetDpi / 25.4f;
        // Start values that any dark pixel replaces; r still at -1 afterwards means the band has
        // no ink.
        int l = Sheet.width(), r = -1;
        for (int y = int(Top * k); y < int(Bottom * k); ++y)
            for (int x = 0; x < Sheet.width(); ++x)
                if (qGray(Sheet.pixel(x, y)) < 128)
                {
                    l = std::min(l, x);
                    r = std::max(r, x);
                }
        // Only left and right are measured; top and height are those of the band. The + 1 counts
        // the last inked pixel in full.
        return r < 0 ? TGPRectF() : TGPRectF(float(l) / k, Top, float(r - l + 1) / k, Bottom - Top);
    }

    // Declared before G and Guard: members are destroyed in reverse order, so the image outlives
    // the graphics that paints on it.
    QImage Sheet;
    PGPGraphics G;
    std::unique_ptr<TZvk4DestGraphicsGuard> Guard;
    float W = 0, H = 0, X = 0, Y0 = 0, LastDigitX = 0;
};

} // namespace

TEST_F(FigureSheetTest, WritesTheSheetOfAllFigures)
{
    // Row 1: every barline style between measures.
    StartRow(14.0f);
    Barline(blsRepeatStart);
    Digits({1, 2});
    Barline(blsNormal);
    Digits({3, 4});
    Barline(blsDashed);
    Digits({5, 6});
    Barline(blsRepeatEnd);
    Digits({5, 4});
    Barline(blsRepeatBoth);
    Digits({3, 2});
    Barline(blsDouble);
    Digits({1, 7});
    Barline(blsInvisible);
    Digits({6, 5});
    Barline(blsFinal);
    // The cursor after the last barline, used below as the right limit for the row's ink.
    const float row1Right = X;

    // Row 2: meters, each opening a measure; 100/4 draws nothing.
    StartRow(32.0f);
    for (const auto& m : {std::pair{2, 4}, {3, 4}, {6, 8}, {12, 8}, {3, 16}, {0, 4}, {100, 4}})
    {
        Meter(m.first, m.second);
        Digits({1, 3});
        Barline(blsNormal);
    }

    // Row 3: keys and tempos; a tempo of 1000 draws nothing.
    StartRow(48.0f);
    Key(0, 0);
    Key(3, 1);
    Key(6, -1);
    Key(4, 0, 5);
    Tempo(tit4th, 60.0f);
    Tempo(tit8th, 120.0f);
    Tempo(tit4thDot, 96.0f);
    Tempo(tit2th, 72.0f);
    Tempo(tit2thDot, 40.0f);
    Tempo(tit4th, 1000.0f);

    // Row 4: an accompaniment passage and the eight articulations.
    StartRow(64.0f);
    {
        TrecZvk4SymbolAccompMarker rec;
        rec.SetToDefault();
        TZvk4SymbolAccompMarker open(rec);
        Symbol(open);
        Digits({5, 6, 5});
        rec.aType = sctEnd;
        TZvk4SymbolAccompMarker close(rec);
        // Takes back the 0.6 W that Symbol puts in front, as the last digit has already left a gap
        // of 0.7 W.
        X -= 0.6f * W;
        Symbol(close);
    }
    X += 2.0f * W;
    for (int a = mfsaDunYin; a <= mfsaChanYin; ++a)
    {
        // The remainder keeps the digit within 1 to 7, starting again at 1 after 7.
        Articulated(1 + a % 7, TZvk4Articulation(a));
        X += 1.0f * W;
    }

    // Row 5: line breaks, a framed memo and a QR code with its annotation.
    StartRow(80.0f);
    Digits({1, 2, 3});
    {
        TrecZvk4SymbolReturn rec;
        rec.SetToDefault();
        TZvk4SymbolReturn normal(rec);
        Symbol(normal);
        Digits({4, 5});
        // The same record with this option set gives the second form of the line break.
        rec.PrivateOptions.bNewSection = true;
        TZvk4SymbolReturn section(rec);
        Symbol(section);
    }
    {
        TrecZvk4SymbolMemo rec;
        rec.SetToDefault();
        // The text holds a backslash followed by n, two characters, not a line feed.
        rec.PrivateOptions.SetABCText(QStringLiteral("Moderato\\nwith feeling"));
        rec.PrivateOptions.bWithFrame = true;
        rec.PrivateOptions.Align = matCenter;
        TZvk4SymbolMemo memo(rec);
        memo.Update(true);
        // Placed directly instead of through Symbol, which would put it on the baseline at 80; the
        // ink check of this row starts at the same height of 72.
        memo.SetPos(TGPPointF(X + 2.0f, 72.0f));
        memo.Draw(G.get());
        X += memo.Bounds().Width + 8.0f;
    }
    {
        TrecZvk4SymbolQRCode rec;
        rec.SetToDefault();
        rec.PrivateOptions.SetLink(QStringLiteral("https://example.org/songs/42?part=1,2"));
        rec.PrivateOptions.SetAnnotation(QStringLiteral("Listen"));
        TZvk4SymbolQRCode qr(rec);
        qr.Update(true);
        qr.SetPos(TGPPointF(X, 72.0f));
        qr.Draw(G.get());
    }

    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    // Without the environment variable the picture goes to the current directory.
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("ScoreFiguresSheet.png"));
    ASSERT_TRUE(Sheet.save(path)) << path.toStdString();

    // Every row has ink, and the rows stay in their bands (barlines reach 1.6 H above and
    // 0.5 H below the digits' baseline).
    const float bandTop[] = {14.0f - 2.0f * H, 32.0f - 2.5f * H, 48.0f - 2.0f * H, 64.0f - 2.5f * H};
    for (float top : bandTop)
        EXPECT_FALSE(BandInk(top, top + 2.4f * H).IsEmptyArea()) << top;
    // Barlines end 0.5 H below the baseline, so the strip from 0.55 H down to 3 mm must stay
    // white.
    EXPECT_TRUE(BandInk(14.0f + 0.55f * H, 14.0f + 3.0f).IsEmptyArea());
    EXPECT_LE(BandInk(14.0f - 1.6f * H, 14.0f).GetRight(), row1Right);
    // Row 5 is checked from 72 to 97.3 mm, where its memo and QR code are placed; ink anywhere in
    // that band is enough.
    EXPECT_FALSE(BandInk(72.0f, 72.0f + 25.3f).IsEmptyArea());
}
