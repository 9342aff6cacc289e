/*
 * Runs the PDF export and print commands of a real main window, from start-up state and menus
 * through dialogs and checks to the written file, which is loaded again to count its pages. SetUp
 * installs a hint hook that records each question apart from one and answers it from the Declined
 * list, so Hints becomes the ordered trail of what a command asked. DialogAnswer and Declined have
 * to be set before the command runs. The records are not reset between commands, so a test that
 * runs several clears the ones it compares.
 */
#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "app/ZvkInstanceMarker.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOperationHints.h"
#include "foundation/ZvkProgramFolders.h"
#include "layout/ZvkPageDecorations.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4DVGroupItems.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QApplication>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// Being inline allows several source files of one program to hold this same definition. It stays
// in the global namespace, where GoogleTest's lookup for QString finds it.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The macro has to expand to a string literal, because it is joined with the slash at compile
// time.
const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/");

// A main window in its own program folder; messages, hints and file dialogs are answered by
// the test.
class ExportPdfCommandTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: FDir is used further down, and the hooks assigned here then replace
        // any that it has set.
        TMainWindowFixture::SetUp();
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString& ADetail)
        {
            // The justify-all question is answered yes and not listed; the view-command
            // suite covers it.
            if (AType == ofhtCheckJustifyHorzAllWhenExport)
                return true;
            // Recorded before the answer is worked out, so a declined hint shows up in Hints too.
            // Hints and HintDetails grow together, which keeps equal indexes on the same question.
            Hints << AType;
            HintDetails << ADetail;
            // The "after" hints are declined, so no file manager opens.
            return AType != ofhtExportToPdf_After && !Declined.contains(AType);
        };
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("out")));
        OutDir = FDir.filePath(QStringLiteral("out"));
    }

    // A window showing the three-page fixture, opened from the test folder.
    TFormZvk4Main* OpenThreePages()
    {
        TFormZvk4Main* w = Create();
        w->FormActivate();
        const QString file = FDir.filePath(QStringLiteral("three_pages.zvkabc"));
        // QFile::copy does not overwrite an existing file, and one test calls this method several
        // times within the same folder.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(cData + QStringLiteral("export/three_pages.zvkabc"), file));
        // The copy takes over the permissions of its source, which may be read-only, so write
        // access is granted explicitly.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // EXPECT is used here because GoogleTest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(w->Operation_OpenFile(file));
        // Only Messages is cleared; a caller that compares hints or dialogs after earlier commands
        // has to clear those itself.
        Messages.clear();
        return w;
    }

    // Returns -1 for a missing or unreadable file. No page count equals that, so a comparison with
    // the expected pages fails instead of passing by chance.
    static int PdfPageCount(const QString& AFileName)
    {
        QPdfDocument pdf;
        if (pdf.load(AFileName) != QPdfDocument::Error::None)
            return -1;
        return pdf.pageCount();
    }

    QString OutDir;
    QList<TZvk4OperationHintType> Hints;
    QStringList HintDetails;
    // Hints to answer with no. An empty list accepts everything except the "after" hint, which the
    // hook turns down in any case.
    QList<TZvk4OperationHintType> Declined;
};

