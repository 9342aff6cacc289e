/*
 * Builds the modal dialog for melody lines and moves its parameters between a record and the
 * controls. SetHMIFromInfo fills the controls, and DataFromHMI is the single way back, used both
 * when the dialog closes and when the user applies without confirming. The foot's delete callback
 * sets FbDelete, which GetInfoFromHMI copies into the result, so it has to be set before the
 * result is collected. ExecuteAddMelodyLines joins the form with the record kept by
 * AddMelodyLines_Last.
 */
#include "dialogs/TFormAddMelodyLines.h"

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXUpDown.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

void AddMelodyLines_DataSetToDefault(TrecFormInfo_AddMelodyLines& AInfo)
{
    AInfo.SetToDefault();
}

TFormAddMelodyLines::TFormAddMelodyLines(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加旋律线"));
    auto* main = new QVBoxLayout(this);

    auto* gbStyle = MakeGroup(this, QStringLiteral("gbStyle"), QString(), QRect());
    auto* style = new QGridLayout(gbStyle);
    ledPosY = MakeEdit(gbStyle, QStringLiteral("ledPosY"), 60);
    ledSize = MakeEdit(gbStyle, QStringLiteral("ledSize"), 60);
    // Each up-down works on the edit passed to it, so the edits have to exist before this point.
    UpDownPosY = new TQXUpDown(gbStyle, QStringLiteral("UpDownPosY"), ledPosY, 0.5, 1, -9999.9, 9999.9, false);
    UpDownSize = new TQXUpDown(gbStyle, QStringLiteral("UpDownSize"), ledSize, 0.5, 1, -9999.9, 9999.9, false);
    ColorBox = MakeBatchMarkColorBox(gbStyle);
    int row = 0;
    // Places the position and size rows and must leave row at the next free one, because the
    // colour and the check boxes go on counting from it.
    AddBatchMarkNumberRows(gbStyle, style, row,
                           {{ledPosY, UpDownPosY, QStringLiteral("位置：")},
                            {ledSize, UpDownSize, QStringLiteral("大小：")}});
    style->addWidget(MakeLabelFor(gbStyle, ColorBox, QStringLiteral("颜色：")), row, 0);
    style->addWidget(ColorBox, row++, 1, 1, 2);
    cbWithMarker = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbWithMarker"), QStringLiteral("标记数据点"));
    cbCurve = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbCurve"), QStringLiteral("曲线（否则是折线）"));
    cbOcupy = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbIgnoreRest = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbIgnoreRest"), QStringLiteral("休止符不中断"));
    cbAddPointForLongDuration = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbAddPointForLongDuration"),
                                                         QStringLiteral("长时值保持平稳"));
    cbLyricMoveDown = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbLyricMoveDown"), QStringLiteral("歌词下移"));
    // The order of this list is the order on screen. A check box left out of it would still be a
    // child of the group but would have no place in the grid.
    for (QCheckBox* box : {cbWithMarker, cbCurve, cbOcupy, cbIgnoreRest, cbAddPointForLongDuration, cbLyricMoveDown})
        style->addWidget(box, row++, 0, 1, 3);
    // Gives spare width to the last column, so the labels and edits stay together when the dialog
    // is widened.
    style->setColumnStretch(2, 1);
    main->addWidget(gbStyle);

    auto* foot = new QHBoxLayout;
    // Three actions are handed over: marking a deletion, applying the current values, and filling
    // in the defaults. The lambdas capture this, so they may only be called while the form exists.
    Foot = AddBatchMarkFoot(
        this, foot, [this] { FbDelete = true; },
        [this](bool bDeleteOnly)
        {
            // Reads the controls afresh on each click, so changes made since the dialog opened are
            // applied. Without a current host the click has no effect.
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AddMelodyLines_NoDialog(DataFromHMI(), bDeleteOnly, false, true);
        },
        BatchMark_FillDefaults<TrecFormInfo_AddMelodyLines>(this));
    main->addLayout(foot);
}

void TFormAddMelodyLines::SetHMIFromInfo(const TrecFormInfo_AddMelodyLines& AInfo)
{
    const TrecMelodyLinesOperationInfo& v = AInfo.Value;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, v.GapY_mm, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSize, v.Height_mm, 1);
    // The first argument is fixed at false, so the colour box is put on a fixed colour whatever
    // the record holds.
    ColorBox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(v.Color));
    cbWithMarker->setChecked(v.bWithMarker);
    cbCurve->setChecked(v.bCurve);
    cbOcupy->setChecked(v.bOcupy);
    cbIgnoreRest->setChecked(v.bIgnoreRest);
    cbAddPointForLongDuration->setChecked(v.bAddPointForLongDuration);
    cbLyricMoveDown->setChecked(v.bLyricMoveDown);
}

TrecMelodyLinesOperationInfo TFormAddMelodyLines::DataFromHMI() const
{
    TrecMelodyLinesOperationInfo v;
    // Starts from the defaults so that a field without a control still has a defined value.
    v.SetToDefault();
    // Each edit falls back by itself: an empty position with a size of 12.5 gives a gap of 3.0 mm
    // and a height of 12.5 mm.
    v.GapY_mm = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 3.0f);
    v.Height_mm = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSize, 10.0f);
    // The automatic choice is carried by the colour value itself, so code that uses the result has
    // to treat 0 as automatic rather than look for a separate flag.
    v.Color = BatchMark_ColorOrZero(ColorBox);
    v.bWithMarker = cbWithMarker->isChecked();
    v.bCurve = cbCurve->isChecked();
    v.bOcupy = cbOcupy->isChecked();
    v.bIgnoreRest = cbIgnoreRest->isChecked();
    v.bAddPointForLongDuration = cbAddPointForLongDuration->isChecked();
    v.bLyricMoveDown = cbLyricMoveDown->isChecked();
    return v;
}

void TFormAddMelodyLines::GetInfoFromHMI(TrecFormInfo_AddMelodyLines& AInfo) const
{
    // Unlike the line-number dialog, a deletion also returns the edited values, not the record as
    // it was first shown.
    AInfo.Value = DataFromHMI();
    AInfo.bDelete = FbDelete;
}

TrecZvk4RepeatLast<TrecFormInfo_AddMelodyLines>& AddMelodyLines_Last()
{
    // Built on the first call and shared by all later ones, so the stored record outlives each
    // dialog.
    static TrecZvk4RepeatLast<TrecFormInfo_AddMelodyLines> last;
    return last;
}

bool ExecuteAddMelodyLines(TrecFormInfo_AddMelodyLines& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TFormAddMelodyLines>(AInfo, bForLastOperation, AddMelodyLines_Last(),
                                                            AParent);
}
