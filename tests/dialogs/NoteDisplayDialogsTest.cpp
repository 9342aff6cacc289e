// The hide dialog (simple levels tied to the element boxes, the preview), the note style and
// colour dialog (its colour box, repeat-last and "还原") and the external drum character dialog,
// driven as a user works them.

#include "dialogs/TFormZvk5InputDrumChar.h"
#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/DarkPixels.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// The order is a rule: the box at index i stands for bit i of the hide value, so the first is 1
// and the last 512. The form's own cbHideElements array must follow the same order.
const char* const cElementBoxes[10] = {
    "cbHideElement_Digit",    "cbHideElement_Accidental", "cbHideElement_OctaveDot", "cbHideElement_Underline",
    "cbHideElement_RightDot", "cbHideElement_RightLine",  "cbHideElement_Grace",     "cbHideElement_Arc",
    "cbHideElement_Articulation", "cbHideElement_NonNote",
};

// The element boxes' ticks as a set.
int TickedElements(TDialogDriver& d)
{
    // Built the same way as the hide value, so the two can be compared directly: the first three
    // boxes ticked give 1 + 2 + 4 = 7. A box that is not found adds nothing.
    int value = 0;
    for (int i = 0; i < 10; ++i)
        if (auto* box = d.Find<QCheckBox>(QString::fromLatin1(cElementBoxes[i])); box && box->isChecked())
            value |= 1 << i;
    return value;
}

// A box that is not found reads as unticked.
bool Ticked(TDialogDriver& d, const char* AName)
{
    auto* box = d.Find<QCheckBox>(QString::fromLatin1(AName));
    return box && box->isChecked();
}

// Three things outlive a single dialog and are reset around each test: the seam's answers, the
// application options and the last confirmed note style record.
class NoteDisplayDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        // The style dialog opens on the last confirmed record once there is one, so a leftover
        // from another test would replace the values a test passes in.
        SetNoteStyleAndColorFromSelection_Last() = {};
    }
    void TearDown() override
    {
        ApplicationOptions_Current().SetToDefault();
        SetNoteStyleAndColorFromSelection_Last() = {};
    }

    // A plain member, so the font exists before SetUp runs and until TearDown is done.
    TTestMusicFont FFont;
};

} // namespace

TEST_F(NoteDisplayDialogsTest, HideDialogTexts)
{
    // The form is only built, not run: its texts are read straight from its widgets.
    TZvk4FormEditHideLevel form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("隐藏"));
    EXPECT_EQ(form.rdgNote->title(), QStringLiteral("音符"));
    const QStringList items{QStringLiteral("不隐藏"), QStringLiteral("隐藏全部"), QStringLiteral("仅保留时值"),
                            QStringLiteral("仅隐藏唱名")};
    // A fatal check, because the loop below asks for buttons 0 to 3.
    ASSERT_EQ(form.rdgNote->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.rdgNote->Button(i)->text(), items[i]);
    // Four columns: one row.
    EXPECT_EQ(form.rdgNote->Button(0)->y(), form.rdgNote->Button(3)->y());
    EXPECT_EQ(form.cbHideNonNote->text(), QStringLiteral("隐藏非音符"));
    EXPECT_EQ(form.gbHideElements->title(), QStringLiteral("隐藏元素"));
    // Listed in bit order, so each name is checked against the box whose bit it describes.
    const QStringList names{QStringLiteral("唱名"),   QStringLiteral("升降号"), QStringLiteral("高低音点"),
                            QStringLiteral("减时线"), QStringLiteral("附点"),   QStringLiteral("增时线"),
                            QStringLiteral("倚音"),   QStringLiteral("弧线"),   QStringLiteral("装饰音"),
                            QStringLiteral("非音符")};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(form.cbHideElements[i]->objectName(), QString::fromLatin1(cElementBoxes[i]));
        EXPECT_EQ(form.cbHideElements[i]->text(), names[i]);
    }
    // Just the three key names are looked for; the wording around them is free to change.
    for (const char* key : {"Alt+Shift+,", "Alt+Shift+.", "Alt+Shift+/"})
        EXPECT_TRUE(form.lblShortCuts->text().contains(QString::fromLatin1(key))) << key;
}

