// The floating palette: the messages its buttons, menus and pages post to the main window, the
// keys and favourite operations it asks of the host, the collapsing of its panels, the
// rebuilding of the favourites' buttons, and its texts.

#include "foundation/TQXMyUtilsWindows.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4GlyphButtonGroup.h"
#include "ui/TZvk4PageControlCoreSymbol.h"
#include "ui/ZvkMainFormMessages.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Sends clicks, keys and menu triggers to a freshly built palette and checks where each one comes
// out. There are three outlets: the PostMessageToMain signal, recorded by a spy and read back as
// message triples; the keys, favourite calls and draw counts kept by a fake host; and the help
// texts caught by a message hook. Many tests also check that the outlets not meant to be used
// stayed empty. The fixture fills the host before it builds the palette, because the palette reads
// from the host while it is being built.
struct TPosted
{
    int Message;
    qint64 WParam;
    qint64 LParam;
    // Lets whole lists of messages be compared at once, so order, count and all three values are
    // checked together.
    bool operator==(const TPosted&) const = default;
};

// Used by GoogleTest to print the triples when a comparison fails. It has to stay in the namespace
// of TPosted to be found there.
std::ostream& operator<<(std::ostream& AOut, const TPosted& APosted)
{
    return AOut << "(" << APosted.Message << ", " << APosted.WParam << ", " << APosted.LParam << ")";
}

class FloatToolTest : public ::testing::Test
{
protected:
    // The order matters: font, hook and host data must be in place before the palette is built,
    // since its constructor already draws the percussion buttons and checks the host's current
    // group. The spy comes last and so records nothing from construction.
    void SetUp() override
    {
        FFont.emplace();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        for (int i = 0; i < TZvk4FormFloatTool::cFavoriteCount; ++i)
        {
            FHost.FavoriteKeyNames << QString(QChar(i < 10 ? u'0' + (i + 1) % 10 : u'A' + i - 10));
            // The number is counted from 1 and padded to two digits, so index 5 gives "#06".
            FHost.DrumPitchHints << QStringLiteral("#%1: 锣鼓经").arg(i + 1, 2, 10, QLatin1Char('0'));
        }
        // Only the first favourite gets a name, which leaves the other buttons to show the text
        // for an empty one.
        FHost.FavoriteSymbolNames << QStringLiteral("延长记号");
        FHost.FavoriteKeyGroup = 1;
        FTool.emplace();
        FSpy.emplace(&*FTool, &TZvk4FormFloatTool::PostMessageToMain);
    }
    // Undoes SetUp backwards. The global pointer is dropped before the palette it may point to,
    // the hook is cleared because it captures this fixture, and the font goes after the palette
    // that draws with it. Resetting an optional that a test has already emptied does nothing.
    void TearDown() override
    {
        FloatTool_SetGlobal(nullptr);
        FSpy.reset();
        FTool.reset();
        TQXMyUtilsWindows::MessageHook = nullptr;
        FFont.reset();
    }

    // Turns each recorded emission, a list of three variants, into one triple without emptying the
    // spy. Tests that expect silence from start to end use this one.
    QList<TPosted> Posted() const
    {
        QList<TPosted> posted;
        for (const QList<QVariant>& args : *FSpy)
            posted << TPosted{args.at(0).toInt(), args.at(1).toLongLong(), args.at(2).toLongLong()};
        return posted;
    }
    // What was posted since the last call.
    QList<TPosted> TakePosted()
    {
        // Copied before the spy is cleared, so each check sees only what followed the previous
        // one.
        const QList<TPosted> posted = Posted();
        FSpy->clear();
        return posted;
    }
    // Depth-first search by exact text, including any "…" at the end. An entry is compared before
    // its own submenu is entered, so a submenu's title is found ahead of its contents. Returns
    // null when nothing matches.
    static QAction* ItemOf(QMenu* AMenu, const QString& AText)
    {
        for (QAction* action : AMenu->actions())
        {
            if (action->text() == AText)
                return action;
            if (action->menu())
                if (QAction* inner = ItemOf(action->menu(), AText))
                    return inner;
        }
        return nullptr;
    }
    // Finds a child at any depth by object name, or returns null.
    QWidget* Named(const QString& AName) const { return FTool->findChild<QWidget*>(AName); }

    TFakeDialogHost FHost;
    // Optionals, so that SetUp and TearDown decide the order in which these are built and
    // destroyed, and a test can destroy the palette early.
    std::optional<TTestMusicFont> FFont;
    std::optional<TZvk4FormFloatTool> FTool;
    std::optional<QSignalSpy> FSpy;
    QStringList Messages;
};

// A note button posts one message on press and another on release; the other kind posts a single
// message for the whole click.
enum TButtonKind
{
    bkNote,
    bkOther,
};

// One expected button. Name is a plain pointer, so the text behind it must outlive the row.
struct TStandardRow
{
    int Tag;
    const char* Name;
    TButtonKind Kind;
};

} // namespace

