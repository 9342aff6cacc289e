// The image export's format dialog: how it opens on a record, the pixel size it shows, the warning
// on OK and what it gives back.

#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "foundation/TQXMyUtilsWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds this printer through the namespace of QString, so it has to stand outside the
// unnamed namespace below. With it, failures show the text as UTF-8.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

using TForm = TZvk4FormSelectFormatAndResForExportImage;

// Builds an input record. The paper size is in millimetres and is A4 unless given. ACustom is
// stored even when a fixed resolution is chosen, which lets the tests check that it is then
// ignored.
TrecZvk4FormInfo_SelectFormatAndRes Record(int AFormat, TZvk5ResType AType, float ACustom,
                                           TGPSizeF APaper = TGPSizeF(210.0f, 297.0f))
{
    TrecZvk4FormInfo_SelectFormatAndRes r;
    r.FileFormat = AFormat;
    r.ResInfo.ResType = AType;
    r.ResInfo.DPIOfCustum = ACustom;
    r.ResInfo.PageSize = APaper;
    return r;
}

// Builds the full message for exact comparison, line breaks included. Each arg call fills the
// lowest numbered marker left, so the order of the calls must stay %1 to %5. The 300 and 600
// inside the text are fixed wording and do not vary with the arguments.
QString Warning(int ADpi, int AWidth, int AHeight, int APaperWidth, int APaperHeight)
{
    return QStringLiteral("发现导出分辨率设置过高，或者纸张尺寸太大，可能导致导出失败。\r\n"
                          "建议降低分辨率，或者减小纸张大小。\r\n\r\n"
                          "绝大多数情况下，分辨率300已经足够清晰。没有必要使用超过600的分辨率。\r\n\r\n"
                          "想追求真正高清的话，应当导出pdf格式，它是矢量高清的。\r\n\r\n"
                          "(当前参数：分辨率%1，图像大小%2x%3像素，纸张大小%4x%5mm)")
        .arg(ADpi)
        .arg(AWidth)
        .arg(AHeight)
        .arg(APaperWidth)
        .arg(APaperHeight);
}

class SelectFormatAndResDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook collects each message text in Messages, so the tests can compare what the user
        // would have been told.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    // The hook captures this fixture, so it must be removed before the object goes away; a later
    // message would otherwise write to a destroyed list.
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // Runs the dialog on the record; AAct works on the shown dialog and closes it.
    bool Execute(TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex, const std::function<void(TForm&)>& AAct)
    {
        bool bSeen = false;
        // Queued before the dialog opens, because the execute call below blocks until it closes.
        // The dialog's own event loop then fires the timer, when the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [&bSeen, AAct]() {
            auto* d = dynamic_cast<TForm*>(QApplication::activeModalWidget());
            if (!d)
                return;
            bSeen = true;
            AAct(*d);
            // A dialog the action left open is cancelled, so the test ends.
            if (d->isVisible())
            {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
        });
        const bool result = ExecuteSelectFormatAndResForExportImage(AInfo, APageIndex);
        // Catches the case where the timer found no such dialog and the action never ran; the
        // result alone would not show that.
        EXPECT_TRUE(bSeen);
        return result;
    }

    // Texts in the order they arrived. It is emptied only with the fixture, so a test that runs
    // several cases has to clear it between them.
    QStringList Messages;
};

