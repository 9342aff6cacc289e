// Play marks of the main window: one added on a note of the first part through the builder
// dialog, and the marks of the selection (or of the document) listed or deleted.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"

namespace
{

// When YesNoHook is set it answers in place of the message box, so a caller can decide without a
// window being shown; both get the same text and title.
bool AskYesNo(const QString& AText, const QString& ATitle)
{
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, ATitle)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, ATitle);
}

// The text is built at the first call and kept for the life of the program, so the returned
// reference stays valid.
const QString& DeleteAllNote()
{
    static const QString text = QStringLiteral("是否继续？\r\n\r\n注：播放窗口，选项按钮，识别元素当中去掉“播放记号”的勾选，可以在播放时忽略播放记号。");
    return text;
}

} // namespace

// The target symbol is checked first, then the part, then the note, and the dialog opens after all
// three pass, so nobody fills it in for a mark that has no place. Cancelling it returns false with
// the text untouched.
bool TFormZvk4Main::Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model->IsFirstPartFromMBasicIndex(target))
    {
        ShowMessage(QStringLiteral("添加播放记号操作失败：\r\n播放记号只能添加到第1声部当中。"));
        return false;
    }
    // At a barline or text the mark goes on the next note of the line.
    const int note = model->Basic_FindNextNote(target);
    // Two cases fail here: a negative index, when no note follows, and a note found on another
    // line than the target.
    if (note < 0 || !model->Line_IsAtSameLine_FromBasicIndex(target, note))
    {
        ShowMessage(QStringLiteral("添加播放记号操作失败：\r\n播放记号必须添加到音符(不能添加到括号、小节线、文字)。\r\n"
                                   "换句话说：光标左侧必须是音符(或者高亮的必须是音符)。"));
        return false;
    }
    TrecFormInfo_GetComplexPlaySymbolABCText info;
    info.SetToDefault();
    if (!ExecuteGetComplexPlaySymbolABCText(info, this))
        return false;
    // The dialog ran the event loop: ask the model again.
    model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // CanAddAttachText_FromBasic fills the replace item; the text itself changes in
    // ApplyReplaceItems below.
    if (!model->CanAddAttachText_FromBasic(note, info.ABCText, model->GetNewAttachPosCoefForAddComplexPlaySymbol(note),
                                           item, false, 0.0f, fuAttachText1, TZvk4AttachmentsOcupyTypes(), 1.0f, 1.0f,
                                           true, MakeGPColor(255, 0, 0, 0), jdoNormal))
        return false;
    TrecZvk4Highlight highlight;
    // In extend mode the highlight for the added attachment goes along with the replacement; in
    // other modes a null pointer is passed.
    const bool bExtend = EditMode_IsExtend(FEditMode);
    if (bExtend)
        highlight = model->GetNewHighlightForAddAttachments();
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, bExtend ? &highlight : nullptr, false);
}

bool TFormZvk4Main::ComplexPlay_ShowInfo()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    int count = 0;
    QString info;
    if (!model->ComplexPlay_GetAllInfo(model->GetBasicIndexRangeFromSelection(true), count, info))
    {
        ShowMessage(QStringLiteral("没有找到播放记号."));
        return false;
    }
    ShowMessage(info);
    return true;
}

bool TFormZvk4Main::Operation_ComplexPlay_DeleteAll()
{
    if (!CheckStandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // The range is taken once, so that the marks counted for the question and the marks deleted
    // after it come from the same indexes.
    const TQXRange range = model->GetBasicIndexRangeFromSelection(true);
    int count = 0;
    QString info;
    if (!model->ComplexPlay_GetAllInfo(range, count, info))
    {
        ShowMessage(QStringLiteral("没有找到播放记号！"));
        return false;
    }
    // The count goes into %1 before the note is appended, so a count of 3 reads "总共有3个" and the
    // note's own text takes no part in the substitution.
    const QString question = (model->Selection_IsEmpty() ? QStringLiteral("即将删除所有的播放记号(总共有%1个)！\r\n\r\n")
                                                          : QStringLiteral("即将删除选区内的播放记号(总共有%1个)！\r\n\r\n"))
                                 .arg(count) +
                             DeleteAllNote();
    if (!AskYesNo(question, QStringLiteral("询问")))
        return false;
    // The question may run an event loop, so the model is fetched and checked again before it is
    // used.
    model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    int deleted = 0;
    // The replacement is applied after the model has agreed to the deletion; the closing message
    // reports the number filled in here, not the count shown in the question.
    if (!model || !model->ComplexPlay_CanDeleteAll(range, true, items, deleted) ||
        !ApplyReplaceItems(items, nullptr, nullptr, false))
    {
        ShowMessage(QStringLiteral("删除播放记号操作失败."));
        return false;
    }
    ShowMessage(QStringLiteral("删除了%1个播放记号.").arg(deleted));
    return true;
}
