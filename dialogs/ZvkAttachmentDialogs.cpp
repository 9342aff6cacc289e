/*
 * Shared pieces for the attachment dialogs: captions, input checks, the colour box, number rows
 * with arrows, and help lines. The check functions show their own message and return false, so a
 * caller only has to stop. AttachDialog_CheckNotBlank recognises a change dialog by the word "修改"
 * in its window title, the same prefix AttachDialog_Caption writes, so the two must stay in step.
 */
#include "dialogs/ZvkAttachmentDialogs.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QString AttachDialog_Caption(TZvk4SymbolEditType AEditType, const QString& AName)
{
    switch (AEditType)
    {
    case setAdd: return QStringLiteral("添加") + AName;
    case setChange: return QStringLiteral("修改") + AName;
    case setRemove: return QStringLiteral("删除") + AName;
    }
    // Reached only by a value outside the three cases; the name then stands without a verb.
    return AName;
}

bool AttachDialog_CheckNumbers(QWidget* AForm, std::initializer_list<QLineEdit*> AEdits)
{
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(AForm, AEdits))
        return true;
    TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
    return false;
}

bool AttachDialog_CheckNotBlank(const QWidget* AForm, const QString& AText, const QString& AEmpty,
                                const QString& ADeleteName)
{
    if (!ABC_TextIsBlank(AText))
        return true;
    // Only a change dialog adds the hint about the delete button; in other dialogs the message is
    // AEmpty alone.
    TZvk4DialogMessages::Show(AForm->windowTitle().contains(QStringLiteral("修改"))
                                  ? AEmpty + QStringLiteral("\r\n\r\n如果想删除这个") + ADeleteName +
                                        QStringLiteral("，应当点击右侧的删除按钮.")
                                  : AEmpty);
    return false;
}

TQXColorBox* AttachDialog_MakeColorBox(QWidget* AParent)
{
    // The automatic colour is read from the current options when the box is made, so a later
    // change of options does not reach an existing box.
    const TColor autoColor = TQXGDIPlusCommon::GPColorToVCLColor(
        ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    auto* box = new TQXColorBox(AParent, true, true, autoColor);
    box->setObjectName(QStringLiteral("ColorBox"));
    return box;
}

void AttachDialog_SetColor(TQXColorBox* ABox, bool bAutoColor, TGPColor AColor)
{
    ABox->MySetColor(bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(AColor));
}

void AttachDialog_GetColor(const TQXColorBox* ABox, bool& bAutoColor, TGPColor& AColor)
{
    AColor = TQXGDIPlusCommon::VCLColorToGPColor(ABox->MyGetColor(bAutoColor));
}

TQXUpDown* AttachDialog_AddNumberRow(TZvk4ModalForm* AForm, QWidget* AParent, QGridLayout* AGrid, int ARow,
                                     const QString& AName, const QString& ACaption, QLineEdit*& AEdit,
                                     double AStep, int ADecimals, double AMin, double AMax)
{
    AEdit = MakeEdit(AParent, AName, 70);
    auto* label = new QLabel(ACaption, AParent);
    label->setObjectName(AName + QStringLiteral("_Label"));
    label->setBuddy(AEdit);
    QString arrowsName = AName;
    // The first three characters are replaced whatever they are, so AName needs a three-letter
    // prefix: "edtSize" gives "udSize".
    arrowsName.replace(0, 3, QStringLiteral("ud"));
    auto* arrows = new TQXUpDown(AParent, arrowsName, AEdit, AStep, ADecimals, AMin, AMax, true);
    arrows->setFixedSize(17, 22);
    for (QToolButton* arrow : {arrows->UpButton(), arrows->DownButton()})
    {
        // Removes the arrows' own click handling; otherwise a click would step without the form's
        // check, and step twice when the check passes.
        QObject::disconnect(arrow, &QToolButton::clicked, arrows, nullptr);
        const bool bDec = arrow == arrows->DownButton();
        // AForm is the context object, so the connection ends with the form. The pointers and bDec
        // are captured by value because the loop variables are gone when a click arrives.
        QObject::connect(arrow, &QToolButton::clicked, AForm,
                         [AForm, arrows, bDec]
                         {
                             if (AForm->Check())
                                 arrows->Step(bDec);
                         });
    }
    AGrid->addWidget(label, ARow, 0);
    AGrid->addWidget(AEdit, ARow, 1);
    AGrid->addWidget(arrows, ARow, 2, Qt::AlignLeft);
    return arrows;
}

QStringList AttachDialog_HighlightKeysHelp(const QString& AName)
{
    // Only this first line names the kind of symbol; the five shortcut lines are the same for each
    // caller.
    return {QStringLiteral("在扩展模式下，点击某个") + AName + QStringLiteral("，使其高亮(变成蓝底白字)，然后可使用如下快捷:"),
            QStringLiteral("(1) 上下左右方向键移动位置，加按Shift粗调."),
            QStringLiteral("(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."),
            QStringLiteral("(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."),
            QStringLiteral("(4) Alt+上下方向键调整大小. 加按Shift粗调."),
            QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")};
}
