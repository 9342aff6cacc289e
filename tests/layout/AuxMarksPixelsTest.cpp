// The screen's auxiliary marks on a rendered page, probed by the colour of their pixels: line
// tags, bar numbers in the colours of their measures' duration verdicts, the frame round a
// measure of a big duration error, "*" at a locked spacing, page-break guides, the numbers of a
// custom play order, the underline under the first of two barlines in a row, the clicked-item
// frame of the health check-up. The page with the marks goes to AuxMarks.png in $SOVERSE_ARTIFACTS_DIR or
// the working folder: look at it when a mark changes.

#include "tests/support/LaidOutScore.h"
#include "tests/tools/render_page.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TrecZvk5CustomPlayOrderItem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>

namespace
{
// Renders scores at 150 dpi and decides by pixel colour whether a mark stands where the model puts
// it. RenderMarks draws the first page of the fixture; its callback gets the model, stores the
// duration verdicts and gathers the expected places in a TPlaces, whose rectangles the tests then
// probe with InksIn and MainInk. Other tests write a small score to a temporary folder or call one
// drawing method on a blank image. Places are in millimetres until Px turns them into pixels. The
// drawing settings in References_Current() are shared, so tests that change them keep a copy to
// put back.
constexpr float cDpi = 150.0f;
const QString Fixture = QStringLiteral(SOVERSE_TEST_DATA_DIR "/render/aux_marks.zvkabc");

enum TInk
{
    ikPaper,
    ikGrey,
    ikBlue,
    ikRed,
    ikPurple,
    ikBlack,
};

// Sorts a colour coarsely, so that blended edges of a stroke still count as its ink. The order of
// the tests matters: the first that fits wins, and what fits none ends as black or grey.
TInk InkOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // Faint ink counts as paper too: (240,240,240) is paper here, which is why the guide-line test
    // has its own, finer check.
    if (std::min({r, g, b}) > 235)
        return ikPaper;
    // Purple goes before blue and red. (150,50,210) passes here with 150 - 50 = 100, but would
    // also pass the blue test with 210 - 150 = 60.
    if (std::min(r, b) - g > 40)
        return ikPurple;
    if (b - std::max(r, g) > 50)
        return ikBlue;
    if (r - std::max(g, b) > 50)
        return ikRed;
    // Weak tints land here as well: (200,200,240) leads by just 40 in blue, so it is grey.
    return std::max({r, g, b}) < 100 ? ikBlack : ikGrey;
}

// Gives the pixel that holds a place: 210 mm is 1240.16 pixels, so 1240. Rounding down, not
// towards zero, keeps places left of the page negative, and InksIn then clips them.
int Px(float AMM)
{
    return int(std::floor(AMM * cDpi / 25.4f));
}

// The pixels of each ink within the rectangle (millimetres).
std::map<TInk, int> InksIn(const QImage& AImage, const TGPRectF& R)
{
    // An ink that does not occur has no entry; callers index the result with [], which yields 0
    // for it.
    std::map<TInk, int> Count;
    // Both ends are included and clipped to the image, so a strip thinner than a pixel still
    // covers one row if it lies on the page.
    for (int y = std::max(0, Px(R.Y)); y <= std::min(AImage.height() - 1, Px(R.GetBottom())); ++y)
        for (int x = std::max(0, Px(R.X)); x <= std::min(AImage.width() - 1, Px(R.GetRight())); ++x)
            ++Count[InkOf(AImage.pixel(x, y))];
    return Count;
}

// The coloured ink that most pixels of the rectangle have; paper when none.
TInk MainInk(const QImage& AImage, const TGPRectF& R)
{
    TInk Best = ikPaper;
    int BestCount = 0;
    // The map runs in the order of TInk and the comparison is strict, so on a tie the ink listed
    // earlier wins.
    for (const auto& [Ink, Count] : InksIn(AImage, R))
        if (Ink != ikPaper && Count > BestCount)
        {
            Best = Ink;
            BestCount = Count;
        }
    return Best;
}

// Moves each side outwards by D; a negative D shrinks, so 60 x 20 with -1 becomes 58 x 18.
TGPRectF Grown(const TGPRectF& R, float D)
{
    return TGPRectF(R.X - D, R.Y - D, R.Width + 2.0f * D, R.Height + 2.0f * D);
}

