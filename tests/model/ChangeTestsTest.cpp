#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

QString DocWithVoice(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

TEST(ChangeTestsTest, MeterSymbolCarriesItsMeter)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("3/4 1 | 6/8 2")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_TRUE(Model.Basic_IsMeter(0));
    ASSERT_TRUE(Model.Basic_IsMeter(3));
    TrecZvk4Meter Meter = TrecZvk4Meter::Create(4, 4);
    EXPECT_TRUE(Model.Basic_WithMeterChange(0, Meter));
    EXPECT_TRUE(Meter.Equal(3, 4));
    EXPECT_TRUE(Model.Basic_WithMeterChange(3, Meter));
    EXPECT_TRUE(Meter.Equal(6, 8));
    // No change: the output is the invalid meter, not the default 4/4.
    for (int i : {1, 2, 4, -1, 99})
    {
        Meter = TrecZvk4Meter::Create(4, 4);
        EXPECT_FALSE(Model.Basic_WithMeterChange(i, Meter)) << i;
        EXPECT_FALSE(Meter.IsValid()) << i;
    }
}

TEST(ChangeTestsTest, ArticulationsWrittenInTheNote)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("{DunYin,ZhongYin}1 {ChanYin}2 3")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_EQ(Model.Basic_GetSymbol(0)->ABCAttachmentsInfo.Articulations.size(), 2);
    EXPECT_TRUE(Model.Basic_IsWithArticulation(0, mfsaDunYin));
    EXPECT_TRUE(Model.Basic_IsWithArticulation(0, mfsaZhongYin));
    EXPECT_FALSE(Model.Basic_IsWithArticulation(0, mfsaChanYin));
    EXPECT_TRUE(Model.Basic_IsWithArticulation(1, mfsaChanYin));
    EXPECT_FALSE(Model.Basic_IsWithArticulation(1, mfsaDunYin));
    EXPECT_FALSE(Model.Basic_IsWithArticulation(2, mfsaDunYin));
    EXPECT_FALSE(Model.Basic_IsWithArticulation(-1, mfsaDunYin));
}

TEST(ChangeTestsTest, AnyAttachGroupCountsAsAttachments)
{
    TTestModel m("1 2 3 4 5 6");
    auto Groups = [&](int i) -> TrecZvk4CalcInfo_AttachmentsInfo& {
        return m->Basic_GetCalcInfoPtr(i)->AttachmentsInfo;
    };
    Groups(0).Lyrics.AddAttachIndexToArray(0);
    Groups(1).Articulations.AddAttachIndexToArray(1);
    Groups(2).Arcs.AddAttachIndexToArray(2);
    Groups(3).FangZis.AddAttachIndexToArray(3);
    Groups(4).Attachments.AddAttachIndexToArray(4);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(m->Basic_HasAttahcemnts(i)) << i;
    EXPECT_FALSE(m->Basic_HasAttahcemnts(5));
    EXPECT_FALSE(m->Basic_HasAttahcemnts(6));
}

} // namespace
