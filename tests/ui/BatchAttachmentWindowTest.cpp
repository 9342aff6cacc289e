// The batch attachment window: the operation each control sends (its own signal, the record by
// value), the check for ticked kinds, the deleted kinds' captions, the up-down steps, the keys
// and the texts.

#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "ui/TFormProcessAttachmentsOfSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Drives the batch attachment window through its controls and checks what it sends and what it
// tells the user. Run opens the window on a set of counts, hooks a signal spy to it and lets the
// test's action work the controls. Sent then turns the recorded signals back into operation
// records, while Shown gathers the message texts through a global hook. Shown and the spy belong
// to the fixture, so both can still be read after the window has closed.
const QString cNothingChosen = QStringLiteral("未选择任何操作对象.");

// Run replaces the spy each time it is called, but Shown keeps growing, so a test that opens the
// window twice sees the messages of both runs together.
class BatchAttachmentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures this fixture and is global, so TearDown has to clear it; otherwise a
        // later message would write to a destroyed fixture.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Shown << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // Opens the window on the counts (text, extend, branch, often, dynamic, volta, arc), in
    // rectangle mode when ARect is given; AAct works it. The execute function's result.
    bool Run(const TZvk5AttachmentsOperationItemsCount& ACounts, const std::optional<TrecZvk4RectAtPage>& ARect,
             const std::function<void(TDialogDriver&)>& AAct)
    {
        TrecFormInfo_ProcessAttachmentsOfSelection info;
        if (ARect)
            info.InitializeForSelectingAreaMode(ACounts, *ARect);
        else
            info.InitializeForSelectionMode(ACounts);
        // Drops the signals of an earlier Run in the same test, so Sent reports on the latest
        // window alone.
        Spy.reset();
        return RunDialog(
            [&] {
                // The window is created inside the execute function, so the spy is attached
                // through this callback, which hands over the form. The spy keeps copies of the
                // arguments, which is why Sent still works once the window is gone.
                return ExecuteProcessAttachmentsOfSelection(info, [this](TFormProcessAttachmentsOfSelection& AForm) {
                    Spy.emplace(&AForm, &TFormProcessAttachmentsOfSelection::PostAttachmentsOperation);
                });
            },
            AAct);
    }
    QList<TrecZvk5AttachmentsOperation> Sent() const
    {
        // Stays empty when no spy was attached, so a test can compare the list without asking
        // first.
        QList<TrecZvk5AttachmentsOperation> list;
        if (Spy)
            for (const QList<QVariant>& args : *Spy)
                list << args.at(0).value<TrecZvk5AttachmentsOperation>();
        return list;
    }

    QStringList Shown;
    std::optional<QSignalSpy> Spy;
};

// The order is text, extend, branch, often, dynamic, volta, arc, the same order as the bits of
// Objects. Often and volta stand at 0, which gives the delete test a kind that is disabled from
// the start.
const TZvk5AttachmentsOperationItemsCount cCounts = {3, 2, 1, 0, 5, 0, 4};

TEST_F(BatchAttachmentWindowTest, NothingTickedSendsNothingButACopy)
{
    // The four numbers are X, Y, width and height: the checks below expect X 10 and Height 40, so
    // the last one is not a bottom edge.
    const TrecZvk4RectAtPage area = TrecZvk4RectAtPage::Create(1, TGPRectF(10.0f, 20.0f, 30.0f, 40.0f));
    EXPECT_TRUE(Run(cCounts, area, [&](TDialogDriver& d) {
        d.Click(QStringLiteral("btnMoveUp"));
        EXPECT_EQ(Shown, QStringList{cNothingChosen});
        EXPECT_TRUE(Sent().isEmpty());
        d.Click(QStringLiteral("btnCopyToClipboard"));
        ASSERT_EQ(Sent().size(), 1);
        const TrecZvk5AttachmentsOperation op = Sent().at(0);
        EXPECT_EQ(op.AType, aotCopyToClipboard);
        // A copy concerns the rectangle and not the kinds, so it is sent with an empty object set
        // where the move above was refused.
        EXPECT_TRUE(op.Objects.none());
        EXPECT_TRUE(op.bSelectingAreaMode);
        EXPECT_EQ(op.SelectingArea.PageIndex, 1);
        EXPECT_EQ(op.SelectingArea.Rect.X, 10.0f);
        EXPECT_EQ(op.SelectingArea.Rect.Height, 40.0f);
        // Still the one message from the move; the copy added none.
        EXPECT_EQ(Shown.size(), 1);
        d.Click(QStringLiteral("btnOK"));
    }));
    // In selection mode there is no copy.
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnCopyToClipboard")));
        d.Click(QStringLiteral("btnOK"));
    }));
}

