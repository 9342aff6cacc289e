/*
 * Builds the modal dialog for adding solfège syllables and moves its parameters between a record
 * and the controls. SetHMIFromInfo fills the controls and DataFromHMI turns them back into
 * parameters. GetInfoFromHMI and the foot's apply callback both go through DataFromHMI, so
 * confirming and applying give the same values. FbDelete must be set before GetInfoFromHMI runs,
 * because it alone marks the result as a deletion. ExecuteAddDoReMi ties the form to the record
 * kept by AddDoReMi_Last.
 */
#include "dialogs/TFormAddDoReMi.h"

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXUpDown.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

namespace
{

// Each entry holds seven syllables separated by single spaces, the number DataFromHMI needs to
// replace the default list. The Chinese entries are why the items are decoded as UTF-8.
const char* const cTextArrays[] = {
    "do re mi fa sol la si",  "Do Re Mi Fa Sol La Si", "do re mi fa so la xi", "Do Re Mi Fa So La Xi",
    "do re mi fa so la ti",   "Do Re Mi Fa So La Ti",  "多 来 米 发 索 拉 西",  "哆 来 咪 发 嗦 拉 西",
    "哆 来 米 发 索 拉 西",   "哆 来 咪 发 唆 拉 西",
};

} // namespace

TFormAddDoReMi::TFormAddDoReMi(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加唱名"));
    auto* main = new QVBoxLayout(this);

    auto* gbStyle = MakeGroup(this, QStringLiteral("gbStyle"), QString(), QRect());
    auto* style = new QGridLayout(gbStyle);
    cbbTextArray = new QComboBox(gbStyle);
    cbbTextArray->setObjectName(QStringLiteral("cbbTextArray"));
    // Editable, so the user can type other syllables, and so setCurrentText in SetHMIFromInfo can
    // show a text that is not among the items; a fixed list would ignore it.
    cbbTextArray->setEditable(true);
    for (const char* item : cTextArrays)
        cbbTextArray->addItem(QString::fromUtf8(item));
    cbbTextArray->setCurrentIndex(0);
    ledPosY = MakeEdit(gbStyle, QStringLiteral("ledPosY"), 60);
    ledSize = MakeEdit(gbStyle, QStringLiteral("ledSize"), 60);
    ledWHRatio = MakeEdit(gbStyle, QStringLiteral("ledWHRatio"), 60);
    // The edits are created first because each up-down is given the edit it belongs to.
    UpDownPosY = new TQXUpDown(gbStyle, QStringLiteral("UpDownPosY"), ledPosY, 0.05, 2, -9999.9, 9999.9, false);
    UpDownSize = new TQXUpDown(gbStyle, QStringLiteral("UpDownSize"), ledSize, 0.05, 2, -9999.9, 9999.9, false);
    UpDownWHRatio =
        new TQXUpDown(gbStyle, QStringLiteral("UpDownWHRatio"), ledWHRatio, 0.05, 2, -9999.9, 9999.9, false);
    ColorBox = MakeBatchMarkColorBox(gbStyle);
    int row = 0;
    style->addWidget(MakeLabelFor(gbStyle, cbbTextArray, QStringLiteral("唱名（空格隔开）：")), row, 0);
    style->addWidget(cbbTextArray, row++, 1, 1, 2);
    // The colour row below uses row as this call leaves it, so the helper has to advance it past
    // the three number rows.
    AddBatchMarkNumberRows(gbStyle, style, row,
                           {{ledPosY, UpDownPosY, QStringLiteral("位置：")},
                            {ledSize, UpDownSize, QStringLiteral("缩放：")},
                            {ledWHRatio, UpDownWHRatio, QStringLiteral("宽高比：")}});
    style->addWidget(MakeLabelFor(gbStyle, ColorBox, QStringLiteral("颜色：")), row, 0);
    style->addWidget(ColorBox, row++, 1, 1, 2);
    cbWithOctaveNumber =
        MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbWithOctaveNumber"), QStringLiteral("带有八度数字"));
    cbOcupyHorz = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbOcupyHorz"), QStringLiteral("水平占位"));
    cbOcupyVert = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbOcupyVert"), QStringLiteral("垂直占位"));
    cbLyricMoveDown = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbLyricMoveDown"), QStringLiteral("歌词下移"));
    for (QCheckBox* box : {cbWithOctaveNumber, cbOcupyHorz, cbOcupyVert, cbLyricMoveDown})
        style->addWidget(box, row++, 0, 1, 3);
    style->setColumnStretch(2, 1);
    main->addWidget(gbStyle);

    auto* foot = new QHBoxLayout;
    Foot = AddBatchMarkFoot(
        this, foot, [this] { FbDelete = true; },
        [this](bool bDeleteOnly)
        {
            // The controls are read at the moment of the click, so the host gets what is shown
            // now, not the record the dialog was opened with. Without a current host the click
            // does nothing.
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AddDoReMi_NoDialog(DataFromHMI(), bDeleteOnly, true, true);
        },
        BatchMark_FillDefaults<TrecFormInfo_AddDoReMi>(this));
    main->addLayout(foot);
}

