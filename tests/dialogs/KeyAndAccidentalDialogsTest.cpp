// The key-change dialog and its mark, and the named controls of the transposition, staff-to-jianpu
// and accidental dialogs, worked offscreen.

#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormAddKeyChange.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

// gtest finds PrintTo through the namespace of its argument, so it has to stand in the global
// namespace beside QString. Inside the unnamed namespace below it would not be found, and failed
// comparisons would not print as readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Sets the three fields that most rows vary. The note remark stays as a new record has it, which
// is switched off.
TrecZvk4FormInfo_AddKeyChange KeyChange(int ANewKey, int AOctaveShift, bool bZhuan)
{
    TrecZvk4FormInfo_AddKeyChange info;
    info.NewKey = ANewKey;
    info.OctaveShift = AOctaveShift;
    info.bIncludeZhuan = bZhuan;
    return info;
}

// A missing combo box gives an empty list, so the comparison with the expected items fails with a
// message instead of dereferencing null.
QStringList Items(const TDialogDriver& D, const QString& AName)
{
    QStringList items;
    if (auto* c = D.Find<QComboBox>(AName))
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    return items;
}

// A label's caption, else the control's text.
QString Shown(const TDialogDriver& D, const QString& AName)
{
    // Labels are tried first, by object name. Names that belong to no label, such as those of
    // buttons and check boxes, fall through to the driver.
    if (auto* label = D.Widget()->findChild<QLabel*>(AName))
        return label->text();
    return D.Text(AName);
}

// Compares with opaque white, so a transparent pixel counts as not white. An image without pixels
// gives true, which is why callers also check that the picture exists or has the right size.
bool IsWhite(const QImage& AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

// A row of the replacement dialog drawn as changed: red and bold.
bool IsHighlighted(const TDialogDriver& D, int ARow)
{
    // Both the label and the list must be bold, and the label's text must be pure red. A row whose
    // label or list is missing counts as not highlighted.
    auto* degree = D.Find<QLabel>(QStringLiteral("lblDegree%1").arg(ARow));
    auto* list = D.Find<QComboBox>(QStringLiteral("cbbTo%1").arg(ARow));
    return degree && list && degree->font().bold() && list->font().bold() &&
           degree->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

class KeyAndAccidentalDialogsTest : public ::testing::Test
{
protected:
    // The options and the dialog seam are shared by the whole process, so whatever an earlier test
    // left in them is cleared before each test.
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }
    // Being a member, it is built before SetUp runs and lasts until the test is over, so it is
    // there for everything the test draws.
    TTestMusicFont FFont;
};

} // namespace

