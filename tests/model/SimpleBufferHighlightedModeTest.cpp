/*
 * Checks which colour each symbol gets when the highlighted mode is on. The fixture gives every
 * score element its own colour, paints the symbols with a marker colour and then runs
 * Process_HighlightedMode or one of the range functions, so each result shows which rule coloured
 * the symbol. The mode switch and the colours are global state, saved before each test and
 * restored after it. The last test needs lines and systems to be set up before the colouring,
 * since parts get their colours line by line.
 */
#include "tests/model/ModelDocFixture.h"
#include "tests/model/ModelFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

namespace {

// Stands for "not touched". The element colours count up from 0xFF000001, far below this value, so
// a symbol that still has it was not recoloured.
constexpr TGPColor cUnset = 0xFF010203;

// Distinct colours for every element of the current group; restores the options after.
class HighlightedModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything is changed, since the loop below overwrites the colours of the
        // shared options.
        FSavedOptions = ApplicationOptions_Current();
        FSavedMode = References_Current().bHighlightedMode;
        auto& c = ApplicationOptions_Current().Page.Color;
        for (int e = 0; e < ScoreElementTypeCount; ++e)
            c.HighlightedMode_SetColor(TZvk5ScoreElementTypeForHilightedMode(e), 0xFF000000u + TGPColor(e + 1));
        c.HighlightedMode_SetXiFen_Melody(true);
        References_Current().bHighlightedMode = true;
    }
    void TearDown() override
    {
        // GoogleTest calls this even after a failed assertion in the test body, so the shared
        // options do not leak into other tests.
        ApplicationOptions_Current() = FSavedOptions;
        References_Current().bHighlightedMode = FSavedMode;
    }
    static TGPColor Color(TZvk5ScoreElementTypeForHilightedMode e)
    {
        return ApplicationOptions_Current().Page.Color.HighlightedMode_GetColor(e);
    }

    // "1 | ( 2 ) M": an accompaniment passage 2..4, and on note 0 an arc with its own colour,
    // an attached text with its own colour and an automatic brace.
    void Fill(TZvk4SimpleBuffer& m)
    {
        LoadTokens(m, QStringLiteral("1 | ( 2 ) M"));
        m.AccompMarkerRangeArray.append(TQXRange(2, 3));
        for (auto& p : m.BasicBuffer)
            p->SetColor(cUnset);
        // The order gives the attach indices used below: arc 0, text 1, brace 2.
        const TZvk4SymbolType Kinds[] = {sbstArc, sbstAttachText, sbstAttachBrace};
        for (TZvk4SymbolType k : Kinds)
        {
            auto s = std::make_unique<TTestSymbol>(k);
            // Only the brace lets its colour be chosen automatically; the arc and the text count
            // as having a colour of their own.
            s->AutoColor = k == sbstAttachBrace;
            s->SetColor(cUnset);
            m.AttachBuffer.push_back(std::move(s));
        }
        auto& Info = m.Basic_GetCalcInfoPtr(0)->AttachmentsInfo;
        Info.Arcs.AddAttachIndexToArray(0);
        Info.Attachments.AddAttachIndexToArray(1);
        Info.Attachments.AddAttachIndexToArray(2);
        // Only 0..2 exist in the attach buffer, so the colouring has to check each stored index
        // before it uses the symbol.
        Info.Attachments.AddAttachIndexToArray(7); // no such symbol
    }

    TrecZvk4ApplicationOptions FSavedOptions;
    bool FSavedMode = false;
};

TEST_F(HighlightedModeTest, OffChangesNoColour)
{
    // Switched off after SetUp turned it on; the marker colour must then survive on all basic
    // symbols.
    References_Current().bHighlightedMode = false;
    TTestModel m;
    Fill(*m);
    m->Process_HighlightedMode();
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_EQ(m->Basic_GetSymbol(i)->Color(), cUnset) << i;
}

