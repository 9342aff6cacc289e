/*
 * Asks for a meter and two flags by which the barlines of a selection are to be rebuilt, and
 * carries the answer in one record. ExecuteInsertBarlinesByMeter hands the record to the form,
 * SetHMIFromInfo shows it, and GetInfoFromHMI writes the meter and the flags back. The measure and
 * beat counts only feed the information line and are not read back.
 */
#include "dialogs/TFormInsertBarlinesByMeter.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

void InsertBarlinesByMeter_InfoSetToDefault(TrecFormInfo_InsertBarlinesByMeter& AInfo)
{
    // The fresh record brings the flags and counts from its member initialisers; the meter then
    // gets its default from its own method.
    AInfo = TrecFormInfo_InsertBarlinesByMeter();
    AInfo.Meter.SetToDefault();
}

TFormInsertBarlinesByMeter::TFormInsertBarlinesByMeter(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("整理小节线"));
    QLabel* lblMeter = MakeLabel(this, QStringLiteral("cbbMeter_Label"), QStringLiteral("拍号："), QRect(16, 18, 44, 18));
    cbbMeter = new QComboBox(this);
    cbbMeter->setObjectName(QStringLiteral("cbbMeter"));
    // The false here has to match the one given to ToABCString and FromIndex below: an entry is
    // looked up by its text but read back by its position in this list.
    cbbMeter->addItems(TrecZvk4Meter::AllMetersList(false));
    cbbMeter->setMaxVisibleItems(cbbMeter->count());
    cbbMeter->setGeometry(64, 16, 90, 22);
    cbbMeter->setCurrentIndex(TrecZvk4Meter::AllMetersList(false).indexOf(QStringLiteral("4/4")));
    lblMeter->setBuddy(cbbMeter);
    MakeLabel(this, QStringLiteral("lblMeterNote"), QStringLiteral("（此拍号自动识别，通常无须修改）"),
              QRect(162, 18, 230, 18));

    cbDeleteExistingBarlines = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbDeleteExistingBarlines"),
                                        QStringLiteral("首先删除已有的小节线"), QRect(16, 50, 150, 20));
    cbDeleteExistingBarlines->setChecked(true);
    // The user cannot click this box, so its state is the one SetHMIFromInfo last put there.
    cbDeleteExistingBarlines->setEnabled(false);
    MakeLabel(this, QStringLiteral("lblDeleteNote"), QStringLiteral("（关联有符号的小节线不会被删除）"),
              QRect(170, 51, 230, 18));
    cbInsertNewBarlines = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbInsertNewBarlines"), QStringLiteral("根据拍号插入新的小节线"),
                                   QRect(16, 78, 170, 20));
    cbInsertNewBarlines->setChecked(true);

    lblInfo = MakeLabel(this, QStringLiteral("lblInfo"), QString(), QRect(16, 110, 260, 18));
    MakeLabel(this, QStringLiteral("lblInfoNote"), QStringLiteral("（从选区头部开始累计时值）"), QRect(16, 130, 230, 18));

    btnOK = MakePlacedButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"), QRect(248, 160, 80, 26));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = MakePlacedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"), QRect(336, 160, 80, 26));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(428, 196);
}

void TFormInsertBarlinesByMeter::SetHMIFromInfo(const TrecFormInfo_InsertBarlinesByMeter& AInfo)
{
    // findText gives -1 for a meter that is not listed; the box then shows no choice, and
    // GetInfoFromHMI passes that -1 on to FromIndex.
    cbbMeter->setCurrentIndex(cbbMeter->findText(AInfo.Meter.ToABCString(false)));
    cbDeleteExistingBarlines->setChecked(AInfo.bDeleteExistingBarlines);
    cbInsertNewBarlines->setChecked(AInfo.bInsertNewBarlines);
    // Four measures with 16 beats show as 4 and 16.00.
    lblInfo->setText(QStringLiteral("选区内有%1个小节，总共%2拍(4th)")
                         .arg(QString::number(AInfo.MeasureCount), QString::number(double(AInfo.TotalBeats), 'f', 2)));
}

void TFormInsertBarlinesByMeter::GetInfoFromHMI(TrecFormInfo_InsertBarlinesByMeter& AInfo) const
{
    AInfo.Meter = TrecZvk4Meter::FromIndex(cbbMeter->currentIndex(), false);
    AInfo.bDeleteExistingBarlines = cbDeleteExistingBarlines->isChecked();
    AInfo.bInsertNewBarlines = cbInsertNewBarlines->isChecked();
}

bool ExecuteInsertBarlinesByMeter(TrecFormInfo_InsertBarlinesByMeter& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormInsertBarlinesByMeter>(AInfo, AParent);
}
