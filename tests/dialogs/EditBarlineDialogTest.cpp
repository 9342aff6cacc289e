// The barline dialog: its sixteen buttons, what it shows for a record, what it gives back and
// the preview of the ticked sign.

#include "dialogs/TZvk4FormEditBarline.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Checks the barline dialog on two levels: the functions that turn a button index into record
// fields and back, and the dialog itself run through ExecuteEditBarline. Record builds the inputs
// from a style and the three multi-dot fields. The expected previews are drawn here, by way of
// PreviewOf, and compared with the form's picture as whole images. The last test replaces the
// dialog with answers stored in the global dialog seam, which the fixture empties before and after
// a test.
TrecZvk4FormInfo_EditBarline Record(TZvk4BarlineStyle AStyle, bool bMultiDots, bool bStart, int ADots)
{
    TrecZvk4FormInfo_EditBarline info;
    info.Value.BarlineStyle = AStyle;
    info.MultiDotsRepeat_Enable = bMultiDots;
    info.MultiDotsRepeat_bStart = bStart;
    info.MultiDotsRepeat_DotsCount = ADots;
    return info;
}

// The preview a symbol gives in an image of that size.
QImage PreviewOf(TZvk4Symbol& ASymbol, const QSize& ASize)
{
    // The picture is compared for equality with the one in the form, so size, white ground, black
    // symbol and the 0.9 factor must agree with what the dialog draws. The fill is needed because
    // a new QImage has undefined pixels.
    QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    ASymbol.SetColor(0xFF000000u);
    DrawSymbolToImage(image, &ASymbol, true, 0.9f, false);
    return image;
}

QImage GlyphPreview(bool bStart, int ADots, const QSize& ASize)
{
    // A multi-dot repeat is drawn as a single character picked by side and dot count, so it takes
    // a different symbol class from the plain barlines.
    TrecZvk4SymbolAttachExtend rec;
    rec.Initialize(MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(bStart, ADots), 1.0f, 1.0f,
                   TZvk4AttachmentsOcupyTypes());
    TZvk4SymbolAttachExtend symbol(rec);
    return PreviewOf(symbol, ASize);
}

QImage BarlinePreview(TZvk4BarlineStyle AStyle, const QSize& ASize)
{
    // Changes nothing but the style of a default record, so the expected picture has no volta
    // text.
    TrecZvk4SymbolBarline rec;
    rec.SetToDefault();
    rec.BarlineStyle = AStyle;
    TZvk4SymbolBarline symbol(rec);
    return PreviewOf(symbol, ASize);
}

// Clears the seam on both sides of a test, so an answer left behind by a failed assertion cannot
// reach the next dialog test.
class EditBarlineDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { TZvk4DialogSeam::ClearAll(); }
    void TearDown() override { TZvk4DialogSeam::ClearAll(); }

    TTestMusicFont FFont;
};

} // namespace

