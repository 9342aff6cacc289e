// The special-text and extended-symbol dialogs driven as a user works them, on the items of a
// laid-out fixture (a framed chord name, a tempo, a mark, two glyphs and a hairpin on one note):
// the stored text and its escapes, the shared transform panel (scales, the angle menu, arrows,
// direction buttons, refused numbers), the blank-text messages, the cut of an overlong text,
// the catalogue, chooser and recogniser called through the seam, OK and Esc, and their texts.

#include "abcscanner/ZvkABCEscapes.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "dialogs/TZvk4AttachTransformPanel.h"
#include "dialogs/TZvk4FormEditAttachExtend.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/AttachmentFixtureItems.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TExecute = std::function<bool(TrecZvk4FormInfo_EditAttachments&)>;
// Both dialogs are held behind one signature, a record changed in place and a bool for the
// outcome, so a loop can run either of them without knowing which it has.
const TExecute cText = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachText(AInfo); };
const TExecute cExtend = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachExtend(AInfo); };

const QString cFixture = QStringLiteral("special_texts.zvkabc");
// The offsets in this line come back as dialog text: 0.00 and -3.40 are what ledOffsetX and
// ledOffsetY show on opening, and the step table of the arrow test starts from them. Moving the
// item in the fixture means changing those expectations too.
const QString cChordLine = QStringLiteral("Text@1,1(0.00,-3.40)");
const QString cGlyphLine = QStringLiteral("Extend@1,3");

// Both dialogs on their item of the fixture.
const struct
{
    // The array below copies cText, cExtend and the two lines while the program starts up. That
    // works because they are defined above it in the same file, where initialisation runs top to
    // bottom; it must not be moved ahead of them.
    const char* Name;
    TExecute Execute;
    QString Line;
} cDialogs[] = {{"text", cText, cChordLine}, {"extend", cExtend, cGlyphLine}};

// Gives each test a freshly laid-out score, a host that points at it and a list of the messages
// shown. Options, seam answers and the message hook are global, so SetUp puts them in a known
// state, and TearDown takes back the hook and the answers.
class SpecialTextAndExtendDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // Messages land in the list instead of on screen, in the order they are raised, so tests
        // can compare both text and count. The hook holds the address of this fixture object and
        // must be gone before the object is.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // A fatal failure here skips the test body, so the tests can use the model without
        // checking it again.
        ASSERT_NE(Score.Model(), nullptr);
        Host.Model = Score.Model();
    }
    // googletest calls this even when SetUp or the body failed, so a hook or answer that refers to
    // dead objects does not reach the next test.
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
    }

    // The fixture's item of that line, as the main window asks to change it: the attach index
    // and the anchor found in the laid-out score.
    TrecZvk4FormInfo_EditAttachments ChangeRecord(const QString& ALine) const
    {
        // The fixture supplies the item's value; the loop then finds the same item in the laid-out
        // score by comparing the ABC text of both. The search does not stop at a hit, so with two
        // identical items the last one would win: the items used here must differ in their text.
        TrecZvk4FormInfo_EditAttachments info = AttachmentItemOfFixture(cFixture, ALine);
        const TZvk4SimpleBuffer* m = Score.Model();
        for (int a = 0; a < m->Attach_GetCount(); ++a)
        {
            const TrecZvk4SectionItem_Attachments* item = m->Attachments_GetItemPtr_FromAttachIndex(a);
            if (item && item->ToABCText() == info.Value.ToABCText())
            {
                // The dialog needs both: which attachment is edited, and the basic item it hangs
                // on, which the preview draws around it.
                info.AttachIndexToChange = a;
                info.AttachTo = m->Attach_GetBasicIndex(a);
            }
        }
        // A non-fatal check, since googletest's fatal ones cannot be used in a function that
        // returns a value. The record is returned even when nothing matched.
        EXPECT_GE(info.AttachIndexToChange, 0) << ALine.toStdString();
        return info;
    }

    // Must name the same file as cFixture, because ChangeRecord looks up an item of one in the
    // other. Declared before Host, so it is destroyed after it and the model pointer in Host does
    // not outlive the score.
    const TLaidOutScore Score{QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/special_texts.zvkabc"), 96.0f};
    TFakeDialogHost Host;
    QStringList Messages;
};

// Flattens a menu to one string per entry so that a whole menu can be compared at once. Separators
// are dropped, and a shortcut follows its text after a tab, as in "自动更正…\tF2"; an entry without a
// shortcut has no tab.
QStringList MenuItems(QMenu* AMenu)
{
    QStringList items;
    for (QAction* a : AMenu->actions())
        if (!a->isSeparator())
            items << a->text() + (a->shortcut().isEmpty() ? QString() : QLatin1Char('\t') + a->shortcut().toString());
    return items;
}

// The two forms are unrelated here apart from each having a Panel, so the type is found by trying
// both casts. For any other form a failure is recorded and null returned; callers that go on to
// use the panel have to allow for that.
TZvk4AttachTransformPanel* PanelOf(TDialogDriver& d)
{
    if (auto* t = dynamic_cast<TZvk4FormEditAttachText*>(d.Widget()))
        return t->Panel;
    if (auto* e = dynamic_cast<TZvk4FormEditAttachExtend*>(d.Widget()))
        return e->Panel;
    ADD_FAILURE() << "not one of the two dialogs";
    return nullptr;
}

