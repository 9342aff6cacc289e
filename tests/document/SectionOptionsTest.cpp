/*
 * Checks how option lines such as "Digit = 2, 3.500, 0.75" are read and written back.
 * ABC_SectionOptions_ParseItem gets a text, a range in it, an item to fill, a flag and an end
 * index. With the flag false the values also go into DocOptions_Current(); with true they stay in
 * the item. The result tells whether the line counts as an option item, which can be so even when
 * its values are refused. DocOptions_Current() is shared between tests, so a test that applies
 * items sets a known state first and puts the defaults back at its end.
 */
#include "document/ZvkABCSectionOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Converted to std::string so that a result can be compared with a plain literal and a failed
// check prints readable text.
std::string S(const QString& s)
{
    return s.toStdString();
}

// The second constructor argument is a length, not an end index. The parser's end result, by
// contrast, is the index of the last character used, so a fully read text of size n gives n - 1.
TQXRange Whole(const QString& AText)
{
    return TQXRange(0, int(AText.size()));
}

// Counts tokens marked ttOptionValue, so the name token stays out. The count shows how far reading
// got: "Digit = 2, 3, 0" gives 2, because the ratio 0 is not accepted.
int ValueTokenCount(const TrecZvk4ABCParseInfo_OptionItem& AItem)
{
    int n = 0;
    for (const TrecZvk4ABCTokenInfoItem& t : AItem.Header.TokenItems)
        n += t.aType == ttOptionValue ? 1 : 0;
    return n;
}

// Current options with values no item text sets, so that an applied item is seen.
void SetSentinels()
{
    TrecZvk4DocOptions& o = DocOptions_Current();
    // The defaults come first so that options not set below are known too. The paper height stays
    // at 297 this way, and the test of refused papers relies on it.
    o.SetToDefault();
    o.Param_MainDigit.Face = dfCustom;
    o.Param_MainDigit.Height = 7.0f;
    o.Param_MainDigit.WHRatio = 0.5f;
    o.Param_Paper.Width = 400.0f;
    o.Param_HorzSpacing_AW.RefAWCoef = 4.5f;
    o.Param_HorzSpacing_AW.RefDuration = sd4th;
    o.Param_Accomp.NoteSubStyle = nssZip;
    // Differs from lctNormal, so that the fallback to lctNormal for the 7 in "Lyric = True, 1, 2,
    // 7" shows up as a change.
    o.Param_Lyric.CompressType = lctCompressY;
}