// Where the fixture's marks stand, read from its model while it is drawn.
struct TPlaces
{
    std::map<int, TZvk4DVErrorType> Verdicts; // measures 3 and 4 (0-based)
    QList<TGPRectF> BarNumbers;               // every measure's number
    QList<QList<TGPRectF>> LineTexts;         // number, then tags, of each line
    TGPRectF BigErrorNotes;
    TGPRectF LockedMark;
    bool bLocked = false;
    // Under the first barline of the pair, 1 mm below it: both ends of the 3 mm underline.
    QList<TGPRectF> PairUnderlineEnds;
    // Counts the findings with cause 1. PairUnderlineEnds keeps the last one's boxes, so tests ask
    // for a count of 1 before they use them.
    int PairCount = 0;
};

// Renders page 1 of the fixture with the marks; the measures get the duration verdicts the
// rules check gives them.
QImage RenderMarks(TPlaces& APlaces, const std::function<void(TrecZvk4References_AuxInfo&)>& AAux = {})
{
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    const TrecZvk4References_AuxInfo Saved = Aux;
    // Starting from the defaults keeps earlier changes to the shared settings out of the picture;
    // AAux comes after them, so its changes hold.
    Aux.SetToDefault();
    Aux.SetVisibleToDefault();
    if (AAux)
        AAux(Aux);
    QImage Image;
    QString Error;
    const bool bOk = RenderPageToImage(
        Fixture, 0, cDpi, Image, Error, true,
        [&](TZvk4SimpleBuffer& M)
        {
            for (int m = 0; m < M.Measure_GetCount(); ++m)
            {
                TrecZvk4MeasureInfoItem& Item = M.MeasureInfoArray[m];
                // The verdict is written into the model, not just noted, because the colours of
                // the bar numbers depend on it.
                Item.ErrorType = Item.GetErrorType(false);
                APlaces.Verdicts[m] = Item.ErrorType;
                PGPGraphicsPath Path;
                TGPRectF B;
                // A number hangs off the first symbol of its measure by an offset held in digit
                // units. It is read from Aux here, while the settings of this drawing are still in
                // force.
                const TGPPointF P = PointF_Add(M.Basic_GetSymbol(Item.BasicIndexRange.StartIndex)->Pos(),
                                               PointF_DigitUnitsToMM(Aux.BarNumber_OffsetCoef));
                FontUsage_GetCachedTextPath_AtLT(fuAuxInfo, M.GetBarNumberOfMeasure(m), P, Path, true, B);
                APlaces.BarNumbers.append(B);
            }
            // Measure 4 is the one the first test expects to have the big error.
            APlaces.BigErrorNotes = M.Measure_GetBounds_Note(4);
            for (int l = 0; l < M.Line_GetCount(); ++l)
            {
                // Row l belongs to line l, the line number first. The fixture must not have more
                // lines than there are rows here.
                const QStringList Texts[] = {{"1", "B", "S1"}, {"2", "B", "I", "S2"}, {"3", "S2"}};
                QList<TGPRectF> Boxes;
                // The texts stand end to end from the page's left edge: each box starts at the
                // right edge of the one before, so a wrong width shifts all later boxes.
                float X = 0.0f;
                for (const QString& T : Texts[l])
                {
                    PGPGraphicsPath Path;
                    TGPRectF B;
                    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, T, TGPPointF(X, M.LineInfoArray[l].GetDigitMiddle()),
                                                      Path, true, B, rpLeftMiddle);
                    Boxes.append(B);
                    X = B.GetRight();
                }
                APlaces.LineTexts.append(Boxes);
            }
            // Index 26 is tied to the fixture's content; bLocked lets a test notice when the
            // symbol there is no longer the locked one.
            TZvk4Symbol* Locked = M.Basic_GetSymbol(26);
            APlaces.bLocked = Locked->AWCoefIsLocked();
            const TGPRectF B = Locked->BoundsWithPos();
            // A strip 1.5 mm wide beginning at the symbol's right edge, from 1 mm above its top to
            // 1 mm below that top.
            APlaces.LockedMark = TGPRectF(B.GetRight(), B.Y - 1.0f, 1.5f, 2.0f);
            for (const TrecZvk4RulesCheckItem_Barline& Item : M.RulesCheckResult_ErrorArray_Barline)
                if (Item.Cause == 1)
                {
                    ++APlaces.PairCount;
                    const TGPRectF Bar = M.Basic_GetSymbol(Item.SymbolIndex)->BoundsWithPos();
                    // The underline reaches 1.5 mm to each side of CX. The boxes cover 1.0 to 1.4
                    // mm out, so they lie just inside its ends, with 0.3 mm of play above and
                    // below.
                    const float CX = Bar.X + Bar.Width / 2.0f, Y = Bar.GetBottom() + 1.0f;
                    APlaces.PairUnderlineEnds = {TGPRectF(CX - 1.4f, Y - 0.3f, 0.4f, 0.6f),
                                                 TGPRectF(CX + 1.0f, Y - 0.3f, 0.4f, 0.6f)};
                }
        });
    // Put back before the result is checked, so a failed rendering also leaves the shared settings
    // as they were.
    Aux = Saved;
    // An ASSERT cannot stand here, as it returns without a value; callers find a failure through
    // the image or the collected places.
    EXPECT_TRUE(bOk) << Error.toStdString();
    return Image;
}
} // namespace

