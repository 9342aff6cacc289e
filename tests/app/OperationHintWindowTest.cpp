// The window's operation hints in the hint window: Enter in the middle of a measure asks, "否"
// leaves the document as it was, "是" breaks the line, and "不再显示" answers later hints with the
// kind's default without a window.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <QPushButton>

namespace
{

class OperationHintWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TZvk4DialogSeam::ClearAll();
    }

    QString VoiceLine(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QChar(13));
        const int at = lines.indexOf(QStringLiteral(".Voice"));
        return at >= 0 ? lines.mid(at + 1, 2).join(QLatin1Char('|')) : QString();
    }
};

} // namespace

TEST_F(OperationHintWindowTest, EnterAfterANoteAsksInTheHintWindow)
{
    TFormZvk4Main* w = Create();
    w->FormActivate();
    TFormZvk4Main::QuerySaveHook = []() { return 7; };
    ASSERT_TRUE(NewBlankDocument(w));
    for (int key : {Qt::Key_5, Qt::Key_6})
        PressKey(w->ScorePanel(), key);
    const QString typed = VoiceLine(w);
    ASSERT_TRUE(typed.contains(QStringLiteral("56"))) << typed.toStdString();
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    const auto pressEnter = [w] {
        PressKey(w->ScorePanel(), Qt::Key_Return);
        return true;
    };

    QWidget* parent = nullptr;
    QString shown;
    RunDialog(pressEnter, [&](TDialogDriver& D) {
        parent = D.Widget()->parentWidget();
        shown = D.Text(QStringLiteral("memHint"));
        D.Click(QStringLiteral("否"));
    });
    EXPECT_EQ(parent, w);
    EXPECT_EQ(shown, QStringLiteral("在此处插入回车将会把一个小节从中间断开。\n\n是否继续？"));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);

    // "不再显示" with "是": the line breaks, and the next time no window asks.
    RunDialog(pressEnter, [](TDialogDriver& D) {
        D.SetIndex(QStringLiteral("cbbShowMode"), 2);
        D.Click(QStringLiteral("是"));
    });
    EXPECT_EQ(ApplicationOptions_Current().OperationHintShowModeArray[ofhtInsertReturnAfterNote], ohosmNever);
    EXPECT_NE(w->ABCSynRichEdit()->GetLinesText(), text);
    const QString broken = VoiceLine(w);
    EXPECT_TRUE(broken.contains(QStringLiteral("56 $|"))) << broken.toStdString();

    PressKey(w->ScorePanel(), Qt::Key_3);
    PressKey(w->ScorePanel(), Qt::Key_4);
    const QString before = VoiceLine(w);
    RunWithoutDialog(pressEnter);
    EXPECT_NE(VoiceLine(w), before);
}
