/*
 * Checks the volta, paragraph mark, single lyric and free fermata dialogs from the record that
 * goes in to the record that comes out. A typical test fills a record, opens the dialog through
 * RunDialog with a driver that reads and changes controls by name, then compares the returned flag
 * and the record. Each driver ends with an input that closes the dialog: Enter, OK, Esc, remove or
 * restore. Code that needs no dialog, such as the volta text codec, the picture strip and the
 * lyric data builder, is called directly. The fixture resets the shared options and collects
 * message texts, so refused input can be checked while the dialog stays open.
 */
#include "dialogs/TFormMakeRenYiYanChangByTempo.h"
#include "dialogs/TZvk4FormEditFangZi.h"
#include "dialogs/TZvk4FormEditLyric.h"
#include "dialogs/TZvk4FormEditReturn.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <optional>

namespace
{

// Options, dialog seams and the message hook are global state, so each test starts from known
// values here instead of from what an earlier test left behind.
class VoltaAndLyricDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both option sets are put back before a dialog or the font is created, so nothing built
        // later in the test picks up a changed setting.
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // The lambda keeps a pointer to this fixture, so the hook must not outlive the test;
        // TearDown clears it for that reason.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // Built last, once options and seams are reset.
        FFont.emplace();
    }
    void TearDown() override
    {
        // GoogleTest destroys the fixture after each test. A hook left in place would append to a
        // QStringList that no longer exists.
        TQXMyUtilsWindows::MessageHook = nullptr;
        ApplicationOptions_Current().SetToDefault();
        FFont.reset();
    }

    // Message texts in the order they were raised. The list grows over the whole test, so a test
    // that wants to check only the next message has to clear it first. It is protected because
    // each TEST_F body is a class derived from the fixture.
    QStringList Messages;

private:
    // An optional, so that the font is created in SetUp after the resets and released in TearDown,
    // instead of living exactly as long as the fixture object.
    std::optional<TTestMusicFont> FFont;
};

// Builds a complete volta record in one expression, which lets the case tables stay one line per
// case. The text is decoded as UTF-8 because labels may be Chinese.
TrecZvk4FangZiTextInfo Volta(const char* AText, float AOffset, TZvk4FangZiContinueType_Left ALeft,
                             TZvk4FangZiContinueType_Right ARight)
{
    TrecZvk4FangZiTextInfo info;
    info.RealText = QString::fromUtf8(AText);
    info.ExtraYOffset = AOffset;
    info.ContinueType_Left = ALeft;
    info.ContinueType_Right = ARight;
    return info;
}

// Compares field by field with EXPECT, not ASSERT, so one run reports each field that differs. The
// offset is compared with float tolerance because it may have been through its decimal text form.
void ExpectSameVolta(const TrecZvk4FangZiTextInfo& A, const TrecZvk4FangZiTextInfo& B)
{
    EXPECT_EQ(A.RealText, B.RealText);
    EXPECT_FLOAT_EQ(A.ExtraYOffset, B.ExtraYOffset);
    EXPECT_EQ(A.ContinueType_Left, B.ContinueType_Left);
    EXPECT_EQ(A.ContinueType_Right, B.ContinueType_Right);
}

// Tells whether the area holds at least one pixel darker than mid grey. Only the colour counts,
// not alpha, so the picture has to have a light ground. The area must lie inside the image,
// because QImage::pixel needs valid coordinates.
bool HasInk(const QImage& AImage, const QRect& AArea)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=. For
    // an empty rectangle they lie before top and left, so the loops do not run and the result is
    // false.
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                return true;
    return false;
}