// Finds the entry by its visible text, so "-90" and "90" are different angles. Null comes with a
// recorded failure, which lets the caller skip the trigger and the test fail without crashing.
QAction* AngleAction(TDialogDriver& d, const QString& AAngle)
{
    TZvk4AttachTransformPanel* panel = PanelOf(d);
    if (panel)
        for (QAction* a : panel->pmRotateAngles->actions())
            if (a->text() == AAngle)
                return a;
    ADD_FAILURE() << "no angle " << AAngle.toStdString();
    return nullptr;
}

// The transform as read back, whichever kind the record holds.
const TrecZvk4SymbolTransform2& TransformOf(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    // The reference points into the record passed in, so it may be used only as long as that
    // record lives. Whatever is not a text is read as an extended symbol.
    return AInfo.Value.IsText() ? AInfo.Value.Text.Transform : AInfo.Value.Extend.Transform;
}

} // namespace

// --- the stored text ---------------------------------------------------------------------------

TEST(SpecialTextField, CommasAreEscapedOnlyWhenTheySplitTheText)
{
    // The escape is a backslash and five digits, six characters for one comma. A text whose commas
    // all lie inside braces is stored unchanged; as soon as one lies outside, all are escaped, as
    // the third case shows.
    const struct
    {
        QString Field;
        QString Stored;
    } Cases[] = {
        {QStringLiteral("C,D"), QStringLiteral("C\\00044D")},
        {QStringLiteral(","), QStringLiteral("\\00044")},
        // One comma outside the braces: the one inside is escaped too.
        {QStringLiteral("和弦,{cnn:G7[b9,#11]}"), QStringLiteral("和弦\\00044{cnn:G7[b9\\00044#11]}")},
        {QStringLiteral("{cpo:PV={VM=1,VA=125}}"), QStringLiteral("{cpo:PV={VM=1,VA=125}}")},
        {QStringLiteral("{cnn:[frame1]G7[b9,#11]}"), QStringLiteral("{cnn:[frame1]G7[b9,#11]}")},
        {QStringLiteral("rit. a tempo"), QStringLiteral("rit. a tempo")},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Field.toStdString());
        // Each case is checked both ways: what the field writes must read back as the same field
        // text, or opening and confirming a dialog would alter the item.
        EXPECT_EQ(EditAttachText_FieldToABC(c.Field, true), c.Stored);
        EXPECT_EQ(EditAttachText_ABCToField(c.Stored), c.Field);
    }
}

TEST(SpecialTextField, LongTextIsCutBeforeTheEscapeThatCrossesTheLimit)
{
    // 4,997 letters, then a comma written as six characters: the escape would end at 5,002.
    const QString field = QString(4997, QLatin1Char('a')) + QStringLiteral(",b");
    // The escape is dropped whole, and the b behind it goes as well. Half an escape would be left
    // as stray characters that no longer read back as a comma.
    EXPECT_EQ(EditAttachText_FieldToABC(field, true), QString(4997, QLatin1Char('a')));
    // The largest text that still fits: 4,993 letters, six characters of escape and the b make
    // exactly 5,000, so nothing is cut.
    const QString fits = QString(4993, QLatin1Char('a')) + QStringLiteral(",b");
    EXPECT_EQ(EditAttachText_FieldToABC(fits, true), QString(4993, QLatin1Char('a')) + QStringLiteral("\\00044b"));
}

TEST(SpecialTextField, PrivateUseGlyphTextKeepsItsInnerCharactersWhenDetected)
{
    const QString glyphs = QStringLiteral("|") + QChar(0xE123) + QChar(0xE124) + QStringLiteral("|");
    const QString bracketed = QStringLiteral("{[") + glyphs + QStringLiteral("]}");
    // The second argument turns the detection on. With it the "{[" and "]}" around the glyph
    // characters are taken off and the bars stay; without it the text passes through as typed.
    // There is no comma, so escaping plays no part.
    EXPECT_EQ(EditAttachText_FieldToABC(bracketed, true), glyphs);
    EXPECT_EQ(EditAttachText_FieldToABC(bracketed, false), bracketed);
}

// --- the special-text dialog --------------------------------------------------------------------