void TFormAddDoReMi::SetHMIFromInfo(const TrecFormInfo_AddDoReMi& AInfo)
{
    const TrecDoReMiOperationInfo& v = AInfo.Value;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, v.PosCoefY, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSize, v.ScaleY, 2);
    // The record stores two scales but the dialog edits a size and a ratio: ScaleX 1.2 with ScaleY
    // 1.5 shows 0.8. A zero ScaleY shows ratio 0 instead of dividing by zero.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledWHRatio, v.ScaleY != 0.0f ? v.ScaleX / v.ScaleY : 0.0f, 2);
    cbbTextArray->setCurrentText(DoReMi_TextArrayToText(v.TextArray));
    ColorBox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(v.Color));
    cbWithOctaveNumber->setChecked(v.bWithOctaveNumber);
    cbOcupyHorz->setChecked(v.bOcupyHorz);
    cbOcupyVert->setChecked(v.bOcupyVert);
    cbLyricMoveDown->setChecked(v.bLyricMoveDown);
}

TrecDoReMiOperationInfo TFormAddDoReMi::DataFromHMI() const
{
    TrecDoReMiOperationInfo v;
    // Must come before the syllables are parsed, since a list that is too short leaves TextArray
    // as it is here.
    v.SetToDefault();
    v.PosCoefY = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 1.1f);
    v.ScaleY = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSize, 1.0f);
    // Uses the ScaleY read just above, so the order matters: size 1.5 and ratio 0.8 give ScaleX
    // 1.2.
    v.ScaleX = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledWHRatio, 0.8f) * v.ScaleY;
    DoReMi_TextArrayFromText(cbbTextArray->currentText(), v.TextArray);
    v.Color = BatchMark_ColorOrZero(ColorBox);
    v.bAutoColor = false;
    v.bWithOctaveNumber = cbWithOctaveNumber->isChecked();
    v.bOcupyHorz = cbOcupyHorz->isChecked();
    v.bOcupyVert = cbOcupyVert->isChecked();
    v.bLyricMoveDown = cbLyricMoveDown->isChecked();
    return v;
}

void TFormAddDoReMi::GetInfoFromHMI(TrecFormInfo_AddDoReMi& AInfo) const
{
    // The controls are read on deletion too, so the caller also gets the parameters that were on
    // screen.
    AInfo.Value = DataFromHMI();
    AInfo.bDeleteOnly = FbDelete;
}

TrecZvk4RepeatLast<TrecFormInfo_AddDoReMi>& AddDoReMi_Last()
{
    // Created on the first call and kept until the program ends; each caller gets a reference to
    // the same object, so a change made through it is seen by the next run of the dialog.
    static TrecZvk4RepeatLast<TrecFormInfo_AddDoReMi> last;
    return last;
}

bool ExecuteAddDoReMi(TrecFormInfo_AddDoReMi& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TFormAddDoReMi>(AInfo, bForLastOperation, AddDoReMi_Last(), AParent);
}
