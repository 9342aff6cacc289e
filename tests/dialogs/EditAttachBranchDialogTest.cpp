// The temporary-voice dialog driven as a user works it: records read back field by field, the
// beat position in eighths, the leading slashes of the lyrics, the number checks (scales too),
// the three ways out besides OK, the arrows, the pass menu, the automatic channel mode on a
// laid-out score, and its texts.

#include "dialogs/TZvk4FormEditAttachBranch.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/AttachmentsDoc.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Runs the branch dialog through ExecuteEditAttachBranch and compares the record it gives back
// with what a user typed or clicked. A test builds a record with AddInfo or ChangeInfo, hands it
// to the fixture's Run with a lambda that works the controls, and checks the record after the
// dialog has closed. Message texts are caught by a hook and gathered in order in Messages, so a
// test can compare the whole list at once. The dialog seam, the swap index in References_Current
// and the message hook are global, so SetUp puts them in a known state before a test body starts.
const QChar cIdeoSpace(0x3000);

// Keeps the captured messages and the test font alive for the whole test body, so both outlast the
// dialogs that run inside it.
class EditAttachBranchDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A stored answer can stand in for a dialog, so one left by an earlier test could keep the
        // controls from being shown.
        TZvk4DialogSeam::ClearAll();
        // -1 stands for no swap between main part and branch; with 0 here the remove and
        // online-edit buttons are refused.
        References_Current().InfoForConvertBranchToMain.BranchIndex = -1;
        // The lambda holds this fixture's address, so it must be unhooked in TearDown; a message
        // after the fixture is gone would write into a dead list.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        // The swap test sets 0 and does not restore it itself. This also covers a test body that
        // stops early at a failed assertion.
        References_Current().InfoForConvertBranchToMain.BranchIndex = -1;
    }

    // The dialog run on AInfo; bConvert as the execute function gave it.
    bool Run(TrecZvk4FormInfo_EditAttachments& AInfo, const std::function<void(TDialogDriver&)>& AAction,
             bool* bConvert = nullptr)
    {
        // Starts as true so that a false result proves the execute function wrote it, rather than
        // leaving it alone.
        bool bConv = true;
        const bool bResult = RunDialog([&] { return ExecuteEditAttachBranch(AInfo, bConv, nullptr); }, AAction);
        // The flag is copied out after the dialog has closed; callers that do not care about
        // converting pass nothing.
        if (bConvert)
            *bConvert = bConv;
        return bResult;
    }

    // Grows over all the dialogs run in one test. Tests that compare the list per case clear it
    // before each run.
    QStringList Messages;
    TTestMusicFont FFont;
};

// A branch as the add command makes it, with a melody.
TrecZvk4FormInfo_EditAttachments AddInfo(const QString& AVoice = QStringLiteral("1 2 3"))
{
    // The default melody matters because OK refuses a blank one; a test that wants an empty dialog
    // passes an empty string.
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    info.Value.Branch.SetABCText_Voice(AVoice);
    return info;
}

// An existing branch with every field away from its default.
TrecZvk4FormInfo_EditAttachments ChangeInfo()
{
    // Starts from the add defaults, so a field added to the record later has a defined value here,
    // but it is tested only once it is also set below.
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    info.EditType = setChange;
    info.AttachIndexToChange = 3;
    info.Value.Header.OffsetCoef = TGPPointF(1.25f, -3.5f);
    TrecZvk4SymbolAttachBranch& b = info.Value.Branch;
    b.SetABCText_Voice(QStringLiteral("5 6 | 1' 7"));
    // The record holds a skipped note as U+3000, while the edit field shows it as a slash, so this
    // text reads "/啊呀" in the dialog.
    b.SetABCText_Lyrics(QString(cIdeoSpace) + QStringLiteral("啊呀"));
    b.InitMeter = TrecZvk4Meter::Create(3, 4);
    // Counted in eighths: 3.0 is 1.5 beats, which the dialog shows as "1.50".
    b.InitBeatPos_8thCount = 3.0f;
    b.Transform.Sx = 1.5f;
    b.Transform.Sy = 0.8f;
    b.Ocupy = TZvk4AttachmentsOcupyTypes();
    b.bAutoAlign = false;
    b.bForceUseSubStyle = true;
    b.SubStyleToForceUse = nssZip;
    b.FontUsageForLyric = fuLyricExtra2;
    b.Color = 0xFFFF0000u;
    b.bAutoColor = false;
    b.PlayMode = abpmPlayAsCh11;
    b.recPassIndex.FromABCText(QStringLiteral("23"));
    b.bHide = true;
    return info;
}

// Flattens a record into one string, so that a single comparison covers the value and the three
// fields beside it. For ChangeInfo the text ends in "|3", the attachment index. A field that
// ToABCText leaves out is not compared, and a new one outside Value has to be added here by hand.
QString Whole(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    return AInfo.Value.ToABCText() + QStringLiteral("|%1|%2|%3")
                                         .arg(int(AInfo.EditType))
                                         .arg(int(AInfo.bWithinSymbolEdit))
                                         .arg(AInfo.AttachIndexToChange);
}

