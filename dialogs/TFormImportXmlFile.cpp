/*
 * Shows a MusicXML file's text and parts, and returns which parts to import and how to read their
 * staves. A ticked part whose name ends in the stave mark decides whether the recognition mode can
 * be chosen: a tick change rebuilds a record from the controls and asks it. That rebuild starts
 * from the copy kept by SetHMIFromInfo, which must therefore run before the controls are read. The
 * execute function runs the dialog and may then enable every part.
 */
#include "dialogs/TFormImportXmlFile.h"

#include "ui/TZvk4HMICommon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Two staves are recognised by this name ending alone, so the text in PartNameArray must end with
// it exactly, in lower case.
const QString cStaveMark = QStringLiteral("[stave]");

// The parts counted by the enabled array: a part with two staves counts two.
int EnabledStaveCount(const TrecFormInfo_ImportXmlFile& AInfo, bool bStavesOnly)
{
    // With Flute and Piano[stave] both enabled, bStavesOnly gives 1 and the full count gives 1 + 2
    // = 3.
    int n = 0;
    for (int i = 0; i < AInfo.PartNameArray.size(); ++i)
    {
        if (!AInfo.Options.CheckPartIndex(i))
            continue;
        const bool bStave = AInfo.PartNameArray.at(i).endsWith(cStaveMark);
        if (bStavesOnly)
            n += bStave ? 1 : 0;
        else
            n += bStave ? 2 : 1;
    }
    return n;
}

} // namespace

std::function<unsigned()> TFormImportXmlFile::ShiftStateHook;

void TrecFormInfo_ImportXmlFile::SetToDefault()
{
    XmlFileName.clear();
    XmlText.clear();
    PartNameArray.clear();
    Options.Initialize();
}

void TrecFormInfo_ImportXmlFile::PartEnabledArray_SetAll(bool AValue)
{
    // Writes through the reference into the entries present; the array's size doesn't change.
    for (bool& b : Options.PartEnabledArray)
        b = AValue;
}

bool TrecFormInfo_ImportXmlFile::ExistsStave() const
{
    return EnabledStaveCount(*this, true) > 0;
}

bool TrecFormInfo_ImportXmlFile::IsMultiParts() const
{
    // A single enabled Piano[stave] counts 2, so one part can be enough.
    return EnabledStaveCount(*this, false) > 1;
}

