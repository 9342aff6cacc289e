// The colour box: its items, choosing and reading back a colour, the custom colour picked by the
// user, and the swatches it draws.

#include "ui/TQXColorBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Checks the colour box from its item list to the pixels it paints. Colours are written as TColor,
// with blue in the high byte and red in the low one, and are turned into QColor where pictures or
// the colour dialog are compared. Setting a colour from code is kept apart from choosing one by
// key: the first fires no change, the second does and may open the colour dialog.
// AnswerColorDialog has to be armed before the key that opens the dialog.
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
// Blue F0, green CA, red A6.
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clOdd = 0x3C8A5E; // in no list
constexpr TColor clScore = 0x102030; // the automatic colour of the boxes below

// Counts exact matches only. The conversion to RGB32 makes each pixel opaque, so that alpha cannot
// spoil the comparison with an opaque colour.
int PixelsOf(const QImage& AImage, const QColor& AColor)
{
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == AColor;
    return n;
}

// Runs AAnswer on the colour dialog once it shows.
void AnswerColorDialog(std::function<void(QColorDialog*)> AAnswer)
{
    // The dialog runs its own event loop inside the key press, so the answer must come from a
    // timer started beforehand. It polls every 10 ms until a colour dialog is the active modal
    // window.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, AAnswer] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
        {
            timer->stop();
            // The timer is deleted later because this code runs inside its own signal.
            timer->deleteLater();
            AAnswer(dialog);
        }
    });
    timer->start();
}

} // namespace

TEST(ColorBoxTest, ItemsAreCustomThenTwentyColoursThenAuto)
{
    TQXColorBox Box(nullptr, true, true, clScore);
    // One custom item, twenty colours and one automatic item.
    ASSERT_EQ(Box.count(), 22);
    EXPECT_EQ(Box.itemText(0), QStringLiteral("Custom..."));
    EXPECT_EQ(Box.itemText(1), QStringLiteral("Black"));
    EXPECT_EQ(Box.ItemColor(1), clBlack);
    EXPECT_EQ(Box.itemText(5), QStringLiteral("Navy"));
    EXPECT_EQ(Box.ItemColor(5), clNavy);
    EXPECT_EQ(Box.itemText(18), QStringLiteral("Sky Blue"));
    EXPECT_EQ(Box.ItemColor(18), clSkyBlue);
    EXPECT_EQ(Box.itemText(21), QStringLiteral("Auto"));
    EXPECT_EQ(Box.ItemColor(21), clScore);
    EXPECT_EQ(Box.maxVisibleItems(), 24);

    TQXColorBox Bare(nullptr, false, false, clScore);
    ASSERT_EQ(Bare.count(), 20);
    EXPECT_EQ(Bare.itemText(0), QStringLiteral("Black"));
    EXPECT_EQ(Bare.itemText(19), QStringLiteral("Medium Gray"));
    // Starts at the opposite of the expected value, so the check fails if MyGetColor leaves it
    // untouched.
    bool bAuto = true;
    EXPECT_EQ(Bare.MyGetColor(bAuto), clBlack);
    EXPECT_FALSE(bAuto);
}

