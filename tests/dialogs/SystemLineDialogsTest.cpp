// The multi-part system dialogs driven as a user works them: the system-lines dialog (part count
// within the selection, brace, gap option, part names and their examples, "获取参数" from a braced
// score), the grouped-braces dialog (the group code, its proposals and preview) and the
// between-line parts dialog.

#include "dialogs/TFormLineMiddleMultiParts.h"
#include "dialogs/TFormReformatSystemLines.h"
#include "dialogs/TFormZvk5SetupGroupedBraces.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/editing/EditDocFixture.h"
#include "tests/support/DarkPixels.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Every field, so two records compare as a whole.
QString Describe(const TrecFormInfo_ReformatSystemLines& AInfo)
{
    const TrecZvk6SystemLineLayoutParams& v = AInfo.Value;
    return QStringLiteral("lines %1 parts %2 extra %3 names %4 [%5] style %6 solid %7 over %8 narrow %9")
        .arg(AInfo.NonEmptyParagraphCountOfSelection)
        .arg(v.TotalPartsCount)
        .arg(v.ExtraLinePartsCount)
        .arg(v.bWithPartNames ? "True" : "False")
        .arg(QString(v.PartNames).replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n")))
        .arg(int(v.BraceStyle))
        .arg(v.bWithSolidLine ? "True" : "False")
        .arg(AInfo.bProcessSelectionOverPage ? "True" : "False")
        .arg(AInfo.bHorzSpacingIsVeryNarrow ? "True" : "False");
}

// "first+count" per group, "H" for a curly brace.
QString Describe(const QList<TZvk5GroupedBraceItem>& AItems)
{
    QStringList parts;
    for (const TZvk5GroupedBraceItem& i : AItems)
        parts << QStringLiteral("%1+%2%3").arg(i.PartRange.StartIndex).arg(i.PartRange.Length).arg(i.bIsHuaKuoHao ? "H" : "");
    return parts.join(QLatin1Char(' '));
}

// The part lines joined by a brace of that style, each part named.
TEditDoc BracedDoc(const QStringList& ANames, TZvk4AttachBraceStyle AStyle)
{
    QStringList voice;
    for (int p = 0; p < ANames.size(); ++p)
        voice << QStringLiteral("1 2 3 4 | 5 6 7 1' |] $");
    const TEditDoc plain(voice);
    QStringList attachments;
    TrecZvk4SectionItem_Attachments brace;
    brace.SetToDefaultForBrace();
    brace.Header.HorzLocation = plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(0);
    brace.Header.OffsetCoef = TGPPointF(-2.2f, -2.18f);
    brace.Brace.Initialize(11.05f * float(ANames.size()), AStyle, abdRight, 0.0f);
    attachments << brace.ToABCText();
    for (int p = 0; p < ANames.size(); ++p)
    {
        TrecZvk4SectionItem_Attachments name;
        name.InitializeToText(ANames[p], fuPartName, -5.0f, -0.5f, 1.0f, 1.0f, {});
        name.Header.HorzLocation =
            plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(plain->Line_GetFirstNote(p));
        attachments << name.ToABCText();
    }
    return TEditDoc(voice, attachments);
}

// Dark pixels of the image's rows [ATop, ABottom) and columns [ALeft, ARight).
int DarkIn(const QImage& AImage, int ALeft, int ATop, int ARight, int ABottom)
{
    return DarkPixels(AImage.copy(QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1))));
}

class SystemLineDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        GroupedBraces_ClearRememberedCode();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        Font.emplace();
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        GroupedBraces_ClearRememberedCode();
        ApplicationOptions_Current().SetToDefault();
    }

    static TrecFormInfo_ReformatSystemLines SixLines()
    {
        TrecFormInfo_ReformatSystemLines info;
        info.NonEmptyParagraphCountOfSelection = 6;
        info.Value.TotalPartsCount = 4;
        return info;
    }

    QStringList Messages;
    TFakeDialogHost Host;
    std::optional<TTestMusicFont> Font;
};

// --- the group code ---