// Each element box alone gives its own bit.
TEST_F(NoteDisplayDialogsTest, EachElementBoxIsItsBit)
{
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        // A fresh record for each box, so the value returned holds that box alone: index 3 gives
        // 8, index 9 gives 512.
        TrecZvk4FormInfo_HideLevel info;
        EXPECT_TRUE(RunDialog([&] { return ExecuteEditHideLevelForSelection(info); },
                              [&](TDialogDriver& d) {
                                  d.SetChecked(QString::fromLatin1(cElementBoxes[i]), true);
                                  d.Click(QStringLiteral("btnOK"));
                              }));
        EXPECT_EQ(info.Value.ToInteger(), 1 << i);
    }
}

TEST_F(NoteDisplayDialogsTest, HideDialogShowsTheValue)
{
    struct TCase
    {
        int Value;
        int Item;
        bool bNonNote;
    };
    // Bits 0 to 8 are the note's elements and bit 9 (512) is the non-notes. The simple levels are
    // 0, 511, 7 and 3 for items 0 to 3, each with or without 512. So 519 = 512 + 7 shows item 2
    // with the non-note box ticked, while 5 sets bits 0 and 2, matches no level and shows no item.
    const TCase Cases[] = {
        {0, 0, false},   {512, 0, true},  {1023, 1, true}, {511, 1, false}, {7, 2, false},
        {519, 2, true},  {3, 3, false},   {515, 3, true},
        // Not a simple level: no item, the non-note box follows the bit.
        {5, -1, false},  {517, -1, true}, {256, -1, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Value);
        TrecZvk4FormInfo_HideLevel info;
        info.Value.FromInteger(c.Value);
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditHideLevelForSelection(info); },
                               [&](TDialogDriver& d) {
                                   // Checked while the dialog is open; -1 means that no radio item
                                   // is chosen.
                                   EXPECT_EQ(d.Index(QStringLiteral("rdgNote")), c.Item);
                                   EXPECT_EQ(Ticked(d, "cbHideNonNote"), c.bNonNote);
                                   EXPECT_EQ(TickedElements(d), c.Value);
                                   // Leaving by Esc shows that opening the dialog does not change
                                   // the value, even one such as 5 that no item can express.
                                   d.Key(Qt::Key_Escape);
                               }));
        EXPECT_EQ(info.Value.ToInteger(), c.Value);
    }
}