TEST(ColorBoxTest, SetColorSelectsTheItemAndReadsBack)
{
    struct TCase
    {
        const char* Name;
        bool bWithAuto, bWithCustom;
        bool bSetAuto;
        TColor SetValue;
        int Index;
        TColor Got;
        bool bGotAuto;
    };
    // The custom item shifts the listed colours by one: navy is 4 without it and 5 with it. The
    // automatic item comes last, 21 with the custom item and 20 without. Where a colour is not
    // listed and there is no custom item, the choice falls to item 0, black.
    const TCase Cases[] = {
        {"a colour outside the list stands in the custom item", true, true, false, clOdd, 0, clOdd, false},
        {"without the custom item, the first colour", true, false, false, clOdd, 0, clBlack, false},
        {"neither item, the first colour", false, false, false, clOdd, 0, clBlack, false},
        {"a listed colour selects its item", true, true, false, clRed, 10, clRed, false},
        {"black is found past the custom item", true, true, false, clBlack, 1, clBlack, false},
        {"listed without the custom item", false, false, false, clNavy, 4, clNavy, false},
        {"auto selects the last item", true, true, true, clRed, 21, clScore, true},
        {"auto without the custom item", true, false, true, clOdd, 20, clScore, true},
        {"the automatic colour itself, not auto, is not the auto item", true, true, false, clScore, 0, clScore,
         false},
        {"auto on a box without the auto item searches the value", false, true, true, clRed, 10, clRed, false},
        {"... and takes the custom item when it is not listed", false, true, true, clOdd, 0, clOdd, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TQXColorBox Box(nullptr, c.bWithAuto, c.bWithCustom, clScore);
        // No case expects item 3, so MySetColor has to move the selection each time. The spy comes
        // after this line so that this move is not counted.
        Box.setCurrentIndex(3);
        QSignalSpy Changes(&Box, &QComboBox::currentIndexChanged);
        Box.MySetColor(c.bSetAuto, c.SetValue);
        EXPECT_EQ(Box.currentIndex(), c.Index);
        bool bAuto = !c.bGotAuto;
        EXPECT_EQ(Box.MyGetColor(bAuto), c.Got);
        EXPECT_EQ(bAuto, c.bGotAuto);
        EXPECT_EQ(Changes.count(), 0) << "setting fires no change";
        if (c.bWithCustom)
        {
            // This holds even when a listed or the automatic item was selected: auto with clRed
            // leaves red in item 0.
            EXPECT_EQ(Box.ItemColor(0), c.SetValue) << "the custom item keeps the last value set";
        }
    }
}

TEST(ColorBoxTest, ChoosingTheCustomItemPicksAColour)
{
    TQXColorBox Box(nullptr, true, true, clScore);
    Box.MySetColor(false, clOdd);
    // Puts the selection just below the custom item, so that one press of Up reaches it.
    Box.setCurrentIndex(1);
    QSignalSpy Changes(&Box, &TQXColorBox::ColorChanged);

    QColor Offered;
    AnswerColorDialog([&](QColorDialog* ADialog) {
        Offered = ADialog->currentColor();
        ADialog->setCurrentColor(QColor(0x12, 0x9A, 0xEF));
        ADialog->accept();
    });
    QTest::keyClick(&Box, Qt::Key_Up);
    EXPECT_EQ(Offered, TQXColorBox::ToQColor(clOdd)) << "the dialog starts at the last custom colour";
    bool bAuto = true;
    // The dialog's red 12, green 9A, blue EF read back in TColor order as EF9A12.
    EXPECT_EQ(Box.MyGetColor(bAuto), TColor(0xEF9A12));
    EXPECT_FALSE(bAuto);
    EXPECT_EQ(Changes.count(), 1);

    // Cancelled, the custom colour stays as it was.
    Box.setCurrentIndex(1);
    AnswerColorDialog([](QColorDialog* ADialog) {
        ADialog->setCurrentColor(Qt::yellow);
        ADialog->reject();
    });
    QTest::keyClick(&Box, Qt::Key_Up);
    EXPECT_EQ(Box.MyGetColor(bAuto), TColor(0xEF9A12));
    // A cancelled dialog still reports a change, while the setCurrentIndex before it did not.
    EXPECT_EQ(Changes.count(), 2);

    // Any other item is chosen without a dialog.
    QTest::keyClick(&Box, Qt::Key_End);
    EXPECT_EQ(Box.MyGetColor(bAuto), clScore);
    EXPECT_TRUE(bAuto);
    EXPECT_EQ(Changes.count(), 3);
}

TEST(ColorBoxTest, EachItemShowsItsSwatch)
{
    TQXColorBox Box(nullptr, true, true, clScore);
    Box.resize(120, 22);
    Box.MySetColor(false, clOdd);
    EXPECT_GT(PixelsOf(Box.grab().toImage(), TQXColorBox::ToQColor(clOdd)), 100)
        << "the closed box shows the custom colour set";
    Box.MySetColor(false, clNavy);
    const QImage Closed = Box.grab().toImage();
    EXPECT_GT(PixelsOf(Closed, QColor(0, 0, 0x80)), 100) << "navy is blue, not red";
    // Choosing a listed colour replaces the custom one in the closed box completely.
    EXPECT_EQ(PixelsOf(Closed, TQXColorBox::ToQColor(clOdd)), 0);

    Box.show();
    Box.showPopup();
    QAbstractItemView* View = Box.view();
    ASSERT_TRUE(View->isVisible());
    // The viewport is grabbed, not the whole view, because visualRect gives its rows in viewport
    // coordinates.
    const QImage Popup = View->viewport()->grab().toImage();
    const QByteArray Dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Path = QDir(Dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Dir))
                             .filePath(QStringLiteral("ColorBoxPopup.png"));
    EXPECT_TRUE(Popup.save(Path)) << Path.toStdString();
    for (int i = 0; i < Box.count(); ++i)
    {
        SCOPED_TRACE(Box.itemText(i).toStdString());
        // A row scrolled out of the picture would be empty here and end the test; the 24 visible
        // items allowed leave room for all 22.
        const QRect Row = View->visualRect(Box.model()->index(i, 0)).intersected(Popup.rect());
        ASSERT_FALSE(Row.isEmpty());
        // Row 0 is expected in navy, the last value set, since the custom item keeps it.
        EXPECT_GT(PixelsOf(Popup.copy(Row), TQXColorBox::ToQColor(Box.ItemColor(i))), 100);
    }
    Box.hidePopup();
}