TEST(AuxMarksPixelsTest, LineTagsBarNumbersFrameAndLockedMark)
{
    TPlaces At;
    const QImage Image = RenderMarks(At);
    ASSERT_FALSE(Image.isNull());
    // The loops below index fixed tables for 8 measures and 3 lines, so these sizes have to hold
    // first.
    ASSERT_EQ(At.BarNumbers.size(), 8);
    ASSERT_EQ(At.LineTexts.size(), 3);
    EXPECT_EQ(At.Verdicts[3], detMaybe);
    EXPECT_EQ(At.Verdicts[4], detBigError);
    ASSERT_TRUE(At.bLocked);
    const QByteArray Dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Path = QDir(Dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Dir))
                             .filePath(QStringLiteral("AuxMarks.png"));
    ASSERT_TRUE(Image.save(Path)) << Path.toStdString();
    std::cout << "page: " << Path.toStdString() << std::endl;

    // Line 2 of the second song ends with a return in an indented, unjustified paragraph.
    const TInk LineInks[3][4] = {{ikGrey, ikBlue, ikGrey}, {ikGrey, ikBlue, ikBlue, ikGrey}, {ikGrey, ikGrey}};
    // Lines have 3, 4 and 2 texts. The inner loop stops at the collected count, so the unused
    // slots of LineInks, which are ikPaper, are not compared.
    for (int l = 0; l < 3; ++l)
        for (int t = 0; t < At.LineTexts[l].size(); ++t)
            EXPECT_EQ(MainInk(Image, At.LineTexts[l][t]), LineInks[l][t]) << "line " << l << " text " << t;

    for (int m = 0; m < 8; ++m)
    {
        // Blue goes with detMaybe on measure 3, red with detBigError on measure 4; the other
        // numbers stay grey.
        const TInk Want = m == 3 ? ikBlue : m == 4 ? ikRed : ikGrey;
        EXPECT_EQ(MainInk(Image, At.BarNumbers[m]), Want) << "measure " << m;
    }

    // The dashed frame 1 mm round the notes of the big error: its left edge, clear of the notes.
    const TGPRectF Frame = Grown(At.BigErrorNotes, 1.0f);
    // The strip is 0.4 mm wide and centred on the edge. The line is dashed, so a few red pixels
    // are enough.
    const TGPRectF LeftEdge(Frame.X - 0.2f, Frame.Y, 0.4f, Frame.Height);
    EXPECT_GT(InksIn(Image, LeftEdge)[ikRed], 3);
    EXPECT_EQ(MainInk(Image, At.LockedMark), ikBlue);

    // The narrow barline's underline still runs 1.5 mm to each side of its centre.
    ASSERT_EQ(At.PairCount, 1);
    for (const TGPRectF& End : At.PairUnderlineEnds)
        EXPECT_GT(InksIn(Image, End)[ikRed], 0);
}

