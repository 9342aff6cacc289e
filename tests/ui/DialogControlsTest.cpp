// The composite controls the dialogs are built from: the up-down's steps, the radio group's
// columns and item index, the labelled edit's label, the image box and the speed button.

#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TQXUpDown.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// Puts each composite control on a plain QWidget, works it with simulated clicks and direct calls,
// and reads back its text, geometry, state and signals. Signal spies separate what a user does,
// which is reported, from what code sets, which is not. The controls live on the stack and are
// declared after their parent, so they are destroyed first and the parent never deletes them.
// Where a test depends on visible widgets or finished layout, it shows the form before looking.
TEST(DialogControlsTest, UpDownStepsSnapsAndClampsByItsOwnRule)
{
    struct TCase
    {
        const char* Name;
        const char* Text;
        double Increment;
        // Decimals written in the result: 3 stepped up by 0.25 with two digits reads 3.25, and 0.3
        // clamped to the bottom with none reads 0.
        int FracDigits;
        // With snapping the increment is also the grid: 1.2 by 0.5 goes up to 1.5 or down to 1.0.
        // Without it the increment is simply added, so 1.2 becomes 1.7.
        bool bSnap;
        bool bDown;
        const char* Expected;
    };
    // Range [0, 10] throughout.
    const TCase Cases[] = {
        {"on the grid, up one step", "1.0", 0.5, 1, true, false, "1.5"},
        {"off the grid, up to the next grid line", "1.2", 0.5, 1, true, false, "1.5"},
        {"off the grid, down to the grid line below", "1.2", 0.5, 1, true, true, "1.0"},
        {"near a grid line counts as on it", "1.48", 0.5, 2, true, false, "2.00"},
        {"without snapping, by the increment", "1.2", 0.5, 1, false, false, "1.7"},
        {"clamped at the top", "9.8", 0.5, 1, false, false, "10.0"},
        {"clamped at the bottom", "0.3", 1.0, 0, false, true, "0"},
        {"written with its decimals", "3", 0.25, 2, true, false, "3.25"},
    };
    QWidget Form;
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Declared before the up-down that works on it, so that it is destroyed after it at the
        // end of each round.
        QLineEdit Edit(&Form);
        Edit.setGeometry(10, 10, 60, 22);
        Edit.setText(QString::fromLatin1(c.Text));
        TQXUpDown UpDown(&Form, QStringLiteral("udValue"), &Edit, c.Increment, c.FracDigits, 0, 10, c.bSnap);
        // right() is the last column inside the edit, 10 + 60 - 1 = 69, so the up-down starts at
        // 70.
        EXPECT_EQ(UpDown.geometry().left(), Edit.geometry().right() + 1) << "beside its edit";
        QSignalSpy Changed(&UpDown, &TQXUpDown::Changed);
        // Made after the first setText, so it counts nothing but changes caused by the step.
        QSignalSpy Typed(&Edit, &QLineEdit::textChanged);
        QTest::mouseClick(c.bDown ? UpDown.DownButton() : UpDown.UpButton(), Qt::LeftButton);
        EXPECT_EQ(Edit.text(), QString::fromLatin1(c.Expected));
        EXPECT_EQ(Changed.count(), 1);
        EXPECT_EQ(Typed.count(), 0) << "the edit's own change event stays quiet";
    }
}

TEST(DialogControlsTest, UpDownDoesNothingAtItsLimitOrForADisabledEdit)
{
    QWidget Form;
    QLineEdit Edit(&Form);
    Edit.setText(QStringLiteral("10.0"));
    TQXUpDown UpDown(&Form, QStringLiteral("udValue"), &Edit, 0.5, 1, 0, 10);
    EXPECT_EQ(UpDown.objectName(), QStringLiteral("udValue"));
    QSignalSpy Changed(&UpDown, &TQXUpDown::Changed);
    // The argument is true for down, so this is a step up from the top of the range.
    UpDown.Step(false);
    EXPECT_EQ(Edit.text(), QStringLiteral("10.0"));
    EXPECT_EQ(Changed.count(), 0) << "a step that changes nothing reports nothing";

    Edit.setEnabled(false);
    EXPECT_FALSE(UpDown.isEnabled()) << "the arrows follow their edit";
    // Step is called directly because a disabled arrow would not take a click; the refusal has to
    // come from Step itself.
    UpDown.Step(true);
    EXPECT_EQ(Edit.text(), QStringLiteral("10.0"));
    EXPECT_EQ(Changed.count(), 0);
    Edit.setEnabled(true);
    EXPECT_TRUE(UpDown.isEnabled());
    UpDown.Step(true);
    EXPECT_EQ(Edit.text(), QStringLiteral("9.5"));
    EXPECT_EQ(Changed.count(), 1);
}

