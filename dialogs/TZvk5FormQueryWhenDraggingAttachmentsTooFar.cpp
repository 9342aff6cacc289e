/*
 * Asks the user how to settle a drag that took an attachment too far, and hands the answer back as
 * one integer. The constructor lays out a fixed-size form with a radio group, a read-only help
 * text and an OK button. The integer goes into the radio group through SetHMIFromInfo and comes
 * out through GetInfoFromHMI.
 */
#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TZvk5FormQueryWhenDraggingAttachmentsTooFar::TZvk5FormQueryWhenDraggingAttachmentsTooFar(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("警告：附属符号拖离关联符号太远！"));
    setFixedSize(500, 428);

    lblHint = new QLabel(QStringLiteral("警告：附属符号被拖离得距离关联符号太远！"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->move(16, 14);
    lblHint->adjustSize();

    // The position of each string is the number stored in Value, so reordering or inserting items
    // changes what callers receive. A Value of 2 selects the third string, the one that cancels
    // the move.
    rdgChoice = new TQXRadioGroup(this, QStringLiteral("rdgChoice"), QStringLiteral("选择处理方式"),
                                  {QStringLiteral("改变关联位置到最接近的音符       （ Alt）"),
                                   QStringLiteral("不改变关联位置 (不可跨页移动)    （Ctrl+Alt）"),
                                   QStringLiteral("取消本次移动操作")},
                                  1, QRect(16, 40, 468, 100));

    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    // The help text is broken into lines by hand, so wrapping is off to keep those breaks; the
    // empty strings in the list become blank lines between the numbered points.
    memHint->setLineWrapMode(QPlainTextEdit::NoWrap);
    memHint->setGeometry(16, 152, 468, 226);
    memHint->setPlainText(QStringList{
        QStringLiteral("1. 附属符号拖离关联符号太远，其副作用是容易在重新分行分页等"),
        QStringLiteral("过程当中出现排版错位，甚至超出页面。"), QString(),
        QStringLiteral("2. (扩展模式)按住Alt键并拖动附属符号时，将会自动实时改变关联位"), QStringLiteral("置到最近的音符。"),
        QString(), QStringLiteral("3. (扩展模式)同时按住Ctrl和Alt键并拖动附属符号时，无论拖离多远"),
        QStringLiteral("都不会弹出警告对话框(此时是不改变关联位置的)。"), QString(),
        QStringLiteral("4. (扩展模式)点击某个附属符号，再按Ctrl点击某个音符，就将高亮"),
        QStringLiteral("的附属符号关联到了指定的音符上面。"), QString(),
        QStringLiteral("5. 转调、变速、临时声部等符号的关联位置与播放效果密切相关。")}
                              .join(QLatin1Char('\n')));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(404, 390, 80, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TZvk5FormQueryWhenDraggingAttachmentsTooFar::SetHMIFromInfo(
    const TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo)
{
    // Value is used directly as the item index, with no range check here, so it should be 0, 1 or
    // 2.
    rdgChoice->SetItemIndex(AInfo.Value);
}

void TZvk5FormQueryWhenDraggingAttachmentsTooFar::GetInfoFromHMI(
    TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo) const
{
    AInfo.Value = rdgChoice->ItemIndex();
}

// A true result doesn't mean the move goes ahead: pressing OK on the third item returns true with
// Value 2, so the caller has to look at both.
bool ExecuteQueryWhenDraggingAttachmentsTooFar(TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo,
                                               QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormQueryWhenDraggingAttachmentsTooFar>(AInfo, AParent);
}
