// The beat-group key and buttons of a window: the rhythm of typed notes cycled, the duration
// and pattern menus opened, a pattern chosen, each edit one undo step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvkPopmenu_SetDuration.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvkOwnerDrawnMenu.h"
#include "tests/support/ArtifactsDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

// Types notes into a window and checks what the beat-group key, the duration key and their tool
// buttons do with them. A static hook records the menus a window asks for, so the tests can
// inspect them and click their items directly. Which action follows depends on the static count of
// typed notes, the pop-up option, the caret or selection and the edit mode. Results are read back
// as voice text, with undo compared against texts saved earlier. PrintTo is in QString's
// namespace, where GoogleTest finds it for readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class BeatGroupsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // The hook is static but captures this test object, so TearDown has to reset it before the
        // object goes away.
        TFormZvk4Main::PopupMenuHook = [this](QMenu* AMenu, const QPoint&) { Popped << AMenu; };
    }
    void TearDown() override
    {
        TFormZvk4Main::PopupMenuHook = nullptr;
        // The count is shared by all windows, and notes typed in one test would otherwise still
        // count in the next.
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TMainWindowFixture::TearDown();
    }

    // A new, empty document on the score page, with the meter of Ctrl+AMeterKey; the test's
    // one window.
    TFormZvk4Main* NewDocument(int AMeterKey)
    {
        // Reuses the last window if there is one, so loops that call this several times keep the
        // same window and start a blank document in it.
        TFormZvk4Main* w = Windows.empty() ? Create() : Windows.back().get();
        if (Windows.size() == 1 && !w->FirstActivationDone())
            w->FormActivate();
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return true; };
        if (!NewBlankDocument(w))
            return nullptr;
        // The digit picks the meter: Ctrl+4 gives 4/4, Ctrl+2 gives 2/4 and Ctrl+6 gives 6/8.
        Key(w, AMeterKey, Qt::ControlModifier);
        return w;
    }

    // The beat-group key; its request is handled once the key is done.
    static void Space(TFormZvk4Main* w)
    {
        Key(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }

    static bool CompilesClean(TFormZvk4Main* w)
    {
        int nonBlank = 0;
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        return model && model->GetABCBuffer()->GetInvalidPieceArray_SectionVoice(nonBlank).isEmpty();
    }

    // The menus in the order they were asked for. The list does not own them, so a test clears it
    // before a step that may replace or drop a menu.
    QList<QMenu*> Popped;
};

// Whether the menu drew something in the notes part of every item (right of the key label).
bool EveryItemHasNotes(TZvkOwnerDrawnMenu* AMenu, const QImage& AImage)
{
    for (int i = 0; i < AMenu->ItemCount(); ++i)
    {
        const QRect item = AMenu->ItemRect(i);
        const QRgb background = AImage.pixel(item.right() - 1, item.top() + 1);
        bool bInk = false;
        // Ink is a pixel that differs from the background and has a grey value below 128, so pale
        // shades do not count. For an item of 140 x 50 at 0,0 the background comes from pixel
        // 138,1 and the search covers x 35 to 138 and y 2 to 45, which leaves out the key label
        // and the edges.
        for (int y = item.top() + 2; y < item.bottom() - 3 && !bInk; ++y)
            for (int x = item.left() + 35; x < item.right() && !bInk; ++x)
                bInk = AImage.pixel(x, y) != background && qGray(AImage.pixel(x, y)) < 128;
        if (!bInk)
            return false;
    }
    // Also reached for a menu without items, because the loop then finds nothing to reject.
    return true;
}

} // namespace

TEST_F(BeatGroupsWindowTest, WithoutThePopUpOptionSpaceCyclesTheRhythmOfTheTypedNotes)
{
    TFormZvk4Main* w = NewDocument(Qt::Key_4);
    ASSERT_NE(w, nullptr);
    ApplicationOptions_Current().General.bPopupMenuForDVGroupShortCutKey = false;
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        Key(w, key);
    ASSERT_EQ(Voice(w), QStringLiteral(" 4/4 123 $ "));
    const QString typed = w->ABCSynRichEdit()->GetLinesText();

    // Three quarters become one beat: an eighth and two sixteenths, then the next pattern.
    Space(w);
    EXPECT_EQ(Voice(w), QStringLiteral(" 4/4 1_2__3__ $ "));
    // The count is back at zero, yet the next press must still move the same three notes on to
    // another pattern.
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    const QString first = w->ABCSynRichEdit()->GetLinesText();
    Space(w);
    EXPECT_EQ(Voice(w), QStringLiteral(" 4/4 1__2__3_ $ "));
    EXPECT_TRUE(CompilesClean(w));
    EXPECT_TRUE(Popped.isEmpty());

    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), first);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), typed);
}