TEST(SectionOptionsTest, ReadsAndAppliesItems)
{
    using TCheck = std::function<void(const TrecZvk4DocOptions&)>;
    // A refused item must be dropped as a whole. "Digit = 2, 0" starts with a good face, yet Face
    // has to stay dfCustom because the height is not accepted.
    const TCheck untouched = [](const TrecZvk4DocOptions& o) {
        EXPECT_EQ(o.Param_MainDigit.Face, dfCustom);
        EXPECT_FLOAT_EQ(o.Param_Paper.Width, 400.0f);
        EXPECT_FLOAT_EQ(o.Param_HorzSpacing_AW.RefAWCoef, 4.5f);
    };
    struct Case
    {
        QString Line;
        // False for an unknown name, for a line without an equals sign or value, and for
        // FitFactor, DrumChar and Lyric lines with too few values. A bad value alone does not make
        // it false: "Digit = -1" is still an item.
        bool IsItem;
        // Values accepted one by one, which says nothing about the item as a whole: "Paper = 100,
        // 297, 50, 50" has four, although 100 - 50 - 50 leaves no width and the paper is refused.
        // Surplus values, like the 9 after three Digit values, are not counted.
        int ValueTokens;
        TCheck Check;
    } cases[] = {
        {"digit=2,3.5,0.75", true, 3,
         [](const TrecZvk4DocOptions& o) {
             EXPECT_EQ(o.Param_MainDigit.Face, dfFace2);
             EXPECT_FLOAT_EQ(o.Param_MainDigit.Height, 3.5f);
             EXPECT_FLOAT_EQ(o.Param_MainDigit.WHRatio, 0.75f);
         }},
        {"Digit = 2", true, 1,
         [](const TrecZvk4DocOptions& o) {
             // Values left out of the line become the defaults 3.0 and 0.8; they do not keep what
             // the current options held, here the sentinels 7.0 and 0.5.
             EXPECT_EQ(o.Param_MainDigit.Face, dfFace2);
             EXPECT_FLOAT_EQ(o.Param_MainDigit.Height, 3.0f);
             EXPECT_FLOAT_EQ(o.Param_MainDigit.WHRatio, 0.8f);
         }},
        {"Digit = 25, 3", true, 2,
         [](const TrecZvk4DocOptions& o) {
             // A face number that is too high falls back to dfFace0 and reading goes on to the
             // height, whereas -1 stops the item.
             EXPECT_EQ(o.Param_MainDigit.Face, dfFace0);
             EXPECT_FLOAT_EQ(o.Param_MainDigit.Height, 3.0f);
         }},
        {"Digit = 2, 3, 0.8, 9", true, 3,
         [](const TrecZvk4DocOptions& o) { EXPECT_EQ(o.Param_MainDigit.Face, dfFace2); }},
        {"Digit = -1", true, 0, untouched},
        {"Digit = 2, 0", true, 1, untouched},
        {"Digit = 2, 3, 0", true, 2, untouched},
        {"Digit = 2, 3, -0.5", true, 2, untouched},
        {"Paper = 5, 297", true, 0, untouched},
        {"Paper = 50, 297", true, 2,
         [](const TrecZvk4DocOptions& o) {
             // The margins left out count with their default of 20: 50 - 20 - 20 leaves a layout
             // width of 10, which is enough.
             EXPECT_FLOAT_EQ(o.Param_Paper.Width, 50.0f);
             EXPECT_FLOAT_EQ(o.Param_Paper.MarginLeft, 20.0f);
         }},
        {"Paper = 10.5, 297", true, 2, untouched},          // 40 mm of margins leave no layout width
        {"Paper = 100, 297, 50, 50", true, 4, untouched},    // exactly none
        {"Paper = 200, 100, 20, 20, 50, 50", true, 6, untouched},
        {"Paper = 100, 297, 40, 50", true, 4,
         [](const TrecZvk4DocOptions& o) { EXPECT_FLOAT_EQ(o.Param_Paper.GetLayoutWidth(), 10.0f); }},
        {"HorzSpacing_AW = 8th, 1.5, 0.5, False, 1.0, 1.2", true, 6,
         [](const TrecZvk4DocOptions& o) {
             // The line has two table values after the flag, so entries 0 and 1 change and entries
             // 2 to 7 must match a fresh default record.
             const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef d;
             const auto& p = o.Param_HorzSpacing_AW;
             EXPECT_EQ(p.RefDuration, sd8th);
             EXPECT_FLOAT_EQ(p.RefAWCoef, 1.5f);
             EXPECT_FLOAT_EQ(p.AWCoefTable[0], 1.0f);
             EXPECT_FLOAT_EQ(p.AWCoefTable[1], 1.2f);
             for (int k = 2; k < 8; ++k)
                 EXPECT_FLOAT_EQ(p.AWCoefTable[k], d.AWCoefTable[k]) << k;
         }},
        {"HorzSpacing_AW = 32th", true, 1,
         [](const TrecZvk4DocOptions& o) { EXPECT_EQ(o.Param_HorzSpacing_AW.RefDuration, sd16th); }},
        {"HorzSpacing_AW = 4th, 5.5", true, 1, untouched},
        {"HorzSpacing_AW = 4th, 1.5, 0.5, True, 0.9", true, 4, untouched},
        {"Accomp = subStyleGrace, 1", true, 2,
         [](const TrecZvk4DocOptions& o) {
             // The sub-style is matched without regard to case, and 1 is read as True.
             EXPECT_EQ(o.Param_Accomp.NoteSubStyle, nssGrace);
             EXPECT_TRUE(o.Param_Accomp.bAccompMarkerBreakUnderline);
         }},
        {"Accomp = SubStyleGraceful", true, 0, [](const TrecZvk4DocOptions& o) {
             // A sub-style has to match as a whole word, so beginning with SubStyleGrace is not
             // enough. No value is counted, but the line remains an item.
             EXPECT_EQ(o.Param_Accomp.NoteSubStyle, nssZip);
         }},
        {"Lyric = True, 1, 2, 7", true, 4,
         [](const TrecZvk4DocOptions& o) { EXPECT_EQ(o.Param_Lyric.CompressType, lctNormal); }},
        {"FitFactor = 2, True, 2", false, 0, untouched},
        {"DrumChar = 0, 0, 0, 0", false, 0, untouched},
        {"Lyric = True, 1", false, 0, untouched},
        {"Digits = 1", false, 0, untouched},
        {"Digit 1", false, 0, untouched},
        {"Digit =", false, 0, untouched},
    };
    for (const Case& c : cases)
    {
        // Repeated for each line, because an applied item changes the shared options and would
        // blur what the next line leaves alone.
        SetSentinels();
        TrecZvk4ABCParseInfo_OptionItem item;
        int end = 0;
        const QString text = QStringLiteral("  ") + c.Line; // the line's range starts inside a text
        EXPECT_EQ(ABC_SectionOptions_ParseItem(text, TQXRange(2, int(c.Line.size())), item, false, end), c.IsItem)
            << S(c.Line);
        EXPECT_EQ(ValueTokenCount(item), c.ValueTokens) << S(c.Line);
        // Also run for lines that are not items, which must leave the options as they were.
        c.Check(DocOptions_Current());
        if (c.IsItem)
        {
            EXPECT_EQ(item.Header.aType, pitOption);
            EXPECT_EQ(item.Header.TokenItems.first().aType, ttOpionName);
            // Indexes count from the start of the text and not of the line, so the two blanks in
            // front make this 2.
            EXPECT_EQ(item.Header.ABCTextRange.StartIndex, 2) << S(c.Line);
        }
    }
    DocOptions_Current().SetToDefault();
}

