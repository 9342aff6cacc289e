// The title block edited through the window's command with the real dialog: the ".Title" lines
// it writes, the title fonts after a size change, one undo step, and Cancel changing nothing.

#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{

// Only three title items are filled and .Fonts is empty, so the tests can tell which lines the
// dialog added. OpenDoc puts the standard first line in front.
const QStringList cSong = {QStringLiteral(".Options"),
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

class TitleBlockWindowTest : public TMainWindowFixture
{
protected:
    // The title font sizes live outside the window, and a size changed by one test would carry
    // over to the next, so they go back to their defaults before the base class cleans up.
    void TearDown() override
    {
        FontUsage_SetAllToDefault();
        TMainWindowFixture::TearDown();
    }

    TFormZvk4Main* OpenDoc(const QStringList& ALines)
    {
        return OpenLines(QStringLiteral("title.zvkabc"), QStringList{ABC_StandardFirstLine()} + ALines);
    }

    // Gives the non-blank lines between the header AName and the next line that starts with a dot,
    // or the end of the text. The document text separates its lines with a carriage return, hence
    // the split.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        const int at = int(lines.indexOf(AName));
        // A missing section gives a marker line, so that it can't pass for a section that is there
        // but empty, which gives an empty list.
        if (at < 0)
            return {QStringLiteral("(missing)")};
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }

    // The command with the real dialog worked by AAct; its result.
    static bool EditTitle(TFormZvk4Main* w, const std::function<void(TDialogDriver&)>& AAct)
    {
        return RunDialog([w] { return w->Operation_EditTitleBlock(-1); }, AAct);
    }
};

} // namespace

// Rows typed and a line moved write the ".Title" items and line tops; undo gives the text back.
TEST_F(TitleBlockWindowTest, TitleWrittenAndUndoneInOneStep)
{
    TFormZvk4Main* w = OpenDoc(cSong);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    ASSERT_TRUE(EditTitle(w, [](TDialogDriver& D) {
        EXPECT_EQ(D.Caption(), QStringLiteral("设置标题"));
        EXPECT_EQ(D.Text(QStringLiteral("Array_Text_1")), QStringLiteral("送别"));
        // Rows count from zero in the order in which the items are written: 1 is Title, 2 is
        // SubTitle, 5 is WordsByAndMusicBy and 6 is Expression.
        D.SetText(QStringLiteral("Array_Text_2"), QStringLiteral("学堂乐歌"));
        D.SetText(QStringLiteral("Array_Text_5"), QStringLiteral("{李叔同,奥德威}"));
        D.Click(QStringLiteral("Array_Pos_Updown_6_Down"));
        D.Click(QStringLiteral("btnOK"));
    }));
    // All seven items are expected, with a row left empty written as a name without a value. The
    // seventh LinePos number belongs to Expression, whose Down button was clicked.
    EXPECT_EQ(Section(w, QStringLiteral(".Title")),
              QStringList({"Intro = ", "Title = 送别", "SubTitle = 学堂乐歌", "SubTitle2 = ",
                           "KeyAndMeters = {1=C,4/4}", "WordsByAndMusicBy = {李叔同,奥德威}",
                           "Expression = {J=96} 稍慢", "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.5"}));
    // No size was touched, so the fonts section must stay empty.
    EXPECT_EQ(Section(w, QStringLiteral(".Fonts")), QStringList());
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// A size step writes the seven title fonts with the new title size, in the same undo step.
TEST_F(TitleBlockWindowTest, SizeChangeWritesTheTitleFonts)
{
    TFormZvk4Main* w = OpenDoc(cSong);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // Read before the dialog runs, since confirming it changes this size.
    const float size = FontUsage_GetFontSize(fuTitle);
    ASSERT_TRUE(EditTitle(w, [](TDialogDriver& D) {
        D.Click(QStringLiteral("Array_Size_Updown_1_Up"));
        D.PressEnter();
    }));
    // One step up on a grid of 0.25, where a size off the grid goes to the next multiple: 20.0 and
    // 20.1 both give 20.25, as 20.1 / 0.25 + 1 is 81.4 and floors to 81.
    const float newSize = std::floor(size / 0.25f + 1.0f) * 0.25f;
    const QStringList fonts = Section(w, QStringLiteral(".Fonts"));
    // A wrong count has to end the test here, because fonts[1] is read next.
    ASSERT_EQ(fonts.size(), 7) << fonts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fonts[1].startsWith(QStringLiteral("Title = %1, %2")
                                        .arg(gZvk4MusicFont->GetFontInfos()[fuTitle].FamilyName)
                                        .arg(QString::number(double(newSize), 'f', 3))))
        << fonts[1].toStdString();
    EXPECT_EQ(Section(w, QStringLiteral(".Title")).value(1), QStringLiteral("Title = 送别"));
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// Cancel after typing, and "删除" then undo, leave the text as it was.
TEST_F(TitleBlockWindowTest, CancelChangesNothingAndRemoveIsUndone)
{
    TFormZvk4Main* w = OpenDoc(cSong);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_FALSE(EditTitle(w, [](TDialogDriver& D) {
        D.SetText(QStringLiteral("Array_Text_1"), QStringLiteral("别的"));
        D.Click(QStringLiteral("btnCancel"));
    }));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);

    ASSERT_TRUE(EditTitle(w, [](TDialogDriver& D) { D.Click(QStringLiteral("btnRemove")); }));
    // The header stays and only its items go; without the header this would be the marker line.
    EXPECT_EQ(Section(w, QStringLiteral(".Title")), QStringList());
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}
