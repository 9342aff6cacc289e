// Repeat barlines of several dots at the caret: the barline tool buttons and drop-down menu,
// and the multi-dot road of the barline dialog.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

namespace
{
// Built on the first call and then shared by the commands below, so that they all refuse with the
// same words.
const QString& StandardModeNoSelectionMessage()
{
    static const QString text = QStringLiteral("必须是标准模式，并且不能抹黑（不能有选区）.");
    return text;
}
} // namespace

// Decides between three roads by what stands at the caret. An existing barline is changed,
// whatever the new style; otherwise a multi-dot repeat or an ordinary barline is inserted.
bool TFormZvk4Main::Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(TZvk4BarlineStyle BarlineStyle_New,
                                                                             bool bIsMultiDots_New,
                                                                             bool MultiDots_bStart_New,
                                                                             int MultiDots_DotsCount_New)
{
    if (!CheckCaret_StandardMode(false))
    {
        ShowMessage(StandardModeNoSelectionMessage());
        return false;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The edit position is the symbol left of the caret, so a caret right after a barline changes
    // that barline and does not add a second one beside it.
    if (model->Basic_IsBarline(model->GetCaretEditPos()))
        return Operation_ChangeBarline_WithMultiDotsRepeat_Caret(BarlineStyle_New, bIsMultiDots_New,
                                                                 MultiDots_bStart_New, MultiDots_DotsCount_New);
    if (bIsMultiDots_New)
        return Operation_InsertMultiDotsRepeatBarline_Caret(MultiDots_bStart_New, MultiDots_DotsCount_New);
    return Operation_InsertOrReplaceBarline_Caret(BarlineStyle_New);
}

// Can be called directly as well as through the dispatcher above, so it checks the caret itself.
bool TFormZvk4Main::Operation_InsertMultiDotsRepeatBarline_Caret(bool bStart, int DotsCount)
{
    if (!CheckCaret_StandardMode(false))
    {
        ShowMessage(StandardModeNoSelectionMessage());
        return false;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // Insertion uses the position right of the caret, while changing uses the edit position. A
    // refusal by the model returns false without a message and leaves the text untouched.
    if (!model->CanInsertMultiDotsRepeatBarline(model->GetCaretRightPos(), bStart, DotsCount, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeBarline_WithMultiDotsRepeat_Caret(TZvk4BarlineStyle BarlineStyle_New,
                                                                     bool bIsMultiDots_New, bool MultiDots_bStart_New,
                                                                     int MultiDots_DotsCount_New)
{
    if (!CheckCaret_StandardMode(false))
    {
        ShowMessage(StandardModeNoSelectionMessage());
        return false;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const int barline = model->GetCaretEditPos();
    // The dispatcher has tested this already, but a direct caller may come with the caret
    // elsewhere.
    if (!model->Basic_IsBarline(barline))
    {
        ShowMessage(QStringLiteral("光标左侧必须是小节线."));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    if (!model->CanChangeBarline_WithMultiDotsRepeat(barline, BarlineStyle_New, bIsMultiDots_New, MultiDots_bStart_New,
                                                     MultiDots_DotsCount_New, items))
        return false;
    // The model has only collected the replacements up to here; this call is what writes them to
    // the text.
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