// Values beyond the range an option dialog allows (or a range that keeps the score on its
// page where the dialog sets none) are kept at the bound; the item is still applied.
TEST(SectionOptionsTest, ValuesAreKeptWithinTheirRanges)
{
    using TGet = std::function<float(const TrecZvk4DocOptions&)>;
    struct Case
    {
        const char* Line;
        TGet Get;
        float Want;
    };
    // Picks one of the four gaps by its place in the line. k is captured by value because the
    // returned function is called after Vert has returned.
    const auto Vert = [](int k) {
        return TGet([k](const TrecZvk4DocOptions& o) {
            const auto& v = o.Param_VertSpacing;
            // In the order of the values in a VertSpacing line. For "1, 999999, -5, 2", Vert(1)
            // thus reads the 999999, kept at 20, and Vert(2) the -5, kept at -1.
            const float a[] = {v.GapCoef_TitleBlock_Score, v.GapCoef_Score_Lyric, v.GapCoef_Lyric_Lyric,
                               v.GapCoef_Lyric_Score};
            return a[k];
        });
    };
    const Case cases[] = {
        {"VertSpacing = -1000, 0.3, 0.2, 2", Vert(0), -1.0f},
        {"VertSpacing = 1, 999999, -5, 2", Vert(1), 20.0f},
        {"VertSpacing = 1, 999999, -5, 2", Vert(2), -1.0f},
        {"VertSpacing = 1, 0.3, 0.2, -1000", Vert(3), -1.0f},
        {"VertSpacing = 1, 0.3, 0.2, -0.5", Vert(3), -0.5f}, // within the range: as written
        {"Digit = 0, 1000, 9", [](const TrecZvk4DocOptions& o) { return o.Param_MainDigit.Height; }, 100.0f},
        {"Digit = 0, 1000, 9", [](const TrecZvk4DocOptions& o) { return o.Param_MainDigit.WHRatio; }, 2.0f},
        {"Digit = 0, 0.2, 0.1", [](const TrecZvk4DocOptions& o) { return o.Param_MainDigit.Height; }, 1.0f},
        {"Digit = 0, 0.2, 0.1", [](const TrecZvk4DocOptions& o) { return o.Param_MainDigit.WHRatio; }, 0.3f},
        {"FitFactor = 99, True, 0.5, False",
         [](const TrecZvk4DocOptions& o) { return o.Param_FitFactor.MaxFactorForFitWidth; }, 5.0f},
        {"FitFactor = 99, True, 0.5, False",
         [](const TrecZvk4DocOptions& o) { return o.Param_FitFactor.MaxFactorForFitHeight; }, 1.0f},
        {"HorzSpacing_Gap = 99, 0, 0, 50, 4",
         [](const TrecZvk4DocOptions& o) { return o.Param_HorzSpacing_Gap.Note_Note; }, 3.0f},
        {"HorzSpacing_Gap = 99, 0, 0, 50, 4",
         [](const TrecZvk4DocOptions& o) { return o.Param_HorzSpacing_Gap.Note_Barline; }, 3.0f},
        {"HorzSpacing_AW = 16th, 1.3, 0.6, True, 1, 2, 3, 4, 5, 6, 7, 5000",
         [](const TrecZvk4DocOptions& o) { return o.Param_HorzSpacing_AW.AWCoefTable[7]; }, 100.0f},
        {"Arc = 0, 4, 20, 99, 0.3", [](const TrecZvk4DocOptions& o) { return o.Param_Arc.GapCoefY_Arc_Underlay; },
         10.0f},
        {"Chord = SubStyleZip, False, 99, False, 99999, -99999",
         [](const TrecZvk4DocOptions& o) { return o.Param_Chord.CommonRightDurationPosYCoef; }, 8.0f},
        {"Chord = SubStyleZip, False, 99, False, 99999, -99999",
         [](const TrecZvk4DocOptions& o) { return o.Param_Chord.NoteSpacing.SpacingCoef_GapMode; }, 9999.9f},
        {"Chord = SubStyleZip, False, 99, False, 99999, -99999",
         [](const TrecZvk4DocOptions& o) { return o.Param_Chord.NoteSpacing.SpacingCoef_NonGapMode; }, -9999.9f},
        {"DrumChar = 9, -9, 0, 0, 99, 0.1",
         [](const TrecZvk4DocOptions& o) { return o.Param_DrumPitchChar.ExternalFont_OffsetCoef.X; }, 0.5f},
        {"DrumChar = 9, -9, 0, 0, 99, 0.1",
         [](const TrecZvk4DocOptions& o) { return o.Param_DrumPitchChar.ExternalFont_OffsetCoef.Y; }, -0.5f},
        {"DrumChar = 9, -9, 0, 0, 99, 0.1",
         [](const TrecZvk4DocOptions& o) { return o.Param_DrumPitchChar.CoreFont_Scale; }, 3.0f},
        {"DrumChar = 9, -9, 0, 0, 99, 0.1",
         [](const TrecZvk4DocOptions& o) { return o.Param_DrumPitchChar.ExternalFont_ScaleX; }, 0.5f},
        {"Lyric = True, 99, -99", [](const TrecZvk4DocOptions& o) { return o.Param_Lyric.GapBetweenLyrics; }, 3.0f},
        {"Lyric = True, 99, -99",
         [](const TrecZvk4DocOptions& o) { return o.Param_Lyric.GapBetweenEnglishLyrics; }, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        // Removes what the previous case applied. Several cases repeat a line to look at another
        // of its values, so a leftover could pass for a result.
        DocOptions_Current().SetToDefault();
        const QString line = QString::fromUtf8(c.Line);
        TrecZvk4ABCParseInfo_OptionItem item;
        int end = 0;
        ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), item, false, end));
        EXPECT_EQ(end, line.size() - 1); // every value read
        // Moving a value to its bound is silent. A reason text goes with an item that is dropped,
        // such as a paper side above 1500.
        EXPECT_TRUE(item.Refusal.isEmpty());
        EXPECT_FLOAT_EQ(c.Get(DocOptions_Current()), c.Want);
    }
    DocOptions_Current().SetToDefault();
}

