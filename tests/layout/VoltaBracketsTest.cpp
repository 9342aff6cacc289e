// Volta brackets of the voice: which measures they cover, how they split at a line end, the
// neighbour flags, the verse number proposed for a new bracket, and the bracket symbols.

#include "StructureDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "model/ZvkModelDump.h"
#include "platform/IGPGraphics.h"
#include "platform/TZvk4RecordingDrawDevice.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolFangZi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A bracket in one line of text: measures, text, wrap, the two parts, line start and end, the
// two neighbour flags, and the kind of symbol it starts at.
QString Summary(TZvk4SimpleBuffer& M, const TrecZvk4FangZiInfoItem& v)
{
    const auto Flag = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
    return QStringLiteral("%1 %2 wrap %3 left %4 right %5 line-start %6 line-end %7 meets %8%9 from %10")
        .arg(ZvkDump_RangeText(v.MeasureIndexRange), v.Text_ABC, Flag(v.bWrap), ZvkDump_RangeText(v.BasicIndexRange_Left),
             ZvkDump_RangeText(v.BasicIndexRange_Right), Flag(v.bFangZiStartIsAtLineStart), Flag(v.bFangZiEndIsAtLineEnd),
             Flag(v.bFangZiStartWithOtherFangZiEndAtThisLine), Flag(v.bFangZiEndWithOtherFangZiStartAtThisLine))
        .arg(ZvkDump_TypeText(M.Basic_GetSymbolType(v.BasicIndexRange_Full.StartIndex)));
}