TEST_F(HighlightedModeTest, AccompanimentColourWinsOverTheMelody)
{
    TTestModel m;
    Fill(*m);
    // Covers all six symbols. The opening marker at 2 takes the accompaniment colour even in this
    // melody pass, while the note at 3 becomes melody for now and changes only when the full
    // process colours the passage over it.
    m->HighlightedMode_SetColor_BasicIndexRange_MainMelody(TQXRange(0, 6));
    EXPECT_EQ(m->Basic_GetSymbol(2)->Color(), Color(setSinglePart_AccompMelody));
    EXPECT_EQ(m->Basic_GetSymbol(3)->Color(), Color(setMelody));
    m->Process_HighlightedMode();

    const TGPColor Expected[] = {Color(setMelody), Color(setBarline), Color(setSinglePart_AccompMelody),
                                 Color(setSinglePart_AccompMelody), Color(setSinglePart_AccompMelody),
                                 Color(setText)};
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_EQ(m->Basic_GetSymbol(i)->Color(), Expected[i]) << i;
    // The arc written with the note is recoloured although its colour is its own; the
    // attached text keeps its colour; the brace takes the brace colour.
    EXPECT_EQ(m->Attach_GetSymbol(0)->Color(), Color(setSinglePart_OftenSymbol));
    EXPECT_EQ(m->Attach_GetSymbol(1)->Color(), cUnset);
    // Being automatic, the brace ends up with the same melody colour as note 0, to which it is
    // attached.
    EXPECT_EQ(m->Attach_GetSymbol(2)->Color(), Color(setMelody));
}

TEST_F(HighlightedModeTest, BadRangesColourNothing)
{
    TTestModel m;
    Fill(*m);
    // Length 5 from index 4 would end at 8, past the last symbol at 5. Such a range is dropped
    // whole, so symbols 4 and 5, which do exist, stay unpainted as well; a negative start and a
    // length of 0 are dropped the same way.
    m->HighlightedMode_SetColor_BasicIndexRange_MainMelody(TQXRange(4, 5));
    m->HighlightedMode_SetColor_BasicIndexRange_AccompMelody(TQXRange(-1, 3));
    m->HighlightedMode_SetColor_BasicIndexRange(TQXRange(0, 0), 0xFF0000FF, 0xFF0000FF, true);
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_EQ(m->Basic_GetSymbol(i)->Color(), cUnset) << i;
}

TEST_F(HighlightedModeTest, LinesTakeTheMelodyOrTheirPartColour)
{
    // 0 1  1 |  2 $ | 3 2  4 |  5 $
    TDocModel m(QStringLiteral("1 | $ 2 | $"));
    // With one part per system there is no part to tell apart, so notes on both lines take the
    // melody colour.
    SetLinesAndSystems(*m, 1);
    m->Process_HighlightedMode();
    EXPECT_EQ(m->Basic_GetSymbol(0)->Color(), Color(setMelody));
    EXPECT_EQ(m->Basic_GetSymbol(1)->Color(), Color(setBarline));
    EXPECT_EQ(m->Basic_GetSymbol(3)->Color(), Color(setMelody));

    // One system line of two parts: each line takes its part's colour, barlines their own.
    SetLinesAndSystems(*m, 2);
    m->Process_HighlightedMode();
    const auto& c = ApplicationOptions_Current().Page.Color;
    // If both parts had the same colour, the checks below could not show that each line uses its
    // own.
    ASSERT_NE(c.HighlightedMode_GetColor_MultiPart(2, 0), c.HighlightedMode_GetColor_MultiPart(2, 1));
    EXPECT_EQ(m->Basic_GetSymbol(0)->Color(), c.HighlightedMode_GetColor_MultiPart(2, 0));
    EXPECT_EQ(m->Basic_GetSymbol(3)->Color(), c.HighlightedMode_GetColor_MultiPart(2, 1));
    // Barlines do not follow the part: the one on the second line has the same barline colour as
    // before.
    EXPECT_EQ(m->Basic_GetSymbol(4)->Color(), Color(setBarline));
}

} // namespace