TEST_F(SpecialTextAndExtendDialogsTest, TextDialogFillsFromTheChordNameAndWritesOnlyTheTextItem)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    // The dialog writes into the record it is given, so a copy is needed to prove what it left
    // alone.
    const TrecZvk4FormInfo_EditAttachments before = info;
    const bool bOK = RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("修改特殊文字"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnRemove")));
        EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("{cnn:[frame1]G7[b9,#11]}"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbFontUsage")), QStringLiteral("特殊文字1"));
        EXPECT_EQ(d.Text(QStringLiteral("ledOffsetX")), QStringLiteral("0.00"));
        EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")), QStringLiteral("-3.40"));
        EXPECT_EQ(d.Text(QStringLiteral("ledScaleX")), QStringLiteral("1.00"));
        EXPECT_EQ(d.Text(QStringLiteral("ledRotateAngle")), QStringLiteral("0"));
        EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbOcupyUp"))->isChecked());
        EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbOcupyDown"))->isChecked());
        EXPECT_EQ(d.Text(QStringLiteral("sedColorTransparency")), QStringLiteral("100%"));
        EXPECT_EQ(d.Index(QStringLiteral("cbbDrawOrder")), 0);
        // An existing item cannot be moved to another note here, so the group is disabled, yet it
        // still shows where the item sits: bar 1, note 1, from the "@1,1" of its line.
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbLocation")));
        EXPECT_EQ(d.Find<QSpinBox>(QStringLiteral("sedLocationBarline"))->value(), 1);
        EXPECT_EQ(d.Find<QSpinBox>(QStringLiteral("sedLocationNote"))->value(), 1);

        d.SetText(QStringLiteral("btnedText"), QStringLiteral("Am,7"));
        // The list position decides the font usage. Position 18 is "特殊文字1", so 20 is the third
        // special text, which is checked below as fuAttachText3.
        d.SetIndex(QStringLiteral("cbbFontUsage"), 20);
        d.SetChecked(QStringLiteral("cbOcupyUp"), false);
        d.SetChecked(QStringLiteral("cbOcupyRight"), true);
        d.SetChecked(QStringLiteral("cbHide"), true);
        d.SetIndex(QStringLiteral("cbbDrawOrder"), 2);
        d.SetValue(QStringLiteral("sedColorTransparency"), 50);
        d.SetChecked(QStringLiteral("cbItalic"), true);
        d.PressEnter();
    });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setChange);
    ASSERT_TRUE(info.Value.IsText());
    const TrecZvk4SymbolAttachText& t = info.Value.Text;
    // The comma stands outside braces and is escaped; the last 7 is the typed digit, not part of
    // the escape, which ends after five digits.
    EXPECT_EQ(t.GetABCText(), QStringLiteral("Am\\000447"));
    EXPECT_EQ(t.FontUsage, fuAttachText3);
    EXPECT_FALSE(t.Ocupy.Contains(atotUp));
    EXPECT_TRUE(t.Ocupy.Contains(atotRight));
    EXPECT_TRUE(t.bHide);
    EXPECT_EQ(t.DrawOrder, jdoTop);
    // The top byte of the colour is the alpha: 50 percent of 255 is 127.5, stored as 128.
    EXPECT_EQ(t.Color >> 24, 128u);
    EXPECT_TRUE(t.Transform.bItalic);
    EXPECT_FALSE(t.Transform.bMirror);
    // The angle was not touched, yet OK writes the rotation as a free angle. Code that reads the
    // record back cannot take rtAny as a sign that the text is turned.
    EXPECT_EQ(t.Transform.Rotate.aType, rtAny);
    EXPECT_EQ(info.Value.Header.OffsetCoef.Y, -3.4f);
    // The other kinds' records are left as they were.
    EXPECT_EQ(info.Value.Extend.GetABCText(), before.Value.Extend.GetABCText());
    EXPECT_EQ(info.Value.Header.HorzLocation.ToABCText(), before.Value.Header.HorzLocation.ToABCText());
    EXPECT_EQ(info.AttachTo, before.AttachTo);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(SpecialTextAndExtendDialogsTest, EscAndRemoveLeaveTheTextAsItWas)
{
    for (const auto& dialog : cDialogs)
    {
        SCOPED_TRACE(dialog.Name);
        const TExecute& execute = dialog.Execute;
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord(dialog.Line);
        const QString line = info.Value.ToABCText();
        // A typed offset and a button move are both pending when Esc is pressed, so the unchanged
        // line afterwards shows that edits reach the record on OK and not while they are made.
        EXPECT_FALSE(RunDialog([&] { return execute(info); }, [](TDialogDriver& d) {
            d.SetText(QStringLiteral("ledOffsetX"), QStringLiteral("3.00"));
            d.Click(QStringLiteral("btnMoveDown"));
            d.PressEsc();
        }));
        EXPECT_EQ(info.Value.ToABCText(), line);
        EXPECT_EQ(info.EditType, setChange);

        // Runs on the same record, which Esc left intact. Remove returns true just as OK does, so
        // the caller has to look at EditType to tell a deletion from a change.
        EXPECT_TRUE(RunDialog([&] { return execute(info); }, [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
        EXPECT_EQ(info.EditType, setRemove);
    }
}

TEST_F(SpecialTextAndExtendDialogsTest, BlankTextIsRefusedWithTheMessageOfTheCaption)
{
    // Appended only when an existing item is being changed, where an emptied text may mean the
    // user wants to delete it. Adding and removing give the bare message.
    const QString cRemoveHint = QStringLiteral("\r\n\r\n如果想删除这个特殊文字，应当点击右侧的删除按钮.");
    const struct
    {
        TZvk4SymbolEditType EditType;
        QString Text;
        QString Caption;
        QString Message;
    } Cases[] = {
        {setAdd, QString(), QStringLiteral("添加特殊文字"), QStringLiteral("文字内容不能是空的！")},
        {setAdd, QStringLiteral("  \t "), QStringLiteral("添加特殊文字"), QStringLiteral("文字内容不能是空的！")},
        {setChange, QStringLiteral("   "), QStringLiteral("修改特殊文字"), QStringLiteral("文字内容不能是空的！") + cRemoveHint},
        {setRemove, QStringLiteral(" "), QStringLiteral("删除特殊文字"), QStringLiteral("文字内容不能是空的！")},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Caption.toStdString());
        Messages.clear();
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
        // The item stays the same and only the edit type varies, so caption, Remove button and
        // message are shown to follow from the type alone.
        info.EditType = c.EditType;
        EXPECT_FALSE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), c.Caption);
            EXPECT_EQ(d.IsEnabled(QStringLiteral("btnRemove")), c.EditType != setAdd);
            d.SetText(QStringLiteral("btnedText"), c.Text);
            d.PressEnter();
            // The refusal must leave the dialog open so the user can correct the text; Esc then
            // ends it, which gives the false result expected of the run.
            EXPECT_TRUE(d.IsOpen());
            d.PressEsc();
        }));
        EXPECT_EQ(Messages, QStringList{c.Message});
    }
}