TFormImportXmlFile::TFormImportXmlFile(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormImportXmlFile"));
    setWindowTitle(QStringLiteral("导入MusicXml文件"));
    auto* layout = new QVBoxLayout(this);

    gbOptions = new QGroupBox(QStringLiteral("选项"), this);
    gbOptions->setObjectName(QStringLiteral("gbOptions"));
    auto* options = new QVBoxLayout(gbOptions);
    rdgStaveRecognizeModeBox = new QGroupBox(QStringLiteral("多声部Stave识别模式"), gbOptions);
    rdgStaveRecognizeModeBox->setObjectName(QStringLiteral("rdgStaveRecognizeMode"));
    rdgStaveRecognizeMode = TZvk4HMICommon::AddRadioGroup(
        this, rdgStaveRecognizeModeBox,
        {QStringLiteral("Auto"), QStringLiteral("Staff"), QStringLiteral("Voice"), QStringLiteral("Backup")}, 5);
    options->addWidget(rdgStaveRecognizeModeBox);
    cbInsertRestIfExistsDurationGap = new QCheckBox(QStringLiteral("插入休止"), gbOptions);
    cbInsertRestIfExistsDurationGap->setObjectName(QStringLiteral("cbInsertRestIfExistsDurationGap"));
    options->addWidget(cbInsertRestIfExistsDurationGap);
    layout->addWidget(gbOptions);

    gbChannelInfo = new QGroupBox(QStringLiteral("要导入的声部"), this);
    gbChannelInfo->setObjectName(QStringLiteral("gbChannelInfo"));
    auto* parts = new QVBoxLayout(gbChannelInfo);
    clbParts = new QListWidget(gbChannelInfo);
    clbParts->setObjectName(QStringLiteral("clbParts"));
    parts->addWidget(clbParts);
    layout->addWidget(gbChannelInfo);
    connect(clbParts, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        // Setting an item's check state from code emits itemChanged too; without the flag, rows
        // added in SetHMIFromInfo would trigger a recount over a half-filled list.
        if (!FbFilling)
            UpdateHMIEnabled();
    });

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Xml文件："), this);
    ledXmlFile = new QLineEdit(this);
    ledXmlFile->setObjectName(QStringLiteral("ledXmlFile"));
    fileLabel->setBuddy(ledXmlFile);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(ledXmlFile);
    layout->addLayout(fileRow);

    gbXmlText = new QGroupBox(QStringLiteral("Xml内容"), this);
    gbXmlText->setObjectName(QStringLiteral("gbXmlText"));
    auto* text = new QVBoxLayout(gbXmlText);
    memXmlText = new QPlainTextEdit(gbXmlText);
    memXmlText->setObjectName(QStringLiteral("memXmlText"));
    memXmlText->setReadOnly(true);
    memXmlText->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->addWidget(memXmlText);
    layout->addWidget(gbXmlText, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    resize(560, 520);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormImportXmlFile::SetHMIFromInfo(const TrecFormInfo_ImportXmlFile& AInfo)
{
    // Stored first because UpdateHMIEnabled, called at the end, reads the part names from this
    // copy.
    FInitInfo = AInfo;
    ledXmlFile->setText(AInfo.XmlFileName);
    memXmlText->setPlainText(AInfo.XmlText);
    FbFilling = true;
    clbParts->clear();
    for (int i = 0; i < AInfo.PartNameArray.size(); ++i)
    {
        auto* item = new QListWidgetItem(AInfo.PartNameArray.at(i), clbParts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(AInfo.Options.CheckPartIndex(i) ? Qt::Checked : Qt::Unchecked);
    }
    FbFilling = false;
    cbInsertRestIfExistsDurationGap->setChecked(AInfo.Options.bInsertRestIfExistsDurationGap);
    rdgStaveRecognizeMode->button(0)->setChecked(true);
    // The fill suppressed its signals, so the state is worked out once here.
    UpdateHMIEnabled();
}

void TFormImportXmlFile::GetInfoFromHMI(TrecFormInfo_ImportXmlFile& AInfo) const
{
    AInfo = FInitInfo;
    AInfo.Options.Initialize();
    // Bounded by both lengths: rows past the array are not read, and entries past the list keep
    // what Initialize gave them.
    for (int i = 0; i < clbParts->count() && i < AInfo.Options.PartEnabledArray.size(); ++i)
        AInfo.Options.PartEnabledArray[i] = clbParts->item(i)->checkState() == Qt::Checked;
    // Read even when the group is disabled, so a mode picked before the last stave part was
    // unticked is still returned.
    const int mode = rdgStaveRecognizeMode->checkedId();
    if (mode >= int(srmAuto) && mode <= int(srmBackup))
        AInfo.Options.StaveRecognizeMode = TStaveRecognizeMode(mode);
    AInfo.Options.bInsertRestIfExistsDurationGap = cbInsertRestIfExistsDurationGap->isChecked();
}

void TFormImportXmlFile::UpdateHMIEnabled()
{
    // Goes through a temporary record so that ExistsStave can judge the current ticks; FInitInfo
    // is unchanged.
    TrecFormInfo_ImportXmlFile now;
    GetInfoFromHMI(now);
    rdgStaveRecognizeModeBox->setEnabled(now.ExistsStave());
}

bool ExecuteImportXmlFile(TrecFormInfo_ImportXmlFile& AInfo, QWidget* AParent)
{
    // A given answer skips the dialog and the shift test below.
    if (const std::optional<bool> answer =
            TZvk4DialogSeam::Ask(TZvk4DialogSeam::NameOf(typeid(TFormImportXmlFile)), AInfo))
        return *answer;
    if (!ExecuteModalForm<TFormImportXmlFile>(AInfo, AParent))
        return false;
    // Reached on OK only. It replaces the ticks read back, so a part the user cleared is enabled
    // as well.
    if (TZvk4HMICommon::IsShiftAlone(TFormImportXmlFile::ShiftStateHook))
        AInfo.PartEnabledArray_SetAll(true);
    return true;
}