// The switch takes away the frame and the underline but not the verdict colours of the numbers.
TEST(AuxMarksPixelsTest, WithoutRulesCheckMarksTheBarNumbersKeepTheirColours)
{
    TPlaces At;
    const QImage Image = RenderMarks(At, [](TrecZvk4References_AuxInfo& A) { A.bShowRulesCheckMarker = false; });
    ASSERT_EQ(At.BarNumbers.size(), 8);
    EXPECT_EQ(MainInk(Image, At.BarNumbers[3]), ikBlue);
    EXPECT_EQ(MainInk(Image, At.BarNumbers[4]), ikRed);
    const TGPRectF Frame = Grown(At.BigErrorNotes, 1.0f);
    EXPECT_EQ(InksIn(Image, TGPRectF(Frame.X - 0.2f, Frame.Y, 0.4f, Frame.Height))[ikRed], 0);
    // The finding is still in the model with its marks off, so the empty boxes below really are
    // the places of an underline.
    ASSERT_EQ(At.PairCount, 1);
    for (const TGPRectF& End : At.PairUnderlineEnds)
        EXPECT_EQ(InksIn(Image, End)[ikRed], 0);
}

TEST(AuxMarksPixelsTest, EachFlagTakesItsMarksAway)
{
    struct TCase
    {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; RenderMarks
        // takes it as a std::function.
        void (*Set)(TrecZvk4References_AuxInfo&);
        bool bLineTexts;
        bool bBarNumbers;
        bool bLocked;
    };
    const TCase Cases[] = {
        {"none", [](TrecZvk4References_AuxInfo& A) { A.SetVisibleToNone(); }, false, false, false},
        {"no line numbers", [](TrecZvk4References_AuxInfo& A) { A.LineNumber_bDraw = false; }, false, true, true},
        {"no bar numbers", [](TrecZvk4References_AuxInfo& A) { A.BarNumber_bDraw = false; }, true, false, true},
        {"no locked marks", [](TrecZvk4References_AuxInfo& A) { A.AWCeofLockedMarker_bDraw = false; }, true, true,
         false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TPlaces At;
        const QImage Image = RenderMarks(At, c.Set);
        ASSERT_EQ(At.LineTexts.size(), 3);
        // Text 0 is the line number and text 2 the tag "I". Both follow the same flag, so
        // LineNumber_bDraw governs the tags too.
        EXPECT_EQ(MainInk(Image, At.LineTexts[1][0]) != ikPaper, c.bLineTexts);
        EXPECT_EQ(MainInk(Image, At.LineTexts[1][2]) != ikPaper, c.bLineTexts);
        EXPECT_EQ(MainInk(Image, At.BarNumbers[3]) != ikPaper, c.bBarNumbers);
        EXPECT_EQ(MainInk(Image, At.LockedMark) == ikBlue, c.bLocked);
    }
}

// Draws the marks alone on a blank image, without the notes, so any ink found in a probe comes
// from a mark.
TEST(AuxMarksPixelsTest, LinesOutOfSightGetNoMarks)
{
    const TLaidOutScore Score(Fixture, cDpi);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->Line_GetCount(), 3);
    // The view shows the page down to the middle of the second line.
    M->PageRectArray_View = {TGPRectF(0.0f, 0.0f, 210.0f, 297.0f)};
    const TGPRectF Line1 = M->LineInfoArray[1].Bounds.Black;
    M->ScoreArea = TGPRectF(0.0f, 0.0f, 210.0f, Line1.Y + Line1.Height / 2.0f);

    // One pixel more than Px gives, so that the pixel holding the far edge exists: 1241 x 1754.
    QImage Image(Px(210.0f) + 1, Px(297.0f) + 1, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    {
        IGPGraphics g(&Image, cDpi, cDpi);
        // Declared after g, so it is destroyed first, while g still exists. The block ends both
        // before the pixels are read.
        TZvk4DestGraphicsGuard Dest(&g, true);
        M->Draw_AuxInfo_3(&g, 0);
    }
    for (int l = 0; l < 3; ++l)
    {
        const TrecZvk4LineInfoItem& Line = M->LineInfoArray[l];
        const TGPRectF Numbers(0.0f, Line.GetDigitMiddle() - 1.5f, 15.0f, 3.0f);
        EXPECT_EQ(MainInk(Image, Numbers) != ikPaper, l < 2) << l;
        const int FirstMeasure = Line.MeasureIndexRange.StartIndex;
        const TGPPointF BarNumber = M->Basic_GetSymbol(M->MeasureInfoArray[FirstMeasure].BasicIndexRange.StartIndex)->Pos();
        // The box spans 2 to 8 mm above the position of the measure's first symbol, where its bar
        // number is expected.
        EXPECT_EQ(MainInk(Image, TGPRectF(BarNumber.X - 2.0f, BarNumber.Y - 8.0f, 6.0f, 6.0f)) != ikPaper, l < 2) << l;
    }
}

TEST(AuxMarksPixelsTest, A4GuidesOfASingleLongPage)
{
    struct TCase
    {
        int Pages;
        float Width, Height, MarginTop;
        QList<float> Want;
    };
    // With a top margin of 20 the first guide is at 297 - 20 = 277 and the next one 297 - 2 * 20 =
    // 257 further, at 534; another would be at 791, past the page's 600. A page of plain A4
    // height, another width or a second page gives no guides.
    const TCase Cases[] = {
        {1, 210.0f, 600.0f, 20.0f, {277.0f, 534.0f}},
        {1, 210.0f, 600.0f, 148.5f, {}}, // a step of 0
        {1, 210.0f, 600.0f, 150.0f, {}}, // a step below 0
        {1, 210.0f, 297.0f, 20.0f, {}},
        {1, 211.0f, 600.0f, 20.0f, {}},
        {2, 210.0f, 600.0f, 20.0f, {}},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(TZvk4SimpleBuffer::PageBreakMarker_GetA4GuideArray(c.Pages, c.Width, c.Height, c.MarginTop), c.Want)
            << c.Pages << " " << c.Width << "x" << c.Height << " top " << c.MarginTop;
}

TEST(AuxMarksPixelsTest, GuideLinesAreDrawnAtTheA4Ends)
{
    QTemporaryDir Dir;
    // The margin of 20 gives guides; 150 makes the step 297 - 300 = -3 and must give none, and the
    // drawing must still come to an end.
    for (const float Top : {20.0f, 150.0f})
    {
        SCOPED_TRACE(Top);
        const QString File = Dir.filePath(QStringLiteral("long.zvkabc"));
        {
            // The block closes the file before it is rendered. Truncate matters because the second
            // pass writes to the same name.
            QFile Out(File);
            ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            Out.write(QStringLiteral(".Options\r\nPaper = 210, 600, 20, 20, %1, 20\r\n\r\n.Title\r\nTitle = Long\r\n"
                                     "KeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n1 2 3 4 |]\r\n")
                          .arg(Top)
                          .toUtf8());
        }
        QImage Image;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(File, 0, cDpi, Image, Error, true)) << Error.toStdString();
        ASSERT_NEAR(Image.height(), Px(600.0f), 1);
        // A faint grey row across the page, looked for in the margin where nothing else is drawn.
        auto GreyRow = [&](float Y)
        {
            // Looks 0.3 mm to each side to allow for rounding: for 277 mm that is pixel rows 1634
            // to 1637.
            for (int y = Px(Y - 0.3f); y <= Px(Y + 0.3f); ++y)
            {
                int Faint = 0;
                for (int x = Px(2.0f); x <= Px(17.0f); ++x)
                {
                    const QRgb c = Image.pixel(x, y);
                    // Needs equal channels and a value below 250, so it sees greys that InkOf
                    // would call paper.
                    Faint += qRed(c) < 250 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
                }
                // From 2 to 17 mm there are 90 columns, and more than 44 of them must be faint, so
                // stray pixels do not make a line.
                if (Faint > (Px(17.0f) - Px(2.0f)) / 2)
                    return true;
            }
            return false;
        };
        EXPECT_EQ(GreyRow(277.0f), Top == 20.0f);
        EXPECT_EQ(GreyRow(534.0f), Top == 20.0f);
        // A place between the two guides, to show that GreyRow does not find a line just anywhere.
        EXPECT_FALSE(GreyRow(400.0f));
    }
}

TEST(AuxMarksPixelsTest, CustomPlayRepeatCountStandsLeftOfTheFirstSelectedMeasureOnly)
{
    const TLaidOutScore Score(Fixture, cDpi);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    TrecZvk5DisplayOption_CustomPlay& Option = References_Current().DisplayOption_CustomPlay;
    const TrecZvk5DisplayOption_CustomPlay Saved = Option;
    // The count belongs to the shared display options, so the old ones are put back right after
    // the drawing, before any check.
    Option.SelectedRepeatCount = 2;

    QImage Image(Px(210.0f) + 1, Px(297.0f) + 1, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    {
        IGPGraphics g(&Image, cDpi, cDpi);
        TZvk4DestGraphicsGuard Dest(&g, true);
        // Measures 3 to 5 of the second song (song numbering 2..4).
        M->_Draw_SongBarlineNumber_FromSongIndex(1, TQXRange::Create2(2, 4), 0, false, &g);
    }
    Option = Saved;
    // Song 1 has measures 2..7; its 3rd to 5th are measures 4, 5 and 6 of the document.
    for (int Measure = 2; Measure <= 7; ++Measure)
    {
        SCOPED_TRACE(Measure);
        const TQXRange Range = M->MeasureInfoArray[Measure].BasicIndexRange;
        const float Left = M->Basic_GetSymbol(Range.StartIndex)->BoundsWithPos().X;
        const float Right = M->Basic_GetSymbol(Range.GetEndIndex())->BoundsWithPos().GetRight();
        const int Line = M->Measure_GetLineIndex(Measure);
        const float Top = M->Line_GetBarlineTop(Line);
        const float H = CoefToWorld_Y(3.0f);
        // The song starts at document measure 2, so its measures 2..4 are 4..6 here.
        const bool bSelected = Measure >= 4 && Measure <= 6;
        // A box 2 mm wide in the middle of the measure, at the height of the barline top, holds
        // the measure's number: red if selected, else blue.
        EXPECT_EQ(MainInk(Image, TGPRectF((Left + Right) / 2.0f - 1.0f, Top - H / 2.0f, 2.0f, H)),
                  bSelected ? ikRed : ikBlue);
        // "2遍" ends at the measure's left edge.
        const TGPRectF LeftOfMeasure(Left - 4.0f, Top - H / 2.0f, 3.8f, H);
        // The box stops 0.2 mm short of the measure's left edge. Measures 5 and 6 are selected too
        // but must have no red there, as the count is shown once for the range.
        EXPECT_EQ(InksIn(Image, LeftOfMeasure)[ikRed] > 0, Measure == 4);
    }
}

TEST(AuxMarksPixelsTest, ForcedPageBreaksGetADashedLineUnderTheirLastLine)
{
    // Two pages, each ending with a forced page break, the last page's too.
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("breaks.zvkabc"));
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(QStringLiteral(".Title\r\nTitle = Breaks\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n"
                                 "1 2 3 4 | $(False,0,1,True)\r\n5 6 7 1' |] $(False,0,1,True)\r\n")
                      .toUtf8());
    }
    for (const int Page : {0, 1})
    {
        SCOPED_TRACE(Page);
        float Bottom = 0.0f;
        QImage Image;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(File, Page, cDpi, Image, Error, true,
                                      [&](TZvk4SimpleBuffer& M)
                                      {
                                          // In a callback ASSERT leaves just the callback; the
                                          // test itself goes on with Bottom still 0.
                                          ASSERT_EQ(M.GetPagesCount(), 2);
                                          // The end index of the page's line range is its last
                                          // line, whose layout bottom is where the dashes run.
                                          Bottom = M.LineInfoArray[M.PageRangeArray[Page].GetEndIndex()]
                                                       .Bounds.Layout.GetBottom();
                                      }))
            << Error.toStdString();
        // Across the page, the margins included.
        EXPECT_GT(InksIn(Image, TGPRectF(1.0f, Bottom - 0.3f, 208.0f, 0.6f))[ikPurple], Px(208.0f) / 4);
        // The same strip 5 mm further down has no purple, so the ink above belongs to a line and
        // not to a filled area.
        EXPECT_EQ(InksIn(Image, TGPRectF(1.0f, Bottom + 5.0f, 208.0f, 0.6f))[ikPurple], 0);
    }
}