// A paper side above the longest paper the page set-up offers is refused, with a reason for
// the user; up to it the paper is taken.
TEST(SectionOptionsTest, PaperAboveTheLargestIsRefusedWithAReason)
{
    struct Case
    {
        const char* Line;
        bool bApplied;
        const char* Refused; // the value the reason names
    };
    // The limit is inclusive: a side of 1500 is applied and 1500.5 is refused. It holds for width
    // and height alike.
    const Case cases[] = {
        {"Paper = 210, 99999", false, "99999"},
        {"Paper = 99999, 297", false, "99999"},
        {"Paper = 1500.5, 100", false, "1500.5"},
        {"Paper = 1500, 100, 10, 10, 10, 10", true, ""},
        {"Paper = 100, 1500", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        SetSentinels();
        const QString line = QString::fromUtf8(c.Line);
        TrecZvk4ABCParseInfo_OptionItem item;
        int end = 0;
        // A refused paper still counts as an option item, so the result is true; the refusal shows
        // in end and in item.Refusal.
        ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), item, false, end));
        const TrecZvk4DocOptionsParam_Paper& P = DocOptions_Current().Param_Paper;
        if (c.bApplied)
        {
            EXPECT_TRUE(item.Refusal.isEmpty());
            // Neither of the applied papers is 400 wide, so a width other than the sentinel proves
            // that the paper reached the options.
            EXPECT_NE(P.Width, 400.0f);
            continue;
        }
        EXPECT_EQ(end, -1);
        EXPECT_FLOAT_EQ(P.Width, 400.0f);
        // The height still has its default from SetSentinels. With "Paper = 210, 99999" this
        // catches a side that was stored before the refusal.
        EXPECT_FLOAT_EQ(P.Height, 297.0f);
        // The reason has to give both the limit and the value from the line.
        EXPECT_TRUE(item.Refusal.contains(QStringLiteral("1500"))) << S(item.Refusal);
        EXPECT_TRUE(item.Refusal.contains(QString::fromUtf8(c.Refused))) << S(item.Refusal);
    }
    // A small paper fails its check as before, without a message.
    TrecZvk4ABCParseInfo_OptionItem item;
    int end = 0;
    const QString small = QStringLiteral("Paper = 5, 297");
    ASSERT_TRUE(ABC_SectionOptions_ParseItem(small, Whole(small), item, false, end));
    EXPECT_TRUE(item.Refusal.isEmpty());
    DocOptions_Current().SetToDefault();
}