TEST_F(SystemLineDialogsTest, GroupCodeGivesItsGroupsAndValidity)
{
    const struct
    {
        const char* Code;
        int Parts;
        const char* Groups;
        bool bValid;
    } cases[] = {
        {"2H1E3", 6, "0+2H 3+3", true},
        {"32E4", 9, "0+3 5+4", true},
        {"45", 8, "0+4 4+5", false},
        {"2h3", 5, "0+2H 2+3", true},
        {"2H3", 5, "0+2H 2+3", true},
        {"213", 6, "0+2 2+1 3+3", true},
        {"213", 0, "0+2 2+1 3+3", false},
        {"2 x,3", 5, "0+2 2+3", true},
        {"0", 3, "", false},
        {"HE", 3, "", false},
        {"", 3, "", false},
        {"3e", 3, "", false},
        {"1E2", 2, "1+2", false},
        {"44219", 20, "0+4 4+4 8+2 10+1 11+9", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Code);
        TrecZvk5FormInfo_SetupGroupedBraces info;
        info.TotalPartCount = c.Parts;
        info.sBracesInfo = QString::fromLatin1(c.Code);
        EXPECT_EQ(Describe(info.GetGroupedBraceItemArray()), QString::fromLatin1(c.Groups));
        EXPECT_EQ(info.IsValid(), c.bValid);
    }
}

// While no code is remembered the part count picks the proposal; 2 and 21 parts have none.
TEST_F(SystemLineDialogsTest, ProposalsByPartCount)
{
    const char* const proposals[] = {"",     "12",    "13",    "23",    "213",   "223",   "224",
                                     "234",  "1234",  "2234",  "2334",  "2344",  "2345",  "12345",
                                     "34225", "34235", "34335", "34345", "44219", ""};
    for (int parts = 2; parts <= 21; ++parts)
    {
        SCOPED_TRACE(parts);
        GroupedBraces_ClearRememberedCode();
        TrecZvk5FormInfo_SetupGroupedBraces info;
        info.TotalPartCount = parts;
        TFormZvk5SetupGroupedBraces form;
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.ledInfo->text(), QString::fromLatin1(proposals[parts - 2]));
    }
}

// A proposal cancelled is not remembered: the next brace, of another count, gets its own.
TEST_F(SystemLineDialogsTest, CancelledProposalIsNotRemembered)
{
    for (const auto& [parts, proposal] : {std::pair{4, "13"}, std::pair{6, "213"}})
    {
        SCOPED_TRACE(parts);
        TrecZvk5FormInfo_SetupGroupedBraces info;
        info.TotalPartCount = parts;
        EXPECT_FALSE(RunDialog([&] { return ExecuteSetupGroupedBraces(info, nullptr); }, [&](TDialogDriver& D) {
            EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QString::fromLatin1(proposal));
            D.PressEsc();
        }));
    }
    EXPECT_TRUE(GroupedBraces_RememberedCode().isEmpty());
}

// An accepted code is proposed again whatever the count; a refused one keeps the dialog open.
TEST_F(SystemLineDialogsTest, GroupedBracesOkRemembersAndInvalidStaysOpen)
{
    TrecZvk5FormInfo_SetupGroupedBraces info;
    info.TotalPartCount = 8;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetupGroupedBraces(info, nullptr); }, [&](TDialogDriver& D) {
        EXPECT_EQ(D.Caption(), QStringLiteral("设置分组连谱号"));
        EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("224"));
        D.SetText(QStringLiteral("ledInfo"), QStringLiteral("45"));
        D.PressEnter();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(Messages, QStringList{QStringLiteral("数据填写有误！")});
        D.SetText(QStringLiteral("ledInfo"), QStringLiteral("3h5"));
        D.Click(QStringLiteral("确定"));
    }));
    EXPECT_EQ(info.sBracesInfo, QStringLiteral("3h5"));
    EXPECT_EQ(info.TotalPartCount, 8);

    for (const int parts : {4, 2, 21})
    {
        SCOPED_TRACE(parts);
        TrecZvk5FormInfo_SetupGroupedBraces next;
        next.TotalPartCount = parts;
        const TrecZvk5FormInfo_SetupGroupedBraces before = next;
        EXPECT_FALSE(RunDialog([&] { return ExecuteSetupGroupedBraces(next, nullptr); }, [](TDialogDriver& D) {
            EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("3h5"));
            D.SetText(QStringLiteral("ledInfo"), QStringLiteral("11"));
            D.PressEsc();
        }));
        EXPECT_EQ(next.sBracesInfo, before.sBracesInfo);
        EXPECT_EQ(next.TotalPartCount, before.TotalPartCount);
    }
    EXPECT_EQ(GroupedBraces_RememberedCode(), QStringLiteral("3h5"));
}

