// The text box and QR code dialogs of a page driven as a user works them: the text stored with
// its escapes and cut only between whole escapes, the standard positions, the stops of the
// arrows, the checks and their messages, the previews, and the QR code read back by a
// decoder of its own.

#include "abcscanner/ZvkABCEscapes.h"
#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolMemo.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>

#include <functional>

#include <gtest/gtest.h>

namespace
{

// Tests the text box and QR code dialogs in two layers: the escape, cut and position functions are
// called directly, and the dialogs are run through RunDialog with a script for their controls. The
// fixture resets the document and application options before each test and collects message boxes
// in a list. Records built by MemoAt and QRCodeAt go into a dialog, the script edits and confirms
// or cancels, and the record is then compared with what was typed or with a copy made before.
// Previews are judged by counting pixels of a kind, and the QR code also by an external decoder.
class PageItemDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // Filled by the hook from SetUp for as long as the test runs, so loops that open several
    // dialogs clear it before each run.
    QStringList Messages;
    TTestMusicFont FFont;
};

// A labelled edit carries its caption in its own EditLabel(), so it is looked up first under the
// edit's name; other names are taken as plain labels. When neither is found the result is an empty
// string, which fails the caller's comparison.
QString LabelText(TDialogDriver& d, const QString& AName)
{
    if (auto* edit = d.Widget()->findChild<TQXLabeledEdit*>(AName))
        return edit->EditLabel()->text();
    auto* label = d.Find<QLabel>(AName);
    return label ? label->text() : QString();
}

// Gives the entries in the order of their indices; a combo box that is not found gives an empty
// list and so fails the comparison.
QStringList Items(TDialogDriver& d, const QString& AName)
{
    QStringList items;
    if (auto* c = d.Find<QComboBox>(AName))
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    return items;
}

// QImage::pixel returns a QRgb whatever format the image has, so the predicates need not know how
// a preview stores its pixels.
int CountPixels(const QImage& AImage, const std::function<bool(QRgb)>& AWhich)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AWhich(AImage.pixel(x, y)) ? 1 : 0;
    return n;
}

// Darker than the page preview's grey surround.
bool IsDark(QRgb c)
{
    // The surround is 0x808080, 128 in each channel, and 120 stays just below it. All three
    // channels must be low, so pure red with its 255 does not count as dark.
    return qRed(c) < 120 && qGreen(c) < 120 && qBlue(c) < 120;
}

bool IsWhite(QRgb c)
{
    // The mask drops the alpha byte, so white matches whether or not the image carries alpha.
    return (c & 0xFFFFFFu) == 0xFFFFFFu;
}

// A record as if the text box already stood on a page, opened to be changed. APage counts from 0
// while the dialog shows pages from 1.
TrecZvk4FormInfo_EditMemo MemoAt(const QString& AText, int APage, float AX, float AY)
{
    TrecZvk4FormInfo_EditMemo info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Header.Location = TrecZvk4PagePos::Create(APage, TGPPointF(AX, AY));
    TrecZvk4SymbolMemoPrivateOptions& memo = info.Value.Memo.PrivateOptions;
    // The record holds the escaped form, so plain text has to go through the same conversion the
    // dialog uses.
    memo.SetABCText(EditMemo_TextToABCText(AText));
    memo.LayoutWidth = 120.0f;
    memo.FontUsage = fuMemo2;
    memo.Align = matCenter;
    memo.bWithFrame = true;
    memo.LineSpacingCoef = 1.5f;
    memo.bAutoColor = false;
    // Opaque red as ARGB, used because bAutoColor is off. Tests that count dark pixels must turn
    // the automatic colour on first.
    memo.Color = 0xFFFF0000u;
    return info;
}

// Compares the written ABC text instead of field after field; the edit type and the symbol type
// are compared besides it.
bool SameMemo(const TrecZvk4FormInfo_EditMemo& A, const TrecZvk4FormInfo_EditMemo& B)
{
    return A.EditType == B.EditType && A.Value.ToABCText() == B.Value.ToABCText() &&
           A.Value.Header.aType == B.Value.Header.aType;
}

} // namespace

// --- text box: pure parts --------------------------------------------------------------------------

TEST(TextBoxText, BlanksAndLineBreaksAreStoredAsEscapesAndReadBack)
{
    // The doubled backslashes are C++ notation: "\\x0022" is the six typed characters of an
    // escape. Text that already holds an escape is stored unchanged and comes back as the
    // character it stands for, so the last row does not return what was typed.
    const struct
    {
        const char* Typed;
        const char* Stored;
        const char* Shown; // the typed text as the dialog shows it again
    } Cases[] = {
        {"a b", "a\\sb", "a b"},
        {"a\nb", "a\\nb", "a\nb"},
        {"a\r\nb", "a\\nb", "a\nb"},
        {"  两段  \n\n第二段", "\\s\\s两段\\s\\s\\n\\n第二段", "  两段  \n\n第二段"},
        {"say \\x0022hi\\x0022", "say\\s\\x0022hi\\x0022", "say \"hi\""},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Typed);
        // The result is fed into the reverse conversion below, so each row checks both directions.
        const QString stored = EditMemo_TextToABCText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(stored, QString::fromUtf8(c.Stored));
        EXPECT_EQ(EditMemo_ABCTextToText(stored), QString::fromUtf8(c.Shown));
    }
}

