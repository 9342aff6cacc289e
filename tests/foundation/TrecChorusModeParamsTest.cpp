/*
 * Checks how chorus mode turns a part name and the chosen solo name into playback velocity,
 * highlight alpha and transposition. The names also map to 16-bit voice masks, tested on their own
 * through a static method. The tests on local objects set the solo name and then query by part
 * name. The last test works on the shared current instance, so it initializes that object before
 * and after use.
 */
#include "foundation/TrecChorusModeParams.h"

#include "playback/engine/MyUtilsMelody.h"

#include <gtest/gtest.h>

namespace
{

// Test messages need readable text, and toStdString gives UTF-8, so Chinese part names show up
// properly in a failure.
std::string S(const QString& AText)
{
    return AText.toStdString();
}

} // namespace

TEST(ChorusModeParamsTest, SoloVelocityAlphaAndTransposeByPartName)
{
    // Alpha 96 goes with full velocity and 24 with the reduced one. The interlude name 过门 has
    // alpha 0 even at velocity 100, and an empty part name is silent once a solo is set.
    struct TCase
    {
        const char16_t* Solo;
        const char16_t* Part;
        bool IsSolo;
        int Vel, Alpha, Transpose;
    };
    // The non-solo velocity is 45 and male parts go an octave down (the defaults).
    const TCase Cases[] = {
        {u"S", u"S", true, 100, 96, 0},
        {u"S", u"女高2", true, 100, 96, 0},
        {u"S", u"S1", true, 100, 96, 0},
        {u"S", u"A", false, 45, 24, 0},
        {u"S", u"合奏", true, 100, 96, 0},
        {u"S", u"齐", true, 100, 96, 0},
        {u"S", u"过门", false, 100, 0, 0},
        {u"S", u"", false, 0, 0, 0},
        {u"S", u"?", false, 45, 24, 0},
        {u"合奏", u"男低", true, 100, 96, -12},
        {u"合奏", u"Alto?", true, 100, 96, 0},
        {u"合", u"过门", true, 100, 0, 0},
        {u"过门", u"过门", true, 100, 0, 0},
        {u"过门", u"合奏", false, 45, 24, 0},
        {u"过门", u"合", false, 45, 24, 0},
        {u"过门", u"齐", false, 45, 24, 0},
        {u"过门", u"S", false, 45, 24, 0},
        {u"T", u"男低", false, 45, 24, -12},
        {u"T", u"男高1", true, 100, 96, -12},
        {u"T", u"TB", true, 100, 96, -12},
        {u"T", u"女高", false, 45, 24, 0},
        // Brackets and dots go before the names are compared; "齐" counts as "合".
        {u"女高", u"女高(1)", true, 100, 96, 0},
        {u"A1", u"女低.1", true, 100, 96, 0},
        {u"女合", u"女齐", true, 100, 96, 0},
        {u"SA", u"S", true, 100, 96, 0},
        {u"SA", u"A2", true, 100, 96, 0},
        {u"SA", u"B", false, 45, 24, -12},
        {u"男领", u"Solo", true, 100, 96, 0},
        // A name in no row that neither contains nor is contained in the solo name.
        {u"S", u"Tenor", false, 45, 24, 0},
        {u"S", u"Solo", true, 100, 96, 0},
        {u"?", u"S", false, 45, 24, 0},
    };
    TrecChorusModeParams p;
    p.Initialize();
    for (const TCase& c : Cases)
    {
        // Only the solo name changes between rows; the velocity and octave settings stay as
        // Initialize left them.
        p.PartNameForSolo = QString::fromUtf16(c.Solo);
        const QString Part = QString::fromUtf16(c.Part);
        // The starting value -1 matches no expected result, so an output the call leaves unwritten
        // fails the row.
        int Vel = -1, Alpha = -1, Transpose = -1;
        p.Get_Vel_Transpose_Alpha_FromPartName(Part, Vel, Alpha, Transpose);
        const std::string Trace = S(p.PartNameForSolo) + " / " + S(Part);
        EXPECT_EQ(p.IsSoloPart(Part), c.IsSolo) << Trace;
        EXPECT_EQ(Vel, c.Vel) << Trace;
        EXPECT_EQ(Alpha, c.Alpha) << Trace;
        EXPECT_EQ(Transpose, c.Transpose) << Trace;
        // The single-value getter must agree with the alpha output of the combined call.
        EXPECT_EQ(p.GetAlphaFromPartName(Part), c.Alpha) << Trace;
    }
}