TEST_F(ExportPdfCommandTest, StartUpPreparesFontsPatternsAndTheFileNameOfPageNumbers)
{
    // Changed and saved before Create, because the window takes the value from the options file
    // while it starts; a later change would not show what start-up read.
    ApplicationOptions_Current().General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    TFormZvk4Main* w = Create();
    ASSERT_TRUE(w->FormCreateSucceeded());

    // Page numbers and titles have their fonts before any document is compiled.
    for (TZvk4FontUsage usage : {fuPageNumber, fuTitle})
    {
        PGPFont font;
        EXPECT_TRUE(FontUsage_GetFont(usage, font)) << int(usage);
        EXPECT_TRUE(font) << int(usage);
    }
    ASSERT_NE(gZvk4DVGroupItems, nullptr);
    EXPECT_TRUE(gZvk4DVGroupItems->OldToggleOrder()) << "read from the options file at start";
    EXPECT_FALSE(gZvk4DVGroupItems->IncludeSingleNoteItems());

    w->FormActivate();
    const QString file = FDir.filePath(QStringLiteral("named.zvkabc"));
    ASSERT_TRUE(QFile::copy(cData + QStringLiteral("export/three_pages.zvkabc"), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(w->Operation_OpenFile(file));
    // Opening a document passes on its full path, not just the file name.
    EXPECT_EQ(PageNumber_GetFileName(), file);

    // Destroys the window, and w with it. The checks that follow read globals only.
    Windows.clear();
    EXPECT_EQ(gZvk4DVGroupItems, nullptr) << "the table goes with the window";
    EXPECT_TRUE(PageNumber_GetFileName().isEmpty());
}

TEST_F(ExportPdfCommandTest, MenusHoldThePdfAndPrintCommands)
{
    TFormZvk4Main* w = Create();
    QAction* pdf = w->ExportMenu()->findChild<QAction*>(QStringLiteral("mnuExportToPdf"));
    ASSERT_NE(pdf, nullptr);
    // findChild also searches nested objects, so finding the action does not yet prove that it is
    // an entry of this very menu.
    EXPECT_TRUE(w->ExportMenu()->actions().contains(pdf));
    EXPECT_EQ(pdf->text(), QStringLiteral("PDF文件…"));
    EXPECT_EQ(pdf->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));

    const QList<QAction*> file = w->FileMenu()->actions();
    const qsizetype exportAt = file.indexOf(w->ExportMenu()->menuAction());
    ASSERT_GE(exportAt, 0);
    // 导出, 导入 and 打印 each between separators.
    ASSERT_LT(exportAt + 4, file.size());
    // Counted from the export submenu: +1 separator, +2 import, +3 separator, +4 print. The bound
    // checked above keeps these indexes valid; with export at 3, for example, the menu needs at
    // least 8 entries.
    EXPECT_TRUE(file.at(exportAt + 1)->isSeparator());
    ASSERT_NE(file.at(exportAt + 2)->menu(), nullptr);
    EXPECT_EQ(file.at(exportAt + 2)->menu()->objectName(), QStringLiteral("mnuImport"));
    EXPECT_TRUE(file.at(exportAt + 3)->isSeparator());
    EXPECT_EQ(file.at(exportAt + 4)->objectName(), QStringLiteral("mnuPrint"));
    EXPECT_EQ(file.at(exportAt + 4)->text(), QStringLiteral("打印…"));
}

TEST_F(ExportPdfCommandTest, ExportWritesEveryPageOfTheOpenDocument)
{
    TFormZvk4Main* w = OpenThreePages();
    const int pages = w->GetSimpleBuffer()->GetPagesCount();
    // With a single page, an export that stops after the first one would pass unnoticed.
    ASSERT_GE(pages, 2) << "the fixture must span pages";
    const QString out = QDir(OutDir).filePath(QStringLiteral("score.pdf"));
    DialogAnswer = out;

    ASSERT_TRUE(w->Operation_ExportToPdf(false));
    EXPECT_EQ(PdfPageCount(out), pages);
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("导出pdf文件")});
    ASSERT_EQ(DialogInits.size(), 1);
    // Unlike the folder, the file name comes from the open document, with its extension replaced:
    // three_pages.zvkabc becomes three_pages.pdf.
    EXPECT_EQ(QFileInfo(DialogInits.first()).fileName(), QStringLiteral("three_pages.pdf"));
    EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToPdf_Before, ofhtExportToPdf_After}));
    EXPECT_EQ(HintDetails.last(), out) << "the after hint names the written file";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(References_Current().FileLocationInfo.Path_Pdf).absolutePath(), QDir(OutDir).absolutePath())
        << "the chosen folder is the next export's start";
    // The window still shows its score afterwards.
    EXPECT_EQ(w->GetSimpleBuffer()->GetPagesCount(), pages);
}

TEST_F(ExportPdfCommandTest, CancelledOrFailedChecksWriteNothing)
{
    struct Case
    {
        const char* Name;
        QList<TZvk4OperationHintType> Declined;
        bool bModify;
        bool bEmpty;
        bool bCancelDialog;
        QString Message;
    };
    // The first row declines two hints because the loop runs the print command as well, and that
    // one asks its own before hint.
    const Case cases[] = {
        {"before hint declined", {ofhtExportToPdf_Before, ofhtPrint_Before}, false, false, false, QString()},
        {"unsaved changes not confirmed", {ofhtCheckIfModifiedWhenExport}, true, false, false, QString()},
        {"empty document", {}, false, true, false, QStringLiteral("文档是空的.")},
        {"save dialog cancelled", {}, false, false, true, QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenThreePages();
        if (c.bEmpty)
        {
            // The text is emptied after the blank document is created, and Redraw brings the model
            // up to date with it before the export looks at the document.
            ASSERT_TRUE(NewBlankDocument(w));
            w->ABCSynRichEdit()->Document()->setPlainText(QString());
            w->Redraw(false);
        }
        if (c.bModify)
        {
            // Edits the text document directly, as typing would; the assertion confirms that this
            // sets the modified flag the export asks about.
            QTextCursor cursor(w->ABCSynRichEdit()->Document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(QStringLiteral("// x"));
            ASSERT_TRUE(w->ABCSynRichEdit()->MyModified);
        }
        const QString out = QDir(OutDir).filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.Name)));
        DialogAnswer = c.bCancelDialog ? QString() : out;
        Declined = c.Declined;
        Messages.clear();
        DialogTitles.clear();

        EXPECT_FALSE(w->Operation_ExportToPdf(false));
        EXPECT_FALSE(QFileInfo::exists(out));
        // The cancelled case is left out because its dialog has to appear.
        if (!c.bCancelDialog)
        {
            EXPECT_TRUE(DialogTitles.isEmpty()) << "no dialog after a failed check";
        }
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});

        // Printing runs the same hint and checks first.
        if (!c.bCancelDialog)
        {
            Hints.clear();
            Messages.clear();
            EXPECT_FALSE(w->Operation_Print());
            ASSERT_FALSE(Hints.isEmpty());
            // Only the first hint is compared, since the row with unsaved changes goes on to ask a
            // second question.
            EXPECT_EQ(Hints.first(), ofhtPrint_Before);
            EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        }
        Windows.clear();
    }
}

