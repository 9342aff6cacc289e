// 欢乐颂 under an X server of the test's own with a standard text, a tempo change, a text box and
// a QR code added through the menus and the page tool bar, their dialogs answered through the
// seam; the window pictured into the artifacts folder (AttachAddsMore_HuanLeSong.png at
// 100%, AttachAddsMore_HuanLeSong_Page.png at 50%).

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "document/ZvkABCSectionPage.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{

// Splits one scenario in two: a disabled test edits the song in a window and saves the pictures,
// and an enabled test hands its name to ExpectPassesOnAnXScreen. The scenario registers an answer
// for each of its four dialogs, then triggers the menu actions and tool buttons that open them,
// and counts lines of the document's text to see that the items arrived. Registered answers
// outlive the window, so the teardown clears them. The start folder is read during static
// initialization, before a test can change the working folder.
const QString cStartFolder = QDir::currentPath();

class AttachAddsMoreScreensTest : public TMainWindowDefaultsFixture
{
protected:
    void TearDown() override
    {
        // The names must match those given to SetAnswer in the scenario. An answer left behind
        // would reply to the same dialog in a later test.
        for (const char* form : {"TZvk4FormEditText", "TZvk4FormEditTitleBlock_SimpleSetup_Expression",
                                 "TZvk4FormEditMemo", "TFormEditQRCode"})
            TZvk4DialogSeam::Clear(QString::fromLatin1(form));
        TMainWindowDefaultsFixture::TearDown();
    }

    // Crops the window out of a grab of the whole screen, so the picture shows what the display
    // shows. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    static void Save(TFormZvk4Main* w, const char* AName)
    {
        // qWait keeps the event loop running while it waits, so pending paints reach the screen
        // before the grab.
        QTest::qWait(400);
        QCoreApplication::processEvents();
        const QImage screen = w->screen()->grabWindow(0).toImage();
        // The frame geometry takes in the title bar and borders. The part outside the screen is
        // cut off first, because QImage::copy would fill it with blank pixels.
        const QImage shot = screen.copy(w->frameGeometry().intersected(screen.rect()));
        ASSERT_FALSE(shot.isNull()) << AName;
        EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(AName)))) << AName;
    }

    // Counts the non-blank lines from below the section's heading to the next line that starts
    // with a dot. A section that is not there counts as 0.
    static int LinesOf(TFormZvk4Main* w, const QString& ASection)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        int count = 0;
        // For an absent heading indexOf gives -1, so i starts at 0 and the i > 0 test ends the
        // loop at once.
        for (qsizetype i = lines.indexOf(ASection) + 1; i > 0 && i < lines.size() && !lines[i].startsWith(u'.'); ++i)
            count += lines[i].isEmpty() ? 0 : 1;
        return count;
    }
};

TEST_F(AttachAddsMoreScreensTest, DISABLED_TextTempoMemoAndQRCodeOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    // The answers go in before the first trigger, since the dialogs are asked for inside the menu
    // and button handlers. Each one edits the record in place and returns true to accept it.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditText>(QStringLiteral("TZvk4FormEditText"),
                                                          [](TrecZvk4FormInfo_EditText& AInfo)
                                                          {
                                                              AInfo.Text_ABC = QStringLiteral("(齐唱)");
                                                              return true;
                                                          });
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression>(
        QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_Expression"),
        [](TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo)
        {
            AInfo.sTempo = QStringLiteral("100");
            AInfo.sExpression = QStringLiteral("稍快");
            return true;
        });
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditMemo>(
        QStringLiteral("TZvk4FormEditMemo"),
        [](TrecZvk4FormInfo_EditMemo& AInfo)
        {
            AInfo.Value.Header.Location.PosAtPage = TGPPointF(30.0f, 264.0f);
            AInfo.Value.Memo.PrivateOptions.LayoutWidth = 110.0f;
            AInfo.Value.Memo.PrivateOptions.bWithFrame = true;
            // The memo stores ABC text, so the plain text with its line break is converted first.
            AInfo.Value.Memo.PrivateOptions.SetABCText(
                EditMemo_TextToABCText(QStringLiteral("演唱提示：\n第二遍渐强，结尾渐慢。")));
            return true;
        });
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_EditQRCode>(QStringLiteral("TFormEditQRCode"),
                                                        [](TrecFormInfo_EditQRCode& AInfo)
                                                        {
                                                            AInfo.Item.Header.Location.PosAtPage = TGPPointF(160.0f, 225.0f);
                                                            AInfo.Item.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.org/ode"));
                                                            AInfo.Item.QRCode.PrivateOptions.SetAnnotation(QStringLiteral("扫码试听"));
                                                            return true;
                                                        });

    // The text before the first note, the tempo change on the third line's first note.
    // (Each edit recompiles the document: the model is asked for again.)
    const int firstNote = w->GetSimpleBuffer()->Basic_FindNextNote(0);
    ASSERT_GE(firstNote, 0);
    // The second argument picks the side of the symbol: false puts the caret before it, true to
    // the right of it.
    w->SetCaretPosFromBasicIndex(firstNote, false);
    w->MenuItem(QStringLiteral("DropdownMenu_Text_AddText"))->trigger();
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    // Lines count from 0, so 2 is the third. A two-line layout would give min(2, 1) = 1, its last
    // line.
    const int thirdLine = model->Line_GetFirstBasicIndex(std::min(2, model->Line_GetCount() - 1));
    w->SetCaretPosFromBasicIndex(model->Basic_FindNextNote(thirdLine), true);
    // Counted just before the tempo change, so attachments that are already in the document do not
    // matter to the check.
    const int attachmentsBefore = LinesOf(w, QStringLiteral(".Attachments"));
    w->MenuItem(QStringLiteral("DropdownMenu_Text_AddTempoChange"))->trigger();
    EXPECT_EQ(LinesOf(w, QStringLiteral(".Attachments")), attachmentsBefore + 1);

    ASSERT_TRUE(w->Operation_SetEditMode(emPage));
    QCoreApplication::processEvents();
    QToolButton* memo = w->ToolButton(QStringLiteral("tbtnModePage_AddMemo"));
    QToolButton* qrCode = w->ToolButton(QStringLiteral("tbtnModePage_AddQRCode"));
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(qrCode, nullptr);
    memo->click();
    qrCode->click();
    // An absolute count, so it also relies on the song having no page items before the two clicks.
    EXPECT_EQ(LinesOf(w, QStringLiteral(".Page")), 2);
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // The grab takes whatever lies on top of the window, so the floating tool is hidden first.
    if (w->FloatToolForm())
        w->FloatToolForm()->hide();
    w->Redraw(false);
    Save(w, "AttachAddsMore_HuanLeSong.png");
    // The whole first page, with the text box and the QR code at its foot.
    ASSERT_TRUE(w->Operation_SetViewScaleLevel(vslPercent50));
    w->Redraw(false);
    Save(w, "AttachAddsMore_HuanLeSong_Page.png");
}

TEST_F(AttachAddsMoreScreensTest, TextTempoMemoAndQRCodeOnAnXScreen)
{
    // The windows of the tests before may have left the working folder in a folder now removed.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    // The string has to follow the disabled test's suite and name, with the DISABLED_ prefix. The
    // compiler does not tie the two together, so a rename must be made in both places.
    ExpectPassesOnAnXScreen(QStringLiteral("AttachAddsMoreScreensTest.DISABLED_TextTempoMemoAndQRCodeOnScreen"), 120000);
}

} // namespace