TEST(DialogControlsTest, RadioGroupFillsColumnsAndKeepsItsIndex)
{
    QWidget Form;
    const QStringList Items{QStringLiteral("1个升号"), QStringLiteral("2个升号"), QStringLiteral("3个升号"),
                            QStringLiteral("1个降号"), QStringLiteral("2个降号")};
    TQXRadioGroup Group(&Form, QStringLiteral("rdgChoice"), QStringLiteral("线谱调号"), Items, 2,
                        QRect(0, 0, 300, 140));
    Form.resize(320, 160);
    // Shown before any geometry is read, so that pending layout has been carried out.
    Form.show();
    ASSERT_EQ(Group.Count(), 5);
    EXPECT_EQ(Group.title(), QStringLiteral("线谱调号"));
    EXPECT_EQ(Group.ItemIndex(), -1) << "none checked at first";

    // Three in the first column, two in the second, top to bottom.
    const auto At = [&Group](int i) { return Group.Button(i)->geometry(); };
    EXPECT_EQ(At(1).left(), At(0).left());
    EXPECT_EQ(At(2).left(), At(0).left());
    EXPECT_GT(At(1).top(), At(0).top());
    EXPECT_GT(At(2).top(), At(1).top());
    // Compared with the right edge of the first column rather than its left, so overlapping
    // columns would fail.
    EXPECT_GT(At(3).left(), At(0).right());
    EXPECT_EQ(At(3).top(), At(0).top());
    EXPECT_EQ(At(4).top(), At(1).top());
    // A button is named after its group with an underscore and its index, which lets it be found
    // by name.
    EXPECT_EQ(Group.Button(3)->objectName(), QStringLiteral("rdgChoice_3"));

    QSignalSpy Clicked(&Group, &TQXRadioGroup::Clicked);
    QSignalSpy Toggled(Group.Button(2), &QRadioButton::toggled);
    Group.SetItemIndex(2);
    EXPECT_EQ(Group.ItemIndex(), 2);
    // Qt refuses setChecked(false) on the checked button of an exclusive group, so going back to
    // -1 takes more than that one call.
    Group.SetItemIndex(-1);
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_FALSE(Group.Button(2)->isChecked());
    EXPECT_EQ(Clicked.count(), 0);
    EXPECT_EQ(Toggled.count(), 0) << "setting the index fires no button's event either";

    // Starts from a checked button, so that the click has one to release.
    Group.SetItemIndex(1);
    // On its circle: a wide column's button takes clicks only on its circle and text.
    QTest::mouseClick(Group.Button(4), Qt::LeftButton, {}, QPoint(6, Group.Button(4)->height() / 2));
    EXPECT_EQ(Group.ItemIndex(), 4);
    EXPECT_FALSE(Group.Button(1)->isChecked());
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked.at(0).at(0).toInt(), 4);

    // The new list is shorter than the old index 4, and replacing the items leaves none checked.
    Group.SetItems({QStringLiteral("不变"), QStringLiteral("#1")});
    EXPECT_EQ(Group.Count(), 2);
    EXPECT_EQ(Group.ItemIndex(), -1);
}

TEST(DialogControlsTest, LabeledEditLabelFollowsItsEdit)
{
    QWidget Form;
    Form.resize(400, 200);
    TQXLabeledEdit Above(&Form, QStringLiteral("ledTempo"), QStringLiteral("速度"), QRect(20, 60, 80, 22));
    TQXLabeledEdit Left(&Form, QStringLiteral("ledCount"), QStringLiteral("次数："), QRect(200, 60, 80, 22),
                        TQXLabeledEdit::lpLeft, 4);
    QLabel* LabelAbove = Form.findChild<QLabel*>(QStringLiteral("ledTempo_Label"));
    QLabel* LabelLeft = Form.findChild<QLabel*>(QStringLiteral("ledCount_Label"));
    // Fatal, since both labels are dereferenced from here on.
    ASSERT_TRUE(LabelAbove && LabelLeft);
    EXPECT_EQ(LabelAbove->buddy(), &Above);
    Form.show();

    const auto CheckPlaced = [&] {
        EXPECT_EQ(LabelAbove->geometry().left(), Above.geometry().left());
        // bottom() is the last row inside the label, so the extra 1 steps over it: with a gap of
        // 3, a label ending on row 56 belongs to an edit at 60.
        EXPECT_EQ(LabelAbove->geometry().bottom() + 3 + 1, Above.geometry().top());
        EXPECT_EQ(LabelLeft->geometry().right() + 4 + 1, Left.geometry().left());
        EXPECT_EQ(LabelLeft->geometry().center().y(), Left.geometry().center().y());
        // The label must grow with its text while its right edge stays beside the edit, so it has
        // to extend to the left.
        EXPECT_GE(LabelLeft->width(), LabelLeft->fontMetrics().horizontalAdvance(LabelLeft->text()));
    };
    CheckPlaced();
    // No events are processed between these moves and the check, so the labels have to follow at
    // once.
    Above.move(40, 100);
    Left.setGeometry(220, 120, 80, 30);
    CheckPlaced();
    // A larger form font widens the label; a longer caption too.
    QFont Big = Form.font();
    Big.setPixelSize(24);
    Form.setFont(Big);
    CheckPlaced();
    Left.SetCaption(QStringLiteral("重复的次数："));
    CheckPlaced();

    Above.setEnabled(false);
    EXPECT_FALSE(LabelAbove->isEnabled());
    Above.setEnabled(true);
    EXPECT_TRUE(LabelAbove->isEnabled());
    Above.hide();
    EXPECT_FALSE(LabelAbove->isVisible());
    Above.show();
    EXPECT_TRUE(LabelAbove->isVisible());

    // Hidden before its form is shown, the label stays hidden with it.
    QWidget Second;
    TQXLabeledEdit Hidden(&Second, QStringLiteral("ledHidden"), QStringLiteral("隐藏"), QRect(20, 40, 60, 22));
    // Showing a parent shows the children that were not hidden explicitly, so hiding the edit must
    // hide its label explicitly too.
    Hidden.hide();
    Second.show();
    EXPECT_FALSE(Hidden.EditLabel()->isVisible());
}