// A score of 50 or more asks through the health hint with the full check's summary; declining
// writes nothing, accepting writes the file; printing asks the same.
TEST_F(ExportPdfCommandTest, PoorHealthAsksBeforeExportAndPrint)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    // Two barlines in a row mid-line.
    const QString sick = WriteVoiceDoc({QStringLiteral("1 2 3 4 | | 5 6 7 1' |]")}, QStringLiteral("sick.zvkabc"));
    ASSERT_FALSE(sick.isEmpty());
    ASSERT_TRUE(w->Operation_OpenFile(sick));
    QString summary;
    // The full check returns false for a poor document and fills the summary, which is later
    // compared with the detail passed to the health hint.
    ASSERT_FALSE(w->GetSimpleBuffer()->RulesCheck_Full(summary)) << summary.toStdString();
    int count = 0, scores = 0;
    QString grade;
    w->GetSimpleBuffer()->HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    EXPECT_GE(scores, 50);
    // Rebuilds the summary from count, score and grade, which ties the text shown to the user to
    // the numbers behind the decision.
    EXPECT_EQ(summary, QStringLiteral("问题数量: %1; 疾病指数: %2; %3").arg(count).arg(scores).arg(grade));

    struct Case
    {
        const char* Name;
        bool bAccept;
    };
    for (const Case& c : {Case{"declined", false}, Case{"accepted", true}})
    {
        SCOPED_TRACE(c.Name);
        const QString out = QDir(OutDir).filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.Name)));
        // Set in the declined pass too, so a missing file there can only come from the refused
        // question.
        DialogAnswer = out;
        Declined = c.bAccept ? QList<TZvk4OperationHintType>{} : QList{ofhtCheckHealthWhenExport};
        Hints.clear();
        HintDetails.clear();
        DialogTitles.clear();
        Messages.clear();

        EXPECT_EQ(w->Operation_ExportToPdf(false), c.bAccept);
        EXPECT_EQ(QFileInfo::exists(out), c.bAccept);
        // Protects the indexes 0 and 1 below. The accepted pass also records the after hint, hence
        // no exact count.
        ASSERT_GE(Hints.size(), 2);
        EXPECT_EQ(Hints.at(0), ofhtExportToPdf_Before);
        EXPECT_EQ(Hints.at(1), ofhtCheckHealthWhenExport);
        EXPECT_EQ(HintDetails.at(1), summary);
        // The health question comes before the save dialog: declining it leaves the dialog list
        // empty, accepting it does not.
        EXPECT_EQ(DialogTitles.isEmpty(), !c.bAccept);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    }
    // The hint text holds the summary.
    OperationHint_Fill(ofhtCheckHealthWhenExport, summary);
    EXPECT_TRUE(GetOperationHintData(ofhtCheckHealthWhenExport)
                    .strHint.startsWith(QStringLiteral("发现本文档的健康体检结果不佳：\r\n\r\n") + summary + QStringLiteral("\r\n")));

    // Printing: declined, it stops before the print dialog.
    Declined = {ofhtCheckHealthWhenExport};
    Hints.clear();
    HintDetails.clear();
    EXPECT_FALSE(w->Operation_Print());
    EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtPrint_Before, ofhtCheckHealthWhenExport}));
    EXPECT_EQ(HintDetails.last(), summary);

    // Accepted, it goes on to the print dialog (closed here).
    Declined.clear();
    Hints.clear();
    bool bDialogShown = false;
    // Operation_Print does not return while the print dialog is open, so the dialog has to be
    // closed from inside its own event loop. The timer fires there every 20 ms and rejects the
    // dialog once it is visible.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&bDialogShown]()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(top); dialog && dialog->isVisible())
            {
                bDialogShown = true;
                dialog->reject();
            }
    });
    closer.start();
    EXPECT_FALSE(w->Operation_Print());
    closer.stop();
    EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtPrint_Before, ofhtCheckHealthWhenExport}));
    // Needed because the return value alone says little: a print stopped by a check and one
    // cancelled in the dialog both return false.
    EXPECT_TRUE(bDialogShown);
}