TEST_F(KeyAndAccidentalDialogsTest, KeyChangeText)
{
    // Digits are zero-based, so 4 is written as 5 and 0 as 1. Octave 2 appends "g", and accidental
    // 1 puts "#" in front, which makes the next note {#1g}. The previous note keeps its default
    // octave and gets no letter.
    TrecZvk4FormInfo_AddKeyChange remark = KeyChange(3, 0, true);
    remark.bIncludeNoteRemark = true;
    remark.PrevNote_Digit = 4; // 5
    remark.NextNote_Digit = 0; // high #1
    remark.NextNote_Octave = 2;
    remark.NextNote_Accidental = 1;
    // Octave 0 appends "d" and accidental 2 puts "b" in front, so the same digit 4 now reads
    // {b5d}. Without bIncludeZhuan the leading word goes away as well.
    TrecZvk4FormInfo_AddKeyChange lowFlat = remark;
    lowFlat.bIncludeZhuan = false;
    lowFlat.PrevNote_Octave = 0;
    lowFlat.PrevNote_Accidental = 2;
    TrecZvk4FormInfo_AddKeyChange badNote = remark;
    // Octaves run from 0 to 2. One bad note is enough to empty the whole text, although the key
    // itself is valid.
    badNote.NextNote_Octave = 3;
    // NewKey is a place in the dialog's list of 17 keys, so 15 is bB, 16 is the last one, B, and
    // 17 is already outside. The octave shift follows the key as "g" for 1 and "d" for -1.
    const struct
    {
        TrecZvk4FormInfo_AddKeyChange Info;
        const char* Text;
    } Cases[] = {
        {TrecZvk4FormInfo_AddKeyChange(), "转 {1=C}"},
        {KeyChange(15, 1, false), "{1=bBg}"},
        {KeyChange(1, -1, true), "转 {1=#Cd}"},
        {KeyChange(16, 0, true), "转 {1=B}"},
        {remark, "转 {1=D} (前{5}=后{#1g})"},
        {lowFlat, "{1=D} (前{b5d}=后{#1g})"},
        // Out of their ranges nothing is written.
        {KeyChange(17, 0, true), ""},
        {KeyChange(-1, 0, true), ""},
        {badNote, ""},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(AddKeyChange_GetABCText(C.Info), QString::fromUtf8(C.Text));
        const std::unique_ptr<TZvk4SymbolAttachText> symbol = AddKeyChange_CreateSymbol(C.Info);
        // An empty expected text also stands for a null symbol: text and symbol must fail
        // together, so that no mark with empty text is created.
        EXPECT_EQ(symbol != nullptr, *C.Text != 0);
        if (!symbol)
            continue;
        EXPECT_EQ(symbol->GetABCText(), QString::fromUtf8(C.Text));
        EXPECT_EQ(symbol->Rec().FontUsage, fuAttachText1);
        EXPECT_TRUE(symbol->GetOcupy().IsEmpty());
        // The mark reads back as a key change.
        TrecZvk4KeySignature key;
        EXPECT_TRUE(symbol->IsKeyChange(key));
        EXPECT_FALSE(symbol->CalcBounds().IsEmptyArea());
    }
}

