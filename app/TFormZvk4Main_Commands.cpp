// The command pattern of the main window: the shared precondition checks with their
// messages, applying replacements, and the undo ring.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <QStringList>

#include <cmath>

namespace
{
// Lines joined with line breaks, ending with one.
QString JoinLines(const QStringList& ALines)
{
    // Every entry gets its own CRLF, so an empty string in the list yields a blank line: {"a", "",
    // "b"} becomes "a", an empty line, then "b" with a closing break.
    QString text;
    for (const QString& line : ALines)
        text += line + QStringLiteral("\r\n");
    return text;
}

const QString& ExtendModeHighlightHint()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for callers.
    static const QString text = JoinLines({QStringLiteral("请首先选中要操作的对象(通常是音符)."), QString(),
                                           QStringLiteral("扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.")});
    return text;
}
} // namespace

// --- preconditions -----------------------------------------------------------------------------------

bool TFormZvk4Main::CheckStandardMode(bool bShowMessage)
{
    // As in the checks below, bShowMessage only decides whether the user is told; the result is
    // the same either way, so a caller can probe quietly with false.
    if (EditMode_IsStandard(FEditMode))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("此操作必须在标准模式下进行."));
    return false;
}

bool TFormZvk4Main::CheckCaret_StandardMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The test for model must stay ahead of the calls through it. A missing model counts as a
    // failed check and shows the same message as a wrong mode or an existing selection.
    if (EditMode_IsStandard(FEditMode) && model && model->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("必须在标准模式，光标定位到操作对象的右侧(不能抹黑)，然后才能进行此操作."));
    return false;
}

bool TFormZvk4Main::CheckCaretAtNote_StandardMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The caret position is used directly as the index of a basic symbol: it names the symbol to
    // the left of the caret, which is why the message asks for the caret on the right side of the
    // note.
    if (EditMode_IsStandard(FEditMode) && model && model->Selection_IsEmpty() &&
        model->Basic_IsNote(model->GetCaretEditPos()))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("必须在标准模式，光标定位到要操作的音符的右侧(不能抹黑)，然后才能进行此操作."));
    return false;
}

bool TFormZvk4Main::CheckSelection_StandardMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (EditMode_IsStandard(FEditMode) && model && !model->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("必须在标准模式，抹黑若干音符，然后才能进行此操作."));
    return false;
}

bool TFormZvk4Main::CheckSelection_LayoutMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (EditMode_IsLayout(FEditMode) && model && !model->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("必须在排版模式，抹黑若干音符，然后才能进行此操作."));
    return false;
}

bool TFormZvk4Main::CheckSelection_StandardOrLayoutMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (EditMode_IsStandardOrLayout(FEditMode) && model && !model->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("必须在标准模式(或者排版模式)，抹黑若干音符，然后才能进行此操作."));
    return false;
}

// Finds the one symbol a command works on: the one left of the caret in standard mode, the
// highlighted one in extend mode. On true ABasicIndex is at least 0; on false it is negative.
bool TFormZvk4Main::CheckTargetBasicSymbol_CaretOrHighlight(bool bShowMessage, int& ABasicIndex)
{
    ABasicIndex = -1;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    if (EditMode_IsStandard(FEditMode))
    {
        if (model->Selection_IsEmpty())
        {
            // A negative position means there is no symbol to the left of the caret; control then
            // falls through to the message, just as if a selection existed.
            ABasicIndex = model->GetCaretEditPos();
            if (ABasicIndex >= 0)
                return true;
        }
        if (bShowMessage)
            ShowMessage(JoinLines({QStringLiteral("此操作的操作对象是光标左侧的音符，"),
                                   QStringLiteral("所以不能有选区存在(不要抹黑).")}));
        return false;
    }
    if (EditMode_IsExtend(FEditMode))
    {
        if (model->Highlight_IsBasic())
        {
            ABasicIndex = model->Highlight_GetBasicIndex();
            if (ABasicIndex >= 0)
                return true;
        }
        if (bShowMessage)
            ShowMessage(JoinLines({QStringLiteral("请首先选中要操作的对象(通常是音符)."), QString(),
                                   QStringLiteral("扩展模式，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.")}));
        return false;
    }
    // Any mode that is neither standard nor extend fails here without a message, even when
    // bShowMessage is true.
    return false;
}