// Below a score of 50 the export asks nothing more; without findings, and with a few light ones.
TEST_F(ExportPdfCommandTest, HealthyDocumentsExportWithoutTheHealthQuestion)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    const QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                            QStringLiteral("Title = 春"), QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                            QStringLiteral("Expression = {J=96}"), QString(), QStringLiteral(".Voice"),
                            QStringLiteral("\"coda\""), QString(), QStringLiteral(".Words"), QString()};
    const QString clean = FDir.filePath(QStringLiteral("clean.zvkabc"));
    {
        // The block closes the file at its end, so the content is on disk before the window opens
        // it.
        QFile f(clean);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(ABC_EncodeFileLines(lines)), 0);
    }
    const QString light = FDir.filePath(QStringLiteral("light.zvkabc"));
    ASSERT_TRUE(QFile::copy(cData + QStringLiteral("export/three_pages.zvkabc"), light));
    QFile::setPermissions(light, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    for (const QString& file : {clean, light})
    {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(w->Operation_OpenFile(file));
        QString summary;
        ASSERT_TRUE(w->GetSimpleBuffer()->RulesCheck_Full(summary)) << summary.toStdString();
        int count = 0, scores = 0;
        QString grade;
        w->GetSimpleBuffer()->HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
        // Holds the two files apart: the clean one must have no findings, the other at least one,
        // and both stay under 50. This covers a document with findings that still raises no
        // question.
        EXPECT_EQ(count == 0, file == clean) << summary.toStdString();
        EXPECT_LT(scores, 50);
        Hints.clear();
        Messages.clear();
        const QString out = QDir(OutDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        DialogAnswer = out;
        ASSERT_TRUE(w->Operation_ExportToPdf(false));
        EXPECT_TRUE(QFileInfo::exists(out));
        // The exact list proves that the health question was not asked between the before and
        // after hints.
        EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToPdf_Before, ofhtExportToPdf_After}));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ExportPdfCommandTest, BatchExportRunsOnlyForItsKindAndAsksNothing)
{
    TFormZvk4Main* w = OpenThreePages();
    const int pages = w->GetSimpleBuffer()->GetPagesCount();
    // While a batch runs, the target is built from DestFolder and the document's name, which gives
    // three_pages.pdf in OutDir; DialogAnswer is left unset.
    w->ExportBatch().bRunning = true;
    w->ExportBatch().DestFolder = OutDir;
    const QString out = QDir(OutDir).filePath(QStringLiteral("three_pages.pdf"));

    // The wrong kind is tried first, while the target does not exist yet, so the check for a
    // missing file means something.
    w->ExportBatch().Type = metWord;
    EXPECT_FALSE(w->Operation_ExportToPdf(false));
    EXPECT_FALSE(QFileInfo::exists(out));

    w->ExportBatch().Type = metPdf;
    ASSERT_TRUE(w->Operation_ExportToPdf(false));
    EXPECT_EQ(PdfPageCount(out), pages);
    // Covers both calls above: neither the refused nor the completed export may ask or show
    // anything.
    EXPECT_TRUE(Hints.isEmpty());
    EXPECT_TRUE(DialogTitles.isEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ExportPdfCommandTest, ShareExportWritesWithoutDialogsUnlessTheTargetIsInUse)
{
    TFormZvk4Main* w = OpenThreePages();
    const QString out = QDir(OutDir).filePath(QStringLiteral("share.pdf"));
    // Takes the target as an argument, so no dialog is needed, and none of the usual hints are
    // expected either.
    ASSERT_TRUE(w->Operation_ExportToPdf_ForNetShare(out));
    EXPECT_EQ(PdfPageCount(out), w->GetSimpleBuffer()->GetPagesCount());
    EXPECT_TRUE(Hints.isEmpty());
    EXPECT_TRUE(DialogTitles.isEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // A folder of the target's name cannot be replaced.
    const QString busy = QDir(OutDir).filePath(QStringLiteral("busy.pdf"));
    ASSERT_TRUE(QDir(OutDir).mkdir(QStringLiteral("busy.pdf")));
    EXPECT_FALSE(w->Operation_ExportToPdf_ForNetShare(busy));
    // Messages was empty after the first share export, so the single entry belongs to the blocked
    // target; the assertion also protects the calls to first() below.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("导出pdf文件操作取消！")));
    EXPECT_TRUE(Messages.first().contains(busy));
}

} // namespace
