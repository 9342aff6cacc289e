// The part-name pop-up of the extend mode: where it opens, what it lists and what a click does.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

// GoogleTest finds this overload through argument-dependent lookup, so it has to live in the
// global namespace beside QString; inside the anonymous namespace below it would not be picked up.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class PartNamePopupWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // The hook is static while the lambda holds this fixture, so it must not outlive the test.
        // It notes the menu and the place it was asked to open at, which the test compares later.
        TFormZvk4Main::PopupMenuHook = [this](QMenu* AMenu, const QPoint& APos)
        {
            Popped = AMenu;
            PoppedAt = APos;
        };
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so nothing that runs there can call back into this
        // fixture.
        TFormZvk4Main::PopupMenuHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Three braced parts named S, A and B, on a shown window.
    TFormZvk4Main* OpenParts()
    {
        QStringList Voice;
        QStringList Attachments{QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 33.2, []")};
        const char* const Names[] = {"S", "A", "B"};
        for (int p = 0; p < 3; ++p)
        {
            // Attachment line numbers step by two, so p = 0, 1, 2 gives Text@1, Text@3 and Text@5,
            // one name for each voice line.
            Voice << QStringLiteral("1 2 3 4 | 5 6 7 1' |] $");
            Attachments << QStringLiteral("Text@%1,1(-5.00,-0.50) = PartName, %2, {}, [], $FF000000, True, False, "
                                          "DrawOrderNormal")
                               .arg(2 * p + 1)
                               .arg(QString::fromLatin1(Names[p]));
        }
        const QString File = WriteVoiceDoc(Voice, QStringLiteral("parts.zvkabc"), Attachments);
        // ASSERT macros need a void function, so a failed write is passed on as null and the
        // caller asserts on it.
        if (File.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({File});
        w->FormActivate();
        w->show();
        QCoreApplication::processEvents();
        w->Redraw(false);
        return w;
    }

    // Stays null until the hook fires, which is how the test shows that the refused calls opened
    // no menu.
    QMenu* Popped = nullptr;
    QPoint PoppedAt;
};

} // namespace

TEST_F(PartNamePopupWindowTest, OpensAtTheHighlightedNameAndAClickRenamesIt)
{
    TFormZvk4Main* w = OpenParts();
    ASSERT_NE(w, nullptr);
    // One name per line: the comma belongs to the first name, and the closing line break adds no
    // empty third entry.
    ApplicationOptions_Current().System.SetPartNameList(QStringLiteral("Soprano, Alto\r\nTenor & Bass\r\n"));
    w->UpdatePartNameInfo();
    ASSERT_EQ(w->PartNameStrings(), QStringList({"Soprano, Alto", "Tenor & Bass"}));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_EQ(model->System_GetPartsCount_FromSystemLineIndex(0), 3);
    QString Name;
    const int Alto = model->System_FindPartName(1, Name);
    ASSERT_GE(Alto, 0);

    // Only in the extend mode, with a part name highlighted.
    TrecZvk4Highlight Highlight;
    Highlight.InitializeToAttach(Alto);
    w->SetHighlight(Highlight);
    EXPECT_FALSE(w->PartNameList_CreateAndPopupMenu_Highlight());
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    // The mode is right now and the highlight is a plain symbol, so this refusal depends on the
    // highlight alone.
    Highlight.InitializeToBasic(0);
    w->SetHighlight(Highlight);
    EXPECT_FALSE(w->PartNameList_CreateAndPopupMenu_Highlight());
    EXPECT_EQ(Popped, nullptr);

    Highlight.InitializeToAttach(Alto);
    w->SetHighlight(Highlight);
    ASSERT_TRUE(w->PartNameList_CreateAndPopupMenu_Highlight());
    ASSERT_NE(Popped, nullptr);
    EXPECT_EQ(Popped, w->PopupMenuForPartNameList());
    QStringList Captions;
    for (QAction* Item : Popped->actions())
        Captions << Item->text();
    // Qt takes a single ampersand in an action's text as a mnemonic mark, so the caption doubles
    // it while the name in the list keeps one.
    EXPECT_EQ(Captions, QStringList({"Soprano, Alto", "Tenor && Bass"}));

    // The bottom-right corner of the name as the panel shows it.
    TrecZvk4SymbolBufferIndex Symbol;
    Symbol.InitializeToAttach(Alto);
    const TRect OnPanel = model->GetDeviceRectOfSymbol(Symbol);
    ASSERT_GT(OnPanel.Right, OnPanel.Left);
    QWidget* Box = w->ScorePanel()->PaintBox();
    // The symbol's rectangle is in device pixels and mapToGlobal takes logical ones: at a ratio of
    // 2 a right edge of 300 becomes 150. The tolerance of 2 below absorbs rounding.
    const qreal Ratio = Box->devicePixelRatioF();
    const QPoint Corner = Box->mapToGlobal(QPointF(OnPanel.Right / Ratio, OnPanel.Bottom / Ratio)).toPoint();
    EXPECT_LE(std::abs(PoppedAt.x() - Corner.x()), 2) << PoppedAt.x() << " " << Corner.x();
    EXPECT_LE(std::abs(PoppedAt.y() - Corner.y()), 2) << PoppedAt.y() << " " << Corner.y();

    // A click renames the highlighted part, commas and all, in one undo step.
    const QString Before = w->ABCSynRichEdit()->GetLinesText();
    Popped->actions().at(0)->trigger();
    model = w->GetSimpleBuffer();
    // The same attachment index shows that the rename replaced the name in place. The model is
    // fetched again first, since the edit may have replaced it.
    ASSERT_EQ(model->System_FindPartName(1, Name), Alto);
    // The name comes back in escaped form, so it is unescaped before the comparison; a comma also
    // separates the fields of an attachment line.
    EXPECT_EQ(ABC_UnescapeText(Name), QStringLiteral("Soprano, Alto"));
    model->System_FindPartName(0, Name);
    EXPECT_EQ(Name, QStringLiteral("S"));
    EXPECT_EQ(model->Highlight_GetAttachIndex(), Alto);
    // A single Ctrl+Z has to bring back the whole text, which is what makes the rename one step.
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), Before);

    // An empty name renames nothing.
    w->SetHighlight(Highlight);
    EXPECT_FALSE(w->Operation_SetPartName_Highlight(QString()));
    // The list has two entries, so index 5 lies past its end and the click must leave the text
    // alone.
    w->PopupMenuForPartNameClick(5);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), Before);
}
