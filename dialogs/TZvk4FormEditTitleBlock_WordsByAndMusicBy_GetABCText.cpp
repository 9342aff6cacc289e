/*
 * Adapts the shared ABC-text dialog to the words-and-music credits. The constructor hands the base
 * its caption, ready formats, hint lines and title item kind, and the key handler adds one
 * shortcut before passing the other keys to the base.
 */
#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"

#include <QKeyEvent>

TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(
    QWidget* AParent)
    : TZvk4FormEditTitleBlock_GetABCTextBase(AParent, QStringLiteral("编辑词曲作者"),
                                             TitleBlockBuilder_WordsByAndMusicByFormats(),
                                             {QStringLiteral("可在上述文字框当中直接输入或者修改所"),
                                              QStringLiteral("需的ABC代码。"), QString(),
                                              QStringLiteral("按F1可在光标处插入全角空格。")},
                                             tbitWordsByAndMusicBy, 360)
{
}

void TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::keyPressEvent(QKeyEvent* AEvent)
{
    // The modifiers must be none at all, so Shift+F1 or Ctrl+F1 still reaches the base.
    if (AEvent->key() == Qt::Key_F1 && AEvent->modifiers() == Qt::NoModifier)
    {
        // Inserting replaces any selected text; otherwise the space lands at the caret, even when
        // the focus is on another control.
        ledFinalText->insert(QStringLiteral("　"));
        AEvent->accept();
        return;
    }
    TZvk4FormEditTitleBlock_GetABCTextBase::keyPressEvent(AEvent);
}

bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy& AInfo,
                                                        QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(AInfo, AParent);
}
