// Random standard-mode keys on the score page of both demo songs, from a fixed seed: after every
// key the document still compiles with every piece of its voice text read and every arc paired,
// and undoing a stretch of keys gives back the text from before it.

#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

#include <random>

namespace
{

// The voice text compiles without a piece left unread and without an arc mark left alone.
QString CompileProblem(const QString& AText)
{
    TZvk4ABCBuffer Doc(AText);
    int NonSpace = 0;
    if (!Doc.GetInvalidPieceArray_SectionVoice(NonSpace).isEmpty() || NonSpace != 0)
        return QStringLiteral("unread voice text");
    TZvk4SimpleBuffer Model(&Doc);
    if (Model.BuildFailed())
        return QStringLiteral("build failed");
    int Starts = 0;
    int Ends = 0;
    for (int i = 0; i < Model.Basic_GetCount(); ++i)
    {
        const TrecZvk4ABCArcsInfo& Arcs = Model.Basic_GetSymbol(i)->ABCAttachmentsInfo.ArcInfo;
        Starts += int(Arcs.ArcStartings.size());
        Ends += Arcs.ArcEndings;
    }
    const int Paired = int(Model.ArcInfoArray.size());
    if (Starts != Paired || Ends != Paired)
        return QStringLiteral("half arc");
    return QString();
}

struct TKey
{
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
};

// The keys a musician types a tune with: notes in three octaves, rests, accidentals,
// durations, barlines, line breaks, deleting, and moving and selecting with the caret.
const TKey cKeys[] = {
    {Qt::Key_1, Qt::NoModifier, "1"},        {Qt::Key_3, Qt::NoModifier, "3"},
    {Qt::Key_5, Qt::NoModifier, "5"},        {Qt::Key_0, Qt::NoModifier, "0"},
    {Qt::Key_A, Qt::NoModifier, "a"},        {Qt::Key_F, Qt::NoModifier, "f"},
    {Qt::Key_Q, Qt::NoModifier, "q"},        {Qt::Key_Y, Qt::NoModifier, "y"},
    {Qt::Key_Z, Qt::NoModifier, "z"},        {Qt::Key_M, Qt::NoModifier, "m"},
    {Qt::Key_QuoteLeft, Qt::NoModifier, "`"}, {Qt::Key_Apostrophe, Qt::NoModifier, "'"},
    {Qt::Key_NumberSign, Qt::ShiftModifier, "#"}, {Qt::Key_Slash, Qt::NoModifier, "/"},
    {Qt::Key_Period, Qt::NoModifier, "."},   {Qt::Key_Minus, Qt::NoModifier, "-"},
    {Qt::Key_Semicolon, Qt::NoModifier, ";"}, {Qt::Key_Return, Qt::NoModifier, "\r"},
    {Qt::Key_Backspace, Qt::NoModifier, ""}, {Qt::Key_Delete, Qt::NoModifier, ""},
    {Qt::Key_Left, Qt::NoModifier, ""},      {Qt::Key_Right, Qt::NoModifier, ""},
    {Qt::Key_Up, Qt::NoModifier, ""},        {Qt::Key_Down, Qt::NoModifier, ""},
    {Qt::Key_Home, Qt::NoModifier, ""},      {Qt::Key_End, Qt::NoModifier, ""},
    {Qt::Key_Left, Qt::ShiftModifier, ""},   {Qt::Key_Right, Qt::ShiftModifier, ""},
    {Qt::Key_Space, Qt::NoModifier, " "},    {Qt::Key_CapsLock, Qt::NoModifier, ""},
};

class RandomKeysTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TMainWindowFixture::TearDown();
    }

    static void Key(QWidget* AWidget, int AQtKey, Qt::KeyboardModifiers AModifiers, const QString& AText)
    {
        PressKey(AWidget, AQtKey, AModifiers, AText);
    }
};

} // namespace

TEST_F(RandomKeysTest, DemoSongsSurviveRandomKeysAndUndoBack)
{
    ShipDemoSongs();
    // Hints and dialogs of the commands answer at once.
    TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
    // Closing a changed song saves nothing; the next start offers no autosaved copy.
    TFormZvk4Main::QuerySaveHook = []() { return 2; };
    TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
    std::mt19937 Random(20261215u);
    for (const char* Song : {"小星星.zvkabc", "欢乐颂.zvkabc"})
    {
        SCOPED_TRACE(Song);
        TFormZvk4Main* w = Create({FDir.filePath(QStringLiteral("demo/") + QString::fromUtf8(Song))});
        w->FormActivate();
        w->show();
        QApplication::processEvents();
        QWidget* Panel = w->ScorePanel()->PaintBox();
        TQXABCSynRichEdit* Edit = w->ABCSynRichEdit();
        ASSERT_TRUE(Panel && Edit);
        ASSERT_EQ(CompileProblem(Edit->GetLinesText()), QString());
        // The caret somewhere in the song.
        const int Count = w->GetSimpleBuffer()->Basic_GetCount();
        w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(int(Random() % unsigned(Count)), true), true, false);

        for (int Stretch = 0; Stretch < 6; ++Stretch)
        {
            SCOPED_TRACE(Stretch);
            const QString Before = Edit->GetLinesText();
            QString Last = Before;
            int Changes = 0;
            for (int k = 0; k < 20 && Changes < 29; ++k)
            {
                const TKey& K = cKeys[Random() % std::size(cKeys)];
                Key(Panel, K.QtKey, K.Modifiers, QString::fromUtf8(K.Text));
                const QString Now = Edit->GetLinesText();
                if (Now == Last)
                    continue;
                ++Changes;
                Last = Now;
                const QString Problem = CompileProblem(Now);
                ASSERT_EQ(Problem, QString()) << "after key " << K.QtKey << " (" << K.Text << ")";
            }
            for (int u = 0; u < Changes; ++u)
                Key(Panel, Qt::Key_Z, Qt::ControlModifier, QString());
            ASSERT_EQ(Edit->GetLinesText(), Before) << Changes << " changes undone";
            // Redo the stretch and go on from there.
            for (int u = 0; u < Changes; ++u)
                Key(Panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString());
            ASSERT_EQ(Edit->GetLinesText(), Last);
        }
        Windows.clear();
        ZvkInstanceMarker_Delete();
    }
}
