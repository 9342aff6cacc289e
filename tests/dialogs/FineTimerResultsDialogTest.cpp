// The timing window: its texts, the report's lines, "Overview" and "Copy".

#include "dialogs/TZvk4FormShowFineTimerResults.h"
#include "foundation/TQXFineTimer.h"
#include "model/TZvk4DocInfo.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// Fills the static timer with known values before each test, so that the report's times can be
// compared as exact text.
class FineTimerResultsDialogTest : public ::testing::Test
{
protected:
    // Timer 0 measured on a clock that advances 10 ms per reading.
    void SetUp() override
    {
        // At 1000 ticks per second one tick is a millisecond, so neighbouring readings lie 10 ms
        // apart. The three pauses after Start each close one such step, which gives 10.00ms apiece
        // and the total of 30.00ms.
        TQXFineTimer::SetClock([this] { return FNow += 10; }, 1000);
        TQXFineTimer::CallCounter_Start();
        TQXFineTimer::CallCounter_Do(1, QStringLiteral("Compile"));
        TQXFineTimer::Start(0);
        // The two asterisks are part of the label and mark it for the overview; "Layout" has none
        // and appears only in the full report.
        TQXFineTimer::Pause(0, QStringLiteral("Build**"));
        TQXFineTimer::Pause(0, QStringLiteral("Layout"));
        TQXFineTimer::Pause(0, QStringLiteral("Draw**"));
        TQXFineTimer::Stop(0);
    }
    // The clock lambda holds this fixture, so it must be replaced before the fixture is destroyed.
    void TearDown() override { TQXFineTimer::SetClock({}, 0); }

    std::int64_t FNow = 0;
};

// One voice with eight notes and one lyric line of three syllables, with an empty attachments
// section: enough for two different counts that are not zero and a third that is.
const QString cDoc = QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n"
                                    ".Voice\r\n1 2 3 4 | 5 6 7 1' |]\r\n\r\n.Words\r\nW1@1,1:一二三\r\n\r\n"
                                    ".Attachments\r\n\r\n.Page\r\n");

} // namespace

TEST_F(FineTimerResultsDialogTest, Texts)
{
    TZvk4FormShowFineTimerResults form;
    const std::pair<QString, QString> texts[] = {
        {form.windowTitle(), QStringLiteral("FineTimer Results")},
        {form.cbImportantOnly->text(), QStringLiteral("Overview")},
        {form.btnCopy->text(), QStringLiteral("Copy")},
        {form.btnOK->text(), QStringLiteral("OK")},
    };
    for (const auto& [shown, expected] : texts)
        EXPECT_EQ(shown, expected);
    EXPECT_TRUE(form.cbImportantOnly->isChecked());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(FineTimerResultsDialogTest, ReportLines)
{
    // Without a score the three symbol counts are reported as 0 and the other lines still appear.
    const QStringList lines = FineTimerResults_Lines(0, QStringLiteral("/tmp/歌.zvkabc"), nullptr);
    const QStringList expected{
        QStringLiteral("File**=/tmp/歌.zvkabc"),
        QStringLiteral("Basic=0, Lyric=0, Attachments=0"),
        QStringLiteral("CachedItemCount = %1, %2")
            .arg(gZvk4MusicFont ? gZvk4MusicFont->CachedTextPathArray_GetItemCount() : 0)
            .arg(gZvk4MusicFont ? gZvk4MusicFont->CachedCoreCharPathArray_GetItemCount() : 0),
        QStringLiteral("===== Call Counter Info ====="),
        QStringLiteral("    Compile=1"),
        QStringLiteral("===== Call Counter Info ====="),
        QStringLiteral("TotalTime=30.00ms, "),
        QStringLiteral("Build**=10.00ms, "),
        QStringLiteral("Layout=10.00ms, "),
        QStringLiteral("Draw**=10.00ms, "),
    };
    EXPECT_EQ(lines, expected);

    // With a score: its basic symbols, lyric attachments and special attachments, in that order.
    const TLaidOutScore score(TLaidOutScore::TFromText{}, cDoc, 96.0f);
    // Fatal, because the model is dereferenced right below.
    ASSERT_NE(score.Model(), nullptr);
    TZvk4DocInfo info;
    score.Model()->GetDocInfo(info);
    // These two checks guard the comparison that follows: with equal or zero counts, swapped
    // numbers in the report would go unnoticed.
    ASSERT_GT(info.AttachSymbolCount_Lyric, 0);
    ASSERT_NE(info.SymbolCount_Basic, info.AttachSymbolCount_Lyric);
    const QStringList withScore = FineTimerResults_Lines(0, QString(), score.Model());
    EXPECT_EQ(withScore.value(1), QStringLiteral("Basic=%1, Lyric=%2, Attachments=0")
                                      .arg(info.SymbolCount_Basic)
                                      .arg(info.AttachSymbolCount_Lyric));
    ASSERT_NE(gZvk4MusicFont, nullptr);
    EXPECT_EQ(withScore.value(2), QStringLiteral("CachedItemCount = %1, %2")
                                      .arg(gZvk4MusicFont->CachedTextPathArray_GetItemCount())
                                      .arg(gZvk4MusicFont->CachedCoreCharPathArray_GetItemCount()));
}

TEST_F(FineTimerResultsDialogTest, OverviewShowsTheMarkedLinesAndCopyTakesWhatIsShown)
{
    // Filled while the window is open and checked afterwards, because the form must not be used
    // once RunDialog has returned.
    QString overview, detail, copied;
    int overviewSize = 0, detailSize = 0;
    RunDialog(
        [] {
            ExecuteShowFineTimerResults(0, QStringLiteral("a.zvkabc"), nullptr);
            return true;
        },
        [&](TDialogDriver& ADialog) {
            auto* form = ADialog.Form<TZvk4FormShowFineTimerResults>();
            ASSERT_NE(form, nullptr);
            overview = form->memFineTimerResults->toPlainText();
            overviewSize = form->memFineTimerResults->font().pointSize();
            // Copied while only the overview is shown, so the clipboard must hold the short text
            // and not the whole report.
            ADialog.Click(QStringLiteral("btnCopy"));
            copied = QGuiApplication::clipboard()->text();
            // Unchecking the box refills the text with every line and drops the font from 11 to 8
            // points.
            ADialog.SetChecked(QStringLiteral("cbImportantOnly"), false);
            detail = form->memFineTimerResults->toPlainText();
            detailSize = form->memFineTimerResults->font().pointSize();
            ADialog.Click(QStringLiteral("btnOK"));
        });
    // Of the ten lines, those with two asterisks remain, in their order: the file, "Build" and
    // "Draw". The total has no mark and is left out.
    EXPECT_EQ(overview, QStringLiteral("File**=a.zvkabc\nBuild**=10.00ms, \nDraw**=10.00ms, "));
    EXPECT_EQ(overviewSize, 11);
    EXPECT_EQ(copied, overview);
    EXPECT_EQ(detail, FineTimerResults_Lines(0, QStringLiteral("a.zvkabc"), nullptr).join(QLatin1Char('\n')));
    EXPECT_EQ(detailSize, 8);
}
