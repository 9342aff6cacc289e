/*
 * Asks for one percussion character or name, typed freely or picked from a short list. An empty
 * field and the record's "none" value stand for each other, and the two conversion methods
 * translate between them.
 */
#include "dialogs/TFormZvk5InputDrumChar.h"

#include "ui/TZvk4HMICommon.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const char* const cChars[] = {"冬", "大", "仓", "台", "工", "尺", "B", "S", "T", "Am", "E7"};

} // namespace

TFormZvk5InputDrumChar::TFormZvk5InputDrumChar(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("输入外部锣鼓经字符"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("输入字符"), this);
    group->setObjectName(QStringLiteral("gbDrumChar"));
    auto* groupLayout = new QVBoxLayout(group);
    cbbDrumChar = new QComboBox(group);
    cbbDrumChar->setObjectName(QStringLiteral("cbbDrumChar"));
    cbbDrumChar->setEditable(true);
    // Typed text is read from the edit field, so Enter need not add it to the list.
    cbbDrumChar->setInsertPolicy(QComboBox::NoInsert);
    cbbDrumChar->setMinimumWidth(200);
    for (const char* c : cChars)
        cbbDrumChar->addItem(QString::fromUtf8(c));
    groupLayout->addWidget(cbbDrumChar);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
}

void TFormZvk5InputDrumChar::SetHMIFromInfo(const TrecFormInfo_InputDrumChar& AInfo)
{
    // The none value is one U+0000 character and so not an empty string; it needs its own test to
    // show as a blank field.
    cbbDrumChar->setEditText(AInfo.Value == TrecFormInfo_InputDrumChar::NoneValue() ? QString() : AInfo.Value);
}

void TFormZvk5InputDrumChar::GetInfoFromHMI(TrecFormInfo_InputDrumChar& AInfo) const
{
    QString text = cbbDrumChar->currentText();
    // Removes inner blanks too: "A m" becomes "Am", and a text of blanks alone becomes none. Only
    // U+0020 is removed.
    text.remove(QLatin1Char(' '));
    AInfo.Value = text.isEmpty() ? TrecFormInfo_InputDrumChar::NoneValue() : text;
}

bool ExecuteInputDrumChar(TrecFormInfo_InputDrumChar& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5InputDrumChar>(AInfo, AParent);
}