TEST_F(FloatToolTest, EveryStandardButtonPostsItsTag)
{
    QList<TStandardRow> rows = {
        {21, "sbtn0", bkOther},           {25, "sbtnToggleDVGroup", bkOther}, {26, "sbtnBarline", bkOther},
        {28, "sbtnRightline", bkOther},   {29, "sbtnAccidental", bkOther},    {30, "sbtnUnderline", bkOther},
        {31, "sbtnRightDot", bkOther},    {37, "sbtnBackSapce", bkOther},     {40, "sbtnAddOrRemoveArc", bkOther},
        {77, "sbtn4th", bkOther},         {78, "sbtn2th", bkOther},           {79, "sbtn2thDot", bkOther},
        {80, "sbtn1th", bkOther},         {81, "sbtn4thDot", bkOther},        {82, "sbtn8th", bkOther},
        {83, "sbtn16th", bkOther},        {84, "sbtn32th", bkOther},          {85, "sbtn8thDot", bkOther},
        {91, "sbtnOctaveUp", bkOther},    {92, "sbtnOctaveDown", bkOther},    {93, "sbtnReturn", bkOther},
        {94, "sbtnX", bkOther},           {95, "sbtnKuoHaoLeft", bkOther},    {96, "sbtnKuoHaoRight", bkOther},
    };
    // The notes: low 0.., middle 7.., high 14.., two octaves down 60.., two octaves up 70...
    const struct
    {
        // Tag of the register's digit 1; the digits 2 to 7 follow on consecutively.
        int FirstTag;
        const char* Suffix;
    } registers[] = {{0, "d"}, {7, ""}, {14, "g"}, {60, "dd"}, {70, "gg"}};
    // Owns the generated names that the rows point into, so it is filled completely first and left
    // alone afterwards.
    QList<QByteArray> names;
    for (const auto& reg : registers)
        for (int digit = 1; digit <= 7; ++digit)
            names << QByteArray("sbtn") + QByteArray::number(digit) + reg.Suffix;
    // Seven names per register: i = 23 gives register 3 and offset 2, hence tag 62 for "sbtn3dd".
    for (int i = 0; i < names.size(); ++i)
        rows << TStandardRow{registers[i / 7].FirstTag + i % 7, names[i].constData(), bkNote};

    for (const TStandardRow& row : rows)
    {
        SCOPED_TRACE(row.Name);
        QAbstractButton* button = FTool->StandardButton(row.Tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(row.Name));
        EXPECT_FALSE(button->toolTip().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        // The whole list is compared, so an extra or missing message fails as well as a wrong tag.
        if (row.Kind == bkNote)
            EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, row.Tag, 0},
                                                    {MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, row.Tag, 0}}));
        else
            EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, row.Tag, 0}}));
    }
    EXPECT_TRUE(FHost.SentKeys.isEmpty());
    // Nothing else on the page posts: the four arrows are the only other buttons with tags.
    int tagged = 0;
    // Having a tag property is what marks a button as one of the palette's commands; untagged
    // buttons such as the help button are passed over.
    for (QAbstractButton* button : FTool->PageControlEditMode()->widget(0)->findChildren<QAbstractButton*>())
        if (button->property("tag").isValid())
            ++tagged;
    // 24 other buttons and 35 notes make 59 rows, and the arrows bring it to 63. A new tagged
    // button on this page fails here until a row is added for it.
    EXPECT_EQ(tagged, rows.size() + 4);
}

TEST_F(FloatToolTest, MiddleOneIsPressedThenReleased)
{
    QAbstractButton* button = FTool->findChild<QAbstractButton*>(QStringLiteral("sbtn1"));
    ASSERT_NE(button, nullptr);
    // Press and release are sent apart to show that the first message goes out while the button is
    // still held, not together with the second at the end of the click.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 7, 0}}));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, 7, 0}}));
}

TEST_F(FloatToolTest, StandardArrowsSendKeysWithShiftWhenTicked)
{
    // The key codes do not follow the tags: up, tag 87, sends 38, while left, tag 89, sends 37.
    const struct
    {
        const char* Name;
        int Tag;
        TZvkVirtualKey Key;
    } rows[] = {{"sbtnUp_Standard", 87, 38}, {"sbtnDown_Standard", 88, 40}, {"sbtnLeft_Standard", 89, 37},
                {"sbtnRight_Standard", 90, 39}};
    auto* shift = qobject_cast<QAbstractButton*>(Named(QStringLiteral("chkShiftSelection")));
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->text(), QStringLiteral("Shift (选区)"));
    // Unticked is tried first, then ticked, so the box must be read at each click and not just
    // once.
    for (const bool bShift : {false, true})
    {
        shift->setChecked(bShift);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(testing::Message() << row.Name << " shift " << bShift);
            QAbstractButton* button = FTool->StandardButton(row.Tag);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->objectName(), QString::fromLatin1(row.Name));
            // Emptied before every click, so entry 0 below belongs to this arrow.
            FHost.SentKeys.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(FHost.SentKeys.size(), 1);
            EXPECT_EQ(FHost.SentKeys[0].Key, row.Key);
            EXPECT_EQ(FHost.SentKeys[0].Shift, bShift ? cZvkShiftState_Shift : 0);
        }
    }
    // These arrows speak to the host directly and post nothing, unlike the rest of the tagged
    // buttons on the page.
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, KeysPressedOnThePaletteGoToTheHost)
{
    // The Ctrl key itself is pressed first, as a keyboard does.
    QTest::keyClick(&*FTool, Qt::Key_A, Qt::ControlModifier);
    // Qt normally uses Tab to move the focus, so this shows that the palette passes it on instead.
    // It carries no modifier.
    QTest::keyClick(&*FTool, Qt::Key_Tab);
    QList<QPair<int, int>> sent;
    for (const TFakeDialogHost::TSentKey& key : FHost.SentKeys)
        sent << qMakePair(int(key.Key), key.Shift);
    // Three entries for two key clicks: the Ctrl press counts as a key of its own, and releases
    // are not passed on.
    EXPECT_EQ(sent, (QList<QPair<int, int>>{{ZvkVK::Control, cZvkShiftState_Ctrl},
                                            {'A', cZvkShiftState_Ctrl},
                                            {ZvkVK::Tab, 0}}));
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, PageChangePostsTheEditMode)
{
    // Each page differs from the one before, because QTabWidget signals nothing when the index
    // stays the same. Turning to page 1 also builds its buttons, which must add no message.
    for (const int page : {2, 3, 1, 0})
    {
        FTool->PageControlEditMode()->setCurrentIndex(page);
        EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageControlChange, page, 0}}));
    }
}