TEST(TextBoxText, CutFallsBeforeTheEscapeThatCrossesTheLimit)
{
    // A character outside the basic plane takes two UTF-16 units, and a cut between them would
    // leave half a character.
    const QString surrogate = QString::fromUcs4(U"\U0001D11E");
    const struct
    {
        QString Text;
        int Capacity;
        // The length that may be kept, in UTF-16 units. For abc\sd with room for 4, the cut at 4
        // would fall between the backslash and the s, so 3 remain; for ab\sd the escape ends
        // exactly at 4 and stays. The six characters of \x0022 after one letter need room for 7,
        // otherwise just the letter is kept.
        int Stored;
    } Cases[] = {
        {QStringLiteral("abcd"), 4, 4},
        {QStringLiteral("abcdef"), 4, 4},
        {QStringLiteral("abc\\sd"), 4, 3},
        {QStringLiteral("ab\\sd"), 4, 4},
        {QStringLiteral("a\\x0022b"), 4, 1},
        {QStringLiteral("a\\x0022b"), 7, 7},
        {QStringLiteral("abc\\nd"), 5, 5},
        {QStringLiteral("abc") + surrogate + QStringLiteral("d"), 4, 3},
        // A backslash that starts no escape is a character of its own.
        {QStringLiteral("abc\\qd"), 4, 4},
        {QString(4999, QLatin1Char('a')) + QStringLiteral("\\x0022"), 5000, 4999},
        {QString(4998, QLatin1Char('a')) + QStringLiteral("\\s\\s"), 5000, 5000},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Text.left(40).toStdString());
        EXPECT_EQ(ABC_EscapedTextFitLength(c.Text, c.Capacity), c.Stored);
    }
}

TEST(TextBoxText, StandardPositionsOnA4)
{
    TrecZvk4DocOptionsParam_Paper a4;
    // Going by the results below, the margins are 25 on the left, 15 on the right, 30 at the top
    // and 20 at the bottom.
    a4.Initialize(210.0f, 297.0f, 25.0f, 15.0f, 30.0f, 20.0f);
    const struct
    {
        TZvk4MemoHorzPos Pos;
        // For a box 40 wide: the text area runs from 25 to 210 - 15 = 195, its middle is 110, so a
        // centred box starts at 110 - 20 = 90 and a right-hand one at 195 - 40 = 155.
        float X;
    } Horz[] = {{mhpLeft, 25.0f}, {mhpCenter, 110.0f - 20.0f}, {mhpRight, 155.0f}};
    for (const auto& h : Horz)
        EXPECT_FLOAT_EQ(EditMemo_HorzPos(a4, 40.0f, h.Pos), h.X) << int(h.Pos);
    const struct
    {
        TZvk4MemoVertPos Pos;
        // For a box 10 high: the text area runs from 30 to 297 - 20 = 277, its middle is 153.5,
        // and a box at the bottom starts at 267. The header position is half the top margin, 15,
        // and the footer box ends at half the bottom margin, 297 - 10 = 287, so it starts at 277.
        float Y;
    } Vert[] = {{mvpHeader, 15.0f}, {mvpTop, 30.0f}, {mvpMiddle, 153.5f - 5.0f}, {mvpBottom, 267.0f},
                {mvpFooter, 277.0f}};
    for (const auto& v : Vert)
        EXPECT_FLOAT_EQ(EditMemo_VertPos(a4, 10.0f, v.Pos), v.Y) << int(v.Pos);
}

// --- text box dialog -------------------------------------------------------------------------------