// Each group's brace stands over its own bands: a band compares with the picture of the code
// that gives it the same brace, and the unbraced part with no brace at all.
TEST_F(SystemLineDialogsTest, GroupedBracesPreviewPutsBracesOverTheirParts)
{
    TFormZvk5SetupGroupedBraces form;
    TrecZvk5FormInfo_SetupGroupedBraces info;
    info.TotalPartCount = 6;
    form.SetHMIFromInfo(info);
    const auto picture = [&](const char* ACode) {
        form.ledInfo->setText(QString::fromLatin1(ACode));
        return form.imgPreview->Picture().copy();
    };
    const QImage groups = picture("2H1E3");
    const QImage none = picture("6E");
    const QImage curlyOnly = picture("2H4E");
    const QImage bracketOnly = picture("3E3");
    ASSERT_FALSE(groups.isNull());
    const int H = groups.height();
    const int top = qRound(0.05 * H);
    const double band = 0.9 * H / 6.0;
    // Rows of bands [AFirst, ALast], a pixel in from their edges; the brace columns only.
    const auto rows = [&](const QImage& AImage, int AFirst, int ALast) {
        const int y0 = top + int(AFirst * band) + 2;
        const int y1 = top + int((ALast + 1) * band) - 2;
        return AImage.copy(QRect(0, y0, int(0.55 * groups.width()), y1 - y0));
    };
    EXPECT_EQ(rows(groups, 0, 1), rows(curlyOnly, 0, 1));
    EXPECT_EQ(rows(groups, 2, 2), rows(none, 2, 2));
    EXPECT_EQ(rows(groups, 3, 5), rows(bracketOnly, 3, 5));
    EXPECT_GT(DarkPixels(rows(groups, 0, 1)), DarkPixels(rows(none, 0, 1)) + 20);
    EXPECT_GT(DarkPixels(rows(groups, 3, 5)), DarkPixels(rows(none, 3, 5)) + 10);
    // The curly brace is not the bracket.
    EXPECT_NE(rows(picture("2H4E"), 0, 1), rows(picture("24E"), 0, 1));
    // The part labels at the right.
    EXPECT_GT(DarkIn(none, int(0.6 * none.width()), 0, none.width(), H), 6 * 5);

    TFormZvk5SetupGroupedBraces empty;
    empty.SetHMIFromInfo(TrecZvk5FormInfo_SetupGroupedBraces());
    EXPECT_EQ(DarkPixels(empty.imgPreview->Picture()), 0);
}

// --- the system-lines dialog ---

TEST_F(SystemLineDialogsTest, OkReturnsWhatTheControlsShow)
{
    TrecFormInfo_ReformatSystemLines info = SixLines();
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [](TDialogDriver& D) {
        EXPECT_EQ(D.Caption(), QStringLiteral("多声部"));
        EXPECT_EQ(D.Text(QStringLiteral("lblNonEmptyLineCount")), QStringLiteral("目前,选区内共有6行(段)"));
        D.SetValue(QStringLiteral("sedPartsCount"), 5);
        D.SetIndex(QStringLiteral("rdgBraceStyle"), 2);
        D.SetChecked(QStringLiteral("cbWithExtraLine"), true);
        D.SetChecked(QStringLiteral("cbWithSolidLine"), true);
        D.SetChecked(QStringLiteral("cbProcessSelectionOverPage"), true);
        D.SetChecked(QStringLiteral("cbHorzSpacingIsVeryNarrow"), true);
        EXPECT_FALSE(D.IsEnabled(QStringLiteral("memPartNameList")));
        D.SetChecked(QStringLiteral("cbEnablePartName"), true);
        EXPECT_TRUE(D.IsEnabled(QStringLiteral("memPartNameList")));
        D.SetText(QStringLiteral("memPartNameList"), QStringLiteral("高\n\n低"));
        D.Find<QSpinBox>(QStringLiteral("sedPartsCount"))->setFocus();
        D.PressEnter();
    }));
    EXPECT_EQ(Describe(info),
              QStringLiteral("lines 6 parts 5 extra 1 names True [高\\r\\n\\r\\n低] style %1 solid True over True narrow True")
                  .arg(int(absHuaKuoHao2)));
    EXPECT_TRUE(Messages.isEmpty());
}