TEST_F(KeyAndAccidentalDialogsTest, KeyChangeDialogTexts)
{
    TrecZvk4FormInfo_AddKeyChange info;
    // The checks run inside the callback while the dialog is open. It is closed with Esc, hence
    // the expected false.
    ASSERT_FALSE(RunDialog(
        [&] { return ExecuteAddKeyChange(info, nullptr); },
        [](TDialogDriver& D)
        {
            EXPECT_EQ(D.Widget()->windowTitle(), QStringLiteral("添加转调标记"));
            const struct
            {
                const char* Name;
                const char* Text;
            } Texts[] = {
                {"cbbNewKey_Label", "新的调号："}, {"cbbOctaveShift_Label", "升降八度："},
                {"cbIncludeConvert", "包含\"转\"字"}, {"cbIncludeNoteRemark", "启用"},
                {"cbbPrevNoteDigit_Label", "前音："}, {"cbbNextNoteDigit_Label", "后音："},
                {"btnPreview", "预览"},
            };
            for (const auto& T : Texts)
                EXPECT_EQ(Shown(D, QString::fromLatin1(T.Name)), QString::fromUtf8(T.Text)) << T.Name;
            auto* group = D.Find<QGroupBox>(QStringLiteral("gbNoteRemark"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), QStringLiteral("前后音说明"));
            // The order matters because a row's index is stored as NewKey. Enharmonic keys have
            // rows of their own here, unlike in the transposition dialog with its 12 keys.
            EXPECT_EQ(Items(D, QStringLiteral("cbbNewKey")),
                      QStringList({"C", "#C", "bD", "D", "#D", "bE", "E", "F", "#F", "bG", "G", "#G", "bA", "A", "#A",
                                   "bB", "B"}));
            // The row index is not the shift itself: row 0 is no shift, row 1 is -1 and row 2 is
            // +1, as the OK test further down shows.
            EXPECT_EQ(Items(D, QStringLiteral("cbbOctaveShift")), QStringList({"（无）", "降低8度", "升高8度"}));
            // The previous and next note have the same three lists, whose names differ only in
            // this middle part.
            for (const char* side : {"Prev", "Next"})
            {
                const QString s = QString::fromLatin1(side);
                EXPECT_EQ(Items(D, "cbb" + s + "NoteDigit"), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
                EXPECT_EQ(Items(D, "cbb" + s + "NoteOctave"), QStringList({"低音", "中音", "高音"}));
                EXPECT_EQ(Items(D, "cbb" + s + "NoteAccidental"), QStringList({"无", "#", "b"}));
                // Index 1 is the middle octave, the one that adds no letter to the text.
                EXPECT_EQ(D.Index("cbb" + s + "NoteOctave"), 1);
            }
            EXPECT_EQ(D.Index(QStringLiteral("cbbNewKey")), 0);
            EXPECT_EQ(D.Index(QStringLiteral("cbbOctaveShift")), 0);
            EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbIncludeConvert"))->isChecked());
            D.Key(Qt::Key_Escape);
        }));
}

// OK reads the controls back; "启用" enables the remark's lists; Esc leaves the record alone.
TEST_F(KeyAndAccidentalDialogsTest, KeyChangeDialogOkAndEsc)
{
    TrecZvk4FormInfo_AddKeyChange info;
    info.NewKey = 5;
    info.OctaveShift = -1;
    const TrecZvk4FormInfo_AddKeyChange given = info;
    // Both rounds make the same edits and differ only in the closing key, so a difference in the
    // record can come from nothing else. The record is restored from the given one at the start of
    // each round.
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return})
    {
        SCOPED_TRACE(close == Qt::Key_Escape ? "Esc" : "Enter");
        info = given;
        const bool ok = RunDialog([&] { return ExecuteAddKeyChange(info, nullptr); },
                                  [close](TDialogDriver& D)
                                  {
                                      EXPECT_EQ(D.Index(QStringLiteral("cbbNewKey")), 5);
                                      // The shift of -1 in the record must select row 1, "降低8度".
                                      EXPECT_EQ(D.Index(QStringLiteral("cbbOctaveShift")), 1);
                                      // The remark is off in a new record, so its lists start
                                      // disabled. One list of each note is looked at before and
                                      // after the box is ticked.
                                      EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbbPrevNoteDigit")));
                                      EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbbNextNoteAccidental")));
                                      D.SetChecked(QStringLiteral("cbIncludeNoteRemark"), true);
                                      EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbbPrevNoteDigit")));
                                      EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbbNextNoteAccidental")));
                                      D.SetIndex(QStringLiteral("cbbNewKey"), 15);
                                      D.SetIndex(QStringLiteral("cbbOctaveShift"), 2);
                                      D.SetChecked(QStringLiteral("cbIncludeConvert"), false);
                                      D.SetIndex(QStringLiteral("cbbPrevNoteDigit"), 6);
                                      D.SetIndex(QStringLiteral("cbbPrevNoteOctave"), 0);
                                      D.SetIndex(QStringLiteral("cbbNextNoteAccidental"), 2);
                                      D.Key(close);
                                  });
        if (close == Qt::Key_Escape)
        {
            EXPECT_FALSE(ok);
            // Comparing the texts covers the key, the octave shift and the leading word in one
            // step.
            EXPECT_EQ(AddKeyChange_GetABCText(info), AddKeyChange_GetABCText(given));
            EXPECT_FALSE(info.bIncludeNoteRemark);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(info.NewKey, 15);
        EXPECT_EQ(info.OctaveShift, 1);
        EXPECT_FALSE(info.bIncludeZhuan);
        EXPECT_TRUE(info.bIncludeNoteRemark);
        EXPECT_EQ(info.PrevNote_Digit, 6);
        EXPECT_EQ(info.PrevNote_Octave, 0);
        EXPECT_EQ(info.NextNote_Accidental, 2);
        // Traced through: key 15 is bB, row 2 gave the shift +1 and so "g", and the word is off.
        // The previous note is digit 6, octave 0, giving 7d. The next note kept digit 0 and took
        // accidental 2, giving b1.
        EXPECT_EQ(AddKeyChange_GetABCText(info), QStringLiteral("{1=bBg} (前{7d}=后{b1})"));
    }
}