TEST_F(FloatToolTest, OtherPagesArrowsPostTheirPagesMessage)
{
    // Edit mode 0 is left out, since its arrows send keys to the host. Here the pages share the
    // tags 1 to 4 and are told apart by the message alone.
    const struct
    {
        int EditMode;
        int Message;
    } pages[] = {{1, MyWM_FloatToolPageExtend_Change_ButtonClick},
                 {2, MyWM_FloatToolPagePage_Change_ButtonClick},
                 {3, MyWM_FloatToolPageLayout_Change_ButtonClick}};
    for (const auto& page : pages)
        for (int tag = 1; tag <= 4; ++tag)
        {
            SCOPED_TRACE(testing::Message() << page.EditMode << " " << tag);
            QAbstractButton* arrow = FTool->ArrowButton(page.EditMode, tag);
            ASSERT_NE(arrow, nullptr);
            QTest::mouseClick(arrow, Qt::LeftButton);
            EXPECT_EQ(TakePosted(), (QList<TPosted>{{page.Message, tag, 0}}));
        }
    EXPECT_TRUE(FHost.SentKeys.isEmpty());
}

TEST_F(FloatToolTest, AdjustmentChoicesStartAtTheirFirstItem)
{
    for (const int mode : {1, 2, 3})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(FTool->FineOrBiggerIndex(mode), 0);
        EXPECT_EQ(FTool->PositionOrSizeIndex(mode), 0);
    }
    // The standard page has no such choice, which is reported as -1 and not as a first item.
    EXPECT_EQ(FTool->FineOrBiggerIndex(0), -1);
    // findChildren returns siblings in the order they were added, so index 1 is the second choice;
    // its text is checked before it is clicked.
    const QList<QRadioButton*> coarse =
        FTool->findChild<QWidget*>(QStringLiteral("rdgFineOrBigger_Layout"))->findChildren<QRadioButton*>();
    ASSERT_EQ(coarse.size(), 2);
    EXPECT_EQ(coarse[1]->text(), QStringLiteral("粗调"));
    coarse[1]->click();
    EXPECT_EQ(FTool->FineOrBiggerIndex(3), 1);
    // The choice made on page 3 must not spill over to page 2: each page keeps its own.
    EXPECT_EQ(FTool->FineOrBiggerIndex(2), 0);
}

// Triggers the entries without opening the menus. The entry's tag travels as LParam, while WParam
// names the button that owns the menu.
TEST_F(FloatToolTest, MenusPostTheirItemTags)
{
    const struct
    {
        QMenu* Menu;
        int Message;
        int WParam;
        // Tag 3 is missing from the first list because "加载" in that menu opens a submenu of
        // groups, covered by the next test, and posts nothing itself.
        QList<int> Tags;
    } menus[] = {
        {FTool->FavoriteKeysMenu(), MyWM_FloatToolPageExtend_Change_ButtonClick, 5, {0, 1, 2, 4, 5}},
        {FTool->FavoriteDrumPitchMenu(), MyWM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, {0, 1, 2, 3, 4, 5}},
    };
    // Indexed by tag, so the order of these texts is part of the check.
    const QString items[] = {QStringLiteral("示范用例"), QStringLiteral("全部清空"), QStringLiteral("保存"),
                             QStringLiteral("加载"), QStringLiteral("从文档加载"), QStringLiteral("使用小按钮")};
    for (const auto& menu : menus)
        for (const int tag : menu.Tags)
        {
            SCOPED_TRACE(testing::Message() << menu.Message << " " << tag);
            QAction* item = ItemOf(menu.Menu, items[tag]);
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(TakePosted(), (QList<TPosted>{{menu.Message, menu.WParam, tag}}));
        }
    // The main window switches the size; the item only asks for it.
    EXPECT_FALSE(FTool->SmallSizeButton_ForFavoriteKeys());
    EXPECT_TRUE(FHost.FavoriteCalls.isEmpty());
}