TEST_F(BeatGroupsWindowTest, WithThePopUpOptionOneTypedNoteOpensTheDurationMenu)
{
    TFormZvk4Main* w = NewDocument(Qt::Key_4);
    ASSERT_NE(w, nullptr);
    Key(w, Qt::Key_5);
    Space(w);
    ASSERT_EQ(Popped.size(), 1);
    auto* menu = qobject_cast<TZvkPopmenu_SetDuration*>(Popped.first());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, w->PopupMenuForSetDuration());
    ASSERT_EQ(menu->Pitches().size(), 1);
    EXPECT_EQ(menu->Pitches().first().Digit, Digit5);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);

    // The eighth (key 7): one undo step.
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    // Finds the item by its key, so the test does not depend on its place in the menu.
    ASSERT_TRUE(menu->ClickItem(menu->ItemIndexOfAccessKey(QLatin1Char('7'))));
    EXPECT_EQ(Voice(w), QStringLiteral(" 4/4 5_ $ "));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);

    // Tab opens it as well; outside the standard mode, or off a note, nothing opens.
    Popped.clear();
    Key(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(Popped.size(), 1);
    Key(w, Qt::Key_Semicolon);
    Popped.clear();
    w->OnMyMsg_SetDuration();
    EXPECT_TRUE(Popped.isEmpty());
    // The window no longer has the earlier menu, so the pointer taken from it above must not be
    // used from here on.
    EXPECT_EQ(w->PopupMenuForSetDuration(), nullptr);
    // Brings the caret back to the note, which leaves the edit mode as the reason for the next
    // refusal.
    w->SetCaretPosFromBasicIndex(1, true);
    w->Operation_SetEditMode(emExtend);
    w->OnMyMsg_SetDuration();
    EXPECT_TRUE(Popped.isEmpty());
}

TEST_F(BeatGroupsWindowTest, WithThePopUpOptionThreeTypedNotesOpenThePatternMenu)
{
    TFormZvk4Main* w = NewDocument(Qt::Key_4);
    ASSERT_NE(w, nullptr);
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        Key(w, key);
    const QString typed = w->ABCSynRichEdit()->GetLinesText();
    Space(w);
    ASSERT_EQ(Popped.size(), 1);
    TZvkOwnerDrawnMenu* menu = w->PopupMenuForSetDVGroup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Popped.first(), menu);

    // Columns of six items of 140 x 50, the first item on the space bar, labelled "(空)".
    const int n = menu->ItemCount();
    ASSERT_EQ(n, w->DVGroupItemIndexes().size());
    ASSERT_GT(n, 9);
    // Adding 5 before the division rounds up: 13 items need 18 / 6 = 3 columns, the last with one
    // item.
    EXPECT_EQ(menu->ColumnCount(), (n + 5) / 6);
    for (int i = 0; i < n; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->ItemColumn(i), i / 6);
        EXPECT_EQ(menu->ItemRect(i).size(), QSize(140, 50));
    }
    EXPECT_EQ(menu->ItemCaption(0), QStringLiteral("asdf(& )"));
    // The space bar has the first item, so the digits start with 2 at index 1. They reach 9 at
    // index 8, and index 9 goes on with A.
    EXPECT_EQ(menu->ItemCaption(1), QStringLiteral("asdf(&2)"));
    EXPECT_EQ(menu->ItemCaption(9), QStringLiteral("asdf(&A)"));
    // The hook kept the menu from being shown, so it needs its size before it can be drawn into a
    // picture.
    menu->resize(menu->sizeHint());
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(EveryItemHasNotes(menu, image));

    // The second pattern, by its key: one undo step, and typing starts counting again.
    ASSERT_TRUE(menu->ClickItem(menu->ItemIndexOfAccessKey(QLatin1Char('2'))));
    EXPECT_EQ(Voice(w), QStringLiteral(" 4/4 1__2__3_ $ "));
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    EXPECT_TRUE(CompilesClean(w));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), typed);
}

TEST_F(BeatGroupsWindowTest, PatternMenusOfA24AndA68Group)
{
    struct TCase
    {
        int MeterKey;
        int Notes;
        const char* File;
    };
    const TCase Cases[] = {{Qt::Key_2, 2, "DVGroupMenu_2_4.png"}, {Qt::Key_6, 3, "DVGroupMenu_6_8.png"}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.File);
        TFormZvk4Main* w = NewDocument(c.MeterKey);
        ASSERT_NE(w, nullptr);
        // The digit keys have consecutive codes, so this types 1 2 in the first case and 1 2 3 in
        // the second.
        for (int i = 0; i < c.Notes; ++i)
            Key(w, Qt::Key_1 + i);
        Popped.clear();
        Space(w);
        TZvkOwnerDrawnMenu* menu = w->PopupMenuForSetDVGroup();
        ASSERT_NE(menu, nullptr);
        menu->resize(menu->sizeHint());
        const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(c.File)));
        EXPECT_TRUE(EveryItemHasNotes(menu, image));
    }
}