// In this line the name takes indexes 0 to 4, the 2 is at 8, 3.5mm starts at 12 and 0.75 runs from
// 19 to 22. The blanks around a value are not part of its range.
TEST(SectionOptionsTest, RangesOfAnItem)
{
    const QString line = QStringLiteral("Digit = 2 , 3.5mm, 0.75, 9");
    TrecZvk4ABCParseInfo_OptionItem item;
    int end = 0;
    ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), item, true, end));
    EXPECT_EQ(item.NameRange, TQXRange(0, 5));
    // Lists the values as written, so the 9 is included although a Digit item uses three.
    EXPECT_EQ(item.ValueRanges.size(), 4);
    // The unit belongs to the range, five characters from index 12, and does not stop the reading,
    // which goes on to 0.75.
    EXPECT_EQ(item.ValueRanges[1], TQXRange(12, 5));
    // The header range and end both stop at the last value used, index 19 + 3 = 22, and so leave
    // out the 9.
    EXPECT_EQ(item.Header.ABCTextRange, TQXRange::Create2(0, line.indexOf("0.75") + 3));
    EXPECT_EQ(end, line.indexOf("0.75") + 3);

    const QString bad = QStringLiteral("Digit = 2, x");
    ASSERT_TRUE(ABC_SectionOptions_ParseItem(bad, Whole(bad), item, true, end));
    EXPECT_EQ(end, -1);
    // The header still covers the part that could be read, the nine characters of "Digit = 2",
    // although end reports -1 for the item.
    EXPECT_EQ(item.Header.ABCTextRange, TQXRange(0, 9));
}

