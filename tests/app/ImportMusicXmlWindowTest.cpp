// The MusicXML import as the user meets it in the main window: the 导入 menu, the file and
// import dialogs (through their hooks), the new document, the multi-part lead-in, the command
// line, and the picture-recognition items.

#include "app/TFormZvk4Main.h"
#include "tests/app/ImportWindowFixture.h"
#include "dialogs/TFormImportXmlFile.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

// GoogleTest finds this overload by argument-dependent lookup when it reports a failed expectation
// on a QString. It therefore has to stand in the global namespace, where QString is declared, and
// not in the unnamed namespace below. The quotes keep an empty string visible in the report.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// ExpectImported compares this text exactly with the first line of the imported document.
const QString cFirstLine =
    QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)");
// The messages are compared whole, so line breaks and full-width punctuation count as well.
const QString cInvalid = QStringLiteral("读取MusicXML文件失败：\r\n文件无效.");
// The two counts are those of two_parts.musicxml: 2 parts of 2 measures each.
const QString cTwoParts = QStringLiteral("已经成功导入Xml文件，并且每个声部(分谱)独立成段.\r\n\r\n(共有2个声部，每个声部有2个小节)"
                                         "\r\n\r\n下面还需合成多声部谱(分谱合成总谱).");
const QString cOcrMessage =
    QStringLiteral("此功能将简谱图片导入识别，生成zvkabc文件，然后可以用本软件打开、修改、导出、播放。\r\n\r\n"
                   "对图片质量有一定要求，并且只能识别出乐谱的基础部分。识别导入后还需修改补充。\r\n\r\n"
                   "此功能由第三方提供，可能会有额外收费。遇到问题，应当咨询网页当中的联系方式。");

QString Data(const QString& AName)
{
    // The macro has to be a string literal from the build, as the compiler joins it with the
    // folder name here. AName may hold a subfolder, as in "examples/...".
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/") + AName;
}

// The first template argument is the record kept in Imports, the second the form that OnDialog
// waits for. This class adds the hook for opened web addresses.
class ImportMusicXmlWindowTest : public TImportWindowFixture<TrecFormInfo_ImportXmlFile, TFormImportXmlFile>
{
protected:
    void SetUp() override
    {
        TImportWindowFixture::SetUp();
        // The base only builds this callable. It cannot install it, because the static hook to
        // fill differs from one import command to the next.
        TFormZvk4Main::ImportXmlFileHook = DialogHook();
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl)
        {
            // Takes down the address in place of starting a browser.
            Urls << AUrl.toString();
            return true;
        };
    }

    void TearDown() override
    {
        // The hooks are static and hold this object, so one left set would be called by a later
        // test on a fixture that is gone.
        TFormZvk4Main::ImportXmlFileHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TImportWindowFixture::TearDown();
    }

    // A copy of a fixture in a folder of the test's own.
    QString CopyTo(const QString& AFixture, const QString& AFolder)
    {
        // An empty string is the sign of failure here and in WriteFile, for the caller to assert
        // on.
        if (!QDir(FDir.path()).mkpath(AFolder))
            return QString();
        const QString to = QDir(FDir.filePath(AFolder)).filePath(QFileInfo(AFixture).fileName());
        // QFile::copy does not overwrite, so copying the same fixture twice into one folder gives
        // an empty string.
        return QFile::copy(AFixture, to) ? to : QString();
    }

    QString WriteFile(const QString& AName, const QByteArray& ABytes)
    {
        const QString file = FDir.filePath(AName);
        QFile f(file);
        // A short write counts as a failure too. The file is closed when f goes out of scope, so
        // the bytes are on disk before the caller uses the name.
        if (!f.open(QIODevice::WriteOnly) || f.write(ABytes) != ABytes.size())
            return QString();
        return file;
    }

    static QAction* ImportAction(TFormZvk4Main* w, const char* AName)
    {
        return w->MenuItem(QString::fromLatin1(AName));
    }

    // A new untitled, modified document made from an import, with one undo snapshot.
    static void ExpectImported(TFormZvk4Main* w)
    {
        // value(0) gives an empty string when there is no such line, so the comparison fails
        // without stopping the run.
        EXPECT_EQ(Lines(w).value(0), cFirstLine);
        EXPECT_TRUE(w->FileNameOpened().isEmpty());
        EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
        // The menu test imports twice into the same window and still expects 1, so an import
        // starts the undo history anew and does not add to it.
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
        // An ASSERT leaves only this helper, not the test that called it. A test that goes on to
        // use the buffer has to check it again.
        ASSERT_NE(w->GetSimpleBuffer(), nullptr);
        EXPECT_GT(w->GetSimpleBuffer()->Basic_GetCount(), 1);
    }

    QStringList Urls;
};

} // namespace

