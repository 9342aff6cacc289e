/*
 * Supplies the stepped value rows and the sample preview of option dialogs. A click on an arrow
 * reads the number from its label, steps and bounds it, writes it back and then runs the caller's
 * callback. The preview lets the caller write its edited values into the shared current options,
 * draws with them, and a restorer object puts the options back when the function is left.
 */
#include "dialogs/ZvkOptionGroupDialogs.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DocOptionsRestorer.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

double OptionGroups_StepValue(double AValue, double AStep, bool bDec, double AMin, double AMax)
{
    const double value = bDec ? AValue - AStep : AValue + AStep;
    // The tolerance absorbs floating-point error, and a result inside it is returned unrounded.
    // With a maximum of 1 and a step of 0.1, 0.95 leads to 1.05 and becomes 1, while 0.905 leads
    // to 1.005 and stays. An infinite bound never takes effect.
    if (value < AMin - 0.01)
        return AMin;
    if (value > AMax + 0.01)
        return AMax;
    return value;
}

TQXUpDown* OptionGroups_MakeLabelUpDown(QWidget* AParent, const QString& AName, QLabel* ALabel, double AStep,
                                        int ADecimals, double AMin, double AMax, const std::function<void()>& AOnStep)
{
    // Without an edit of its own the arrows only run the steps wired here.
    auto* upDown = new TQXUpDown(AParent, AName, nullptr, AStep, ADecimals, -9999.9, 9999.9, false);
    upDown->setFixedSize(17, 22);
    for (const bool bDec : {false, true})
        QObject::connect(bDec ? upDown->DownButton() : upDown->UpButton(), &QToolButton::clicked, upDown,
                         [ALabel, AStep, ADecimals, AMin, AMax, bDec, AOnStep]
                         {
                             // The label's text is the only store of the value, so each click
                             // starts from the number as it was written with ADecimals.
                             const double value = TQXMyUtilsVCL::Label_GetValue_Single(ALabel, 0.0f);
                             TQXMyUtilsVCL::Label_SetValue(
                                 ALabel, OptionGroups_StepValue(value, AStep, bDec, AMin, AMax), ADecimals);
                             // Runs after the label is written, so a callback that reads the label
                             // sees the new number.
                             if (AOnStep)
                                 AOnStep();
                         });
    return upDown;
}

TrecOptionGroupsValueRow OptionGroups_AddValueRow(QWidget* AParent, QGridLayout* AGrid, int ARow,
                                                  const QString& AName, const QString& ACaption, double AStep,
                                                  int ADecimals, double AMin, double AMax,
                                                  const std::function<void()>& AOnStep)
{
    TrecOptionGroupsValueRow row;
    row.Value = MakeValueLabel(AParent, AName);
    row.Caption = MakeLabelFor(AParent, row.Value, ACaption);
    QString arrows = AName;
    // The first three characters of the name are taken as its prefix: "lblWidth" gives arrows
    // named "UpDownWidth".
    arrows.replace(0, 3, QStringLiteral("UpDown"));
    row.Arrows = OptionGroups_MakeLabelUpDown(AParent, arrows, row.Value, AStep, ADecimals, AMin, AMax, AOnStep);
    AGrid->addWidget(row.Caption, ARow, 0);
    AGrid->addWidget(row.Value, ARow, 1);
    AGrid->addWidget(row.Arrows, ARow, 2, Qt::AlignLeft);
    return row;
}

void OptionGroups_DrawSample(TQXImageBox* ABox, const std::function<void(TrecZvk4DocOptions&)>& AWrite,
                             const QString& AVoice, const QString& ALyric, float AScale)
{
    if (!ABox)
        return;
    TZvk4HMICommon::ClearImage(ABox);
    // Must be created before AWrite changes the options; its destructor runs on return and also
    // when an exception leaves the function.
    const TZvk4DocOptionsRestorer restorer;
    AWrite(DocOptions_Current());
    // Comes after the write and before the drawing, so that the attach-branch code learns of the
    // edited options first.
    AttachBranchData_OptionsChanged();
    if (AScale <= 0.0f)
        DrawAttachBranchFromABCTextToImage_Fit(ABox->Picture(), AVoice, ALyric, nssNormal, false);
    else
        DrawAttachBranchFromABCTextToImage(ABox->Picture(), AVoice, ALyric, nssNormal, false, AScale);
    ABox->update();
}

TQXImageBox* OptionGroups_AddPreview(QWidget* AForm, QBoxLayout* ALayout, const QSize& ASize)
{
    auto* gbPreview = MakeGroup(AForm, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* preview = new QVBoxLayout(gbPreview);
    auto* box = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(QPoint(), ASize));
    box->setFixedSize(ASize);
    preview->addWidget(box);
    ALayout->addWidget(gbPreview);
    return box;
}