// A radio item or the non-note box sets the boxes to the simple level; an element box moves the
// radio item and the non-note box to the level the boxes make, if any.
TEST_F(NoteDisplayDialogsTest, HideDialogTiesTheLevelToTheBoxes)
{
    // Which of the three linked controls the row works: the radio group, the non-note box or a
    // single element box.
    enum TStep { stItem, stNonNote, stElement };
    struct TCase
    {
        const char* Name;
        int Start;
        TStep Step;
        int Arg;   // item, tick of the non-note box, or element bit to toggle
        int Value; // returned
        int Item;
        bool bNonNote;
    };
    // With an item chosen, the non-note box adds or takes 512: 7 becomes 7 + 512 = 519, and 1023
    // becomes 511. An item keeps the non-note state: item 3 from 512 gives 3 + 512 = 515. Without
    // an item there is no level to set, so from 5 the non-note box clears the element boxes and OK
    // returns 0, although the box itself stays ticked.
    const TCase Cases[] = {
        {"all without non-notes", 0, stItem, 1, 511, 1, false},
        {"all with non-notes", 512, stItem, 1, 1023, 1, true},
        {"duration kept", 0, stItem, 2, 7, 2, false},
        {"digit only, non-notes", 512, stItem, 3, 515, 3, true},
        {"nothing", 7, stItem, 0, 0, 0, false},
        {"non-note box ticked", 7, stNonNote, 1, 519, 2, true},
        {"non-note box unticked", 1023, stNonNote, 0, 511, 1, false},
        {"non-note box without an item", 5, stNonNote, 1, 0, -1, true},
        {"octave dot makes duration-kept", 3, stElement, 2, 7, 2, false},
        {"digit box breaks the level", 7, stElement, 0, 6, -1, false},
        {"non-note element follows", 6, stElement, 9, 518, -1, true},
        {"non-note element makes a level", 0, stElement, 9, 512, 0, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_HideLevel info;
        info.Value.FromInteger(c.Start);
        EXPECT_TRUE(RunDialog([&] { return ExecuteEditHideLevelForSelection(info); },
                              [&](TDialogDriver& d) {
                                  if (c.Step == stItem)
                                      d.SetIndex(QStringLiteral("rdgNote"), c.Arg);
                                  else if (c.Step == stNonNote)
                                      d.SetChecked(QStringLiteral("cbHideNonNote"), c.Arg != 0);
                                  else
                                  {
                                      const QString box = QString::fromLatin1(cElementBoxes[c.Arg]);
                                      // Toggled from the state the dialog shows, so the start
                                      // value decides the direction: box 0 is unticked from 7 and
                                      // leaves 6, box 2 is ticked from 3 and gives 7.
                                      d.SetChecked(box, !Ticked(d, cElementBoxes[c.Arg]));
                                  }
                                  // Read before the dialog closes: the linked controls have to
                                  // follow the step at once, not when OK is pressed.
                                  EXPECT_EQ(d.Index(QStringLiteral("rdgNote")), c.Item);
                                  EXPECT_EQ(Ticked(d, "cbHideNonNote"), c.bNonNote);
                                  d.Key(Qt::Key_Return);
                              }));
        // The result comes from the element boxes, so this also shows that the step reached them.
        EXPECT_EQ(info.Value.ToInteger(), c.Value);
    }
}

TEST_F(NoteDisplayDialogsTest, HidePreviewHidesWhatTheLevelSays)
{
    // 7 is a simple level and is written by its name, while 5 is none and is written as Detail
    // with its number. Both marks are expected 9 times in the preview's voice text.
    const QString text = EditHideLevel_PreviewVoiceText(7);
    EXPECT_EQ(text.count(QStringLiteral("{C:0,UnderlineOnly}")), 9);
    EXPECT_EQ(EditHideLevel_PreviewVoiceText(5).count(QStringLiteral("{C:0,Detail5}")), 9);

    // Opens the dialog on a value, counts the dark pixels of its preview and leaves by Esc. The
    // count stays -1 if the image box is not found, and the comparisons below then fail.
    auto inkOf = [](int AValue) {
        TrecZvk4FormInfo_HideLevel info;
        info.Value.FromInteger(AValue);
        int ink = -1;
        RunDialog([&] { return ExecuteEditHideLevelForSelection(info); },
                  [&](TDialogDriver& d) {
                      if (auto* image = d.Find<TQXImageBox>(QStringLiteral("imgPreview")))
                          ink = DarkPixels(image->Picture());
                      d.Key(Qt::Key_Escape);
                  });
        return ink;
    };
    // The more the level hides, the less ink is left: nothing hidden, then 7, then all ten bits
    // with 1023. Comparing the counts with each other avoids fixed numbers that would depend on
    // the font.
    const int shown = inkOf(0);
    const int durationOnly = inkOf(7);
    const int lyricOnly = inkOf(1023);
    EXPECT_GT(shown, durationOnly);
    EXPECT_GT(durationOnly, lyricOnly);
    // The lyric stays.
    EXPECT_GT(lyricOnly, 0);
}

TEST_F(NoteDisplayDialogsTest, NoteStyleDialogTexts)
{
    TZvk5FormSetNoteStyleAndColorFromSelection form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("局部修改音符"));
    // Item 0 is automatic, and the styles follow in the order the dialog maps them, one item after
    // their own number. Moving an entry would change which style a choice returns.
    const QStringList styles{QStringLiteral("自动"),      QStringLiteral("普通"),      QStringLiteral("压扁"),
                             QStringLiteral("缩小"),      QStringLiteral("倚音"),      QStringLiteral("普通+倾斜"),
                             QStringLiteral("压扁+倾斜"), QStringLiteral("缩小+倾斜"), QStringLiteral("倚音+倾斜")};
    // Fatal, since the loop below reads one item for each expected name.
    ASSERT_EQ(form.cbbNoteStyle->count(), styles.size());
    for (int i = 0; i < styles.size(); ++i)
        EXPECT_EQ(form.cbbNoteStyle->itemText(i), styles[i]);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblNoteStyle"))->text(), QStringLiteral("风格："));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblColor"))->text(), QStringLiteral("颜色："));
    EXPECT_EQ(form.ColorBox->count(), 21);
    EXPECT_EQ(form.ColorBox->itemText(0), QStringLiteral("Auto"));
    // The line breaks belong to the text: it has two blank lines, and the break inside the second
    // sentence leaves 现。 on a line of its own.
    EXPECT_EQ(form.lblNote->text().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("操作对象为选区，或者光标所在行。"), QString(),
                           QStringLiteral("通过将主声部隐藏并添加临时声部来实"), QStringLiteral("现。"), QString(),
                           QStringLiteral("建议在文档的最后阶段再进行此操作。")}));
    EXPECT_EQ(form.btnOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(form.btnRestore->text(), QStringLiteral("还原"));
}