// Esc gives the record back as it came, whatever was changed (a hidden style shows as the
// bracket and is kept).
TEST_F(SystemLineDialogsTest, EscKeepsTheRecord)
{
    TrecFormInfo_ReformatSystemLines info = SixLines();
    info.Value.BraceStyle = absHuaKuoHao3_Hide;
    info.Value.ExtraLinePartsCount = 2;
    info.Value.bWithPartNames = true;
    info.Value.PartNames = QStringLiteral(" S \r\nA\r\n");
    info.bHorzSpacingIsVeryNarrow = true;
    const QString before = Describe(info);
    EXPECT_FALSE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [](TDialogDriver& D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgBraceStyle")), 0);
        EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbWithExtraLine"))->isChecked());
        EXPECT_EQ(D.Text(QStringLiteral("memPartNameList")), QStringLiteral(" S \nA\n"));
        D.SetValue(QStringLiteral("sedPartsCount"), 6);
        D.SetIndex(QStringLiteral("rdgBraceStyle"), 1);
        D.SetChecked(QStringLiteral("cbEnablePartName"), false);
        D.PressEsc();
    }));
    EXPECT_EQ(Describe(info), before);

    // Taken as shown, the hidden style becomes the bracket and the names the memo's lines.
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); },
                          [](TDialogDriver& D) { D.Click(QStringLiteral("确定")); }));
    EXPECT_EQ(info.Value.BraceStyle, absZhiKuoHao);
    EXPECT_EQ(info.Value.ExtraLinePartsCount, 1);
    EXPECT_EQ(info.Value.PartNames, QStringLiteral(" S \r\nA\r\n"));
}

// A count outside 2 .. the selection's lines is refused with its message and set to the limit.
TEST_F(SystemLineDialogsTest, PartCountBoundedBySelection)
{
    const struct
    {
        int Lines;
        const char* Typed;
        const char* Message;
        int Result;
    } cases[] = {
        {3, "5", "指定的声部数量(5)超过了选区行数(3).", 3},
        {6, "1", "指定的声部数量(1)不能小于2.", 2},
        {6, "0", "指定的声部数量(0)不能小于2.", 2},
        {6, "6", nullptr, 6},
        {20, "12", nullptr, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Typed);
        Messages.clear();
        TrecFormInfo_ReformatSystemLines info = SixLines();
        info.NonEmptyParagraphCountOfSelection = c.Lines;
        info.Value.TotalPartsCount = 2;
        EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [&](TDialogDriver& D) {
            D.SetText(QStringLiteral("sedPartsCount"), QString::fromLatin1(c.Typed));
            EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedPartsCount"))->value(), c.Result);
            D.Click(QStringLiteral("确定"));
        }));
        EXPECT_EQ(Messages, c.Message ? QStringList{QString::fromUtf8(c.Message)} : QStringList());
        EXPECT_EQ(info.Value.TotalPartsCount, c.Result);
    }

    // "最大" and the arrows stay within the limits, silently.
    Messages.clear();
    TrecFormInfo_ReformatSystemLines info = SixLines();
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [](TDialogDriver& D) {
        auto* count = D.Find<QSpinBox>(QStringLiteral("sedPartsCount"));
        D.Click(QStringLiteral("sbtnMaxPartsCount"));
        EXPECT_EQ(count->value(), 6);
        count->stepUp();
        EXPECT_EQ(count->value(), 6);
        count->setValue(2);
        count->stepDown();
        EXPECT_EQ(count->value(), 2);
        D.Click(QStringLiteral("sbtnMaxPartsCount"));
        D.Click(QStringLiteral("确定"));
    }));
    EXPECT_EQ(info.Value.TotalPartsCount, 6);
    EXPECT_TRUE(Messages.isEmpty());
}