// Each control with text and arcs ticked: the type and data it sends.
TEST_F(BatchAttachmentWindowTest, ControlsSendTheirOperation)
{
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        d.SetChecked(QStringLiteral("cbAttachText"), true);
        d.SetChecked(QStringLiteral("cbAttachArc"), true);
        d.Click(QStringLiteral("btnMoveUp"));
        d.Click(QStringLiteral("btnMoveDown"));
        d.Click(QStringLiteral("btnMoveLeft"));
        d.Click(QStringLiteral("btnMoveRight"));
        // SetText of the driver makes the edit send its scale at once, so aotSetScaleXY comes
        // before aotEnlarge in the expected list. The enlarge then carries the same 1.5.
        d.SetText(QStringLiteral("ledScale"), QStringLiteral("1.50"));
        d.Click(QStringLiteral("btnEnlarge"));
        // Text that is no number falls back to 1.0, for the scale operation and for the narrowing
        // after it.
        d.SetText(QStringLiteral("ledScale"), QStringLiteral("x"));
        d.Click(QStringLiteral("btnNarrow"));
        // Below the lower bound: 0.05 is sent as 0.1.
        d.SetText(QStringLiteral("ledScale"), QStringLiteral("0.05"));
        // Item 2 is sent as 1, the item index less one, since item 0 is only a heading. After
        // sending, the box returns to item 0, as the next check shows by its text.
        d.SetIndex(QStringLiteral("cbVertAlign"), 2);
        EXPECT_EQ(d.Text(QStringLiteral("cbVertAlign")), QStringLiteral("水平对齐-无"));
        d.SetIndex(QStringLiteral("cbVertAlign"), 0); // the first item sends nothing
        d.Click(QStringLiteral("btnOK"));
    }));
    EXPECT_TRUE(Shown.isEmpty());
    struct TExpected
    {
        // The operations must arrive in exactly this order. The alignment row is compared by its
        // Integer, the enlarge, narrow and scale rows by their Single.
        TZvk5AttachmentsOperationType Type;
        float Single; // for the types with a single
        int Integer;
    } Expected[] = {
        {aotMoveUp, 0, 0},        {aotMoveDown, 0, 0},      {aotMoveLeft, 0, 0},     {aotMoveRight, 0, 0},
        {aotSetScaleXY, 1.5f, 0}, {aotEnlarge, 1.5f, 0},    {aotSetScaleXY, 1.0f, 0}, // "x" is no number
        {aotNarrow, 1.0f, 0},     {aotSetScaleXY, 0.1f, 0}, {aotVertAlign, 0, 1},
    };
    const QList<TrecZvk5AttachmentsOperation> sent = Sent();
    ASSERT_EQ(sent.size(), int(std::size(Expected)));
    for (int i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].AType, Expected[i].Type);
        // One bit for each kind, in the order of the counts: text is bit 0 (1) and arc is bit 6
        // (64), together 65.
        EXPECT_EQ(sent[i].Objects.to_ulong(), 1u + 64u);
        EXPECT_FALSE(sent[i].bSelectingAreaMode);
        // The alignment is tested first because it carries an integer wherever it stands in the
        // enum. The next branch leans on the enum order: types from aotEnlarge on are compared by
        // their single, earlier ones must carry integer 0. A new or moved enum value can change
        // which check applies.
        if (Expected[i].Type == aotVertAlign)
            EXPECT_EQ(sent[i].Data.Value_Integer, Expected[i].Integer);
        else if (Expected[i].Type >= aotEnlarge)
            EXPECT_FLOAT_EQ(sent[i].Data.Value_Single, Expected[i].Single);
        else
            EXPECT_EQ(sent[i].Data.Value_Integer, 0);
    }
}