// The preview shows the built mark and follows the controls; a record it cannot build leaves it white.
TEST_F(KeyAndAccidentalDialogsTest, KeyChangePreview)
{
    TZvk4FormAddKeyChange form;
    TrecZvk4FormInfo_AddKeyChange info;
    form.SetHMIFromInfo(info);
    form.DrawPreview();
    // The picture is kept as a value of its own, so it still holds the first drawing when the
    // preview is redrawn and can be compared with it.
    const QImage plain = form.imgPreview->Picture();
    ASSERT_FALSE(plain.isNull());
    EXPECT_FALSE(IsWhite(plain));
    form.cbIncludeNoteRemark->setChecked(true);
    // DrawPreview is not called between ticking the box and this check, so the change of the
    // control must itself cause the redraw.
    EXPECT_NE(form.imgPreview->Picture(), plain);

    // 40 lies beyond the last key, 16, so no mark can be built and the preview must be cleared of
    // the earlier drawing.
    info.NewKey = 40;
    form.SetHMIFromInfo(info);
    form.DrawPreview();
    // The size is checked as well, because IsWhite also accepts an image without pixels.
    EXPECT_EQ(form.imgPreview->Picture().size(), plain.size());
    EXPECT_TRUE(IsWhite(form.imgPreview->Picture()));
    // Nothing chosen in the key list: the record's value stays.
    TrecZvk4FormInfo_AddKeyChange back = info;
    // The copy starts with 40. Qt reports -1 as the index of a list with nothing chosen, and
    // writing that into the record would show up here.
    form.GetInfoFromHMI(back);
    EXPECT_EQ(back.NewKey, 40);
}

// The transposition dialog's named controls; a quick key and a new old key change the offset and the
// label, and the old key is never written back.
TEST_F(KeyAndAccidentalDialogsTest, TransposeControls)
{
    TrecZvk4FormInfo_Transpose info;
    // Here a key counts semitones above C, so 3 is bE. In the key-change record the same number 3
    // means D, because that list has 17 rows.
    info.OldKey = 3; // bE
    ASSERT_TRUE(RunDialog(
        [&] { return ExecuteTranspose(info, nullptr, nullptr); },
        [](TDialogDriver& D)
        {
            EXPECT_EQ(D.Widget()->windowTitle(), QStringLiteral("移调"));
            const struct
            {
                const char* Name;
                const char* Text;
            } Texts[] = {
                {"sedTranspose_Label", "移调数值(半音数量)："}, {"cbbOldKey_Label", "原调是："},
                {"lblNewKey_Label", "新调将会是："}, {"btnToC", "C"}, {"btnTobE", "bE"}, {"btnTobB", "bB"},
                {"cbUseFlat", "升降音使用降号"}, {"cbAddKeyChange", "添加转调记号"}, {"sbtnGuessKey", "猜测调号"},
                {"imgOldNotes_Label", "原唱名："}, {"imgNewNotes_Label", "新唱名："},
            };
            for (const auto& T : Texts)
                EXPECT_EQ(Shown(D, QString::fromLatin1(T.Name)), QString::fromUtf8(T.Text)) << T.Name;
            EXPECT_EQ(Items(D, QStringLiteral("cbbOldKey")),
                      QStringList({"C", "bD(#C)", "D", "bE(#D)", "E", "F", "bG(#F)", "G", "bA(#G)", "A", "bB(#A)",
                                   "B"}));
            EXPECT_TRUE(D.Text(QStringLiteral("memTips")).startsWith(QStringLiteral("1. 无选区时针对整个文档操作！")));
            EXPECT_EQ(D.Index(QStringLiteral("cbbOldKey")), 3);
            // The new key is the old key minus the offset, modulo 12. From bE, 3 - 3 = 0, which is
            // C.
            D.Click(QStringLiteral("btnToC"));
            EXPECT_EQ(D.Text(QStringLiteral("sedTranspose")), QStringLiteral("3"));
            EXPECT_EQ(Shown(D, QStringLiteral("lblNewKey")), QStringLiteral("1=C"));
            D.SetIndex(QStringLiteral("cbbOldKey"), 0);
            // From C to bB the plain difference is 0 - 10 = -10, and the dialog shows the nearer
            // equivalent, 2. Back again, 0 - 2 = -2, which is 10 modulo 12, the row of bB.
            D.Click(QStringLiteral("btnTobB"));
            EXPECT_EQ(D.Text(QStringLiteral("sedTranspose")), QStringLiteral("2"));
            EXPECT_EQ(Shown(D, QStringLiteral("lblNewKey")), QStringLiteral("1=bB(#A)"));
            // Two whole octaves leave the key where it was: 0 - 24 is 0 modulo 12. The label must
            // also follow a value entered directly, without a quick key.
            D.SetValue(QStringLiteral("sedTranspose"), 24);
            EXPECT_EQ(Shown(D, QStringLiteral("lblNewKey")), QStringLiteral("1=C"));
            // With the old key now at C, this gives 0 - 3 = -3, the offset expected after OK.
            D.Click(QStringLiteral("btnTobE"));
            D.SetChecked(QStringLiteral("cbUseFlat"), true);
            D.SetChecked(QStringLiteral("cbAddKeyChange"), false);
            D.PressEnter();
        }));
    // The offset was worked out from the C chosen in the dialog. From the bE in the record the
    // same button would have given 0.
    EXPECT_EQ(info.Offset, -3);
    EXPECT_EQ(info.OldKey, 3);
    EXPECT_TRUE(info.bUseFlat);
    EXPECT_FALSE(info.bAddKeyChange);
}

