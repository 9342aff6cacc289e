// The extended-symbol chooser: its record's escapes and symbol, and the dialog driven offscreen
// (captions by usage, the page it opens on, a glyph clicked into the field and the preview, OK
// and Esc).

#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/DarkPixels.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Tests the record that carries an extended symbol as escaped text, and the dialog that edits it.
// The record tests use no dialog and check the way from glyph code to text and back, the two sets
// of defaults and the conversion to a symbol record. The dialog tests hand RunDialog a call that
// executes the dialog and a callback that operates it; the callback copies most of what it sees
// into locals, which are checked once the dialog has closed. The fixture clears the dialog seams
// and holds a test music font for the length of each dialog test.
class GetABCTextOfAttachExtendDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        FFont.emplace();
    }
    void TearDown() override { FFont.reset(); }

    // Optional, so that the font is created in SetUp after the seams are cleared and released in
    // TearDown, not with the fixture object.
    std::optional<TTestMusicFont> FFont;
};

} // namespace

TEST(GetABCTextOfAttachExtendRecordTest, GlyphTextIsFourLowerCaseHexDigitsAndReadsBack)
{
    // 0x0070 shows the padding: it becomes "\x0070" with its leading zeros, not "\x70".
    const std::pair<char16_t, const char*> rows[] = {
        {0xF002, "\\xf002"}, {0xF6DD, "\\xf6dd"}, {0x0070, "\\x0070"}, {0x26FB, "\\x26fb"}, {0xF4D8, "\\xf4d8"}};
    for (const auto& [code, text] : rows)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(GetABCTextOfAttachExtend_GlyphText(code), QString::fromLatin1(text));
        TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
        info.ABCText = QString::fromLatin1(text);
        EXPECT_EQ(info.GetUnicode(), code);
    }
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    // An empty text reads as code 0.
    EXPECT_EQ(info.GetUnicode(), 0);
    // Two escapes in one text: the first one counts, and upper-case digits are read too.
    info.ABCText = QStringLiteral("\\xF002\\x0070");
    EXPECT_EQ(info.GetUnicode(), 0xF002);
}

TEST(GetABCTextOfAttachExtendRecordTest, DefaultsAndTheSymbolRecordOfTheGlyph)
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    // Filled first, so that finding it empty shows that the defaults clear it; the same is done
    // before the internal defaults.
    info.ABCText = QStringLiteral("x");
    info.SetToDefaultForExternalUsage();
    EXPECT_TRUE(info.bForExternalUsage);
    EXPECT_EQ(info.InitPageIndex, 0);
    EXPECT_TRUE(info.ABCText.isEmpty());
    info.ABCText = QStringLiteral("x");
    info.SetToDefaultForInternalUsage();
    EXPECT_FALSE(info.bForExternalUsage);
    EXPECT_EQ(info.InitPageIndex, 8);
    EXPECT_TRUE(info.ABCText.isEmpty());

    // The record of the one glyph: its escaped text in braces, scale 1, no occupancy.
    info.ABCText = QStringLiteral("\\xf20a");
    TrecZvk4SymbolAttachExtend rec;
    info.ToRecZvk4SymbolAttachExtend(rec);
    // Built straight from the code 0xF20A, so the comparison shows that the escaped text was read
    // back to the same glyph.
    TrecZvk4SymbolAttachExtend expected;
    expected.Initialize(char16_t(0xF20A), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    EXPECT_EQ(rec.GetABCText(), expected.GetABCText());
    EXPECT_TRUE(rec.GetABCText().startsWith(QLatin1Char('{')) && rec.GetABCText().endsWith(QLatin1Char('}')));
    // Starts at 0, so the code found below must have been written by IsSingleChar.
    char16_t glyph = 0;
    EXPECT_TRUE(rec.IsSingleChar(glyph));
    EXPECT_EQ(glyph, 0xF20A);
    EXPECT_FLOAT_EQ(rec.Transform.Sx, 1.0f);
    EXPECT_FLOAT_EQ(rec.Transform.Sy, 1.0f);
    EXPECT_TRUE(rec.Ocupy == TZvk4AttachmentsOcupyTypes());
}

