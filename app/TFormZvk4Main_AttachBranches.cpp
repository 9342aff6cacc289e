// Commands on a highlighted temporary voice: its spacing by a preset and its check against
// where it stands.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk5AttachBranchCheckResult.h"

namespace
{

// A plain char literal that is decoded with fromUtf8 at each use, so its bytes must be UTF-8. It
// closes the messages of a finished check, but not the one of a failed check.
const char* const cCheckNote = "注意：检测之前，务必让临时声部的第一个音符对齐主声部的相应位置。";

} // namespace

bool TFormZvk4Main::Operation_AttachBranch_UpdateAllAW_Highlight(TZvk4HorzSpacingFavorites AHorzSpacingFavorites)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    // The computation fills both the items and a highlight; this command uses just the items.
    if (!model->AttachBranch_CanUpdateAllAW_Highlight(AHorzSpacingFavorites, items, highlight))
        return false;
    // A cleared highlight is passed on purpose: a null pointer would keep the present highlight,
    // while this one drops it along with the edit.
    highlight.Clear();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Three outcomes: no result gives false, while a repaired voice and a voice with nothing to repair
// both give true. Callers that must tell the last two apart can't do it by the return value. No
// mode is tested here.
bool TFormZvk4Main::Operation_AttachBranch_Check(int AAttachBranch, bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk5AttachBranchCheckResult result;
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->AttachBranch_Check(AAttachBranch, result, item))
    {
        if (bShowMessage)
            ShowMessage(QStringLiteral("对该临时声部进行了检测，检测失败(无结果)。"));
        return false;
    }
    // A valid item is the sign that the check wants a repair; an invalid one means the text stays
    // untouched.
    if (!item.IsInvalid())
    {
        TZvk4ABCTextReplaceItems items{item};
        ApplyReplaceItems(items, nullptr, nullptr, false);
        // Each arg call fills the lowest marker left, so the order of the calls must follow %1 to
        // %5. The beat position is stored in halves of the unit shown: 3 is printed as 1.50, and
        // the float divisor keeps that half.
        if (bShowMessage)
            ShowMessage(QStringLiteral("对该临时声部进行了检测，已发现可疑问题并予以修正。\r\n修正后的参数分别是：\r\n"
                                       "关联符号：%1, 初始节拍位置：%2, 初始拍号：%3/%4\r\n\r\n%5")
                            .arg(result.AttachTo_NewValue)
                            .arg(QString::number(result.InitBeatPos_NewValue_8th / 2.0f, 'f', 2))
                            .arg(result.InitMeter_NewValue.FenZi)
                            .arg(result.InitMeter_NewValue.FenMu)
                            .arg(QString::fromUtf8(cCheckNote)));
        return true;
    }
    if (bShowMessage)
        ShowMessage(QStringLiteral("对该临时声部进行了检测，没有发现可疑问题。\r\n\r\n") + QString::fromUtf8(cCheckNote));
    return true;
}

bool TFormZvk4Main::Operation_CheckAttachBranch_Highlight()
{
    if (!CheckHighlightedAttachment_ExtendMode(false))
        return false;
    // The check above must pass first, as the model is dereferenced here without a test of its
    // own.
    return Operation_AttachBranch_Check(GetSimpleBuffer()->Highlight_GetAttachIndex(), true);
}

bool TFormZvk4Main::Operation_InlineEditAttachBranch(TZvk4InlineChangeAction Action)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->Highlight_IsAttachBranch() || !model->CanInlineEditAttachBranch_Highlight(Action, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    // The highlight is copied before the edit and handed back with it, so the same voice stays
    // highlighted and the next inline step finds it again.
    const TrecZvk4Highlight same = model->Highlight_Get();
    return ApplyReplaceItems(items, nullptr, &same, false);
}

// Needs a highlighted chord. The hiding and the new temporary voice come as one list of items and
// are applied in a single call.
bool TFormZvk4Main::Operation_HideAndConvertToAttachBranch_Highlight()
{
    if (!CheckHighlightedChord(true))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (!GetSimpleBuffer()->CanHideAndAddAttachBranch_Highlight(items, highlight))
        return false;
    highlight.Clear();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight()
{
    if (!CheckHighlightedAttachment_ExtendMode(false))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (!GetSimpleBuffer()->CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(items, highlight))
        return false;
    // Cleared for the same reason as in the other conversions: the highlight is dropped with the
    // edit rather than kept on the converted voice.
    highlight.Clear();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}