TEST_F(KeyAndAccidentalDialogsTest, StaffToJPControls)
{
    TrecFormInfo_StaffToJP info;
    // Flats are negative counts. One flat must select row 7, the first row after the seven sharps.
    info.SharpCount = -1;
    ASSERT_TRUE(RunDialog(
        [&] { return ExecuteStaffToJP(info, nullptr); },
        [](TDialogDriver& D)
        {
            EXPECT_EQ(D.Widget()->windowTitle(), QStringLiteral("线译简辅助工具"));
            auto* keys = D.Find<TQXRadioGroup>(QStringLiteral("rdgSharpCount"));
            ASSERT_NE(keys, nullptr);
            EXPECT_EQ(keys->title(), QStringLiteral("线谱调号"));
            // Rows 0 to 6 stand for 1 to 7 sharps and rows 7 to 13 for 1 to 7 flats, so a count of
            // zero has no row.
            EXPECT_EQ(D.Items(QStringLiteral("rdgSharpCount")),
                      QStringList({"1个升号(1=G)", "2个升号(1=D)", "3个升号(1=A)", "4个升号(1=E)", "5个升号(1=B)",
                                   "6个升号(1=#F)", "7个升号(1=#C)", "1个降号(1=F)", "2个降号(1=bB)", "3个降号(1=bE)",
                                   "4个降号(1=bA)", "5个降号(1=bD)", "6个降号(1=bG)", "7个降号(1=bC)"}));
            // Two columns of seven: the flats beside the sharps.
            EXPECT_EQ(keys->Button(7)->y(), keys->Button(0)->y());
            EXPECT_GT(keys->Button(7)->x(), keys->Button(0)->x());
            EXPECT_EQ(D.Items(QStringLiteral("rdgFixedOrMovable")), QStringList({"固定调", "首调"}));
            EXPECT_EQ(D.Index(QStringLiteral("rdgSharpCount")), 7);
            EXPECT_EQ(D.Index(QStringLiteral("rdgFixedOrMovable")), 1);
            EXPECT_EQ(Shown(D, QStringLiteral("imgOldNotes_Label")), QStringLiteral("原唱名："));
            EXPECT_EQ(Shown(D, QStringLiteral("imgNewNotes_Label")), QStringLiteral("新唱名："));
            EXPECT_EQ(D.Text(QStringLiteral("btnPreview")), QStringLiteral("预览"));
            EXPECT_EQ(D.Text(QStringLiteral("memTips")),
                      QStringLiteral("先按照C调译谱，然后进入此对话框进行唱名调整。\n\n"
                                     "注意：如果没有选区，操作对象就是整个文档！"));
            // Row 13 is the seventh flat: 13 - 6 = 7, returned as -7.
            D.SetIndex(QStringLiteral("rdgSharpCount"), 13);
            // Row 1, "首调", was selected at the start. Row 0 must come back as bConvertToShouDiao
            // being false.
            D.SetIndex(QStringLiteral("rdgFixedOrMovable"), 0);
            D.PressEnter();
        }));
    EXPECT_EQ(info.SharpCount, -7);
    EXPECT_FALSE(info.bConvertToShouDiao);
}

