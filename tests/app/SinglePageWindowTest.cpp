#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

std::string Joined(const QStringList& AList)
{
    return AList.join(QLatin1Char('|')).toStdString();
}

const QString cBreak = QStringLiteral("1 2 | 3 4 | $(False,0,1,True)");

class SinglePageWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        References_Current().ColumnCount = 1;
    }

    // A shown window on a tune of APages pages, each ended by a page break but the last, on
    // paper 210 by 297 with a bottom margin of 25.
    TFormZvk4Main* OpenPages(int APages)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Options"),
                          QStringLiteral("Paper = 210, 297, 20, 20, 20, 25"), QString(), QStringLiteral(".Title"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice")};
        for (int i = 1; i < APages; ++i)
            lines << cBreak;
        lines << QStringLiteral("5 6 | 7 1' |] $") << QString() << QStringLiteral(".Words") << QString();
        return OpenLines(QStringLiteral("pages.zvkabc"), lines);
    }

    static int Pages(TFormZvk4Main* w) { return w->GetSimpleBuffer()->GetPagesCount(); }

    // The paper a single page of the window's score needs.
    static float ContentHeight(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const TGPRectF last = model->Line_GetLineRect(model->Line_GetCount() - 1);
        return last.Y + last.Height + CoefToWorld_Y(10.0f) + DocOptions_Current().Param_Paper.MarginBottom;
    }
};

// The menu's conversion of three pages: one page as tall as its content, the page breaks gone,
// the other paper fields kept, one undo step; a single page is reported and left alone.
TEST_F(SinglePageWindowTest, TheMenuMakesOnePageAsTallAsTheScoreInOneStep)
{
    TFormZvk4Main* w = OpenPages(3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Pages(w), 3);
    const QString original = Text(w);
    const int before = Steps(w);
    Messages.clear();
    QAction* item = w->MenuItem(QStringLiteral("mnuConvertToSinglePage"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Pages(w), 1);
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    EXPECT_NEAR(paper.Height, ContentHeight(w), 0.01f);
    EXPECT_LT(paper.Height, 297.0f * 3.0f);
    EXPECT_NEAR(paper.Width, 210.0f, 0.01f);
    EXPECT_NEAR(paper.MarginBottom, 25.0f, 0.01f);
    EXPECT_FALSE(Text(w).contains(QStringLiteral(",True)")));
    EXPECT_EQ(Steps(w), before + 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("转换成单页，操作成功。")));

    // Already one page.
    const QString single = Text(w);
    Messages.clear();
    item->trigger();
    EXPECT_EQ(Joined(Messages), "转换成单页，操作失败：已经是单页。");
    EXPECT_EQ(Text(w).toStdString(), single.toStdString());
    EXPECT_EQ(Steps(w), before + 1);

    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    EXPECT_EQ(Pages(w), 3);
}

// A single page taller than the greatest paper is refused before any edit, by the menu and for
// playing alike.
TEST_F(SinglePageWindowTest, SevenPagesAreRefusedWithTheBound)
{
    TFormZvk4Main* w = OpenPages(7);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Pages(w), 7);
    const QString original = Text(w);
    const int before = Steps(w);
    const QString refusal =
        QStringLiteral("转换成单页，操作失败：7页合成一页，纸张高度将是2079毫米，超过了纸张边长的上限1500毫米。");
    Messages.clear();
    w->MenuItem(QStringLiteral("mnuConvertToSinglePage"))->trigger();
    EXPECT_EQ(Joined(Messages), refusal.toStdString());
    Messages.clear();
    EXPECT_FALSE(w->SinglePage_Do(false));
    EXPECT_EQ(Joined(Messages), refusal.toStdString());
    EXPECT_FALSE(References_Current().bSinglePageConverted);
    EXPECT_FALSE(w->SinglePage_Undo(false));
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    EXPECT_EQ(Steps(w), before);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
}

// The single page made for playing takes no step; undoing it sets the paper and both page breaks
// again, byte for byte, and leaves the document unmodified. Each works once.
TEST_F(SinglePageWindowTest, TheSinglePageForPlayingGivesThePageBreaksBack)
{
    TFormZvk4Main* w = OpenPages(3);
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    const int before = Steps(w);
    EXPECT_FALSE(w->SinglePage_Undo(false));

    ASSERT_TRUE(w->SinglePage_Do(false));
    EXPECT_EQ(Pages(w), 1);
    EXPECT_NEAR(DocOptions_Current().Param_Paper.Height, ContentHeight(w), 0.01f);
    EXPECT_FALSE(Text(w).contains(QStringLiteral(",True)")));
    EXPECT_EQ(Steps(w), before);
    const QString single = Text(w);
    EXPECT_FALSE(w->SinglePage_Do(false));
    EXPECT_EQ(Text(w).toStdString(), single.toStdString());

    ASSERT_TRUE(w->SinglePage_Undo(false));
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    EXPECT_EQ(Pages(w), 3);
    EXPECT_NEAR(DocOptions_Current().Param_Paper.Height, 297.0f, 0.01f);
    EXPECT_EQ(Steps(w), before);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    EXPECT_FALSE(w->SinglePage_Undo(false));
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
}

// Closing the play window takes back the single page made while it was open.
TEST_F(SinglePageWindowTest, ClosingThePlayWindowGivesThePagesBack)
{
    TFormZvk4Main* w = OpenPages(3);
    ASSERT_NE(w, nullptr);
    TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
    const QString original = Text(w);
    int pagesWhilePlaying = 0;
    QTimer::singleShot(0, [&]()
    {
        TZvk4FormPlay* play = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TZvk4FormPlay*>(top); p && p->isVisible())
                play = p;
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(w->SinglePage_Do(false));
        pagesWhilePlaying = Pages(w);
        play->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    w->Operation_Play();
    EXPECT_EQ(pagesWhilePlaying, 1);
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    EXPECT_EQ(Pages(w), 3);
    EXPECT_FALSE(References_Current().bSinglePageConverted);
}

} // namespace
