/*
 * Asks which parts of a multi-part score to keep when single parts are extracted, and implements
 * the record that carries the answer. SetHMIFromInfo stores the record in FInitInfo and builds a
 * checkable row per part; GetInfoFromHMI starts from that copy and replaces just what the user can
 * change. Check reads the widgets into a temporary record and leaves the verdict to
 * CheckPartsCount, so the rules sit in the record and not in the dialog. Part indexes count from 0
 * and equal the list rows; captions count from 1.
 */
#include "dialogs/TFormExtractParts.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TrecFormInfo_ExtractParts::SetToDefault()
{
    *this = TrecFormInfo_ExtractParts();
}

bool TrecFormInfo_ExtractParts::CheckPartsCount(QString& AErrMsg) const
{
    // An empty message is the success signal tested at the end, so text left over from the caller
    // has to go first.
    AErrMsg.clear();
    // The first rule that fails supplies the message. With 4 parts, choosing {0, 2} passes because
    // 2 < 4, while choosing all four is refused, since nothing would be left to delete.
    if (TotalPartsCount < 2 || TotalPartsCount >= 100)
        AErrMsg = QStringLiteral("必须是多声部谱才能提取分谱.");
    else if (PartsToExtract.isEmpty())
        AErrMsg = QStringLiteral("未选择任何声部！");
    else if (GetPartsCountToExtract() >= TotalPartsCount)
        AErrMsg = QStringLiteral("提取所有声部，无意义.");
    return AErrMsg.isEmpty();
}

int TrecFormInfo_ExtractParts::GetPartsCountToExtract() const
{
    return int(PartsToExtract.size());
}

QString TrecFormInfo_ExtractParts::GetPartNameFromPart(int APartIndex) const
{
    // The name list may be shorter than the part count, so index 2 with two names gives an empty
    // string instead of an access past the end.
    if (APartIndex < 0 || APartIndex >= PartNameList.size())
        return QString();
    return PartNameList.at(APartIndex);
}

namespace {

QString NameInBrackets(const QString& AName)
{
    return AName.isEmpty() ? QString() : QStringLiteral("(") + AName + QStringLiteral(")");
}

} // namespace

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForSinglePart(int APartIndex) const
{
    // Index 1 named Alto gives "第2声部(Alto)"; without a name the brackets vanish too and "第2声部"
    // remains.
    return QStringLiteral("第%1声部%2").arg(APartIndex + 1).arg(NameInBrackets(GetPartNameFromPart(APartIndex)));
}

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForAllPart() const
{
    QStringList numbers;
    numbers.reserve(PartsToExtract.size());
    for (int part : PartsToExtract)
        numbers << QString::number(part + 1);
    // A name is added for a single part alone: {0, 2} gives "第1,3声部" whatever the names are, and
    // {1} gives "第2声部(Alto)".
    const QString name = PartsToExtract.size() == 1 ? NameInBrackets(GetPartNameFromPart(PartsToExtract.first()))
                                                    : QString();
    return QStringLiteral("第%1声部%2").arg(numbers.join(QLatin1Char(',')), name);
}

QList<int> TrecFormInfo_ExtractParts::GetPartsToDelete() const
{
    QList<int> result;
    if (TotalPartsCount <= 1)
        return result;
    // Walking the part numbers, not the chosen list, makes the result ascending whatever order the
    // choice has. With 4 parts and {0, 2} chosen it is {1, 3}.
    for (int part = 0; part < TotalPartsCount; ++part)
        if (!PartsToExtract.contains(part))
            result << part;
    return result;
}

void TrecFormInfo_ExtractParts::MyFree()
{
    PartNameList.clear();
}

TFormExtractParts::TFormExtractParts(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormExtractParts"));
    setWindowTitle(QStringLiteral("提取分谱（删除多余行）"));
    auto* layout = new QVBoxLayout(this);

    lblPartsToExtract = new QLabel(QStringLiteral("选择要提取的声部："), this);
    lblPartsToExtract->setObjectName(QStringLiteral("lblPartsToExtract"));
    clbPartsToExtract = new QListWidget(this);
    clbPartsToExtract->setObjectName(QStringLiteral("clbPartsToExtract"));
    lblPartsToExtract->setBuddy(clbPartsToExtract);
    layout->addWidget(lblPartsToExtract);
    layout->addWidget(clbPartsToExtract, 1);

    cbSetFirstPartToSmallNote = new QCheckBox(QStringLiteral("缩小主旋音符"), this);
    cbSetFirstPartToSmallNote->setObjectName(QStringLiteral("cbSetFirstPartToSmallNote"));
    layout->addWidget(cbSetFirstPartToSmallNote);

    gbTips = MakeTipsGroup(this, QStringLiteral("说明"),
                           QStringLiteral("提取分谱通常采用删除多余行的方法。\n\n"
                                          "按住Shift键再选择此命令，则采用复制粘贴的方法："
                                          "速度较慢，但对于较大的文档也能保持准确。"),
                           &memTips);
    layout->addWidget(gbTips);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    resize(360, 420);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
    // The notes need a few lines; the part list takes the rest.
    memTips->setFixedHeight(memTips->fontMetrics().lineSpacing() * 6);
}

void TFormExtractParts::SetHMIFromInfo(const TrecFormInfo_ExtractParts& AInfo)
{
    // Keeps the whole record, because the part count, the names and bMethod3 have no input widget
    // and could not be read back otherwise.
    FInitInfo = AInfo;
    clbPartsToExtract->setUpdatesEnabled(false);
    clbPartsToExtract->clear();
    // Rows are added in part order, so row i stands for part i. GetInfoFromHMI relies on this, and
    // the list must therefore not be sorted.
    for (int part = 0; part < AInfo.TotalPartsCount; ++part)
    {
        auto* item = new QListWidgetItem(AInfo.GetPartsNumberAndNameForSinglePart(part), clbPartsToExtract);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // QListWidget draws a check box only once an item has a check state, so this line is
        // needed even for an unticked row.
        item->setCheckState(Qt::Unchecked);
    }
    clbPartsToExtract->setUpdatesEnabled(true);
    cbSetFirstPartToSmallNote->setChecked(AInfo.bSetFirstPartToSmallNote);
    setWindowTitle(AInfo.bMethod3 ? QStringLiteral("提取分谱（复制粘贴）") : QStringLiteral("提取分谱（删除多余行）"));
}

void TFormExtractParts::GetInfoFromHMI(TrecFormInfo_ExtractParts& AInfo) const
{
    // The assignment brings back the earlier PartsToExtract as well, so it is cleared before the
    // ticked rows are appended; otherwise parts would appear twice.
    AInfo = FInitInfo;
    AInfo.PartsToExtract.clear();
    for (int i = 0; i < clbPartsToExtract->count(); ++i)
        if (clbPartsToExtract->item(i)->checkState() == Qt::Checked)
            AInfo.PartsToExtract << i;
    AInfo.bSetFirstPartToSmallNote = cbSetFirstPartToSmallNote->isChecked();
}

bool TFormExtractParts::Check()
{
    TrecFormInfo_ExtractParts info;
    GetInfoFromHMI(info);
    QString message;
    if (info.CheckPartsCount(message))
        return true;
    TZvk4DialogMessages::Show(message);
    return false;
}

bool ExecuteExtractParts(TrecFormInfo_ExtractParts& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormExtractParts>(AInfo, AParent);
}