// The rightmost dark column inside the area; -1 when none.
int RightmostInk(const QImage& AImage, const QRect& AArea)
{
    // Columns form the outer loop and run from the right, so the first dark pixel found already
    // gives the answer. The result is an image coordinate, not an offset within the area.
    for (int x = AArea.right(); x >= AArea.left(); --x)
        for (int y = AArea.top(); y <= AArea.bottom(); ++y)
            if (qGray(AImage.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

// ---- volta ---------------------------------------------------------------------------------

TEST_F(VoltaAndLyricDialogsTest, VoltaTextCodecBothWays)
{
    // One record and the text it must become; the same pair is used for writing and for reading.
    struct TCase
    {
        TrecZvk4FangZiTextInfo Info;
        const char* Text;
    };
    // The text is the label, then "+", a letter and the offset with two decimals. The letter
    // counts from A by 4 * left + right: one measure (1) with none (3) gives 7, so H; two measures
    // (2) with two measures (2) gives 10, so K. The suffix is left out only when the offset is
    // zero and both sides have their default, line end and line start. With offset 0 but a right
    // side of one measure it is still written, as B0.00.
    const TCase Cases[] = {
        {Volta("1.2.", 0.0f, fzctlLineEnd, fzctrLineStart), "1.2."},
        {Volta("1.2.", 0.5f, fzctlOneMeasure, fzctrNone), "1.2.+H0.50"},
        {Volta("2.", -1.25f, fzctlTwoMeasure, fzctrTwoMeasure), "2.+K-1.25"},
        {Volta("3.", 0.0f, fzctlLineEnd, fzctrOneMeasure), "3.+B0.00"},
        {Volta("", 0.0f, fzctlLineEnd, fzctrLineStart), ""},
    };
    for (const TCase& c : Cases)
    {
        // Names the case in a failure message, since the same assertions run for each row.
        SCOPED_TRACE(c.Text);
        TrecZvk4FormInfo_EditFangZi info;
        info.AFangZiTextInfo = c.Info;
        EXPECT_EQ(info.GetABCText(), QString::fromUtf8(c.Text));
        // Read into a fresh record, so a field the parser failed to set cannot match by being left
        // over from the writing half.
        TrecZvk4FormInfo_EditFangZi back;
        back.InitializeFromABCText(QString::fromUtf8(c.Text));
        ExpectSameVolta(back.AFangZiTextInfo, c.Info);
    }
    // Blanks of the label are not written.
    TrecZvk4FormInfo_EditFangZi spaced;
    // Kept out of the table because it cannot make the round trip: "1. 2." is written as "1.2.",
    // and reading that back gives the label without its blank.
    spaced.AFangZiTextInfo = Volta("1. 2.", 0.0f, fzctlLineEnd, fzctrLineStart);
    EXPECT_EQ(spaced.GetABCText(), QStringLiteral("1.2."));

    // Each field is moved away from its default first, so the checks below prove that SetToDefault
    // really resets them. The bare "1." also shows that offset and continue types are back at
    // default, since otherwise a suffix would follow.
    TrecZvk4FormInfo_EditFangZi def;
    def.EditType = setRemove;
    def.AFangZiTextInfo = Volta("2.", 3.0f, fzctlTwoMeasure, fzctrNone);
    def.SetToDefault();
    EXPECT_EQ(def.EditType, setAdd);
    EXPECT_EQ(def.GetABCText(), QStringLiteral("1."));
}

TEST_F(VoltaAndLyricDialogsTest, VoltaDialogShowsTheRecordAndReadsItBack)
{
    TrecZvk4FormInfo_EditFangZi info;
    // Set before the text is parsed. InitializeFromABCText fills the text info and leaves the edit
    // type alone, as the caption for changing shows below.
    info.EditType = setChange;
    info.InitializeFromABCText(QStringLiteral("1.2.+H0.50"));
    const bool bOk = RunDialog([&] { return ExecuteEditFangZi(info); },
                               [](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("修改房子"));
                                   // The label "1.2." equals one of the fixed choices, so its
                                   // radio button is checked and the custom entry stays disabled.
                                   EXPECT_TRUE(D.Find<QRadioButton>(QStringLiteral("rbText12"))->isChecked());
                                   EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbbCustomText")));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledExtraOffsetY")), QStringLiteral("0.50"));
                                   // H is 7 = 4 * 1 + 3, so the left group stands at 1 and the
                                   // right group at 3. The button index is the value of the
                                   // continue type itself.
                                   EXPECT_EQ(D.Index(QStringLiteral("rgContinueLeft")), 1);
                                   EXPECT_EQ(D.Index(QStringLiteral("rgContinueRight")), 3);
                                   EXPECT_TRUE(D.IsEnabled(QStringLiteral("btnRemove")));
                                   // The picture is the cell of the combination chosen.
                                   D.SetIndex(QStringLiteral("rgContinueLeft"), 2);
                                   const QImage shown =
                                       D.Find<TQXImageBox>(QStringLiteral("imgContinue"))->Picture();
                                   // Cells are stacked with the left type counting in fours. Left
                                   // is now 2 and right still 3, so the cell is 4 * 2 + 3 = 11,
                                   // the last of the twelve.
                                   const QImage cell = FangZiContinuePicture().copy(
                                       0, (4 * 2 + 3) * cFangZiContinueCellHeight, cFangZiContinueCellWidth,
                                       cFangZiContinueCellHeight);
                                   // QImage compares unequal when the formats differ, even with
                                   // the same pixels, so both sides are brought to one format
                                   // first.
                                   EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                                             cell.convertToFormat(QImage::Format_RGB32));
                                   // One press of the down button takes 0.05 off: 0.50 becomes
                                   // 0.45.
                                   D.Find<QToolButton>(QStringLiteral("udExtraOffsetY_Down"))->click();
                                   EXPECT_EQ(D.Text(QStringLiteral("ledExtraOffsetY")), QStringLiteral("0.45"));
                                   D.PressEnter();
                               });
    ASSERT_TRUE(bOk);
    EXPECT_EQ(info.EditType, setChange);
    // Shows that both changes arrived: cell 11 gives the letter L, and the offset is the stepped
    // 0.45. The label was not touched.
    EXPECT_EQ(info.GetABCText(), QStringLiteral("1.2.+L0.45"));
}