// "删除" marks the ticked kinds as gone: count 0, unticked and disabled.
TEST_F(BatchAttachmentWindowTest, DeleteClearsTheTickedKinds)
{
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Text(QStringLiteral("cbAttachText")), QStringLiteral("特殊文字  (3个)"));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbAttachOften"))); // count 0
        d.SetChecked(QStringLiteral("cbAttachText"), true);
        d.SetChecked(QStringLiteral("cbAttachArc"), true);
        d.Click(QStringLiteral("btnDelete"));
        for (const char* name : {"cbAttachText", "cbAttachArc"})
        {
            auto* box = d.Find<QCheckBox>(QString::fromLatin1(name));
            EXPECT_FALSE(box->isChecked()) << name;
            EXPECT_FALSE(box->isEnabled()) << name;
        }
        EXPECT_EQ(d.Text(QStringLiteral("cbAttachText")), QStringLiteral("特殊文字  (0个)"));
        EXPECT_EQ(d.Text(QStringLiteral("cbAttachArc")), QStringLiteral("特殊弧线  (0个)"));
        // A kind that was not ticked keeps its count and stays enabled.
        EXPECT_EQ(d.Text(QStringLiteral("cbAttachExtend")), QStringLiteral("扩展符号  (2个)"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbAttachExtend")));
        // Nothing is ticked any more.
        d.Click(QStringLiteral("btnDelete"));
        // The second click finds nothing ticked, so it gives the message and sends nothing; the
        // single operation counted below is from the first click.
        EXPECT_EQ(Shown, QStringList{cNothingChosen});
        // Closing with Esc still makes Run return true, just as the button does in the other
        // tests.
        d.PressEsc();
    }));
    ASSERT_EQ(Sent().size(), 1);
    EXPECT_EQ(Sent().at(0).AType, aotDelete);
    // The record was filled before the boxes were cleared, so it still names text and arc, 1 + 64.
    EXPECT_EQ(Sent().at(0).Objects.to_ulong(), 1u + 64u);
}

// The arrows step by 0.05 within their bounds and send at once; with nothing ticked they only
// show the message.
TEST_F(BatchAttachmentWindowTest, UpDownsStepClampAndSend)
{
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        d.Click(QStringLiteral("udPosY_Up"));
        EXPECT_EQ(Shown, QStringList{cNothingChosen});
        // With nothing ticked the arrow does not even step the edit: it keeps its starting -2.50.
        EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), QStringLiteral("-2.50"));
        d.SetChecked(QStringLiteral("cbAttachExtend"), true);
        d.Click(QStringLiteral("udPosY_Up"));
        EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), QStringLiteral("-2.45"));
        d.Click(QStringLiteral("udPosX_Down"));
        EXPECT_EQ(d.Text(QStringLiteral("ledPosX")), QStringLiteral("-0.05"));
        // Setting the widget's text directly sends nothing, unlike SetText of the driver, so the
        // four operations counted below all come from arrow clicks. Here 9999.88 + 0.05 = 9999.93
        // is over the upper bound and becomes 9999.90.
        d.Find<QLineEdit>(QStringLiteral("ledPosX"))->setText(QStringLiteral("9999.88"));
        d.Click(QStringLiteral("udPosX_Up"));
        EXPECT_EQ(d.Text(QStringLiteral("ledPosX")), QStringLiteral("9999.90"));
        // 0.12 - 0.05 = 0.07 is under the lower bound and becomes 0.10.
        d.Find<QLineEdit>(QStringLiteral("ledScale"))->setText(QStringLiteral("0.12"));
        d.Click(QStringLiteral("udScale_Down"));
        EXPECT_EQ(d.Text(QStringLiteral("ledScale")), QStringLiteral("0.10"));
        d.Click(QStringLiteral("btnOK"));
    }));
    const QList<TrecZvk5AttachmentsOperation> sent = Sent();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].AType, aotSetPosY);
    EXPECT_FLOAT_EQ(sent[0].Data.Value_Single, -2.45f);
    EXPECT_EQ(sent[1].AType, aotSetPosX);
    EXPECT_FLOAT_EQ(sent[1].Data.Value_Single, -0.05f);
    EXPECT_FLOAT_EQ(sent[2].Data.Value_Single, 9999.9f);
    EXPECT_EQ(sent[3].AType, aotSetScaleXY);
    EXPECT_FLOAT_EQ(sent[3].Data.Value_Single, 0.1f);
    // Extend is the second kind, bit 1, so the set reads 2.
    EXPECT_EQ(sent[3].Objects.to_ulong(), 2u);
}