TEST_F(NoteDisplayDialogsTest, NoteStyleShownAndReadBack)
{
    // A colour that none of the rows passes in, so it can come back only from the options. The
    // default record holds black with automatic colour, and OK must replace that black with this
    // one.
    const TGPColor autoColor = 0xFF000080u;
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_ForeGnd(autoColor);
    struct TCase
    {
        const char* Name;
        bool bForce;
        TZvk4NoteSubStyle Style;
        bool bAuto;
        TGPColor Color;
        int StyleItem;     // shown
        int ColorItem;     // shown
        bool bForceBack;   // read back
        bool bAutoBack;
        TGPColor ColorBack;
    };
    // In "cream" the style is nssZip but not forced, so the dialog shows automatic (item 0) and
    // the record comes back with nssNormal. In "zip in red" the style is forced and shows item 2.
    const TCase Cases[] = {
        {"defaults", false, nssNormal, true, 0xFF000000u, 0, 0, false, true, autoColor},
        // A forced style shows one item further; a listed colour shows its item.
        {"zip in red", true, nssZip, false, 0xFFFF0000u, 2, 10, true, false, 0xFFFF0000u},
        {"italic grace in black", true, nssItalicGrace, false, 0xFF000000u, 8, 1, true, false, 0xFF000000u},
        {"cream", false, nssZip, false, 0xFFFFFBF0u, 0, 19, false, false, 0xFFFFFBF0u},
        // An unlisted colour selects nothing and reads back as automatic.
        {"unlisted", true, nssNormal, false, 0xFF123456u, 1, -1, true, true, autoColor},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
        info.bForceUseSubStyle = c.bForce;
        info.SubStyleToForceUse = c.Style;
        info.bAutoColor = c.bAuto;
        info.Color = c.Color;
        EXPECT_TRUE(RunDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(info, false); },
                              [&](TDialogDriver& d) {
                                  // The items are checked on opening, then Return confirms without
                                  // any change, so what comes back is the dialog's own reading of
                                  // what it showed.
                                  EXPECT_EQ(d.Index(QStringLiteral("cbbNoteStyle")), c.StyleItem);
                                  EXPECT_EQ(d.Index(QStringLiteral("ColorBox")), c.ColorItem);
                                  d.Key(Qt::Key_Return);
                              }));
        EXPECT_FALSE(info.bRestore);
        EXPECT_EQ(info.bForceUseSubStyle, c.bForceBack);
        // When no style is forced, OK resets the style to nssNormal, whatever the record held
        // before.
        EXPECT_EQ(info.SubStyleToForceUse, c.bForceBack ? c.Style : nssNormal);
        EXPECT_EQ(info.bAutoColor, c.bAutoBack);
        EXPECT_EQ(info.Color, c.ColorBack);
        // Return has just stored this row's record. Left in place, it would open the next dialog
        // instead of the next row's values.
        SetNoteStyleAndColorFromSelection_Last() = {};
    }
}