// A missing label gives an empty string, so the comparison with the wanted text fails with a
// readable message instead of following a null pointer.
QString LabelText(TDialogDriver& d, const QString& AName)
{
    auto* l = d.Find<QLabel>(AName);
    return l ? l->text() : QString();
}

// Finds a pass item by its exact caption among the menu's direct actions. A missing item is
// recorded with ADD_FAILURE because the fatal ASSERT macros need a function returning void; the
// test then goes on with a null result.
QAction* PassAction(TDialogDriver& d, const QString& ACaption)
{
    if (auto* menu = d.Find<QMenu>(QStringLiteral("pmPass")))
        for (QAction* a : menu->actions())
            if (a->text() == ACaption)
                return a;
    ADD_FAILURE() << "no pass item " << ACaption.toStdString();
    return nullptr;
}

// Compares pixel by pixel with opaque white and stops at the first other colour. QImage::pixel
// gives ARGB whatever the image format, so the constant fits them all. An image without pixels
// also counts as white.
bool PreviewIsWhite(TDialogDriver& d)
{
    const QImage& image = d.Form<TZvk4FormEditAttachBranch>()->imgPreview->Picture();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

} // namespace

// --- records ---------------------------------------------------------------------------------------

TEST_F(EditAttachBranchDialogTest, UntouchedChangeGivesTheSameRecordAndEscGivesNothing)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeInfo();
    // Taken before the run, because the dialog works on info by reference and would otherwise
    // change both sides of the comparison.
    const QString before = Whole(info);
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("修改临时声部"));
        EXPECT_EQ(d.Text(QStringLiteral("ledInitBeatPos")), QStringLiteral("1.50"));
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText_Lyrics")), QStringLiteral("/啊呀"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbInitMeter")), QStringLiteral("3/4"));
        EXPECT_EQ(d.Text(QStringLiteral("ledOffsetCoefY")), QStringLiteral("-3.50"));
        EXPECT_EQ(d.Text(QStringLiteral("ledScaleY")), QStringLiteral("0.80"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbSubStyleToForceUse")), QStringLiteral("压扁"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbLyricFont")), QStringLiteral("附加2"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbPlayMode")), QStringLiteral("在第11通道播放"));
        EXPECT_EQ(d.Text(QStringLiteral("edPass")), QStringLiteral("23"));
        // Both buttons need an existing branch; the add test below finds them disabled.
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnRemove")));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnConvert")));
        d.Click(QStringLiteral("btnOK"));
    }));
    EXPECT_EQ(Whole(info), before);

    // Three controls of different kinds are changed before Esc, so the unchanged record shows that
    // edits stay in the dialog until it is accepted.
    EXPECT_FALSE(Run(info, [](TDialogDriver& d) {
        d.SetText(QStringLiteral("ledABCText_Voice"), QStringLiteral("3 3 3"));
        d.SetIndex(QStringLiteral("cbbPlayMode"), 2);
        d.SetChecked(QStringLiteral("cbHide"), false);
        d.PressEsc();
    }));
    EXPECT_EQ(Whole(info), before);
}

// Starts from the add defaults and gives paired fields different values, such as 1.25 and 0.75 for
// the scales, so two controls wired to each other's field would be caught.
TEST_F(EditAttachBranchDialogTest, EveryControlWritesItsOwnField)
{
    TrecZvk4FormInfo_EditAttachments info = AddInfo();
    bool bConvert = true;
    ASSERT_TRUE(Run(
        info,
        [](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("添加临时声部"));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnConvert")));
            // The list position is the meter index itself, which is why the check below builds the
            // wanted meter with FromIndex(6, true).
            d.SetIndex(QStringLiteral("cbbInitMeter"), 6);
            d.SetText(QStringLiteral("ledOffsetCoefX"), QStringLiteral("0.5"));
            d.SetText(QStringLiteral("ledOffsetCoefY"), QStringLiteral("-2"));
            d.SetText(QStringLiteral("ledScaleX"), QStringLiteral("1.25"));
            d.SetText(QStringLiteral("ledScaleY"), QStringLiteral("0.75"));
            d.SetChecked(QStringLiteral("cbOcupy"), false);
            d.SetChecked(QStringLiteral("cbHide"), true);
            // The list begins with "自动", which forces nothing by number, so item 8 stands for
            // sub-style 8 - 1 = 7.
            d.SetIndex(QStringLiteral("cbbSubStyleToForceUse"), 8);
            d.SetIndex(QStringLiteral("cbbLyricFont"), 3);
            // Five modes come before the channels, so channel n sits at index n + 4. Index 14 is
            // the tenth place, held by the drum channel.
            d.SetIndex(QStringLiteral("cbbPlayMode"), 14);
            // The pass field holds the pass numbers as digits in a row, so passes 2, 4 and 7
            // become "247".
            PassAction(d, QStringLiteral("第2、4、7遍"))->trigger();
            EXPECT_EQ(d.Text(QStringLiteral("edPass")), QStringLiteral("247"));
            d.PressEnter();
        },
        &bConvert));
    // The flag was true before the run, so an ordinary OK has to report that no conversion was
    // asked for.
    EXPECT_FALSE(bConvert);
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_FALSE(info.bWithinSymbolEdit);
    const TrecZvk4SymbolAttachBranch& b = info.Value.Branch;
    EXPECT_EQ(b.InitMeter, TrecZvk4Meter::FromIndex(6, true));
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.X, 0.5f);
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, -2.0f);
    EXPECT_FLOAT_EQ(b.Transform.Sx, 1.25f);
    EXPECT_FLOAT_EQ(b.Transform.Sy, 0.75f);
    EXPECT_TRUE(b.Ocupy.IsEmpty());
    EXPECT_TRUE(b.bHide);
    // "倚音+倾斜" is the forced sub-style 7.
    EXPECT_TRUE(b.bForceUseSubStyle);
    EXPECT_EQ(b.SubStyleToForceUse, nssItalicGrace);
    EXPECT_EQ(b.FontUsageForLyric, fuLyricChenCi);
    EXPECT_EQ(b.PlayMode, abpmPlayAsDrum);
    EXPECT_EQ(b.recPassIndex.ToABCText(), QStringLiteral("247"));
    // No colour was touched, so writing the record back must not switch automatic colour off.
    EXPECT_TRUE(b.bAutoColor);
}