TEST_F(FloatToolTest, FavoriteKeysGroupsLoadAndCheckTheirItem)
{
    QAction* load = ItemOf(FTool->FavoriteKeysMenu(), QStringLiteral("加载"));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load->menu(), nullptr);
    const QList<QAction*> groups = load->menu()->actions();
    ASSERT_EQ(groups.size(), 4);
    // The host's current group is checked from the start.
    EXPECT_TRUE(groups[1]->isChecked());
    // Group 2 is chosen twice to show that a loaded group can be loaded again and stays checked,
    // where a plain checkable entry would switch itself off.
    for (const int group : {2, 2, 0})
    {
        groups[group]->trigger();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(groups[i]->isChecked(), i == group) << group << " " << i;
    }
    // Another group loaded elsewhere is checked when the menu opens.
    FHost.FavoriteKeyGroup = 3;
    // Emitted by hand in place of opening the submenu, which is when the palette asks the host for
    // its group again.
    emit load->menu()->aboutToShow();
    EXPECT_TRUE(groups[3]->isChecked());
    EXPECT_FALSE(groups[0]->isChecked());
    // Three loads for three triggers: refreshing the check mark for group 3 must not load
    // anything.
    EXPECT_EQ(FHost.FavoriteCalls, (QStringList{QStringLiteral("FavoriteKey_LoadFromGroup(2)"),
                                                QStringLiteral("FavoriteKey_LoadFromGroup(2)"),
                                                QStringLiteral("FavoriteKey_LoadFromGroup(0)")}));
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, MenuItemsWithoutTagsAskTheHostOrHelp)
{
    // These entries call the host at once instead of posting a message, so they appear in its call
    // log in the order triggered.
    ItemOf(FTool->FavoriteDrumPitchMenu(), QStringLiteral("添加外部锣鼓经…"))->trigger();
    ItemOf(FTool->FavoriteDrumPitchMenu(), QStringLiteral("添加内部锣鼓经…"))->trigger();
    EXPECT_EQ(FHost.FavoriteCalls,
              (QStringList{QStringLiteral("Operation_AppendFavoriteDrumPitchItem_External_WithDialog()"),
                           QStringLiteral("Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog()")}));
    ItemOf(FTool->FavoriteKeysMenu(), QStringLiteral("添加符号…"))->trigger();
    qobject_cast<QAbstractButton*>(Named(QStringLiteral("btnHelp_DrumPitch")))->click();
    qobject_cast<QAbstractButton*>(Named(QStringLiteral("btnHelp_FavoriteKeys")))->click();
    // The three texts must arrive in click order, which also shows that no entry opens the help of
    // another.
    EXPECT_EQ(Messages, (QStringList{TZvk4FormFloatTool::HelpText_AddFavoriteKeys(),
                                     TZvk4FormFloatTool::HelpText_FavoriteDrumPitch(),
                                     TZvk4FormFloatTool::HelpText_FavoriteKeys()}));
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, ExtendPageIsBuiltWhenFirstShown)
{
    // Null until the page is first needed; callers have to build or show the page before they use
    // either group.
    EXPECT_EQ(FTool->PageControlExtendCoreSymbols(), nullptr);
    EXPECT_EQ(FTool->FavoriteKeysButtons(), nullptr);
    EXPECT_EQ(FHost.FavoriteKeyDraws, 0);
    // The percussion buttons sit on the standard page, so they are drawn during construction, once
    // each.
    EXPECT_EQ(FHost.DrumPitchDraws, TZvk4FormFloatTool::cFavoriteCount);
    FTool->PageControlEditMode()->setCurrentIndex(1);
    ASSERT_NE(FTool->PageControlExtendCoreSymbols(), nullptr);
    ASSERT_NE(FTool->FavoriteKeysButtons(), nullptr);
    EXPECT_EQ(FHost.FavoriteKeyDraws, TZvk4FormFloatTool::cFavoriteCount);
    // Shown again: nothing is built twice.
    FTool->PageControlEditMode()->setCurrentIndex(0);
    FTool->PageControlEditMode()->setCurrentIndex(1);
    // The count has not moved, so coming back to the page reuses the buttons.
    EXPECT_EQ(FHost.FavoriteKeyDraws, TZvk4FormFloatTool::cFavoriteCount);
}

TEST_F(FloatToolTest, ExternalCharacterPostsItsTabAndIndex)
{
    // Builds the page without turning to it, so no page message gets in ahead of the ones checked
    // below.
    FTool->EnsureExtendPageBuilt();
    auto* pages = FTool->findChild<QTabWidget*>(QStringLiteral("PageControlExtendExternalSymbols"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("特殊文字3"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("特殊文字4"));
    TZvk4GlyphButtonGroup* second = FTool->ExternalButtons(1);
    ASSERT_NE(second, nullptr);
    // One button for each character from code 33 to 126, which makes 94. Index 2 is therefore code
    // 35, "#", and index 93 is code 126, "~".
    EXPECT_EQ(second->ButtonCount(), 94);
    EXPECT_EQ(FTool->ExternalButtons(0)->ButtonCount(), 94);
    EXPECT_EQ(second->Button(2)->toolTip(), QStringLiteral("# (ASCII = 35 (x23))"));
    EXPECT_EQ(second->Button(93)->toolTip(), QStringLiteral("~ (ASCII = 126 (x7E))"));
    QTest::mouseClick(second->Button(2), Qt::LeftButton);
    // WParam is the tab and LParam the index within it, so equal indexes on the two tabs remain
    // distinct.
    EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 1, 2}}));
    // A later rebuild replaces only the images.
    const QPointer<TZvk4GlyphButtonGroup> kept = second;
    FTool->UpdateExtendSymbolButtons_External();
    // The guarded pointer would have turned null if the group had been deleted, so code holding
    // the group may keep it across this update.
    EXPECT_EQ(kept.data(), FTool->ExternalButtons(1));
    EXPECT_EQ(pages->count(), 2);
}

