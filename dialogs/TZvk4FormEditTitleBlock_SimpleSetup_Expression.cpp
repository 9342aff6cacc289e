/*
 * Lets the user compose the expression line from a tempo, a beat unit and some words, with a
 * preview that follows each change. The controls are the only place the choices are held:
 * GetInfoFromHMI reads them into a record, and the record's ToABCText makes the line's text.
 * DrawPreview takes that same path, so the picture and the returned record rest on one reading of
 * the controls.
 */
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Limits handed to both up-downs of the tempo. Text typed into the entry is not checked against
// them here; GetInfoFromHMI returns it as it stands.
constexpr double cMinTempo = 3.6;
constexpr double cMaxTempo = 999.0;
} // namespace

TZvk4FormEditTitleBlock_SimpleSetup_Expression::TZvk4FormEditTitleBlock_SimpleSetup_Expression(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("简易设定速度表情"));
    ledTempo = new TQXLabeledEdit(this, QStringLiteral("ledTempo"), QStringLiteral("速度："), QRect(60, 12, 90, 24),
                                  TQXLabeledEdit::lpLeft);
    ledTempo->setText(QStringLiteral("110.00"));
    // Both up-downs work on the same entry, ledTempo, and differ only in the value 1 here against
    // 5 for the second one.
    UpDownTempo_Fine = new TQXUpDown(this, QStringLiteral("UpDownTempo_Fine"), ledTempo, 1, 2, cMinTempo, cMaxTempo);
    UpDownTempo_Fine->setGeometry(152, 12, 18, 24);
    UpDownTempo_Coase = new TQXUpDown(this, QStringLiteral("UpDownTempo_Coase"), ledTempo, 5, 2, cMinTempo, cMaxTempo);
    UpDownTempo_Coase->setGeometry(172, 12, 18, 24);

    MakeLabel(this, QStringLiteral("lblBeatUnit"), QStringLiteral("拍："), QRect(26, 46, 32, 20));
    cbbBeatUnit = new QComboBox(this);
    cbbBeatUnit->setObjectName(QStringLiteral("cbbBeatUnit"));
    // The order matters, because GetInfoFromHMI stores the index as BeatUnit: 4th is 0, 8th 1,
    // 4thDot 2, 2th 3 and 2thDot 4. Inserting an entry in the middle would change the meaning of
    // the later numbers.
    cbbBeatUnit->addItems({QStringLiteral("4th"), QStringLiteral("8th"), QStringLiteral("4thDot"),
                           QStringLiteral("2th"), QStringLiteral("2thDot")});
    cbbBeatUnit->setGeometry(60, 44, 130, 22);

    MakeLabel(this, QStringLiteral("lblExpression"), QStringLiteral("表情："), QRect(14, 78, 44, 20));
    cbbExpression = new QComboBox(this);
    cbbExpression->setObjectName(QStringLiteral("cbbExpression"));
    cbbExpression->setEditable(true);
    // Words typed by the user stay in the edit field and are not added to the list when Enter is
    // pressed.
    cbbExpression->setInsertPolicy(QComboBox::NoInsert);
    cbbExpression->addItems({QStringLiteral("欢快地"), QStringLiteral("激动地"), QStringLiteral("庄严地"),
                             QStringLiteral("雄壮地"), QStringLiteral("中速"), QStringLiteral("慢速")});
    cbbExpression->setGeometry(60, 76, 130, 22);
    // Filling an empty combo box selects its first entry, so the text is cleared to start without
    // an expression. The index stays at 0, which is why the words are read with currentText and
    // not by index.
    cbbExpression->setEditText(QString());

    MakeLabel(this, QStringLiteral("lblNote1"), QStringLiteral("可输入小数，"), QRect(204, 14, 100, 18));
    MakeLabel(this, QStringLiteral("lblNote2"), QStringLiteral("显示成整数，"), QRect(204, 32, 100, 18));
    MakeLabel(this, QStringLiteral("lblNote3"), QStringLiteral("实际起作用。"), QRect(204, 50, 100, 18));
    btnDemo = new QPushButton(QStringLiteral("示范填写"), this);
    btnDemo->setObjectName(QStringLiteral("btnDemo"));
    btnDemo->setGeometry(312, 12, 96, 26);
    btnDemo->setAutoDefault(false);
    connect(btnDemo, &QPushButton::clicked, this, [this] {
        ledTempo->setText(QStringLiteral("110"));
        cbbExpression->setEditText(cbbExpression->itemText(0));
        cbbBeatUnit->setCurrentIndex(0);
        // The setters above redraw only when they change something; this call also covers a click
        // made when the example is already filled in.
        DrawPreview();
    });

    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(8, 108, 400, 110));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(8, 20, 384, 82));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(232, 228, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(324, 228, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(416, 264);

    // Connected last, so the initial values set above do not trigger drawing while imgPreview is
    // still null.
    const auto redraw = [this] { DrawPreview(); };
    connect(ledTempo, &QLineEdit::textChanged, this, redraw);
    connect(UpDownTempo_Fine, &TQXUpDown::Changed, this, redraw);
    connect(UpDownTempo_Coase, &TQXUpDown::Changed, this, redraw);
    connect(cbbBeatUnit, &QComboBox::currentIndexChanged, this, redraw);
    connect(cbbExpression, &QComboBox::editTextChanged, this, redraw);
}

void TZvk4FormEditTitleBlock_SimpleSetup_Expression::SetHMIFromInfo(
    const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo)
{
    // No control shows this flag apart from the window title, so it is kept in a member for
    // GetInfoFromHMI to give back.
    FbForTempoChange = AInfo.bForTempoChange;
    setWindowTitle(AInfo.bForTempoChange ? QStringLiteral("添加速度表情") : QStringLiteral("简易设定速度表情"));
    ledTempo->setText(AInfo.sTempo);
    // The words need not be in the list: the edit field takes any text, and an empty one means no
    // expression is shown.
    cbbExpression->setEditText(AInfo.sExpression);
}

void TZvk4FormEditTitleBlock_SimpleSetup_Expression::GetInfoFromHMI(
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo) const
{
    AInfo.sTempo = ledTempo->text();
    AInfo.sExpression = cbbExpression->currentText();
    AInfo.BeatUnit = cbbBeatUnit->currentIndex();
    AInfo.bForTempoChange = FbForTempoChange;
}

// Works on a local record, so redrawing never touches the caller's one.
void TZvk4FormEditTitleBlock_SimpleSetup_Expression::DrawPreview()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    GetInfoFromHMI(info);
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawTextPathToImage(imgPreview->Picture(), tbitExpression, info.ToABCText(), 0xFF000000, 0.9f, true, false);
    imgPreview->update();
}

bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo,
                                                  QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_SimpleSetup_Expression>(AInfo, AParent);
}