TEST_F(EditBarlineDialogTest, EveryButtonReadsBackAndShowsItself)
{
    // Rows stand in button order: eight plain signs, then the multi-dot starts from index 8 and
    // the ends from index 12, with 3 to 6 dots. Five dots at the end is therefore 12 + (5 - 3) =
    // 14. Plain repeats keep bStart false and 0 dots, even the one that starts a repeat.
    const struct
    {
        const char* Caption;
        TZvk4BarlineStyle Style;
        bool bMultiDots;
        bool bStart;
        int Dots;
    } Cases[] = {
        {"普通", blsNormal, false, false, 0},
        {"反复-开始", blsRepeatStart, false, false, 0},
        {"反复-结束", blsRepeatEnd, false, false, 0},
        {"终止", blsFinal, false, false, 0},
        {"双细线", blsDouble, false, false, 0},
        {"虚线", blsDashed, false, false, 0},
        {"反复-双向", blsRepeatBoth, false, false, 0},
        {"不可见", blsInvisible, false, false, 0},
        {"3点反复-起始", blsRepeatStart, true, true, 3},
        {"4点反复-起始", blsRepeatStart, true, true, 4},
        {"5点反复-起始", blsRepeatStart, true, true, 5},
        {"6点反复-起始", blsRepeatStart, true, true, 6},
        {"3点反复-结束", blsRepeatEnd, true, false, 3},
        {"4点反复-结束", blsRepeatEnd, true, false, 4},
        {"5点反复-结束", blsRepeatEnd, true, false, 5},
        {"6点反复-结束", blsRepeatEnd, true, false, 6},
    };
    const QStringList choices = EditBarline_Choices();
    // Fatal, because the loop below reads the list by index and at() must stay within it.
    ASSERT_EQ(choices.size(), 16);
    for (int index = 0; index < 16; ++index)
    {
        const auto& c = Cases[index];
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(choices.at(index), QString::fromUtf8(c.Caption));
        // A record left over from another sign: everything comes from the button.
        TrecZvk4FormInfo_EditBarline info = Record(blsDouble, !c.bMultiDots, !c.bStart, 2);
        // Both flags start opposite to the wanted ones and the dot count is 2, which no row uses,
        // so a field the call leaves alone shows up.
        ASSERT_TRUE(EditBarline_ReadChoice(index, info));
        EXPECT_EQ(info.Value.BarlineStyle, c.Style);
        EXPECT_EQ(info.MultiDotsRepeat_Enable, c.bMultiDots);
        EXPECT_EQ(info.MultiDotsRepeat_bStart, c.bStart);
        EXPECT_EQ(info.MultiDotsRepeat_DotsCount, c.Dots);
        // Goes the other way, from the record to the button, so the two mappings cannot drift
        // apart unnoticed.
        EXPECT_EQ(EditBarline_ChoiceOf(info), index);
    }
    // A plain repeat start is not taken for a multi-dot one, nor an end for a start.
    EXPECT_EQ(choices.value(EditBarline_ChoiceOf(Record(blsRepeatStart, false, true, 4))), QStringLiteral("反复-开始"));
    // Style and flag disagree here: the style says start, the multi-dot flag says end, and the
    // flag decides. In the line before, the start flag and the 4 dots are ignored because
    // multi-dot is off.
    EXPECT_EQ(choices.value(EditBarline_ChoiceOf(Record(blsRepeatStart, true, false, 4))), QStringLiteral("4点反复-结束"));
    TrecZvk4FormInfo_EditBarline info;
    // The nearest indexes outside 0 to 15 must be refused.
    EXPECT_FALSE(EditBarline_ReadChoice(16, info));
    EXPECT_FALSE(EditBarline_ReadChoice(-1, info));
}

TEST_F(EditBarlineDialogTest, FiveDotEndRepeatWithItsGlyphAndTheVoltaTextDropped)
{
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Scale = 1.5f;
    info.Value.FangZi.Initialize(QStringLiteral("1."));
    const TrecZvk4SymbolControlOptions options = info.Value.ControlOptions;
    const bool bOK = RunDialog([&] { return ExecuteEditBarline(info, nullptr); },
                               [](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QStringLiteral("修改小节线"));
                                   EXPECT_EQ(d.Index(QStringLiteral("rgBarline")), 0);
                                   auto* form = d.Form<TZvk4FormEditBarline>();
                                   ASSERT_NE(form, nullptr);
                                   // Read from the picture on show, so the expected images are
                                   // drawn at the same size and can be equal at all.
                                   const QSize size = form->imgPreview->Picture().size();
                                   // The record carries the volta text "1.", yet the preview
                                   // matches a plain barline without it.
                                   EXPECT_EQ(form->imgPreview->Picture(), BarlinePreview(blsNormal, size));

                                   d.SetIndex(QStringLiteral("rgBarline"), 14);
                                   const QImage shown = form->imgPreview->Picture();
                                   EXPECT_EQ(shown, GlyphPreview(false, 5, size));
                                   // Rules out a match by accident, for instance if the font gave
                                   // the same picture for different characters: dot count, side
                                   // and the plain repeat sign must each look different.
                                   EXPECT_NE(shown, GlyphPreview(false, 4, size));
                                   EXPECT_NE(shown, GlyphPreview(true, 5, size));
                                   EXPECT_NE(shown, BarlinePreview(blsRepeatEnd, size));
                                   d.PressEnter();
                               });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(info.Value.BarlineStyle, blsRepeatEnd);
    EXPECT_TRUE(info.MultiDotsRepeat_Enable);
    EXPECT_FALSE(info.MultiDotsRepeat_bStart);
    EXPECT_EQ(info.MultiDotsRepeat_DotsCount, 5);
    // OK drops the volta text even though only the sign was changed, while scale and control
    // options come through untouched.
    EXPECT_FALSE(info.Value.FangZi.bWithFangZi);
    EXPECT_TRUE(info.Value.FangZi.FangZiText.isEmpty());
    EXPECT_EQ(info.Value.Scale, 1.5f);
    EXPECT_EQ(info.Value.ControlOptions, options);
}