// The gap is the program option's: written by the next preview, so it stays after Esc.
TEST_F(SystemLineDialogsTest, GapWrittenToTheOptionsByThePreview)
{
    float& option = ApplicationOptions_Current().System.BracePosX_DeltaCoef;
    option = 0.5f;
    TrecFormInfo_ReformatSystemLines info = SixLines();
    const QString before = Describe(info);
    EXPECT_FALSE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [&](TDialogDriver& D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledBraccePosDelta")), QStringLiteral("0.5"));
        D.SetText(QStringLiteral("ledBraccePosDelta"), QStringLiteral("-1.3"));
        EXPECT_FLOAT_EQ(option, -1.3f);
        auto* arrows = D.Find<TQXUpDown>(QStringLiteral("UpDownBracePos"));
        // Down snaps to the 0.2 grid, and stops at -2.
        arrows->Step(true);
        EXPECT_EQ(D.Text(QStringLiteral("ledBraccePosDelta")), QStringLiteral("-1.4"));
        EXPECT_FLOAT_EQ(option, -1.4f);
        for (int i = 0; i < 5; ++i)
            arrows->Step(true);
        EXPECT_EQ(D.Text(QStringLiteral("ledBraccePosDelta")), QStringLiteral("-2.0"));
        D.SetText(QStringLiteral("ledBraccePosDelta"), QStringLiteral("abc"));
        EXPECT_FLOAT_EQ(option, 0.0f);
        D.SetText(QStringLiteral("ledBraccePosDelta"), QStringLiteral("1.8"));
        D.PressEsc();
    }));
    EXPECT_FLOAT_EQ(option, 1.8f);
    EXPECT_EQ(Describe(info), before);
}

// Enter in the part-name memo starts a new line; Ctrl+Enter there is OK.
TEST_F(SystemLineDialogsTest, EnterInTheMemoIsANewLine)
{
    TrecFormInfo_ReformatSystemLines info = SixLines();
    info.Value.bWithPartNames = true;
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [](TDialogDriver& D) {
        auto* memo = D.Find<QPlainTextEdit>(QStringLiteral("memPartNameList"));
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("S"));
        D.PressEnter();
        QTest::keyClicks(memo, QStringLiteral("A"));
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("S\nA"));
        D.Key(Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(info.Value.PartNames, QStringLiteral("S\r\nA"));
}

// Each example replaces the memo with its names, one per line.
TEST_F(SystemLineDialogsTest, PartNameExamplesWriteTheirNames)
{
    const struct
    {
        const char* Caption;
        const char* Memo;
    } examples[] = {
        {"(女)+(男)", "(女)\n(男)"},
        {"女高+女低+男高+男低", "女高\n女低\n男高\n男低"},
        {"S+A+T+B", "S\nA\nT\nB"},
        {"领唱+女高+女低", "领唱\n女高\n女低"},
        {"旋律+和声+低音", "旋律\n和声\n低音"},
        {"左手+右手", "左手\n右手"},
        {"木管+弦乐+铜管+低音", "木管\n弦乐\n铜管\n低音"},
        {"高+低", "高\n低"},
        {"长笛+双簧管+单簧管I+单簧管II+大管", "长笛\n双簧管\n单簧管I\n单簧管II\n大管"},
        {"主旋律+萨克斯", "主旋律\n萨克斯"},
        {"小号+中萨+木管小提琴+圆号+长号+低音", "小号\n中萨\n木管\\n小提琴\n圆号\n长号\n低音"},
    };
    TFormReformatSystemLines form;
    TrecFormInfo_ReformatSystemLines info = SixLines();
    info.Value.bWithPartNames = true;
    form.SetHMIFromInfo(info);
    const QList<QAction*> actions = form.mnuPartNameExamples->actions();
    ASSERT_EQ(actions.size(), int(std::size(examples)));
    EXPECT_EQ(form.sbtnPartNameExamples->text(), QStringLiteral("范例"));
    for (int i = 0; i < actions.size(); ++i)
    {
        SCOPED_TRACE(examples[i].Caption);
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(examples[i].Caption));
        form.memPartNameList->setPlainText(QStringLiteral("x"));
        actions[i]->trigger();
        EXPECT_EQ(form.memPartNameList->toPlainText(), QString::fromUtf8(examples[i].Memo));
    }
}

