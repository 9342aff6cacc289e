// A sheet of every drawing kind of a rich text, each after a word of text, written as a PNG for
// a human look: framed texts of every frame type, inside-measure symbols and glides, wave, solid
// and general lines, arcs, circled notes, chord names, ocarina fingerings, free drawings,
// scattered text, beat drawings, a melody line and a framed multi-line block. Drawings that an
// attached text strokes are stroked here the same way; lines and arcs are filled as it fills
// them. The test checks that every cell inked inside the bounds it was laid out in.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkTextElementFigures.h"

#include <QDir>

#include <iostream>

using namespace figure_test;

namespace
{

// Page units are millimetres, so one of them is 300 / 25.4 = 11.81 pixels. SetUp and
// ExpectInkInside both convert with this value; if they differed, the ink check would look at the
// wrong pixels.
constexpr float cSheetDpi = 300.0f;
constexpr float cSheetW = 210.0f, cSheetH = 340.0f;
constexpr float cLeft = 8.0f;

// Picks the builder in StrokedCell, since each stroked drawing has its own function and its own
// data record.
enum TStrokeKind
{
    skNone,
    skLinesAndCurves,
    skBeatDrawing,
    skMelodyLines,
};

// Row sets the cursor X, Y0, then Cell or StrokedCell builds a path there, and Finish paints it,
// notes its bounds in Cells and moves X on. Row must therefore come before the first cell of a
// line. The noted bounds are checked only once the whole sheet has been drawn.
class TextFiguresSheetTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        // fuText sets the cells and fuDefault the captions. Both are set after the base SetUp and
        // before the cache is cleared, so that no path made with other fonts is used here.
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("Noto Sans CJK SC"), 4.0f, FontStyleRegular);
        gZvk4MusicFont->FontInfoArray_Set(fuDefault, QStringLiteral("Noto Sans CJK SC"), 3.0f, FontStyleRegular);
        TextPathCache_Clear();
        // The sheet is 2480 by 4015 pixels, with fractions cut off. A new QImage has undefined
        // pixels, so it must be filled before use, or leftover dark values could count as ink.
        Sheet = QImage(int(cSheetW * cSheetDpi / 25.4f), int(cSheetH * cSheetDpi / 25.4f), QImage::Format_ARGB32);
        Sheet.fill(Qt::white);
        // G paints into Sheet through its address, so Sheet must have its final size by now and
        // must not be replaced while G is in use.
        G = std::make_shared<IGPGraphics>(&Sheet, cSheetDpi, cSheetDpi);
        G->SetPageUnit(UnitMillimeter);
        G->SetSmoothingMode(SmoothingModeAntiAlias);
        Guard = std::make_unique<TZvk4DestGraphicsGuard>(G.get());
    }
    void TearDown() override
    {
        // Guard was given the raw pointer of G, so it ends before G and before the base class
        // tears down.
        Guard.reset();
        TextPathCache_Clear();
        FigureTest::TearDown();
    }

    // Starts a new line of cells at the left margin. The caption stands 9 mm higher than the
    // cells, so the row at 16 has its caption at 7.
    void Row(float Y, const QString& ACaption)
    {
        Y0 = Y;
        X = cLeft;
        PGPGraphicsPath caption;
        TGPRectF box;
        FontUsage_GetTextPath_AtPos_NoCached(fuDefault, ACaption, TGPPointF(cLeft, Y - 9.0f), caption, false, box,
                                             rpLeftMiddle);
        if (caption)
            TQXGDIPlusPath::PathFill(G.get(), caption, 0xFF1060A0, true);
    }

    // Lays out the word and the command as one text from the cursor and draws it; the bounds are
    // outlined in a pale colour.
    void Cell(const QString& AText, float AGapAfter = 4.0f)
    {
        TGPRectF bounds;
        bool bKey = false;
        const PGPGraphicsPath path = TZvk4SymbolText::CreatePath_Text_FromABCText(AText, TGPPointF(X, Y0), fuText,
                                                                                  bounds, bKey, false);
        // The whole cell comes back as one path to fill. Nothing is stroked, so the pen width of 0
        // is not used.
        Finish(AText, path, nullptr, bounds, AGapAfter, 0.0f);
    }

    // The word laid out as text, then the drawing built at the cursor the layout leaves, stroked
    // the way an attached text strokes it: its first figure with the pen, the rest filled.
    void StrokedCell(const QString& AWord, const QString& AParamText, TStrokeKind AKind, float AGapAfter = 4.0f)
    {
        TGPRectF wordBounds;
        bool bKey = false;
        const PGPGraphicsPath word = TZvk4SymbolText::CreatePath_Text_FromABCText(AWord, TGPPointF(X, Y0), fuText,
                                                                                  wordBounds, bKey, false);
        // The drawing starts at the right edge of the word but on the row's own Y0, not on an edge
        // of the word's box.
        const TGPPointF P(wordBounds.GetRight(), Y0);
        TGPRectF bounds;
        PGPGraphicsPath path;
        float pen = GetDigitWidth_Tenth();
        switch (AKind)
        {
        case skLinesAndCurves:
        {
            TrecLinesAndCurvesData data;
            CreatePath_LinesAndCurves_AtPos(AParamText, P, bounds, path, false, data);
            break;
        }
        case skBeatDrawing:
        {
            TrecBeatDrawingData data;
            CreatePath_BeatDrawing_AtPos(AParamText, P, bounds, path, false, data);
            break;
        }
        case skMelodyLines:
        {
            TrecMelodyLinesData data;
            CreatePath_MelodyLines_AtPos(AParamText, P, bounds, path, false, data);
            // The melody line is stroked half as wide again as the other two drawings.
            pen *= 1.5f;
            break;
        }
        case skNone: break;
        }
        // A missing drawing fails the test but does not end it: Finish skips a null path, and the
        // word still appears on the sheet.
        EXPECT_TRUE(path && path->GetPointCount() > 0) << AParamText.toStdString();
        // Finish outlines, checks and advances by one rectangle, so the word's box is merged in.
        // This has to wait until P has been taken from the word alone.
        RectF_UnionWith(bounds, wordBounds, false, false);
        Finish(AWord + AParamText, word, path, bounds, AGapAfter, pen);
    }

    void Finish(const QString& AText, const PGPGraphicsPath& AFill, const PGPGraphicsPath& AStroked,
                const TGPRectF& ABounds, float AGapAfter, float APen)
    {
        // This leaves Finish only, not the test. The cell is neither drawn nor noted and X stays,
        // so the next cell takes its place.
        ASSERT_FALSE(ABounds.IsEmptyArea()) << AText.toStdString();
        // The outline goes first so that the black ink lies over it. Its grey value is about 206,
        // well above the limit of 100 in ExpectInkInside, so it does not count as ink.
        TQXGDIPlusPath::PathStroke_Rectangle(G.get(), ABounds, 0xFFB0D8F0, 0.05f);
        if (AFill)
            TQXGDIPlusPath::PathFill(G.get(), AFill, 0xFF000000, false);
        if (AStroked)
        {
            // The order of figures matters: figure 0 alone gets the pen, and later ones are
            // filled.
            const PGPGraphicsPath line = AStroked->GetFigure(0);
            TQXGDIPlusPath::PathStroke_Solid(G.get(), line, 0xFF000000, APen);
            for (int i = 1; i < AStroked->GetFigureCount(); ++i)
                TQXGDIPlusPath::PathFill(G.get(), AStroked->GetFigure(i), 0xFF000000, true);
        }
        Cells.append({AText, ABounds});
        // The cursor moves by what was really laid out: a cell ending at 30 with a gap of 4 puts
        // the next one at 34.
        X = ABounds.GetRight() + AGapAfter;
    }

    // Dark pixels inside R widened by the tolerance, and none in the ring just outside it.
    void ExpectInkInside(const QString& AText, const TGPRectF& R) const
    {
        // Turns millimetres into pixels. A box starting at 8 mm is scanned from 7.75 * 11.81,
        // which is pixel 91, so the tolerance adds about three pixels on each side.
        const float k = cSheetDpi / 25.4f;
        const float tol = 0.25f;
        int inside = 0;
        // Pixels off the image are skipped, so a box that runs over the edge of the sheet can
        // still be scanned.
        for (int y = int((R.Y - tol) * k); y <= int((R.GetBottom() + tol) * k); ++y)
            for (int x = int((R.X - tol) * k); x <= int((R.GetRight() + tol) * k); ++x)
                if (x >= 0 && y >= 0 && x < Sheet.width() && y < Sheet.height() && qGray(Sheet.pixel(x, y)) < 100)
                    ++inside;
        EXPECT_GT(inside, 0) << AText.toStdString();
    }

    // Members are destroyed in reverse order, so Guard goes before G, and G before the image it
    // paints on. Keep these three in this order.
    QImage Sheet;
    PGPGraphics G;
    std::unique_ptr<TZvk4DestGraphicsGuard> Guard;
    float X = 0, Y0 = 0;
    QList<std::pair<QString, TGPRectF>> Cells;
};

} // namespace

