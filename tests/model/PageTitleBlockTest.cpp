// Title blocks of the ".Page" section: the page symbol they become, where they stand in the
// score, and the meter, key and tempo they give the empty line below them.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "platform/TZvk4RecordingDrawDevice.h"
#include "symbols/TZvk4SymbolTitleBlock.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Line 0 in 4/4, line 1 empty (a line break alone), line 2 in 3/4 as the title block says.
const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1 | $\r$\r1 2 3 | 4 5 6 |]");
constexpr int cEmptyLineReturn = 11;

QString TitleBlockItem(float X, float Y)
{
    return QStringLiteral("TitleBlock@1,%1,%2 = 170.0, {}, {Part Two}, {}, {}, {{1=D,3/4}}, {}, {{J=80}}, 0.0, 0.0, "
                          "13.0, 20.0, 13.0, 13.0, 20.0, $FF000000, True")
        .arg(QString::number(double(X), 'f', 2), QString::number(double(Y), 'f', 2));
}

class PageTitleBlockTest : public ::testing::Test
{
protected:
    // Builds the voice with the given ".Page" items through a file, as the program reads one.
    std::unique_ptr<TLaidOutScore> Build(const QStringList& APageItems)
    {
        const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                             Voice + QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r") +
                             APageItems.join(QLatin1Char('\r')) + QLatin1Char('\r');
        const QString Path = Dir.filePath(QStringLiteral("doc%1.zvkabc").arg(++Count));
        QFile f(Path);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(Text.toUtf8());
        f.close();
        return std::make_unique<TLaidOutScore>(Path, 96.0f);
    }
    // The y that puts the title block's centre ABelow above the line's baseline.
    float YAbove(int ALine, float ABelow)
    {
        const auto Probe = Build({TitleBlockItem(20.0f, 0.0f)});
        TZvk4SimpleBuffer* M = Probe->Model();
        if (!M || M->PageBuffer_GetCount() != 1)
            return 0.0f;
        const float H = M->PageBuffer_GetSymbol(0)->Bounds().Height;
        return M->Line_GetLineBaseY(ALine) - ABelow - H / 2.0f;
    }

    QTemporaryDir Dir;
    int Count = 0;
};

TEST_F(PageTitleBlockTest, TitleBlockItemBecomesAPageSymbolDrawnOnItsPage)
{
    const auto Score = Build({TitleBlockItem(20.0f, 150.0f)});
    TZvk4SimpleBuffer* M = Score->Model();
    ASSERT_TRUE(M);
    ASSERT_EQ(M->PageBuffer_GetCount(), 1);
    ASSERT_TRUE(M->PageBuffer_IsTitleBlock(0));
    const TZvk4Symbol* S = M->PageBuffer_GetSymbol(0);
    EXPECT_FLOAT_EQ(S->Pos().X, 20.0f);
    EXPECT_FLOAT_EQ(S->Pos().Y, 150.0f);
    EXPECT_EQ(S->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionPage);
    EXPECT_EQ(M->GetPageIndexFromPageSymbolIndex(0), 0);
    EXPECT_GT(S->ElementsCount(), 0);

    // Drawn with the page symbols, inside its box.
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    TZvk4RecordingDrawDevice D(TrecZvk4DrawDeviceTraits::ForGraphics());
    M->Draw_PageToDevice(D, 0, Options, false, TGPRectF());
    const TGPRectF Box = const_cast<TZvk4Symbol*>(S)->BoundsWithPos();
    int Items = 0;
    for (const auto& I : D.Items())
        if (I.Layer == dlPageSymbols && !I.Bounds.IsEmptyArea())
        {
            ++Items;
            EXPECT_GE(I.Bounds.X, Box.X - 0.01f);
            EXPECT_LE(I.Bounds.GetRight(), Box.GetRight() + 0.01f);
            EXPECT_GE(I.Bounds.Y, Box.Y - 0.01f);
        }
    EXPECT_GE(Items, 2); // the title and the key line at least
    // Far below the score it is tied to nothing.
    EXPECT_EQ(M->GetAttachPosForPageTitleBlock(0), -1);
    EXPECT_TRUE(M->PageTitleBlockInfoArray_WithAttachPos.isEmpty());
}

