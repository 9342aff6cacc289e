// Ocarina fingerings on notes: the automatic glyphs of the selection (or the whole score), a
// hand-made fingering, their steps, colour and removal, and the ocarina window's messages.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/ZvkMainFormMessages.h"

namespace
{

// Where a fingering hangs: below the note, clear of its dots and beams and of the key above the line.
const TGPPointF cTaoDiOffsetCoef(0.0f, 2.6f);

} // namespace

// Hangs a hand-made fingering on one note. Standard mode takes the note from the caret and extend
// mode from the highlight, after which both share the same steps. The note is checked before the
// dialog opens, so the user does not design a fingering that has no place to go.
bool TFormZvk4Main::Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    int note = -1;
    if (EditMode_IsStandard(FEditMode))
    {
        note = model->GetBasicIndexOfCaret();
        if (!model->Selection_IsEmpty() || !model->Basic_IsNote(note))
        {
            ShowMessage(QStringLiteral("此操作要求不能有选区(必须有光标在闪烁)，并且光标左侧必须是音符."));
            return false;
        }
    }
    else if (EditMode_IsExtend(FEditMode))
    {
        note = model->Highlight_GetBasicIndex();
        if (note < 0 || !model->Basic_IsNote(note))
        {
            ShowMessage(QStringLiteral("此操作要求必须有高亮，并且高亮的必须是音符."));
            return false;
        }
    }
    else
    {
        ShowMessage(QStringLiteral("此操作要求必须在标准模式(或者扩展模式)."));
        return false;
    }
    TrecFormInfo_EditCustomTaoDiSymbol info;
    info.SetToDefault();
    // Cancelling ends silently, unlike the failed checks above, which each tell the user what is
    // missing.
    if (!ExecuteEditCustomTaoDiSymbol(info, this))
        return false;
    TrecZvk4SymbolAttachText rec;
    rec.SetABCTextFromEscapedText(info.Value.ToABCText(true));
    TrecZvk4ABCTextReplaceItem item;
    // An empty fingering is turned away before the model is asked, so no attached text without
    // content is created.
    if (rec.TextIsEmpty() || !model->CanAddAttachText_FromSymbolRec(rec, note, cTaoDiOffsetCoef, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Adds fingerings to the selected notes as one edit. Partial success is possible: if 2 of 10 notes
// are out of range, the others can still get theirs, the message names the 2, and the result is
// true.
bool TFormZvk4Main::Operation_TaoDi_Add_FromSelection_Auto(TZvk4TaoDiStyle AStyle, TZvk4TaoDiFinger AFinger)
{
    if (!CheckStandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (AStyle != tds12Holes)
    {
        ShowMessage(QStringLiteral("自动添加指法只支持12孔陶笛. 6孔陶笛和3管陶笛请使用“添加自定义指法”(支持12孔和3管)."));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    int outOfRange = 0;
    const bool bAdded = model->CanAddTaoDi_FromRange_Auto(model->GetBasicIndexRangeFromSelection(true), AStyle, AFinger, items, outOfRange);
    if (bAdded)
    {
        // The selection is handed back with the edit, so that a following size, move or colour
        // step works on the same notes.
        const TrecZvk4Selection selection = model->Selection_Get();
        ApplyReplaceItems(items, &selection, nullptr, false);
    }
    // Tested apart from bAdded, so the user also hears about notes out of range when nothing could
    // be added.
    if (outOfRange > 0)
        ShowMessage(QStringLiteral("有%1个音符超出了12孔陶笛的音域(A4到F6)，没有添加指法.").arg(outOfRange));
    return bAdded;
}

// Shared by size, move, rotate and mirror steps. AAction tells the model which, and the model
// returns the selection to keep.
bool TFormZvk4Main::Operation_TaoDi_Change_FromSelection(TZvk4InlineChangeAction AAction)
{
    if (!CheckStandardMode(true))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!GetSimpleBuffer()->CanChangeTaoDi_FromSelection(AAction, items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

// Refuses silently in other modes. The message for the user comes from MyWM_TaoDiColorButtonClick,
// which tests the mode first.
bool TFormZvk4Main::Operation_TaoDi_Color_FromSelection(TGPColor NewColor)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanChangeTaoDiColor_FromSelection(NewColor, items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_TaoDi_Delete_FromSelection()
{
    if (!CheckStandardMode(true))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!GetSimpleBuffer()->CanDeleteTaoDi_FromSelection(items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_TaoDi_ToggleAlternativeUnicode_Highlight()
{
    if (!CheckHighlightedAttachment_ExtendMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    // Tells two failures apart: still negative means that the symbol is no fingering, while 0 or
    // more means a fingering without an alternative.
    int alternative = -1;
    if (!model->CanToggleTaoDiAlternativeUnicode_FromAttachIndex(model->Highlight_GetAttachIndex(), item, alternative))
    {
        ShowMessage(alternative < 0 ? QStringLiteral("操作失败：非陶笛指法符号！")
                                    : QStringLiteral("操作失败：该陶笛指法无替代指法."));
        return false;
    }
    TZvk4ABCTextReplaceItems items{item};
    // Passing the current highlight back keeps the fingering highlighted, so a repeated call can
    // go on to its next alternative.
    const TrecZvk4Highlight highlight = model->Highlight_Get();
    ApplyReplaceItems(items, nullptr, &highlight, false);
    ShowMessage(QStringLiteral("已经成功更换了陶笛指法. 新的指法序号为：%1\r\n\r\n"
                               "指法序号含义：0-->默认指法    1-->替代指法1    2-->替代指法2")
                    .arg(alternative));
    return true;
}

// --- the ocarina window --------------------------------------------------------------------------

void TFormZvk4Main::MyWM_TaoDiToolButtonClick(qint64 wParam, qint64 lParam)
{
    // The order is bound to the button codes: 2 picks the first entry, enlarging, and 7 the last,
    // mirroring. Moving an entry changes what a button does.
    static constexpr TZvk4InlineChangeAction cSteps[] = {aticaSizeXY_Enlarge_Small, aticaSizeXY_Narrow_Small,
                                                         aticaMoveUp_Small,         aticaMoveDown_Small,
                                                         aticaRotate180,            aticaMirror};
    if (wParam == 0)
    {
        // lParam packs two values as finger * 256 + style. For example, 258 gives style 2 and
        // finger 1.
        const qint64 style = lParam % 256;
        const qint64 finger = lParam / 256;
        // Both parts are checked before the casts to the enums. A negative lParam fails too, since
        // % and / keep its sign: -1 gives style -1, and -256 gives finger -1.
        if (style >= 0 && style <= tds3Tubes && finger >= 0 && finger <= tdfG4)
            Operation_TaoDi_Add_FromSelection_Auto(TZvk4TaoDiStyle(style), TZvk4TaoDiFinger(finger));
    }
    else if (wParam == 1)
        Operation_TaoDi_Delete_FromSelection();
    else if (wParam >= 2 && wParam <= 7)
        Operation_TaoDi_Change_FromSelection(cSteps[wParam - 2]);
    else if (wParam == 8)
        Operation_TaoDi_ToggleAlternativeUnicode_Highlight();
    else if (wParam == 9)
        Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight();
}

void TFormZvk4Main::MyWM_TaoDiColorButtonClick(qint64 /*wParam*/, qint64 lParam)
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("必须在标准模式下操作."));
        return;
    }
    // lParam carries the colour value itself, and wParam is not used.
    Operation_TaoDi_Color_FromSelection(TGPColor(lParam));
}

void TFormZvk4Main::TaoDiTool_ConnectMessages()
{
    // Call this after the window exists, and once for each window: every call adds another
    // connection, and a second one would run each click twice.
    if (!FTaoDiToolForm)
        return;
    connect(FTaoDiToolForm, &TZvk4FormTaoDiTool::PostMessageToMain, this,
            [this](int AMessage, qint64 AWParam, qint64 ALParam)
            {
                if (AMessage == TZvkMainFormMessage::MyWM_TaoDiToolButtonClick)
                    MyWM_TaoDiToolButtonClick(AWParam, ALParam);
                else if (AMessage == TZvkMainFormMessage::MyWM_TaoDiColorButtonClick)
                    MyWM_TaoDiColorButtonClick(AWParam, ALParam);
            });
}