// Names left of the brace, each in its band; "木管\n小提琴" on two lines. Without names the brace
// stands centred; a brace that cannot be built leaves the preview white.
TEST_F(SystemLineDialogsTest, PreviewPlacesBraceAndNames)
{
    TFormReformatSystemLines form;
    TrecFormInfo_ReformatSystemLines info = SixLines();
    info.Value.TotalPartsCount = 6;
    info.Value.bWithPartNames = true;
    info.Value.SetPartNamesFromStrings({QStringLiteral("小号"), QStringLiteral("中萨"), QStringLiteral("木管\\n小提琴"),
                                        QStringLiteral("圆号"), QStringLiteral("长号"), QStringLiteral("低音")});
    form.SetHMIFromInfo(info);
    QImage image = form.imgPreview_Brace->Picture().copy();
    ASSERT_FALSE(image.isNull());
    const int W = image.width();
    const int H = image.height();
    const int braceLeft = int(0.65 * W);
    const double band = 0.9 * H / 6.0;
    const int top = qRound(0.05 * H);
    // The rows of a band's name that hold ink.
    const auto inkRows = [&](int ABand) {
        int rows = 0;
        for (int y = top + int(ABand * band); y < top + int((ABand + 1) * band); ++y)
            rows += DarkIn(image, 0, y, braceLeft - 1, y + 1) > 0 ? 1 : 0;
        return rows;
    };
    for (int b = 0; b < 6; ++b)
        EXPECT_GT(inkRows(b), 2) << "band " << b;
    EXPECT_GT(inkRows(2), inkRows(0) * 3 / 2);
    EXPECT_EQ(DarkIn(image, 0, 0, W, top - 2), 0);
    EXPECT_GT(DarkIn(image, braceLeft, top, W, H - top), 0);

    form.cbEnablePartName->click();
    image = form.imgPreview_Brace->Picture().copy();
    EXPECT_EQ(DarkIn(image, 0, 0, W / 3, H), 0);
    EXPECT_GT(DarkIn(image, W / 3, 0, 2 * W / 3, H), 0);

    form.cbEnablePartName->click();
    form.rdgBraceStyle->Button(1)->click();
    EXPECT_GT(DarkPixels(form.imgPreview_Brace->Picture()), 0);
    Font.reset();
    form.btnPreview->click();
    EXPECT_EQ(DarkPixels(form.imgPreview_Brace->Picture()), 0);
}

// "获取参数" shows the braced system of the selection; a selection without one changes nothing.
TEST_F(SystemLineDialogsTest, GetParamsReadsTheSystemOfTheSelection)
{
    const TEditDoc doc = BracedDoc({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("B")},
                                   absHuaKuoHao2);
    doc->Selection_SetFromBasicIndexRange(TQXRange::Create(0, doc->Basic_GetCount()));
    TrecFormInfo_ReformatSystemLines info;
    info.NonEmptyParagraphCountOfSelection = 2;
    info.bProcessSelectionOverPage = true;
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, nullptr); }, [&](TDialogDriver& D) {
        // No score: nothing changes.
        D.Click(QStringLiteral("btnGetParamsFromSelection"));
        EXPECT_EQ(D.Text(QStringLiteral("lblNonEmptyLineCount")), QStringLiteral("目前,选区内共有2行(段)"));
        EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbProcessSelectionOverPage"))->isChecked());
        Host.Model = doc.Model.get();
        D.Click(QStringLiteral("btnGetParamsFromSelection"));
        EXPECT_EQ(D.Text(QStringLiteral("lblNonEmptyLineCount")), QStringLiteral("目前,选区内共有4行(段)"));
        EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedPartsCount"))->value(), 4);
        EXPECT_EQ(D.Index(QStringLiteral("rdgBraceStyle")), 2);
        EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbEnablePartName"))->isChecked());
        EXPECT_EQ(D.Text(QStringLiteral("memPartNameList")), QStringLiteral("S\nA\nT\nB"));
        // A record at its defaults underneath.
        EXPECT_FALSE(D.Find<QCheckBox>(QStringLiteral("cbProcessSelectionOverPage"))->isChecked());
        D.Click(QStringLiteral("确定"));
    }));
    EXPECT_EQ(Host.SystemLineReads, 2);
    EXPECT_EQ(Describe(info), QStringLiteral("lines 2 parts 4 extra 0 names True [S\\r\\nA\\r\\nT\\r\\nB] style %1 solid "
                                             "False over False narrow False")
                                  .arg(int(absHuaKuoHao2)));
}

// --- texts ---