TEST_F(SelectFormatAndResDialogTest, OpensOnTheRecord)
{
    struct Case
    {
        TrecZvk4FormInfo_SelectFormatAndRes Info;
        int PageIndex;
        int Format;
        int Res;
        QString Custom;
        bool bOnePage;
        int Spin;
    };
    // The page index counts from 0 and the spin edit from 1, so index 4 shows 5. An index of -1
    // means all pages and leaves the spin edit at 1. The custom value is shown with two decimals:
    // 123.456 becomes 123.46.
    const Case cases[] = {
        {Record(0, rtMiddle, 72.0f), -1, 0, rtMiddle, QStringLiteral("72.00"), false, 1},
        {Record(5, rtCustom, 123.456f), 4, 5, rtCustom, QStringLiteral("123.46"), true, 5},
        {Record(1, rtVeryHigh, 300.0f), 0, 1, rtVeryHigh, QStringLiteral("300.00"), true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Format);
        TForm form;
        form.SetHMIFromInfo({c.Info, c.PageIndex});
        EXPECT_EQ(form.windowTitle(), QStringLiteral("选择导出图像的格式和分辨率"));
        EXPECT_EQ(form.grpFileFormat->checkedId(), c.Format);
        EXPECT_EQ(form.grpRes->checkedId(), c.Res);
        EXPECT_EQ(form.ledCustomDPI->text(), c.Custom);
        EXPECT_EQ(form.ledCustomDPI->isEnabled(), c.Res == rtCustom) << "the edit serves the custom choice only";
        EXPECT_EQ(form.rbOnePage->isChecked(), c.bOnePage);
        EXPECT_EQ(form.rbAllPages->isChecked(), !c.bOnePage);
        EXPECT_EQ(form.sedPage->value(), c.Spin);

        // Read back untouched, the record comes out as it went in (the custom value clamped).
        TrecFormInfo_SelectFormatAndResForExportImage back{Record(3, rtLow, 1.0f, TGPSizeF(1, 1)), 77};
        // The target starts with values that differ from every case in each field, such as format
        // 3 and page index 77, so a field the form fails to write is noticed.
        form.GetInfoFromHMI(back);
        EXPECT_EQ(back.FormatAndRes.FileFormat, c.Info.FileFormat);
        EXPECT_EQ(back.FormatAndRes.ResInfo.ResType, c.Info.ResInfo.ResType);
        // The value returns from its two-decimal text, so 123.456 comes back as 123.46. That is
        // 0.004 off and within the tolerance.
        EXPECT_NEAR(back.FormatAndRes.ResInfo.DPIOfCustum, c.Info.ResInfo.DPIOfCustum, 0.005f);
        EXPECT_EQ(back.FormatAndRes.ResInfo.PageSize.Width, c.Info.ResInfo.PageSize.Width);
        EXPECT_EQ(back.FormatAndRes.ResInfo.PageSize.Height, c.Info.ResInfo.PageSize.Height);
        EXPECT_EQ(back.PageIndex, c.PageIndex);
    }
}

TEST_F(SelectFormatAndResDialogTest, PixelSizeFollowsTheResolutionAndTheCustomValue)
{
    TForm form;
    form.SetHMIFromInfo({Record(0, rtLow, 72.0f), -1});
    // Pixels are millimetres / 25.4 * resolution, rounded. A width of 794 for 210 mm means 96 dpi;
    // the custom 72 in the record would have given 595.
    EXPECT_EQ(form.lblPixelSize->text(), QStringLiteral("像素大小：794 x 1123"));

    struct Step
    {
        int Res;
        QString Custom;
        QString Label;
    };
    // The steps run on one form, so each starts from the state left by the one before. At 200 dpi,
    // 210 / 25.4 * 200 = 1653.5 gives 1654. At the lower limit of 1 dpi, 8.27 x 11.69 gives 8 x
    // 12.
    const Step steps[] = {
        {rtMiddle, QString(), QStringLiteral("像素大小：1240 x 1754")},
        {rtHigh, QString(), QStringLiteral("像素大小：2480 x 3508")},
        {rtVeryHigh, QString(), QStringLiteral("像素大小：4961 x 7016")},
        {rtCustom, QStringLiteral("200"), QStringLiteral("像素大小：1654 x 2339")},
        // Not a number: 150.
        {rtCustom, QStringLiteral("abc"), QStringLiteral("像素大小：1240 x 1754")},
        // Clamped to 1 ... 1200.
        {rtCustom, QStringLiteral("0"), QStringLiteral("像素大小：8 x 12")},
        {rtCustom, QStringLiteral("5000"), QStringLiteral("像素大小：9921 x 14031")},
        // A fixed choice ignores the custom value.
        {rtLow, QStringLiteral("5000"), QStringLiteral("像素大小：794 x 1123")},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.Label.toStdString() + " " + s.Custom.toStdString());
        form.grpRes->button(s.Res)->click();
        // A null string means that the step leaves the edit alone. The choice is clicked first,
        // because it decides whether the edit is enabled.
        if (!s.Custom.isNull())
        {
            ASSERT_EQ(form.ledCustomDPI->isEnabled(), s.Res == rtCustom);
            form.ledCustomDPI->setText(s.Custom);
        }
        EXPECT_EQ(form.lblPixelSize->text(), s.Label);
    }
}