TEST(ChorusModeParamsTest, WithoutASoloEveryPartPlaysInFull)
{
    TrecChorusModeParams p;
    p.Initialize();
    EXPECT_FALSE(p.IsSolo());
    // With no solo chosen even the empty name and 过门 play at 100 with alpha 96, unlike their rows
    // in the table above.
    for (const char16_t* Part : {u"S", u"", u"过门", u"男低"})
    {
        int Vel = -1, Alpha = -1, Transpose = -1;
        p.Get_Vel_Transpose_Alpha_FromPartName(QString::fromUtf16(Part), Vel, Alpha, Transpose);
        EXPECT_EQ(Vel, 100);
        EXPECT_EQ(Alpha, 96);
        EXPECT_FALSE(p.IsSoloPart(QString::fromUtf16(Part)));
    }

    // A silent non-solo part is not highlighted; without the octave option nothing is transposed.
    p.PartNameForSolo = QStringLiteral("S");
    // With the defaults, B against solo S would be an octave down at 45 with alpha 24; these two
    // settings bring all three outputs to 0.
    p.VelocityForNonSoloPart = 0;
    p.bOctaveDownForMalePart = false;
    int Vel = -1, Alpha = -1, Transpose = -1;
    p.Get_Vel_Transpose_Alpha_FromPartName(QStringLiteral("B"), Vel, Alpha, Transpose);
    EXPECT_EQ(Vel, 0);
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(Transpose, 0);
}

TEST(ChorusModeParamsTest, TheFirstRowThatListsANameGivesItsMask)
{
    struct TCase
    {
        const char16_t* Name;
        std::uint16_t Mask;
    };
    // Masks combine by bits: 女齐 0x03F0 and 男 0xFC00 together make 合 0xFFF0, and AB 0xE380 shares
    // 0x0380 with the first and 0xE000 with the second. Names are case-sensitive, and an unlisted
    // name gives 0.
    const TCase Cases[] = {
        {u"合奏", 0xFFF3}, {u"合", 0xFFF0}, {u"NoName", 0x0002}, {u"领唱", 0x000C}, {u"女齐", 0x03F0},
        {u"男", 0xFC00},   {u"AB", 0xE380}, {u"B3", 0x8000},     {u"男低3", 0x8000}, {u"", 0},
        {u"s", 0},         {u"Bass", 0},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(TrecChorusModeParams::GetVoiceMaskFromPartName(QString::fromUtf16(c.Name)), c.Mask)
            << S(QString::fromUtf16(c.Name));
}

TEST(ChorusModeParamsTest, OpeningADocumentSwitchesChorusModeOffAndKeepsTheRest)
{
    // This is a reference to the shared instance, so changes outlive the test unless they are
    // undone.
    TrecChorusModeParams& p = ChorusModeParams_Current();
    p.Initialize();
    EXPECT_FALSE(p.bEnable);
    EXPECT_EQ(p.VelocityForNonSoloPart, 45);
    EXPECT_TRUE(p.bOctaveDownForMalePart);
    EXPECT_EQ(p.MelodyVoice, 40);
    EXPECT_EQ(p.AccompVoice, 0);

    p.bEnable = true;
    p.PartNameForSolo = QStringLiteral("合奏");
    EXPECT_TRUE(p.IsAllPartSolo());
    p.VelocityForNonSoloPart = 30;
    p.MelodyVoice = 52;
    // Loading a file clears the enable flag and the solo name, while the velocity 30 and voice 52
    // set above must survive.
    p.InitializeForLoadFile();
    EXPECT_FALSE(p.bEnable);
    EXPECT_FALSE(p.IsSolo());
    EXPECT_EQ(p.VelocityForNonSoloPart, 30);
    EXPECT_EQ(p.MelodyVoice, 52);
    // Restores the shared instance; the EXPECT checks above do not return early, so a failed one
    // still reaches this line.
    p.Initialize();
}