TEST_F(BeatGroupsWindowTest, ToolButtonsSayHowToUseThemWhereNothingFits)
{
    TFormZvk4Main* w = NewDocument(Qt::Key_4);
    ASSERT_NE(w, nullptr);
    Key(w, Qt::Key_Semicolon);
    Messages.clear();
    w->tbtnToolBarModeStandard_Buttons_SetDurationClick();
    w->tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick();
    // Two messages must be there before they are read by index, in the order of the clicks.
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], QStringLiteral("“设置时值”功能的使用方法：\r\n-------------------------\r\n\r\n"
                                          "(1) 把光标定位到音符的右侧, 点击“设置时值”按钮.\r\n\r\n(2) 对应的快捷键为Tab.\r\n\r\n"
                                          "(3) 也可针对选区操作(此时要求选区的开头必须是音符)."));
    EXPECT_EQ(Messages[1], QStringLiteral("“音值组合”功能的使用方法：\r\n-------------------------\r\n\r\n"
                                          " 连续输入几个音符，然后立即点击“音值组合”按钮(或者按空格键)，见证奇迹的时刻！\r\n\r\n"
                                          " 也可拖动鼠标抹黑选中几个音符，然后点击“音值组合”按钮(或者按空格键)。"));
    EXPECT_TRUE(Popped.isEmpty());

    // On a note the duration button opens its menu.
    Key(w, Qt::Key_3);
    Messages.clear();
    w->tbtnToolBarModeStandard_Buttons_SetDurationClick();
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_EQ(Popped.size(), 1);
    EXPECT_NE(qobject_cast<TZvkPopmenu_SetDuration*>(Popped.first()), nullptr);
}

TEST_F(BeatGroupsWindowTest, ASelectionWithABarlineIsRefused)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 | 3 4 |")});
    ASSERT_NE(w, nullptr);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 3));
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    // With false the check refuses without a message, while the operation below reports the same
    // refusal. The selection from 1 to 3 holds 2, the barline and 3.
    EXPECT_FALSE(w->ToggleDVGroup_Check(false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(w->Operation_ToggleDVGroup_CaretOrSelction());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("选区内必须全都是音符才能进行音值组合操作.")});
    EXPECT_TRUE(Popped.isEmpty());
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);

    // Indexes 3 and 4 are the notes 3 and 4, with no barline between them.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(3, 4));
    EXPECT_TRUE(w->ToggleDVGroup_Check(true));
    w->SetSelectionToEmpty();
    EXPECT_TRUE(w->ToggleDVGroup_Check(true));
}

TEST_F(BeatGroupsWindowTest, WithoutAMenuAutomaticBarlinesMayEndTheMeasure)
{
    struct TCase
    {
        const char* Name;
        bool bDash; // the last note held with a dash (which also resets the count)
        int Typed;
        const char* Voice;
    };
    // A full 2/4 measure with no pattern for the group at the caret.
    const TCase Cases[] = {
        {"one note typed", false, 1, " 2/4 12 | $ "},
        {"none typed", false, 0, " 2/4 12 $ "},
        {"none typed, a held note", true, 0, " 2/4 1- | $ "},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = NewDocument(Qt::Key_2);
        ASSERT_NE(w, nullptr);
        // Off while typing, so that the full measure stays without a barline. It is turned on
        // again only for the request below, which makes a barline in the result the work of that
        // request.
        ApplicationOptions_Current().General.bAutoInsertBarline = false;
        Key(w, Qt::Key_1);
        Key(w, c.bDash ? Qt::Key_Minus : Qt::Key_2);
        ApplicationOptions_Current().General.bAutoInsertBarline = true;
        // Set by hand after the typing, since the keys change the count themselves. It is what
        // separates the first two cases: the same notes 12 get a barline with 1 and none with 0.
        TZvk4SimpleBuffer::TypedNoteCount = c.Typed;
        Popped.clear();
        w->CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
        EXPECT_TRUE(Popped.isEmpty());
        EXPECT_EQ(Voice(w), QString::fromLatin1(c.Voice));
        // The count ends at zero even where it started at 1 and no menu opened.
        EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
        ApplicationOptions_Current().General.bAutoInsertBarline = false;
    }
}