TEST_F(PageItemDialogsTest, TextBoxAddsWhatWasTypedAndShowsItAgain)
{
    TrecZvk4FormInfo_EditMemo info;
    info.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("添加文本框"));
                              // There is nothing to remove while a text box is still being added.
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                              d.SetText(QStringLiteral("memRealText"), QStringLiteral("a b\nc"));
                              // The spin box counts pages from 1 and the record from 0, so 3 is
                              // stored as PageIndex 2.
                              d.SetText(QStringLiteral("sedPageIndex"), QStringLiteral("3"));
                              d.SetText(QStringLiteral("ledOffsetX"), QStringLiteral("12.5"));
                              d.SetText(QStringLiteral("ledOffsetY"), QStringLiteral("40"));
                              d.SetText(QStringLiteral("ledLayoutWidth"), QStringLiteral("80.0"));
                              d.SetText(QStringLiteral("ledLineSpacingCoef"), QStringLiteral("1.25"));
                              // The index is the position in the list that TextBoxTexts checks,
                              // counted from 0.
                              d.SetIndex(QStringLiteral("cbbFontUsage"), 24); // "文本框2"
                              d.SetIndex(QStringLiteral("cbbAlign"), 2);
                              d.SetChecked(QStringLiteral("cbWithFrame"), true);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_TRUE(info.Value.IsMemo());
    EXPECT_EQ(info.Value.Header.Location.PageIndex, 2);
    EXPECT_FLOAT_EQ(info.Value.Header.Location.PosAtPage.X, 12.5f);
    EXPECT_FLOAT_EQ(info.Value.Header.Location.PosAtPage.Y, 40.0f);
    const TrecZvk4SymbolMemoPrivateOptions& memo = info.Value.Memo.PrivateOptions;
    EXPECT_EQ(memo.GetABCText(), QStringLiteral("a\\sb\\nc"));
    EXPECT_FLOAT_EQ(memo.LayoutWidth, 80.0f);
    EXPECT_FLOAT_EQ(memo.LineSpacingCoef, 1.25f);
    EXPECT_EQ(memo.FontUsage, fuMemo2);
    EXPECT_EQ(memo.Align, matFar);
    EXPECT_TRUE(memo.bWithFrame);
    EXPECT_TRUE(memo.bAutoColor);

    // Opened again to change it: everything as it was stored, Esc keeps the record.
    info.EditType = setChange;
    // Copied before the dialog opens, as the dialog works on info itself.
    const TrecZvk4FormInfo_EditMemo before = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditMemo(info); },
                           [](TDialogDriver& d)
                           {
                               EXPECT_EQ(d.Caption(), QStringLiteral("修改文本框"));
                               EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnRemove")));
                               EXPECT_EQ(d.Text(QStringLiteral("memRealText")), QStringLiteral("a b\nc"));
                               EXPECT_EQ(d.Text(QStringLiteral("sedPageIndex")), QStringLiteral("3"));
                               EXPECT_EQ(d.Text(QStringLiteral("ledOffsetX")), QStringLiteral("12.5"));
                               // Positions and widths are shown with one decimal, so the 40 typed
                               // before returns as 40.0; the line spacing keeps two decimals.
                               EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")), QStringLiteral("40.0"));
                               EXPECT_EQ(d.Text(QStringLiteral("ledLayoutWidth")), QStringLiteral("80.0"));
                               EXPECT_EQ(d.Text(QStringLiteral("ledLineSpacingCoef")), QStringLiteral("1.25"));
                               EXPECT_EQ(d.Text(QStringLiteral("cbbFontUsage")), QStringLiteral("文本框2"));
                               EXPECT_EQ(d.Text(QStringLiteral("cbbAlign")), QStringLiteral("右对齐"));
                               // An edit before Esc makes the comparison meaningful: a dialog that
                               // wrote into the record while typing would be caught.
                               d.SetText(QStringLiteral("memRealText"), QStringLiteral("changed"));
                               d.PressEsc();
                           }));
    EXPECT_TRUE(SameMemo(info, before));
}

TEST_F(PageItemDialogsTest, TextBoxKeepsItsOwnColourAndRemoves)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("红色"), 0, 30.0f, 50.0f);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [](TDialogDriver& d)
                          {
                              // Starts as true, the opposite of what is expected, so the check
                              // below shows that MyGetColor really wrote it.
                              bool bAuto = true;
                              auto* box = d.Find<TQXColorBox>(QStringLiteral("ColorBox"));
                              ASSERT_NE(box, nullptr);
                              EXPECT_EQ(box->MyGetColor(bAuto), TQXColorBox::FromQColor(Qt::red));
                              EXPECT_FALSE(bAuto);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_FALSE(info.Value.Memo.PrivateOptions.bAutoColor);
    EXPECT_EQ(info.Value.Memo.PrivateOptions.Color, 0xFFFF0000u);

    // Remove counts as a confirmed result: the dialog returns true and the edit type tells the
    // caller what to do.
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
    EXPECT_EQ(info.EditType, setRemove);
}

TEST_F(PageItemDialogsTest, TextBoxRefusesABlankTextAndNonNumbers)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("abc"), 0, 30.0f, 50.0f);
    // One record serves all the cases, since a refused OK followed by Esc must leave it as it was;
    // the comparison after each run checks this.
    const TrecZvk4FormInfo_EditMemo before = info;
    const struct
    {
        const char* Control;
        const char* Text;
        const char* Message;
    } Cases[] = {
        {"memRealText", " \n\t ", "文字不能是空白！\r\n\r\n如果不想要这个特殊标题，可以点击右侧的删除按钮，或者取消。"},
        {"ledOffsetX", "1,5", "存在非法数值！"},
        {"ledOffsetY", "abc", "存在非法数值！"},
        {"ledLayoutWidth", "", "存在非法数值！"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Control);
        Messages.clear();
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditMemo(info); },
                               [&](TDialogDriver& d)
                               {
                                   d.SetText(QString::fromLatin1(c.Control), QString::fromUtf8(c.Text));
                                   d.Click(QStringLiteral("btnOK"));
                                   // A refusal keeps the dialog open so that the user can correct
                                   // the value, and Esc is then needed to end the run.
                                   EXPECT_TRUE(d.IsOpen());
                                   d.PressEsc();
                               }));
        // Exactly one message is expected, so a bad number must not be reported twice.
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_TRUE(SameMemo(info, before));
    }
}