TEST_F(SpecialTextAndExtendDialogsTest, OverlongTextIsToldAndCutBeforeTheEscape)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    ASSERT_TRUE(RunDialog([&] { return cText(info); }, [](TDialogDriver& d) {
        d.SetText(QStringLiteral("btnedText"), QString(4997, QLatin1Char('a')) + QStringLiteral(",b"));
        d.PressEnter();
    }));
    // The length counted is that of the escaped text: 4,997 letters, six for the comma and one for
    // the b give 5,004, although the field holds just 4,999 characters. The user is told once and
    // the cut text is accepted by the same Enter.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("文字字数过多，超过了5000字(目前是5004字)，将被截断。")});
    EXPECT_EQ(info.Value.Text.GetABCText(), QString(4997, QLatin1Char('a')));
}

TEST_F(SpecialTextAndExtendDialogsTest, SampleAndF1TakeTheCatalogueTextF2TheRecogniserS)
{
    QList<TrecZvk4FormInfo_GetABCTextOfAttachText> asked;
    bool bAnswer = true;
    // Answers in place of the catalogue window. The request is copied before it is overwritten, so
    // the later checks see what the dialog sent. The text is filled in even when the answer is
    // false, so a dialog that ignored the result would show it.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_GetABCTextOfAttachText>(
        QStringLiteral("TFormZvk4GetABCTextOfAttachText"), [&](TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo) {
            asked << AInfo;
            AInfo.ABCText = QStringLiteral("{cnn:Dm7}");
            return bAnswer;
        });
    QStringList oldTexts;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_DetectABCText>(
        QStringLiteral("TZvk5FormDetectABCText"), [&](TrecZvk5FormInfo_DetectABCText& AInfo) {
            oldTexts << AInfo.ABCText_Old;
            AInfo.ABCText_New = QStringLiteral("{1=D,3/4}");
            return true;
        });
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    ASSERT_TRUE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        // A cancelled catalogue must leave the field as it was, although a text was put in the
        // record.
        bAnswer = false;
        d.Click(QStringLiteral("示范填写"));
        EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("{cnn:[frame1]G7[b9,#11]}"));
        bAnswer = true;
        d.Click(QStringLiteral("示范填写"));
        EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("{cnn:Dm7}"));
        // The field already holds the catalogue's text from the click before; another text is
        // needed to see that F1 fills it again.
        d.SetText(QStringLiteral("btnedText"), QStringLiteral("x"));
        d.Key(Qt::Key_F1);
        EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("{cnn:Dm7}"));
        d.Key(Qt::Key_F2);
        EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("{1=D,3/4}"));
        d.PressEnter();
    }));
    // Three requests: the cancelled click, the accepted click and F1. Button and key therefore go
    // the same way, and neither passes on the field's current text. The recogniser differs: it is
    // handed what the field holds at that moment.
    ASSERT_EQ(asked.size(), 3);
    for (const auto& a : asked)
    {
        EXPECT_FALSE(a.bForExternalUsage);
        EXPECT_EQ(a.InitPageIndex, 0);
        EXPECT_TRUE(a.ABCText.isEmpty());
    }
    EXPECT_EQ(oldTexts, QStringList{QStringLiteral("{cnn:Dm7}")});
    EXPECT_EQ(info.Value.Text.GetABCText(), QStringLiteral("{1=D,3/4}"));
}

TEST_F(SpecialTextAndExtendDialogsTest, FontsCharacterMapAndPrivateCharactersGoOutOfTheDialog)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    EXPECT_FALSE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        d.Click(QStringLiteral("btnSetFont"));
        auto* form = d.Form<TZvk4FormEditAttachText>();
        ASSERT_NE(form, nullptr);
        // Tried only where the program is not installed, since otherwise the test would open a
        // real window. There the failed start has to be reported by name.
        if (QStandardPaths::findExecutable(QStringLiteral("gucharmap")).isEmpty())
        {
            form->StartCharMap();
            EXPECT_EQ(Messages.value(0), TQXMyUtilsWindows::ShellExecFailedText(QStringLiteral("gucharmap")));
        }
        // The branch above may or may not have left a message, so the list is emptied before the
        // exact comparison that follows.
        Messages.clear();
        form->StartEudcEdit();
        EXPECT_EQ(Messages, QStringList{TQXMyUtilsWindows::ShellExecFailedText(QStringLiteral("eudcedit"))});
        d.PressEsc();
    }));
    // The font button leaves the work to the host, which records the page asked for; exactly one
    // request for page 3 is expected.
    EXPECT_EQ(Host.EditTextFontsPages, QList<int>{3});
}