// With the flag true the value has to arrive in the item itself. The line's dfFace2 differs from
// the sentinel dfCustom, so a write to the shared options would be noticed.
TEST(SectionOptionsTest, ParseOnlyLeavesTheOptionsAlone)
{
    SetSentinels();
    const QString line = QStringLiteral("Digit = 2");
    TrecZvk4ABCParseInfo_OptionItem item;
    int end = 0;
    ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), item, true, end));
    EXPECT_EQ(item.Param_Digit.Face, dfFace2);
    EXPECT_EQ(DocOptions_Current().Param_MainDigit.Face, dfCustom);
    DocOptions_Current().SetToDefault();
}

// The lines are in the writer's exact form, decimals included, so reading and writing must give
// the same text. Trailing values equal to their defaults are left out, which is why Arc appears
// with five, three and one value and Paper with six and two.
TEST(SectionOptionsTest, EveryKindWritesBackItsCanonicalLine)
{
    const char* lines[] = {
        "Digit = 2, 3.500, 0.75",
        "Paper = 215.9, 279.4, 12.7, 12.7, 12.7, 12.7",
        "Paper = 250, 300",
        "HorzSpacing_AW = 8th, 1.500, 0.500, True, 1.000,1.200,1.400,1.600,1.800,2.000,2.200,2.400",
        "HorzSpacing_Gap = 0.100, 1.100, 0.800, 1.200, 0.600, False, True, True",
        "VertSpacing = 1.50, 0.40, 0.30, 2.50",
        "FitFactor = 2.50, False, 1.50, False",
        "Arc = 1, 2, 25.0, 0.50, 0.30",
        "Arc = 1, 2, 25.0",
        "Arc = 3",
        "Accomp = SubStyleItalicGrace, True",
        "Chord = SubStyleSmallSize, True, 1.50, True, 0.50, 1.80, True",
        "DrumChar = 0.10, -0.20, 0.30, 0.40, 1.10, 1.20",
        "Lyric = False, 0.5, 1.5, 2",
        "SpecialMeter = False",
    };
    for (const char* l : lines)
    {
        const QString line = QString::fromLatin1(l);
        TrecZvk4ABCParseInfo_OptionItem item;
        int end = 0;
        ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), item, true, end)) << l;
        EXPECT_EQ(S(item.ToABCText()), l);
        EXPECT_EQ(end, line.size() - 1) << l;
    }
}