TEST_F(PageItemDialogsTest, TextBoxWarnsOfALongTextAndCutsBeforeAnEscape)
{
    TrecZvk4FormInfo_EditMemo info;
    info.SetToDefault();
    // 4,998 letters, then a quote typed as its escape, which would cross the limit.
    const QString typed = QString(4998, QLatin1Char('x')) + QStringLiteral("\\x0022 end");
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [&](TDialogDriver& d)
                          {
                              d.SetText(QStringLiteral("memRealText"), typed);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    // The warning counts the stored form: 4998 letters, 6 for the typed escape, 2 for the blank
    // that becomes \s and 3 for "end", 5009 in all.
    const int escaped = 4998 + 6 + 2 + 3;
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("文字字数过多，超过了5000字(目前是%1字)，将被截断。").arg(escaped)});
    // The escape would end at 5004, beyond the limit of 5000, so it is dropped whole and 4998
    // characters remain instead of 5000. The dialog warns but still confirms.
    EXPECT_EQ(info.Value.Memo.PrivateOptions.GetABCText(), QString(4998, QLatin1Char('x')));
}

TEST_F(PageItemDialogsTest, TextBoxArrowsStopAtTheirLimitsAndWaitForNumbers)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("abc"), 0, 30.0f, 50.0f);
    EXPECT_FALSE(RunDialog(
        [&] { return ExecuteEditMemo(info); },
        [](TDialogDriver& d)
        {
            const struct
            {
                const char* Edit;
                const char* Start;
                const char* Arrow;
                int Clicks;
                const char* Result;
            } Cases[] = {
                {"ledLineSpacingCoef", "1.90", "udLineSpacingCoef_Up", 3, "2.00"},
                {"ledLineSpacingCoef", "0.60", "udLineSpacingCoef_Down", 3, "0.50"},
                {"ledLayoutWidth", "0.6", "udLayoutWidth_Down", 3, "0.0"},
                {"ledOffsetX", "10.0", "udOffsetX_Up", 2, "11.0"},
                {"ledOffsetY", "10.2", "udOffsetY_Down", 1, "10.0"},
            };
            for (const auto& c : Cases)
            {
                SCOPED_TRACE(c.Arrow);
                d.SetText(QString::fromLatin1(c.Edit), QString::fromLatin1(c.Start));
                for (int i = 0; i < c.Clicks; ++i)
                    d.Click(QString::fromLatin1(c.Arrow));
                EXPECT_EQ(d.Text(QString::fromLatin1(c.Edit)), QString::fromLatin1(c.Result));
            }
            // While a position is no number, no arrow steps.
            d.SetText(QStringLiteral("ledOffsetX"), QStringLiteral("x"));
            // The width itself is a valid number, so the unreadable X position is the one thing
            // that can hold its arrow back.
            d.SetText(QStringLiteral("ledLayoutWidth"), QStringLiteral("50.0"));
            d.Click(QStringLiteral("udLayoutWidth_Up"));
            EXPECT_EQ(d.Text(QStringLiteral("ledLayoutWidth")), QStringLiteral("50.0"));
            d.PressEsc();
        }));
}

TEST_F(PageItemDialogsTest, TextBoxStandardPositionsUseItsOwnBounds)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("页脚的文字"), 0, 30.0f, 50.0f);
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    // The 287 used below rests on these two defaults: 297 less half of the bottom margin of 20. If
    // the defaults change, the test stops here instead of failing on positions.
    ASSERT_FLOAT_EQ(paper.Height, 297.0f);
    ASSERT_FLOAT_EQ(paper.MarginBottom, 20.0f);
    TGPRectF bounds;
    {
        // Bounds are measured while this object exists, and the block ends it before the dialog
        // runs.
        const TZvk4ProbeDest dest;
        bounds = TZvk4SymbolMemo::GetBounds(info.Value.Memo.PrivateOptions);
    }
    ASSERT_GT(bounds.Height, 0.0f);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [&](TDialogDriver& d)
                          {
                              auto* form = d.Form<TZvk4FormEditMemo>();
                              ASSERT_NE(form, nullptr);
                              // Taken by value, so it keeps the picture from before the move and
                              // can be compared with the redrawn one.
                              const QImage page = form->imgPreview_Page->Picture();
                              d.SetIndex(QStringLiteral("cbbAdjustPos_Vert"), 4); // 页脚
                              d.SetIndex(QStringLiteral("cbbAdjustPos_Horz"), 2); // 右
                              // The edit shows one decimal, so the expected value is formatted the
                              // same way before comparing.
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")),
                                        QString::number(double(287.0f - bounds.Height), 'f', 1));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetX")),
                                        QString::number(double(190.0f - bounds.Width), 'f', 1));
                              EXPECT_NE(form->imgPreview_Page->Picture(), page);

                              // A blank text has no bounds to place.
                              d.SetText(QStringLiteral("memRealText"), QStringLiteral("  "));
                              // Header and left would give clearly different positions, so
                              // unchanged edits show that the choice had no effect on a blank
                              // text.
                              d.SetIndex(QStringLiteral("cbbAdjustPos_Vert"), 0);
                              d.SetIndex(QStringLiteral("cbbAdjustPos_Horz"), 0);
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")),
                                        QString::number(double(287.0f - bounds.Height), 'f', 1));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetX")),
                                        QString::number(double(190.0f - bounds.Width), 'f', 1));
                              // The text must be restored, because OK refuses a blank one.
                              d.SetText(QStringLiteral("memRealText"), QStringLiteral("页脚的文字"));
                              d.Click(QStringLiteral("btnOK"));
                          }));
    // Rounding to one decimal can shift the value by up to 0.05; the extra 0.001 is room for float
    // arithmetic.
    EXPECT_NEAR(info.Value.Header.Location.PosAtPage.Y, 287.0f - bounds.Height, 0.051f);
}