TEST_F(GetABCTextOfAttachExtendDialogTest, ExternalUsageShowsTheRemarkAndReturnsTheClickedGlyph)
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    QString caption, field;
    // The starting values are ones the checks below reject, so a callback that never ran cannot
    // pass.
    int page = -1, dark = 0, darkBefore = -1;
    bool bRemark = false;
    QString remark;
    const bool bResult =
        RunDialog([&] { return ExecuteEditAttachExtend_GetABCText(info); },
                  [&](TDialogDriver& D)
                  {
                      caption = D.Caption();
                      auto* pages = D.Find<TZvk4PageControlCoreSymbol>(QStringLiteral("PageControlCoreSymbol"));
                      ASSERT_NE(pages, nullptr);
                      page = pages->currentIndex();
                      bRemark = D.Find<QGroupBox>(QStringLiteral("gbRemark"))->isVisibleTo(D.Widget());
                      remark = D.Find<QPlainTextEdit>(QStringLiteral("memRemark"))->toPlainText();
                      auto* preview = D.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                      // Taken before any click: the text is still empty, so the preview must have
                      // no dark pixel.
                      darkBefore = DarkPixels(preview->Picture());
                      // The first of two clicks. It puts "\xf002" in the field, and the second one
                      // replaces that: the result is "\xf008" alone, not both escapes in a row.
                      pages->Button(esgiGeneral1, 30)->click();
                      field = D.Text(QStringLiteral("edtABCText"));
                      pages->Button(esgiGeneral1, 8)->click();
                      dark = DarkPixels(preview->Picture());
                      D.PressEnter();
                  });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(caption, QStringLiteral("简易添加扩展符号"));
    EXPECT_EQ(page, 0);
    EXPECT_TRUE(bRemark);
    // The box holds the remark as one text, so it is split at the line breaks to match the list.
    EXPECT_EQ(remark.split(QLatin1Char('\n')), GetABCTextOfAttachExtend_RemarkLines());
    EXPECT_EQ(GetABCTextOfAttachExtend_RemarkLines(),
              (QStringList{QStringLiteral("添加了扩展符号"), QStringLiteral("之后，可以在扩"),
                           QStringLiteral("展模式下双击修"), QStringLiteral("改，或者移动位"),
                           QStringLiteral("置调整大小等。")}));
    EXPECT_EQ(darkBefore, 0);
    EXPECT_GT(dark, 20);
    EXPECT_EQ(field, QStringLiteral("\\xf002"));
    EXPECT_EQ(info.ABCText, QStringLiteral("\\xf008"));
    EXPECT_EQ(info.GetUnicode(), 0xF008);
    // After OK the flag is false although the defaults had set it to true. A caller that uses the
    // record again for external usage must set it anew; a cancelled dialog keeps it, as the Esc
    // test shows.
    EXPECT_FALSE(info.bForExternalUsage);
}

TEST_F(GetABCTextOfAttachExtendDialogTest, InternalUsageOpensOnPageEightWithTheGivenText)
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForInternalUsage();
    // Set after the defaults, since they empty the text.
    info.ABCText = QStringLiteral("\\xf523");
    QString caption, field;
    int page = -1, dark = 0;
    // Starts as true, so the false expected below has to come from the dialog.
    bool bRemark = true;
    const bool bResult =
        RunDialog([&] { return ExecuteEditAttachExtend_GetABCText(info); },
                  [&](TDialogDriver& D)
                  {
                      caption = D.Caption();
                      auto* pages = D.Find<TZvk4PageControlCoreSymbol>(QStringLiteral("PageControlCoreSymbol"));
                      // The tab and the page it shows.
                      page = pages->currentIndex();
                      // The tab index alone could be right while another page is showing, so the
                      // visible widget is compared as well.
                      EXPECT_EQ(pages->currentWidget(), pages->widget(8));
                      bRemark = D.Find<QGroupBox>(QStringLiteral("gbRemark"))->isVisibleTo(D.Widget());
                      field = D.Text(QStringLiteral("edtABCText"));
                      // No glyph has been clicked here: the preview is drawn from the text the
                      // record brought along.
                      dark = DarkPixels(D.Find<TQXImageBox>(QStringLiteral("imgPreview"))->Picture());
                      D.PressEnter();
                  });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(caption, QStringLiteral("选择扩展符号"));
    EXPECT_EQ(page, 8);
    EXPECT_FALSE(bRemark);
    EXPECT_EQ(field, QStringLiteral("\\xf523"));
    EXPECT_GT(dark, 20);
    EXPECT_EQ(info.ABCText, QStringLiteral("\\xf523"));
}

TEST_F(GetABCTextOfAttachExtendDialogTest, EscLeavesTheRecordAndAnEmptyOkGivesAnEmptyText)
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    // Text and page are set after the defaults, which would overwrite both. Page 3 is neither
    // default (0 or 8), so the dialog must take it from the record.
    info.ABCText = QStringLiteral("\\xf010");
    info.InitPageIndex = 3;
    const bool bCancelled = RunDialog([&] { return ExecuteEditAttachExtend_GetABCText(info); },
                                      [](TDialogDriver& D)
                                      {
                                          auto* pages = D.Find<TZvk4PageControlCoreSymbol>(
                                              QStringLiteral("PageControlCoreSymbol"));
                                          EXPECT_EQ(pages->currentIndex(), 3);
                                          // Choosing a glyph before Esc gives the dialog a change
                                          // to throw away; the record must still hold "\xf010"
                                          // afterwards.
                                          pages->Button(esgiNote1, 0)->click();
                                          D.PressEsc();
                                      });
    EXPECT_FALSE(bCancelled);
    EXPECT_TRUE(info.bForExternalUsage);
    EXPECT_EQ(info.InitPageIndex, 3);
    EXPECT_EQ(info.ABCText, QStringLiteral("\\xf010"));

    info.SetToDefaultForExternalUsage();
    // OK without a glyph is still accepted: the call returns true and the text is empty, so a
    // caller has to check the text too.
    const bool bEmpty = RunDialog([&] { return ExecuteEditAttachExtend_GetABCText(info); },
                                  [](TDialogDriver& D) { D.PressEnter(); });
    EXPECT_TRUE(bEmpty);
    EXPECT_TRUE(info.ABCText.isEmpty());
}