TEST_F(ImportMusicXmlWindowTest, MenuImportsTheChosenFileTwiceAndKeepsItsFolder)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    QAction* item = ImportAction(w, "mnuImportMusicXml");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("MusicXML…"));
    QAction* ocr2 = ImportAction(w, "mnuOnlineOCR2");
    ASSERT_NE(ocr2, nullptr);
    EXPECT_EQ(ocr2->text(), QStringLiteral("简谱图片2（第三方）…"));
    // The item exists but is hidden. The picture-recognition test below still triggers it by name.
    EXPECT_FALSE(ocr2->isVisible());

    // One part: the real dialog shows the mode disabled; no combining follows.
    const QString onePart = CopyTo(Data(QStringLiteral("pickup.musicxml")), QStringLiteral("xml in"));
    ASSERT_FALSE(onePart.isEmpty());
    // Read before the import, which puts the chosen file's folder in its place.
    const QString midiFolderBefore = References_Current().FileLocationInfo.Path_Midi;
    // Starts as the opposite of the expected value, so a dialog that did not come up fails the
    // check below.
    bool bModeEnabled = true;
    DialogRun = [&bModeEnabled](TrecFormInfo_ImportXmlFile& AInfo)
    {
        // The step has to be set up before the dialog is run, because the dialog stays open until
        // that step presses OK.
        OnDialog([&bModeEnabled](TFormImportXmlFile& AForm) { bModeEnabled = AForm.rdgStaveRecognizeModeBox->isEnabled(); });
        return ExecuteImportXmlFile(AInfo, nullptr);
    };
    DialogAnswer = onePart;
    item->trigger();
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("选择MusicXML文件")});
    EXPECT_EQ(DialogInits, QStringList{midiFolderBefore});
    ASSERT_EQ(Imports.size(), 1);
    EXPECT_EQ(Imports[0].XmlFileName, onePart);
    EXPECT_EQ(Imports[0].PartNameArray.size(), 1);
    // The text starts at the root element: no XML declaration or doctype stands before it.
    EXPECT_TRUE(Imports[0].XmlText.startsWith(QStringLiteral("<score-partwise")));
    EXPECT_FALSE(bModeEnabled);
    ExpectImported(w);
    // The import shares its remembered folder with the MIDI files, and keeps it with a closing
    // slash.
    EXPECT_EQ(References_Current().FileLocationInfo.Path_Midi, FDir.filePath(QStringLiteral("xml in")) + QLatin1Char('/'));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Combines.isEmpty());

    // A second import over the imported (modified, untitled) document: two parts this time.
    DialogRun = nullptr;
    // Without DialogRun the hook answers DialogOK, which is true here, and hands the info back
    // unchanged with no dialog shown.
    DialogAnswer = CopyTo(Data(QStringLiteral("two_parts.musicxml")), QStringLiteral("other"));
    item->trigger();
    // The second file dialog opens in the folder the first import left behind.
    EXPECT_EQ(DialogInits.value(1), FDir.filePath(QStringLiteral("xml in")) + QLatin1Char('/'));
    ASSERT_EQ(Imports.size(), 2);
    ExpectImported(w);
    EXPECT_EQ(Messages, QStringList{cTwoParts});
    EXPECT_EQ(Combines, QList<bool>{true});
    EXPECT_EQ(References_Current().FileLocationInfo.Path_Midi, FDir.filePath(QStringLiteral("other")) + QLatin1Char('/'));

    // A cancelled file dialog imports nothing.
    const TDocState before = State(w);
    // An empty file name is how a cancelled file dialog answers. Imports stays at 2, so the import
    // dialog is not reached.
    DialogAnswer.clear();
    item->trigger();
    EXPECT_EQ(Imports.size(), 2);
    EXPECT_TRUE(State(w) == before);
}