TEST_F(VoltaAndLyricDialogsTest, VoltaCustomTextsAndTheEmptyOne)
{
    // Covers the two ways a label gets into the custom entry: the record brings one that no fixed
    // radio button has, or the user types one.
    struct TCase
    {
        const char* Shown;   // the record's label
        const char* Typed;   // typed into the list, nullptr: left as shown
        const char* Stored;
    };
    // The entry "(无)" stands for a volta without text, so it is stored as an empty label and not
    // literally. "II." is stored as typed.
    const TCase Cases[] = {
        {"渐慢", nullptr, "渐慢"},
        {"1.", "(无)", ""},
        {"2.", "II.", "II."},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Shown);
        TrecZvk4FormInfo_EditFangZi info;
        // The default edit type is setAdd, which is why the caption says add and the remove button
        // is disabled. Only the label is replaced afterwards.
        info.SetToDefault();
        info.AFangZiTextInfo.RealText = QString::fromUtf8(c.Shown);
        const bool bOk = RunDialog([&] { return ExecuteEditFangZi(info); },
                                   [&c](TDialogDriver& D)
                                   {
                                       EXPECT_EQ(D.Caption(), QStringLiteral("添加房子"));
                                       EXPECT_FALSE(D.IsEnabled(QStringLiteral("btnRemove")));
                                       if (!c.Typed)
                                       {
                                           EXPECT_TRUE(
                                               D.Find<QRadioButton>(QStringLiteral("rbTextCustom"))->isChecked());
                                           EXPECT_EQ(D.Text(QStringLiteral("cbbCustomText")),
                                                     QString::fromUtf8(c.Shown));
                                       }
                                       else
                                       {
                                           // "1." and "2." select a fixed radio button when the
                                           // dialog opens, and the custom entry is disabled then.
                                           // It has to be enabled through its radio button before
                                           // text can be entered.
                                           D.SetChecked(QStringLiteral("rbTextCustom"), true);
                                           EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbbCustomText")));
                                           D.SetText(QStringLiteral("cbbCustomText"), QString::fromUtf8(c.Typed));
                                       }
                                       D.Click(QStringLiteral("btnOK"));
                                   });
        ASSERT_TRUE(bOk);
        EXPECT_EQ(info.AFangZiTextInfo.RealText, QString::fromUtf8(c.Stored));
    }
}

TEST_F(VoltaAndLyricDialogsTest, VoltaEscKeepsTheRecordAndRemoveMarksIt)
{
    // Both halves use the same record on purpose: the second dialog can only start from "2.+F0.30"
    // if Esc wrote nothing back. F is 5 = 4 * 1 + 1, one measure on either side.
    TrecZvk4FormInfo_EditFangZi info;
    info.EditType = setChange;
    info.InitializeFromABCText(QStringLiteral("2.+F0.30"));
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditFangZi(info); },
                           [](TDialogDriver& D)
                           {
                               D.SetChecked(QStringLiteral("rbText3"), true);
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.GetABCText(), QStringLiteral("2.+F0.30"));
    EXPECT_EQ(info.EditType, setChange);

    // Removing counts as accepting, so the call returns true. A caller must therefore look at
    // EditType and not only at the result.
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditFangZi(info); },
                          [](TDialogDriver& D) { D.Click(QStringLiteral("btnRemove")); }));
    EXPECT_EQ(info.EditType, setRemove);
    // Removal is only a mark in EditType; the text info stays as it was.
    EXPECT_EQ(info.GetABCText(), QStringLiteral("2.+F0.30"));
}

TEST_F(VoltaAndLyricDialogsTest, ContinuePictureCellsFollowTheContinueTypes)
{
    const QImage& picture = FangZiContinuePicture();
    // One column of 3 * 4 cells. This is an ASSERT because the pixel reads below rely on these
    // dimensions.
    ASSERT_EQ(picture.size(), QSize(cFangZiContinueCellWidth, 12 * cFangZiContinueCellHeight));
    // Indexed by the left continue type: the column where the left piece of the line ends.
    int lastEnd[3] = {};
    for (int l = 0; l < 3; ++l)
        for (int r = 0; r < 4; ++r)
        {
            SCOPED_TRACE(4 * l + r);
            const int y0 = (4 * l + r) * cFangZiContinueCellHeight;
            // Above the barlines: the left piece of the line and the right one.
            const QRect leftTop(0, y0, 120, 30);
            // The strip from 120 to 123 belongs to neither rectangle, so ink there counts for
            // neither piece.
            const QRect rightTop(124, y0, cFangZiContinueCellWidth - 124, 30);
            EXPECT_TRUE(HasInk(picture, leftTop));
            // Ink on the right is required for three of the right types and forbidden for
            // fzctrNone, so a stray line in the last cell of a group fails too.
            EXPECT_EQ(HasInk(picture, rightTop), r != fzctrNone);
            // Overwritten for each right type, so what remains is the end measured in the cell
            // with r = 3.
            lastEnd[l] = RightmostInk(picture, leftTop);
        }
    // Ending after one measure, after two, at the line end.
    EXPECT_LT(lastEnd[fzctlOneMeasure], lastEnd[fzctlTwoMeasure]);
    EXPECT_LT(lastEnd[fzctlTwoMeasure], lastEnd[fzctlLineEnd]);
    // The right part starts later for one measure than for two, and for two than at the line start.
    const auto leftmost = [&picture](int ACell)
    {
        const int y0 = ACell * cFangZiContinueCellHeight;
        for (int x = 124; x < cFangZiContinueCellWidth; ++x)
            if (HasInk(picture, QRect(x, y0, 1, 30)))
                return x;
        return -1;
    };
    EXPECT_LT(leftmost(fzctrLineStart), leftmost(fzctrTwoMeasure));
    EXPECT_LT(leftmost(fzctrTwoMeasure), leftmost(fzctrOneMeasure));
}