TEST_F(SpecialTextAndExtendDialogsTest, TextDialogTextsAreThoseOfItsWindow)
{
    TrecZvk4FormInfo_EditAttachments info;
    // An item that is being added has no counterpart in the score, so the record comes from the
    // defaults and ChangeRecord is not used.
    info.SetToDefaultForAddText();
    EXPECT_FALSE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("添加特殊文字"));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
        const QStringList usages = d.Items(QStringLiteral("cbbFontUsage"));
        // Size and positions are pinned because the chosen index is turned into a font usage. An
        // entry inserted in the middle would shift the ones after it and change the meaning of a
        // selection.
        EXPECT_EQ(usages.size(), 29);
        EXPECT_EQ(usages.value(0), QStringLiteral("缺省"));
        EXPECT_EQ(usages.value(18), QStringLiteral("特殊文字1"));
        EXPECT_EQ(usages.value(28), QStringLiteral("页码"));
        EXPECT_EQ(d.Items(QStringLiteral("cbbDrawOrder")),
                  QStringList({QStringLiteral("层序-正常"), QStringLiteral("层序-底层"), QStringLiteral("层序-顶层")}));
        auto* form = d.Form<TZvk4FormEditAttachText>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(MenuItems(form->pmText),
                  QStringList({QStringLiteral("设置ABC代码…\tF1"), QStringLiteral("自动更正…\tF2"),
                               QStringLiteral("Windows字符映射程序…"), QStringLiteral("Windows造字程序…")}));
        const struct
        {
            const char* Name;
            const char* Text;
        } Texts[] = {
            {"btnedText_Label", "文字(或代码)："}, {"cbbFontUsage_Label", "字体："}, {"btnSetFont", "设置字体"},
            {"btnSample", "示范填写"},            {"gbScale", "缩放"},              {"gbPosition", "位置"},
            {"ledRotateAngle_Label", "旋转："},   {"cbMirror", "镜像"},             {"cbItalic", "倾斜"},
            {"gbOcupy", "占位"},                  {"cbHide", "隐藏"},               {"gbLocation", "关联位置"},
            {"btnPreview", "预览"},               {"cbZoomIn", "放大"},             {"cbAttachLine", "辅助线"},
            {"lblFineStep", "按下Shift点击为细调"}, {"btnHelp", "帮助"},            {"btnOK", "确定"},
            {"btnRemove", "删除"},                {"btnCancel", "取消"},
        };
        // Object names are plain Latin letters, but the captions are Chinese in narrow literals
        // and have to be decoded as UTF-8 or the comparison would fail.
        for (const auto& t : Texts)
            EXPECT_EQ(d.Text(QString::fromLatin1(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
        EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbZoomIn"))->isChecked());
        EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAttachLine"))->isChecked());
        // With Shift the key shows the help, which arrives as a message; F1 alone would open the
        // catalogue.
        d.Key(Qt::Key_F1, Qt::ShiftModifier);
        d.PressEsc();
    }));
    ASSERT_EQ(Messages.size(), 1);
    // Compared line by line so that a failure shows which line differs; the empty strings stand
    // for blank lines.
    EXPECT_EQ(Messages.at(0).split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("“特殊文字”编辑窗口帮助"),
                           QStringLiteral("-------------------------------------"),
                           QString(),
                           QStringLiteral("特殊文字的功能极为强大：可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
                           QStringLiteral("(1) 可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
                           QStringLiteral("(2) 通过使用ABC代码，还可实现音符、调号、拍号、倚音、和弦、小节序号、和弦标记等等."),
                           QStringLiteral("(3) 特殊文字在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."),
                           QString(),
                           QStringLiteral("本窗口相关快捷键："),
                           QStringLiteral("(1) F1-->设置ABC代码"),
                           QStringLiteral("(2) F2-->自动更正ABC代码"),
                           QString(),
                           QStringLiteral("在扩展模式下，点击某个特殊文字，使其高亮(变成蓝底白字)，然后可使用如下快捷:"),
                           QStringLiteral("(1) 上下左右方向键移动位置，加按Shift粗调."),
                           QStringLiteral("(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."),
                           QStringLiteral("(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."),
                           QStringLiteral("(4) Alt+上下方向键调整大小. 加按Shift粗调."),
                           QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")}));
}

// --- the transform panel of both dialogs --------------------------------------------------------

TEST_F(SpecialTextAndExtendDialogsTest, PanelWritesScaleZeroAsOneAndTheMenuAngleAsAnyRotation)
{
    for (const auto& dialog : cDialogs)
    {
        SCOPED_TRACE(dialog.Name);
        const TExecute& execute = dialog.Execute;
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord(dialog.Line);
        ASSERT_TRUE(RunDialog([&] { return execute(info); }, [&](TDialogDriver& d) {
            TZvk4AttachTransformPanel* panel = PanelOf(d);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(TZvk4AttachTransformPanel::MenuAngles(),
                      QStringList({QStringLiteral("-270"), QStringLiteral("-180"), QStringLiteral("-90"),
                                   QStringLiteral("-75"), QStringLiteral("-60"), QStringLiteral("-45"),
                                   QStringLiteral("-30"), QStringLiteral("-15"), QStringLiteral("0"),
                                   QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
                                   QStringLiteral("60"), QStringLiteral("75"), QStringLiteral("90"),
                                   QStringLiteral("180"), QStringLiteral("270")}));
            // The list alone proves nothing about the menu, so the entries really built are
            // compared with it, order included.
            EXPECT_EQ(MenuItems(panel->pmRotateAngles), TZvk4AttachTransformPanel::MenuAngles());
            // A scale of 0 would make the symbol vanish, so it is written as 1. ScaleY gets a
            // valid 2.5 next to it to show that a proper number is kept.
            d.SetText(QStringLiteral("ledScaleX"), QStringLiteral("0"));
            d.SetText(QStringLiteral("ledScaleY"), QStringLiteral("2.5"));
            if (QAction* a = AngleAction(d, QStringLiteral("-270")))
                a->trigger();
            EXPECT_EQ(d.Text(QStringLiteral("ledRotateAngle")), QStringLiteral("-270"));
            d.SetChecked(QStringLiteral("cbMirror"), true);
            d.PressEnter();
        }));
        const TrecZvk4SymbolTransform2& t = TransformOf(info);
        EXPECT_EQ(t.Sx, 1.0f);
        EXPECT_EQ(t.Sy, 2.5f);
        EXPECT_EQ(t.Rotate.aType, rtAny);
        // The angle is stored as chosen and not folded into another range: -270 does not become
        // 90, though both turn the symbol the same way.
        EXPECT_EQ(t.Rotate.Angle, -270.0f);
        EXPECT_TRUE(t.bMirror);
    }
}

TEST_F(SpecialTextAndExtendDialogsTest, PanelArrowsAndDirectionButtonsStepAndRedraw)
{
    // The rows run in order on one open dialog, so each Before is the field's last After:
    // ledOffsetX goes 0.00, -0.05, -0.55, -0.45. Arrows step by 0.05, or 5 for the angle;
    // direction buttons step by 0.5, or 0.1 with Shift. Up lowers Y. Reordering rows breaks the
    // chain.
    const struct
    {
        const char* Button;
        Qt::KeyboardModifiers Modifiers;
        const char* Field;
        const char* Before;
        const char* After;
    } Steps[] = {
        {"udScaleX_Up", Qt::NoModifier, "ledScaleX", "1.00", "1.05"},
        {"udScaleY_Down", Qt::NoModifier, "ledScaleY", "1.00", "0.95"},
        {"udOffsetX_Down", Qt::NoModifier, "ledOffsetX", "0.00", "-0.05"},
        {"udRotateAngle_Down", Qt::NoModifier, "ledRotateAngle", "0", "-5"},
        {"btnMoveLeft", Qt::NoModifier, "ledOffsetX", "-0.05", "-0.55"},
        {"btnMoveRight", Qt::ShiftModifier, "ledOffsetX", "-0.55", "-0.45"},
        {"btnMoveUp", Qt::NoModifier, "ledOffsetY", "-3.40", "-3.90"},
        {"btnMoveDown", Qt::ShiftModifier, "ledOffsetY", "-3.90", "-3.80"},
    };
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    ASSERT_TRUE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        TZvk4AttachTransformPanel* panel = PanelOf(d);
        ASSERT_NE(panel, nullptr);
        for (const auto& s : Steps)
        {
            SCOPED_TRACE(s.Button);
            EXPECT_EQ(d.Text(QString::fromLatin1(s.Field)), QString::fromLatin1(s.Before));
            // A deep copy, so that the redraw after the click cannot change the picture it is
            // compared with.
            const QImage before = panel->imgPreview->Picture().copy();
            QTest::mouseClick(d.Find<QToolButton>(QString::fromLatin1(s.Button)), Qt::LeftButton, s.Modifiers);
            EXPECT_EQ(d.Text(QString::fromLatin1(s.Field)), QString::fromLatin1(s.After));
            EXPECT_NE(panel->imgPreview->Picture(), before);
        }
        // The lowest scale stays.
        d.SetText(QStringLiteral("ledScaleX"), QStringLiteral("0.10"));
        d.Click(QStringLiteral("udScaleX_Down"));
        EXPECT_EQ(d.Text(QStringLiteral("ledScaleX")), QStringLiteral("0.10"));
        d.PressEnter();
    }));
    // The stored values are the ends of the chains in the table, for example -3.40, -3.90, -3.80
    // for Y, which shows that OK reads the fields as they stand after the last click.
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.X, -0.45f);
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, -3.8f);
    EXPECT_FLOAT_EQ(info.Value.Text.Transform.Sy, 0.95f);
    EXPECT_FLOAT_EQ(info.Value.Text.Transform.Rotate.Angle, -5.0f);
}