TEST_F(ImportMusicXmlWindowTest, FailuresLeaveTheDocument)
{
    // Starts as a proper score, but its elements are not closed.
    const QString malformed = WriteFile(QStringLiteral("bad.musicxml"),
                                        "<?xml version=\"1.0\"?>\n<score-partwise><part-list><score-part id=\"P1\">");
    const QString notXml = WriteFile(QStringLiteral("text.xml"), "just some text");
    ASSERT_FALSE(malformed.isEmpty());
    ASSERT_FALSE(notXml.isEmpty());
    struct TCase
    {
        const char* Name;
        QString File;
        bool bDialogOK;
        QStringList Messages;
        // How often the import dialog's hook is reached: 0 when the file is turned down before it,
        // 1 when the user cancels there.
        int DialogCalls;
    };
    // A path that cannot be read as a file fails without a message, while a file with unusable
    // content is reported as invalid. Only the last case depends on bDialogOK.
    const TCase cases[] = {
        {"missing", FDir.filePath(QStringLiteral("none.musicxml")), true, {}, 0},
        {"folder", FDir.path(), true, {}, 0},
        {"malformed", malformed, true, {cInvalid}, 0},
        {"not xml", notXml, true, {cInvalid}, 0},
        {"dialog cancelled", Data(QStringLiteral("two_parts.musicxml")), false, {}, 1},
    };
    // One window can serve all the cases, since each of them must leave it as it was.
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    for (const TCase& c : cases)
    {
        Messages.clear();
        Imports.clear();
        DialogOK = c.bDialogOK;
        const TDocState before = State(w);
        EXPECT_FALSE(w->Operation_ImportFromMusicXmlFile(c.File)) << c.Name;
        EXPECT_EQ(Messages, c.Messages) << c.Name;
        EXPECT_EQ(Imports.size(), c.DialogCalls) << c.Name;
        EXPECT_TRUE(State(w) == before) << c.Name;
        // Combines is not cleared between the cases, because it must stay empty through all of
        // them.
        EXPECT_TRUE(Combines.isEmpty()) << c.Name;
    }
}