// ---- paragraph mark ------------------------------------------------------------------------

TEST_F(VoltaAndLyricDialogsTest, ParagraphMarkReadsTheDisabledVerticalJustify)
{
    TrecZvk4FormInfo_EditReturn info;
    info.SetToDefault();
    // bForceColor and Color below have no part in what the driver does. They are set so that the
    // end of the test can show that accepting the dialog keeps them.
    info.EditType = setChange;
    info.Value.PrivateOptions.bPageBreak = true;
    info.Value.PrivateOptions.bJustifyVert = true;
    info.Value.PrivateOptions.IndentValue = 5.0f;
    info.Value.PrivateOptions.bForceColor = true;
    info.Value.PrivateOptions.Color = 0xFF0000FFu;
    const bool bOk = RunDialog([&] { return ExecuteEditReturn(info); },
                               [](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("修改段落属性"));
                                   // The remove button exists but is hidden, even when an existing
                                   // mark is being changed.
                                   EXPECT_FALSE(D.Find<QPushButton>(QStringLiteral("btnRemove"))->isVisible());
                                   EXPECT_EQ(D.Text(QStringLiteral("ledIndent")), QStringLiteral("5.0"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledParagraphGapCoef")), QStringLiteral("1.00"));
                                   EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbJustifyVert")));
                                   // Vertical justification can be chosen only together with a
                                   // page break. Clearing the page break disables the box but does
                                   // not uncheck it.
                                   D.SetChecked(QStringLiteral("cbPageBreak"), false);
                                   EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbJustifyVert")));
                                   EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbJustifyVert"))->isChecked());
                                   D.SetChecked(QStringLiteral("cbJustifyHorz"), true);
                                   // Steps are 0.1 for the gap factor and 1 for the indent, so
                                   // 1.00 becomes 1.1 and 5.0 becomes 4.0 in the record.
                                   D.Find<QToolButton>(QStringLiteral("udParagraphGapCoef_Up"))->click();
                                   D.Find<QToolButton>(QStringLiteral("udIndent_Down"))->click();
                                   D.PressEnter();
                               });
    ASSERT_TRUE(bOk);
    const TrecZvk4SymbolReturnPrivateOptions& o = info.Value.PrivateOptions;
    EXPECT_FALSE(o.bPageBreak);
    // The check state is read even though the box is disabled, so the flag survives without a page
    // break. Code using the record must not take bJustifyVert to imply bPageBreak.
    EXPECT_TRUE(o.bJustifyVert);
    EXPECT_TRUE(o.bJustifyHorz);
    EXPECT_FALSE(o.bNewSection);
    EXPECT_FLOAT_EQ(o.IndentValue, 4.0f);
    EXPECT_FLOAT_EQ(o.ParagraphGapCoef, 1.1f);
    EXPECT_TRUE(o.bForceColor);
    EXPECT_EQ(o.Color, 0xFF0000FFu);
    EXPECT_EQ(info.EditType, setChange);
}

TEST_F(VoltaAndLyricDialogsTest, ParagraphMarkRefusesWhatIsNoNumber)
{
    TrecZvk4FormInfo_EditReturn info;
    info.SetToDefault();
    // A copy to compare with, since the dialog works on info itself.
    const TrecZvk4FormInfo_EditReturn before = info;
    const bool bOk = RunDialog([&] { return ExecuteEditReturn(info); },
                               [this](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("插入段落标记"));
                                   // Only the indent is broken. The step pressed next belongs to
                                   // the gap factor, whose own text is still valid, so the test
                                   // shows that a step checks the other entry as well.
                                   D.SetText(QStringLiteral("ledIndent"), QStringLiteral("abc"));
                                   // The steps do nothing while an entry fails.
                                   D.Find<QToolButton>(QStringLiteral("udParagraphGapCoef_Up"))->click();
                                   EXPECT_EQ(D.Text(QStringLiteral("ledParagraphGapCoef")), QStringLiteral("1.00"));
                                   D.Click(QStringLiteral("btnOK"));
                                   EXPECT_TRUE(D.IsOpen());
                                   // Two equal messages: one from the refused step, one from OK.
                                   // The dialog is still open after both.
                                   EXPECT_EQ(Messages, QStringList(2, QStringLiteral("存在非法数值！")));
                                   // "恢复缺省" brings the numbers back.
                                   D.SetChecked(QStringLiteral("cbNewSection"), true);
                                   // Besides the numbers this clears the check box set just
                                   // before, while the caption still belongs to the edit type.
                                   D.Click(QStringLiteral("btnDefault"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledIndent")), QStringLiteral("0.0"));
                                   EXPECT_FALSE(D.Find<QCheckBox>(QStringLiteral("cbNewSection"))->isChecked());
                                   EXPECT_EQ(D.Caption(), QStringLiteral("插入段落标记"));
                                   D.PressEsc();
                               });
    EXPECT_FALSE(bOk);
    EXPECT_EQ(info.Value, before.Value);
}

// ---- single lyric --------------------------------------------------------------------------

TEST_F(VoltaAndLyricDialogsTest, LyricReadBackTable)
{
    // U+E001 and U+E002 are private use characters, one QChar each. The bracketed form is thus 8
    // characters long and the bare one 4, which the expected ranges and counts below depend on.
    const QString bracketed = QStringLiteral("{[|") + QChar(0xE001) + QChar(0xE002) + QStringLiteral("|]}");
    const QString glyphs = QStringLiteral("|") + QChar(0xE001) + QChar(0xE002) + QStringLiteral("|");
    // Name labels the failure; the next five fields are the arguments in call order; Text, Range
    // and Counts are the expected result.
    struct TCase
    {
        const char* Name;
        QString Prefix;
        QString Lyric;
        int Centred;
        int Underlines;
        bool bFireSpider;
        QString Text;
        TQXRange Range;
        QList<std::int32_t> Counts;
    };
    // In plain text both parts are trimmed and joined, the range starts after the prefix, and its
    // length is held between 1 and the syllable's length: 5 for "啊" becomes 1, 0 for "la" becomes
    // 1. Counts hold one number per character, 0 for the prefix and the line count for the whole
    // syllable, not just its centred part. With the option on, glyphs between bars lose brackets
    // and prefix, are centred over all 4 characters and get no counts. With it off, the same 8
    // characters are ordinary text.
    const TCase Cases[] = {
        {"prefix and syllable", "(男)", "我们", 2, 0, false, "(男)我们", {3, 2}, {0, 0, 0, 0, 0}},
        {"blanks trimmed", " (女) ", "我们  ", 1, 2, false, "(女)我们", {3, 1}, {0, 0, 0, 2, 2}},
        {"count capped at the syllable", "", "啊", 5, 1, false, "啊", {0, 1}, {1}},
        {"at least one centred", "", "la", 0, 0, false, "la", {0, 1}, {0, 0}},
        {"bracketed glyphs, option on", "", bracketed, 1, 2, true, glyphs, {0, 4}, {}},
        {"bare glyphs, option on", "(男)", glyphs, 1, 3, true, glyphs, {0, 4}, {}},
        {"glyphs, option off", "", bracketed, 1, 2, false, bracketed, {0, 1}, QList<std::int32_t>(8, 2)},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TrecZvk4SymbolPureLyricData data =
            EditLyric_MakeData(c.Prefix, c.Lyric, c.Centred, c.Underlines, c.bFireSpider);
        EXPECT_EQ(data.Text, c.Text);
        EXPECT_EQ(data.TextCenteredRange.StartIndex, c.Range.StartIndex);
        EXPECT_EQ(data.TextCenteredRange.Length, c.Range.Length);
        EXPECT_EQ(data.TextUnderlineCountArray, c.Counts);
    }
}

TEST_F(VoltaAndLyricDialogsTest, LyricDialogShowsTheCellAndReadsItBack)
{
    TrecZvk4FormInfo_EditLyric info;
    info.SetToDefault();
    info.Value.Text = QStringLiteral("(男)我们");
    // Start 3 is the length of "(男)". The text before the range appears as the prefix and the rest
    // as the syllable, and the count 1 of the syllable's characters becomes the underline number.
    info.Value.TextCenteredRange = TQXRange(3, 2);
    info.Value.TextUnderlineCountArray = {0, 0, 0, 1, 1};
    const bool bOk = RunDialog([&] { return ExecuteEditLyric(info, nullptr); },
                               [](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("修改单个歌词"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledLyricText")), QStringLiteral("我们"));
                                   EXPECT_EQ(D.Text(QStringLiteral("cbbPrefixText")), QStringLiteral("(男)"));
                                   EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedCenteredCharCount"))->value(), 2);
                                   EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedUnderlineCount"))->value(), 1);
                                   // Only shows that the preview has drawn something; what it
                                   // looks like is not checked.
                                   EXPECT_TRUE(HasInk(D.Find<TQXImageBox>(QStringLiteral("imgPreview"))->Picture(),
                                                      QRect(0, 0, 220, 160)));
                                   D.SetText(QStringLiteral("cbbPrefixText"), QStringLiteral("(女)"));
                                   D.SetValue(QStringLiteral("sedCenteredCharCount"), 1);
                                   D.SetValue(QStringLiteral("sedUnderlineCount"), 0);
                                   D.PressEnter();
                               });
    ASSERT_TRUE(bOk);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(info.Value.Text, QStringLiteral("(女)我们"));
    // The new prefix also has three characters, so the start stays 3 while the length follows the
    // spin box down to 1.
    EXPECT_EQ(info.Value.TextCenteredRange.StartIndex, 3);
    EXPECT_EQ(info.Value.TextCenteredRange.Length, 1);
    // The maximum over the characters is 0, so no underline is left on any of them.
    EXPECT_EQ(info.Value.GetUnderlineMaxCount(), 0);

    // Taken after the accepted edit, so the Esc below is measured against the changed record and
    // not the first one.
    const TrecZvk4FormInfo_EditLyric kept = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLyric(info, nullptr); },
                           [](TDialogDriver& D)
                           {
                               D.SetText(QStringLiteral("ledLyricText"), QStringLiteral("你们"));
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.Value, kept.Value);

    EXPECT_TRUE(RunDialog([&] { return ExecuteEditLyric(info, nullptr); },
                          [](TDialogDriver& D) { D.Click(QStringLiteral("btnRemove")); }));
    EXPECT_EQ(info.EditType, setRemove);
}

TEST_F(VoltaAndLyricDialogsTest, LyricRefusesTooManyCentredCharsAndABlankSyllable)
{
    TrecZvk4FormInfo_EditLyric info;
    info.SetToDefault();
    info.Value.Text = QStringLiteral("我们啊");
    // All three characters are centred, which becomes one too many as soon as the syllable is
    // shortened.
    info.Value.TextCenteredRange = TQXRange(0, 3);
    const bool bOk = RunDialog(
        [&] { return ExecuteEditLyric(info, nullptr); },
        [this](TDialogDriver& D)
        {
            auto* count = D.Find<QSpinBox>(QStringLiteral("sedCenteredCharCount"));
            EXPECT_EQ(count->value(), 3);
            // Shortening the syllable leaves the count as it is.
            D.SetText(QStringLiteral("ledLyricText"), QStringLiteral("我们"));
            EXPECT_EQ(count->value(), 3);
            // Count 3 against two characters: the dialog refuses and stays open.
            // EditLyric_MakeData would silently cap the count, so this check is what tells the
            // user about it.
            D.PressEnter();
            EXPECT_TRUE(D.IsOpen());
            EXPECT_EQ(Messages, QStringList{QStringLiteral("居中字符数量超出范围！")});
            // A change of the count itself is capped at the entry's length.
            D.SetValue(QStringLiteral("sedCenteredCharCount"), 5);
            EXPECT_EQ(count->value(), 2);

            // Drops the earlier message, so the comparison below sees only the one for the blank
            // text.
            Messages.clear();
            // Three blanks, not an empty entry: the text counts as empty once the blanks are
            // trimmed.
            D.SetText(QStringLiteral("ledLyricText"), QStringLiteral("   "));
            D.Click(QStringLiteral("btnOK"));
            EXPECT_TRUE(D.IsOpen());
            EXPECT_EQ(Messages, QStringList{QStringLiteral(
                                    "歌词文本不能是空的！\r\n\r\n如果是想删除该歌词，应当点击右侧的“删除”按钮。")});
            // The count was capped at 2 before and editing the text does not change it, so it fits
            // the restored syllable and OK goes through.
            D.SetText(QStringLiteral("ledLyricText"), QStringLiteral("我们"));
            D.Click(QStringLiteral("btnOK"));
        });
    ASSERT_TRUE(bOk);
    EXPECT_EQ(info.Value.Text, QStringLiteral("我们"));
    EXPECT_EQ(info.Value.TextCenteredRange.Length, 2);
}

// ---- free fermata --------------------------------------------------------------------------

TEST_F(VoltaAndLyricDialogsTest, FermataReadsTheNumbersBack)
{
    // Each of the four values differs from its default, so a field the reset forgot would show.
    TrecFormInfo_MakeRenYiYanChangByTempo info{66.0f, 2.0f, 3.0f, true};
    MakeRenYiYanChangByTempo_InfoSetToDefault(info);
    EXPECT_FLOAT_EQ(info.BPM, 80.0f);
    EXPECT_FLOAT_EQ(info.OldDuration, 1.0f);
    EXPECT_FLOAT_EQ(info.DeltaDuration, 1.0f);
    EXPECT_FALSE(info.bRestore);

    // Set to true so that the end of the test can show that accepting the numbers clears it.
    info.bRestore = true;
    const bool bOk = RunDialog([&] { return ExecuteMakeRenYiYanChangByTempo(info); },
                               [](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("模拟任意延长（变速）"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledBPM")), QStringLiteral("80.0"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledOldDuration")), QStringLiteral("1.0"));
                                   // The beat steps stop at 0.5 and 8.
                                   auto* down = D.Find<QToolButton>(QStringLiteral("udOldDuration_Down"));
                                   // The first press goes from 1.0 to 0.5, the second finds the
                                   // lower limit and changes nothing.
                                   down->click();
                                   down->click();
                                   EXPECT_EQ(D.Text(QStringLiteral("ledOldDuration")), QStringLiteral("0.5"));
                                   // 7.3 lies off the half beat grid. The first step lands on 7.5
                                   // instead of 7.8, the second reaches 8.0 and the third stays
                                   // there.
                                   D.SetText(QStringLiteral("ledDeltaDuration"), QStringLiteral("7.3"));
                                   auto* up = D.Find<QToolButton>(QStringLiteral("udDeltaDuration_Up"));
                                   up->click();
                                   EXPECT_EQ(D.Text(QStringLiteral("ledDeltaDuration")), QStringLiteral("7.5"));
                                   up->click();
                                   up->click();
                                   EXPECT_EQ(D.Text(QStringLiteral("ledDeltaDuration")), QStringLiteral("8.0"));
                                   // Text that is no number does not stop this dialog, unlike the
                                   // paragraph mark. Enter closes it and the speed falls back to
                                   // 120.
                                   D.SetText(QStringLiteral("ledBPM"), QStringLiteral("快"));
                                   D.PressEnter();
                               });
    ASSERT_TRUE(bOk);
    // Neither the 80 the dialog opened with nor the default, which is also 80: 120 is the value
    // used for an unreadable entry.
    EXPECT_FLOAT_EQ(info.BPM, 120.0f);
    EXPECT_FLOAT_EQ(info.OldDuration, 0.5f);
    EXPECT_FLOAT_EQ(info.DeltaDuration, 8.0f);
    EXPECT_FALSE(info.bRestore);
}

