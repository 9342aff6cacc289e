// The spacing commands of the edit menu: the dialogs open on the document's values, what they
// accept goes into ".Options" as one undo step, and nothing changes without a change.

#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"
#include "dialogs/TZvk4FormEditOptions_VertSpacing.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A song with options of its own: narrow widths and gaps, compact line gaps.
const QStringList cSpacedDoc = {
    QStringLiteral(".Options"),
    QStringLiteral("HorzSpacing_AW = 8th, 1.300, 0.750, False, 1.300,1.300,1.500,1.700,2.000,2.300,2.800,3.300"),
    QStringLiteral("HorzSpacing_Gap = 0.000, 0.600, 0.300, 0.500, 0.200, True, False, False"),
    QStringLiteral("VertSpacing = 0.20, 0.10, 0.10, 0.20"),
    QString(),
    QStringLiteral(".Title"),
    QStringLiteral("Title = 送别"),
    QStringLiteral("KeyAndMeters = {1=C,4/4}"),
    QString(),
    QStringLiteral(".Voice"),
    QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- | 5 1_ 2_ 3 2_ 1_ | 2--- |] $"),
    QString(),
    QStringLiteral(".Words"),
    QString()};

// The same song with an empty ".Options".
const QStringList cPlainDoc = {QStringLiteral(".Options"),
                               QString(),
                               QStringLiteral(".Title"),
                               QStringLiteral("Title = 送别"),
                               QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                               QString(),
                               QStringLiteral(".Voice"),
                               QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- | 5 1_ 2_ 3 2_ 1_ | 2--- |] $"),
                               QString(),
                               QStringLiteral(".Words"),
                               QString()};

// The fixture keeps one window open at a time. Two tests work the real dialogs from the menu
// through RunMenuItem; the third calls the operations directly and lets TZvk4DialogSeam answer.
// All three judge the result from outside, by the document text and the number of undo steps.
class SpacingOptionsWindowTest : public TMainWindowFixture
{
protected:
    // Goes up with each OpenDoc, giving spacing1.zvkabc, spacing2.zvkabc and so on, so the
    // documents of one table-driven test don't share a file.
    int FDocCount = 0;