TEST_F(ImportMusicXmlWindowTest, TwoPartsLeadOnToCombiningThem)
{
    // A small file, and our export of the demo song of two parts of 128 measures.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Demo = Dir.filePath(QStringLiteral("demo.musicxml"));
    QProcess Export;
    Export.start(QStringLiteral(SOVERSE_EXPORT_MUSICXML),
                 {QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), Demo});
    // waitForFinished is false both when the program cannot be started and when it takes longer
    // than two minutes. The program's output goes into the failure text.
    ASSERT_TRUE(Export.waitForFinished(120000) && Export.exitCode() == 0) << Export.readAll().toStdString();
    const struct
    {
        QString File;
        // The demo's message changes only the measure count: "有2个小节" becomes "有128个小节", while
        // "共有2个声部" does not match the searched text and stays.
        QString Message;
    } Cases[] = {
        {Data(QStringLiteral("two_parts.musicxml")), cTwoParts},
        {Demo, QString(cTwoParts).replace(QStringLiteral("有2个小节"), QStringLiteral("有128个小节"))},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.File.toStdString());
        // Both cases run in one fixture, so its records have to be emptied by hand.
        Imports.clear();
        Messages.clear();
        Combines.clear();
        CombineSelections.clear();
        TFormZvk4Main* w = OpenDoc();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Operation_ImportFromMusicXmlFile(c.File));
        ASSERT_EQ(Imports.size(), 1);
        EXPECT_EQ(Imports[0].PartNameArray.size(), 2);
        ExpectImported(w);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(Messages, QStringList{c.Message});
        // Everything but the last basic symbol was selected when combining began.
        ASSERT_EQ(Combines, QList<bool>{true});
        // The hook stores the selection at the moment combining is asked for, as the caret moves
        // afterwards. It also returns false without combining, so the model still has the symbols
        // the import made.
        ASSERT_EQ(CombineSelections.size(), 1);
        EXPECT_EQ(CombineSelections[0].StartIndex, 0);
        // With 10 basic symbols the range is start 0 and length 9, which covers the indexes 0 to
        // 8.
        EXPECT_EQ(CombineSelections[0].Length, model->Basic_GetCount() - 1);
        // Count - 2 is the last selected symbol. A paragraph index of 1 or more shows that the
        // selection reaches past the first part's paragraph.
        EXPECT_GE(model->GetParagraphIndexFromBasicIndex(model->Basic_GetCount() - 2), 1);
        // Then the caret went to the start (Ctrl+Home).
        EXPECT_EQ(w->GetCaretPos().BasicIndex, 0);
        EXPECT_FALSE(w->GetCaretPos().bRight);
        EXPECT_TRUE(w->GetSelection().IsEmpty());
        // A window destroyed without being closed leaves its instance marker behind, and the next
        // start would report an abnormal end. The marker is therefore deleted by hand.
        Windows.clear();
        ZvkInstanceMarker_Delete();
    }
}

TEST_F(ImportMusicXmlWindowTest, EveryPartUntickedWithShiftImportsAll)
{
    struct TCase
    {
        unsigned Shift;
        QStringList Messages;
        // Also tells whether notes are expected: 1 goes with a document that holds them, 0 with
        // one that does not.
        int Combines;
    };
    const TCase cases[] = {
        {TQXMyUtilsWindows::ssShift, {cTwoParts}, 1},
        // Without Shift no part is read: a document without notes.
        {0, {}, 0},
    };
    for (const TCase& c : cases)
    {
        Messages.clear();
        Combines.clear();
        TFormZvk4Main* w = OpenDoc();
        ASSERT_NE(w, nullptr);
        // The lambda refers to the current case, which outlives the import below. The base
        // fixture's TearDown resets the hook.
        TFormImportXmlFile::ShiftStateHook = [&c]() { return c.Shift; };
        DialogRun = [](TrecFormInfo_ImportXmlFile& AInfo)
        {
            OnDialog([](TFormImportXmlFile& AForm) {
                for (int i = 0; i < AForm.clbParts->count(); ++i)
                    AForm.clbParts->item(i)->setCheckState(Qt::Unchecked);
            });
            return ExecuteImportXmlFile(AInfo, nullptr);
        };
        const bool bImported = w->Operation_ImportFromMusicXmlFile(Data(QStringLiteral("two_parts.musicxml")));
        // Reading no part at all still counts as a successful import.
        EXPECT_TRUE(bImported) << c.Shift;
        // The notes have to be looked up before Windows.clear() destroys w. Messages and Combines
        // belong to the fixture and can be checked after it.
        EXPECT_EQ(Voice(w).contains(QStringLiteral("5 5 6 5")), c.Combines == 1) << c.Shift;
        Windows.clear();
        ZvkInstanceMarker_Delete();
        EXPECT_EQ(Messages, c.Messages) << c.Shift;
        EXPECT_EQ(Combines.size(), c.Combines) << c.Shift;
    }
}

TEST_F(ImportMusicXmlWindowTest, OnlyTheTickedPartIsImported)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    DialogRun = [](TrecFormInfo_ImportXmlFile& AInfo)
    {
        // Item 0 keeps its tick, so one of the two parts is left.
        OnDialog([](TFormImportXmlFile& AForm) { AForm.clbParts->item(1)->setCheckState(Qt::Unchecked); });
        return ExecuteImportXmlFile(AInfo, nullptr);
    };
    EXPECT_TRUE(w->Operation_ImportFromMusicXmlFile(Data(QStringLiteral("two_parts.musicxml"))));
    ExpectImported(w);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Combines.isEmpty());
    // The range covers every paragraph, and only those with content are counted. A second part
    // would have added a paragraph of its own.
    EXPECT_EQ(w->GetSimpleBuffer()->GetNonEmptyParagraphArrayFromParagraphRange(
                  TQXRange(0, w->GetSimpleBuffer()->Paragraph_GetCount())).size(),
              1);
}