// LParam carries two values: the index in the upper 16 bits and the code point in the lower 16.
// Index 221, hex DD, with F6DD gives 0x00DDF6DD.
TEST_F(FloatToolTest, CoreSymbolPostsGroupAndIndexWithCodePoint)
{
    FTool->EnsureExtendPageBuilt();
    TZvk4PageControlCoreSymbol* core = FTool->PageControlExtendCoreSymbols();
    ASSERT_NE(core, nullptr);
    const struct
    {
        int Group;
        int Index;
        int Unicode;
    } rows[] = {{esgiStaff, 221, 0xF6DD}, {esgiGeneral1, 30, 0xF002}};
    for (const auto& row : rows)
    {
        QTest::mouseClick(core->Button(row.Group, row.Index), Qt::LeftButton);
        EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, row.Group,
                                                 (row.Index << 16) | row.Unicode}}));
    }
}

TEST_F(FloatToolTest, FavouritesPostTheirIndexAndShowTheHostsHints)
{
    FTool->EnsureExtendPageBuilt();
    QTest::mouseClick(FTool->DrumPitchButtons()->Button(5), Qt::LeftButton);
    QTest::mouseClick(FTool->FavoriteKeysButtons()->Button(35), Qt::LeftButton);
    // Both favourites send 0 as WParam and their index as LParam; only the message tells them
    // apart.
    EXPECT_EQ(TakePosted(),
              (QList<TPosted>{{MyWM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 5},
                              {MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 35}}));
    EXPECT_EQ(FTool->DrumPitchButtons()->Button(5)->toolTip(), QStringLiteral("#06: 锣鼓经"));
    // The position in the hint counts from 1, and the shortcut comes from the host's key names:
    // index 35 is number 36 with key "Z". Having no name, it shows the empty text.
    EXPECT_EQ(FTool->FavoriteKeysButtons()->Button(0)->toolTip(), QStringLiteral("延长记号\n序号: 1, 对应快捷键: 1"));
    EXPECT_EQ(FTool->FavoriteKeysButtons()->Button(35)->toolTip(), QStringLiteral("(空)\n序号: 36, 对应快捷键: Z"));
}

TEST_F(FloatToolTest, FavouriteSymbolsShowTheirKeyInBlue)
{
    FTool->EnsureExtendPageBuilt();
    // Blue pixels in the image's top-left corner, where the key name is written.
    const auto blueInCorner = [](QAbstractButton* AButton) {
        const QImage image = AButton->icon().pixmap(AButton->iconSize()).toImage();
        int blue = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
            {
                const QRgb c = image.pixel(x, y);
                // Demands a strong blue with little red and green, so black glyph ink and grey
                // edges are not counted.
                if (qAlpha(c) > 128 && qBlue(c) > 160 && qRed(c) < 100 && qGreen(c) < 100)
                    ++blue;
            }
        return blue;
    };
    EXPECT_GT(blueInCorner(FTool->FavoriteKeysButtons()->Button(10)), 0);
    // Percussion buttons have no shortcut, so the same corner must be free of blue.
    EXPECT_EQ(blueInCorner(FTool->DrumPitchButtons()->Button(10)), 0);
    // With the names gone, a redraw has to lose the blue, which ties the colour to the key name
    // and not to the symbol's picture.
    FHost.FavoriteKeyNames.clear();
    FTool->UpdateExtendSymbolButtons_FavoriteKeys();
    EXPECT_EQ(blueInCorner(FTool->FavoriteKeysButtons()->Button(10)), 0);
}

TEST_F(FloatToolTest, FavoriteRightClickMenuActsOnThatButton)
{
    FTool->EnsureExtendPageBuilt();
    // -1 stands for no right click so far.
    EXPECT_EQ(FTool->FavoriteKeysMouseRight_ButtonIndex(), -1);
    // The press alone is enough to open the menu, and control returns while the menu is still up.
    QTest::mousePress(FTool->FavoriteKeysButtons()->Button(7), Qt::RightButton);
    EXPECT_EQ(FTool->FavoriteKeysMouseRight_ButtonIndex(), 7);
    QMenu* popup = FTool->FavoriteKeysPopupMenu();
    EXPECT_TRUE(popup->isVisible());
    // The remembered index has to survive the closing of the menu, because the entries are
    // triggered only afterwards and still act on button 7.
    popup->hide();
    for (const QString& item : {QStringLiteral("添加此符号到乐谱"), QStringLiteral("替换成乐谱中的高亮符号"),
                                QStringLiteral("清空该符号"), QStringLiteral("保存该组符号"), QStringLiteral("更多命令…")})
        ItemOf(popup, item)->trigger();
    // Four calls for five entries: the last one only shows a message and never reaches the host.
    EXPECT_EQ(FHost.FavoriteCalls,
              (QStringList{QStringLiteral("Operation_FavoriteKey_AddSymbol_FromItemIndex(7)"),
                           QStringLiteral("Operation_FavoriteKey_SetItem_FromHighlight(7)"),
                           QStringLiteral("FavoriteKey_ClearItem(7)"), QStringLiteral("FavoriteKey_SaveToFile()")}));
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("更多命令和帮助，可以点击下方的“操作”按钮，以及“帮助”按钮。")}));
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, HidingPostsItsMessage)
{
    FTool->show();
    // Drops whatever showing the window posted, so that only the hiding is checked.
    FSpy->clear();
    FTool->hide();
    EXPECT_EQ(TakePosted(), (QList<TPosted>{{MyWM_FloatToolFormHide, 0, 0}}));
}

