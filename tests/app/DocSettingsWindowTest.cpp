/*
 * Runs the main window's document settings commands (paper, title block, tempo, note font,
 * interlude, fit factor, text fonts, program options and statistics) with hooks answering in place
 * of the dialogs. A typical test opens a small document, keeps its text and undo count, installs a
 * hook that notes what the dialog was given and fills in an answer, then runs the command. It then
 * compares the text of the section concerned and often the options in force, and undoes the
 * command to see the old text return. The hooks, the font usages and the text-path switch are
 * process-wide state, so the fixture puts them back after a test. Cancelled dialogs still modify
 * the data handed to them, which shows that the commands discard it.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "dialogs/TZvk4FormDocInfo.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCSectionTitle.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4MusicFont.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace
{

// A document with the sections of a new one: empty ".Options" and ".Fonts", a title, four bars.
const QStringList cPlainDoc = {QStringLiteral(".Options"),
                               QString(),
                               QStringLiteral(".Fonts"),
                               QString(),
                               QStringLiteral(".Title"),
                               QStringLiteral("Title = 送别"),
                               QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                               QStringLiteral("Expression = {J=96} 稍慢"),
                               QString(),
                               QStringLiteral(".Voice"),
                               QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- | 5 1_ 2_ 3 2_ 1_ | 2--- |] $"),
                               QString(),
                               QStringLiteral(".Words"),
                               QString()};

// Fixture for the settings tests: it adds opening a document, reading one section back and
// checking a single undo step to the main window fixture. Tests that loop over several cases open
// a new window for a case and clear the Windows list at its end.
class DocSettingsWindowTest : public TMainWindowFixture
{
protected:
    // The hooks are static and several of them capture locals of a test by reference, so one left
    // installed would point at dead variables in the next test. Fonts and the text-path switch are
    // reset here because tests change them globally. The base class is torn down last.
    void TearDown() override
    {
        TFormZvk4Main::EditApplicationOptionsHook = nullptr;
        TFormZvk4Main::SetupPaperHook = nullptr;
        TFormZvk4Main::EditTitleBlockHook = nullptr;
        TFormZvk4Main::EditNoteFontsHook = nullptr;
        TFormZvk4Main::EditTextFontsHook = nullptr;
        TFormZvk4Main::EditOptionsAccompHook = nullptr;
        TFormZvk4Main::EditOptionsFitFactorHook = nullptr;
        TFormZvk4Main::DocInfoHook = nullptr;
        FontUsage_SetAllToDefault();
        gUseGDIWhenCreateTextPath = false;
        TMainWindowFixture::TearDown();
    }

    // A shown window on the first line, then ALines.
    TFormZvk4Main* OpenDoc(const QStringList& ALines)
    {
        // The standard first line is put in front here, so callers pass only the sections and can
        // work out insert positions from cPlainDoc, where ".Options" is element 0.
        return OpenLines(QStringLiteral("settings.zvkabc"), QStringList{ABC_StandardFirstLine()} + ALines);
    }

    // The lines of a section after its header, up to the next section, blank lines left out.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        // The window's text separates lines with a single CR, not CR LF, so splitting on that
        // character leaves no stray line ends in the items.
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        const int at = int(lines.indexOf(AName));
        // A missing section gives the one-item list "(missing)", while a section with a header but
        // no items gives an empty list. The title test needs this difference.
        if (at < 0)
            return {QStringLiteral("(missing)")};
        // Stops at the next line that begins with a dot, which is the next header, or at the end
        // of the text. An item is therefore returned exactly as written, leading and trailing
        // blanks included.
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }

    // One command that changed the text: one undo step, and undo gives the old text back.
    static void ExpectOneUndoStep(TFormZvk4Main* w, const QString& ABefore, int AStepsBefore)
    {
        // Call this last in a case: it undoes the command, so checks on the changed text or the
        // applied options have to come before it. A command that wrote two sections in two steps
        // would fail the count even if the final text were right.
        EXPECT_EQ(Steps(w), AStepsBefore + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
    }
};

// Builds a paper value in one expression so it can stand in the case tables. The arguments follow
// the order of the ".Options" item: Paper(176, 250, 12.5f, 12.5f, 20, 15) corresponds to "Paper =
// 176, 250, 12.5, 12.5, 20, 15", that is width, height, left, right, top, bottom.
TrecZvk4DocOptionsParam_Paper Paper(float W, float H, float L, float R, float T, float B)
{
    TrecZvk4DocOptionsParam_Paper p;
    p.Initialize(W, H, L, R, T, B);
    return p;
}

// The paper dialog starts from the document's paper; what it confirms is the ".Options" paper
// item, written with the margins only when they are not the default ones.
TEST_F(DocSettingsWindowTest, PaperDialogWritesThePaperItem)
{
    struct TrecCase
    {
        const char* Name;
        QStringList OptionsBefore;
        // What the hook must be given, worked out from OptionsBefore; without a paper item it is
        // 210 x 297 with margins of 20.
        TrecZvk4DocOptionsParam_Paper Seen;
        TrecZvk4DocOptionsParam_Paper Confirmed;
        QStringList OptionsAfter;
    };
    // The second case starts from "Paper = 297, 210", which has no margins, and the dialog must
    // still see 20 on each side. The third keeps an unrelated Digit item and adds the paper after
    // it. The last confirms the default paper, so the existing item has to disappear and the
    // section ends up empty.
    const TrecCase cases[] = {
        {"phone portrait on A4", {}, Paper(210, 297, 20, 20, 20, 20), Paper(100, 178, 10, 10, 10, 10),
         {QStringLiteral("Paper = 100, 178, 10, 10, 10, 10")}},
        {"A4 landscape, margins 15", {QStringLiteral("Paper = 297, 210")}, Paper(297, 210, 20, 20, 20, 20),
         Paper(297, 210, 15, 15, 15, 15), {QStringLiteral("Paper = 297, 210, 15, 15, 15, 15")}},
        {"B5 with half millimetres", {QStringLiteral("Digit = 0, 3.000, 0.80")}, Paper(210, 297, 20, 20, 20, 20),
         Paper(176, 250, 12.5f, 12.5f, 20, 15),
         {QStringLiteral("Digit = 0, 3.000, 0.80"), QStringLiteral("Paper = 176, 250, 12.5, 12.5, 20, 15")}},
        {"back to A4", {QStringLiteral("Paper = 100, 178, 10, 10, 10, 10")}, Paper(100, 178, 10, 10, 10, 10),
         Paper(210, 297, 20, 20, 20, 20), {}},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        QStringList lines = cPlainDoc;
        // Element 0 of cPlainDoc is the ".Options" header, so index 1 + i puts the items directly
        // below it in their given order.
        for (int i = 0; i < c.OptionsBefore.size(); ++i)
            lines.insert(1 + i, c.OptionsBefore[i]);
        TFormZvk4Main* w = OpenDoc(lines);
        ASSERT_NE(w, nullptr);
        // Text and undo count are taken after opening, so whatever opening itself does is not
        // charged to the command.
        const QString before = Text(w);
        const int steps = Steps(w);
        TrecZvk4DocOptionsParam_Paper seen;
        // Stands in for the dialog. The incoming value must be copied before P is overwritten,
        // because the same reference carries the document's paper in and the confirmed paper out.
        // Returning true means the dialog was confirmed.
        TFormZvk4Main::SetupPaperHook = [&](TrecZvk4DocOptionsParam_Paper& P)
        {
            seen = P;
            P = c.Confirmed;
            return true;
        };
        EXPECT_TRUE(w->Operation_SetupPaper());
        EXPECT_EQ(seen.Width, c.Seen.Width);
        EXPECT_EQ(seen.Height, c.Seen.Height);
        EXPECT_EQ(seen.MarginLeft, c.Seen.MarginLeft);
        EXPECT_EQ(Section(w, QStringLiteral(".Options")), c.OptionsAfter);
        // The new paper must also be in force in the current options, not merely written in the
        // text.
        EXPECT_EQ(DocOptions_Current().Param_Paper.Width, c.Confirmed.Width);
        EXPECT_EQ(DocOptions_Current().Param_Paper.MarginLeft, c.Confirmed.MarginLeft);
        ExpectOneUndoStep(w, before, steps);
        // Empties the fixture's window list so that the next case works with its own window; w is
        // not used after this.
        Windows.clear();
    }
}

// The three cases share one window and one pair of reference values, because none of them may
// alter the text or add an undo step. A case that did change something would also disturb the ones
// after it.
TEST_F(DocSettingsWindowTest, PaperDialogCancelledUnchangedOrUnusableChangesNothing)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    struct TrecCase
    {
        const char* Name;
        bool bOk;
        TrecZvk4DocOptionsParam_Paper Confirmed;
        // The result tells whether the answer was accepted, not whether something changed:
        // confirming the same paper gives true with the text untouched.
        bool bResult;
    };
    // In the last case the left and right margins add up to 60 + 60 = 120 on a paper 100 wide,
    // which leaves no room for music. The command must return false there although the dialog was
    // confirmed.
    const TrecCase cases[] = {
        {"cancelled", false, Paper(100, 178, 10, 10, 10, 10), false},
        {"confirmed as it was", true, Paper(210, 297, 20, 20, 20, 20), true},
        {"margins wider than the paper", true, Paper(100, 178, 60, 60, 10, 10), false},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main::SetupPaperHook = [&](TrecZvk4DocOptionsParam_Paper& P)
        {
            // The new paper is written into P even when the case cancels, so the test fails if the
            // command takes over the value without looking at the result.
            P = c.Confirmed;
            return c.bOk;
        };
        EXPECT_EQ(w->Operation_SetupPaper(), c.bResult);
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
}

// The title dialog gets the title as it is (edit) or only its line tops (new); what it confirms
// replaces the ".Title" items; its delete leaves the section's header.
TEST_F(DocSettingsWindowTest, TitleBlockNewEditAndDelete)
{
    // The form in which the dialog's title is written: items without text are kept as empty lines,
    // and the line tops follow at the end. The edit case begins with three items and still ends
    // with these eight, so a first confirmation rewrites a hand-written section.
    const QStringList cTitle = {QStringLiteral("Intro = "),
                                QStringLiteral("Title = 送别"),
                                QStringLiteral("SubTitle = "),
                                QStringLiteral("SubTitle2 = "),
                                QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                                QStringLiteral("WordsByAndMusicBy = 李叔同 词  奥德威 曲"),
                                QStringLiteral("Expression = {J=96} 稍慢"),
                                QStringLiteral("LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0")};
    struct TrecCase
    {
        const char* Name;
        // Serves twice: as the lines to put into the document and, after opening, as the result
        // Section must give. That is why a missing section is spelled with the marker Section
        // returns.
        QStringList TitleBefore; // the section's lines; "(missing)" for no section
        TZvk4SymbolEditType SeenType;
        QString SeenTitle;
        TZvk4SymbolEditType ConfirmedType;
        QStringList TitleAfter;
    };
    // The edit type the dialog sees depends on whether the section has items: an empty section and
    // a missing one both count as new. Deleting is chosen by the confirmed type alone and leaves
    // an empty section, not a missing one.
    const TrecCase cases[] = {
        {"edit", {QStringLiteral("Title = 送别"), QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                  QStringLiteral("Expression = {J=96} 稍慢")},
         setChange, QStringLiteral("送别"), setChange, cTitle},
        {"new in an empty section", {}, setAdd, QString(), setAdd, cTitle},
        {"new without a section", {QStringLiteral("(missing)")}, setAdd, QString(), setAdd, cTitle},
        {"delete", {QStringLiteral("Title = 送别"), QStringLiteral("KeyAndMeters = {1=C,4/4}")}, setChange,
         QStringLiteral("送别"), setRemove, {}},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        QStringList lines = cPlainDoc;
        const int at = int(lines.indexOf(QStringLiteral(".Title")));
        // Takes out the three title items of cPlainDoc. The header is element 4, so elements 5 to
        // 7 go and the blank line that was element 8 moves up to follow the header.
        lines.erase(lines.begin() + at + 1, lines.begin() + at + 4);
        // For a document without the section the header and that blank line go too, so ".Voice"
        // comes right after the fonts.
        if (c.TitleBefore == QStringList{QStringLiteral("(missing)")})
            lines.erase(lines.begin() + at, lines.begin() + at + 2);
        else
            for (int i = 0; i < c.TitleBefore.size(); ++i)
                lines.insert(at + 1 + i, c.TitleBefore[i]);
        TFormZvk4Main* w = OpenDoc(lines);
        ASSERT_NE(w, nullptr);
        // Guards the setup above: if the section were not built as the case says, the later checks
        // would be about a different situation.
        ASSERT_EQ(Section(w, QStringLiteral(".Title")), c.TitleBefore);
        const QString before = Text(w);
        const int steps = Steps(w);
        TrecZvk4FormInfo_EditTitleBlock seen;
        int seenItem = 0;
        // Gives the same four texts in every case, the delete included, where the texts must have
        // no effect because the edit type asks for removal. The line tops are left as they came,
        // so the LinePos item expected in cTitle shows the values the dialog was given.
        TFormZvk4Main::EditTitleBlockHook = [&](TrecZvk4FormInfo_EditTitleBlock& I, bool& bFonts, int AInitItem)
        {
            seen = I;
            // Starts at 0 and must become -1, so the check below also proves that the key reached
            // the command and the hook ran.
            seenItem = AInitItem;
            bFonts = false;
            I.EditType = c.ConfirmedType;
            I.Value.SetText(tbitTitle, QStringLiteral("送别"));
            I.Value.SetText(tbitKeyAndMeters, QStringLiteral("{1=C,4/4}"));
            I.Value.SetText(tbitWordsByAndMusicBy, QStringLiteral("李叔同 词  奥德威 曲"));
            I.Value.SetText(tbitExpression, QStringLiteral("{J=96} 稍慢"));
            return true;
        };
        // F11 opens the dialog on the default item.
        Key(w, Qt::Key_F11);
        EXPECT_EQ(seen.EditType, c.SeenType);
        EXPECT_EQ(seen.Value.GetText(tbitTitle), c.SeenTitle);
        EXPECT_EQ(seenItem, -1);
        EXPECT_EQ(Section(w, QStringLiteral(".Title")), c.TitleAfter);
        // The score reads the new title.
        EXPECT_EQ(w->GetSimpleBuffer()->GetTitleText(false, false),
                  c.ConfirmedType == setRemove ? QString() : QStringLiteral("送别"));
        ExpectOneUndoStep(w, before, steps);
        Windows.clear();
    }
}

TEST_F(DocSettingsWindowTest, TitleBlockCancelledOrUnchangedAddsNothing)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    // Written once in the dialog's form, so the next confirmation changes nothing.
    TFormZvk4Main::EditTitleBlockHook = [](TrecZvk4FormInfo_EditTitleBlock&, bool&, int) { return true; };
    // Confirming without an edit still changes the text this first time, since cPlainDoc has three
    // title items and the dialog's form has more. The reference values therefore have to be taken
    // after this call, not before.
    ASSERT_TRUE(w->Operation_EditTitleBlock(-1));
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_TRUE(w->Operation_EditTitleBlock(1));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    // Changes the title and then cancels, so a command that wrote the value back regardless would
    // be caught by the text comparison.
    TFormZvk4Main::EditTitleBlockHook = [](TrecZvk4FormInfo_EditTitleBlock& I, bool&, int)
    {
        I.Value.SetText(tbitTitle, QStringLiteral("别的"));
        return false;
    };
    EXPECT_FALSE(w->Operation_EditTitleBlock(1));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

// Font sizes changed in the title dialog are written for all seven title usages, in the same
// undo step as the title.
TEST_F(DocSettingsWindowTest, TitleBlockFontSizesGoIntoTheFontsSection)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // The subtitle travels back in the dialog data, but the font size is set straight in the
    // global font usages. Setting bFonts is what tells the command to write the font section as
    // well; the title cases above leave it false. TearDown returns the fonts to their defaults.
    TFormZvk4Main::EditTitleBlockHook = [](TrecZvk4FormInfo_EditTitleBlock& I, bool& bFonts, int)
    {
        I.Value.SetText(tbitSubTitle, QStringLiteral("（电影《城南旧事》插曲）"));
        FontUsage_SetFontSize(fuTitle, 9.0f);
        bFonts = true;
        return true;
    };
    ASSERT_TRUE(w->Operation_EditTitleBlock(-1));
    const QStringList fonts = Section(w, QStringLiteral(".Fonts"));
    // Only the title's size was changed, yet seven lines are expected: the title usages are
    // written together. The indexes used below are those of the written order, Intro at 0, Title
    // at 1 and Expression at 6.
    ASSERT_EQ(fonts.size(), 7) << fonts.join(QLatin1Char('|')).toStdString();
    // The family name is taken from the fonts in use instead of being spelled out, so the expected
    // line does not depend on which default font applies. The size is written with three decimals:
    // 9.0f becomes "9.000".
    const QString titleFont = gZvk4MusicFont->GetFontInfos()[fuTitle].FamilyName;
    EXPECT_TRUE(fonts[1].startsWith(QStringLiteral("Title = %1, 9.000").arg(titleFont))) << fonts[1].toStdString();
    EXPECT_TRUE(fonts[0].startsWith(QStringLiteral("Intro = ")));
    EXPECT_TRUE(fonts[6].startsWith(QStringLiteral("Expression = ")));
    EXPECT_TRUE(Section(w, QStringLiteral(".Title")).contains(QStringLiteral("SubTitle = （电影《城南旧事》插曲）")));
    // One undo has to take back the subtitle and the seven font lines together.
    ExpectOneUndoStep(w, before, steps);
}

// The tempo replaces the first tempo element of the expression line or goes in front of it.
TEST_F(DocSettingsWindowTest, TitleTempoChange)
{
    struct TrecCase
    {
        const char* Name;
        // The whole expression line, or an empty string for a document that has no such line.
        QString Before;
        float Tempo;
        QString After;
    };
    // The tempo is written with two decimals, 72 as "{J=72.00}". Replacing leaves the rest of the
    // line as it was, including the space before the word; putting a tempo in front adds no space.
    // The last case has to create the line.
    const TrecCase cases[] = {
        {"replaces the tempo", QStringLiteral("Expression = {J=96} 稍慢"), 72.0f,
         QStringLiteral("Expression = {J=72.00} 稍慢")},
        {"goes in front of a word", QStringLiteral("Expression = 稍慢"), 60.0f,
         QStringLiteral("Expression = {J=60.00}稍慢")},
        {"fills an empty line", QString(), 132.0f, QStringLiteral("Expression = {J=132.00}")},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        QStringList lines = cPlainDoc;
        const int at = int(lines.indexOf(QStringLiteral("Expression = {J=96} 稍慢")));
        if (c.Before.isEmpty())
            lines.removeAt(at);
        else
            lines[at] = c.Before;
        TFormZvk4Main* w = OpenDoc(lines);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        EXPECT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(c.Tempo));
        EXPECT_TRUE(Section(w, QStringLiteral(".Title")).contains(c.After));
        // Reads the tempo back through the score's title section, so the written element must also
        // be understood by the reader.
        EXPECT_FLOAT_EQ(w->GetSimpleBuffer()->ReadTitleSection().Buffer.GetFirstTempo(), c.Tempo);
        // The same tempo again changes nothing.
        const QString after = Text(w);
        // Besides the text comparison, the undo check below covers this second call: it expects
        // one step for both calls together, so a needless extra step would show.
        EXPECT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(c.Tempo));
        EXPECT_EQ(Text(w), after);
        ExpectOneUndoStep(w, before, steps);
        Windows.clear();
    }
}

// Note font, interlude and fit factor: each dialog starts from the document's option and writes
// its ".Options" item; confirmed unchanged it writes nothing.
TEST_F(DocSettingsWindowTest, OptionDialogsWriteTheirItems)
{
    // Run installs the hook for its dialog and then calls the command, which lets the loop run it
    // twice. Applied tests the option in force, apart from the text.
    struct TrecCase
    {
        const char* Name;
        std::function<bool(TFormZvk4Main*)> Run;
        QString Item;
        std::function<bool()> Applied;
    };
    // The items hold the whole option, not just the edited values. For the fit factor the hook
    // sets 1.5 and the last-page flag, which become the first and fourth values; "True, 2.00"
    // between them is what the dialog was opened with. In the same way the note font keeps its
    // 0.80.
    const TrecCase cases[] = {
        {"note font",
         [](TFormZvk4Main* w)
         {
             // These hooks capture nothing, so they may stay installed after Run returns without
             // referring to dead locals.
             TFormZvk4Main::EditNoteFontsHook = [](TrecZvk4FormInfo_EditNoteFonts& I)
             {
                 I.Value.Face = dfFace1;
                 I.Value.Height = 3.5f;
                 return true;
             };
             return w->Operation_EditNoteFonts();
         },
         QStringLiteral("Digit = 1, 3.500, 0.80"),
         [] { return DocOptions_Current().Param_MainDigit.Height == 3.5f; }},
        {"interlude",
         [](TFormZvk4Main* w)
         {
             TFormZvk4Main::EditOptionsAccompHook = [](TrecZvk4FormInfo_EditOptions_Accomp& I)
             {
                 I.Value.NoteSubStyle = nssSmallSize;
                 I.Value.bAccompMarkerBreakUnderline = true;
                 return true;
             };
             return w->Operation_EditOptions_Accomp();
         },
         QStringLiteral("Accomp = SubStyleSmallSize, True"),
         [] { return DocOptions_Current().Param_Accomp.NoteSubStyle == nssSmallSize; }},
        {"fit factor",
         [](TFormZvk4Main* w)
         {
             TFormZvk4Main::EditOptionsFitFactorHook = [](TrecZvk4FormInfo_EditOptions_FitFactor& I)
             {
                 I.Value.MaxFactorForFitWidth = 1.5f;
                 I.Value.bFitHeightForLastPage = false;
                 return true;
             };
             return w->Operation_EditOptions_FitFactor();
         },
         QStringLiteral("FitFactor = 1.50, True, 2.00, False"),
         [] { return !DocOptions_Current().Param_FitFactor.bFitHeightForLastPage; }},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenDoc(cPlainDoc);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        EXPECT_TRUE(c.Run(w));
        const QStringList options = Section(w, QStringLiteral(".Options"));
        // Comparing with a list of one item also shows that the other options, still at their
        // defaults, are not written along.
        EXPECT_EQ(options, QStringList{c.Item});
        EXPECT_TRUE(c.Applied());
        // The dialog opens on what the document has now: the same choice again writes nothing.
        const QString after = Text(w);
        // If the dialog were opened on default values instead of the document's, the fields the
        // hook leaves alone could still match, but the written item is compared as a whole, and
        // the undo check below allows only one step for both runs.
        EXPECT_TRUE(c.Run(w));
        EXPECT_EQ(Text(w), after);
        ExpectOneUndoStep(w, before, steps);
        Windows.clear();
    }
}

// The four hooks alter their data and then return false. The commands run one after another on the
// same document, so one comparison at the end covers them together.
TEST_F(DocSettingsWindowTest, OptionDialogsCancelledChangeNothing)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    TFormZvk4Main::EditNoteFontsHook = [](TrecZvk4FormInfo_EditNoteFonts& I) { I.Value.Height = 5.0f; return false; };
    TFormZvk4Main::EditOptionsAccompHook = [](TrecZvk4FormInfo_EditOptions_Accomp& I)
    {
        I.Value.NoteSubStyle = nssZip;
        return false;
    };
    TFormZvk4Main::EditOptionsFitFactorHook = [](TrecZvk4FormInfo_EditOptions_FitFactor& I)
    {
        I.Value.MaxFactorForFitWidth = 4.0f;
        return false;
    };
    TFormZvk4Main::EditTextFontsHook = [](TrecZvk4FormInfo_EditTextFonts& I)
    {
        I.Value[fuLyric].Size = 9.0f;
        return false;
    };
    EXPECT_FALSE(w->Operation_EditNoteFonts());
    EXPECT_FALSE(w->Operation_EditOptions_Accomp());
    EXPECT_FALSE(w->Operation_EditOptions_FitFactor());
    EXPECT_FALSE(w->Operation_EditTextFonts(1));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

// The text-font dialog opens on the fonts in effect; the usages it changed are written, the
// others not.
TEST_F(DocSettingsWindowTest, TextFontsWriteTheChangedUsages)
{
    QStringList lines = cPlainDoc;
    // Puts one font item directly under the ".Fonts" header, so the dialog has a value that can
    // only come from the document.
    lines.insert(lines.indexOf(QStringLiteral(".Fonts")) + 1, QStringLiteral("Lyric = DejaVu Sans, 4.000"));
    TFormZvk4Main* w = OpenDoc(lines);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    TrecZvk4FormInfo_EditTextFonts seen;
    // Copies the incoming data before editing it; seen would otherwise hold the new sizes and the
    // checks on what the dialog opened with would prove nothing.
    TFormZvk4Main::EditTextFontsHook = [&seen](TrecZvk4FormInfo_EditTextFonts& I)
    {
        seen = I;
        // Only the size of this usage changes, so its family must be kept from the document's own
        // line: "DejaVu Sans, 4.000" turns into "DejaVu Sans, 4.500".
        I.Value[fuLyric].Size = 4.5f;
        I.Value[fuPageNumber].FamilyName = QStringLiteral("DejaVu Serif");
        I.Value[fuPageNumber].Size = 3.0f;
        I.Value[fuMemo1].FamilyName = QStringLiteral("DejaVu Sans Mono");
        I.Value[fuMemo1].Size = 5.0f;
        return true;
    };
    EXPECT_TRUE(w->Operation_EditTextFonts(5));
    EXPECT_EQ(seen.InitPageIndex, 5);
    EXPECT_EQ(seen.Value[fuLyric].FamilyName, QStringLiteral("DejaVu Sans"));
    EXPECT_FLOAT_EQ(seen.Value[fuLyric].Size, 4.0f);
    // The hook edits the page number before the memo font, but the memo line is expected first:
    // the order of the lines does not follow the order of the edits.
    EXPECT_EQ(Section(w, QStringLiteral(".Fonts")),
              QStringList({QStringLiteral("Lyric = DejaVu Sans, 4.500"), QStringLiteral("Memo1 = DejaVu Sans Mono, 5.000"),
                           QStringLiteral("PageNumber = DejaVu Serif, 3.000")}));
    // The music font must use the new size at once; this is read before the undo below.
    EXPECT_FLOAT_EQ(gZvk4MusicFont->GetFontSize(fuLyric), 4.5f);
    ExpectOneUndoStep(w, before, steps);
}

// The reformat parameters go into the system options (saved at once) and come back the same.
TEST_F(DocSettingsWindowTest, ReformatParametersRoundTripThroughTheOptions)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    TrecZvk6SystemLineLayoutParams params;
    params.SetToDefault();
    params.BraceStyle = absHuaKuoHao2;
    params.bWithPartNames = true;
    // Contains a blank line on purpose. The list of names must skip it and give three names, while
    // the stored text has to come back with the blank line still in it.
    params.PartNames = QStringLiteral("Soprano\r\nAlto\r\n\r\nBass\r\n");
    w->UpdateApplicationOptionsFromReformatSysteLineLayoutParams(params);
    EXPECT_EQ(w->PartNameStrings(), QStringList({"Soprano", "Alto", "Bass"}));
    EXPECT_GT(w->PartNameMaxWidth(), 0.0f);

    // Loaded from the file into a fresh object, so these checks fail if the options were changed
    // only in memory.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_EQ(saved.System.DefaultBraceStyle, absHuaKuoHao2);
    EXPECT_TRUE(saved.System.bEnablePartName);
    EXPECT_EQ(saved.System.GetPartNameStrings(), params.PartNames);

    TrecZvk6SystemLineLayoutParams back;
    // Starts from the defaults, so the brace style and names compared below must have been fetched
    // from the program options.
    back.SetToDefault();
    w->UpdateReformatSysteLineLayoutParamsFromApplicationOptions(back);
    EXPECT_EQ(back.BraceStyle, params.BraceStyle);
    EXPECT_EQ(back.bWithPartNames, params.bWithPartNames);
    EXPECT_EQ(back.PartNames, params.PartNames);
}

// The program options: confirmed, they are stored and saved and the window follows them (part
// names, text-path switch, file locations); cancelled, nothing changes.
TEST_F(DocSettingsWindowTest, ApplicationOptionsDialog)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PartNameStrings(), QStringList({"女高", "女低", "男高", "男低"}));
    // Width for the four default names of two characters each. It is the measure for the later
    // check, where the longest new name has five characters and must need more room.
    const float defaultWidth = w->PartNameMaxWidth();
    EXPECT_GT(defaultWidth, 0.0f);

    int seenTab = -1;
    // Edits one value in each of several areas, so the test can follow them to where they are
    // used: the part names, the global text-path switch, the file locations and the saved file.
    // TearDown switches the text-path flag off again.
    TFormZvk4Main::EditApplicationOptionsHook = [&seenTab](TrecZvk4ApplicationOptions& O, int ATab)
    {
        seenTab = ATab;
        O.System.SetPartNameList(QStringLiteral("第一小提琴\r\n大提琴\r\n"));
        O.bUseGDIWhenCreateTextPath = true;
        O.FileLocationInfo.Path_Pdf = QStringLiteral("/tmp/pdf/");
        O.Play.AdvancedOptions.aRecord.Others.bVideoLossless = true;
        return true;
    };
    EXPECT_TRUE(w->Operation_EditApplicationOptions(1));
    EXPECT_EQ(seenTab, 1);
    EXPECT_EQ(w->PartNameStrings(), QStringList({"第一小提琴", "大提琴"}));
    EXPECT_GT(w->PartNameMaxWidth(), defaultWidth);
    EXPECT_TRUE(gUseGDIWhenCreateTextPath);
    EXPECT_EQ(References_Current().FileLocationInfo.Path_Pdf, QStringLiteral("/tmp/pdf/"));
    // A separate object filled from disk, which shows that confirming also saved the options.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_EQ(saved.System.GetPartNames(), QStringList({"第一小提琴", "大提琴"}));
    EXPECT_TRUE(saved.Play.AdvancedOptions.aRecord.Others.bVideoLossless);

    // Sets the opposite of what was just confirmed and cancels. The window, the global switch and
    // the stored options are then checked separately, since a leak could reach just one of them.
    TFormZvk4Main::EditApplicationOptionsHook = [](TrecZvk4ApplicationOptions& O, int)
    {
        O.System.SetPartNameList(QStringLiteral("X\r\n"));
        O.bUseGDIWhenCreateTextPath = false;
        return false;
    };
    EXPECT_FALSE(w->Operation_EditApplicationOptions(0));
    EXPECT_EQ(w->PartNameStrings(), QStringList({"第一小提琴", "大提琴"}));
    EXPECT_TRUE(gUseGDIWhenCreateTextPath);
    EXPECT_EQ(ApplicationOptions_Current().System.GetPartNames(), QStringList({"第一小提琴", "大提琴"}));
}

// The statistics command shows the real dialog; closing it changes neither text nor undo ring.
TEST_F(DocSettingsWindowTest, StatisticsDialogShowsTheScoresCountsAndChangesNothing)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // The command is started through its menu action and no hook is installed, so the dialog
    // itself opens and has to be driven from outside.
    auto* docInfo = w->FileMenu()->findChild<QAction*>(QStringLiteral("mnuDocInfo"));
    ASSERT_NE(docInfo, nullptr);
    // Both keys that close the dialog are tried; the second round also shows that the command can
    // be run again on the unchanged document.
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return})
    {
        QStringList memo;
        RunDialog(
            [&] {
                docInfo->trigger();
                return true;
            },
            [&](TDialogDriver& D) {
                // The memo has to be read before the closing key is sent, while the dialog is
                // still open.
                memo = D.Text(QStringLiteral("memInfo")).split(QLatin1Char('\n'));
                D.Key(close);
            });
        // value() gives an empty string for an index past the end, so a shorter memo makes these
        // checks fail instead of crashing the test.
        EXPECT_EQ(memo.value(0), QStringLiteral("总页数：1"));
        EXPECT_EQ(memo.value(2), QStringLiteral("总小节数：4"));
        // The four bars hold 4, 4, 6 and 1 notes, 15 together; the dashes that lengthen a note are
        // not counted.
        EXPECT_EQ(memo.value(8), QStringLiteral("        音符：15"));
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
}

// The statistics come from the score; the menu items run the commands.
TEST_F(DocSettingsWindowTest, StatisticsAndMenuItems)
{
    TFormZvk4Main* w = OpenDoc(cPlainDoc);
    ASSERT_NE(w, nullptr);
    TZvk4DocInfo seen;
    // Here the hook receives the counts themselves as const data, so the numbers can be checked
    // without reading the dialog's text.
    TFormZvk4Main::DocInfoHook = [&seen](const TrecZvk4FormInfo_DocInfo& I)
    {
        seen = I.Value;
        return true;
    };
    auto* docInfo = w->FileMenu()->findChild<QAction*>(QStringLiteral("mnuDocInfo"));
    ASSERT_NE(docInfo, nullptr);
    docInfo->trigger();
    EXPECT_EQ(seen.PageCount, 1);
    EXPECT_EQ(seen.MeasureCount, 4);
    EXPECT_EQ(seen.BasicSymbolCount_Note, 15);
    // Formats the same counts with the dialog's own function, which links the numbers seen here to
    // the line shown by the real dialog.
    EXPECT_EQ(TZvk4FormDocInfo::MemoLines(seen).value(8), QStringLiteral("        音符：15"));

    // Starts at -1 so that the 0 expected at the end proves the menu action reached the command
    // with the first tab. The hook cancels, which leaves the program options alone.
    int tab = -1;
    TFormZvk4Main::EditApplicationOptionsHook = [&tab](TrecZvk4ApplicationOptions&, int ATab)
    {
        tab = ATab;
        return false;
    };
    auto* tools = w->PopupMenuByName(QStringLiteral("mnuTools"));
    ASSERT_NE(tools, nullptr);
    auto* options = tools->findChild<QAction*>(QStringLiteral("mnuApplicationOptions"));
    ASSERT_NE(options, nullptr);
    options->trigger();
    EXPECT_EQ(tab, 0);
}

} // namespace