    void TearDown() override
    {
        // An answer set in the seam would outlive its test and stand in for the real dialog that
        // the menu tests have to work.
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    // A shown window on ALines, each in a file of its own; the window before it is closed
    // without saving.
    TFormZvk4Main* OpenDoc(const QStringList& ALines)
    {
        // Set before Windows.clear(), because the window going away may ask about unsaved changes
        // and the hook has to be there to answer.
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        Windows.clear();
        return OpenLines(QStringLiteral("spacing%1.zvkabc").arg(++FDocCount),
                         QStringList{ABC_StandardFirstLine()} + ALines);
    }

    // The lines of ".Options", blank lines left out.
    static QStringList Options(TFormZvk4Main* w)
    {
        // The lines of the editor's text are separated by a bare carriage return.
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        // Without an ".Options" line indexOf gives -1, i starts at 0 and the i > 0 test ends the
        // loop at once with an empty list. Otherwise the loop starts below the header and stops at
        // the next line that begins with a dot, the header of the following section.
        for (int i = int(lines.indexOf(QStringLiteral(".Options"))) + 1;
             i > 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }

    // The menu item's command with the real dialog, worked by AAct.
    static bool RunMenuItem(TFormZvk4Main* w, const char* AItem, const std::function<void(TDialogDriver&)>& AAct)
    {
        auto* edit = w->findChild<QMenu*>(QStringLiteral("mnuEdit"));
        auto* action = edit ? edit->findChild<QAction*>(QLatin1String(AItem)) : nullptr;
        EXPECT_NE(action, nullptr) << AItem;
        // EXPECT_NE records the failure but doesn't leave the function, so a missing item needs
        // its own way out before trigger().
        if (!action)
            return false;
        return RunDialog(
            [&] {
                // trigger() gives no result, so the lambda reports true by itself. That value
                // can't tell OK from Cancel, which is why the tests look at the text and the undo
                // count instead.
                action->trigger();
                return true;
            },
            AAct);
    }
};

// Each command opens its dialog on the document's values and writes what it accepts, both
// horizontal items in one edit; one undo gives the text back byte for byte.
TEST_F(SpacingOptionsWindowTest, CommandsWriteTheirItemsAsOneUndoStep)
{
    struct TCase
    {
        const char* Name;
        QStringList Doc;
        const char* MenuItem;
        std::function<void(TDialogDriver&)> Act; // sees the document's values, changes some, OK
        // The whole section as expected afterwards, so items the dialog doesn't own are checked
        // for being left alone too.
        QStringList OptionsAfter;
    };
    const TCase cases[] = {
        {"horizontal, both items",
         cSpacedDoc,
         "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             EXPECT_EQ(D.Text(QStringLiteral("cbbRefDuration")), QStringLiteral("8分音符"));
             EXPECT_EQ(D.Text(QStringLiteral("lblPowerFactor")), QStringLiteral("0.750"));
             // The label for the whole note shows the last of the eight table values in the
             // HorzSpacing_AW line.
             EXPECT_EQ(D.Text(QStringLiteral("lblAWCoefTable_1th")), QStringLiteral("3.300"));
             EXPECT_EQ(D.Text(QStringLiteral("lblGap_Note_Note_FullBeat")), QStringLiteral("0.600"));
             // One click scales the gaps by 1.05 (0.600 to 0.630, 0.300 to 0.315) and a gap of
             // 0.000 stays as it is. In the other item 1.300 becomes 1.315 and 0.750 becomes
             // 0.755, while the table of eight values isn't touched.
             D.Click(QStringLiteral("增大间距"));
             D.PressEnter();
         },
         {QStringLiteral("HorzSpacing_AW = 8th, 1.315, 0.755, False, "
                         "1.300,1.300,1.500,1.700,2.000,2.300,2.800,3.300"),
          QStringLiteral("HorzSpacing_Gap = 0.000, 0.630, 0.315, 0.525, 0.210, True, False, False"),
          QStringLiteral("VertSpacing = 0.20, 0.10, 0.10, 0.20")}},
        {"horizontal, gaps only",
         cPlainDoc,
         "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             // The section is empty here, so 1.000 is the default value and not one read from the
             // text.
             EXPECT_EQ(D.Text(QStringLiteral("lblGap_Note_Barline")), QStringLiteral("1.000"));
             // One step up is 0.050, giving 1.050. The HorzSpacing_AW values stay at their
             // defaults, so the expected section has no line for them.
             D.Click(QStringLiteral("udGap_Note_Barline_Up"));
             D.SetChecked(QStringLiteral("cbCompactAccompMarkerGapX"), true);
             D.PressEnter();
         },
         {QStringLiteral("HorzSpacing_Gap = 0.000, 1.000, 0.700, 1.050, 0.500, True, False, True")}},
        {"horizontal, a preset",
         cSpacedDoc,
         "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             // A preset replaces the values of both horizontal items at once, the duration and the
             // table included. The VertSpacing line has to come through unchanged.
             D.SetIndex(QStringLiteral("rdgFavorites"), hsfSameGap);
             D.PressEnter();
         },
         {QStringLiteral("HorzSpacing_AW = 16th, 1.500, 0.000, True, "
                         "1.500,1.500,1.500,1.500,2.250,3.000,4.500,6.000"),
          QStringLiteral("HorzSpacing_Gap = 0.000, 0.750, 0.750, 0.750, 0.750, True, False, False"),
          QStringLiteral("VertSpacing = 0.20, 0.10, 0.10, 0.20")}},
        {"vertical",
         cSpacedDoc,
         "mnuEditOptionsParam_VertSpacing_Note",
         [](TDialogDriver& D) {
             EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score")), QStringLiteral("0.20"));
             EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_TitleBlock_Score")), QStringLiteral("0.20"));
             // Steps the fourth value of VertSpacing by 0.05, from 0.20 to 0.25. Both labels above
             // read 0.20, so the expected line also shows that the right one of the two was
             // changed.
             D.Click(QStringLiteral("udGapCoef_Lyric_Score_2_Up"));
             D.PressEnter();
         },
         {cSpacedDoc[1], cSpacedDoc[2], QStringLiteral("VertSpacing = 0.20, 0.10, 0.10, 0.25")}},
        {"vertical into an empty section",
         cPlainDoc,
         "mnuEditOptionsParam_VertSpacing_Note",
         [](TDialogDriver& D) {
             // The compact style gives exactly the values cSpacedDoc already has. It therefore
             // needs the plain document, where they differ from the defaults and a line gets
             // written.
             D.Click(QStringLiteral("紧凑风格"));
             D.PressEnter();
         },
         {QStringLiteral("VertSpacing = 0.20, 0.10, 0.10, 0.20")}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenDoc(c.Doc);
        ASSERT_NE(w, nullptr);
        // Taken after loading, so the comparison after the undo is against the text as the editor
        // holds it and not against the lines passed in.
        const QString before = Text(w);
        const int steps = Steps(w);
        RunMenuItem(w, c.MenuItem, c.Act);
        EXPECT_EQ(Options(w).join(QLatin1Char('\n')).toStdString(), c.OptionsAfter.join(QLatin1Char('\n')).toStdString());
        // Two changed items still count as one step, and the single undo below has to take both
        // back.
        EXPECT_EQ(Steps(w), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
    }
}

// OK on unchanged values adds no undo step; Cancel and Esc leave text and undo ring as they
// were, whatever the dialog showed meanwhile.
TEST_F(SpacingOptionsWindowTest, UnchangedOkAndCancelChangeNothing)
{
    // No field for an expected result: every case must leave the text, the undo count and the
    // options in memory as they were.
    struct TCase
    {
        const char* Name;
        QStringList Doc;
        const char* MenuItem;
        std::function<void(TDialogDriver&)> Act;
    };
    const TCase cases[] = {
        {"horizontal OK", cSpacedDoc, "mnuEditNoteHorzSpacing", [](TDialogDriver& D) { D.PressEnter(); }},
        {"horizontal OK on defaults", cPlainDoc, "mnuEditNoteHorzSpacing", [](TDialogDriver& D) { D.PressEnter(); }},
        {"horizontal preset then Esc", cSpacedDoc, "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             D.SetIndex(QStringLiteral("rdgFavorites"), hsfVeryWidely);
             D.PressEsc();
         }},
        {"horizontal widened then Cancel", cPlainDoc, "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             // The values do change in the dialog here, so the case fails if Cancel lets them
             // through.
             D.Click(QStringLiteral("增大间距"));
             D.Click(QStringLiteral("btnCancel"));
         }},
        {"horizontal stepped back", cSpacedDoc, "mnuEditNoteHorzSpacing",
         [](TDialogDriver& D) {
             // Up and Down end on the starting value. OK must go by the values themselves and not
             // by whether a button was used.
             D.Click(QStringLiteral("udGap_Note_Other_Up"));
             D.Click(QStringLiteral("udGap_Note_Other_Down"));
             D.PressEnter();
         }},
        {"vertical OK", cSpacedDoc, "mnuEditOptionsParam_VertSpacing_Note", [](TDialogDriver& D) { D.PressEnter(); }},
        {"vertical OK on defaults", cPlainDoc, "mnuEditOptionsParam_VertSpacing_Note",
         [](TDialogDriver& D) { D.PressEnter(); }},
        {"vertical compact then Esc", cPlainDoc, "mnuEditOptionsParam_VertSpacing_Note",
         [](TDialogDriver& D) {
             D.Click(QStringLiteral("紧凑风格"));
             D.PressEsc();
         }},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenDoc(c.Doc);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        // The raw bytes of the whole record are kept, so a change to any field shows, even one
        // that never reaches the text. This would catch a preset tried in the dialog and left in
        // the current options after Esc.
        const QByteArray options(reinterpret_cast<const char*>(&DocOptions_Current()), sizeof(TrecZvk4DocOptions));
        RunMenuItem(w, c.MenuItem, c.Act);
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&DocOptions_Current()), sizeof(TrecZvk4DocOptions)),
                  options);
    }
}