TEST_F(PageTitleBlockTest, TitleBlockAboveAnEmptyLineGivesItsMeterKeyAndTempo)
{
    const float Y = YAbove(1, 6.0f);
    const auto Score = Build({TitleBlockItem(20.0f, Y)});
    TZvk4SimpleBuffer* M = Score->Model();
    ASSERT_TRUE(M);
    ASSERT_EQ(M->Line_GetCount(), 3);
    ASSERT_TRUE(M->Basic_IsReturn(cEmptyLineReturn));
    ASSERT_EQ(M->Line_GetFirstBasicIndex(1), cEmptyLineReturn);
    ASSERT_LT(M->Line_GetLineBaseY(0), M->Line_GetLineBaseY(1) - 1.0f);

    EXPECT_EQ(M->GetAttachPosForPageTitleBlock(0), cEmptyLineReturn);
    ASSERT_EQ(M->PageTitleBlockInfoArray_WithAttachPos.size(), 1);
    const TrecZvk5PageTitleBlockInfoItem_WithAttachPos& Item = M->PageTitleBlockInfoArray_WithAttachPos[0];
    EXPECT_EQ(Item.PageBufferIndex, 0);
    EXPECT_EQ(Item.AttachPos_BasicIndex, cEmptyLineReturn);
    EXPECT_EQ(Item.AttachPos_LineIndex, 1);

    TrecZvk5MeterAndKeyAndTempo C;
    ASSERT_TRUE(M->Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(1, C));
    EXPECT_TRUE(C.Meter.Equal(3, 4));
    EXPECT_EQ(C.Key.ToABCString(false), QStringLiteral("1=D"));
    EXPECT_FLOAT_EQ(C.Tempo, 80.0f);
    EXPECT_FALSE(M->Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(2, C));
    EXPECT_FALSE(C.IsValid());
    ASSERT_TRUE(M->Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(cEmptyLineReturn, C));
    EXPECT_FALSE(M->Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(cEmptyLineReturn + 1, C));

    // The empty line passes its meter to the measures after it; the first line keeps 4/4.
    const TQXRange Line2 = M->Line_GetMeasureRange(2);
    ASSERT_TRUE(Line2.IsNonEmpty());
    for (int m = Line2.StartIndex; m <= Line2.GetEndIndex(); ++m)
        EXPECT_TRUE(M->MeasureInfoArray[m].Meter_Final.Equal(3, 4)) << m;
    EXPECT_TRUE(M->MeasureInfoArray[0].Meter_Final.Equal(4, 4));
    EXPECT_FALSE(M->Measure_IsWithDVError(Line2.StartIndex));

    // The return symbol carries the changes; the first note after it takes the tempo.
    TrecZvk4Meter Meter;
    EXPECT_TRUE(M->Basic_WithMeterChange(cEmptyLineReturn, Meter));
    EXPECT_TRUE(Meter.Equal(3, 4));
    TrecZvk4KeySignature Key;
    EXPECT_TRUE(M->Basic_WithKeyChange(cEmptyLineReturn, Key));
    EXPECT_EQ(Key.ToABCString(false), QStringLiteral("1=D"));
    float Tempo = 0.0f;
    ASSERT_TRUE(M->Basic_WithTempoChange(cEmptyLineReturn + 1, Tempo));
    EXPECT_FLOAT_EQ(Tempo, 80.0f);
    EXPECT_FALSE(M->Basic_WithTempoChange(cEmptyLineReturn + 2, Tempo)); // a note before it ends the walk
    EXPECT_FALSE(M->Basic_WithTempoChange(3, Tempo));
}

TEST_F(PageTitleBlockTest, TitleBlockAboveALineOfNotesIsTiedToNothing)
{
    // The first line more than 5 below the block starts with a note: nothing, even though a
    // later line starts with a line break.
    const float Y = YAbove(0, 6.0f);
    const auto Score = Build({TitleBlockItem(20.0f, Y)});
    TZvk4SimpleBuffer* M = Score->Model();
    ASSERT_TRUE(M);
    EXPECT_EQ(M->GetAttachPosForPageTitleBlock(0), -1);
    EXPECT_TRUE(M->GetPageTitleBlockInfoArray_WithAttachPos().isEmpty());
    const TQXRange Line2 = M->Line_GetMeasureRange(2);
    ASSERT_TRUE(Line2.IsNonEmpty());
    EXPECT_TRUE(M->MeasureInfoArray[Line2.StartIndex].Meter_Final.Equal(4, 4));
    // Other page symbols are never tied.
    EXPECT_EQ(M->GetAttachPosForPageTitleBlock(1), -1);
    EXPECT_EQ(M->GetAttachPosForPageTitleBlock(-1), -1);
}

} // namespace