TEST_F(PageItemDialogsTest, TextBoxPreviewsShowThePageAndTheText)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("预览的文字"), 0, 20.0f, 20.0f);
    // MemoAt sets red, which IsDark does not count; with the automatic colour the text is expected
    // to be black.
    info.Value.Memo.PrivateOptions.bAutoColor = true;
    EXPECT_FALSE(RunDialog(
        [&] { return ExecuteEditMemo(info); },
        [](TDialogDriver& d)
        {
            auto* form = d.Form<TZvk4FormEditMemo>();
            ASSERT_NE(form, nullptr);
            // Both previews are held by reference, so the counts after each change of the text see
            // the picture as it has been redrawn by then. A copy would go on showing the first
            // one.
            const QImage& page = form->imgPreview_Page->Picture();
            const QImage& text = form->imgPreview_Text->Picture();
            ASSERT_FALSE(page.isNull());
            // Grey around the paper, white paper, the black text near its top-left corner.
            EXPECT_EQ(page.pixel(0, 0) & 0xFFFFFFu, 0x808080u);
            EXPECT_TRUE(IsWhite(page.pixel(page.width() / 2, page.height() / 2)));
            // The text box is placed at 20, 20, so its text must fall into the left half of the
            // top quarter, while the centre of the page tested above stays white.
            const QImage topLeft = page.copy(0, 0, page.width() / 2, page.height() / 4);
            EXPECT_GT(CountPixels(topLeft, IsDark), 10);
            EXPECT_GT(CountPixels(text, IsDark), 50);
            // The light grey corner marks of the layout area.
            EXPECT_GT(CountPixels(page, [](QRgb c)
                                  { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 200 &&
                                           qRed(c) <= 235; }),
                      8);

            // A blank text leaves only grey on the page and white text.
            d.SetText(QStringLiteral("memRealText"), QStringLiteral(" "));
            // With a blank text not even the paper is drawn, so a single pixel of another colour
            // is a failure.
            EXPECT_EQ(CountPixels(page, [](QRgb c) { return (c & 0xFFFFFFu) != 0x808080u; }), 0);
            EXPECT_EQ(CountPixels(text, [](QRgb c) { return !IsWhite(c); }), 0);

            // The sample text replaces the blank one and must reach the preview without a click on
            // the preview button.
            d.Click(QStringLiteral("btnSample"));
            const QStringList paragraphs = d.Text(QStringLiteral("memRealText")).split(QLatin1Char('\n'));
            EXPECT_EQ(paragraphs.size(), 3);
            for (const QString& p : paragraphs)
                EXPECT_TRUE(p.startsWith(QStringLiteral("    ")) && p.size() > 4) << p.toStdString();
            EXPECT_GT(CountPixels(text, IsDark), 50);
            d.PressEsc();
        }));
}

TEST_F(PageItemDialogsTest, TextBoxEnterTypesALineBreakAndCtrlEnterConfirms)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("ab"), 0, 20.0f, 20.0f);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditMemo(info); },
                          [](TDialogDriver& d)
                          {
                              auto* text = d.Find<QPlainTextEdit>(QStringLiteral("memRealText"));
                              ASSERT_NE(text, nullptr);
                              // Focus and cursor are set first, so that the keys go to the text
                              // and "cd" lands behind "ab".
                              text->setFocus();
                              text->moveCursor(QTextCursor::End);
                              // In this edit a plain Return belongs to the text and must not
                              // trigger the OK button; with Ctrl, further down, it confirms the
                              // dialog.
                              d.Key(Qt::Key_Return);
                              EXPECT_TRUE(d.IsOpen());
                              QTest::keyClicks(text, QStringLiteral("cd"));
                              EXPECT_EQ(d.Text(QStringLiteral("memRealText")), QStringLiteral("ab\ncd"));
                              d.Key(Qt::Key_Return, Qt::ControlModifier);
                          }));
    // The line break typed by Return is stored as the escape \n, two characters, and not as a real
    // line feed.
    EXPECT_EQ(info.Value.Memo.PrivateOptions.GetABCText(), QStringLiteral("ab\\ncd"));
}

TEST_F(PageItemDialogsTest, TextBoxSetsFontsThroughTheHost)
{
    // No call here is given this host, so it has to stay alive for as long as the dialog runs.
    TFakeDialogHost host;
    host.EditTextFontsAnswer = true;
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("ab"), 0, 20.0f, 20.0f);
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditMemo(info); },
                           [](TDialogDriver& d)
                           {
                               d.Click(QStringLiteral("btnSetFont"));
                               d.PressEsc();
                           }));
    // The list holds the page passed with each request, so one entry also means that the button
    // asked the host once.
    EXPECT_EQ(host.EditTextFontsPages, QList<int>{4});
}