// "全升", "全降" and "常用" tick their columns; OK gives the custom mode.
TEST_F(KeyAndAccidentalDialogsTest, RewriteAccidentalSpeedButtons)
{
    // The order is that of attr.Data: group g of the dialog is read from and written to Data[g].
    const char* const Groups[5] = {"rdg12", "rdg23", "rdg45", "rdg56", "rdg67"};
    // Each number is a row in its group: 0 leaves the note unchanged, 1 writes the sharp and 2 the
    // flat.
    const struct
    {
        const char* Button;
        int Items[5];
    } Cases[] = {
        {"全升", {1, 1, 1, 1, 1}},
        {"全降", {2, 2, 2, 2, 2}},
        {"常用", {1, 2, 1, 1, 2}}, // #1, b3, #4, #5, b7
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Button);
        TrecZvk4RewriteAccidentAttr attr;
        attr.SetToDefault();
        ASSERT_TRUE(RunDialog([&] { return ExecuteSetupRewriteAccidentalAttr(attr, nullptr); },
                              [&](TDialogDriver& D)
                              {
                                  EXPECT_EQ(D.Widget()->windowTitle(), QStringLiteral("改写升降记号"));
                                  // A default record must open with every group on "不变", so the
                                  // rows found after the click are the button's work.
                                  for (const char* g : Groups)
                                      EXPECT_EQ(D.Index(QString::fromLatin1(g)), 0) << g;
                                  D.Click(QString::fromUtf8(C.Button));
                                  for (int g = 0; g < 5; ++g)
                                      EXPECT_EQ(D.Index(QString::fromLatin1(Groups[g])), C.Items[g]) << Groups[g];
                                  D.PressEnter();
                              }));
        EXPECT_EQ(attr.Mode, ramCustom);
        // The stored value has the same number as the chosen row, so the expected rows serve for
        // the record too.
        for (int g = 0; g < 5; ++g)
            EXPECT_EQ(int(attr.Data[g]), C.Items[g]) << Groups[g];
    }
    // The group titles and items.
    TrecZvk4RewriteAccidentAttr attr;
    attr.SetToDefault();
    ASSERT_FALSE(RunDialog([&] { return ExecuteSetupRewriteAccidentalAttr(attr, nullptr); },
                           [&](TDialogDriver& D)
                           {
                               const char* const Titles[5] = {"#1 / b2", "#2 / b3", "#4 / b5", "#5 / b6", "#6 / b7"};
                               for (int g = 0; g < 5; ++g)
                               {
                                   const QString name = QString::fromLatin1(Groups[g]);
                                   EXPECT_EQ(D.Find<TQXRadioGroup>(name)->title(), QString::fromLatin1(Titles[g]));
                                   // The title already names both spellings: "#1 / b2" splits into
                                   // "#1" and "b2", which are the second and third items of the
                                   // group.
                                   const QString keys = QString::fromLatin1(Titles[g]);
                                   EXPECT_EQ(D.Items(name),
                                             QStringList({"不变", keys.section(" / ", 0, 0), keys.section(" / ", 1, 1)}));
                               }
                               // The groups are changed before Esc, so the check after the dialog
                               // proves that the edits were dropped.
                               D.Click(QStringLiteral("全降"));
                               D.Key(Qt::Key_Escape);
                           }));
    EXPECT_EQ(attr.Data[0], aditNoChange);
}

