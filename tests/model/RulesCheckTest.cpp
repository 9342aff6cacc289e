// The rules check over small fixtures: what each check finds, what the build's run leaves
// empty, and that a second run gives the same findings.

#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <iterator>

namespace
{

QString Fixture(const char* AName)
{
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/%1.zvkabc").arg(QString::fromLatin1(AName));
}

QString F2(float AValue)
{
    return QString::number(AValue, 'f', 2);
}

template <typename T, typename F>
QString Join(const QList<T>& AList, F AItem)
{
    QStringList s;
    for (const T& x : AList)
        s << AItem(x);
    return s.join(QLatin1Char(' '));
}

// One line per kind that has findings: "Kind: item item".
QStringList Findings(const TZvk4SimpleBuffer& M)
{
    QStringList s;
    auto Add = [&s](const char* AKind, const QString& AItems) {
        if (!AItems.isEmpty())
            s << QString::fromLatin1(AKind) + QStringLiteral(": ") + AItems;
    };
    QStringList Title;
    if (M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign)
        Title << QStringLiteral("ScatterAlign");
    if (M.RulesCheckResult_Error_TitleBlock_KeyAndMeters)
        Title << QStringLiteral("KeyAndMeters");
    if (M.RulesCheckResult_Error_TitleBlock_Tempo)
        Title << QStringLiteral("Tempo");
    Add("TitleBlock", Title.join(QLatin1Char(' ')));
    Add("MeasureDVSum", Join(M.RulesCheckResult_ErrorArray_MeasureDVSum, [&M](int m) {
            return QStringLiteral("%1/%2").arg(m).arg(int(M.MeasureInfoArray.at(m).ErrorType));
        }));
    Add("LyricLocate", Join(M.RulesCheckResult_ErrorArray_LyricLocate, [](int a) { return QString::number(a); }));
    Add("LyricOverlap", Join(M.RulesCheckResult_ErrorArray_LyricOverlap, [](const auto& r) {
            return QStringLiteral("%1,%2@%3-%4")
                .arg(r.VerseIndex1)
                .arg(r.VerseIndex2)
                .arg(r.BasicIndexRange.StartIndex)
                .arg(r.BasicIndexRange.GetEndIndex());
        }));
    Add("Barline", Join(M.RulesCheckResult_ErrorArray_Barline,
                        [](const auto& r) { return QStringLiteral("%1/%2").arg(r.SymbolIndex).arg(r.Cause); }));
    if (M.RulesCheckResult_Error_Lyric_VerseSizeSocre > 0)
        Add("VerseSize", QStringLiteral("%1,%2 +%3")
                             .arg(M.RulesCheckResult_Error_Lyric_VerseSize.VerseCount)
                             .arg(M.RulesCheckResult_Error_Lyric_VerseSize.LyricCount)
                             .arg(M.RulesCheckResult_Error_Lyric_VerseSizeSocre));
    auto Out = [](const auto& r) { return QStringLiteral("%1/%2").arg(r.SymbolIndex).arg(F2(r.Extra)); };
    Add("OutOfLayoutAttach", Join(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol, Out));
    Add("OutOfLayoutPage", Join(M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol, Out));
    Add("Arc", Join(M.RulesCheckResult_ErrorArray_Arc, [](const auto& r) { return QString::number(r.SymbolIndex); }));
    Add("Brace", Join(M.RulesCheckResult_ErrorArray_Brace, [](const auto& r) {
            return QStringLiteral("%1/%2/%3").arg(r.SymbolIndex).arg(F2(r.Extra)).arg(r.Cause);
        }));
    Add("Note", Join(M.RulesCheckResult_ErrorArray_Note, [](const auto& r) {
            return QStringLiteral("%1/%2/%3").arg(r.SymbolIndex).arg(r.Extra).arg(r.Cause);
        }));
    Add("SystemAlign", Join(M.RulesCheckResult_ErrorArray_SystemAlign, [](const auto& r) {
            return QStringLiteral("%1/%2").arg(r.SystemLineIndex).arg(F2(r.Extra));
        }));
    Add("SystemDuration", Join(M.RulesCheckResult_ErrorArray_SystemDuration, [](const auto& r) {
            return QStringLiteral("%1/%2").arg(r.SystemLineIndex).arg(r.Cause);
        }));
    Add("VerseCount", Join(M.RulesCheckResult_ErrorArray_LyricVerseCount,
                           [](const auto& r) { return QString::number(r.VerseIndex); }));
    Add("Line", Join(M.RulesCheckResult_ErrorArray_Line,
                     [](const auto& r) { return QStringLiteral("%1/%2").arg(r.LineIndex).arg(r.Cause); }));
    Add("FullOverlay", Join(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay, [](const auto& r) {
            return QStringLiteral("%1,%2").arg(r.AttachIndex1).arg(r.AttachIndex2);
        }));
    Add("MeterChange", Join(M.RulesCheckResult_ErrorArray_MeterChange,
                            [](const auto& r) { return QString::number(r.SystemMeasureIndex); }));
    Add("TooFar", Join(M.RulesCheckResult_ErrorArray_TooFar,
                       [](const auto& r) { return QStringLiteral("%1/%2").arg(r.SymbolIndex).arg(F2(r.Extra)); }));
    Add("FangZi", Join(M.RulesCheckResult_ErrorArray_FangZi,
                       [](const auto& r) { return QStringLiteral("%1/%2").arg(r.LineIndex).arg(F2(r.Extra)); }));
    Add("AccompMarker", Join(M.RulesCheckResult_ErrorArray_AccompMarker,
                             [](const auto& r) { return QString::number(r.SymbolIndex); }));
    Add("PitchAccidental", Join(M.RulesCheckResult_ErrorArray_PitchAccidental,
                                [](const auto& r) { return QString::number(r.SymbolIndex); }));
    return s;
}

// The kinds that the build's run fills.
bool IsOnlineKind(const QString& ALine)
{
    for (const char* k : {"TitleBlock:", "MeasureDVSum:", "LyricLocate:", "LyricOverlap:", "Barline:"})
        if (ALine.startsWith(QString::fromLatin1(k)))
            return true;
    return false;
}

QString KindLine(const QStringList& AFindings, const char* AKind)
{
    const QString Prefix = QString::fromLatin1(AKind) + QStringLiteral(": ");
    for (const QString& s : AFindings)
        if (s.startsWith(Prefix))
            return s.mid(Prefix.size());
    return QString();
}

// Each fixture holds a hit and a near miss of one check; Expected is that check's list after a
// full run (measure findings as index/error type, barlines index/cause, notes index/extra/cause).
TEST(RulesCheckTest, EachCheckFindsItsHitAndPassesItsNearMiss)
{
    struct TCase
    {
        const char* File;
        const char* Kind;
        const char* Expected;
    } Cases[] = {
        {"rules/title_hit", "TitleBlock", "ScatterAlign KeyAndMeters Tempo"},
        {"rules/title_miss", "TitleBlock", ""},  // one-character title, braced key and tempo
        {"rules/title_group", "TitleBlock", ""}, // the title is one braced group
        {"rules/title_none", "TitleBlock", ""},  // no title block
        // 3 quarters under 4/4 with 3/4 among the meters, 3.5, 5; full measures pass
        {"rules/measure_dvsum", "MeasureDVSum", "1/1 2/3 3/2"},
        // the lyric skipped past a free note; the skips over slurred notes pass
        {"rules/lyric_locate", "LyricLocate", "3"},
        // two first verses share notes 2 and 3; a second verse and a later first verse do not count
        {"rules/lyric_overlap", "LyricOverlap", "0,1@2-3"},
        // repeat start at the line end (not mid-line), barline pairs mid-line and at the line end
        {"rules/barline", "Barline", "10/0 14/1 23/2"},
        {"rules/lyric_size", "VerseSize", "2,6 +70"},
        {"rules/title_miss", "VerseSize", ""},
        {"rules/out_of_layout", "OutOfLayoutAttach", "0/11.08"},
        // a slur over two equal notes; one that starts on a rest, one over different pitches
        {"rules/arc", "Arc", "0"},
        {"rules/system_duration", "Brace", "0/4.38/0"},
        // 16 semitones both ways, an octave passes, a ninth; rests with extension lines
        {"rules/note", "Note", "0/4/0 1/4/0 5/2/0 7/0/1 9/0/1"},
        {"rules/system_duration", "SystemDuration", "0/0"}, // the second of three parts a measure short
        // equal counts: the second part differs at offset 1, the third at offset 2; offset 0 agrees
        {"rules/system_duration_measures", "SystemDuration", "0/1 0/1"},
        {"rules/verse_count", "VerseCount", "0"},
        // the first line ends without a barline; no line is justified
        {"rules/line_end", "Line", "0/3 1/2"},
        // the same mark twice at one place; shifted by 0.3 digit widths it passes
        {"rules/full_overlay", "FullOverlay", "0,1"},
        {"rules/out_of_layout", "TooFar", "0/36.00"},
        // one volta alone, two 0.5 mm apart, two 0.12 mm apart
        {"rules/fangzi", "FangZi", "1/0.51"},
        // a paired stretch and an end marker without a start
        {"rules/accomp_marker", "AccompMarker", "9"},
        {"rules/pitch_accidental", "PitchAccidental", "0 2 5 6"},
        {"rules/pitch_accidental", "MeterChange", ""},
        {"layout/braced_two_parts", "SystemAlign", "0/10.00"},
        {"layout/braced_two_parts_aligned", "SystemAlign", ""},
        {"layout/braced_two_parts", "Brace", ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.File);
        SCOPED_TRACE(c.Kind);
        TLaidOutScore S(QStringLiteral(SOVERSE_TEST_DATA_DIR "/%1.zvkabc").arg(QString::fromLatin1(c.File)), 96.0f);
        TZvk4SimpleBuffer* M = S.Model();
        ASSERT_NE(M, nullptr);
        for (const QString& Line : Findings(*M))
            EXPECT_TRUE(IsOnlineKind(Line)) << qPrintable(Line);
        M->RulesCheck(false);
        const QStringList Full = Findings(*M);
        EXPECT_EQ(KindLine(Full, c.Kind), QString::fromUtf8(c.Expected));
        M->RulesCheck(false);
        EXPECT_EQ(Findings(*M), Full);
    }
}

// Measures of two lines compared by their place in the line.
TEST(RulesCheckTest, MeasureDVSumIsSame)
{
    TLaidOutScore S(Fixture("system_duration_measures"), 96.0f);
    const TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_GE(M->Line_GetCount(), 3);
    EXPECT_TRUE(M->_MeasureDVSumIsSame(0, 0, 1, 0));
    EXPECT_FALSE(M->_MeasureDVSumIsSame(0, 1, 1, 1)); // 4 and 3 quarters
    EXPECT_TRUE(M->_MeasureDVSumIsSame(0, 1, 2, 1));
    EXPECT_TRUE(M->_MeasureDVSumIsSame(1, 1, 2, 2));  // 3 and 3 quarters at other places
    EXPECT_FALSE(M->_MeasureDVSumIsSame(0, 3, 1, 0)); // past the line's measures
    EXPECT_FALSE(M->_MeasureDVSumIsSame(0, -1, 1, 0));
    EXPECT_FALSE(M->_MeasureDVSumIsSame(0, 0, 99, 0));
}

// An accompaniment marker outside every paired stretch is a finding.
TEST(RulesCheckTest, UnpairedAccompanimentMarker)
{
    TLaidOutScore S(Fixture("accomp_marker"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_TRUE(M->Basic_IsAccompMarker(1) && M->Basic_IsAccompMarker(4) && M->Basic_IsAccompMarker(9));
    M->AccompMarkerRangeArray = {TQXRange::Create2(1, 4)};
    M->RulesCheck(false);
    EXPECT_EQ(KindLine(Findings(*M), "AccompMarker"), QStringLiteral("9"));
}

// An attachment moved to 15 mm beside its note's position point is too far; 14.99 mm is not.
TEST(RulesCheckTest, TooFarBoundary)
{
    TLaidOutScore S(Fixture("out_of_layout"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    const int a = 1; // the mark at its usual place above the note
    const int b = M->Attach_GetBasicIndex(a);
    ASSERT_TRUE(M->Basic_IsNote(b));
    const TGPRectF R = M->Attach_GetSymbol(a)->BoundsWithPos();
    const TGPPointF P = M->Basic_GetSymbol(b)->Pos();
    // Level with the point, its left edge at AGap to the right.
    auto Delta = [&](float AGap) {
        return TGPPointF{(P.X + AGap - R.X) / DigitWidthToMM(1.0f),
                         (P.Y - (R.Y + R.Height / 2.0f)) / DigitHeightToMM(1.0f)};
    };
    float Distance = 0.0f;
    EXPECT_FALSE(M->_RulesCheck_TooFar_BetweenBasicAndAttach(b, a, TGPPointF{0.0f, 0.0f}, Distance));
    EXPECT_LT(Distance, 15.0f);
    TrecZvk4RulesCheckItem_TooFar Item;
    EXPECT_FALSE(M->RulesCheck_TooFar_SingleSymbol(a, Delta(14.99f), Item));
    EXPECT_EQ(Item.SymbolIndex, -1);
    ASSERT_TRUE(M->RulesCheck_TooFar_SingleSymbol(a, Delta(15.001f), Item));
    EXPECT_EQ(Item.SymbolIndex, a);
    EXPECT_NEAR(Item.Extra, 15.0f, 0.01f);
    // Lyrics are never too far.
    TLaidOutScore L(Fixture("lyric_size"), 96.0f);
    ASSERT_NE(L.Model(), nullptr);
    ASSERT_TRUE(L.Model()->Attach_IsLyric(0));
    EXPECT_FALSE(L.Model()->RulesCheck_TooFar_SingleSymbol(0, TGPPointF{40.0f, 0.0f}, Item));
}

// A memo hanging over the left margin sticks out of the layout; one inside does not.
TEST(RulesCheckTest, PageSymbolOutsideTheLayout)
{
    auto Memo = [](float AX, float AY) {
        TrecZvk4SectionItem_Page Item;
        Item.SetToDefaultForMemo();
        Item.Header.InitializeToMemo(TrecZvk4PagePos::Create(0, TGPPointF(AX, AY)));
        Item.Memo.PrivateOptions.SetABCText(QStringLiteral("备忘录"));
        return Item.ToABCText();
    };
    const float Left = DocOptions_Current().GetLayoutRect().X;
    QFile In(Fixture("title_miss"));
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    QString Text = QString::fromUtf8(In.readAll());
    Text.replace(QStringLiteral(".Page\r\n"), QStringLiteral(".Page\r\n") + Memo(Left + 30.0f, 100.0f) +
                                                   QStringLiteral("\r\n") + Memo(Left - 5.0f, 120.0f) +
                                                   QStringLiteral("\r\n"));
    QTemporaryDir Dir;
    QFile Out(Dir.filePath(QStringLiteral("memo.zvkabc")));
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write(Text.toUtf8());
    Out.close();
    TLaidOutScore S(Out.fileName(), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->PageBuffer_GetCount(), 2);
    M->RulesCheck(false);
    const QList<TrecZvk4RulesCheckItem_OutOfPageLayout>& Found =
        M->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol;
    ASSERT_EQ(Found.size(), 1);
    EXPECT_EQ(Found.at(0).SymbolIndex, 1);
    EXPECT_NEAR(Found.at(0).Extra, Left - M->PageBuffer_GetSymbol(1)->BoundsWithPos().X, 0.001f);
    EXPECT_GT(Found.at(0).Extra, 0.5f);
}

// The scores and texts of the findings: half to even, truncation, the causes' texts.
TEST(RulesCheckTest, FindingScoresAndDescriptions)
{
    struct TCase
    {
        int Score, Expected;
    } Cases[] = {
        {TrecZvk4RulesCheckItem_Brace{3, 2.5f, 0}.GetScore(), 2},
        {TrecZvk4RulesCheckItem_Brace{3, 3.5f, 0}.GetScore(), 4},
        {TrecZvk4RulesCheckItem_Brace{3, 0.0f, 1}.GetScore(), 10},
        {TrecZvk4RulesCheckItem_Brace{3, 7.0f, 2}.GetScore(), 0},
        {TrecZvk4RulesCheckItem_Note{1, 4, 0}.GetScore(), 0},
        {TrecZvk4RulesCheckItem_Note{1, 0, 1}.GetScore(), 10},
        {TrecZvk4RulesCheckItem_Note{1, 0, 2}.GetScore(), 50},
        {TrecZvk4RulesCheckItem_Line{0, 0.0f, 7}.GetScore(), 31},
        {TrecZvk4RulesCheckItem_Line{0, 0.0f, 4}.GetScore(), 1},
        {TrecZvk4RulesCheckItem_Barline{0, 0}.GetScore(), 20},
        {TrecZvk4RulesCheckItem_Barline{0, 2}.GetScore(), 100},
        {TrecZvk4RulesCheckItem_Barline{0, 3}.GetScore(), 10},
        {TrecZvk4RulesCheckItem_OutOfPageLayout{0, 0.5f}.GetScore(), 0},
        {TrecZvk4RulesCheckItem_OutOfPageLayout{0, 1.5f}.GetScore(), 2},
        {TrecZvk4RulesCheckItem_TooFar{0, 19.9f, 0}.GetScore(), 3},
        {TrecZvk4RulesCheckItem_FangZi{0, 0.51f, 0}.GetScore(), 10},
        {TrecZvk4RulesCheckItem_LyricVerseSize{1, 1}.GetScore(), 0},
        {TrecZvk4RulesCheckItem_LyricVerseSize{2, 5}.GetScore(), 80}, // 2.5 lyrics a verse -> 2
        {TrecZvk4RulesCheckItem_LyricVerseSize{2, 40}.GetScore(), 0},
    };
    for (int k = 0; k < int(std::size(Cases)); ++k)
        EXPECT_EQ(Cases[k].Score, Cases[k].Expected) << "case " << k;

    EXPECT_EQ(TrecZvk4RulesCheckItem_Brace({3, 2.0f, 0}).GetDescription(), QStringLiteral("连谱号位置长短不佳. (4) +2"));
    EXPECT_EQ(TrecZvk4RulesCheckItem_Brace({3, 0.0f, 5}).GetDescription(), QStringLiteral(". (4) +0"));
    EXPECT_EQ(TrecZvk4RulesCheckItem_Note({9, 2, 0}).GetDescription(), QStringLiteral("警告: 音程大跳超过8度. (10) +0"));
    EXPECT_EQ(TrecZvk4RulesCheckItem_Line({1, 0.0f, 6}).GetDescription(),
              QStringLiteral("行末未对齐且有锁定符号. (2) +11"));
    EXPECT_EQ(TrecZvk4RulesCheckItem_Barline({5, 1}).GetDescript(), QStringLiteral("连续小节线"));
    EXPECT_EQ(TrecZvk4RulesCheckItem_Barline({5, 4}).GetDescript(), QString());
}

} // namespace