bool TFormZvk4Main::CheckHighlightedBasicSymbol_ExtendMode(bool bShowMessage, int& ABasicIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Set before the mode is checked, so ABasicIndex may hold a usable-looking index although the
    // method returns false. Callers must go by the return value; without a model it is -1.
    ABasicIndex = model ? model->Highlight_GetBasicIndex() : -1;
    if (EditMode_IsExtend(FEditMode) && model && model->Highlight_IsBasic())
        return true;
    if (bShowMessage)
        ShowMessage(ExtendModeHighlightHint());
    return false;
}

bool TFormZvk4Main::CheckHighlightedAttachment_ExtendMode(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (EditMode_IsExtend(FEditMode) && model && model->Highlight_IsAttach())
        return true;
    if (bShowMessage)
        ShowMessage(JoinLines(
            {QStringLiteral("此操作要求先选中要操作的对象。方法是切换到扩展模式，鼠标点击要操作的符号(比如弧线、房子、文字、"
                            "指法符号等)，使之变成蓝底白字，俗称高亮."),
             QString(),
             QStringLiteral("将某个符号高亮之后，就可以对它进行各种操作了，比如：鼠标拖动、按键移动、调整大小、复制粘贴等等。")}));
    return false;
}

bool TFormZvk4Main::CheckHighlightedLyric(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // A wrong mode or a missing model fails silently. The message appears only in extend mode,
    // when something other than a lyric, or nothing, is highlighted. The note and chord checks
    // below follow the same scheme.
    if (!EditMode_IsExtend(FEditMode) || !model)
        return false;
    if (model->Highlight_IsLyric())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("此操作要求必须先点击高亮要操作的歌词."));
    return false;
}

bool TFormZvk4Main::CheckHighlightedNote(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsExtend(FEditMode) || !model)
        return false;
    if (model->Highlight_IsNote())
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("此操作要求必须先点击高亮要操作的音符."));
    return false;
}

bool TFormZvk4Main::CheckHighlightedChord(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsExtend(FEditMode) || !model)
        return false;
    // The index is asked for only once the highlight is known to be a note, so Basic_IsChord is
    // not called with the index of some other kind of highlight.
    if (model->Highlight_IsNote() && model->Basic_IsChord(model->Highlight_GetBasicIndex()))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦."));
    return false;
}

// Has no quiet variant: a failure always shows the message, and a missing model counts as an empty
// document.
bool TFormZvk4Main::CheckDocNotEmpty()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (model && !model->IsEmpty_All())
        return true;
    ShowMessage(QStringLiteral("文档是空的."));
    return false;
}

bool TFormZvk4Main::AddArc_Check(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const TQXRange r = model->Selection_GetBasicRange();
    // No selection passes, since there are no ends to test. Otherwise only the two end symbols
    // must be notes; with a range from 4 to 7, symbols 5 and 6 are not looked at. The edit mode is
    // not checked either.
    if (r.IsInvalidOrEmpty() || (model->Basic_IsNote(r.StartIndex) && model->Basic_IsNote(r.GetEndIndex())))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("选区两端必须都是音符才能操作."));
    return false;
}

// Uses two limits on the size of the gap, ignoring its sign: below 0.25 it warns, at 0.125 or
// below it also refuses. So 0.3 passes quietly, 0.2 shows the message but still returns true, and
// 0.1 shows it and returns false.
bool TFormZvk4Main::CheckGlobalLineGap(bool bShowMessage)
{
    const float gap = std::fabs(DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score);
    if (bShowMessage && gap < 0.25f)
        ShowMessage(QStringLiteral("目前的全局行距过小(%1)，将会导致调整光标行距时效果不明显甚至无效果.\r\n"
                                   "建议增大全局行距到至少%2。\r\n\r\n在菜单“编辑-->设置垂直定位”当中可以查看和修改全局行距.")
                        .arg(QString::number(double(gap), 'f', 2), QString::number(0.25, 'f', 2)));
    return gap > 0.125f;
}

void TFormZvk4Main::ShowOperationFailedHint(const QString& AMessage)
{
    ShowMessage(AMessage);
}

// --- applying a command ------------------------------------------------------------------------------