// The user types beats and the record stores twice that number: 0.75 becomes 1.5 and 2 becomes 4.
// Input outside the range is pulled in: 600 beats would be 1200 eighths and ends at 999, and -1
// ends at 0. Text that is no number counts as 0 and OK still closes, unlike the scale and offset
// fields, which stop it.
TEST_F(EditAttachBranchDialogTest, BeatPositionIsStoredInEighths)
{
    const struct
    {
        const char* Typed;
        float Eighths;
    } Cases[] = {{"0.75", 1.5f}, {"600", 999.0f}, {"-1", 0.0f}, {"abc", 0.0f}, {"2", 4.0f}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Typed);
        TrecZvk4FormInfo_EditAttachments info = AddInfo();
        ASSERT_TRUE(Run(info, [&](TDialogDriver& d) {
            d.SetText(QStringLiteral("ledInitBeatPos"), QString::fromLatin1(c.Typed));
            d.Click(QStringLiteral("btnOK"));
        }));
        EXPECT_FLOAT_EQ(info.Value.Branch.InitBeatPos_8thCount, c.Eighths);
    }
}

// Slashes turn into U+3000 only at the start of a verse. The typed text has two verses parted by a
// backslash and the letter n, not by a line break: the two slashes before 我们 and the one before
// 第二段 are replaced, while the one inside 我们/的歌 stays.
TEST_F(EditAttachBranchDialogTest, LeadingSlashesOfTheLyricsAreIdeographicSpaces)
{
    TrecZvk4FormInfo_EditAttachments info = AddInfo();
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) {
        d.SetText(QStringLiteral("ledABCText_Lyrics"), QStringLiteral("//我们/的歌\\n/第二段"));
        d.PressEnter();
    }));
    const QString stored = info.Value.Branch.GetABCText_Lyrics();
    EXPECT_EQ(stored, QString(2, cIdeoSpace) + QStringLiteral("我们/的歌\\n") + cIdeoSpace + QStringLiteral("第二段"));

    // The stored text goes through the dialog a second time: the spaces must show as slashes again
    // and OK must give back the same string, so that repeated edits do not shift the lyrics.
    info.EditType = setChange;
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) {
        EXPECT_TRUE(d.Text(QStringLiteral("ledABCText_Lyrics")).startsWith(QStringLiteral("//我们/的歌")));
        d.PressEnter();
    }));
    EXPECT_EQ(info.Value.Branch.GetABCText_Lyrics(), stored);
}

// --- checks and the ways out -----------------------------------------------------------------------

TEST_F(EditAttachBranchDialogTest, NumbersAndMelodyAreCheckedOnOK)
{
    // One bad entry per row, so the message can be traced to its field. A comma is not taken as a
    // decimal point, an empty number is refused just like letters, and a melody of blanks counts
    // as no melody.
    const struct
    {
        const char* Field;
        const char* Typed;
        const char* Message;
    } Cases[] = {
        {"ledScaleX", "abc", "存在非法数值！"},
        {"ledScaleY", "", "存在非法数值！"},
        {"ledOffsetCoefX", "1,5", "存在非法数值！"},
        {"ledOffsetCoefY", "x", "存在非法数值！"},
        {"ledABCText_Voice", "   ", "ABC代码不正确!"},
        {"ledABCText_Voice", "", "ABC代码不正确!"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Field) + " = '" + c.Typed + "'");
        Messages.clear();
        TrecZvk4FormInfo_EditAttachments info = ChangeInfo();
        const QString before = Whole(info);
        // The false result comes from the Esc. That Enter was refused is shown by the dialog still
        // being open after it.
        EXPECT_FALSE(Run(info, [&](TDialogDriver& d) {
            d.SetText(QString::fromLatin1(c.Field), QString::fromLatin1(c.Typed));
            d.PressEnter();
            EXPECT_TRUE(d.IsOpen());
            d.PressEsc();
        }));
        // Exactly one message is wanted: a check that went on after the first failure could add a
        // second one.
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(Whole(info), before);
    }

    // A disabled offset X (aligned with the main part) is not looked at.
    TrecZvk4FormInfo_EditAttachments info = AddInfo();
    Messages.clear();
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) {
        // The bad text stays in the field. Ticking automatic alignment disables the field and its
        // arrow, and OK then has to close without a message.
        d.SetText(QStringLiteral("ledOffsetCoefX"), QStringLiteral("abc"));
        d.SetChecked(QStringLiteral("cbAutoAlign"), true);
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledOffsetCoefX")));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("udOffsetCoefX_Up")));
        d.PressEnter();
    }));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(info.Value.Branch.bAutoAlign);
}

