// A temporary voice's spacing locked into its voice text: every symbol keeps the coefficient the
// automatic layout gave it under spacing preset 0, whatever the document's spacing options are
// later, and the document options and the automatic alignment come back as they were.

#include "tests/model/AttachBranchDataFixture.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

// The spacing and chord options, written out to compare them.
QString OptionsKey()
{
    // The key is read from the live options at the moment of the call, so a string taken before an
    // operation can be compared with one taken after it. Floats are written to four decimals, so a
    // smaller change does not show.
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const auto& aw = o.Param_HorzSpacing_AW;
    const auto& gap = o.Param_HorzSpacing_Gap;
    QStringList s;
    s << QString::number(aw.bUseAWCoefTable) << QString::number(int(aw.RefDuration))
      << QString::number(aw.RefAWCoef, 'f', 4) << QString::number(aw.PowerFactor, 'f', 4);
    for (float v : aw.AWCoefTable)
        s << QString::number(v, 'f', 4);
    for (float v : {gap.Note_Note, gap.Note_Note_FullBeat, gap.Note_Note_NonFullBeat_To4th, gap.Note_Barline,
                    gap.Note_Other})
        s << QString::number(v, 'f', 4);
    s << QString::number(gap.bNoteBarlineGapIsFixed) << QString::number(gap.bCompactGraceAndAccidentalGapX)
      << QString::number(gap.bCompactAccompMarkerGapX) << QString::number(int(o.Param_Chord.NoteSubStyle));
    return s.join(QLatin1Char(' '));
}

// Two parallel lists: entry i of each belongs to basic symbol i. Both stay empty when the voice
// gives no data.
struct TLayout
{
    QList<float> Coefs;
    QList<float> PosX;
};

TLayout LayoutOf(const QString& AVoice)
{
    // A fresh branch is built on each call, so the voice is laid out under the options in force
    // now and not under those of an earlier call.
    TLayout result;
    TrecZvk4SymbolAttachBranch branch;
    branch.Initialize(AVoice);
    const TrecZvk4AttachBranchData* data = branch.GetDataPtr(true);
    if (!data)
        return result;
    for (int i = 0; i < data->Basic_GetCount(); ++i)
    {
        result.Coefs << data->Basic_GetSymbol(i)->AWCoef();
        result.PosX << data->Basic_GetSymbolPos(i).X;
    }
    return result;
}

// The layout of the voice under spacing preset 0, the document options left as they were.
TLayout AutomaticLayoutUnderPreset0(const QString& AVoice)
{
    // A copy, not a reference: applying the preset overwrites the live options. The layout has to
    // be taken before they are put back, or it would show the caller's spacing.
    const TrecZvk4DocOptions saved = DocOptions_Current();
    DocOptions_ApplyHorzSpacingFavorite(hsfVeryNarrow);
    const TLayout result = LayoutOf(AVoice);
    DocOptions_Current() = saved;
    return result;
}

const QString cVoice = QStringLiteral("1 2_ 3_ | ( 5 6 ) 7- |{C:0,UnderlineOnly} 1g");

struct TLockCase
{
    const char* Name;
    int AddToEnd;
    // Written to match AddToEnd: the same symbol as text, so that the reference layout has an
    // entry for the one the lock appends. It is empty when nothing is added.
    const char* Appended;
    // In the cases below, 0 leaves the automatic alignment as it was, 1 turns it on, and 2 or 5
    // turns it off.
    int AutoAlignStatus;
    bool bAutoAlignBefore;
    bool bAutoAlignAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TLockCase& C, std::ostream* AStream)
{
    *AStream << C.Name;
}

class AttachBranchLockSpacingTest : public TAttachBranchDataTest, public ::testing::WithParamInterface<TLockCase>
{
};

