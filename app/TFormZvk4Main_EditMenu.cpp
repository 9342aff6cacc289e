// The edit menu: undo, the clipboard by page and mode, and the document-setting dialogs.

#include "app/TFormZvk4Main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>

void TFormZvk4Main::CreateEditMenu()
{
    // The window is the menu's parent and deletes it; the menu in turn owns the actions it
    // creates.
    auto* edit = new QMenu(QStringLiteral("编辑(&E)"), this);
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Right after the file menu.
    QAction* before = nullptr;
    const QList<QAction*> bar = menuBar()->actions();
    // Stopping one short of the end keeps bar[i + 1] valid. With the file menu followed by
    // another, that other becomes before and the edit menu lands between them. If the file menu is
    // last or not there, before stays null and insertMenu appends, which for a last file menu is
    // still right after it.
    for (int i = 0; i + 1 < bar.size(); ++i)
        if (FMenuFile && bar[i] == FMenuFile->menuAction())
            before = bar[i + 1];
    menuBar()->insertMenu(before, edit);

    // Undo and redo already exist as members and are only renamed and placed here, so they must be
    // created before this method is called.
    FActionUndo->setText(QStringLiteral("撤消"));
    FActionRedo->setText(QStringLiteral("恢复"));
    edit->addAction(FActionUndo);
    edit->addAction(FActionRedo);
    edit->addSeparator();

    // Ctrl+C stays with the key handling, which tells a held key from one sent by another program.
    struct Item
    {
        // Becomes the action's object name through fromLatin1, so it has to stay within Latin-1,
        // unlike the visible text.
        const char* Name;
        QString Text;
        QKeySequence Key;
        std::function<void()> Run;
    };
    // The array order is the menu order. An empty key sequence means that the entry gets no
    // shortcut from this menu.
    const Item clipboard[] = {
        {"mnuSelectAll", QStringLiteral("全选"), QKeySequence(Qt::CTRL | Qt::Key_A), [this]() { Operation_SelectAll(); }},
        {"mnuCopy", QStringLiteral("复制"), QKeySequence(), [this]() { Operation_Clipboard_Copy(true); }},
        {"mnuCut", QStringLiteral("剪切"), QKeySequence(Qt::CTRL | Qt::Key_X), [this]() { Operation_Clipboard_Cut(); }},
        {"mnuPaste", QStringLiteral("粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V), [this]() { Operation_Clipboard_Paste(); }},
        {"mnuDelete", QStringLiteral("删除"), QKeySequence(),
         [this]()
         {
             // The mode is read when the entry is clicked, not when the menu is built, so one
             // entry serves all three modes. In a mode without a case nothing is deleted.
             switch (EditMode())
             {
             case emStandard: Operation_Delete_StandardMode(false); break;
             case emExtend: Operation_Delete_ExtendMode(); break;
             case emPage: Operation_Delete_PageMode(); break;
             default: break;
             }
         }},
    };
    const Item settings[] = {
        {"mnuSetupPaper", QStringLiteral("设置页面…"), QKeySequence(), [this]() { Operation_SetupPaper(); }},
        // F11 reaches the title dialog through the key handling.
        {"mnuSetupTitle", QStringLiteral("设置标题…"), QKeySequence(), [this]() { Operation_EditTitleBlock(-1); }},
        {"mnuEditTextFonts", QStringLiteral("设置文本字体…"), QKeySequence(Qt::CTRL | Qt::Key_F5),
         [this]() { Operation_EditTextFonts(0); }},
        {"mnuEditNoteFonts", QStringLiteral("设置音符字体…"), QKeySequence(Qt::CTRL | Qt::Key_F6),
         [this]() { Operation_EditNoteFonts(); }},
        {"mnuEditNoteHorzSpacing", QStringLiteral("设置水平定位…"), QKeySequence(Qt::CTRL | Qt::Key_F7),
         [this]() { Operation_EditOptions_HorzSpacing(); }},
        {"mnuEditOptionsParam_VertSpacing_Note", QStringLiteral("设置垂直定位…"), QKeySequence(Qt::CTRL | Qt::Key_F8),
         [this]() { Operation_EditOptions_VertSpacing(); }},
        {"mnuEditOptionsParam_Arc", QStringLiteral("设置弧线…"), QKeySequence(), [this]() { Operation_EditOptions_Arc(); }},
        {"mnuEditOptionsParam_Chord", QStringLiteral("设置和弦…"), QKeySequence(),
         [this]() { Operation_EditOptions_Chord(); }},
        {"mnuEditOptionsParam_Accomp", QStringLiteral("设置过门…"), QKeySequence(),
         [this]() { Operation_EditOptions_Accomp(); }},
        {"mnuEditOptionsParam_DrumPitchChar", QStringLiteral("设置锣鼓经…"), QKeySequence(),
         [this]() { Operation_EditOptions_DrumPitchChar(); }},
        {"mnuEditOptionsParam_Lyric", QStringLiteral("设置歌词…"), QKeySequence(),
         [this]() { Operation_EditOptions_Lyric(); }},
        {"mnuEditOptionsParam_FitFactor", QStringLiteral("设置撑满算法…"), QKeySequence(),
         [this]() { Operation_EditOptions_FitFactor(); }},
        {"mnuEditOptionsParam_SpecialMeter", QStringLiteral("设置特殊拍子…"), QKeySequence(),
         [this]() { Operation_EditOptions_SpecialMeter(); }},
    };
    // Captures the menu pointer by value and is shared by both arrays and the single template
    // entry at the end.
    auto add = [this, edit](const Item& AItem)
    {
        QAction* action = edit->addAction(AItem.Text);
        action->setObjectName(QString::fromLatin1(AItem.Name));
        if (!AItem.Key.isEmpty())
            action->setShortcut(AItem.Key);
        // connect keeps its own copy of Run, so the entry works on after the local arrays are
        // gone. The lambdas hold nothing but this, and naming this as the context ends the
        // connection when the window is destroyed. Run takes no argument, so the signal's checked
        // flag is dropped.
        connect(action, &QAction::triggered, this, AItem.Run);
    };
    for (const Item& item : clipboard)
        add(item);
    edit->addSeparator();
    for (const Item& item : settings)
        add(item);
    edit->addSeparator();
    // The item is a temporary that lives only for this call, which is enough because add copies
    // what it needs into the action and the connection.
    add({"mnuApplyMobileVertScreenTemplate", QStringLiteral("使用手机竖屏模板"), QKeySequence(),
         [this]() { Operation_ApplyTemplate_MobileVertScreen(); }});
}