TEST_F(FloatToolTest, StandardPanelsCollapseByTheirRules)
{
    TZvk4CategoryPanel* notes = FTool->Panel(QStringLiteral("音符"));
    TZvk4CategoryPanel* drums = FTool->Panel(QStringLiteral("锣鼓经收藏夹"));
    TZvk4CategoryPanel* move = FTool->Panel(QStringLiteral("移动调整"));
    ASSERT_TRUE(notes && drums && move);
    QWidget* outerRow = Named(QStringLiteral("sbtn1dd"));
    QWidget* middleRow = Named(QStringLiteral("sbtn1"));
    // Visibility is asked relative to the notes panel because the palette is never shown in this
    // test; isVisible() would be false for every button.
    const auto state = [&] {
        return QList<bool>{notes->Expanded(), drums->Expanded(), move->Expanded(), outerRow->isVisibleTo(notes),
                           middleRow->isVisibleTo(notes)};
    };
    // notes, drums, move expanded; the outer octaves (full notes panel); the middle row.
    EXPECT_EQ(state(), (QList<bool>{true, false, false, true, true}));
    // The steps build on one another: each row gives the state after its click on top of the
    // previous row's, so they cannot be reordered or run singly.
    const struct
    {
        TZvk4CategoryPanel* Clicked;
        QList<bool> After;
    } steps[] = {
        {notes, {false, true, true, false, false}}, // collapsing the notes expands the other two
        {notes, {true, true, true, false, true}},   // notes back, compact
        {drums, {true, false, true, false, true}},  // one other still open: compact
        {move, {true, false, false, true, true}},   // both others closed: full
        {drums, {true, true, false, false, true}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.Clicked->Caption().toStdString());
        QTest::mouseClick(step.Clicked->CaptionBar(), Qt::LeftButton);
        EXPECT_EQ(state(), step.After);
    }
}

