// Our windows place themselves with their whole frame on the screen's available area: a
// dialog centred on its owner stays centred where there is room and is pushed in where there
// is not, with the size it has when shown.

#include "ui/ZvkWindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(WindowPlacementTest, KeepInsideMovesAFrameOnlyAsFarAsItMust)
{
    const QRect Area(10, 20, 800, 600);  // x 10..809, y 20..619
    struct TCase
    {
        QPoint TopLeft;
        QSize Size;
        QPoint Expected;
    };
    const TCase Cases[] = {
        {{100, 100}, {300, 200}, {100, 100}},   // inside: unchanged
        {{-150, -152}, {600, 446}, {10, 20}},   // above and left of the area
        {{600, 500}, {300, 200}, {510, 420}},   // past the right and bottom edges
        {{510, 420}, {300, 200}, {510, 420}},   // touching both far edges
        {{300, -5}, {900, 700}, {10, 20}},      // larger than the area: its top-left corner in it
        {{300, 100}, {900, 100}, {10, 100}},    // wider only: moved in on that axis alone
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.TopLeft.x() << "," << c.TopLeft.y());
        EXPECT_EQ(WindowPlacement_KeepInside(c.TopLeft, c.Size, Area), c.Expected);
    }
}

namespace {

// A dialog that takes its size from its layout, as most of ours do: it has it only when shown.
std::unique_ptr<QDialog> LayoutSizedDialog(QWidget* AOwner, QSize AContent)
{
    auto Dialog = std::make_unique<QDialog>(AOwner);
    auto* Layout = new QVBoxLayout(Dialog.get());
    auto* Content = new QWidget(Dialog.get());
    Content->setMinimumSize(AContent);
    Layout->addWidget(Content);
    return Dialog;
}

std::unique_ptr<QDialog> FixedSizeDialog(QWidget* AOwner, QSize ASize)
{
    auto Dialog = std::make_unique<QDialog>(AOwner);
    Dialog->setFixedSize(ASize);
    return Dialog;
}


// Shows the dialog and checks that its frame, at least ASize wide, lies inside AArea; its frame.
QRect ShowInside(QDialog& ADialog, const QRect& AArea, QSize ASize)
{
    ADialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
    const QRect Frame = ADialog.frameGeometry();
    EXPECT_GE(Frame.width(), ASize.width());
    EXPECT_TRUE(AArea.contains(Frame)) << Frame.x() << "," << Frame.y() << " " << Frame.width() << "x"
                                       << Frame.height();
    return Frame;
}
} // namespace

TEST(WindowPlacementTest, DialogCentredOnItsOwnerEndsInsideTheAvailableArea)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    ASSERT_NE(Screen, nullptr);
    const QRect Area = Screen->availableGeometry();
    ASSERT_GE(Area.width(), 640);
    ASSERT_GE(Area.height(), 480);
    struct TCase
    {
        const char* Name;
        QPoint OwnerAt;  // from the area's top-left
        bool bLayoutSized;
        bool bRoomToCentre;
    };
    const TCase Cases[] = {
        {"fixed size, owner at the top-left corner", {0, 0}, false, false},
        {"sized by its layout, owner at the top-left corner", {0, 0}, true, false},
        {"fixed size, owner near the bottom-right corner", {Area.width() - 200, Area.height() - 100}, false, false},
        {"sized by its layout, owner in the middle", {Area.width() / 2 - 150, Area.height() / 2 - 75}, true, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        QWidget Owner;
        Owner.setGeometry(QRect(Area.topLeft() + c.OwnerAt, QSize(300, 150)));
        Owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Owner));
        const QSize Size(560, 400);
        std::unique_ptr<QDialog> Dialog = c.bLayoutSized ? LayoutSizedDialog(&Owner, Size) : FixedSizeDialog(&Owner, Size);
        WindowPlacement_CentreOn(Dialog.get(), &Owner);
        const QRect Frame = ShowInside(*Dialog, Area, Size);
        if (c.bRoomToCentre)
        {
            EXPECT_LE((Frame.center() - Owner.frameGeometry().center()).manhattanLength(), 2);
        }
    }
}

// A window put at a place of its own (the entry window at the top of the screen, the play
// window below the main window's top) is kept inside with the size and frame it is shown with.
TEST(WindowPlacementTest, MovedWindowEndsInsideWithItsShownSize)
{
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase
    {
        const char* Name;
        QPoint At;  // from the area's top-left
        bool bLayoutSized;
    };
    const TCase Cases[] = {
        {"fixed size, past the bottom-right corner", {Area.width() - 100, Area.height() - 50}, false},
        {"sized by its layout, past the bottom-right corner", {Area.width() - 100, Area.height() - 50}, true},
        {"sized by its layout, above and left of the area", {-300, -200}, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const QSize Size(420, 300);
        std::unique_ptr<QDialog> Dialog =
            c.bLayoutSized ? LayoutSizedDialog(nullptr, Size) : FixedSizeDialog(nullptr, Size);
        WindowPlacement_MoveInside(Dialog.get(), Area.topLeft() + c.At);
        ShowInside(*Dialog, Area, Size);
    }
}