TEST(AuxMarksPixelsTest, AHighlightedAttachmentIsLinkedToItsNote)
{
    const QString File = QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/attachments.zvkabc");
    // The pass without highlight shows that the purple comes from the link and not from the score
    // itself.
    for (const bool bHighlight : {true, false})
    {
        SCOPED_TRACE(bHighlight);
        TGPRectF Link;
        QImage Image;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(File, 0, cDpi, Image, Error, true,
                                      [&](TZvk4SimpleBuffer& M)
                                      {
                                          // The mark above the first note, 2.8 mm over it.
                                          const int Attach = M.Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo
                                                                 .GetAllAttachIndexArray()
                                                                 .value(0, -1);
                                          ASSERT_GE(Attach, 0);
                                          if (bHighlight)
                                              M.Highlight_SetToAttach(Attach);
                                          const TGPPointF A = M.Basic_GetSymbol(0)->Pos();
                                          const TGPPointF B = M.Attach_GetSymbol(Attach)->Pos();
                                          // Spans the positions of note and mark. The 0.3 mm on
                                          // each side gives the box a width even when one stands
                                          // exactly above the other.
                                          Link = TGPRectF(std::min(A.X, B.X) - 0.3f, std::min(A.Y, B.Y),
                                                          std::fabs(A.X - B.X) + 0.6f, std::fabs(A.Y - B.Y));
                                      }))
            << Error.toStdString();
        // Link is filled in by the callback. Without this check a box of no height could pass as
        // having no purple.
        ASSERT_GT(Link.Height, 1.0f);
        EXPECT_EQ(InksIn(Image, Link)[ikPurple] > 0, bHighlight);
    }
}