TEST_F(PageItemDialogsTest, TextBoxTexts)
{
    TrecZvk4FormInfo_EditMemo info = MemoAt(QStringLiteral("ab"), 0, 20.0f, 20.0f);
    // The caption follows the edit type, and this is the third one after adding and changing; no
    // button is pressed to confirm it.
    info.EditType = setRemove;
    EXPECT_FALSE(RunDialog(
        [&] { return ExecuteEditMemo(info); },
        [](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("删除文本框"));
            const struct
            {
                const char* Control;
                const char* Text;
            } Labels[] = {
                {"lblRealText", "文字"},        {"lblPageIndex", "页："},          {"ledOffsetX", "位置X："},
                {"ledOffsetY", "位置Y："},      {"ledLayoutWidth", "最大宽度:"},   {"ledLineSpacingCoef", "行距倍数："},
                {"lblFontUsage", "字体："},     {"lblAlign", "对齐："},            {"lblColor", "颜色："},
                {"lblAdjustPos_Horz", "水平定位："}, {"lblAdjustPos_Vert", "垂直定位："},
            };
            for (const auto& l : Labels)
                EXPECT_EQ(LabelText(d, QString::fromLatin1(l.Control)), QString::fromUtf8(l.Text)) << l.Control;
            const struct
            {
                const char* Control;
                const char* Text;
            } Buttons[] = {{"cbWithFrame", "边框"}, {"btnSetFont", "设置字体"}, {"btnSample", "示范填写"},
                           {"btnPreview", "预览"},  {"btnOK", "确定"},          {"btnRemove", "删除"},
                           {"btnCancel", "取消"}};
            for (const auto& b : Buttons)
                EXPECT_EQ(d.Text(QString::fromLatin1(b.Control)), QString::fromUtf8(b.Text)) << b.Control;
            const struct
            {
                const char* Control;
                const char* Title;
            } Groups[] = {{"gbAdjustPos", "调整位置"}, {"gbPreview_Page", "预览(页面)"}, {"gbPreview_Text", "预览(文字)"}};
            for (const auto& g : Groups)
                EXPECT_EQ(d.Find<QGroupBox>(QString::fromLatin1(g.Control))->title(), QString::fromUtf8(g.Title));
            // The order matters as much as the words, because the dialog's index selects the font
            // usage: "文本框2" is entry 24, counted from 0. No name contains a blank, so the string
            // can be split at blanks.
            EXPECT_EQ(Items(d, QStringLiteral("cbbFontUsage")),
                      QString::fromUtf8("缺省 引语 曲名 副标题 副标题2 词曲作者 调号拍号 速度表情 歌词 歌词前缀 "
                                        "歌词段号 歌词附加1 歌词附加2 歌词衬词 锣鼓经 辅助信息 标准文字 房子 "
                                        "特殊文字1 特殊文字2 特殊文字3 特殊文字4 声部名称 文本框1 文本框2 文本框3 "
                                        "文本框4 水印 页码")
                          .split(QLatin1Char(' ')));
            EXPECT_EQ(Items(d, QStringLiteral("cbbAlign")), QStringList({"左对齐", "居中对齐", "右对齐"}));
            EXPECT_EQ(Items(d, QStringLiteral("cbbAdjustPos_Horz")), QStringList({"左", "中", "右"}));
            EXPECT_EQ(Items(d, QStringLiteral("cbbAdjustPos_Vert")),
                      QStringList({"页眉", "上", "中", "下", "页脚"}));
            d.PressEsc();
        }));
}

// --- QR code dialog --------------------------------------------------------------------------------

namespace
{

// A record for a QR code that already stands on a page, counted from 0. Position, size and
// annotation are fixed so that tests can compare what the dialog shows with known values.
TrecFormInfo_EditQRCode QRCodeAt(const QString& ALink, int APage)
{
    TrecFormInfo_EditQRCode info;
    EditQRCode_InfoSetToDefault(info);
    info.EditType = setChange;
    info.Item.Header.Location = TrecZvk4PagePos::Create(APage, TGPPointF(150.0f, 240.5f));
    info.Item.QRCode.PrivateOptions.SetLink(ALink);
    info.Item.QRCode.PrivateOptions.SetAnnotation(QStringLiteral("扫码听"));
    info.Item.QRCode.PrivateOptions.Size = 25.0f;
    return info;
}

// What zbarimg reads from the image: its texts, one a line; empty when it reads none.
QString DecodedByZbar(const QImage& AImage, const QString& AName)
{
    // The picture stays in the artifacts folder, where it can be looked at after a failure. A
    // repeated AName would overwrite the earlier picture.
    const QString file = QDir(ArtifactsDir()).filePath(AName + QStringLiteral(".png"));
    EXPECT_TRUE(AImage.save(file));
    QProcess zbar;
    // With --raw the tool prints the bare content without the code type in front, and -q
    // suppresses its summary.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    EXPECT_TRUE(zbar.waitForFinished(30000));
    // zbarimg ends its output with a line break, which has to go before the text can be compared
    // with a link. If the tool cannot run, the result is empty and that comparison fails as well.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

TEST_F(PageItemDialogsTest, QRCodeReadsBackPageSizeAndTexts)
{
    TrecFormInfo_EditQRCode info = QRCodeAt(QStringLiteral("https://example.com/a"), 1);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditQRCode(info); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("修改二维码"));
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnRemove")));
                              EXPECT_EQ(d.Text(QStringLiteral("sedPageIndex")), QStringLiteral("2"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetX")), QStringLiteral("150.0"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOffsetY")), QStringLiteral("240.5"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledSize")), QStringLiteral("25.0"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledAnnotation")), QStringLiteral("扫码听"));
                              d.SetText(QStringLiteral("sedPageIndex"), QStringLiteral("3"));
                              // Unlike the text box dialog, this one does not refuse a bad number:
                              // the size falls back to 30 and the X position to 0, as checked
                              // after the run, and the Y position that was not touched keeps its
                              // 240.5.
                              d.SetText(QStringLiteral("ledSize"), QStringLiteral("abc"));
                              d.SetText(QStringLiteral("ledOffsetX"), QStringLiteral("x"));
                              d.SetText(QStringLiteral("ledLink"), QStringLiteral("https://example.com/b"));
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_TRUE(info.Item.IsQRCode());
    EXPECT_EQ(info.Item.Header.Location.PageIndex, 2);
    EXPECT_FLOAT_EQ(info.Item.Header.Location.PosAtPage.X, 0.0f);
    EXPECT_FLOAT_EQ(info.Item.Header.Location.PosAtPage.Y, 240.5f);
    EXPECT_FLOAT_EQ(info.Item.QRCode.PrivateOptions.Size, 30.0f);
    EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetLink(), QStringLiteral("https://example.com/b"));
    EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetAnnotation(), QStringLiteral("扫码听"));

    // Esc and Remove.
    const QString kept = info.Item.ToABCText();
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditQRCode(info); },
                           [](TDialogDriver& d)
                           {
                               d.SetText(QStringLiteral("ledLink"), QStringLiteral("other"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Item.ToABCText(), kept);
    EXPECT_EQ(info.EditType, setChange);
    // The button is addressed by its caption here, not by its object name.
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditQRCode(info); },
                          [](TDialogDriver& d) { d.Click(QStringLiteral("删除")); }));
    EXPECT_EQ(info.EditType, setRemove);
}

