// What is saved when the program meets an exception or a fatal signal: the exception that
// reaches the event loop, the copy a fatal signal writes, and the next start offering it.

#include "app/TFormZvk4Main.h"
#include "app/TZvk4Application.h"
#include "app/TZvk4CrashSave.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "tests/app/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cVoice = QStringLiteral("1 2 3 4 | 5--- |]");

// An event whose receiver throws the message it carries.
class TThrowingEvent : public QEvent
{
public:
    static QEvent::Type TypeOf()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit TThrowingEvent(const std::string& AMessage) : QEvent(TypeOf()), Message(AMessage) {}
    std::string Message;
};

class TThrowingReceiver : public QObject
{
public:
    int Delivered = 0;
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != TThrowingEvent::TypeOf())
            return QObject::event(AEvent);
        ++Delivered;
        throw std::runtime_error(static_cast<TThrowingEvent*>(AEvent)->Message);
    }
};

class ShellCrashSaveTest : public TMainWindowFixture
{
protected:
    static QStringList AutoSaveFiles()
    {
        QStringList names;
        for (const QString& f : GetAutoSaveFiles_NewestFirst())
            names << QFileInfo(f).fileName();
        return names;
    }

    static QByteArray Bytes(const QString& AFile)
    {
        QFile f(AFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    // The bytes a save of the window's document writes.
    QByteArray SavedBytes(TFormZvk4Main* w)
    {
        const QString file = FDir.filePath(QStringLiteral("saved-%1.zvkabc").arg(++FSaves));
        return w->ABCSynRichEdit()->SaveFile(file, false) ? Bytes(file) : QByteArray();
    }

    // The edit both runs make: a note typed at the caret.
    static void TypeANote(TFormZvk4Main* w) { PressKey(w->ScorePanel(), Qt::Key_5, Qt::NoModifier, QStringLiteral("5")); }

    int FSaves = 0;
};

// Exceptions thrown by an event's receiver, in order: what is shown, how many copies are
// written to the autosave folder, and whether the program is asked to end.
TEST_F(ShellCrashSaveTest, AnExceptionInAnEventIsShownAndTheFirstSavesTheDocument)
{
    const QString cAccessViolationTail =
        QStringLiteral("\r\n\r\n程序即将关闭.\r\n\r\n关闭之后，您可以重启软件，点击菜单“文件->查看自动保存的文件”，"
                       "打开其中的第一个文件，可以挽回损失。");
    struct TCase
    {
        const char* Name;
        std::vector<std::string> Thrown;
        QStringList Shown;
        int Copies;
        bool bQuit;
    };
    const TCase cases[] = {
        {"first saves, second only shows",
         {"坏了", "又坏了"},
         {QStringLiteral("发生如下异常：\r\n坏了\r\n"), QStringLiteral("又坏了")},
         1,
         false},
        // The emergency copy, then the copy of SaveAndTerminate.
        {"access violation",
         {"Access violation at address 00000000"},
         {QStringLiteral("发生如下异常：\r\nAccess violation at address 00000000\r\n") + cAccessViolationTail},
         2,
         true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Windows.clear();
        TFormZvk4Main* w = OpenVoice(cVoice);
        ASSERT_TRUE(w);
        TypeANote(w);
        const QString edited = Text(w);
        ASSERT_NE(Voice(w), cVoice);
        const QStringList before = AutoSaveFiles();
        Messages.clear();

        TThrowingReceiver receiver;
        for (const std::string& m : c.Thrown)
        {
            QCoreApplication::postEvent(&receiver, new TThrowingEvent(m));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(receiver.Delivered, int(c.Thrown.size()));
        EXPECT_EQ(Messages, c.Shown);
        const QStringList after = AutoSaveFiles();
        ASSERT_EQ(after.size(), before.size() + c.Copies) << after.join(QLatin1Char(' ')).toStdString();
        // Each copy holds the edited text as a save writes it.
        for (int i = 0; i < c.Copies; ++i)
            EXPECT_EQ(Bytes(GetAutoSaveFolder() + after[i]), SavedBytes(w)) << after[i].toStdString();
        EXPECT_EQ(w->QuitRequested(), c.bQuit);
        // A quit asked for outside a running loop would end every later loop of this process:
        // a loop of our own takes it.
        QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
        QCoreApplication::exec();

        // The program goes on: the document is as it was and takes the next key.
        EXPECT_EQ(Text(w), edited);
        TypeANote(w);
        EXPECT_NE(Text(w), edited);
    }
}

// The copy kept for a fatal signal follows every edit and undo step, under the next autosave name.
TEST_F(ShellCrashSaveTest, TheKeptCopyFollowsEditsAndUndo)
{
    TZvk4CrashSave::InstallSignalHandlers();
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_TRUE(w);
    const QString original = Text(w);
    TypeANote(w);
    ASSERT_NE(Text(w), original);
    EXPECT_EQ(TZvk4CrashSave::KeptBytes(), SavedBytes(w));
    EXPECT_EQ(TZvk4CrashSave::KeptFileName(), GetNextAutoSaveFileName(w->FileNameOpened()));
    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_EQ(Text(w), original);
    EXPECT_EQ(TZvk4CrashSave::KeptBytes(), SavedBytes(w));
    // An autosave copy takes the kept name: the crash copy moves to the next.
    const QString kept = TZvk4CrashSave::KeptFileName();
    w->AutoSave_Save(false);
    ASSERT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(TZvk4CrashSave::KeptFileName(), GetNextAutoSaveFileName(w->FileNameOpened()));
    EXPECT_NE(TZvk4CrashSave::KeptFileName(), kept);
    Windows.clear();
    EXPECT_EQ(TZvk4CrashSave::KeptFileName(), QString());
}

// A child opens a document, types a note and dies of SIGSEGV; its autosave folder holds the edited
// text under the next autosave name, as a save writes it, and the next start offers it first.
TEST_F(ShellCrashSaveTest, AFatalSignalWritesTheEditedTextAndTheNextStartOffersItFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again in a process of its own: it works in the parent's folder.
    const char* const cFolderVariable = "SOVERSE_CRASHSAVE_TEST_FOLDER";
    QString folder = qEnvironmentVariable(cFolderVariable);
    if (folder.isEmpty())
    {
        folder = FDir.path();
        qputenv(cFolderVariable, QFile::encodeName(folder));
    }
    SetProgramFolder(folder);
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    const QString doc = QDir(folder).filePath(QStringLiteral("tune.zvkabc"));
    if (folder == FDir.path())
        ASSERT_EQ(WriteVoiceDoc({cVoice}, QStringLiteral("tune.zvkabc")), doc);
    else
        FDir.remove(); // the child's own folder, which its death would leave behind

    EXPECT_EXIT(
        {
            // As the program does at its start.
            TZvk4CrashSave::InstallSignalHandlers();
            TFormZvk4Main* w = Create({doc});
            w->FormActivate();
            TypeANote(w);
            if (Voice(w) != cVoice)
                std::raise(SIGSEGV);
            std::exit(3);
        },
        testing::KilledBySignal(SIGSEGV), "");
    qunsetenv(cFolderVariable);

    // The start's own copy is the first; the signal wrote the second.
    const QString crashCopy = AutoSaveFileName_Make(QStringLiteral("tune"), 2);
    ASSERT_EQ(AutoSaveFiles(), (QStringList{QFileInfo(crashCopy).fileName(), QStringLiteral("tune.01.~zvkabc")}));

    QStringList offered;
    TFormZvk4Main::ViewAutoSaveFilesHook = [&offered](TrecZvk5FormInfo_ViewAutoSaveFiles&)
    {
        for (const TrecZvkAutoSaveFileRow& row : AutoSaveFiles_ListRows())
            offered << QFileInfo(row.FileName).fileName();
        return false;
    };
    TFormZvk4Main* w = Create({doc});
    w->FormActivate();
    EXPECT_EQ(offered.value(0), QFileInfo(crashCopy).fileName());
    EXPECT_EQ(Voice(w), cVoice);
    TypeANote(w);
    EXPECT_EQ(Voice(w), QStringLiteral("51 2 3 4 | 5--- |]"));
    EXPECT_EQ(Bytes(crashCopy), SavedBytes(w));
}

} // namespace

// This suite runs inside the program's own application object, which catches exceptions where
// events are delivered.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TZvk4Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