TEST_F(ImportMusicXmlWindowTest, APartWithTwoStavesCountsTwo)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    // Starts as false, the opposite of what is expected, so that a dialog that did not come up is
    // noticed.
    bool bModeEnabled = false;
    DialogRun = [&bModeEnabled](TrecFormInfo_ImportXmlFile& AInfo)
    {
        OnDialog([&bModeEnabled](TFormImportXmlFile& AForm) { bModeEnabled = AForm.rdgStaveRecognizeModeBox->isEnabled(); });
        return ExecuteImportXmlFile(AInfo, nullptr);
    };
    EXPECT_TRUE(w->Operation_ImportFromMusicXmlFile(Data(QStringLiteral("examples/tutorial-chopin-prelude.musicxml"))));
    ASSERT_EQ(Imports.size(), 1);
    // The file has a single part, so there is one name in the list, although the message below
    // counts 2 parts.
    EXPECT_EQ(Imports[0].PartNameArray, QStringList{QStringLiteral("Piano[stave]")});
    EXPECT_TRUE(bModeEnabled);
    ExpectImported(w);
    // The second stave is a paragraph of its own: two parts to combine.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("已经成功导入Xml文件，并且每个声部(分谱)独立成段.\r\n\r\n"
                                                   "(共有2个声部，每个声部有1个小节)\r\n\r\n下面还需合成多声部谱(分谱合成总谱).")});
    EXPECT_EQ(Combines, QList<bool>{true});
    EXPECT_EQ(w->GetCaretPos().BasicIndex, 0);
}

TEST_F(ImportMusicXmlWindowTest, CancellingTheSaveQuestionKeepsEverything)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    // The keys select and delete a symbol, then select another. That gives a changed text, a
    // modified state, a selection and a longer undo history, all of which State compares.
    Key(w, Qt::Key_End);
    Key(w, Qt::Key_Left, Qt::ShiftModifier);
    Key(w, Qt::Key_Delete);
    Key(w, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(w->ABCSynRichEdit()->MyModified);
    ASSERT_FALSE(w->GetSelection().IsEmpty());
    const TDocState before = State(w);
    // An import leaves exactly one snapshot, so the count has to be above 1 beforehand for a reset
    // history to show.
    ASSERT_GT(before.UndoCount, 1);
    // This answer to the save question stops the import. The fixture's default is 7.
    SaveAnswer = 2;
    EXPECT_FALSE(w->Operation_ImportFromMusicXmlFile(Data(QStringLiteral("two_parts.musicxml"))));
    EXPECT_TRUE(State(w) == before);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Combines.isEmpty());
}