TEST_F(SystemLineDialogsTest, SystemLinesTexts)
{
    TFormReformatSystemLines form;
    const struct
    {
        const char* Name;
        const char* Text;
    } texts[] = {
        {"sedPartsCount_Label", "声部数量："},
        {"sbtnMaxPartsCount", "最大"},
        {"cbProcessSelectionOverPage", "允许跨页"},
        {"cbHorzSpacingIsVeryNarrow", "疏密很紧"},
        {"gbBrace", "连谱号"},
        {"rdgBraceStyle", "类型"},
        {"cbWithExtraLine", "出头线"},
        {"cbWithSolidLine", "贯通小节线"},
        {"ledBraccePosDelta_Label", "间隙:"},
        {"gbPartName", "声部名称"},
        {"cbEnablePartName", "启用"},
        {"lblPartNameHint", "每行一个声部名称，\n可直接修改："},
        {"sbtnPartNameExamples", "范例"},
        {"btnGetParamsFromSelection", "获取参数"},
        {"gbPreview", "预览"},
        {"btnPreview", "预览"},
        {"gbTips", "说明"},
        {"memTips", "要求每行末尾必须有回车，并\n且歌词逐行录入。\n\n允许一次处理多个声部组。\n\n可对已有的多声部进行操作。"},
    };
    TDialogDriver D(&form);
    EXPECT_EQ(D.Caption(), QStringLiteral("多声部"));
    for (const auto& t : texts)
        EXPECT_EQ(D.Text(QString::fromLatin1(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
    const QStringList items{QStringLiteral("直括号"), QStringLiteral("花括号1"), QStringLiteral("花括号2"),
                            QStringLiteral("花括号3")};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(form.rdgBraceStyle->Button(i)->text(), items[i]);
}

TEST_F(SystemLineDialogsTest, GroupedBracesAndBetweenLineTexts)
{
    TFormZvk5SetupGroupedBraces braces;
    TDialogDriver B(&braces);
    EXPECT_EQ(B.Caption(), QStringLiteral("设置分组连谱号"));
    EXPECT_EQ(B.Text(QStringLiteral("ledInfo_Label")), QStringLiteral("分组设置(比如：213，或者：2H1E3)"));
    EXPECT_EQ(B.Text(QStringLiteral("gbPreview")), QStringLiteral("预览"));
    EXPECT_EQ(B.Text(QStringLiteral("btnPreview")), QStringLiteral("预览"));
    const QString memo = B.Text(QStringLiteral("memTips"));
    for (const char* example : {"312", "2H4", "32E4", "声部数量之和"})
        EXPECT_TRUE(memo.contains(QString::fromUtf8(example))) << example;
    EXPECT_TRUE(braces.memTips->isReadOnly());

    TFormLineMiddleMultiParts parts;
    TDialogDriver P(&parts);
    EXPECT_EQ(P.Caption(), QStringLiteral("行间多声部"));
    EXPECT_EQ(P.Text(QStringLiteral("rdbtnSingleToMulti")), QStringLiteral("前单后多"));
    EXPECT_EQ(P.Text(QStringLiteral("rdbtnMultiToSingle")), QStringLiteral("前多后单"));
    EXPECT_TRUE(parts.rdbtnSingleToMulti->isChecked());
}

// --- the between-line parts dialog ---

TEST_F(SystemLineDialogsTest, BetweenLinePartsGivesTheChoice)
{
    bool bMultiToSingle = false;
    EXPECT_TRUE(RunDialog([&] { return ExecuteLineMiddleMultiParts(bMultiToSingle, nullptr); }, [](TDialogDriver& D) {
        EXPECT_TRUE(D.Find<QRadioButton>(QStringLiteral("rdbtnSingleToMulti"))->isChecked());
        D.SetChecked(QStringLiteral("rdbtnMultiToSingle"), true);
        D.PressEnter();
    }));
    EXPECT_TRUE(bMultiToSingle);
    EXPECT_FALSE(RunDialog([&] { return ExecuteLineMiddleMultiParts(bMultiToSingle, nullptr); }, [](TDialogDriver& D) {
        EXPECT_TRUE(D.Find<QRadioButton>(QStringLiteral("rdbtnMultiToSingle"))->isChecked());
        D.SetChecked(QStringLiteral("rdbtnSingleToMulti"), true);
        D.PressEsc();
    }));
    EXPECT_TRUE(bMultiToSingle);
    EXPECT_TRUE(RunDialog([&] { return ExecuteLineMiddleMultiParts(bMultiToSingle, nullptr); }, [](TDialogDriver& D) {
        D.SetChecked(QStringLiteral("rdbtnSingleToMulti"), true);
        D.Click(QStringLiteral("确定"));
    }));
    EXPECT_FALSE(bMultiToSingle);
}

} // namespace