TEST_F(NoteDisplayDialogsTest, NoteStyleChosenByTheUser)
{
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(info, false); },
                          [&](TDialogDriver& d) {
                              // Item 7 lies one past the style it stands for, because item 0 is
                              // automatic; choosing any other item also sets bForceUseSubStyle.
                              d.SetIndex(QStringLiteral("cbbNoteStyle"), 7);
                              d.SetIndex(QStringLiteral("ColorBox"), 13);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_TRUE(info.bForceUseSubStyle);
    EXPECT_EQ(info.SubStyleToForceUse, nssItalicSmallSize);
    EXPECT_FALSE(info.bAutoColor);
    EXPECT_EQ(info.Color, 0xFF0000FFu); // Blue
}

// Esc stores nothing; OK stores the record, which then replaces the caller's and, for the last
// operation, answers without a dialog; "还原" returns true with bRestore and stores nothing.
TEST_F(NoteDisplayDialogsTest, NoteStyleRepeatsTheLastConfirmed)
{
    // Held by reference, so the checks below see what each call has stored without asking again.
    auto& last = SetNoteStyleAndColorFromSelection_Last();
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(info, false); },
                           [&](TDialogDriver& d) {
                               // A change is made first, so that Esc has something to throw away.
                               d.SetIndex(QStringLiteral("cbbNoteStyle"), 3);
                               d.Key(Qt::Key_Escape);
                           }));
    EXPECT_FALSE(info.bForceUseSubStyle);
    // The count stands at 0 until a record is confirmed. OK makes it 1, the repeat without a
    // dialog makes it 2, and restoring leaves it at 2.
    EXPECT_EQ(last.UseCount, 0);

    EXPECT_TRUE(RunDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(info, false); },
                          [&](TDialogDriver& d) {
                              d.SetIndex(QStringLiteral("cbbNoteStyle"), 3);
                              d.Key(Qt::Key_Return);
                          }));
    EXPECT_EQ(last.UseCount, 1);
    EXPECT_EQ(last.Last.SubStyleToForceUse, nssSmallSize);

    // A record with default values, passed with true to ask for the last operation: the stored
    // record overwrites it and no window opens.
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection other;
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(other, true); }));
    EXPECT_TRUE(other.bForceUseSubStyle);
    EXPECT_EQ(other.SubStyleToForceUse, nssSmallSize);
    EXPECT_EQ(last.UseCount, 2);

    // The dialog opens on the stored record; "还原" reads it with bRestore set.
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection restore;
    // Item 3 here shows that the dialog opened on the stored nssSmallSize, since the record passed
    // in has its default values.
    int shownStyle = -1;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetNoteStyleAndColorFromSelection(restore, false); },
                          [&](TDialogDriver& d) {
                              shownStyle = d.Index(QStringLiteral("cbbNoteStyle"));
                              // A different style is picked before restoring, to tell the two
                              // records apart: the caller gets nssItalicNormal from the dialog,
                              // while the stored record keeps nssSmallSize.
                              d.SetIndex(QStringLiteral("cbbNoteStyle"), 5);
                              d.Click(QStringLiteral("还原"));
                          }));
    EXPECT_EQ(shownStyle, 3);
    EXPECT_TRUE(restore.bRestore);
    EXPECT_EQ(restore.SubStyleToForceUse, nssItalicNormal);
    EXPECT_EQ(last.UseCount, 2);
    EXPECT_FALSE(last.Last.bRestore);
    EXPECT_EQ(last.Last.SubStyleToForceUse, nssSmallSize);
}