TEST_F(ImportMusicXmlWindowTest, CommandLineImportsAtStart)
{
    const QString malformed = WriteFile(QStringLiteral("bad.xml"), "<score-partwise><part id=\"P1\"><measure>");
    ASSERT_FALSE(malformed.isEmpty());
    struct TCase
    {
        const char* Name;
        QString File;
        bool bDialogOK;
        bool bImported;
        QStringList Messages;
    };
    const TCase cases[] = {
        {"imports", Data(QStringLiteral("two_parts.musicxml")), true, true, {cTwoParts}},
        {"fails", malformed, true, false, {cInvalid}},
        {"cancelled", Data(QStringLiteral("pickup.musicxml")), false, false, {}},
    };
    // The text of a start without a file, against which the failed and the cancelled import are
    // compared.
    QString BlankText;
    {
        TFormZvk4Main* blank = Create();
        blank->FormActivate();
        BlankText = blank->ABCSynRichEdit()->GetLinesText();
        // If the blank document held these notes, being equal to it would not prove that nothing
        // was imported.
        ASSERT_FALSE(BlankText.contains(QStringLiteral("5 5 6 5")));
    }
    for (const TCase& c : cases)
    {
        Messages.clear();
        Combines.clear();
        DialogOK = c.bDialogOK;
        // The window of the round before, or the blank one, has to go first, and its marker with
        // it, or this start would find signs of another run.
        Windows.clear();
        ZvkInstanceMarker_Delete();
        TFormZvk4Main* w = Create({c.File});
        // Set before the activation, so that combining started from there records the selection of
        // this window and not of one destroyed above.
        Window = w;
        w->FormActivate();
        // The start-up's own notice about the missing MIDI device is not the import's.
        Messages.removeIf([](const QString& AText) { return AText.startsWith(QStringLiteral("没有MIDI输出设备")); });
        EXPECT_EQ(Messages, c.Messages) << c.Name;
        EXPECT_TRUE(w->FileNameOpened().isEmpty()) << c.Name;
        ASSERT_NE(w->UndoRedoBuffer(), nullptr) << c.Name;
        // Also holds when the import fails: the new document then has its own single snapshot.
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1) << c.Name;
        if (c.bImported)
        {
            ExpectImported(w);
            EXPECT_EQ(Combines.size(), 1) << c.Name;
        }
        else
        {
            // The new document a start without a file makes.
            EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), BlankText) << c.Name;
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified) << c.Name;
            EXPECT_TRUE(Combines.isEmpty()) << c.Name;
        }
    }
}

TEST_F(ImportMusicXmlWindowTest, PictureRecognitionShowsItsMessageThenItsAddress)
{
    struct TCase
    {
        const char* Name;
        const char* Action;
        QByteArray Ini;  // empty: no file
        QStringList Urls;
    };
    // The case "first" puts together a byte order mark, a comment line, CRLF ends and blanks
    // around the equals sign. Its value has an equals sign of its own, so only the first one on
    // the line divides key from value and "p?a=1" stays whole.
    const TCase cases[] = {
        {"no file", "mnuOnlineOCR1", QByteArray(), {}},
        {"no key", "mnuOnlineOCR1", "PictureRecognition2=https://two.example.org/ocr\n", {}},
        {"first", "mnuOnlineOCR1",
         "\xEF\xBB\xBF# addresses\r\nPictureRecognition1 = https://one.example.org/p?a=1\r\n"
         "PictureRecognition2=https://two.example.org/ocr\r\n",
         {QStringLiteral("https://one.example.org/p?a=1")}},
        {"second", "mnuOnlineOCR2", "PictureRecognition1=https://one.example.org/\nPictureRecognition2=http://two.example.org/ocr\n",
         {QStringLiteral("http://two.example.org/ocr")}},
        {"empty value", "mnuOnlineOCR1", "PictureRecognition1=\n", {}},
        // Only web addresses are opened.
        {"not web", "mnuOnlineOCR1", "PictureRecognition1=file:///etc/passwd\n", {}},
    };
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    // The same window serves all the cases, so the file has to be read at each click and not once
    // at the start.
    const QString ini = GetDataRootFolder() + QStringLiteral("ZvkWebAddresses.ini");
    for (const TCase& c : cases)
    {
        // Without this the "no file" case could find a file left from earlier.
        QFile::remove(ini);
        if (!c.Ini.isEmpty())
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Ini);
        }
        Messages.clear();
        Urls.clear();
        QAction* item = ImportAction(w, c.Action);
        ASSERT_NE(item, nullptr) << c.Name;
        item->trigger();
        // The message is shown in every case, also when there is no address to open afterwards.
        EXPECT_EQ(Messages, QStringList{cOcrMessage}) << c.Name;
        EXPECT_EQ(Urls, c.Urls) << c.Name;
    }
    EXPECT_EQ(ImportAction(w, "mnuOnlineOCR1")->text(), QStringLiteral("简谱图片（第三方）…"));
}