// Enter in a labelled edit sends its operation and keeps the window; Enter elsewhere closes it.
TEST_F(BatchAttachmentWindowTest, EnterSendsFromAnEditAndClosesElsewhere)
{
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        d.SetChecked(QStringLiteral("cbAttachDynamic"), true);
        auto* posX = d.Find<QLineEdit>(QStringLiteral("ledPosX"));
        posX->setText(QStringLiteral("3.5"));
        // The key goes to the widget with the focus, so each press of Enter needs its own setFocus
        // first.
        posX->setFocus();
        d.PressEnter();
        EXPECT_TRUE(d.IsOpen());
        auto* posY = d.Find<QLineEdit>(QStringLiteral("ledPosY"));
        posY->setText(QStringLiteral("?"));
        posY->setFocus();
        d.PressEnter();
        EXPECT_TRUE(d.IsOpen());
        // Away from the edits Enter closes the window, so this run needs no click on the button.
        d.Find<QCheckBox>(QStringLiteral("cbAttachDynamic"))->setFocus();
        d.PressEnter();
        EXPECT_FALSE(d.IsOpen());
    }));
    const QList<TrecZvk5AttachmentsOperation> sent = Sent();
    // Two presses, two operations: neither setting the text nor moving the focus to another edit
    // sends anything.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].AType, aotSetPosX);
    EXPECT_FLOAT_EQ(sent[0].Data.Value_Single, 3.5f);
    EXPECT_EQ(sent[1].AType, aotSetPosY);
    // An unreadable position falls back to the edit's starting value, -2.50 for Y, and is still
    // sent.
    EXPECT_FLOAT_EQ(sent[1].Data.Value_Single, -2.5f); // not a number
    // Dynamic is the fifth kind, bit 4, hence 16.
    EXPECT_EQ(sent[1].Objects.to_ulong(), 16u);
}

TEST_F(BatchAttachmentWindowTest, ColourSendsArgbOrZeroForAutomatic)
{
    EXPECT_TRUE(Run(cCounts, std::nullopt, [&](TDialogDriver& d) {
        d.SetChecked(QStringLiteral("cbAttachText"), true);
        auto* box = d.Find<QComboBox>(QStringLiteral("ColorBox"));
        EXPECT_EQ(box->currentIndex(), box->count() - 1); // "Auto"
        d.SetIndex(QStringLiteral("ColorBox"), 1);
        d.SetIndex(QStringLiteral("ColorBox"), box->count() - 1);
        d.Click(QStringLiteral("btnOK"));
    }));
    const QList<TrecZvk5AttachmentsOperation> sent = Sent();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].AType, aotSetColor);
    // The top byte is the alpha. An opaque colour has 0xFF there, and even opaque black is
    // 0xFF000000, so the 0 sent for the automatic colour cannot be mistaken for a chosen one.
    EXPECT_EQ(sent[0].Data.Value_Color >> 24, 0xFFu); // an opaque colour
    EXPECT_EQ(sent[1].Data.Value_Color, 0u);
}