TEST_P(AttachBranchLockSpacingTest, EverySymbolLockedAtItsAutomaticSpacing)
{
    const TLockCase& C = GetParam();
    const QString reference = cVoice + QString::fromUtf8(C.Appended);
    const TLayout automatic = AutomaticLayoutUnderPreset0(reference);
    // An empty reference would let the position loop at the end pass without comparing anything.
    ASSERT_FALSE(automatic.Coefs.isEmpty());

    // The document is spaced widely, with a chord style of its own.
    DocOptions_ApplyHorzSpacingFavorite(hsfWidely);
    // Set after the preset and before the key is taken, so a lock that left its own chord style or
    // spacing behind would change the key.
    DocOptions_Current().Param_Chord.NoteSubStyle = nssZip;
    const QString options = OptionsKey();

    TrecZvk4SymbolAttachBranch branch;
    branch.Initialize(cVoice);
    branch.bAutoAlign = C.bAutoAlignBefore;
    // An alignment that would space the voice otherwise is not what gets locked.
    TrecZvk4SymbolControlOptions_AWCoef wide;
    // Three symbols get a coefficient of 6.0 in the alignment. If the lock took it over, they
    // would miss the automatic values compared below.
    wide.InitializeToLock(6.0f);
    branch.AutoAlignInfo.SymbolCount = 3;
    for (int k = 0; k < 3; ++k)
        branch.AutoAlignInfo.SetItem(k, wide);

    // Filled beforehand to show that a successful lock replaces the caller's text instead of
    // adding to it.
    QString newVoice = QStringLiteral("stale");
    ASSERT_TRUE(branch.UpdateAllAW(C.AddToEnd, C.AutoAlignStatus, newVoice));
    EXPECT_EQ(newVoice, branch.GetABCText_Voice());
    EXPECT_EQ(OptionsKey(), options);
    EXPECT_EQ(branch.bAutoAlign, C.bAutoAlignAfter);

    // Every symbol carries its coefficient; the appended one is hidden.
    TrecZvk4SymbolAttachBranch locked;
    // Only the text is handed over, so the coefficients found here must have been written into the
    // voice and cannot come from the first branch's alignment.
    locked.Initialize(newVoice);
    const TrecZvk4AttachBranchData* data = locked.GetDataPtr(true);
    ASSERT_NE(data, nullptr);
    // Has to hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(data->Basic_GetCount(), automatic.Coefs.size());
    for (int i = 0; i < data->Basic_GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const TrecZvk4SymbolControlOptions co = data->Basic_GetControlOptions(i);
        EXPECT_TRUE(co.AWCoefIsLocked());
        EXPECT_NEAR(co.AWCoef.AWCoef, automatic.Coefs[i], 0.01f);
    }
    // The lock must add a coefficient without levelling the hide levels: the symbol at 5 stays
    // visible and the one at 9 stays hidden to some degree.
    EXPECT_TRUE(data->Basic_GetControlOptions(5).HideLevel.IsNone());
    EXPECT_FALSE(data->Basic_GetControlOptions(9).HideLevel.IsNone());
    if (C.AddToEnd != 0)
    {
        EXPECT_TRUE(data->Basic_GetControlOptions(data->Basic_GetLast()).HideLevel.IsAll());
        // A rest has the note type here, so AddToEnd 1 is checked as sbstNote; both 2 and 7 must
        // end in a barline.
        EXPECT_EQ(data->Basic_GetSymbolType(data->Basic_GetLast()), C.AddToEnd == 1 ? sbstNote : sbstBarline);
    }

    // The rebuilt voice keeps those places under any spacing preset.
    for (int preset : {int(hsfVeryNarrow), int(hsfNormal), int(hsfVeryWidely), int(hsfLinear)})
    {
        SCOPED_TRACE(preset);
        DocOptions_ApplyHorzSpacingFavorite(preset);
        // Laid out anew under each preset; with a coefficient missing from any symbol, the places
        // would move with the preset.
        const TLayout after = LayoutOf(newVoice);
        ASSERT_EQ(after.PosX.size(), automatic.PosX.size());
        for (int i = 0; i < after.PosX.size(); ++i)
            EXPECT_NEAR(after.PosX[i], automatic.PosX[i], 0.01f) << "symbol " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndStatuses, AttachBranchLockSpacingTest,
    ::testing::Values(TLockCase{"as_it_is_alignment_kept_on", 0, "", 0, true, true},
                      TLockCase{"as_it_is_alignment_kept_off", 0, "", 0, false, false},
                      TLockCase{"a_hidden_rest_alignment_on", 1, " 0{C:0,None} ", 1, false, true},
                      TLockCase{"a_hidden_barline_alignment_off", 2, " |{C:0,None} ", 2, true, false},
                      TLockCase{"any_other_status_a_hidden_barline", 7, " |{C:0,None} ", 5, true, false}),
    [](const ::testing::TestParamInfo<TLockCase>& I) { return std::string(I.param.Name); });

TEST_F(TAttachBranchDataTest, AFailedLockPutsTheOptionsAndTheAlignmentBack)
{
    DocOptions_ApplyHorzSpacingFavorite(hsfNarrow);
    DocOptions_Current().Param_Chord.NoteSubStyle = nssSmallSize;
    const QString options = OptionsKey();

    // Both voices give nothing to lock: one is empty, and in the other no symbol is read after the
    // leading $.
    for (const QString& voice : {QString(), QStringLiteral("$ 1 2")})
    {
        SCOPED_TRACE(voice.toStdString());
        TrecZvk4SymbolAttachBranch branch;
        branch.Initialize(voice);
        branch.bAutoAlign = true;
        QString newVoice;
        // Status 2 turns the alignment off when the lock succeeds, so finding it still on below
        // shows that the failure left it alone.
        EXPECT_FALSE(branch.UpdateAllAW(0, 2, newVoice));
        EXPECT_TRUE(newVoice.isEmpty());
        EXPECT_TRUE(branch.bAutoAlign);
        EXPECT_EQ(OptionsKey(), options);
    }
}

} // namespace