TEST_F(PageItemDialogsTest, QRCodeWithABlankLinkPreviewsWhiteAndStillReturns)
{
    TrecFormInfo_EditQRCode info;
    EditQRCode_InfoSetToDefault(info);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditQRCode(info); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("添加二维码"));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                              auto* form = d.Form<TFormEditQRCode>();
                              ASSERT_NE(form, nullptr);
                              // A reference, so the three counts below follow the picture as the
                              // link changes, with no click on the preview button.
                              const QImage& image = form->imgPreview->Picture();
                              ASSERT_FALSE(image.isNull());
                              d.SetText(QStringLiteral("ledLink"), QStringLiteral(" \t"));
                              EXPECT_EQ(CountPixels(image, [](QRgb c) { return !IsWhite(c); }), 0);
                              d.SetText(QStringLiteral("ledLink"), QStringLiteral("x"));
                              EXPECT_GT(CountPixels(image, IsDark), 100);
                              // Going back to a blank link must clear the code drawn for "x", not
                              // leave the old picture standing.
                              d.SetText(QStringLiteral("ledLink"), QStringLiteral("  "));
                              EXPECT_EQ(CountPixels(image, [](QRgb c) { return !IsWhite(c); }), 0);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_TRUE(info.Item.IsQRCode());
    // The two blanks arrive as typed: the link is neither trimmed nor refused, and the caller has
    // to expect a blank one.
    EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetLink(), QStringLiteral("  "));
}

TEST_F(PageItemDialogsTest, QRCodeEditsTakeNoMoreThanTheirBuffers)
{
    // The address part has 20 characters, so 280 more give the 300 that both edits are expected to
    // take.
    const QString full = QStringLiteral("https://example.com/") + QString(280, QLatin1Char('q'));
    ASSERT_EQ(full.size(), 300);
    TrecFormInfo_EditQRCode info;
    EditQRCode_InfoSetToDefault(info);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditQRCode(info); },
                          [&](TDialogDriver& d)
                          {
                              for (const char* name : {"ledLink", "ledAnnotation"})
                              {
                                  auto* edit = d.Find<QLineEdit>(QString::fromLatin1(name));
                                  ASSERT_NE(edit, nullptr);
                                  edit->setFocus();
                                  // One character short of full. Of the two keys that follow, q
                                  // fills the last place and Z has to be dropped, so the text
                                  // equals the full 300 characters.
                                  d.SetText(QString::fromLatin1(name), full.left(299));
                                  // Moves the cursor behind the text without selecting it, so that
                                  // typing appends.
                                  edit->end(false);
                                  QTest::keyClicks(edit, QStringLiteral("qZ"));
                                  EXPECT_EQ(edit->text(), full) << name;
                              }
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetLink(), full);
    EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetAnnotation(), full);
}