TEST_F(EditAttachBranchDialogTest, RemoveWithinEditAndConvert)
{
    // Remove.
    TrecZvk4FormInfo_EditAttachments info = ChangeInfo();
    bool bConvert = true;
    // Removal closes the dialog with true, like OK, so a caller can tell the two apart only by the
    // edit type in the record.
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }, &bConvert));
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_FALSE(bConvert);
    EXPECT_FALSE(info.bWithinSymbolEdit);

    // "在线编辑" on a blank melody.
    info = ChangeInfo();
    // This way out skips the melody check that OK makes: the two blanks are accepted and the
    // record comes back with "(  )" as its melody. The edit type stays setChange, and
    // bWithinSymbolEdit tells the caller to go on with online editing.
    ASSERT_TRUE(Run(
        info,
        [](TDialogDriver& d) {
            d.SetText(QStringLiteral("ledABCText_Voice"), QStringLiteral("  "));
            d.Click(QStringLiteral("btnWithinSymbolEdit"));
        },
        &bConvert));
    EXPECT_FALSE(bConvert);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_TRUE(info.bWithinSymbolEdit);
    EXPECT_EQ(info.Value.Branch.GetABCText_Voice(), QStringLiteral("(  )"));

    // OK clears the flag a caller left set.
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) { d.PressEnter(); }));
    // The run above reuses the record of the online edit, flag and "(  )" melody included, so it
    // also shows that OK accepts that melody.
    EXPECT_FALSE(info.bWithinSymbolEdit);

    // "主临互转" by button and by Ctrl+D, the record read back.
    for (const bool bKey : {false, true})
    {
        // Built afresh for the button and for the key, since the first conversion already leaves
        // bHide false and would hide a fault in the second.
        info = ChangeInfo();
        ASSERT_TRUE(Run(
            info,
            [bKey](TDialogDriver& d) {
                // ChangeInfo has the branch hidden. Finding bHide false afterwards proves that
                // converting reads the controls into the record before closing.
                d.SetChecked(QStringLiteral("cbHide"), false);
                if (bKey)
                    d.Key(Qt::Key_D, Qt::ControlModifier);
                else
                    d.Click(QStringLiteral("btnConvert"));
            },
            &bConvert));
        EXPECT_TRUE(bConvert);
        EXPECT_EQ(info.EditType, setChange);
        EXPECT_FALSE(info.Value.Branch.bHide);
    }

    // Ctrl+D does nothing while adding.
    info = AddInfo();
    EXPECT_FALSE(Run(info, [](TDialogDriver& d) {
        // The shortcut follows the same rule as the convert button, which is disabled while a
        // branch is being added.
        d.Key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(d.IsOpen());
        d.PressEsc();
    }));
    // Messages is not cleared anywhere in this test, so this covers all the runs above: none of
    // these ways out shows a message.
    EXPECT_TRUE(Messages.isEmpty());
}

// With a swap under way the two buttons must show their own refusal and leave the dialog open. The
// messages are compared in click order, and Whole shows that neither attempt touched the record.
TEST_F(EditAttachBranchDialogTest, RemoveAndWithinEditAreRefusedDuringASwap)
{
    References_Current().InfoForConvertBranchToMain.BranchIndex = 0;
    TrecZvk4FormInfo_EditAttachments info = ChangeInfo();
    const QString before = Whole(info);
    EXPECT_FALSE(Run(info, [](TDialogDriver& d) {
        d.Click(QStringLiteral("btnRemove"));
        EXPECT_TRUE(d.IsOpen());
        d.Click(QStringLiteral("btnWithinSymbolEdit"));
        EXPECT_TRUE(d.IsOpen());
        d.PressEsc();
    }));
    EXPECT_EQ(Messages, QStringList({QStringLiteral("主临互转期间，禁止删除临时声部。"),
                                     QStringLiteral("主临互转期间，禁止在线编辑。")}));
    EXPECT_EQ(Whole(info), before);
}

// --- arrows, sample, unlock -----------------------------------------------------------------------