TEST_F(FloatToolTest, ExtendPanelsOpenOneAtATime)
{
    TZvk4CategoryPanel* favorites = FTool->Panel(QStringLiteral("符号收藏夹"));
    TZvk4CategoryPanel* external = FTool->Panel(QStringLiteral("外部符号"));
    TZvk4CategoryPanel* core = FTool->Panel(QStringLiteral("内部符号(扩展符号)"));
    TZvk4CategoryPanel* adjust = FTool->Panel(QStringLiteral("调整高亮符号的位置和大小"));
    ASSERT_TRUE(favorites && external && core && adjust);
    // The first three flags are the panels that exclude one another; the last one moves
    // independently of them.
    const auto state = [&] {
        return QList<bool>{favorites->Expanded(), external->Expanded(), core->Expanded(), adjust->Expanded()};
    };
    EXPECT_EQ(state(), (QList<bool>{false, false, true, true}));
    QTest::mouseClick(external->CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(state(), (QList<bool>{false, true, false, true}));
    QTest::mouseClick(favorites->CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(state(), (QList<bool>{true, false, false, true}));
    // Closing the open panel opens no other in its place, so all three may be closed at once.
    QTest::mouseClick(favorites->CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(state(), (QList<bool>{false, false, false, true}));
    QTest::mouseClick(adjust->CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(state(), (QList<bool>{false, false, false, false}));
}

TEST_F(FloatToolTest, ShowingAFavouritesPanelArrangesItsPage)
{
    // One call turns the page, builds its buttons and opens the right panel, from whatever state
    // the palette was in.
    FTool->ShowFavoriteKeysPanel();
    EXPECT_EQ(FTool->PageControlEditMode()->currentIndex(), 1);
    EXPECT_NE(FTool->FavoriteKeysButtons(), nullptr);
    EXPECT_TRUE(FTool->Panel(QStringLiteral("符号收藏夹"))->Expanded());
    EXPECT_FALSE(FTool->Panel(QStringLiteral("外部符号"))->Expanded());
    EXPECT_FALSE(FTool->Panel(QStringLiteral("内部符号(扩展符号)"))->Expanded());
    EXPECT_TRUE(FTool->Panel(QStringLiteral("调整高亮符号的位置和大小"))->Expanded());

    // Sets up the opposite of what is wanted: the click closes the notes and opens the percussion,
    // which the next line closes again. The call below then has to open both.
    QTest::mouseClick(FTool->Panel(QStringLiteral("音符"))->CaptionBar(), Qt::LeftButton);
    FTool->Panel(QStringLiteral("锣鼓经收藏夹"))->SetExpanded(false);
    FTool->ShowFavoriteDrumPitchPanel();
    EXPECT_EQ(FTool->PageControlEditMode()->currentIndex(), 0);
    EXPECT_TRUE(FTool->Panel(QStringLiteral("音符"))->Expanded());
    EXPECT_TRUE(FTool->Panel(QStringLiteral("锣鼓经收藏夹"))->Expanded());
    // The notes come back in their compact form, without the outer octaves, because the percussion
    // panel is open beside them.
    EXPECT_FALSE(Named(QStringLiteral("sbtn1gg"))->isVisibleTo(&*FTool));
    // Turned by the main window's request, not by the user: no edit-mode message.
    EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FloatToolTest, TheProgramsPaletteIsShownWithItsFavourites)
{
    FloatTool_ShowFavoriteKeysPanel(); // none yet: nothing happens
    // From here on the free functions act on this palette. It is only pointed to; the fixture
    // still owns it.
    FloatTool_SetGlobal(&*FTool);
    ASSERT_FALSE(FTool->isVisible());
    FloatTool_ShowFavoriteKeysPanel();
    EXPECT_TRUE(FTool->isVisible());
    EXPECT_EQ(FTool->PageControlEditMode()->currentIndex(), 1);
    FloatTool_ShowFavoriteDrumPitchPanel();
    EXPECT_EQ(FTool->PageControlEditMode()->currentIndex(), 0);
    EXPECT_TRUE(FTool->Panel(QStringLiteral("锣鼓经收藏夹"))->Expanded());
    FTool.reset();
    // Destroying the palette clears the global pointer by itself, so the call below finds none and
    // must return without touching the old object.
    EXPECT_EQ(FloatTool_Global(), nullptr);
    FloatTool_ShowFavoriteDrumPitchPanel();
}

TEST_F(FloatToolTest, SmallButtonsRebuildOnlyOnAChange)
{
    FTool->EnsureExtendPageBuilt();
    // Describes one kind of favourite, so that both go through the same steps.
    struct TFavourites
    {
        const char* Name;
        // A function and not a stored pointer, because each change of size replaces the group and
        // a pointer kept here would dangle.
        std::function<TZvk4GlyphButtonGroup*()> Group;
        std::function<void(bool)> Set;
        std::function<void()> Toggle;
        // Points at the host's live counter, to be read again after each step.
        int* Draws;
        QMenu* Menu;
    };
    TZvk4FormFloatTool& tool = *FTool;
    const TFavourites rows[] = {
        {"favourite symbols", [&] { return tool.FavoriteKeysButtons(); },
         [&](bool b) { tool.SetSmallSizeButton_ForFavoriteKeys(b); }, [&] { tool.ToggleSmallSizeButton_ForFavoriteKeys(); },
         &FHost.FavoriteKeyDraws, tool.FavoriteKeysMenu()},
        {"percussion", [&] { return tool.DrumPitchButtons(); },
         [&](bool b) { tool.SetSmallSizeButton_ForFavoriteDrumPitch(b); },
         [&] { tool.ToggleSmallSizeButton_ForFavoriteDrumPitch(); }, &FHost.DrumPitchDraws, tool.FavoriteDrumPitchMenu()},
    };
    for (const TFavourites& row : rows)
    {
        SCOPED_TRACE(row.Name);
        QAction* small = ItemOf(row.Menu, QStringLiteral("使用小按钮"));
        const QPointer<TZvk4GlyphButtonGroup> normal = row.Group();
        EXPECT_EQ(normal->ButtonSize(), QSize(44, 48));
        EXPECT_EQ(normal->Button(0)->iconSize(), QSize(36, 40));
        // Later counts are relative to this one, since building the buttons has already drawn
        // them.
        const int draws = *row.Draws;

        row.Toggle();
        // No event loop runs between the toggle and this check, so the old group must be deleted
        // at once and not left for later.
        EXPECT_TRUE(normal.isNull());
        const QPointer<TZvk4GlyphButtonGroup> smallGroup = row.Group();
        EXPECT_EQ(smallGroup->ButtonSize(), QSize(36, 32));
        EXPECT_EQ(smallGroup->ButtonCount(), 36);
        // In both sizes the icon is 8 pixels smaller each way than its button: 36 x 32 holds 28 x
        // 24, and 44 x 48 holds 36 x 40.
        EXPECT_EQ(smallGroup->Button(35)->iconSize(), QSize(28, 24));
        EXPECT_TRUE(small->isChecked());
        // One draw for each of the 36 buttons, so a rebuild draws nothing twice.
        EXPECT_EQ(*row.Draws, draws + 36);

        row.Set(false);
        EXPECT_TRUE(smallGroup.isNull());
        const QPointer<TZvk4GlyphButtonGroup> again = row.Group();
        EXPECT_EQ(again->ButtonSize(), QSize(44, 48));
        EXPECT_FALSE(small->isChecked());
        // The second rebuild adds another 36, making 72 since the start of this row.
        EXPECT_EQ(*row.Draws, draws + 72);

        row.Set(false);
        EXPECT_FALSE(again.isNull());
        // Setting the size already in force must keep the same object and draw nothing.
        EXPECT_EQ(row.Group(), again.data());
        EXPECT_EQ(*row.Draws, draws + 72);
        // The rebuilt buttons still post.
        QTest::mouseClick(again->Button(3), Qt::LeftButton);
        // Exactly one message, the one from the click: neither the toggle nor the two settings may
        // have posted anything.
        EXPECT_EQ(TakePosted().size(), 1);
    }
}

TEST_F(FloatToolTest, TextsAreThePalettes)
{
    auto* middleOne = Named(QStringLiteral("sbtn1"));
    auto* rest = Named(QStringLiteral("sbtn0"));
    auto* backSpace = Named(QStringLiteral("sbtnBackSapce"));
    // Pairs of shown and expected text, compared in full, so a changed line break or punctuation
    // mark also fails.
    const struct
    {
        QString Actual;
        QString Expected;
    } rows[] = {
        {FTool->windowTitle(), QStringLiteral("浮动工具")},
        {middleOne->toolTip(), QStringLiteral("插入中音1。快捷键为A或者1或者小键盘1")},
        {rest->toolTip(), QStringLiteral("插入休止符。快捷键为0或K")},
        {backSpace->toolTip(), QStringLiteral("删除光标左侧音符. 快捷键为BackSpace\n按住Shift点击删除右侧音符，相当于Delete")},
        {TZvk4FormFloatTool::HelpText_FavoriteDrumPitch(),
         QStringLiteral("====== 锣鼓经收藏夹功能 ======\n\n点击某个按钮，就在光标处插入了相应的锣鼓经.\n\n也可针对选区操作.\n\n"
                        "注意：锣鼓经跟音符一样，也可以进行音值组合、修改时值、复制粘贴等操作.\n")},
        {TZvk4FormFloatTool::HelpText_FavoriteKeys(),
         QStringLiteral("====== 符号收藏夹简要帮助 ======\n\n"
                        "1. 可以将常用符号添加到符号收藏夹当中，并指定快捷键。后续可以直接按快捷键添加符号。\n\n"
                        "2. 收藏夹有4组，每组最多36个符号，对应的快捷键是26个字母键和10个数字键.\n\n"
                        "3. 扩展模式，点击乐谱当中的某个符号(令其高亮)，按Shift+A，就将该符号添加到了收藏夹当中。以后，可以扩展模式，"
                        "点击某个音符，按A键，就添加了该符号。其他快捷键同理。\n\n"
                        "4. 可以连续按快捷键来快速添加符号，提高效率。比如：按A键添加了对应符号之后，继续按A键(或者其他快捷键)，"
                        "将会在下一个音符添加对应符号。\n\n"
                        "5. 注意：符号增删之后，需要手动保存。点击“操作”按钮，其中有保存命令。\n\n"
                        "6. 其他操作：\n"
                        "  (1)按Ctrl+R，就将高亮符号见缝插针方式添加到收藏夹当中.\n"
                        "  (2)直接点击某个符号按钮(或者按下相应的快捷键)，就给高亮符号的下一个音符添加同样的符号.\n"
                        "  (3)按住Ctrl点击某个符号按钮，就给高亮符号的上方添加了相应的符号.\n"
                        "  (4)按住Alt点击某个符号按钮，就将高亮符号替换成了相应的符号.\n"
                        "  (5)按住Shift点击某个符号按钮(或者按下Shift和符号按钮对应的快捷键)，就将该符号按钮对应的符号替换成了高亮符号.\n"
                        "  (6)按住Alt和Shift点击某个符号按钮，就将该符号按钮对应的符号清空.\n")},
        {TZvk4FormFloatTool::HelpText_AddFavoriteKeys(),
         QStringLiteral("====== 怎样给符号收藏夹添加符号 ======\n\n"
                        "(1) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按Ctrl+R，就将此符号添加到了符号收藏夹当中(见缝插针方式).\n\n"
                        "(2) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按下Shift以及相应的快捷键，就将该快捷键对应的符号替换成了高亮的符号.\n"
                        "  (a) 比如：点击mp符号令其高亮，按下Shift+A，就将A键对应的符号替换成了mp符号.\n\n"
                        "(3) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按住Shift点击收藏夹内的某个符号按钮，就将该按钮对应的符号替换成了高亮的符号.\n\n"
                        "(4) 点击“从文件加载”，可以将正在打开的乐谱文档当中的所有符号逐个添加到符号收藏夹.\n\n")},
    };
    // Compared as UTF-8 strings so that a mismatch is printed as readable text.
    for (const auto& row : rows)
        EXPECT_EQ(row.Actual.toStdString(), row.Expected.toStdString());

    QStringList tabs;
    for (int i = 0; i < FTool->PageControlEditMode()->count(); ++i)
        tabs << FTool->PageControlEditMode()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("标准"), QStringLiteral("扩展"), QStringLiteral("页面"),
                                 QStringLiteral("排版")}));
    QStringList labels;
    for (QLabel* label : FTool->Panel(QStringLiteral("音符"))->findChildren<QLabel*>())
        labels << label->text();
    // The complete list in creation order: a label added to or moved within the notes panel fails
    // here.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("按下Ctrl点击音符按钮,给光标音符添加倚音."),
                                   QStringLiteral("按下Alt点击音符按钮,给光标音符添加和弦."),
                                   QStringLiteral("按下Shift点击音符按钮,插入带升号的音符.")}));
    for (const char* caption : {"调整高亮页面符号的位置", "调整高亮特殊附属符号的位置和大小"})
        EXPECT_NE(FTool->Panel(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Named(QStringLiteral("chkTranslucent")))->text(),
              QStringLiteral("窗体半透明"));
    QStringList menu;
    // Top-level entries only, with separators left out. Unlike in the favourite symbols' menu,
    // "加载" is a plain command here.
    for (QAction* action : FTool->FavoriteDrumPitchMenu()->actions())
        if (!action->isSeparator())
            menu << action->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("添加外部锣鼓经…"), QStringLiteral("添加内部锣鼓经…"),
                                 QStringLiteral("示范用例"), QStringLiteral("全部清空"), QStringLiteral("保存"),
                                 QStringLiteral("加载"), QStringLiteral("从文档加载"), QStringLiteral("使用小按钮")}));
}