TEST_F(PageItemDialogsTest, QRCodeArrowsStepWholeUnitsWithinTheirRanges)
{
    TrecFormInfo_EditQRCode info = QRCodeAt(QStringLiteral("https://example.com/a"), 0);
    EXPECT_FALSE(RunDialog(
        [&] { return ExecuteEditQRCode(info); },
        [](TDialogDriver& d)
        {
            // The size is held between 5 and 100 and the positions between 0 and 1000. A click
            // goes to the next whole number, so 7.6 down gives 7.0 and not 6.6, and a value
            // already at its limit stays there.
            const struct
            {
                const char* Edit;
                const char* Start;
                const char* Arrow;
                const char* Result;
            } Cases[] = {
                {"ledSize", "99.5", "udSize_Up", "100.0"},    {"ledSize", "100.0", "udSize_Up", "100.0"},
                {"ledSize", "5.0", "udSize_Down", "5.0"},     {"ledSize", "7.6", "udSize_Down", "7.0"},
                {"ledOffsetX", "0.4", "udOffsetX_Down", "0.0"}, {"ledOffsetY", "999.5", "udOffsetY_Up", "1000.0"},
                {"ledOffsetY", "1000.0", "udOffsetY_Up", "1000.0"},
            };
            for (const auto& c : Cases)
            {
                // The start value is part of the trace because the same arrow occurs in more than
                // one row.
                SCOPED_TRACE(std::string(c.Arrow) + " from " + c.Start);
                d.SetText(QString::fromLatin1(c.Edit), QString::fromLatin1(c.Start));
                d.Click(QString::fromLatin1(c.Arrow));
                EXPECT_EQ(d.Text(QString::fromLatin1(c.Edit)), QString::fromLatin1(c.Result));
            }
            d.PressEsc();
        }));
}

TEST_F(PageItemDialogsTest, QRCodePreviewIsReadBackByZbar)
{
    // Fails instead of skipping, so a machine without the decoder cannot pass the suite with the
    // code unread.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_FAIL() << "zbarimg is not installed (package zbar-tools, scripts/setup.sh)";
    // One link with the characters of a query, and one of 300 characters, the most the edit takes
    // and so the densest code the dialog has to draw legibly.
    const QString Links[] = {
        QStringLiteral("https://example.com/scores/ode-to-joy?verse=1"),
        QStringLiteral("https://example.com/") + QString(280, QLatin1Char('q')),
    };
    int n = 0;
    for (const QString& link : Links)
    {
        SCOPED_TRACE(link.toStdString());
        // The dialog starts without a link, so the code in the preview can come only from the keys
        // typed below.
        TrecFormInfo_EditQRCode info = QRCodeAt(QString(), 0);
        QImage preview;
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditQRCode(info); },
                              [&](TDialogDriver& d)
                              {
                                  auto* edit = d.Find<QLineEdit>(QStringLiteral("ledLink"));
                                  ASSERT_NE(edit, nullptr);
                                  edit->setFocus();
                                  QTest::keyClicks(edit, link);
                                  // Copied while the form still exists, because the image is
                                  // decoded after the dialog has closed. It is taken right after
                                  // the last key, so the preview must have kept up with the
                                  // typing.
                                  preview = d.Form<TFormEditQRCode>()->imgPreview->Picture();
                                  d.Click(QStringLiteral("btnOK"));
                              }));
        EXPECT_EQ(info.Item.QRCode.PrivateOptions.GetLink(), link);
        // The counter gives each link a picture of its own in the artifacts folder.
        EXPECT_EQ(DecodedByZbar(preview, QStringLiteral("QRCodePreview%1").arg(++n)), link);
    }
}

TEST_F(PageItemDialogsTest, QRCodeTexts)
{
    TrecFormInfo_EditQRCode info = QRCodeAt(QStringLiteral("x"), 0);
    info.EditType = setRemove;
    EXPECT_FALSE(RunDialog(
        [&] { return ExecuteEditQRCode(info); },
        [](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("删除二维码"));
            const struct
            {
                const char* Control;
                const char* Text;
            } Labels[] = {{"ledLink", "链接："},       {"ledAnnotation", "备注："}, {"ledSize", "大小："},
                          {"lblPageIndex", "页："},    {"ledOffsetX", "位置X："},   {"ledOffsetY", "位置Y："},
                          {"lblUnit", "（单位mm）"}, {"lblColor", "颜色："}};
            for (const auto& l : Labels)
                EXPECT_EQ(LabelText(d, QString::fromLatin1(l.Control)), QString::fromUtf8(l.Text)) << l.Control;
            const struct
            {
                const char* Control;
                const char* Text;
            } Buttons[] = {{"btnOK", "确定"},      {"btnRemove", "删除"},     {"btnCancel", "取消"},
                           {"btnPreview", "预览"}, {"btnSample", "示范填写"}};
            for (const auto& b : Buttons)
                EXPECT_EQ(d.Text(QString::fromLatin1(b.Control)), QString::fromUtf8(b.Text)) << b.Control;
            EXPECT_EQ(d.Find<QGroupBox>(QStringLiteral("gbPreview"))->title(), QStringLiteral("预览"));
            auto* page = d.Find<QSpinBox>(QStringLiteral("sedPageIndex"));
            ASSERT_NE(page, nullptr);
            // The range is in the user's counting, so the stored page index can run from 0 to 98.
            EXPECT_EQ(page->minimum(), 1);
            EXPECT_EQ(page->maximum(), 99);

            d.Click(QStringLiteral("btnSample"));
            // What the sample says is left open; it merely has to fill both edits with something
            // that is not blank.
            EXPECT_FALSE(d.Text(QStringLiteral("ledLink")).trimmed().isEmpty());
            EXPECT_FALSE(d.Text(QStringLiteral("ledAnnotation")).trimmed().isEmpty());
            d.PressEsc();
        }));
}