TEST_F(BatchAttachmentWindowTest, Texts)
{
    // Seven different counts, so a caption showing the count of another kind is noticed. None is
    // 0, so the branch box can be ticked further down.
    EXPECT_TRUE(Run({1, 2, 3, 4, 5, 6, 7}, std::nullopt, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("批量修改符号"));
        // Besides the captions this fixes the starting values 0.00, -2.50 and 1.00, from which the
        // arrow and Enter tests count.
        const std::pair<const char*, const char*> Captions[] = {
            {"gbObjects", "操作对象"},          {"cbAttachText", "特殊文字  (1个)"},
            {"cbAttachExtend", "扩展符号  (2个)"}, {"cbAttachBranch", "临时声部  (3个)"},
            {"cbAttachOften", "特殊记号  (4个)"},  {"cbAttachDynamic", "渐强渐弱  (5个)"},
            {"cbAttachFangZi", "特殊房子  (6个)"}, {"cbAttachArc", "特殊弧线  (7个)"},
            {"gbOperation", "操作"},             {"btnMoveUp", "上移"},
            {"btnMoveDown", "下移"},             {"btnMoveLeft", "左移"},
            {"btnMoveRight", "右移"},            {"btnEnlarge", "放大"},
            {"btnNarrow", "缩小"},               {"btnDelete", "删除"},
            {"btnCopyToClipboard", "复制到剪贴板"}, {"ledPosX_Label", "位置X："},
            {"ledPosX", "0.00"},                 {"ledPosY_Label", "位置Y："},
            {"ledPosY", "-2.50"},                {"ledScale_Label", "缩放："},
            {"ledScale", "1.00"},                {"lblColor", "颜色："},
            {"btnOK", "完成"},                   {"btnHelp", "帮助"},
        };
        for (const auto& [name, caption] : Captions)
            EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(caption)) << name;
        EXPECT_EQ(d.Items(QStringLiteral("cbVertAlign")),
                  (QStringList{QStringLiteral("水平对齐-无"), QStringLiteral("水平对齐-顶部"),
                               QStringLiteral("水平对齐-中部"), QStringLiteral("水平对齐-底部")}));
        // Geometry is relative to the parent widget, so the differences below mean something only
        // while the box and its label share one parent.
        const QRect box = d.Find<QWidget>(QStringLiteral("ColorBox"))->geometry();
        const QRect label = d.Find<QWidget>(QStringLiteral("lblColor"))->geometry();
        EXPECT_EQ(box.size(), QSize(104, 22));
        EXPECT_EQ(box.left() - label.left(), 44);
        EXPECT_EQ(label.top() - box.top(), 3);

        // Ticking the branch kind brings up a notice and unticking it does not, so Shown holds
        // that notice once, followed by the help text.
        d.SetChecked(QStringLiteral("cbAttachBranch"), true);
        d.SetChecked(QStringLiteral("cbAttachBranch"), false);
        d.Click(QStringLiteral("btnHelp"));
        d.Click(QStringLiteral("btnOK"));
    }));
    EXPECT_EQ(Shown, (QStringList{
                         QStringLiteral("注意：您选择了选区内的临时声部作为操作对象. "
                                        "临时声部通常只用于设定颜色，而不宜设定其位置和大小."),
                         QStringLiteral(
                             "批量修改选区符号功能:\r\n\r\n此功能用于修改选区内部关联的各类Attachments类符号的位置、"
                             "大小、颜色等. 还可以批量删除选区内的各类符号。\r\n\r\n标准模式，鼠标抹黑选中若干音符，"
                             "点击菜单“工具-->批量修改选区…”，将会出现批量修改对话框。\r\n\r\n或者，扩展模式，"
                             "鼠标点击页面空白处并拖动，将会出现一个动态的虚线选框，松开鼠标之后，也将会弹出批量修改"
                             "对话框。\r\n\r\n其中的“复制到剪贴板”功能，用于将扩展模式鼠标选框区域域以矢量高清的EMF"
                             "格式复制粘贴到Word等外部程序当中."),
                     }));
}

} // namespace