TEST_F(SpecialTextAndExtendDialogsTest, PanelRefusesNonNumbersAndTheDialogStaysOpen)
{
    for (const auto& dialog : cDialogs)
    {
        SCOPED_TRACE(dialog.Name);
        const TExecute& execute = dialog.Execute;
        for (const char* field : {"ledOffsetX", "ledOffsetY", "ledScaleX", "ledScaleY"})
        {
            SCOPED_TRACE(field);
            Messages.clear();
            TrecZvk4FormInfo_EditAttachments info = ChangeRecord(dialog.Line);
            const QString line = info.Value.ToABCText();
            ASSERT_TRUE(RunDialog([&] { return execute(info); }, [&](TDialogDriver& d) {
                // A decimal comma does not count as a number; 1.5 with a point is accepted further
                // down.
                d.SetText(QString::fromLatin1(field), QStringLiteral("1,5"));
                // Read after the bad text was entered. Buttons that move Y must do nothing while
                // any of these fields is invalid, even when Y itself is fine; when Y is the bad
                // field there is no number to compare, so the check is left out.
                const QString y = d.Text(QStringLiteral("ledOffsetY"));
                d.Click(QStringLiteral("btnMoveDown"));
                d.Click(QStringLiteral("udOffsetY_Up"));
                if (QString::fromLatin1(field) != QStringLiteral("ledOffsetY"))
                {
                    EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")), y);
                }
                d.PressEnter();
                EXPECT_TRUE(d.IsOpen());
                // The rotation needs no number: it counts as 0.
                d.SetText(QString::fromLatin1(field), QStringLiteral("1.5"));
                d.SetText(QStringLiteral("ledRotateAngle"), QStringLiteral("schräg"));
                d.PressEnter();
            }));
            // One message each for the direction button, the arrow and the first Enter. The second
            // Enter adds none, so the unreadable rotation was accepted without a word.
            EXPECT_EQ(Messages, QStringList(3, QStringLiteral("存在非法数值！")));
            EXPECT_EQ(TransformOf(info).Rotate.Angle, 0.0f);
            EXPECT_NE(info.Value.ToABCText(), line);
        }
    }
}