bool TFormZvk4Main::ApplyReplaceItems(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4Selection* ANewSelection,
                                      const TrecZvk4Highlight* ANewHighlight, bool bScrollToCaretVisible,
                                      bool bAddUndoItem)
{
    // Leaving here also skips ANewSelection and ANewHighlight, so a call with no replacements
    // cannot be used just to move the selection.
    if (!FABCSynRichEdit || ABC_TextReplaceItems_IsEmpty(AItems))
        return false;
    const bool bChanged = FABCSynRichEdit->ReplaceText(AItems);
    // Selection and highlight go into the model's state, which the recompile carries over.
    if (ANewSelection)
        SetSelection(*ANewSelection);
    if (ANewHighlight)
        SetHighlight(*ANewHighlight);
    // Replacements that write what is already there change nothing and take no undo step.
    if (!bChanged)
    {
        // The selection and highlight set above still have to be shown. The false returned next
        // means that the text did not change, not that nothing happened.
        Redraw_Fast(bScrollToCaretVisible);
        return false;
    }
    Redraw(bScrollToCaretVisible);
    // Runs after the replacement and the new selection, so the stored item describes the state
    // after the edit, not before it. A caller passing false can make several replacements and then
    // store a single step itself.
    if (bAddUndoItem)
        UndoRedo_AddItem();
    return true;
}

// --- undo ------------------------------------------------------------------------------------------

void TFormZvk4Main::UndoRedo_AddItem()
{
    if (!FUndoRedoBuffer || !FABCSynRichEdit)
        return;
    TrecZvk4UndoRedoItem item;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // These defaults are what gets stored when there is no model; the text is recorded all the
    // same.
    TrecZvk4Selection selection;
    selection.SetToDefault();
    TrecZvk4Highlight highlight;
    TrecZvk4WithinSymbolEditStatusInfo within;
    if (model)
    {
        selection = model->Selection_Get();
        highlight = model->Highlight_Get();
        within = model->InternalStatus.WithinSymbolEditStatusInfo;
    }
    item.Initialize(FABCSynRichEdit->GetABCBufferText(), selection, highlight, within);
    // The item is a local, so the pointer is good only for the duration of this call.
    FUndoRedoBuffer->PutItem(&item);
    CrashSave_Prepare();
}

bool TFormZvk4Main::Operation_Undo()
{
    if (FUndoRedoBuffer)
        FUndoRedoBuffer->Undo();
    // True even without a buffer, so the result does not tell whether anything was undone.
    // Operation_Redo behaves alike.
    return true;
}

bool TFormZvk4Main::Operation_Redo()
{
    if (FUndoRedoBuffer)
        FUndoRedoBuffer->Redo();
    return true;
}

// Puts a stored state back in a fixed order: text first, then caches and fonts, a full redraw, and
// only then selection and highlight, whose positions belong to the restored text.
void TFormZvk4Main::UndoRedo_Execute(const TrecZvk4UndoRedoItem* APUndoRedoItem)
{
    if (!APUndoRedoItem || !FABCSynRichEdit)
        return;
    // The slot may change while the text is restored: work on a copy.
    const TrecZvk4UndoRedoItem item = *APUndoRedoItem;
    FABCSynRichEdit->SetLinesText(item.ABCText);
    // Restoring marks the document as modified, even if the text happens to equal what was last
    // saved.
    FABCSynRichEdit->MyUpdateModifiedStatus(true);
    CrashSave_Prepare();
    // Cleared before the redraw, so that it does not work with entries left from the replaced
    // text.
    ABC_CachedDics_ClearAll(true);
    // Fonts the restored text no longer names go back to their defaults.
    FontUsage_SetAllToDefault();
    Redraw(false);
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    // Standard mode takes back both selection and highlight, extend mode only the highlight. In
    // other modes neither is restored, and the within-symbol state and the status bar are left
    // alone too.
    if (EditMode_IsStandard(FEditMode))
    {
        model->Selection_Set(item.Selection);
        model->Highlight_Set(item.Highlight);
    }
    else if (EditMode_IsExtend(FEditMode))
    {
        model->Highlight_Set(item.Highlight);
    }
    else
    {
        Redraw_Fast(false);
        return;
    }
    model->InternalStatus.WithinSymbolEditStatusInfo = item.WithinSymbolEditStatusInfo;
    model->WithinSymbolEdit_UpdataSymbolStatus(item.WithinSymbolEditStatusInfo.bEnable);
    // The earlier Redraw ran before the selection, highlight and within-symbol state were put
    // back, so a second pass is needed to show them.
    Redraw_Fast(false);
    UpdateStatusBar_CartePosInfo();
}
