/*
 * Composes the credits text of a title block from one of two input groups and previews the result.
 * A change in a row, a line, the alignment or the format choice runs Recompose, which reads the
 * selected group and writes the text into ledFinalText; the change of that entry then redraws the
 * preview. The entry is the single source of the result: it is loaded and read back as plain text
 * and is never split into the rows. Hand edits in it therefore last until the next recomposition.
 * The demo entries and the copy buttons work by filling the input controls and let the same chain
 * do the rest.
 */
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "symbols/ZvkTitleBlockTextBuilders.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// Persons and role of a row; nullptr leaves the row as it is.
struct TDemoRow
{
    // An empty string clears the field, while nullptr skips the row. Only this pointer is tested,
    // so a row to be skipped needs nullptr here and not just in Role.
    const char* Persons;
    const char* Role;
};

struct TDemoStandard
{
    const char* Caption;
    TDemoRow Rows[4];
};

const TDemoStandard cDemoStandard[] = {
    {"张三 词 店小二 曲", {{"张三", "词"}, {"店小二", "曲"}, {"", ""}, {nullptr, nullptr}}},
    {"张三 作词 店小二 作曲", {{"张三", "作词"}, {"店小二", "作曲"}, {"", ""}, {nullptr, nullptr}}},
    {"张三、店小二 词 王二麻子 曲", {{"张三、店小二", "词"}, {"王二麻子", "曲"}, {"", ""}, {nullptr, nullptr}}},
    {"张三,店小二 词 王二麻子 曲", {{"张三,店小二", "词"}, {"王二麻子", "曲"}, {"", ""}, {nullptr, nullptr}}},
    {"张三,店小二 作词 王二麻子,王五 曲",
     {{"张三,店小二", "词"}, {"王二麻子,王五", "曲"}, {"", ""}, {nullptr, nullptr}}},
    {"张三 作词 店小二 作曲 王二麻子 译配",
     {{"张三", "作词"}, {"店小二", "作曲"}, {"王二麻子", "记谱"}, {nullptr, nullptr}}},
    {"张三 唱歌 店小二 跳舞 王二麻子 翻跟头",
     {{"张三", "唱歌"}, {"店小二", "跳舞"}, {"王二麻子", "翻跟头"}, {nullptr, nullptr}}},
    {"张三 唱歌 店小二 跳舞 王二麻子 翻跟头 吃瓜群众 围观",
     {{"张三", "唱歌"}, {"店小二", "跳舞"}, {"王二麻子", "翻跟头"}, {"吃瓜群众", "围观"}}},
};

struct TDemoOther
{
    const char* Caption;
    // All four lines are written on a fill, so unused ones are given as empty strings to clear
    // what stood there.
    const char* Lines[4];
};

const TDemoOther cDemoOther[] = {
    {"作词：张三 作曲：店小二 (单行)", {"作词：张三 作曲：店小二", "", "", ""}},
    {"张三 作词 店小二 作曲 (单行)", {"张三 作词  店小二 作曲", "", "", ""}},
    {"作词：张三 作曲：店小二", {"作词：张三", "作曲：店小二", "", ""}},
    {"作词：张三、李四 作曲：店小二 演唱：王二麻子 旁观：吃瓜群众",
     {"作词：张三、李四", "作曲：店小二", "演唱：王二麻子", "旁观：吃瓜群众"}},
    {"张三 作词 店小二 作曲", {"张　三 作词", "店小二 作曲", "", ""}},
    {"张三在唱歌 店小二在跳舞 王二麻子在翻跟头 吃瓜群众在旁观",
     {"张三在唱歌", "店小二在跳舞", "王二麻子在翻跟头", "吃瓜群众在旁观"}},
};

const QStringList& Operations()
{
    // Built on the first call and shared by the four role boxes. The roles are suggestions only,
    // since the boxes are editable and accept other text.
    static const QStringList list = {
        QStringLiteral("词"),   QStringLiteral("曲"),   QStringLiteral("唱"),   QStringLiteral("谱"),
        QStringLiteral("作词"), QStringLiteral("作曲"), QStringLiteral("词曲"), QStringLiteral("编配"),
        QStringLiteral("译配"), QStringLiteral("改编"), QStringLiteral("演唱"), QStringLiteral("记谱"),
        QStringLiteral("制谱"), QStringLiteral("整理"), QStringLiteral("记谱整理")};
    return list;
}

} // namespace

TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New(
    QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑词曲作者"));

    rbStandardFormat = new QRadioButton(QStringLiteral("标准格式"), this);
    rbStandardFormat->setObjectName(QStringLiteral("rbStandardFormat"));
    rbStandardFormat->setGeometry(12, 8, 120, 20);
    // Checked before the toggled signal is connected, so nothing is composed during construction;
    // the closing UpdateEnabled call brings the groups in line with this state by hand.
    rbStandardFormat->setChecked(true);
    gbStandardFormat = MakeGroup(this, QStringLiteral("gbStandardFormat"), QString(), QRect(8, 30, 400, 172));
    MakeLabel(gbStandardFormat, QStringLiteral("lblStandardFormatAuthor"),
              QStringLiteral("人员： (多个人员之间用逗号分隔)"), QRect(62, 10, 230, 18));
    for (int i = 0; i < 4; ++i)
    {
        // Rows are 28 pixels apart, at 32, 60, 88 and 116. The role box is 2 pixels lower in
        // height than the edit and starts 1 pixel further down, which centres it on the row.
        const int top = 32 + 28 * i;
        ledStandardFormatAuthor[i] =
            new TQXLabeledEdit(gbStandardFormat, QStringLiteral("ledStandardFormatAuthor%1").arg(i + 1),
                               QStringLiteral("第%1行:").arg(i + 1), QRect(62, top, 200, 24), TQXLabeledEdit::lpLeft);
        auto* role = new QComboBox(gbStandardFormat);
        role->setObjectName(QStringLiteral("cbbStandardFormatOperation%1").arg(i + 1));
        role->setEditable(true);
        // Without this, pressing Enter on a typed role would add it to the list.
        role->setInsertPolicy(QComboBox::NoInsert);
        role->addItems(Operations());
        role->setMaxVisibleItems(int(Operations().size()));
        // Adding items to an empty combo box selects the first one, so the text is cleared to let
        // the row start without a role.
        role->setEditText(QString());
        role->setGeometry(270, top + 1, 118, 22);
        cbbStandardFormatOperation[i] = role;
    }
    btnCopyFromOtherFormat = new QPushButton(QStringLiteral("从“其他格式”复制"), this);
    btnCopyFromOtherFormat->setObjectName(QStringLiteral("btnCopyFromOtherFormat"));
    btnCopyFromOtherFormat->setGeometry(258, 6, 150, 24);
    // Push buttons in a dialog are auto-default and would take Enter when focused; switching that
    // off here and on the other side buttons leaves Enter to the OK button.
    btnCopyFromOtherFormat->setAutoDefault(false);

    rbOtherFormat = new QRadioButton(QStringLiteral("其他格式"), this);
    rbOtherFormat->setObjectName(QStringLiteral("rbOtherFormat"));
    rbOtherFormat->setGeometry(424, 8, 120, 20);
    gbOtherFormat = MakeGroup(this, QStringLiteral("gbOtherFormat"), QString(), QRect(420, 30, 320, 172));
    for (int i = 0; i < 4; ++i)
        ledOtherFormatLine[i] =
            new TQXLabeledEdit(gbOtherFormat, QStringLiteral("ledOtherFormatLine%1").arg(i + 1),
                               QStringLiteral("第%1行：").arg(i + 1), QRect(70, 32 + 28 * i, 238, 24),
                               TQXLabeledEdit::lpLeft);
    MakeLabel(gbOtherFormat, QStringLiteral("lblAlignMode"), QStringLiteral("对齐："), QRect(20, 145, 46, 18));
    cbbAlignMode = new QComboBox(gbOtherFormat);
    cbbAlignMode->setObjectName(QStringLiteral("cbbAlignMode"));
    // Recompose maps the positions in this list to alignments, 1 to right and 2 to scatter, so the
    // order here and the test there must change together.
    cbbAlignMode->addItems({QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("分散对齐")});
    cbbAlignMode->setGeometry(70, 143, 80, 22);
    btnCopyFromStandardFormat = new QPushButton(QStringLiteral("从“标准格式”复制"), this);
    btnCopyFromStandardFormat->setObjectName(QStringLiteral("btnCopyFromStandardFormat"));
    btnCopyFromStandardFormat->setGeometry(590, 6, 150, 24);
    btnCopyFromStandardFormat->setAutoDefault(false);

    ledFinalText = new TQXLabeledEdit(this, QStringLiteral("ledFinalText"), QStringLiteral("ABC代码："),
                                      QRect(8, 228, 400, 24));
    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(8, 260, 400, 130));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(8, 20, 384, 102));

    auto* gbNote = MakeGroup(this, QStringLiteral("gbNote"), QStringLiteral("说明"), QRect(420, 214, 320, 100));
    auto* note = MakeLabel(gbNote, QStringLiteral("lblNote"), QStringLiteral("\n\n按F1可在光标处插入全角空格。"),
                           QRect(10, 20, 300, 60));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnDemo = new QPushButton(QStringLiteral("示范填写"), this);
    btnDemo->setObjectName(QStringLiteral("btnDemo"));
    btnDemo->setGeometry(420, 328, 96, 26);
    btnDemo->setAutoDefault(false);
    pmDemo = new QMenu(this);
    pmDemo->setObjectName(QStringLiteral("pmDemo"));
    // The captured i is a position in the standard table; the second loop starts again at 0 for
    // its own table, so each action must call the fill method of its own kind.
    for (int i = 0; i < DemoCount_Standard(); ++i)
        pmDemo->addAction(QString::fromUtf8(cDemoStandard[i].Caption), this, [this, i] { DemoFill_Standard(i); });
    pmDemo->addSeparator();
    for (int i = 0; i < DemoCount_Other(); ++i)
        pmDemo->addAction(QString::fromUtf8(cDemoOther[i].Caption), this, [this, i] { DemoFill_Other(i); });
    btnDemo->setMenu(pmDemo);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(564, 364, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(656, 364, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(748, 398);

    const auto recompose = [this] { Recompose(); };
    for (int i = 0; i < 4; ++i)
    {
        // Both groups are connected whichever is selected. A change in the unselected one still
        // runs Recompose, which then builds the text from the selected group again.
        connect(ledStandardFormatAuthor[i], &QLineEdit::textChanged, this, recompose);
        connect(cbbStandardFormatOperation[i], &QComboBox::editTextChanged, this, recompose);
        connect(ledOtherFormatLine[i], &QLineEdit::textChanged, this, recompose);
    }
    connect(cbbAlignMode, &QComboBox::currentIndexChanged, this, recompose);
    // The two radio buttons share a parent and exclude each other, so listening to one of them
    // covers a switch in either direction.
    connect(rbStandardFormat, &QRadioButton::toggled, this, [this] {
        UpdateEnabled();
        Recompose();
    });
    connect(btnCopyFromOtherFormat, &QPushButton::clicked, this,
            &TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromOtherFormat);
    connect(btnCopyFromStandardFormat, &QPushButton::clicked, this,
            &TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromStandardFormat);
    // Covers hand edits and loading as well as composed text. It must not lead to Recompose, which
    // would overwrite what the user is typing.
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    UpdateEnabled();
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::SetHMIFromInfo(
    const TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo)
{
    // Only the entry is filled; the rows stay as they are and nothing is recomposed. The loaded
    // text thus stands until a row, line, alignment or format changes. Setting text equal to the
    // present one emits no signal and so draws nothing here.
    ledFinalText->setText(AInfo.ABCText);
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::GetInfoFromHMI(
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo) const
{
    AInfo.ABCText = ledFinalText->text();
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::UpdateEnabled()
{
    gbStandardFormat->setEnabled(rbStandardFormat->isChecked());
    gbOtherFormat->setEnabled(!rbStandardFormat->isChecked());
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::Recompose()
{
    if (rbStandardFormat->isChecked())
    {
        std::array<TrecZvk5WordsByAndMusicBy_StandardLine, 4> lines;
        // currentText of an editable box is the text in its edit, so a typed role counts as much
        // as a picked one.
        for (int i = 0; i < 4; ++i)
            lines[i] = {ledStandardFormatAuthor[i]->text(), cbbStandardFormatOperation[i]->currentText()};
        ledFinalText->setText(WordsByAndMusicBy_New_StandardFormatText(lines));
    }
    else
    {
        std::array<QString, 4> lines;
        for (int i = 0; i < 4; ++i)
            lines[i] = ledOtherFormatLine[i]->text();
        const int align = cbbAlignMode->currentIndex();
        // Any index other than 1 or 2, including -1 for no selection, falls back to left
        // alignment.
        ledFinalText->setText(WordsByAndMusicBy_New_OtherFormatText(
            lines, align == 1 ? wbamRight : align == 2 ? wbamScatter : wbamLeft));
    }
    // setText emits textChanged only when the text differs, so this call draws the preview also
    // when the composed text comes out the same.
    DrawPreview();
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::DrawPreview()
{
    // Clearing comes first because the text is drawn onto the image that still holds the previous
    // preview; update then asks the box to repaint.
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawTextPathToImage(imgPreview->Picture(), tbitWordsByAndMusicBy, ledFinalText->text(), 0xFF000000, 0.9f, true,
                        false);
    imgPreview->update();
}

int TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::DemoCount_Standard()
{
    return int(std::size(cDemoStandard));
}

int TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::DemoCount_Other()
{
    return int(std::size(cDemoOther));
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::DemoFill_Standard(int AIndex)
{
    if (AIndex < 0 || AIndex >= DemoCount_Standard())
        return;
    // The fill shows in the entry only from the group it fills.
    rbStandardFormat->setChecked(true);
    for (int i = 0; i < 4; ++i)
    {
        // Each setText below recomposes the entry at once, so it passes through partly filled
        // states and is complete after the last changed field.
        const TDemoRow& row = cDemoStandard[AIndex].Rows[i];
        if (!row.Persons)
            continue;
        ledStandardFormatAuthor[i]->setText(QString::fromUtf8(row.Persons));
        cbbStandardFormatOperation[i]->setEditText(QString::fromUtf8(row.Role));
    }
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::DemoFill_Other(int AIndex)
{
    if (AIndex < 0 || AIndex >= DemoCount_Other())
        return;
    // Switching first makes the lines below the ones Recompose reads; filled under the standard
    // format they would not reach the entry.
    rbOtherFormat->setChecked(true);
    for (int i = 0; i < 4; ++i)
        ledOtherFormatLine[i]->setText(QString::fromUtf8(cDemoOther[AIndex].Lines[i]));
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromOtherFormat()
{
    for (int i = 0; i < 4; ++i)
    {
        ledStandardFormatAuthor[i]->setText(ledOtherFormatLine[i]->text());
        cbbStandardFormatOperation[i]->setEditText(QString());
    }
}

void TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromStandardFormat()
{
    // Persons and role are joined with nothing between them: "张三" and "作词" give "张三作词". Copying
    // back therefore does not restore the two fields, as the joined text lands in the persons
    // field.
    for (int i = 0; i < 4; ++i)
        ledOtherFormatLine[i]->setText(ledStandardFormatAuthor[i]->text() +
                                       cbbStandardFormatOperation[i]->currentText());
}

bool TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::FullWidthSpaceKey(QKeyEvent* AEvent)
{
    // The modifiers must match exactly, so Ctrl+F1 or Alt+Shift+J is not taken.
    const bool bF1 = AEvent->key() == Qt::Key_F1 && AEvent->modifiers() == Qt::NoModifier;
    const bool bAltJ = AEvent->key() == Qt::Key_J && AEvent->modifiers() == Qt::AltModifier;
    if (!bF1 && !bAltJ)
        return false;
    QWidget* focused = focusWidget();
    auto* edit = qobject_cast<QLineEdit*>(focused);
    // The edit inside an editable combo box passes its focus to the box, so the box is what
    // focusWidget returns and its edit has to be fetched from it. The alignment box is not
    // editable and leaves edit null.
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->isEditable())
        edit = combo->lineEdit();
    // insert replaces selected text and emits textChanged, so a space put into a row of the
    // selected group also reaches the composed entry.
    if (edit)
        edit->insert(QStringLiteral("　"));
    // The key counts as handled even when no edit has the focus, which keeps it from going on to
    // other handlers.
    return true;
}

bool TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Taken before the edit: a line edit would type Alt+J as "j".
    if (AEvent->type() == QEvent::KeyPress)
    {
        auto* w = qobject_cast<QWidget*>(AWatched);
        // Limited to this form and the widgets inside it, so keys bound for another window pass
        // on. Returning true stops the event before the focused edit sees it.
        if (w && (w == this || isAncestorOf(w)) && FullWidthSpaceKey(static_cast<QKeyEvent*>(AEvent)))
            return true;
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo,
                                                            QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New>(AInfo, AParent);
}