TEST_F(EditAttachBranchDialogTest, ArrowsStepTheirFields)
{
    // Offsets and scales step by 0.05 and are written with two decimals, so "2" becomes "2.05". A
    // scale may reach 0.10 but not go below it: 0.15 steps down, while 0.12 stays because 0.07
    // would be too small. The beat position goes to the next half beat instead of adding a fixed
    // amount, so 0.30 becomes 0.50 and not 0.80, and it stops at 0.00. Text that is no number is
    // left as typed.
    const struct
    {
        const char* Field;
        const char* Init;
        bool bDec;
        const char* Want;
    } Cases[] = {
        {"OffsetCoefX", "1.00", false, "1.05"},  {"OffsetCoefY", "-0.02", true, "-0.07"},
        {"ScaleX", "0.15", true, "0.10"},        {"ScaleX", "0.12", true, "0.12"},
        {"ScaleY", "abc", false, "abc"},         {"ScaleY", "2", false, "2.05"},
        {"InitBeatPos", "0.30", false, "0.50"},  {"InitBeatPos", "1.00", false, "1.50"},
        {"InitBeatPos", "0.00", true, "0.00"},   {"InitBeatPos", "98.90", false, "99.00"},
    };
    TrecZvk4FormInfo_EditAttachments info = AddInfo();
    // Calls RunDialog directly and ignores its result, because the dialog is closed with Esc and
    // the checks are made while it is open.
    RunDialog(
        [&] {
            bool b = false;
            return ExecuteEditAttachBranch(info, b, nullptr);
        },
        [&](TDialogDriver& d) {
            // One dialog serves all rows, so a row sets its field before clicking. The offset rows
            // also rely on the other offset holding a number at that moment.
            for (const auto& c : Cases)
            {
                SCOPED_TRACE(std::string(c.Field) + " " + c.Init);
                const QString edit = QStringLiteral("led") + QString::fromLatin1(c.Field);
                d.SetText(edit, QString::fromLatin1(c.Init));
                // Control names are built from the field name: "ScaleX" gives the edit "ledScaleX"
                // and the arrows "udScaleX_Up" and "udScaleX_Down".
                d.Click(QStringLiteral("ud") + QString::fromLatin1(c.Field) + (c.bDec ? "_Down" : "_Up"));
                EXPECT_EQ(d.Text(edit), QString::fromLatin1(c.Want));
            }
            // The offsets step only while both hold numbers.
            d.SetText(QStringLiteral("ledOffsetCoefX"), QStringLiteral("1.00"));
            d.SetText(QStringLiteral("ledOffsetCoefY"), QStringLiteral("?"));
            d.Click(QStringLiteral("udOffsetCoefX_Up"));
            EXPECT_EQ(d.Text(QStringLiteral("ledOffsetCoefX")), QStringLiteral("1.00"));
            d.PressEsc();
        });
}

TEST_F(EditAttachBranchDialogTest, SampleCtrlQAndThePreview)
{
    // The empty melody gives a blank preview to start from, so that a drawing appearing after the
    // sample button is clicked can be told apart.
    TrecZvk4FormInfo_EditAttachments info = AddInfo(QString());
    ASSERT_TRUE(Run(info, [](TDialogDriver& d) {
        EXPECT_TRUE(PreviewIsWhite(d));
        d.Click(QStringLiteral("btnSample"));
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText_Voice")), QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText_Lyrics")), QStringLiteral("/跑马溜//溜的山上，"));
        EXPECT_FALSE(PreviewIsWhite(d));

        // Ctrl+Q takes the spacing locks out of the melody and draws again.
        d.SetText(QStringLiteral("ledABCText_Voice"), QStringLiteral("1{C:2.000} 2{C:2.500,None} 3"));
        // Keeps its own QImage value, so the later comparison is with the picture as it was before
        // Ctrl+Q.
        const QImage locked = d.Form<TZvk4FormEditAttachBranch>()->imgPreview->Picture();
        d.Key(Qt::Key_Q, Qt::ControlModifier);
        // A lock that holds just a width disappears with its braces, so "1{C:2.000}" becomes "1".
        // One with a second part keeps its braces and has the width set to 0, so "2{C:2.500,None}"
        // becomes "2{C:0,None}".
        EXPECT_EQ(d.Text(QStringLiteral("ledABCText_Voice")), QStringLiteral("1 2{C:0,None} 3"));
        EXPECT_NE(d.Form<TZvk4FormEditAttachBranch>()->imgPreview->Picture(), locked);
        d.PressEnter();
    }));
    EXPECT_EQ(info.Value.Branch.GetABCText_Voice(), QStringLiteral("1 2{C:0,None} 3"));
    // Of the sample's slashes only the leading one becomes U+3000; the pair in the middle is
    // stored as typed.
    EXPECT_EQ(info.Value.Branch.GetABCText_Lyrics(), QString(cIdeoSpace) + QStringLiteral("跑马溜//溜的山上，"));
}

// --- the automatic channel mode on a laid-out score -----------------------------------------------

namespace
{

// Writes the text of one branch item for the score; location, height and melody vary and the rest
// is fixed. Branch("@1,3", 2.0, "1") starts with "Branch@1,3(0.00,2.00)" and has {1} as its
// melody. The three values go into one arg call, so a percent sign inside one of them is not taken
// for another placeholder.
QString Branch(const QString& ALocation, float Y, const QString& AVoice)
{
    return QStringLiteral("Branch%1(0.00,%2) = False, 4, 4, 0.000, {%3}, {}, {}, [UD], True, SubStyleSmallSize")
        .arg(ALocation, QString::number(Y, 'f', 2), AVoice);
}

} // namespace