// The warning depends on the image size and not on the resolution alone: 300 dpi passes on A4 but
// warns on a paper 2800 mm long, where 2800 / 25.4 * 300 gives 33071 pixels. In each case the
// dialog still returns true.
TEST_F(SelectFormatAndResDialogTest, OkWarnsOfLargeImagesAndStillAccepts)
{
    struct Case
    {
        const char* Name;
        TrecZvk4FormInfo_SelectFormatAndRes Info;
        std::function<void(TForm&)> Act;
        // Empty: no warning.
        QString Warning;
        TZvk5ResType Res;
        float Dpi;
    };
    const auto enter = [](TForm& d) { QTest::keyClick(&d, Qt::Key_Return); };
    const auto ok = [](TForm& d) { d.btnOK->click(); };
    const Case cases[] = {
        {"600 by Enter", Record(0, rtVeryHigh, 72.0f), enter, Warning(600, 4961, 7016, 210, 297), rtVeryHigh, 600.0f},
        {"custom 5000 used as 1200",
         Record(0, rtCustom, 72.0f),
         [](TForm& d) {
             d.ledCustomDPI->setText(QStringLiteral("5000"));
             d.btnOK->click();
         },
         Warning(1200, 9921, 14031, 210, 297), rtCustom, 1200.0f},
        {"300 on a long paper", Record(0, rtHigh, 72.0f, TGPSizeF(2800.0f, 400.4f)), ok,
         Warning(300, 33071, 4729, 2800, 400), rtHigh, 300.0f},
        {"300 on A4", Record(0, rtHigh, 72.0f), ok, QString(), rtHigh, 300.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        // The dialog writes into the record it is given, so each case works on a copy.
        TrecZvk4FormInfo_SelectFormatAndRes info = c.Info;
        int page = -1;
        EXPECT_TRUE(Execute(info, page, c.Act));
        // Comparing the whole list also fails on a repeated or unexpected message, not just on a
        // wrong text.
        EXPECT_EQ(Messages, c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning});
        EXPECT_EQ(info.ResInfo.ResType, c.Res);
        // For a fixed choice this is its own resolution, 600 or 300, although the record holds a
        // custom 72. For the custom choice it is the clamped 1200.
        EXPECT_FLOAT_EQ(info.ResInfo.GetDPI(), c.Dpi);
        EXPECT_EQ(page, -1);
    }
}

TEST_F(SelectFormatAndResDialogTest, GivesTheChosenFormatAndPageAndCancelKeepsTheRecord)
{
    // The paper differs from the A4 default of Record, so a page size replaced by that default on
    // the way back would show.
    TrecZvk4FormInfo_SelectFormatAndRes info = Record(0, rtLow, 72.0f, TGPSizeF(182.0f, 257.0f));
    int page = -1;
    EXPECT_TRUE(Execute(info, page, [](TForm& d) {
        d.grpFileFormat->button(2)->click();
        d.rbOnePage->click();
        d.sedPage->setValue(3);
        d.grpRes->button(rtMiddle)->click();
        d.btnOK->click();
    }));
    EXPECT_EQ(info.FileFormat, 2);
    // Page 3 in the spin edit is index 2 in the result, which counts from 0.
    EXPECT_EQ(page, 2);
    EXPECT_EQ(info.ResInfo.ResType, rtMiddle);
    EXPECT_EQ(info.ResInfo.PageSize.Width, 182.0f) << "the page size comes back unchanged";
    EXPECT_EQ(info.ResInfo.PageSize.Height, 257.0f);
    EXPECT_TRUE(Messages.isEmpty());

    // Esc and Cancel change nothing, whatever was chosen.
    for (const bool bEscape : {true, false})
    {
        TrecZvk4FormInfo_SelectFormatAndRes kept = Record(4, rtHigh, 72.0f);
        int keptPage = 1;
        EXPECT_FALSE(Execute(kept, keptPage, [bEscape](TForm& d) {
            // Format and page range are both moved away from the record, 4 to 5 and one page to
            // all, so a cancelled dialog that wrote anything back would change a value checked
            // below.
            d.grpFileFormat->button(5)->click();
            d.rbAllPages->click();
            if (bEscape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.btnCancel->click();
        }));
        EXPECT_EQ(kept.FileFormat, 4);
        EXPECT_EQ(kept.ResInfo.ResType, rtHigh);
        EXPECT_EQ(keptPage, 1);
    }
}

} // namespace