// One item is used for several kinds; an Initialize_ call turns it into another kind with default
// values. Paper and Arc write nothing while they equal their defaults, but HorzSpacing_AW, Digit,
// SpecialMeter, DrumChar and Chord write a full line even then.
TEST(SectionOptionsTest, WritesDefaultsAndLeavesValuesOut)
{
    TrecZvk4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    EXPECT_TRUE(item.ToABCText().isEmpty());
    item.Param_Paper.MarginLeft = 15.0f;
    // Margins are written as a group: one changed margin brings in the other three at 20.
    EXPECT_EQ(S(item.ToABCText()), "Paper = 210, 297, 15, 20, 20, 20");

    item.Initialize_Arc();
    EXPECT_TRUE(item.ToABCText().isEmpty());
    item.Param_Arc.GapCoefY_Arcs = 0.205f; // within 0.01 of the default
    EXPECT_TRUE(item.ToABCText().isEmpty());

    item.Initialize_HorzSpacing_AW();
    // Built from the item's own table, so that the check is about the format, three decimals
    // joined by commas without blanks, and not about the default numbers.
    QStringList table;
    for (float t : item.Param_HorzSpacing_AW.AWCoefTable)
        table << QString::number(double(t), 'f', 3);
    EXPECT_EQ(S(item.ToABCText()), S("HorzSpacing_AW = 16th, 1.300, 0.600, False, " + table.join(',')));
    // A reference duration of sd2th is written as 16th, the same fallback that reading uses for
    // 32th.
    item.Param_HorzSpacing_AW.RefDuration = sd2th;
    EXPECT_TRUE(item.ToABCText().startsWith("HorzSpacing_AW = 16th, "));

    item.Initialize_Digit();
    EXPECT_EQ(S(item.ToABCText()), "Digit = 0, 3.000, 0.80");
    item.Initialize_SpecialMeter();
    EXPECT_EQ(S(item.ToABCText()), "SpecialMeter = True");
    item.Initialize_DrumPitchChar();
    EXPECT_EQ(S(item.ToABCText()), "DrumChar = 0.00, -0.10, 0.00, 0.00, 1.00, 1.00");
    item.Initialize_Chord();
    EXPECT_EQ(S(item.ToABCText()), "Chord = SubStyleZip, False, 2.00, False, 0.40, 1.70, False");
}

// Sizes are compared with EXPECT_EQ and not EXPECT_FLOAT_EQ, because a paper must come back as the
// very same float. The text therefore needs enough digits, such as two decimals for 6.35 and
// 19.05; with fewer, saving and loading would shift the page.
TEST(SectionOptionsTest, PaperSizesSurviveWritingAndReading)
{
    struct Case
    {
        float W, H, M;
    } cases[] = {{215.9f, 279.4f, 12.7f}, {210.0f, 297.0f, 25.4f}, {182.0f, 257.0f, 6.35f}, {431.8f, 279.4f, 19.05f}};
    for (const Case& c : cases)
    {
        TrecZvk4ABCParseInfo_OptionItem item;
        item.Initialize_Paper();
        // The top margin is 1 larger than the others, so mixing it up with another margin would
        // show.
        item.Param_Paper.Initialize(c.W, c.H, c.M, c.M, c.M + 1.0f, c.M);
        const QString line = item.ToABCText();
        TrecZvk4ABCParseInfo_OptionItem back;
        int end = 0;
        ASSERT_TRUE(ABC_SectionOptions_ParseItem(line, Whole(line), back, true, end)) << S(line);
        EXPECT_EQ(back.Param_Paper.Width, c.W) << S(line);
        EXPECT_EQ(back.Param_Paper.Height, c.H) << S(line);
        EXPECT_EQ(back.Param_Paper.MarginLeft, c.M) << S(line);
        EXPECT_EQ(back.Param_Paper.MarginTop, c.M + 1.0f) << S(line);
        EXPECT_EQ(S(back.ToABCText()), S(line));
    }
    // Whole numbers get no decimals, and the float's rounding error stays out of the text: 12.7f
    // is really about 12.6999998.
    EXPECT_EQ(S(ABC_SectionOptions_PaperNumberToText(20.0f)), "20");
    EXPECT_EQ(S(ABC_SectionOptions_PaperNumberToText(12.7f)), "12.7");
}

// Clear has to forget the line range as well as the items, so a valid range is set before the
// second call.
TEST(SectionOptionsTest, SectionRecord)
{
    TrecZvk4ABCParseInfo_Section_Options section;
    section.Clear();
    EXPECT_TRUE(section.BufferIsEmpty());
    TrecZvk4ABCParseInfo_OptionItem item;
    item.Initialize_Lyric();
    section.AddItem(item);
    EXPECT_EQ(section.GetCount(), 1);
    EXPECT_EQ(section.Buffer[0].ItemType, soitLyric);
    section.ABCTextRange_Line = TQXRange(0, 3);
    section.Clear();
    EXPECT_EQ(section.GetCount(), 0);
    EXPECT_EQ(section.ABCTextRange_Line, TQXRange::Invalid());
}

} // namespace