// Lays out a small score per case, opens the dialog on its first branch and presses the automatic
// button, which has to choose mode and pass and explain the choice in one message.
TEST_F(EditAttachBranchDialogTest, AutomaticChannelModeByTheBranchsUsage)
{
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | $");
    const QString TwoVerses = QStringLiteral("W1@1,1:春风吹过山岗\rW2@1,1:细雨落在田间");
    // Second branch at the same place as the tested one, at 2.0 where that one is at -3.0. The
    // three split cases share it and differ only in the tested melody, so the melody alone decides
    // between higher, lower and equal to the main part.
    const QString Partner = Branch(QStringLiteral("@1,3"), 2.0f, QStringLiteral("1"));
    const struct
    {
        const char* Name;
        QStringList Items;
        QString Words;
        const char* Mode;
        const char* Pass;
        const char* Message;
    } Cases[] = {
        {"a variant melody", {Branch(QStringLiteral("@1,2"), 8.0f, QStringLiteral("2 3"))}, TwoVerses,
         "旋律略有不同", "2",
         "检测到此临时声部是第2段旋律略有不同，\r\n所以将通道模式设成了“旋律略有不同”，遍数设成了2。\r\n\r\n注：如果判断有误，"
         "可自行设置修改。"},
        {"the higher voice of a split", {Branch(QStringLiteral("@1,3"), -3.0f, QStringLiteral("5 6")), Partner}, {},
         "跟随关联声部播放", "-1",
         "检测到此临时声部是声部一变二时的较高声部，\r\n所以将通道模式设成了“跟随关联声部播放”。"},
        {"the lower voice of a split", {Branch(QStringLiteral("@1,3"), -3.0f, QStringLiteral("1 2")), Partner}, {},
         "跟随关联声部播放", "-1",
         "检测到此临时声部是声部一变二时的较低声部，\r\n所以将通道模式设成了“跟随关联声部播放”。\r\n\r\n注：如果判断有误，"
         "可自行设置修改。"},
        {"the voice equal to the main part", {Branch(QStringLiteral("@1,3"), -3.0f, QStringLiteral("3 2")), Partner},
         {}, "不播放", "-1",
         "检测到此临时声部是声部一变二时的跟主声部一样的声部，\r\n所以将通道模式设成了“不播放”。\r\n\r\n注：如果判断有误，"
         "可自行设置修改。"},
        {"an accompaniment", {Branch(QStringLiteral("@1,1"), -1.0f, QStringLiteral("1"))}, {}, "在第3通道播放", "5",
         "检测到此临时声部既不是旋律略有不同，\r\n也不是声部一变二，\r\n所以未做任何处理。\r\n\r\n注：如果判断有误，"
         "可自行设置修改。"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Declared before the host and thus destroyed after it, since host.Model points into this
        // score.
        const TLaidOutScore score(TLaidOutScore::TFromText{},
                                  TAttachmentsDoc::MakeText(Voice, c.Items, c.Words, QStringLiteral("{1=C,4/4}")), 96.0f);
        ASSERT_NE(score.Model(), nullptr);
        // Takes the first branch found. The cases list the tested branch ahead of its partner for
        // this reason.
        int branch = -1;
        for (int a = 0; a < score.Model()->Attach_GetCount() && branch < 0; ++a)
            if (score.Model()->Attach_IsAttachBranch(a))
                branch = a;
        ASSERT_GE(branch, 0);
        TFakeDialogHost host;
        host.Model = score.Model();

        // The record has the same default melody in all cases, so the differing verdicts must come
        // from the branch in the score that AttachIndexToChange names.
        TrecZvk4FormInfo_EditAttachments info = AddInfo();
        info.EditType = setChange;
        info.AttachIndexToChange = branch;
        // Channel 3 and pass 5 are preset because no recognised case ends with them. The
        // accompaniment row wants exactly these two back, which shows that its settings were left
        // alone.
        info.Value.Branch.PlayMode = abpmPlayAsCh3;
        info.Value.Branch.recPassIndex.FromABCText(QStringLiteral("5"));
        Messages.clear();
        ASSERT_TRUE(Run(info, [&](TDialogDriver& d) {
            d.Click(QStringLiteral("btnAutoSetPlayMode"));
            EXPECT_EQ(d.Text(QStringLiteral("cbbPlayMode")), QString::fromUtf8(c.Mode));
            EXPECT_EQ(d.Text(QStringLiteral("edPass")), QString::fromUtf8(c.Pass));
            d.PressEnter();
        }));
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(info.Value.Branch.recPassIndex.ToABCText(), QString::fromUtf8(c.Pass));

        // While adding, the same branch is not looked at.
        info = AddInfo();
        // With no attachment to refer to, the click must leave the add defaults, automatic mode
        // and pass -1, and stay silent even though the score is still there.
        info.AttachIndexToChange = -1;
        Messages.clear();
        EXPECT_FALSE(Run(info, [](TDialogDriver& d) {
            d.Click(QStringLiteral("btnAutoSetPlayMode"));
            EXPECT_EQ(d.Text(QStringLiteral("cbbPlayMode")), QStringLiteral("自动识别"));
            EXPECT_EQ(d.Text(QStringLiteral("edPass")), QStringLiteral("-1"));
            d.PressEsc();
        }));
        EXPECT_TRUE(Messages.isEmpty());
    }
}

// --- texts -----------------------------------------------------------------------------------------

TEST_F(EditAttachBranchDialogTest, TextsOfTheDialog)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeInfo();
    // Gives the third caption. Removing stays possible here, but converting is disabled although
    // the branch exists.
    info.EditType = setRemove;
    // Out of the lists: shown as their first items.
    info.Value.Branch.PlayMode = TZvkAttachBranchPlayMode(40);
    info.Value.Branch.FontUsageForLyric = fuText;
    Messages.clear();
    EXPECT_FALSE(Run(info, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("删除临时声部"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnRemove")));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnConvert")));
        EXPECT_EQ(d.Text(QStringLiteral("cbbPlayMode")), QStringLiteral("自动识别"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbLyricFont")), QStringLiteral("常规"));

        const std::pair<const char*, const char*> Labels[] = {
            {"ledABCText_Voice_Label", "ABC代码-旋律："}, {"ledABCText_Lyrics_Label", "ABC代码-歌词："},
            {"lblInitMeter", "初始拍号："},                {"ledInitBeatPos_Label", "初始节拍位置(拍)："},
            {"ledOffsetCoefX_Label", "位置X:"},            {"ledOffsetCoefY_Label", "位置Y:"},
            {"ledScaleX_Label", "缩放X:"},                 {"ledScaleY_Label", "缩放Y:"},
            {"lblSubStyle", "音符风格:"},                  {"lblLyricFont", "歌词字体:"},
            {"lblColor", "颜色:"},                         {"lblPlayMode", "通道模式："},
            {"lblPass", "遍数控制："},
        };
        for (const auto& [name, text] : Labels)
            EXPECT_EQ(LabelText(d, QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
        const std::pair<const char*, const char*> Buttons[] = {
            {"btnOK", "确定"},       {"btnCancel", "取消"},           {"btnRemove", "删除"},
            {"btnConvert", "主临互转"}, {"btnWithinSymbolEdit", "在线编辑"}, {"btnSample", "示范填写"},
            {"btnHelp", "帮助"},     {"btnPreview", "预览"},           {"btnPass", "..."},
            {"btnPlayHelp", "说明"}, {"btnAutoSetPlayMode", "自动设置"}, {"cbOcupy", "占位"},
            {"cbAutoAlign", "自动对齐主声部"}, {"cbHide", "隐藏"},
        };
        for (const auto& [name, text] : Buttons)
            EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
        EXPECT_EQ(d.Find<QGroupBox>(QStringLiteral("gbPlay"))->title(), QStringLiteral("播放"));

        // The order of these lists is part of what is tested: the dialog is driven by index
        // elsewhere, and the index decides the value that is stored.
        EXPECT_EQ(d.Items(QStringLiteral("cbbSubStyleToForceUse")),
                  QStringList({"自动", "普通", "压扁", "缩小", "倚音", "普通+倾斜", "压扁+倾斜", "缩小+倾斜", "倚音+倾斜"}));
        EXPECT_EQ(d.Items(QStringLiteral("cbbLyricFont")), QStringList({"常规", "附加1", "附加2", "衬词"}));
        EXPECT_EQ(d.Items(QStringLiteral("cbbPlayMode")),
                  QStringList({"自动识别", "不播放", "作为过门播放", "跟随关联声部播放", "旋律略有不同",
                               "在第1通道播放", "在第2通道播放", "在第3通道播放", "在第4通道播放", "在第5通道播放",
                               "在第6通道播放", "在第7通道播放", "在第8通道播放", "在第9通道播放", "在鼓通道播放",
                               "在第11通道播放", "在第12通道播放", "在第13通道播放", "在第14通道播放",
                               "在第15通道播放", "在第16通道播放"}));
        EXPECT_EQ(d.Items(QStringLiteral("cbbInitMeter")).value(0), QStringLiteral("散板"));
        EXPECT_EQ(d.Items(QStringLiteral("cbbInitMeter")).size(), 20);

        // The captions pair with the text put into the pass field: "无效" empties it, "任意" gives -1,
        // and several passes are written as digits without a separator.
        const std::pair<const char*, const char*> Passes[] = {
            {"无效", ""},      {"任意", "-1"},    {"仅第1遍", "1"},       {"仅第2遍", "2"},
            {"仅第3遍", "3"},  {"仅第4遍", "4"},  {"仅第5遍", "5"},       {"仅第6遍", "6"},
            {"仅第7遍", "7"},  {"仅第8遍", "8"},  {"仅第9遍", "9"},       {"第2遍和第3遍", "23"},
            {"第2、4、7遍", "247"},
        };
        QStringList captions;
        // Read from the menu itself, because looking items up by caption would not notice a wrong
        // order or an extra item.
        for (QAction* a : d.Find<QMenu>(QStringLiteral("pmPass"))->actions())
            captions << a->text();
        QStringList want;
        for (const auto& [caption, text] : Passes)
        {
            want << QString::fromUtf8(caption);
            // PassAction has already recorded a failure for a missing item; the test goes on with
            // the others.
            if (QAction* a = PassAction(d, QString::fromUtf8(caption)))
            {
                a->trigger();
                EXPECT_EQ(d.Text(QStringLiteral("edPass")), QString::fromLatin1(text)) << caption;
            }
        }
        EXPECT_EQ(captions, want);

        // The play help shows one message and the general help two, so the order of these clicks
        // fixes the order of the list compared at the end.
        d.Click(QStringLiteral("btnPlayHelp"));
        d.Click(QStringLiteral("btnHelp"));
        d.PressEsc();
    }));

    const QString N = QStringLiteral("\r\n");
    const QString PlayHelp =
        QStringLiteral("声部一变二的时候，应当将跟被隐藏的主声部音符完全一样的那个临时声部的通道模式设成“不播放”，同时将另一个"
                       "临时声部设成“跟随关联声部播放”。遍数不用管。") +
        N + N + QStringLiteral("第2段旋律略有不同，应当将通道模式设成“旋律略有不同”，同时将遍数设成2。") + N + N +
        QStringLiteral("上述操作可以自动完成，方法是点击“自动设置”按钮。");
    const QString Help1 =
        QStringLiteral("临时声部对话框的编辑要点：") + N + N +
        QStringLiteral("1. 初始拍号：该参数将会自动设置，一般不用管。将会影响到谱面的音符组合方式。") + N + N +
        QStringLiteral("2. 初始节拍位置：临时声部第1个音符在小节内的节拍位置。通常是0。如果是弱起，此值将大于0。将会影响到谱面的"
                       "音符组合方式，也影响到播放。") +
        N + N +
        QStringLiteral("3. 自动对齐主声部：勾选之后，临时声部将会自动跟主声部对齐节拍。影响到临时声部的整体位置以及内部间距。") +
        N + N + QStringLiteral("4. 可以直接通过ABC代码来增删修改音符。但更好的方法是点击右侧的“主临互转”和“在线编辑”按钮。") +
        N + N +
        QStringLiteral("5. 临时声部可以自带歌词。在歌词栏当中输入即可。可以使用斜杠符号/来跳过音符。使用\\n符号可以多段歌词。") +
        N + N + QStringLiteral("6. 勾选“占位”，将会让临时声部在垂直方向上占用排版空间。") +
        QStringLiteral("勾选“隐藏”，将会隐藏临时声部的旋律，但歌词不会隐藏。") + N + N +
        QStringLiteral("7. 音符风格，里面可以调整音符大小，包括压扁、缩小，甚至倚音。") + N + N +
        QStringLiteral("8. 点击右侧的删除按钮，可以删除整个临时声部。") + N + N +
        QStringLiteral("9. 播放方面，只有位于主旋律上方的临时声部，才能被播放自动识别(当做过门)。");
    // Joined with the same line break as the other texts; the empty entries become the blank lines
    // between the sections.
    const QString Help2 = QStringList({
                                          "临时声部的音符的ABC代码要点：",
                                          "",
                                          "(1) 5d_  --> 代表8分音符的低音5",
                                          "(2) 3g.  --> 代表4分附点的高音3",
                                          "(3) 4._  --> 代表8分附点的中音3",
                                          "(4) #4-- --> 代表3拍的#4",
                                          "(5) 6d_2__3__  --> 代表8分音符的低音6，16分音符的中音2和16分音符的中音3",
                                          "(6) [5d7d2]_  --> 代表8分的和弦，由低音5、低音7、中音2组成",
                                          "(7) |  --> 代表小节线(|的两侧尽量有空格)",
                                          "(8) (和)  --> 代表弧线(圆括号的两侧没有空格)",
                                          "(9) (和)  --> 代表伴奏用的圆括号(圆括号的两侧必须有空格)",
                                          "(10) (2_3_)6d  --> 代表、8分的中音2、8分的中音3、4分的低音6。前两个音之间有连线",
                                          "(11) ( 3- | 2- )  --> 伴奏用左圆括号、2拍的中音3、小节线、2拍的中音2、伴奏用的右圆括号",
                                          "(12) {3}5_  --> 代表8分音符的中音5，带有一个中音3的前倚音",
                                          "",
                                          "",
                                          "临时声部的歌词的ABC代码要点：",
                                          "",
                                          "(1) 歌词之间使用定位符/来代表跳过一个音符。",
                                          "(2) 第一个歌词如果不是对应第一个音符，那么请在第一个歌词之前用若干定位符/或者全角空格补上。",
                                      })
                              .join(N);
    // Compares the full list, so it also proves that opening the dialog with values outside its
    // lists and running through the pass menu raised no message.
    EXPECT_EQ(Messages, QStringList({PlayHelp, Help1, Help2}));
}
