// The main window as the dialogs' host: the window that lives is the current host, its services
// reach the dialogs through it, and the page number of a preview is drawn where a page shows it.

#include "platform/IGPGraphics.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/FakeDialogHost.h"

#include <QImage>

namespace
{

// The ink's bounds in millimetres of an image of 4 pixels per millimetre; empty without ink.
QRectF InkBounds_mm(const QImage& AImage)
{
    int left = AImage.width(), top = AImage.height(), right = -1, bottom = -1;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    return QRectF(left / 4.0, top / 4.0, (right + 1 - left) / 4.0, (bottom + 1 - top) / 4.0);
}

} // namespace

class DialogHostWindowTest : public TMainWindowFixture
{
};

TEST_F(DialogHostWindowTest, TheLivingWindowIsTheHost)
{
    ASSERT_EQ(IZvk4DialogHost::Current(), nullptr);
    TFormZvk4Main* first = OpenVoice(QStringLiteral("1 2 3 4 |]"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IZvk4DialogHost::Current(), first);
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    ASSERT_NE(host->ScoreModel(), nullptr);
    EXPECT_EQ(host->ScoreModel(), first->GetSimpleBuffer());
    EXPECT_EQ(host->MainWidget(), first);

    // A second window takes over; the first going does not take the second's place away.
    TFormZvk4Main* second = Create();
    EXPECT_EQ(IZvk4DialogHost::Current(), second);
    Windows.erase(Windows.begin());
    EXPECT_EQ(IZvk4DialogHost::Current(), second);

    // A fake host stands in while it lives and gives the window back.
    {
        TFakeDialogHost fake;
        EXPECT_EQ(IZvk4DialogHost::Current(), &fake);
    }
    EXPECT_EQ(IZvk4DialogHost::Current(), second);
    Windows.clear();
    EXPECT_EQ(IZvk4DialogHost::Current(), nullptr);
}

TEST_F(DialogHostWindowTest, ThePageNumberOfAPreviewStandsWhereThePageShowsIt)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |]"));
    ASSERT_NE(w, nullptr);
    // A page of 100 x 100 mm: the top row hangs from its top edge, the bottom row stands on 95 mm;
    // left, centre and right as the location says.
    const struct
    {
        int Location;
        bool bTop;
        int Align; // 0 left edge at 0, 1 centred on 50, 2 right edge at 100
    } Cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {3, true, 0}, {4, true, 1}, {5, true, 2}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Location);
        QImage image(400, 400, QImage::Format_ARGB32);
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        image.fill(Qt::white);
        {
            PGPGraphics g = IGPGraphics::FromImage(&image);
            ASSERT_NE(g, nullptr);
            g->SetPageUnit(UnitMillimeter);
            w->DrawPageNumberForPreview(*g, QStringLiteral("- 8 -"), QSizeF(100.0, 100.0), c.Location);
        }
        const QRectF ink = InkBounds_mm(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LT(ink.height(), 10.0);
        EXPECT_GT(ink.width(), ink.height());
        if (c.bTop)
            EXPECT_NEAR(ink.top(), 0.0, 1.5);
        else
            EXPECT_NEAR(ink.bottom(), 95.0, 1.5);
        switch (c.Align)
        {
        case 0: EXPECT_NEAR(ink.left(), 0.0, 1.5); break;
        case 1: EXPECT_NEAR(ink.center().x(), 50.0, 0.5); break;
        default: EXPECT_NEAR(ink.right(), 100.0, 1.5); break;
        }
    }
}
