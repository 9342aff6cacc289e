// The standard-text dialog on an X screen, filled from a fixture: its window written as
// TZvk4FormEditText*.png beside the other screen pictures, every label, button and group title
// checked to be as wide as its text.

#include "dialogs/TZvk4FormEditText.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

namespace
{

class EditTextScreensTest : public TDialogScreensTest
{
};

} // namespace

TEST_F(EditTextScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("EditTextScreensTest.DISABLED_OnScreen"), 120000);
}

// Run by ShownOnAnXScreen on an X server.
TEST_F(EditTextScreensTest, DISABLED_OnScreen)
{
    const float margin = DocOptions_Current().Param_Paper.MarginLeft;
    struct TCase
    {
        const char* Name;
        TZvk4SymbolEditType EditType;
        const char* Text_ABC;
        float X_Left;
        const char* Left;
    };
    // After a phrase, with a key and a meter inside the text; a changed text of two lines at
    // the line's start.
    const TCase Cases[] = {
        {"TZvk4FormEditText", setAdd, "\\x0022间奏\\x0022\\s{1=bE,3/4}\\s略", margin + 62.0f, "1 2 3 5 | 6 5 3 2 |"},
        {"TZvk4FormEditText_Change", setChange, "第一行\\n还有第二行", margin, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditText info;
        info.SetToDefault();
        info.EditType = c.EditType;
        info.Text_ABC = QString::fromUtf8(c.Text_ABC);
        info.ForPreview_X_Left = c.X_Left;
        info.ForPreview_ABCText_Left = QString::fromUtf8(c.Left);
        info.ForPreview_FirstSymbolRefPt = TGPPointF(margin, 0.0f);
        const TDialogScreen screen = OpenAndLook([&info] { ExecuteEditText(info, nullptr); });
        ASSERT_FALSE(screen.Form.isEmpty());
        ASSERT_NO_FATAL_FAILURE(SaveDialogScreen(screen, QString::fromLatin1(c.Name)));
    }
}