// --- the extended-symbol dialog -----------------------------------------------------------------

TEST_F(SpecialTextAndExtendDialogsTest, ExtendCodeShowsWithoutItsBracesAndIsWrittenBackWithThem)
{
    // One outer pair of braces is removed for display and put back on writing. A code stored with
    // two pairs therefore shows one and gets both back, and opening and confirming does not change
    // it. The codes are plain text with a backslash, not the characters they name.
    const struct
    {
        QString Stored;
        QString Shown;
        QString Chosen; // empty: kept as shown
        QString Written;
    } Cases[] = {
        {QStringLiteral("{\\xf250}"), QStringLiteral("\\xf250"), QString(), QStringLiteral("{\\xf250}")},
        {QStringLiteral("{{\\xF050}}"), QStringLiteral("{\\xF050}"), QString(), QStringLiteral("{{\\xF050}}")},
        // The chooser's text is stored in braces as it is: commas are not escaped.
        {QStringLiteral("{\\xf250}"), QStringLiteral("\\xf250"), QStringLiteral("\\xf251,\\xf252"),
         QStringLiteral("{\\xf251,\\xf252}")},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Stored.toStdString());
        QList<TrecZvk4FormInfo_GetABCTextOfAttachExtend> asked;
        // Set anew in each round, because the answer refers to that round's case and its list of
        // requests.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_GetABCTextOfAttachExtend>(
            QStringLiteral("TFormZvk4GetABCTextOfAttachExtend"),
            [&](TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo) {
                asked << AInfo;
                AInfo.ABCText = c.Chosen;
                return true;
            });
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cGlyphLine);
        info.Value.Extend.SetABCTextFromEscapedText(c.Stored);
        ASSERT_TRUE(RunDialog([&] { return cExtend(info); }, [&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("修改扩展符号"));
            EXPECT_EQ(d.Text(QStringLiteral("ledABCText")), c.Shown);
            // The code cannot be typed, so the chooser is the way to change it in this dialog.
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledABCText")));
            if (!c.Chosen.isEmpty())
            {
                d.Click(QStringLiteral("选择符号 (快捷键F1)"));
                EXPECT_EQ(d.Text(QStringLiteral("ledABCText")), c.Chosen);
            }
            d.PressEnter();
        }));
        EXPECT_EQ(info.Value.Extend.GetABCText(), c.Written);
        // Opening the dialog and confirming it must not call the chooser; only the click does.
        EXPECT_EQ(asked.size(), c.Chosen.isEmpty() ? 0 : 1);
    }
}

TEST_F(SpecialTextAndExtendDialogsTest, ChooserReopensOnPage8WithTheFieldsCode)
{
    QList<TrecZvk4FormInfo_GetABCTextOfAttachExtend> asked;
    bool bAnswer = false;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_GetABCTextOfAttachExtend>(
        QStringLiteral("TFormZvk4GetABCTextOfAttachExtend"), [&](TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo) {
            asked << AInfo;
            // Filled in for the cancelled call as well, so the check after the first F1 shows that
            // a refused answer is not taken over.
            AInfo.ABCText = QStringLiteral("\\xf123");
            return bAnswer;
        });
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cGlyphLine);
    ASSERT_TRUE(RunDialog([&] { return cExtend(info); }, [&](TDialogDriver& d) {
        const QImage before = PanelOf(d)->imgPreview->Picture().copy();
        d.Key(Qt::Key_F1);
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText")), QStringLiteral("\\xf250"));
        bAnswer = true;
        d.Key(Qt::Key_F1);
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText")), QStringLiteral("\\xf123"));
        EXPECT_NE(PanelOf(d)->imgPreview->Picture(), before);
        d.PressEnter();
    }));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).InitPageIndex, 8);
    EXPECT_FALSE(asked.at(0).bForExternalUsage);
    EXPECT_EQ(asked.at(0).ABCText, QStringLiteral("\\xf250"));
    // The second request again carries the old code, which confirms that the cancelled answer left
    // nothing behind. The code travels without its outer braces, and they are added on OK: \xf123
    // is stored as {\xf123}.
    EXPECT_EQ(asked.at(1).ABCText, QStringLiteral("\\xf250"));
    EXPECT_EQ(info.Value.Extend.GetABCText(), QStringLiteral("{\\xf123}"));
    EXPECT_TRUE(info.Value.IsExtend());
}

