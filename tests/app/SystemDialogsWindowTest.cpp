// The window answering the system-lines dialog's "获取参数": the braced system of its selection
// read into the dialog.

#include "dialogs/TFormReformatSystemLines.h"
#include "document/ZvkABCSectionAttachments.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/editing/EditDocFixture.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXRadioGroup.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace
{

// Four part lines under a second-shape curly brace, named S, A, T, B.
QStringList PartLines()
{
    return QStringList(4, QStringLiteral("1 2 3 4 | 5 6 7 1' |] $"));
}

QStringList Attachments()
{
    // This document is built only to turn note indexes into horizontal locations. It must have the
    // same lines as the file written by the test, or the attachments would be anchored elsewhere.
    const TEditDoc plain(PartLines());
    QStringList attachments;
    TrecZvk4SectionItem_Attachments brace;
    brace.SetToDefaultForBrace();
    brace.Header.HorzLocation = plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(0);
    brace.Header.OffsetCoef = TGPPointF(-2.2f, -2.18f);
    brace.Brace.Initialize(11.05f * 4.0f, absHuaKuoHao2, abdRight, 0.0f);
    attachments << brace.ToABCText();
    const char* const names[] = {"S", "A", "T", "B"};
    for (int p = 0; p < 4; ++p)
    {
        TrecZvk4SectionItem_Attachments name;
        name.InitializeToText(QString::fromLatin1(names[p]), fuPartName, -5.0f, -0.5f, 1.0f, 1.0f, {});
        // Each name is anchored at the first note of its own line, so p = 1 puts "A" on the second
        // line. This order is the one in which the names are expected back.
        name.Header.HorzLocation =
            plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(plain->Line_GetFirstNote(p));
        attachments << name.ToABCText();
    }
    return attachments;
}

} // namespace

class SystemDialogsWindowTest : public TMainWindowFixture
{
};

TEST_F(SystemDialogsWindowTest, GetParamsReadsTheWindowsSelection)
{
    const QString file = WriteVoiceDoc(PartLines(), QStringLiteral("braced.zvkabc"), Attachments());
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = Create({file});
    w->FormActivate();
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    w->Operation_SelectAll();

    TrecFormInfo_ReformatSystemLines info;
    // Deliberately not the real count. After the click the label shows the 4 lines read from the
    // window, while the record still holds 2 once the dialog is confirmed: the count read is only
    // displayed.
    info.NonEmptyParagraphCountOfSelection = 2;
    // The first function opens the dialog and the second operates it while it is open; the click
    // on 确定 ends it, so the record is checked only afterwards.
    EXPECT_TRUE(RunDialog([&] { return ExecuteReformatSystemLines(info, w); }, [](TDialogDriver& D) {
        D.Click(QStringLiteral("btnGetParamsFromSelection"));
        EXPECT_EQ(D.Text(QStringLiteral("lblNonEmptyLineCount")), QStringLiteral("目前,选区内共有4行(段)"));
        EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedPartsCount"))->value(), 4);
        EXPECT_EQ(D.Index(QStringLiteral("rdgBraceStyle")), 2);
        EXPECT_EQ(D.Text(QStringLiteral("memPartNameList")), QStringLiteral("S\nA\nT\nB"));
        D.Click(QStringLiteral("确定"));
    }));
    EXPECT_EQ(info.NonEmptyParagraphCountOfSelection, 2);
    EXPECT_EQ(info.Value.TotalPartsCount, 4);
    EXPECT_EQ(info.Value.BraceStyle, absHuaKuoHao2);
    EXPECT_TRUE(info.Value.bWithPartNames);
    // The memo separates the names with "\n", the confirmed record with "\r\n".
    EXPECT_EQ(info.Value.PartNames, QStringLiteral("S\r\nA\r\nT\r\nB"));
    // The system command hands the confirmed record to the program options as this does; the
    // window's part-name list follows.
    w->UpdateApplicationOptionsFromReformatSysteLineLayoutParams(info.Value);
    EXPECT_EQ(w->PartNameStrings(),
              (QStringList{QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("B")}));

    // A window without a score reads nothing and writes nothing.
    TFormZvk4Main* empty = Create();
    TrecZvk6SystemLineLayoutParams params;
    // The 7 here and the -1 below are values that a successful read of this song would not give,
    // so finding them unchanged shows that the refused call left both arguments alone.
    params.TotalPartsCount = 7;
    int count = -1;
    EXPECT_FALSE(empty->GetSystemLineInfoFromSelection(params, count));
    EXPECT_EQ(params.TotalPartsCount, 7);
    EXPECT_EQ(count, -1);
}