TEST_F(NoteDisplayDialogsTest, DrumCharDialogTexts)
{
    TFormZvk5InputDrumChar form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("输入外部锣鼓经字符"));
    // The group box is reached as the combo's parent. The cast gives null if the combo is moved
    // out of it, hence the fatal check before the title is read.
    auto* group = qobject_cast<QGroupBox*>(form.cbbDrumChar->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("输入字符"));
    EXPECT_TRUE(form.cbbDrumChar->isEditable());
    QStringList items;
    for (int i = 0; i < form.cbbDrumChar->count(); ++i)
        items << form.cbbDrumChar->itemText(i);
    EXPECT_EQ(items, QStringList({QStringLiteral("冬"), QStringLiteral("大"), QStringLiteral("仓"),
                                  QStringLiteral("台"), QStringLiteral("工"), QStringLiteral("尺"),
                                  QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("Am"),
                                  QStringLiteral("E7")}));
    // A new record holds a string of one NUL character, not an empty string. The two are different
    // QString values, so code that asks for "no character" has to compare with this one.
    EXPECT_EQ(TrecFormInfo_InputDrumChar().Value, QString(QChar(u'\0')));
}

TEST_F(NoteDisplayDialogsTest, DrumCharShownAndReadBack)
{
    const QString none(QChar(u'\0'));
    struct TCase
    {
        QString Value;
        QString Shown;
        int Pick;     // list item chosen, or -1
        // Null and empty differ here: a null string leaves the field alone, while the empty
        // literal is not null and clears the field.
        QString Typed; // typed when Pick is -1 and not null
        bool bOK;
        QString Returned;
    };
    // OK trims what was typed, so " 乙 " returns "乙". Three blanks or a cleared field return the
    // NUL mark, not an empty string. In the last row 大 is typed but Esc is pressed, so 冬 stays.
    const TCase Cases[] = {
        {none, QString(), 9, QString(), true, QStringLiteral("Am")},
        {QStringLiteral("仓"), QStringLiteral("仓"), -1, QString(), true, QStringLiteral("仓")},
        {none, QString(), -1, QStringLiteral(" 乙 "), true, QStringLiteral("乙")},
        {QStringLiteral("B"), QStringLiteral("B"), -1, QStringLiteral("   "), true, none},
        {QStringLiteral("B"), QStringLiteral("B"), -1, QStringLiteral(""), true, none},
        {QStringLiteral("冬"), QStringLiteral("冬"), -1, QStringLiteral("大"), false, QStringLiteral("冬")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE((c.Shown + QLatin1Char('/') + c.Typed).toStdString());
        TrecFormInfo_InputDrumChar info;
        info.Value = c.Value;
        EXPECT_EQ(RunDialog([&] { return ExecuteInputDrumChar(info); },
                            [&](TDialogDriver& d) {
                                // The NUL mark must appear as an empty field, not as a character
                                // in it.
                                EXPECT_EQ(d.Text(QStringLiteral("cbbDrumChar")), c.Shown);
                                if (c.Pick >= 0)
                                    d.SetIndex(QStringLiteral("cbbDrumChar"), c.Pick);
                                else if (!c.Typed.isNull())
                                    d.SetText(QStringLiteral("cbbDrumChar"), c.Typed);
                                d.Key(c.bOK ? Qt::Key_Return : Qt::Key_Escape);
                            }),
                  c.bOK);
        EXPECT_EQ(info.Value, c.Returned);
    }
}