TEST_F(KeyAndAccidentalDialogsTest, AccidentalReplacementRows)
{
    // Row 10 is "#4".
    const struct
    {
        // Rows of the list: 0 is unchanged, 1 plain, 2 sharp, 3 flat and 4 natural.
        int Item;
        const char* Shows;
        // The highlight depends on whether the result differs from the row's own spelling.
        // Choosing "#4" for the row "#4" is not highlighted, although the replacement is still
        // stored as enabled.
        bool bHighlighted;
        TZvk4Accidental Returns;
    } Cases[] = {
        {1, "4", true, ssNone},
        {2, "#4", false, ssSharp},
        {4, "还原4", true, ssNatural},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Shows);
        TrecAddOrRemoveAccident table;
        table.SetToDefault();
        ASSERT_TRUE(RunDialog([&] { return ExecuteAddOrRemoveAccidental(table, nullptr); },
                              [&](TDialogDriver& D)
                              {
                                  EXPECT_EQ(D.Widget()->windowTitle(), QStringLiteral("增删升降记号"));
                                  EXPECT_EQ(Shown(D, QStringLiteral("lblDegree10")), QStringLiteral("#4"));
                                  EXPECT_EQ(Shown(D, QStringLiteral("lblTo10")), QStringLiteral("改为："));
                                  EXPECT_EQ(Items(D, QStringLiteral("cbbTo10")),
                                            QStringList({"不变", "4", "#4", "b4", "还原4"}));
                                  EXPECT_FALSE(IsHighlighted(D, 10));
                                  D.SetIndex(QStringLiteral("cbbTo10"), C.Item);
                                  EXPECT_EQ(D.Text(QStringLiteral("cbbTo10")), QString::fromUtf8(C.Shows));
                                  EXPECT_EQ(IsHighlighted(D, 10), C.bHighlighted);
                                  // Row 3 is the plain 4, the same degree without the sharp. It
                                  // must not react to a change made in row 10.
                                  EXPECT_FALSE(IsHighlighted(D, 3));
                                  D.PressEnter();
                              }));
        // Cells are addressed by the accidental and degree to be replaced, while the cell's own
        // Accidental is the replacement. Reading ssSharp with Digit4 therefore fetches row 10.
        const TrecAddOrRemoveAccidentDataItem cell = table.GetItem(ssSharp, Digit4);
        EXPECT_TRUE(cell.bEnable);
        EXPECT_EQ(cell.Accidental, C.Returns);
        EXPECT_FALSE(table.GetItem(ssNone, Digit4).bEnable);
    }
}

// "删除所有升降记号" maps every row to its plain degree: only the rows written plain stay unchanged.
TEST_F(KeyAndAccidentalDialogsTest, RemoveAllAccidentals)
{
    TrecAddOrRemoveAccident table;
    table.SetToDefault();
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddOrRemoveAccidental(table, nullptr); },
                           [](TDialogDriver& D)
                           {
                               const char* const Prefixes[4] = {"", "#", "b", "还原"};
                               // The 28 rows are four blocks of seven degrees, one block for each
                               // prefix. Row 17 has 17 / 7 = 2 and 17 % 7 + 1 = 4, so it reads
                               // "b4".
                               for (int r = 0; r < 28; ++r)
                                   EXPECT_EQ(Shown(D, QStringLiteral("lblDegree%1").arg(r)),
                                             QString::fromUtf8(Prefixes[r / 7]) + QString::number(r % 7 + 1));
                               D.Click(QStringLiteral("删除所有升降记号"));
                               for (int r = 0; r < 28; ++r)
                               {
                                   EXPECT_EQ(D.Text(QStringLiteral("cbbTo%1").arg(r)), QString::number(r % 7 + 1))
                                       << r;
                                   // Rows 0 to 6 are written plain already, so choosing the plain
                                   // degree changes nothing there. From row 7 on an accidental is
                                   // lost and the row is highlighted.
                                   EXPECT_EQ(IsHighlighted(D, r), r >= 7) << r;
                               }
                               D.Key(Qt::Key_Escape);
                           }));
    // After Esc all 4 by 7 cells must still be disabled, although the button had given every row a
    // replacement. Degrees are counted from 1 here, not from 0 as in the key-change record.
    for (int a = 0; a < 4; ++a)
        for (int d = 1; d <= 7; ++d)
            EXPECT_FALSE(table.GetItem(TZvk4Accidental(a), TZvk4Digit(d)).bEnable);
}