TEST_F(VoltaAndLyricDialogsTest, FermataRestoreAndEsc)
{
    TrecFormInfo_MakeRenYiYanChangByTempo info;
    info.SetToDefault();
    info.BPM = 96.0f;
    EXPECT_TRUE(RunDialog([&] { return ExecuteMakeRenYiYanChangByTempo(info); },
                          [](TDialogDriver& D)
                          {
                              D.SetText(QStringLiteral("ledBPM"), QStringLiteral("60"));
                              // The button is addressed by its caption here; its object name is
                              // btnRestore.
                              D.Click(QStringLiteral("还原"));
                          }));
    EXPECT_TRUE(info.bRestore);
    // Restoring accepts the dialog but reads none of the entries, so the typed 60 is dropped and
    // 96 stays.
    EXPECT_FLOAT_EQ(info.BPM, 96.0f);

    // Cleared by hand because the restore left it set; otherwise the last check could not tell
    // what Esc does.
    info.bRestore = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteMakeRenYiYanChangByTempo(info); },
                           [](TDialogDriver& D)
                           {
                               D.SetText(QStringLiteral("ledBPM"), QStringLiteral("60"));
                               D.PressEsc();
                           }));
    EXPECT_FLOAT_EQ(info.BPM, 96.0f);
    EXPECT_FALSE(info.bRestore);
}

