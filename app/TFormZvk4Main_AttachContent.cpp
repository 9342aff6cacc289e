// The main window's commands that add a bar number or a vertical wave line, step what a
// highlighted attached text or extend symbol shows.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"


namespace
{
using TStepComputation = bool (TZvk4SimpleBuffer::*)(bool, TrecZvk4ABCTextReplaceItem&) const;
} // namespace

// Works on the highlighted note. The computation delivers a text replacement and the highlight to
// show afterwards, and both go to ApplyReplaceItems together.
bool TFormZvk4Main::Operation_AddVertWaveline_Highlight()
{
    if (!CheckHighlightedNote(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model || !model->CanAddVertWaveline_Highlight(item, highlight))
        return false;
    // ApplyReplaceItems takes a list, so the single item is wrapped in one.
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Works at the caret of the standard mode, unlike the wave line, which needs a highlighted note.
// With no highlight of its own to set, it passes null.
bool TFormZvk4Main::Operation_AddBarNumber_Caret()
{
    if (!CheckCaret_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanAddBarNumber_Caret(item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Replaces the first character of the highlighted extend symbol by its neighbour, bPrevChar giving
// the direction. The mode isn't tested here, unlike in RunContentStep; the computation alone
// decides whether the step is possible.
bool TFormZvk4Main::Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanEditAttachExtend_ChangeFirstChar_Highlight(bPrevChar, item))
        return false;
    // With bOnlyCalc a caller learns whether the step is possible: the item has been computed but
    // is dropped, and the text stays as it is.
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- content steps -------------------------------------------------------------------------------

namespace
{
// Extend mode only; the highlight stays where it is.
bool RunContentStep(TFormZvk4Main& AForm, TStepComputation AStep, bool bDecrease)
{
    // Shared body of the content steps below: it tests model and mode, runs the computation it was
    // given and applies the single item. There is no calculation-only road, so a step that
    // succeeds has changed the text.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(AForm.EditMode()))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // The member pointer is to a const method, so the computation can only describe the change in
    // the item; the text changes in ApplyReplaceItems. False means there is no step to make, and
    // nothing is applied.
    if (!(model->*AStep)(bDecrease, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
}
} // namespace

bool TFormZvk4Main::Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease)
{
    // The member pointer is the only thing that ties this command to bar numbers; a new kind of
    // step needs a computation of the same signature and a wrapper like this one.
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_BarNumber_Highlight, bDecrease);
}

bool TFormZvk4Main::Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease)
{
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_ChordName_Highlight, bDecrease);
}

bool TFormZvk4Main::Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease)
{
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar_Highlight,
                          bDecrease);
}

bool TFormZvk4Main::Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease)
{
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_NoteWithCircle_Highlight, bDecrease);
}

bool TFormZvk4Main::Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease)
{
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_PureNote_Highlight, bDecrease);
}

bool TFormZvk4Main::Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease)
{
    return RunContentStep(*this, &TZvk4SimpleBuffer::CanChangeAttachText_PureNote_Highlight, bDecrease);
}