// An answer through the seam stands for the dialog: the command gets the document's values and
// writes the answered ones; a refusal writes nothing.
TEST_F(SpacingOptionsWindowTest, AnsweredThroughTheSeam)
{
    TFormZvk4Main* w = OpenDoc(cSpacedDoc);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    TrecZvk4DocOptionsParam_VertSpacing seen;
    // The generic lambda is wrapped in std::function explicitly so that it matches the parameter
    // type of the seam's answer.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditOptions_VertSpacing>(
        QStringLiteral("TZvk4FormEditOptions_VertSpacing"),
        std::function<bool(TrecZvk4FormInfo_EditOptions_VertSpacing&)>([&](auto& I) {
            // Copied out, because the record passed in belongs to the call and the check follows
            // after it.
            seen = I.Value.VertSpacingParam;
            // False stands for a dialog that was cancelled, and the operation has to return false
            // as well.
            return false;
        }));
    EXPECT_FALSE(RunWithoutDialog([&] { return w->Operation_EditOptions_VertSpacing(); }));
    EXPECT_FLOAT_EQ(seen.GapCoef_TitleBlock_Score, 0.2f);
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);

    // The defaults differ from cSpacedDoc's own values, so accepting them is a real change.
    TrecZvk4FormInfo_EditOptions_HorzSpacing answer;
    answer.SetToDefault_Init();
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormEditOptions_HorzSpacing"), answer, true);
    EXPECT_TRUE(RunWithoutDialog([&] { return w->Operation_EditOptions_HorzSpacing(); }));
    // Both horizontal lines are written out although they now hold default values, since they
    // replace lines that were there. The third expected line is the document's own VertSpacing,
    // cSpacedDoc[3], as index 0 is the header.
    EXPECT_EQ(Options(w).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("HorzSpacing_AW = 16th, 1.300, 0.600, False, "
                                          "1.300,1.970,2.513,2.987,3.809,4.527,5.774,6.861"),
                           QStringLiteral("HorzSpacing_Gap = 0.000, 1.000, 0.700, 1.000, 0.500, True, False, False"),
                           cSpacedDoc[3]})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(Steps(w), steps + 1);
    // Looks at the options in memory, which must follow the new text. It has to come before the
    // undo, which brings the old spacing back.
    EXPECT_EQ(HorzSpacing_GetFavoriteIndex(DocOptions_Current().Param_HorzSpacing_AW), int(hsfNormal));
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

} // namespace
