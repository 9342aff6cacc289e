// The text box and QR code dialogs on an X screen: the text box of an A4 page placed at "页脚",
// and a QR code with its annotation, written as <FormName>.png with every text checked to fit.

#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "tests/support/DialogScreens.h"

#include <QComboBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

namespace
{

void ShowTextBox()
{
    TrecZvk4FormInfo_EditMemo info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(20.0f, 250.0f));
    TrecZvk4SymbolMemoPrivateOptions& memo = info.Value.Memo.PrivateOptions;
    memo.SetABCText(EditMemo_TextToABCText(QStringLiteral("本曲谱仅供学习交流使用\n演唱：合唱团  伴奏：钢琴")));
    memo.LayoutWidth = 100.0f;
    memo.Align = matCenter;
    memo.bWithFrame = true;
    ExecuteEditMemo(info);
}

// Centred at the page's foot, as a musician places a credit line.
void PlaceAtFooter(QDialog* ADialog)
{
    for (const char* name : {"cbbAdjustPos_Vert", "cbbAdjustPos_Horz"})
    {
        auto* box = ADialog->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        const int index = box->count() == 5 ? 4 : 1;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
}

void ShowQRCode()
{
    TrecFormInfo_EditQRCode info;
    EditQRCode_InfoSetToDefault(info);
    info.EditType = setChange;
    info.Item.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(170.0f, 255.0f));
    info.Item.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.com/scores/ode-to-joy"));
    info.Item.QRCode.PrivateOptions.SetAnnotation(QStringLiteral("扫码聆听示范演唱"));
    info.Item.QRCode.PrivateOptions.Size = 25.0f;
    ExecuteEditQRCode(info);
}

class TextBoxAndQRCodeScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(TextBoxAndQRCodeScreensTest, DISABLED_OnScreen)
{
    ASSERT_NO_FATAL_FAILURE(
        LookAtScreen(QStringLiteral("TZvk4FormEditMemo"), "TZvk4FormEditMemo", ShowTextBox, PlaceAtFooter));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TFormEditQRCode"), "TFormEditQRCode", ShowQRCode));
}

TEST_F(TextBoxAndQRCodeScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("TextBoxAndQRCodeScreensTest.DISABLED_OnScreen"), 120000);
}