// ---- texts ---------------------------------------------------------------------------------

TEST_F(VoltaAndLyricDialogsTest, TextsOfTheDialogs)
{
    // A control's object name and the text it must show.
    struct TControl
    {
        const char* Name;
        const char* Text;
    };
    // Looks up each control by name and compares its text; the trace gives the name, as the bare
    // comparison would not say which control differs.
    const auto expectTexts = [](TDialogDriver& D, std::initializer_list<TControl> AControls)
    {
        for (const TControl& c : AControls)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(D.Text(QString::fromLatin1(c.Name)), QString::fromUtf8(c.Text));
        }
    };
    // Joins the entries with blanks, so one comparison covers their texts, number and order. A box
    // that was not found gives an empty string, which fails the comparison instead of
    // dereferencing null.
    const auto items = [](QComboBox* ABox)
    {
        QStringList list;
        for (int i = 0; ABox && i < ABox->count(); ++i)
            list << ABox->itemText(i);
        return list.join(QLatin1Char(' '));
    };
    // The same for the buttons of a radio group, with the same guard against a group that was not
    // found.
    const auto radioItems = [](TQXRadioGroup* AGroup)
    {
        QStringList list;
        for (int i = 0; AGroup && i < AGroup->Count(); ++i)
            list << AGroup->Button(i)->text();
        return list.join(QLatin1Char(' '));
    };

    // Captions by edit type.
    for (auto [type, volta, paragraph] : {std::tuple{setAdd, "添加房子", "插入段落标记"},
                                          std::tuple{setChange, "修改房子", "修改段落属性"},
                                          std::tuple{setRemove, "删除房子", "删除段落标记"}})
    {
        // New records in each round, because the edit type is set on top of the defaults. The
        // dialogs are closed with Esc and their results ignored, as only the captions matter here.
        TrecZvk4FormInfo_EditFangZi v;
        v.SetToDefault();
        v.EditType = type;
        RunDialog([&] { return ExecuteEditFangZi(v); },
                  [volta](TDialogDriver& D)
                  {
                      EXPECT_EQ(D.Caption(), QString::fromUtf8(volta));
                      D.PressEsc();
                  });
        TrecZvk4FormInfo_EditReturn p;
        p.SetToDefault();
        p.EditType = type;
        RunDialog([&] { return ExecuteEditReturn(p); },
                  [paragraph](TDialogDriver& D)
                  {
                      EXPECT_EQ(D.Caption(), QString::fromUtf8(paragraph));
                      D.PressEsc();
                  });
    }

    TrecZvk4FormInfo_EditFangZi v;
    v.SetToDefault();
    RunDialog([&] { return ExecuteEditFangZi(v); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, {{"gbText", "内部文字"},
                                  {"rbText1", "1."},
                                  {"rbText2", "2."},
                                  {"rbText3", "3."},
                                  {"rbText12", "1.2."},
                                  {"rbTextEnd", "结束句"},
                                  {"rbTextCustom", "自定义："},
                                  {"gbOffsetY", "垂直位置"},
                                  {"ledExtraOffsetY_Label", "附加偏移(系数)："},
                                  {"gbContinue", "折行处理"},
                                  {"rgContinueLeft", "左半边："},
                                  {"rgContinueRight", "右半边："},
                                  {"gbTips", "说明"},
                                  {"memTips",
                                   "房子添加之后，可以修改和删除：\n"
                                   "(1)  (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在\n"
                                   "此对话框当中可以对房子进行修改和删除。\n"
                                   "(2) 在扩展模式下，点击房子，按上下方向键可以调整其垂直位置。\n"
                                   "(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子。\n"
                                   "这里的房子，指的是标准房子。另有特殊房子。当标准房子无法满足要求时，可以\n"
                                   "使用特殊房子。"},
                                  {"btnPreview", "预览"},
                                  {"btnOK", "确定"},
                                  {"btnRemove", "删除"},
                                  {"btnCancel", "取消"}});
                  // "(无)" is not among the offered entries, although the dialog understands it
                  // when it is typed.
                  EXPECT_EQ(items(D.Find<QComboBox>(QStringLiteral("cbbCustomText"))),
                            QStringLiteral("1.3. 2.3. 2.4. 1.2.3. 1-3 4. I. II. III. 渐慢 rit."));
                  // The order matters beyond the look: the index of a button is the continue type
                  // stored in the record, and it also selects the picture cell and the letter in
                  // the text form. A reordered group would change the meaning of a choice.
                  EXPECT_EQ(radioItems(D.Find<TQXRadioGroup>(QStringLiteral("rgContinueLeft"))),
                            QStringLiteral("延续到行末 延续一个小节 延续两个小节"));
                  EXPECT_EQ(radioItems(D.Find<TQXRadioGroup>(QStringLiteral("rgContinueRight"))),
                            QStringLiteral("延续到行首 延续一个小节 延续两个小节 无"));
                  D.PressEsc();
              });

    TrecZvk4FormInfo_EditReturn p;
    p.SetToDefault();
    RunDialog([&] { return ExecuteEditReturn(p); },
              [&](TDialogDriver& D)
              {
                  // btnRemove is not listed, since this dialog keeps it hidden.
                  expectTexts(D, {{"ledIndent_Label", "缩进(mm)："},
                                  {"ledParagraphGapCoef_Label", "段后间距(倍数)："},
                                  {"cbPageBreak", "分页"},
                                  {"cbJustifyVert", "本页垂直方向两端对齐(撑满)"},
                                  {"cbJustifyHorz", "水平方向两端对齐(撑满)"},
                                  {"cbNewSection", "分节"},
                                  {"btnDefault", "恢复缺省"},
                                  {"lblTips",
                                   "段落标记就是俗称的“回车”，用于强\n制换行。甚至还可以换页和分节。\n\n"
                                   "简单的敲回车键即可插入普通的回车\n。\n\n注意：段后间距仅对相邻的两个非空\n段落起作用！"},
                                  {"btnOK", "确定"},
                                  {"btnCancel", "取消"}});
                  D.PressEsc();
              });

    TrecZvk4FormInfo_EditLyric l;
    l.SetToDefault();
    RunDialog([&] { return ExecuteEditLyric(l, nullptr); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, {{"ledLyricText_Label", "歌词(可一音多字)："},
                                  {"cbbPrefixText_Label", "前缀(比如“(男)”)："},
                                  {"sedCenteredCharCount_Label", "居中字符的数量："},
                                  {"sedUnderlineCount_Label", "节奏线(底部横线)的数量："},
                                  {"cbZoom", "放大"},
                                  {"btnOK", "确定"},
                                  {"btnRemove", "删除"},
                                  {"btnCancel", "取消"}});
                  // The entries are suggestions of two kinds, singers in brackets and verse
                  // numbers.
                  EXPECT_EQ(items(D.Find<QComboBox>(QStringLiteral("cbbPrefixText"))),
                            QStringLiteral("(男) (女) (合) (伴) (独) (齐) (领) (童) (男齐) (男合) (男独) (女齐) (女合) "
                                           "(女独) 1. 2. 3. 4. 1.2. 1.3. 2.3. 1-3. 1-4."));
                  auto* centred = D.Find<QSpinBox>(QStringLiteral("sedCenteredCharCount"));
                  auto* under = D.Find<QSpinBox>(QStringLiteral("sedUnderlineCount"));
                  // The lower limit 1 matches the rule that at least one character is centred. The
                  // upper limit 20 is fixed; the tighter limit from the syllable's length is
                  // applied when the count changes.
                  EXPECT_EQ(std::pair(centred->minimum(), centred->maximum()), std::pair(1, 20));
                  EXPECT_EQ(std::pair(under->minimum(), under->maximum()), std::pair(0, 3));
                  D.PressEsc();
              });

    TrecFormInfo_MakeRenYiYanChangByTempo f;
    f.SetToDefault();
    RunDialog([&] { return ExecuteMakeRenYiYanChangByTempo(f); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, {{"ledBPM_Label", "速度："},
                                  {"ledOldDuration_Label", "原始拍数："},
                                  {"ledDeltaDuration_Label", "延长拍数："},
                                  {"lblTips",
                                   "通常，此处的速度以及原始拍数，是自动识别的，无须修改\n"
                                   "上图当中，假设想让2延长2拍，那么：\n速度=80，原始拍数=1，延长拍数=2"},
                                  {"btnOK", "确定"},
                                  {"btnCancel", "取消"},
                                  {"btnRestore", "还原"}});
                  D.PressEsc();
              });
}