TEST(DialogControlsTest, ImageBoxShowsItsPicture)
{
    QWidget Form;
    TQXImageBox Box(&Form, QStringLiteral("imgPreview"), QRect(10, 10, 60, 40));
    ASSERT_EQ(Box.Picture().size(), QSize(60, 40));
    EXPECT_EQ(Box.grab().toImage().pixelColor(30, 20), QColor(Qt::white)) << "white before anything is drawn";
    Box.Picture().fill(Qt::white);
    for (int y = 5; y < 15; ++y)
        for (int x = 40; x < 50; ++x)
            Box.Picture().setPixelColor(x, y, Qt::red);
    // Writing into the picture does not tell the widget that anything changed, so the repaint is
    // asked for.
    Box.update();
    const QImage Shown = Box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Shown.pixelColor(45, 10), QColor(Qt::red));
    EXPECT_EQ(Shown.pixelColor(10, 30), QColor(Qt::white));

    QSignalSpy Clicked(&Box, &TQXImageBox::Clicked);
    QTest::mouseClick(&Box, Qt::LeftButton);
    // The count stays 1 after this click, so the right button is not reported.
    QTest::mouseClick(&Box, Qt::RightButton);
    EXPECT_EQ(Clicked.count(), 1);
}

TEST(DialogControlsTest, SpeedButtonsOfAGroupStayDownOneAtATime)
{
    QWidget Form;
    TQXSpeedButton A(&Form, QStringLiteral("sbtnA"), QStringLiteral("全升"), QRect(0, 0, 40, 22));
    TQXSpeedButton B(&Form, QStringLiteral("sbtnB"), QStringLiteral("全降"), QRect(40, 0, 40, 22));
    TQXSpeedButton Other(&Form, QStringLiteral("sbtnOther"), QStringLiteral("常用"), QRect(80, 0, 40, 22));
    QWidget Elsewhere;
    TQXSpeedButton Far(&Elsewhere, QStringLiteral("sbtnFar"), QStringLiteral("远"), QRect(0, 0, 40, 22));
    for (TQXSpeedButton* b : {&A, &B, &Far})
        b->SetGroupIndex(1);
    Other.SetGroupIndex(2);
    Form.show();

    QTest::mouseClick(&A, Qt::LeftButton);
    Other.SetDown(true);
    Far.SetDown(true);
    EXPECT_TRUE(A.Down());
    QTest::mouseClick(&B, Qt::LeftButton);
    EXPECT_TRUE(B.Down());
    EXPECT_FALSE(A.Down()) << "B releases A";
    EXPECT_TRUE(Other.Down()) << "another group stays";
    EXPECT_TRUE(Far.Down()) << "a group lives within one parent";

    // B is already down, so this click would release it if the group allowed that.
    QTest::mouseClick(&B, Qt::LeftButton);
    EXPECT_TRUE(B.Down()) << "a down button stays down unless the group allows all up";
    B.SetAllowAllUp(true);
    QTest::mouseClick(&B, Qt::LeftButton);
    EXPECT_FALSE(B.Down());
}

TEST(DialogControlsTest, SpeedButtonDropsItsMenuBelowItself)
{
    QWidget Form;
    Form.resize(200, 100);
    TQXSpeedButton Help(&Form, QStringLiteral("sbtnHelp"), QStringLiteral("帮助"), QRect(20, 30, 50, 22));
    QMenu Menu;
    QAction* Item = Menu.addAction(QStringLiteral("说明"));
    Help.SetDropDownMenu(&Menu);
    Form.show();
    QSignalSpy Chosen(Item, &QAction::triggered);

    QPoint ShownAt;
    // Set before the click, because a menu may run its own event loop until it closes; the timer
    // then fires inside that loop, notes the position and hides the menu.
    QTimer::singleShot(50, [&] {
        // The point (-1, -1) records that no menu was visible when the timer fired.
        ShownAt = Menu.isVisible() ? Menu.pos() : QPoint(-1, -1);
        Menu.hide();
    });
    QTest::mouseClick(&Help, Qt::LeftButton);
    // Gives the 50 ms timer time to fire when the click returns at once.
    QTest::qWait(100);
    EXPECT_EQ(ShownAt, Help.mapToGlobal(QPoint(0, Help.height())));
    EXPECT_EQ(Chosen.count(), 0);
}
