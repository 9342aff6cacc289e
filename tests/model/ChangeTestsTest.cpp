/*
 * Checks which symbols report a change of meter, key or tempo, and which carry articulations, arcs
 * or other attached items. The models are built from short voice texts and queried by basic index;
 * two of the tests put their attachments into the finished model instead. The change queries
 * return whether they found something and give the value through an output argument, which becomes
 * invalid when nothing is found. An index outside the buffer counts as nothing found.
 */
#include "tests/model/ModelFixture.h"

#include "symbols/TZvk4SymbolAttachArc.h"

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
        // Made valid again before each call: after the first miss it would stay invalid, and the
        // next check would pass even if the call wrote nothing.
        Meter = TrecZvk4Meter::Create(4, 4);
        EXPECT_FALSE(Model.Basic_WithMeterChange(i, Meter)) << i;
        EXPECT_FALSE(Meter.IsValid()) << i;
    }
}

TEST(ChangeTestsTest, ArticulationsWrittenInTheNote)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("{DunYin,ZhongYin}1 {ChanYin}2 3")));
    TZvk4SimpleBuffer Model(&Doc);
    // Both names in the braces belong to the note written right after them, so note 0 holds two,
    // and neither passes on to the next note.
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
    // Each group gets one entry on a symbol of its own, so a group the query overlooked would fail
    // at exactly one index. The entries go straight into the lists; no attached item is added for
    // them.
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

TEST(ChangeTestsTest, ChangesWrittenInTextSymbols)
{
    //                                             0            1 2 3            4 5 6
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("\"{1=D,3/4}\" 1 | \"{J=90}\" 2 | 3")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_EQ(Model.Basic_GetCount(), 8); // with the closing line break
    ASSERT_TRUE(Model.Basic_IsText(0));
    ASSERT_TRUE(Model.Basic_IsText(3));
    struct Case
    {
        int Index;
        bool bMeter, bKey, bTempo;
    };
    // The tempo text counts for itself and for the note right after it, not for later symbols.
    const Case Cases[] = {{0, true, true, false},   {1, false, false, false}, {2, false, false, false},
                          {3, false, false, true},  {4, false, false, true},  {5, false, false, false},
                          {6, false, false, false}, {7, false, false, false}, {-1, false, false, false},
                          {8, false, false, false}};
    for (const Case& c : Cases)
    {
        TrecZvk4Meter Meter;
        TrecZvk4KeySignature Key;
        // Starts above zero so that a miss is seen to overwrite it; the check below expects zero
        // or less when there is no tempo change.
        float Tempo = 1.0f;
        EXPECT_EQ(Model.Basic_WithMeterChange(c.Index, Meter), c.bMeter) << c.Index;
        EXPECT_EQ(Model.Basic_WithKeyChange(c.Index, Key), c.bKey) << c.Index;
        EXPECT_EQ(Model.Basic_WithTempoChange(c.Index, Tempo), c.bTempo) << c.Index;
        EXPECT_EQ(Meter.IsValid(), c.bMeter) << c.Index;
        EXPECT_EQ(Key.IsValid(), c.bKey) << c.Index;
        EXPECT_EQ(Tempo > 0.0f, c.bTempo) << c.Index;
        if (c.bMeter)
        {
            EXPECT_TRUE(Meter.Equal(3, 4));
        }
        if (c.bKey)
        {
            EXPECT_EQ(Key.MainKey, 1) << "D";
        }
        if (c.bTempo)
        {
            EXPECT_FLOAT_EQ(Tempo, 90.0f);
        }

        TrecZvk5MeterAndKeyAndTempo All;
        // True as soon as one of the three changes, with the others left invalid: index 0 gives
        // meter and key without tempo, index 4 tempo alone.
        EXPECT_EQ(Model.Basic_WithMeterAndKeyAndTempoChange(c.Index, All), c.bMeter || c.bKey || c.bTempo);
        EXPECT_EQ(All.MeterIsValid(), c.bMeter) << c.Index;
        EXPECT_EQ(All.KeyIsValid(), c.bKey) << c.Index;
        EXPECT_EQ(All.TempoIsValid(), c.bTempo) << c.Index;
    }
}

TEST(ChangeTestsTest, MeterOfATextOverridesNothingButItsOwnSymbol)
{
    // A meter text gives its meter like a meter symbol; a word gives nothing.
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("\"{6/8}\" 1 \"Allegro\" 2")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_EQ(Model.Basic_GetCount(), 5);
    TrecZvk4Meter Meter;
    EXPECT_TRUE(Model.Basic_WithMeterChange(0, Meter));
    EXPECT_TRUE(Meter.Equal(6, 8));
    // Meter still holds 6/8 from the call before, so the check after this one shows that a miss
    // clears it.
    EXPECT_FALSE(Model.Basic_WithMeterChange(2, Meter));
    EXPECT_FALSE(Meter.IsValid());
    float Tempo = 0.0f;
    // Index 3 is the note after the word; a note takes a tempo from the text right before it, and
    // this text holds none.
    EXPECT_FALSE(Model.Basic_WithTempoChange(3, Tempo));
}

TEST(ChangeTestsTest, AttachedArcHalvesAndFermataSigns)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1 2 | 3 4")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_EQ(Model.Basic_GetCount(), 6);
    // A failed assertion inside a lambda returns from the lambda only, so the test would go on
    // without the item.
    const auto AddArc = [&Model](int ASource, TZvk4LineSymbolContinueStyle AStyle) {
        TrecZvk4SymbolAttachArc Rec;
        Rec.SetToDefault(AStyle, false);
        TrecZvk4AttachBufferItem Item;
        Item.Initialize(ASource);
        Item.Symbol = std::make_unique<TZvk4SymbolAttachArc>(Rec);
        ASSERT_GE(Model.Attach_AddItem(Item), 0);
    };
    const auto AddArticulation = [&Model](int ASource, TZvk4Articulation AArticulation) {
        TrecZvk4AttachBufferItem Item;
        Item.InitializeForArticulation(ASource, AArticulation);
        ASSERT_GE(Model.Attach_AddItem(Item), 0);
    };
    AddArc(0, lscsLeft);
    AddArc(1, lscsRight);
    // A full arc counts as neither half, so 3 reports no left and no right side.
    AddArc(3, lscsFull);
    AddArticulation(3, mfsaDunYin);
    AddArticulation(4, mfsaDunYin);
    // mfsaDunYin alone, as on 3, gives no fermata; 4 gets one through mfsaYanYin, which is found
    // although it was added second.
    AddArticulation(4, mfsaYanYin);
    struct Case
    {
        int Index;
        bool bLeft, bRight, bFermata;
    };
    const Case Cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, false},
                          {3, false, false, false}, {4, false, false, true}, {-1, false, false, false}};
    for (const Case& c : Cases)
    {
        EXPECT_EQ(Model.Basic_WithAttachArc_LeftSemiSide(c.Index), c.bLeft) << c.Index;
        EXPECT_EQ(Model.Basic_WithAttachArc_RightSemiSide(c.Index), c.bRight) << c.Index;
        EXPECT_EQ(Model.Basic_WithRenYiYanChang(c.Index), c.bFermata) << c.Index;
    }
    EXPECT_TRUE(Model.Basic_HasAttahcemnts(3));
    EXPECT_FALSE(Model.Basic_HasAttahcemnts(2));
}