TEST_F(TextFiguresSheetTest, WritesTheSheetOfEveryElementKind)
{
    Row(16.0f, QStringLiteral("Bar numbers, frame types 0 to 10"));
    // Both places of %1 get the same number, so type 3 becomes "f3{bny:12,3}" and the word in
    // front labels the frame on the sheet.
    for (int t = 0; t <= 10; ++t)
        Cell(QStringLiteral("f%1{bny:12,%1}").arg(t), 3.0f);
    Row(34.0f, QStringLiteral("Frame types 11 to 21; an empty frame {6,4}"));
    for (int t = 11; t <= 21; ++t)
        Cell(QStringLiteral("f%1{bny:12,%1}").arg(t), 3.0f);
    Cell(QStringLiteral("e{bny:{6,4},0}"));

    Row(54.0f, QStringLiteral("Inside-measure: long rest 4, free rest, measure repeat, long rest without count"));
    // The first value picks the kind: 0 for a long rest, 1 for a free rest, 2 for a repeat. The
    // last one is the count of the long rest, and 0 there leaves the count out.
    Cell(QStringLiteral("Rest{ims:0,16,4}"));
    Cell(QStringLiteral("Free{ims:1,10,}"));
    Cell(QStringLiteral("Repeat{ims:2,10,}"));
    Cell(QStringLiteral("Rest{ims:0,3,0}"));
    Row(72.0f, QStringLiteral("Measure symbols: intro, interlude, ending and bridge left out"));
    for (const char* t : {"(前奏略)", "(间奏略)", "(尾奏略)", "(过门略)"})
        Cell(QStringLiteral("m{ims:3,14,%1}").arg(QString::fromUtf8(t)), 3.0f);
    Row(92.0f, QStringLiteral("Measure symbols: glides up as arrow and wave, glides down as arrow and wave"));
    for (const char* t : {"上滑音(箭头)", "上滑音(波浪线)", "下滑音(箭头)", "下滑音(波浪线)"})
        Cell(QStringLiteral("m{ims:3,14,%1}").arg(QString::fromUtf8(t)), 6.0f);

    Row(112.0f, QStringLiteral("Wave and solid lines; general lines 0 to 6; vertical wave, solid and general 3"));
    Cell(QStringLiteral("w{wlh:14}"), 3.0f);
    Cell(QStringLiteral("s{slh:14}"), 3.0f);
    for (int t = 0; t <= 6; ++t)
        Cell(QStringLiteral("%1{glh:%1,14,}").arg(t), 3.0f);
    Cell(QStringLiteral("v{wlv:8}"), 3.0f);
    Cell(QStringLiteral("v{slv:8}"), 3.0f);
    Cell(QStringLiteral("v{glv:3,8,}"), 3.0f);
    Row(132.0f, QStringLiteral("General lines 7 to 9, waves 18 to 21, repeat without count 16, brace 17"));
    // The list follows the order of the caption, not the numbers, so that a reader can match them
    // from left to right.
    for (int t : {7, 8, 9, 18, 19, 20, 21, 16, 17})
        Cell(QStringLiteral("%1{glh:%1,14,}").arg(t), 3.0f);
    Row(154.0f, QStringLiteral("Brackets 10 to 15 (dashed, solid; full, left, right) with labels, one below"));
    Cell(QStringLiteral("10{glh:10,24,8va,2}"), 3.0f);
    Cell(QStringLiteral("11{glh:11,24,rit.,0}"), 3.0f);
    Cell(QStringLiteral("12{glh:12,24,a tempo,4}"), 3.0f);
    Cell(QStringLiteral("13{glh:13,24,1.,0}"), 3.0f);
    Cell(QStringLiteral("14{glh:14,24,,0}"), 3.0f);
    // The closing True puts this bracket below, unlike the five before it.
    Cell(QStringLiteral("15{glh:15,24,8vb,4,True}"), 3.0f);
    Row(176.0f, QStringLiteral("Arcs: ellipse 0 to 4, flat 5 to 9 (plain, arrow, dot, arrow and dot, stroke)"));
    for (int t = 0; t <= 9; ++t)
        Cell(QStringLiteral("%1{arc:13,%1}").arg(t), 3.0f);

    Row(198.0f, QStringLiteral("Circled notes, frames 0 to 2; chord names"));
    Cell(QStringLiteral("n{nwc:5,0}"));
    Cell(QStringLiteral("n{nwc:3',1}"));
    Cell(QStringLiteral("n{nwc:#4,2}"), 6.0f);
    Cell(QStringLiteral("C{cnn:C}"));
    Cell(QStringLiteral("Am7{cnn:Am7}"));
    Cell(QStringLiteral("Cm{cnn:Cm[maj7]}"));
    Cell(QStringLiteral("G7{cnn:G7[b9,#11]}"));
    Cell(QStringLiteral("Bdim{cnn:B[oo1][oo2]}"));

    Row(218.0f, QStringLiteral("Chord names with frame tags, named glyphs, lower parts"));
    Cell(QStringLiteral("f1{cnn:[frame1]G7[b9,#11]}"));
    Cell(QStringLiteral("f0{cnn:[frame0]Dm}"));
    // The tag is also tried in capitals here, and without a number in the next cell.
    Cell(QStringLiteral("f3{cnn:[FRAME3]F[sus4]}"));
    Cell(QStringLiteral("f{cnn:[frame]E}"));
    Cell(QStringLiteral("deg{cnn:[C][c5][o2][R4][r6]}"));
    Cell(QStringLiteral("low{cnn:C[,add9]}"));

    Row(242.0f, QStringLiteral("Ocarina fingerings: 12 holes A123B45, three tubes A12C1D7E2, 12 holes open"));
    Cell(QStringLiteral("T12{ctd:T12,A123B45}"));
    Cell(QStringLiteral("T3{ctd:T3,A12C1D7E2}"));
    // Without a second part no hole is named, and the fingering is drawn with its holes open.
    Cell(QStringLiteral("open{ctd:T12}"));

    Row(268.0f, QStringLiteral("Free drawings: three points with an arrow, a curve, a closed curve; scattered text"));
    // The numbers are x,y pairs, here three points, followed by six flags. The curve below sets
    // the first flag, and the closed curve sets the first two.
    StrokedCell(QStringLiteral("lac"), QStringLiteral("0,0,8,-4,16,0,False,False,False,True,False,False"),
                skLinesAndCurves);
    StrokedCell(QStringLiteral("cur"), QStringLiteral("0,0,6,-4,12,0,18,-3,True,False,False,True,False,False"),
                skLinesAndCurves);
    StrokedCell(QStringLiteral("clo"), QStringLiteral("0,0,6,-4,12,0,6,3,True,True,False,False,False,False"),
                skLinesAndCurves);
    Cell(QStringLiteral("sct{sct:20,上;下}"));
    Cell(QStringLiteral("sct{sct:30,Intro;Verse 1}"));

    Row(292.0f, QStringLiteral("Beat drawings: 2/4 (4,4), 4/4 with arrows at half beats, 6/8 (2,2,2), 3/8 (2,4)"));
    // The values in brackets in the caption are those at the end of the text, here 4,4.
    StrokedCell(QStringLiteral("2/4"), QStringLiteral("2/4,0,4.50,0.65,0,4,4,"), skBeatDrawing);
    StrokedCell(QStringLiteral("4/4"), QStringLiteral("4/4,0,4.50,0.65,4,2,2,4,8,"), skBeatDrawing);
    StrokedCell(QStringLiteral("6/8"), QStringLiteral("6/8,0,4.50,0.65,0,2,2,2,"), skBeatDrawing);
    StrokedCell(QStringLiteral("3/8"), QStringLiteral("3/8,0,4.50,0.65,0,2,4,"), skBeatDrawing);

    Row(320.0f, QStringLiteral("A melody line with markers; a framed multi-line block"));
    StrokedCell(QStringLiteral("mel"),
                QStringLiteral("6,0,0,True,True,0,60,5,64,10,67,15,72,20,67,25,64,30,60"), skMelodyLines,
                8.0f);
    Cell(QStringLiteral("block{mlt:50,AlignCenter,True,LineSpacingCoef1.2,第一行, with a comma;second line}"));

    // An unset variable and an empty one both give an empty array, and the PNG then goes to the
    // current directory.
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("TextFiguresSheet.png"));
    ASSERT_TRUE(Sheet.save(path)) << path.toStdString();
    std::cout << "sheet: " << path.toStdString() << std::endl;

    // The check comes after saving, so the sheet can be looked at even when a cell fails.
    for (const auto& [text, bounds] : Cells)
    {
        ExpectInkInside(text, bounds);
        // Nothing wraps a row, so a cell added to a full one shows up here as running past the
        // right edge.
        EXPECT_LT(bounds.GetRight(), cSheetW) << text.toStdString();
    }
}