TEST(VoltaBracketsTest, BracketsFromTheMarksOfTheBarlines)
{
    struct Case
    {
        const char* Name;
        QStringList Voice;
        QStringList Want;
    };
    const Case Cases[] = {
        {"a mark before the last measure, closed by the final barline",
         {"1 2 3 4 | 5 6 7 1' |[1. 2 3 4 5 |]"},
         {"2..2 1. wrap F left none right none line-start F line-end T meets FF from barline"}},
        {"of two marks before a closing barline only the second counts",
         {"1 2 3 4 |[1. 5 6 7 1' |[2. 2 3 4 5 :| 1--- |]"},
         {"2..2 2. wrap F left none right none line-start F line-end F meets FF from barline"}},
        {"a mark on the last barline starts nothing", {"1 2 3 4 | 5 6 7 1' :|[1."}, {}},
        {"a mark never closed starts nothing", {"1 2 3 4 |[1. 5 6 7 1' | 2 3 4 5 |"}, {}},
        {"a bracket at a line's first measure starts at its first symbol",
         {"1 2 3 4 | 5 6 7 1' |[1. $", "2 3 4 5 :| 1--- |]"},
         {"2..2 1. wrap F left none right none line-start T line-end F meets FF from note"}},
        {"a wrapped bracket whose text wants no last-line part",
         {"1 2 3 4 | 5 6 7 1' |[1.+D 2 3 4 5 | $", "6 5 4 3 :| 1--- |]"},
         {"2..3 1.+D wrap T left 9..14 right none line-start F line-end F meets FF from barline"}},
        {"a wrapped bracket with both parts",
         {"1 2 3 4 | 5 6 7 1' |[1. 2 3 4 5 | $", "6 5 4 3 :| 1--- |]"},
         {"2..3 1. wrap T left 9..14 right 16..20 line-start F line-end F meets FF from barline"}},
        {"a first-line part of one measure, a last-line part of two",
         {"1 2 3 4 |[1.+G 5 6 7 1' | 2 3 4 5 | $", "1 2 3 4 | 6 5 4 3 :| 1--- |]"},
         {"1..4 1.+G wrap T left 4..9 right 16..25 line-start F line-end F meets FF from barline"}},
        {"a marked barline opening a line starts a bracket there",
         {"1 2 3 4 | $", "|:[1. 5 6 7 1' :|[2. 2 3 4 5 |]"},
         {"1..1 1. wrap F left none right none line-start T line-end F meets FT from barline",
          "2..2 2. wrap F left none right none line-start F line-end T meets TF from barline"}},
        {"endings back to back meet each other",
         {"1 2 3 4 |[1. 5 6 7 1' :|[2. 2 3 4 5 || 1--- |]"},
         {"1..1 1. wrap F left none right none line-start F line-end F meets FT from barline",
          "2..2 2. wrap F left none right none line-start F line-end F meets TF from barline"}},
        {"a first ending wrapped to the next line meets the second there",
         {"1 2 3 4 |[1. 5 6 7 1' | $", "2 3 4 5 :|[2. 1--- |]"},
         {"1..2 1. wrap T left 4..9 right 11..15 line-start F line-end F meets FT from barline",
          "3..3 2. wrap F left none right none line-start F line-end T meets TF from barline"}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc d(c.Voice);
        QStringList Got;
        for (const TrecZvk4FangZiInfoItem& v : d->FangZiInfoArray)
            Got.append(Summary(*d, v));
        EXPECT_EQ(Got, c.Want);
    }
}

// A first ending marked on the last barline of a line belongs to the measure after it: its
// bracket opens the next line, over that line's first measure, whether the line was broken to
// fit the width or ends its paragraph, and whether the next line opens with a barline of its own
// or not. A song's last barline is followed by no measure of its song: no bracket there, in
// either song.
TEST(VoltaBracketsTest, FirstEndingMarkedAtALineEnd)
{
    // Five of these measures fill a line.
    const QString Five = QStringLiteral("1 2 3 4 | 5 6 7 1' | 2 3 4 5 | 6 5 4 3 | 2 3 4 5 ");
    const QString NewSong = QStringLiteral("$(False,0,1,False,False,True)");
    struct Case
    {
        const char* Name;
        QStringList Voice;
        QStringList Want;
    };
    const Case Cases[] = {
        {"a line broken to fit, the next opening with a note",
         {Five + QStringLiteral("|[1. 6 5 4 3 :|[2. 1--- |]")},
         {"5..5 1. wrap F left none right none line-start T line-end F meets FT from note",
          "6..6 2. wrap F left none right none line-start F line-end T meets TF from barline"}},
        {"a line broken to fit, the next opening with a barline",
         {Five + QStringLiteral("|[1. |: 6 5 4 3 :|[2. 1--- |]")},
         {"5..5 1. wrap F left none right none line-start T line-end F meets FT from barline",
          "6..6 2. wrap F left none right none line-start F line-end T meets TF from barline"}},
        {"a paragraph's end, the next opening with a barline",
         {QStringLiteral("1 2 3 4 |[1. $"), QStringLiteral("|: 5 6 7 1' :|[2. 2 3 4 5 |]")},
         {"1..1 1. wrap F left none right none line-start T line-end F meets FT from barline",
          "2..2 2. wrap F left none right none line-start F line-end T meets TF from barline"}},
        {"a song's end, the next song opening with a note",
         {QStringLiteral("1 2 3 4 | 5 6 7 1' |[1. ") + NewSong, QStringLiteral("2 3 4 5 :| 1--- |]")},
         {}},
        {"a song's end, the next song opening with a barline",
         {QStringLiteral("1 2 3 4 | 5 6 7 1' |[1. ") + NewSong, QStringLiteral("|: 2 3 4 5 :| 1--- |]")},
         {}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc d(c.Voice);
        QStringList Got;
        for (const TrecZvk4FangZiInfoItem& v : d->FangZiInfoArray)
            Got.append(Summary(*d, v));
        EXPECT_EQ(Got, c.Want);
        if (d->FangZiInfoArray.isEmpty())
            continue;

        // The "1." bracket stands on the line after the marked barline, from that line's
        // start over its first measure.
        const TrecZvk4FangZiInfoItem& First = d->FangZiInfoArray[0];
        const int S = First.MeasureIndexRange.StartIndex;
        const int Line = d->Measure_GetLineIndex(S);
        ASSERT_GT(Line, 0);
        ASSERT_TRUE(d->Measure_IsAtLineEnd(S - 1));
        const int Bracket = First.GetAttachIndex();
        ASSERT_TRUE(d->Attach_IsFangZi(Bracket));
        EXPECT_EQ(d->GetFangZiText(Bracket), QStringLiteral("1."));
        EXPECT_EQ(d->Basic_GetLineIndex(d->Attach_GetBasicIndex(Bracket)), Line);
        const TGPRectF Box = d->Attach_GetSymbol(Bracket)->BoundsWithPos();
        TZvk4Symbol* FirstNote = d->Basic_GetSymbol(d->Measure_GetFirstNote(S));
        TZvk4Symbol* Closing = d->Basic_GetSymbol(d->Measure_GetLastBasicIndex(S));
        EXPECT_GE(Box.X, d->Layout_GetLineLeft(Line) - 0.01f);
        EXPECT_LT(Box.X, FirstNote->Pos().X);
        EXPECT_LE(Box.GetRight(), Closing->Pos().X + 0.01f);
        EXPECT_GT(Box.GetRight(), d->Basic_GetSymbol(d->Measure_GetLastNote(S))->Pos().X);
        EXPECT_LT(Box.GetBottom(), FirstNote->Pos().Y);

        // Its text is the mark's, found again for an edit.
        const TQXRange Text = d->GetABCTextRangeFromAttachIndex(Bracket, TGPPointF(0.0f, 0.0f));
        EXPECT_EQ(d.Doc->GetABCText().mid(Text.StartIndex, Text.Length), QStringLiteral("[1."));
    }
}

TEST(VoltaBracketsTest, VerseNumberOfANewBracket)
{
    struct Case
    {
        const char* Name;
        const char* Voice;
        int StartMeasure;
        int Want;
    };
    const Case Cases[] = {
        {"after the bracket 1.", "1 2 3 4 |[1. 5 6 7 1' :| 2 3 4 5 |]", 2, 2},
        {"after a bracket naming the verses 1 and 2", "1 2 3 4 |[1.2. 5 6 7 1' :| 2 3 4 5 |]", 2, 3},
        {"at a measure that follows no bracket", "1 2 3 4 |[1. 5 6 7 1' :| 2 3 4 5 | 6 6 6 6 |]", 3, 1},
        {"at the first measure", "1 2 3 4 |[1. 5 6 7 1' :| 2 3 4 5 |]", 0, 1},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc d({QString::fromUtf8(c.Voice)});
        EXPECT_EQ(d->FangZi_GetNewVerseNumber_FromStartMeasure(c.StartMeasure), c.Want);
    }
    // From a basic index: the closing barline of measure 1 proposes for measure 2.
    TStructureDoc d({QStringLiteral("1 2 3 4 |[1. 5 6 7 1' :| 2 3 4 5 |]")});
    const int Closing = d->Measure_GetRightBarline(1);
    EXPECT_EQ(d->FangZi_GetStartMeasureFromBasicIndex(Closing), 2);
    EXPECT_EQ(d->FangZi_GetNewVerseNumber_FromBasicIndex(Closing), 2);
    EXPECT_EQ(d->FangZi_GetNewVerseNumber_FromBasicIndex(d->Measure_GetFirstNote(1)), 1);
    // The final barline starts no measure.
    EXPECT_EQ(d->FangZi_GetStartMeasureFromBasicIndex(d->Measure_GetRightBarline(2)), -1);
}

// The bracket of an ending and its parts: the item's attach indices name its symbols, a
// last-line part finds its first-line part, and the label is the bracket's text.
TEST(VoltaBracketsTest, SymbolsOfTheBrackets)
{
    TStructureDoc d({QStringLiteral("1 2 3 4 |[1. 5 6 7 1' | $"), QStringLiteral("2 3 4 5 :|[2. 1--- |]")});
    ASSERT_EQ(d->FangZiInfoArray.size(), 2);
    const TrecZvk4FangZiInfoItem& First = d->FangZiInfoArray[0];
    const TrecZvk4FangZiInfoItem& Second = d->FangZiInfoArray[1];
    ASSERT_TRUE(First.bWrap);
    EXPECT_EQ(First.AttachIndex_Full, -1);
    EXPECT_EQ(First.GetAttachIndex(), First.AttachIndex_Left);
    EXPECT_EQ(First.GetAttachIndex2(), First.AttachIndex_Right);
    EXPECT_EQ(Second.GetAttachIndex(), Second.AttachIndex_Full);
    ASSERT_TRUE(d->Attach_IsFangZi(First.AttachIndex_Left));
    ASSERT_TRUE(d->Attach_IsFangZi(First.AttachIndex_Right));
    ASSERT_TRUE(d->Attach_IsFangZi(Second.AttachIndex_Full));

    EXPECT_EQ(d->GetAttachIndexOfFangZiLeftHeader(First.AttachIndex_Right), First.AttachIndex_Left);
    EXPECT_EQ(d->GetAttachIndexOfFangZiLeftHeader(First.AttachIndex_Left), First.AttachIndex_Left);
    EXPECT_EQ(d->GetFangZiText(First.AttachIndex_Right), QStringLiteral("1."));
    EXPECT_EQ(d->GetFangZiText(Second.AttachIndex_Full), QStringLiteral("2."));
    EXPECT_EQ(d->GetAttachIndexOfFangZiLeftHeader(-1), -1);
    EXPECT_EQ(d->GetFangZiText(d->Attach_GetCount()), QString());

    EXPECT_EQ(d->FangZiInfoArray_GetItemIndex_FromStartMeasure(3), 1);
    EXPECT_EQ(d->FangZiInfoArray_GetItemIndex_FromEndMeasure(2), 0);
    EXPECT_EQ(d->FangZiInfoArray_GetItemIndex_FromEndMeasure(1), -1);
    EXPECT_EQ(d->FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(TQXRange::Create2(2, 4)), 0);
    EXPECT_EQ(d->FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(TQXRange::Create2(0, 0)), -1);
}

// The bracket symbols stand where the barlines put them: a bracket that meets another at a
// barline keeps clear of it by the barline's own coefficients; a first-line part runs to its
// line's last barline and a last-line part starts at the line's first symbol; both endings of
// a pair stand at one height, above the arcs and articulations under them.
TEST(VoltaBracketsTest, PlacesOnTheFixture)
{
    TStructureDoc d = TStructureDoc::FromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.zvkabc"));
    ASSERT_EQ(d->FangZiInfoArray.size(), 2);
    const TrecZvk4FangZiInfoItem& First = d->FangZiInfoArray[0];
    const TrecZvk4FangZiInfoItem& Second = d->FangZiInfoArray[1];
    ASSERT_TRUE(First.bWrap);
    ASSERT_FALSE(Second.bWrap);
    auto* Left = static_cast<TZvk4SymbolFangZi*>(d->Attach_GetSymbol(First.AttachIndex_Left));
    auto* Right = static_cast<TZvk4SymbolFangZi*>(d->Attach_GetSymbol(First.AttachIndex_Right));
    auto* Full = static_cast<TZvk4SymbolFangZi*>(d->Attach_GetSymbol(Second.AttachIndex_Full));
    ASSERT_TRUE(Left && Right && Full);

    const float Digit = DigitWidthToMM(1.0f);
    // The mark's barline starts the first ending; the repeat-end barline between the endings
    // ends the one and starts the other, each keeping its side.
    auto* Mark = static_cast<TZvk4SymbolBarline*>(d->Basic_GetSymbol(First.BasicIndexRange_Full.StartIndex));
    auto* Meet = static_cast<TZvk4SymbolBarline*>(d->Basic_GetSymbol(Second.BasicIndexRange_Full.StartIndex));
    ASSERT_TRUE(Mark->IsBarline() && Meet->IsBarline());
    EXPECT_NEAR(Left->BoundsWithPos().X, Mark->Pos().X + Mark->FangZiOffsetCoefX0() * Digit, 0.01f);
    EXPECT_NEAR(Right->BoundsWithPos().GetRight(), Meet->Pos().X + Meet->FangZiOffsetCoefX1() * Digit, 0.01f);
    EXPECT_NEAR(Full->BoundsWithPos().X, Meet->Pos().X + Meet->FangZiOffsetCoefX2() * Digit, 0.01f);
    EXPECT_LT(Right->BoundsWithPos().GetRight(), Full->BoundsWithPos().X);
    const int LastBarline = d->Line_GetLastBasicIndexExcludeReturn(0);
    EXPECT_NEAR(Left->BoundsWithPos().GetRight(), d->Basic_GetSymbol(LastBarline)->Pos().X, 0.01f);
    TZvk4Symbol* LineStart = d->Basic_GetSymbol(d->Line_GetFirstBasicIndex(1));
    EXPECT_NEAR(Right->BoundsWithPos().X, LineStart->Pos().X + LineStart->Bounds().X, 0.01f);

    // One height on the second line, above the slur and the accent there.
    EXPECT_NEAR(Right->BoundsWithPos().Y, Full->BoundsWithPos().Y, 0.3f);
    const TQXRange Line1 = d->Line_GetBasicIndexRange(1);
    const float ArcsTop = d->Basic_GetArcsTop(Line1) + d->Basic_GetSymbol(Line1.StartIndex)->Pos().Y;
    EXPECT_LT(Right->BoundsWithPos().GetBottom(), ArcsTop);
    EXPECT_LT(Full->BoundsWithPos().GetBottom(), ArcsTop);
    // On the first line the bracket clears the slurs under it as well as the barlines.
    const float Top0 = d->Basic_GetArcsTop(First.BasicIndexRange_Left) + Mark->Pos().Y;
    EXPECT_LT(Left->BoundsWithPos().GetBottom(), Top0);
    EXPECT_LE(Left->BoundsWithPos().GetBottom(),
              Mark->Pos().Y - CoefToWorld_Y(DocOptions_Current().BarlineHeightCoef_Top) + 0.01f);
}

// An attached bracket that goes on to the next line and aligns itself reaches its line's
// right edge; its continuation starts at the next line's left edge.
TEST(VoltaBracketsTest, AttachedBracketReachesTheLineEdges)
{
    TStructureDoc d = TStructureDoc::FromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.zvkabc"));
    QList<int> Pieces;
    for (int a = 0; a < d->Attach_GetCount(); ++a)
        if (d->Attach_IsAttachFangZi(a))
            Pieces.append(a);
    ASSERT_EQ(Pieces.size(), 2);
    auto* Left = static_cast<TZvk4SymbolAttachFangZi*>(d->Attach_GetSymbol(Pieces[0]));
    auto* Right = static_cast<TZvk4SymbolAttachFangZi*>(d->Attach_GetSymbol(Pieces[1]));
    ASSERT_TRUE(Left->IsLeft() && Left->AutoAlign());
    ASSERT_TRUE(Right->IsRight() && Right->AutoAlign());
    const int LineL = d->Basic_GetLineIndex(d->Attach_GetBasicIndex(Pieces[0]));
    const int LineR = d->Basic_GetLineIndex(d->Attach_GetBasicIndex(Pieces[1]));
    EXPECT_EQ(LineR, LineL + 1);
    EXPECT_NEAR(Left->Pos().X + Left->Length(), d->Layout_GetLineRight(LineL), 0.001f);
    EXPECT_NEAR(Right->Pos().X - Right->Length(), d->Layout_GetLineLeft(LineR), 0.001f);
    EXPECT_NEAR(Left->BoundsWithPos().GetRight(), d->Layout_GetLineRight(LineL), 0.2f);

    // The attached pieces are neighbours of a voice bracket that ends or starts where they do.
    EXPECT_EQ(d->GetAttachFangZiArray_StartsWith(d->Attach_GetBasicIndex(Pieces[0])), QList<int>{Pieces[0]});
    EXPECT_EQ(d->GetAttachFangZiArray_EndsWith(d->Attach_GetBasicIndex(Pieces[1])), QList<int>{Pieces[1]});
    EXPECT_TRUE(d->GetAttachFangZiArray_EndsWith(d->Attach_GetBasicIndex(Pieces[0])).isEmpty());
    EXPECT_TRUE(d->GetAttachFangZiArray_StartsWith(-1).isEmpty());
}

TEST(VoltaBracketsTest, AttachedBracketsCountAsNeighbours)
{
    // The right part of an attached bracket ending at the barline that starts the ending, and
    // an attached bracket starting at the barline that ends it.
    TStructureDoc d({QStringLiteral("1 2 3 4 |[1. 5 6 7 1' :| 2 3 4 5 |]")});
    ASSERT_EQ(d->FangZiInfoArray.size(), 1);
    EXPECT_FALSE(d->FangZiInfoArray[0].bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_FALSE(d->FangZiInfoArray[0].bFangZiEndWithOtherFangZiStartAtThisLine);

    QString Text = d.Doc->GetABCText();
    Text.replace(QStringLiteral(".Attachments\r"),
                 QStringLiteral(".Attachments\rFangZi@@5(0.00,-2.89) = Right,14.00,1.,False,False,$FF000000,True\r"
                                "FangZi@@10(0.00,-2.89) = Full,14.00,3.,False,False,$FF000000,True\r"));
    TZvk4ABCBuffer Doc2(Text);
    TZvk4SimpleBuffer M2(&Doc2);
    ASSERT_EQ(M2.FangZiInfoArray.size(), 1);
    ASSERT_EQ(M2.FangZiInfoArray[0].BasicIndexRange_Full, TQXRange::Create2(4, 9));
    ASSERT_EQ(M2.Attachments_GetCount(), 2);
    EXPECT_TRUE(M2.FangZiInfoArray[0].bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_TRUE(M2.FangZiInfoArray[0].bFangZiEndWithOtherFangZiStartAtThisLine);
}

// The horizontal strokes among the attachments of the first page that belong to no bracket
// symbol: the spans a bracket draws over the lines it passes over.
std::vector<TGPRectF> SpansOverLines(TZvk4SimpleBuffer& M)
{
    TZvk4RecordingDrawDevice D;
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    M.Draw_PageToDevice(D, 0, Options, false, TGPRectF());
    QList<TGPRectF> Parts;
    for (int a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsFangZi(a))
            Parts.append(M.Attach_GetSymbol(a)->BoundsWithPos());
    const auto IsPart = [&](const TGPRectF& R) {
        return std::any_of(Parts.begin(), Parts.end(), [&](const TGPRectF& P) {
            return std::abs(P.X - R.X) < 0.01f && std::abs(P.Y - R.Y) < 0.01f && std::abs(P.Width - R.Width) < 0.01f;
        });
    };
    std::vector<TGPRectF> Spans;
    for (const TZvk4RecordingDrawDevice::TItem& Item : D.Items())
        if (Item.Layer == dlAttach && Item.Kind == TZvk4RecordingDrawDevice::rkStroke && Item.Bounds.Height < 0.01f
            && !IsPart(Item.Bounds))
            Spans.push_back(Item.Bounds);
    return Spans;
}

// The line a span stands over: the first whose symbols lie below it.
int LineUnder(TZvk4SimpleBuffer& M, const TGPRectF& ASpan)
{
    for (int l = 0; l < M.Line_GetCount(); ++l)
        if (!M.Line_IsEmpty(l) && M.Basic_GetSymbol(M.Line_GetFirstBasicIndex(l))->Pos().Y > ASpan.Y)
            return l;
    return -1;
}

// The music font with the fonts the program starts with and a destination to measure texts on,
// for the time of a test: the brackets get their real heights and take room over their lines as
// on a page.
class TMusicFontScope
{
public:
    TMusicFontScope() : FImage(64, 64, QImage::Format_ARGB32), FGraphics(&FImage, 96.0f, 96.0f), FDest(&FGraphics, true)
    {
        gZvk4MusicFont = &FFont;
        FontUsage_SetAllToDefault();
    }
    ~TMusicFontScope() { gZvk4MusicFont = FPrevious; }
    TMusicFontScope(const TMusicFontScope&) = delete;
    TMusicFontScope& operator=(const TMusicFontScope&) = delete;

private:
    TZvk4MusicFont* FPrevious = gZvk4MusicFont;
    TZvk4MusicFont FFont;
    QImage FImage;
    IGPGraphics FGraphics;
    TZvk4DestGraphicsGuard FDest;
};

// The top of a line's own symbols (notes and barlines, without their attachments) and the
// bottom of everything its symbols hold, on the page.
float LineSymbolsTop(TZvk4SimpleBuffer& M, int ALine)
{
    float Top = 1e9f;
    for (int i = M.Line_GetFirstBasicIndex(ALine); i <= M.Line_GetLastBasicIndexExcludeReturn(ALine); ++i)
        Top = std::min(Top, M.Basic_GetSymbol(i)->BoundsWithPos().Y);
    return Top;
}

float LineBottom(TZvk4SimpleBuffer& M, int ALine)
{
    float Bottom = -1e9f;
    for (int i = M.Line_GetFirstBasicIndex(ALine); i <= M.Line_GetLastBasicIndexExcludeReturn(ALine); ++i)
    {
        TZvk4Symbol* s = M.Basic_GetSymbol(i);
        Bottom = std::max(Bottom, s->Pos().Y + s->CalcInfo.Bounds_Total.Layout.GetBottom());
    }
    return Bottom;
}

} // namespace

// A bracket running over more than two lines draws a plain span over each line between its
// first and its last part, at the bracket's height, from the line's first symbol to its last
// barline; a bracket shortened at either end, or without a last part, draws none.
TEST(VoltaBracketsTest, SpansOverTheLinesBetweenTheParts)
{
    const QString Open = QStringLiteral("|: 1 2 3 4 | 5 6 7 1' |[1. 2' 1' 7 6 :|[%1 5 3 2 1 | $");
    const QString Middle = QStringLiteral("1 2 3 4 | 5 6 5 4 | 3 2 1 2 | 3 4 5 6 | $");
    const QString Slurred = QStringLiteral("(5 4) 3 2 | 1 2 3 4 | 5 5 6 6 | 5-- 0 | $");
    const QString Closing = QStringLiteral("4 4 3 3 | 2 2 1 2 | 3-- 2 | 1-- 0 |]");
    struct Case
    {
        const char* Name;
        QStringList Voice;
        QList<int> Lines;
    };
    const Case Cases[] = {
        {"an open second ending over four lines", {Open.arg("2."), Middle, Slurred, Closing}, {1, 2}},
        {"over three lines", {Open.arg("2."), Middle, Closing}, {1}},
        {"over two lines", {Open.arg("2."), Closing}, {}},
        {"a first part of one measure", {Open.arg("2.+G"), Middle, Slurred, Closing}, {}},
        {"no last part", {Open.arg("2.+D"), Middle, Slurred, Closing}, {}},
    };
    const TMusicFontScope Font;
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc d(c.Voice);
        ASSERT_EQ(d->FangZiInfoArray.size(), 2);
        const std::vector<TGPRectF> Spans = SpansOverLines(*d);
        QList<int> Lines;
        for (const TGPRectF& Span : Spans)
            Lines.append(LineUnder(*d, Span));
        ASSERT_EQ(Lines, c.Lines);
        if (Spans.empty())
            continue;

        const TrecZvk4FangZiInfoItem& Second = d->FangZiInfoArray[1];
        TZvk4Symbol* Left = d->Attach_GetSymbol(Second.AttachIndex_Left);
        TZvk4Symbol* Right = d->Attach_GetSymbol(Second.AttachIndex_Right);
        const float Height = Left->Pos().Y - d->Basic_GetSymbol(Second.BasicIndexRange_Full.StartIndex)->Pos().Y;
        const float RightHeight = Right->Pos().Y - d->Basic_GetSymbol(Second.BasicIndexRange_Full.GetEndIndex())->Pos().Y;
        // The last part's rule: how far it stands under the line above and over its own symbols.
        const int LastLine = d->Basic_GetLineIndex(Second.BasicIndexRange_Full.GetEndIndex());
        const float RightRule = Right->Pos().Y;
        const float RightUnderPrevious = RightRule - LineBottom(*d, LastLine - 1);
        const float RightOverOwn = LineSymbolsTop(*d, LastLine) - RightRule;
        for (std::size_t k = 0; k < Spans.size(); ++k)
        {
            const int l = Lines[qsizetype(k)];
            TZvk4Symbol* First = d->Basic_GetSymbol(d->Line_GetFirstBasicIndex(l));
            TZvk4Symbol* Last = d->Basic_GetSymbol(d->Line_GetLastBasicIndexExcludeReturn(l));
            ASSERT_TRUE(Last->IsBarline());
            // As high over its line as the parts over theirs, clear of the barlines.
            EXPECT_NEAR(Spans[k].Y - First->Pos().Y, Height, 0.01f);
            EXPECT_NEAR(Spans[k].Y - First->Pos().Y, RightHeight, 0.3f);
            EXPECT_LT(Spans[k].Y, Last->BoundsWithPos().Y);
            // Where a last part starts at a line's start, and on to the last barline.
            EXPECT_NEAR(Spans[k].X, Right->BoundsWithPos().X, 0.01f);
            EXPECT_NEAR(Spans[k].GetRight(), Last->Pos().X, 0.3f);
            // The line keeps room over its symbols for the span, as the last part's line does:
            // the span belongs to its own line, not to the one above.
            const float UnderPrevious = Spans[k].Y - LineBottom(*d, l - 1);
            const float OverOwn = LineSymbolsTop(*d, l) - Spans[k].Y;
            EXPECT_GE(OverOwn, RightOverOwn - 0.01f);
            EXPECT_GE(UnderPrevious, RightUnderPrevious - 0.01f);
            EXPECT_GT(UnderPrevious, OverOwn);
        }
    }
}

// The spans come from the layout alone: the document built again after an edit and its undo
// draws the same spans, while the edit itself, which takes out a line under the bracket, leaves
// one.
TEST(VoltaBracketsTest, SpansAfterAnEditAndItsUndo)
{
    TStructureDoc d = TStructureDoc::FromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/open_second_ending.zvkabc"));
    const std::vector<TGPRectF> Before = SpansOverLines(*d);
    ASSERT_EQ(Before.size(), 2u);

    QString Undone;
    TZvk4UndoRedoBuffer Undo(10, [&](TZvk4UndoRedoBuffer*, const TrecZvk4UndoRedoItem* AItem) {
        Undone = AItem->ABCText;
    });
    TrecZvk4UndoRedoItem Snapshot;
    Snapshot.ABCText = d.Doc->GetABCText();
    Undo.PutItem(&Snapshot);
    QString Edited = Snapshot.ABCText;
    const QString Line = QStringLiteral("1 2 3 4 | 5 6 5 4 | 3 2 1 2 | 3 4 5 6 | $\r");
    ASSERT_TRUE(Edited.contains(Line));
    Edited.remove(Line);
    Snapshot.ABCText = Edited;
    Undo.PutItem(&Snapshot);
    TZvk4ABCBuffer EditedDoc(Edited);
    TZvk4SimpleBuffer EditedModel(&EditedDoc);
    EXPECT_EQ(SpansOverLines(EditedModel).size(), 1u);

    Undo.Undo();
    ASSERT_EQ(Undone, d.Doc->GetABCText());
    TZvk4ABCBuffer Doc(Undone);
    TZvk4SimpleBuffer Model(&Doc);
    const std::vector<TGPRectF> After = SpansOverLines(Model);
    ASSERT_EQ(After.size(), Before.size());
    for (std::size_t k = 0; k < After.size(); ++k)
        EXPECT_EQ(After[k], Before[k]);
}