TEST(AuxMarksPixelsTest, TheClickedFindingIsFramedOnItsPageOnly)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("two_pages.zvkabc"));
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(QStringLiteral(".Title\r\nTitle = Pages\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n"
                                 "1 2 3 4 | $(False,0,1,True)\r\n5 6 7 1' |]\r\n")
                      .toUtf8());
    }
    // An empty stretch of page 2, framed 1 mm outside; the frame shows with the rules-check
    // marks switched off too.
    const TGPRectF Picked(50.0f, 150.0f, 60.0f, 20.0f);
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    const TrecZvk4References_AuxInfo Saved = Aux;
    Aux.SetToDefault();
    Aux.SetVisibleToDefault();
    // Switched off on purpose: the frame of the picked finding must not depend on this flag.
    Aux.bShowRulesCheckMarker = false;
    for (const int Page : {0, 1})
    {
        SCOPED_TRACE(Page);
        QImage Image;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(File, Page, cDpi, Image, Error, true,
                                      [&](TZvk4SimpleBuffer& M)
                                      {
                                          ASSERT_EQ(M.GetPagesCount(), 2);
                                          // Pages count from 0 here, so 1 is the second page,
                                          // matching Page == 1 in the checks.
                                          M.HealthCheckup_PageRectArray_SetToSingleRect(
                                              TrecZvk4RectAtPage::Create(1, Picked));
                                      }))
            << Error.toStdString();
        const TGPRectF Frame = Grown(Picked, 1.0f);
        // Left and bottom edge are probed on both pages. The first page must show no more than 3
        // red pixels at the same places, so the page index has to be honoured.
        EXPECT_EQ(InksIn(Image, TGPRectF(Frame.X - 0.3f, Frame.Y, 0.6f, Frame.Height))[ikRed] > 3, Page == 1);
        EXPECT_EQ(InksIn(Image, TGPRectF(Frame.X, Frame.GetBottom() - 0.3f, Frame.Width, 0.6f))[ikRed] > 3, Page == 1);
        // Shrunk by 1 mm, the area itself must have no red on either page: the mark is an outline,
        // not a fill.
        EXPECT_EQ(InksIn(Image, Grown(Picked, -1.0f))[ikRed], 0);
    }
    Aux = Saved;
}