TEST_F(EditBarlineDialogTest, CaptionByEditTypeNoRemoveAndEscKeepsTheRecord)
{
    const struct
    {
        TZvk4SymbolEditType EditType;
        const char* Caption;
    } Cases[] = {{setAdd, "插入小节线"}, {setChange, "修改小节线"}, {setRemove, "删除小节线"}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TrecZvk4FormInfo_EditBarline info = Record(blsFinal, false, false, 0);
        info.EditType = c.EditType;
        const TrecZvk4FormInfo_EditBarline before = info;
        const bool bOK = RunDialog([&] { return ExecuteEditBarline(info, nullptr); },
                                   [&c](TDialogDriver& d)
                                   {
                                       EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Caption));
                                       // The form was titled "编辑小节线" before it was filled.
                                       EXPECT_EQ(d.Index(QStringLiteral("rgBarline")), 3);
                                       // Looks through the push buttons by their text, so a remove
                                       // button under any object name would be found, also for
                                       // setRemove.
                                       for (QPushButton* b : d.Widget()->findChildren<QPushButton*>())
                                           EXPECT_NE(b->text(), QStringLiteral("删除"));
                                       // Index 9 is the four-dot start. Esc must discard it, so
                                       // the style stays blsFinal and multi-dot stays off.
                                       d.SetIndex(QStringLiteral("rgBarline"), 9);
                                       d.PressEsc();
                                   });
        EXPECT_FALSE(bOK);
        EXPECT_EQ(info.EditType, before.EditType);
        EXPECT_EQ(info.Value, before.Value);
        EXPECT_FALSE(info.MultiDotsRepeat_Enable);
    }
}

TEST_F(EditBarlineDialogTest, AnAnswerInTheSeamStandsForTheDialog)
{
    const QString name = QStringLiteral("TZvk4FormEditBarline");
    TZvk4DialogSeam::SetAnswer(name, Record(blsFinal, false, false, 0), true);
    TrecZvk4FormInfo_EditBarline info;
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteEditBarline(info, nullptr); }));
    EXPECT_EQ(info.Value.BarlineStyle, blsFinal);
    // A refused answer carries a different style on purpose: the record must keep blsFinal from
    // the call before.
    TZvk4DialogSeam::SetAnswer(name, Record(blsDouble, false, false, 0), false);
    EXPECT_FALSE(RunWithoutDialog([&] { return ExecuteEditBarline(info, nullptr); }));
    EXPECT_EQ(info.Value.BarlineStyle, blsFinal);

    // An answer that opens the dialog itself gets the real one.
    QString seen;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditBarline>(
        name,
        [&seen](TrecZvk4FormInfo_EditBarline& AInfo)
        {
            // Runs inside the stored answer. The inner call must open the form and not ask the
            // seam again, or it would call itself without end.
            return RunDialog([&] { return ExecuteEditBarline(AInfo, nullptr); },
                             [&seen](TDialogDriver& d)
                             {
                                 seen = d.Find<TQXRadioGroup>(QStringLiteral("rgBarline"))
                                            ->Button(d.Index(QStringLiteral("rgBarline")))
                                            ->text();
                                 // Index 4 is the double thin line, which the outer call has to
                                 // hand back as blsDouble.
                                 d.SetIndex(QStringLiteral("rgBarline"), 4);
                                 d.Click(QStringLiteral("btnOK"));
                             });
        });
    EXPECT_TRUE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(seen, QStringLiteral("终止"));
    EXPECT_EQ(info.Value.BarlineStyle, blsDouble);
    // Using an answer does not remove it, so the next call would get it again until it is cleared.
    EXPECT_TRUE(TZvk4DialogSeam::HasAnswer(name));

    // Cleared, the dialog shows again.
    TZvk4DialogSeam::Clear(name);
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditBarline(info, nullptr); },
                           [](TDialogDriver& d) { d.Click(QStringLiteral("btnCancel")); }));
    EXPECT_EQ(info.Value.BarlineStyle, blsDouble);
}