TEST_F(SpecialTextAndExtendDialogsTest, ExtendBlankCodeIsRefusedWithTheMessageOfTheCaption)
{
    const struct
    {
        TZvk4SymbolEditType EditType;
        QString Message;
    } Cases[] = {
        {setAdd, QStringLiteral("ABC代码不能是空的！")},
        {setChange, QStringLiteral("ABC代码不能是空的！\r\n\r\n如果想删除这个扩展符号，应当点击右侧的删除按钮.")},
    };
    for (const auto& c : Cases)
    {
        Messages.clear();
        TrecZvk4FormInfo_EditAttachments info;
        // The default record has an empty code. Since the field is disabled, starting from such a
        // record is how the blank case is reached here.
        info.SetToDefaultForAddExtend();
        info.EditType = c.EditType;
        EXPECT_FALSE(RunDialog([&] { return cExtend(info); }, [&](TDialogDriver& d) {
            EXPECT_TRUE(d.Text(QStringLiteral("ledABCText")).isEmpty());
            d.PressEnter();
            EXPECT_TRUE(d.IsOpen());
            d.PressEsc();
        }));
        EXPECT_EQ(Messages, QStringList{c.Message});
    }
}

TEST_F(SpecialTextAndExtendDialogsTest, ExtendDialogTextsAreThoseOfItsWindow)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cGlyphLine);
    EXPECT_FALSE(RunDialog([&] { return cExtend(info); }, [&](TDialogDriver& d) {
        const struct
        {
            const char* Name;
            const char* Text;
        } Texts[] = {
            {"ledABCText_Label", "ABC代码 ："}, {"btnSelectSymbol", "选择符号 (快捷键F1)"},
            {"gbPosition", "位置"},            {"gbScale", "缩放"},
            {"ledRotateAngle_Label", "旋转角度："}, {"gbTransform", "变形"},
            {"gbOcupy", "占位"},               {"ColorBox_Label", "颜色："},
            {"cbAttachLine", "辅助线"},        {"cbZoomIn", "放大"},
            {"btnPreview", "预览"},            {"lblFineStep", "按下Shift点击为细调"},
            {"btnHelp", "帮助"},               {"btnRemove", "删除"},
            {"btnCancel", "取消"},             {"btnOK", "确定"},
        };
        for (const auto& t : Texts)
            EXPECT_EQ(d.Text(QString::fromLatin1(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
        // Position and size are pinned as well as the captions, so moving this control in the
        // layout fails the test.
        EXPECT_EQ(d.Find<QWidget>(QStringLiteral("ColorBox"))->geometry(), QRect(53, 5, 108, 22));
        d.Click(QStringLiteral("btnHelp"));
        d.PressEsc();
    }));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.at(0).split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("“扩展符号”编辑窗口帮助"),
                           QStringLiteral("-------------------------------------"),
                           QString(),
                           QStringLiteral("(1) 扩展符号在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."),
                           QString(),
                           QStringLiteral("本窗口相关快捷键："),
                           QStringLiteral("(1) F1-->选择扩展符号"),
                           QString(),
                           QStringLiteral("在扩展模式下，点击某个扩展符号，使其高亮(变成蓝底白字)，然后可使用如下快捷:"),
                           QStringLiteral("(1) 上下左右方向键移动位置，加按Shift粗调."),
                           QStringLiteral("(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."),
                           QStringLiteral("(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."),
                           QStringLiteral("(4) Alt+上下方向键调整大小. 加按Shift粗调."),
                           QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")}));
}

// --- the preview against the anchor -------------------------------------------------------------

TEST_F(SpecialTextAndExtendDialogsTest, PreviewShowsTheAnchorAndItsOtherAttachmentsWithGuides)
{
    // The anchor and its neighbours are drawn grey, only with the guides.
    const auto countPixels = [](const QImage& AImage, int ALow, int AHigh) {
        int n = 0;
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
            {
                const QRgb p = AImage.pixel(x, y);
                n += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qGray(p) >= ALow && qGray(p) <= AHigh;
            }
        return n;
    };
    // The range leaves out near-black and near-white and keeps the greys between them.
    const auto greyPixels = [&](const QImage& AImage) { return countPixels(AImage, 60, 230); };
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord(cChordLine);
    EXPECT_FALSE(RunDialog([&] { return cText(info); }, [&](TDialogDriver& d) {
        TZvk4AttachTransformPanel* panel = PanelOf(d);
        ASSERT_NE(panel, nullptr);
        const int withGuides = greyPixels(panel->imgPreview->Picture());
        d.SetChecked(QStringLiteral("cbAttachLine"), false);
        const int without = greyPixels(panel->imgPreview->Picture());
        // Smoothed edges of the text can be grey too, so the two pictures are compared with a
        // margin and the one without guides is not expected to hold no grey at all.
        EXPECT_GT(withGuides, without + 100);
        // Without a score the text is still drawn.
        Host.Model = nullptr;
        d.Click(QStringLiteral("btnPreview"));
        EXPECT_GT(countPixels(panel->imgPreview->Picture(), 0, 40), 50);
        d.PressEsc();
    }));
}
