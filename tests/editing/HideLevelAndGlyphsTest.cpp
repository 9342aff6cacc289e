// Hide levels of basic symbols, the ocarina glyph edits and the accordion chord signs; every
// result compiled again.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <gtest/gtest.h>

namespace
{


// The hide levels of the basic symbols, one character each: "-" none, "n" note only, "a" all,
// "?" another level.
QString Levels(const TEditDoc& D)
{
    QString Result;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TrecSymbolHideLevel L = D->GetHideLevel(i);
        Result += L == TrecSymbolHideLevel::CreateNone()       ? QLatin1Char('-')
                  : L == TrecSymbolHideLevel::CreateNoteOnly() ? QLatin1Char('n')
                  : L == TrecSymbolHideLevel::CreateAll()      ? QLatin1Char('a')
                                                               : QLatin1Char('?');
    }
    return Result;
}

// An accordion chord note (a drum pitch of a circled digit) followed by two plain notes.
QString AccordionVoice()
{
    TrecZvk4Pitch Chord;
    Chord.Initialize_ToDrumPitch(QString(QChar(0x2460)), false);
    return Chord.ToABCText() + QStringLiteral(" 2 3 |]");
}

// The control options that hide the note parts.
QString NoteOnly()
{
    TrecZvk4SymbolControlOptions Options;
    Options.HideLevel = TrecSymbolHideLevel::CreateNoteOnly();
    return Options.ToABCText();
}

} // namespace

TEST(HideLevelAndGlyphsTest, HideLevelsOfARange)
{
    // Notes, a text, a barline, a meter and the closing barline; the second note hidden already.
    const TEditDoc D({QStringLiteral("1 2%1 \"x\" | 2/4 3 |]").arg(NoteOnly())});
    ASSERT_EQ(Levels(D), QStringLiteral("-n-----"));
    // A mixed range reads as none; a range of one level reads as it.
    EXPECT_EQ(D->GetHideLevel_Range(TQXRange(0, 3)), TrecSymbolHideLevel::CreateNone());
    EXPECT_EQ(D->GetHideLevel_Range(TQXRange(1, 1)), TrecSymbolHideLevel::CreateNoteOnly());
    EXPECT_EQ(D->GetHideLevel_Range(TQXRange::Invalid()), TrecSymbolHideLevel::CreateNone());
    EXPECT_EQ(D->GetHideLevel(99), TrecSymbolHideLevel::CreateNone());

    // Everything hidden: every symbol of the range gets its control options written.
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanChangeHideLevel_Range(TQXRange(0, D->Basic_GetCount()), TrecSymbolHideLevel::CreateAll(), Items));
    const TEditDoc All = RecompiledClean(D, Items);
    EXPECT_EQ(Levels(All), QStringLiteral("aaaaaaa"));
    EXPECT_EQ(All->GetHideLevel_Range(TQXRange(0, All->Basic_GetCount())), TrecSymbolHideLevel::CreateAll());
    // And shown again: the control options of defaults are removed, the voice as it was but
    // for the first hidden note's group.
    ASSERT_TRUE(All->CanChangeHideLevel_Range(TQXRange(0, All->Basic_GetCount()), TrecSymbolHideLevel::CreateNone(),
                                              Items));
    const TEditDoc None = RecompiledClean(All, Items);
    EXPECT_EQ(Levels(None), QStringLiteral("-------"));
    EXPECT_FALSE(None.Text().contains(QStringLiteral("{C:")));
    EXPECT_FALSE(D->CanChangeHideLevel_Range(TQXRange::Invalid(), TrecSymbolHideLevel::CreateAll(), Items));
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->CanChangeHideLevel(-1, TrecSymbolHideLevel::CreateAll(), Item));
}

TEST(HideLevelAndGlyphsTest, HideLevelOfTheSelection)
{
    TEditDoc D({QStringLiteral("1%1 2%1 3 |]").arg(NoteOnly())});
    D->Selection_SetFromBasicIndexRange(TQXRange(0, 2));
    EXPECT_EQ(D->GetHideLevel_Selection(), TrecSymbolHideLevel::CreateNoteOnly());
    D->Selection_SetFromBasicIndexRange(TQXRange(1, 3));
    EXPECT_EQ(D->GetHideLevel_Selection(), TrecSymbolHideLevel::CreateNone());
}

TEST(HideLevelAndGlyphsTest, AccordionChordSigns)
{
    struct TCase
    {
        const char* Label;
        QStringList Attachments;
        int AttachTo;
        char16_t Type;
        int Result; // the sign afterwards (0: removed); -1: refused
    };
    const QString Sign = QStringLiteral(R"(Extend@1,1(0.80,-2.20) = {{\xF251}})");
    const TCase Cases[] = {
        {"7 adds its sign", {}, 0, u'7', 0xF252},
        {"无 without a sign does nothing", {}, 0, u'无', -1},
        {"a plain note takes no sign", {}, 1, u'大', -1},
        {"an unknown type adds nothing", {}, 0, u'x', -1},
        {"a sign changes its character", {Sign}, 0, u'七', 0xF253},
        {"无 removes the sign", {Sign}, 0, u'无', 0},
        {"an unknown type leaves the sign", {Sign}, 0, u'x', -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Label);
        const TEditDoc D({AccordionVoice()}, c.Attachments);
        int Level = 0;
        ASSERT_TRUE(D->Basic_IsShouFengQinChord(0, Level));
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = D->CanChangeShouFengQinChordType(c.AttachTo, c.Type, Item);
        EXPECT_EQ(bDone, c.Result >= 0);
        if (!bDone)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, {Item});
        const int Attach = After->FindAttachIndexOfShouFengQinChordType(0);
        if (c.Result == 0)
        {
            EXPECT_EQ(Attach, -1);
            EXPECT_EQ(After->Attach_GetCount(), 0);
            continue;
        }
        ASSERT_EQ(After->Attach_GetCount(), 1);
        ASSERT_EQ(Attach, 0);
        const auto* p = After->Attachments_GetItemPtr_FromAttachIndex(Attach);
        ASSERT_TRUE(p);
        char16_t Glyph = 0;
        EXPECT_TRUE(p->Extend.IsSingleChar(Glyph));
        EXPECT_EQ(int(Glyph), c.Result);
        EXPECT_EQ(p->Header.OffsetCoef, TGPPointF(0.8f, -2.2f));
    }
}

// A hand-made fingering is no automatic ocarina glyph: the edits find nothing to change, and the
// selection forms refuse while something is highlighted.
TEST(HideLevelAndGlyphsTest, OcarinaGlyphEditsFindOnlyAutomaticGlyphs)
{
    TEditDoc D({QStringLiteral("1 2 3 |]")},
               {QStringLiteral("Text@1,1(0.00,-2.50) = Default, {ctd:1}, {}, [], $FF000000, True, False, DrawOrderNormal")});
    ASSERT_EQ(D->Attach_GetCount(), 1);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection Selection;
    EXPECT_FALSE(D->CanDeleteTaoDi_FromBasicIndex(0, Items));
    EXPECT_FALSE(D->CanChangeTaoDi_FromRange(TQXRange(0, 4), aticaMoveUp_Small, Items));
    EXPECT_FALSE(D->CanDeleteTaoDi_FromSelection(Items, Selection));
    EXPECT_FALSE(D->CanChangeTaoDiColor_FromSelection(0, Items, Selection));
    D->Highlight_SetToAttach(0);
    EXPECT_FALSE(D->CanChangeTaoDi_FromSelection(aticaMoveUp_Small, Items, Selection));
    EXPECT_TRUE(Items.isEmpty());
}
