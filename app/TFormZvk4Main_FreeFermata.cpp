// The free fermata of a note simulated for playback: by a hidden note tied after it that takes
// over its width (one undo step for the three edits), or by a play mark that slows the note
// down and gives the tempo back after it.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormMakeRenYiYanChangByAddNote.h"
#include "dialogs/TFormMakeRenYiYanChangByTempo.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecComplexTempo.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"

#include <cmath>

namespace
{

// The beats a simulated note may have and may add.
constexpr float cSimulatedBeats[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
// The visible note of a simulation keeps this coefficient; the hidden one the rest.
constexpr float cVisibleAWCoef = 0.01f;

bool IsSimulatedBeats(float ABeats)
{
    for (const float b : cSimulatedBeats)
        if (std::fabs(ABeats - b) < 0.001f)
            return true;
    return false;
}

bool AskYesNo(const QString& AText, const QString& ATitle)
{
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, ATitle)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, ATitle);
}

// One step of a chained edit, applied and redrawn without its own snapshot; true when the text
// changed.
bool ApplyStep(TFormZvk4Main& AForm, TZvk4ABCTextReplaceItems& AItems)
{
    return AForm.ApplyReplaceItems(AItems, nullptr, nullptr, true, false);
}

bool ApplyStep(TFormZvk4Main& AForm, const TrecZvk4ABCTextReplaceItem& AItem)
{
    TZvk4ABCTextReplaceItems items{AItem};
    return ApplyStep(AForm, items);
}

// The play marks on the note that hold a slower tempo over it and give the tempo back after it.
QList<int> TempoFermataMarks(const TZvk4SimpleBuffer& AModel, int ANote)
{
    QList<int> marks;
    for (const int k : AModel.Swing_GetPlayTempoMarks(TQXRange(ANote, 1)))
    {
        TrecComplexPlay play;
        if (!AModel.Attach_IsAttachText_ComplexPlay(k, play) || !play.IsValidAndIsTempo())
            continue;
        const TrecComplexTempo& t = play.Tempo;
        if (t.TimeDelay == 0.0f && t.TempoStart == t.TempoEnd && t.TempoFinal > 0.0f)
            marks.append(k);
    }
    return marks;
}

} // namespace

bool TFormZvk4Main::_Operation_MakeRenYiYanChangByAddNote_FromCaret_Check(bool bShowMessage, int& ANote,
                                                                          float DeltaDuration)
{
    ANote = -1;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    bool bAtFermata = model && CheckCaret_StandardMode(false);
    if (bAtFermata)
    {
        ANote = model->GetBasicIndexOfCaret();
        bAtFermata = model->Basic_IsNote(ANote) && model->Basic_WithRenYiYanChang(ANote);
    }
    QString message;
    if (!bAtFermata)
        message = QStringLiteral("标准模式，把光标定位要模拟任意延长的音符的右侧，然后再进行操作.");
    else if (!IsSimulatedBeats(model->Basic_GetDV(ANote)))
        message = QStringLiteral("音符本身的拍数，只能是如下之一：0.5、1.0、1.5、2.0、3.0、4.0");
    else if (!IsSimulatedBeats(DeltaDuration))
        message = QStringLiteral("要延长的拍数，只能是如下之一：0.5、1.0、1.5、2.0、3.0、4.0");
    if (message.isEmpty())
        return true;
    if (bShowMessage)
        ShowMessage(message);
    return false;
}

bool TFormZvk4Main::Operation_MakeRenYiYanChangByAddNote_FromCaret_NoDialog(bool bShowMessage, bool bAddUndoItem,
                                                                           float DeltaDuration)
{
    int note = -1;
    if (!_Operation_MakeRenYiYanChangByAddNote_FromCaret_Check(bShowMessage, note, DeltaDuration))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TrecZvk4SymbolNote* rec = model->Basic_GetNoteRec(note);
    // One beat is the note written without a duration.
    TZvk4Duration duration = sdNone;
    Duration_FromDV(duration, DeltaDuration);
    if (!rec || std::fabs(Duration_ToDV(duration) - DeltaDuration) > 0.001f)
        return false;
    // The same pitch for the added beats, drawing nothing in the width the note had, less the
    // little the note keeps.
    TrecZvk4MusicPureNote hidden = rec->MainNote.MusicNote;
    hidden.SetDuration(duration);
    const float width = model->Basic_GetSymbol(note)->AWCoef();
    // The blank keeps it apart from a note that follows.
    const QString text = ABC_DataToText_MusicPureNote(hidden) +
                         QStringLiteral("{C:%1,None} ").arg(QString::number(double(width - cVisibleAWCoef), 'f', 3));
    TZvk4ABCTextReplaceItems items;
    if (!model->_CanEditSymbol(setAdd, note + 1, text, items))
        return false;
    model->ProcessLyricLock_WhenInsertSymbol_Single(note + 1, 1, true, items);
    if (!ApplyStep(*this, items))
        return false;
    // Each later step sees the text of the one before; a refused step leaves the earlier ones.
    TrecZvk4ABCTextReplaceItem item;
    model = GetSimpleBuffer();
    if (model->CanChangeAWCoef(note, nicaAWCoef_SetToValue, cVisibleAWCoef, item))
        ApplyStep(*this, item);
    model = GetSimpleBuffer();
    if (model->CanAddArc_Range(TQXRange::Create2(note, note + 1), items, false, 0.5f, false))
        ApplyStep(*this, items);
    if (bAddUndoItem)
        UndoRedo_AddItem();
    return true;
}

bool TFormZvk4Main::Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    int visible = -1;
    if (model->CaretPosIsRenYiYanChangByAddNote(visible))
    {
        if (AskYesNo(QStringLiteral("发现光标位置处已经被模拟过任意延长.\r\n\r\n是否去除模拟？"), QStringLiteral("询问")))
            Operation_RemoveRenYiYanChangByAddNote_FromCaret();
        return false;
    }
    int note = -1;
    if (!_Operation_MakeRenYiYanChangByAddNote_FromCaret_Check(true, note, 2.0f))
        return false;
    TrecFormInfo_MakeRenYiYanChangByAddNote info;
    MakeRenYiYanChangByAddNote_InfoSetToDefault(info);
    if (!ExecuteMakeRenYiYanChangByAddNote(info, this))
        return false;
    // "还原" takes back a simulation at the caret; there is none unless the text changed meanwhile.
    if (info.bRestore)
    {
        model = GetSimpleBuffer();
        return model && model->CaretPosIsRenYiYanChangByAddNote(visible) && Operation_RemoveRenYiYanChangByAddNote_FromCaret();
    }
    return Operation_MakeRenYiYanChangByAddNote_FromCaret_NoDialog(true, true, info.DeltaDuration);
}

bool TFormZvk4Main::Operation_RemoveRenYiYanChangByAddNote_FromCaret()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    int note = -1;
    if (!model || !model->CaretPosIsRenYiYanChangByAddNote(note))
        return false;
    // The note takes back the whole width the two shared.
    const float width = model->Basic_GetSymbol(note + 1)->AWCoef() + model->Basic_GetSymbol(note)->AWCoef();
    TZvk4ABCTextReplaceItems items;
    if (!model->CanDeleteBasicSymbol(note + 1, items))
        return false;
    model->ProcessLyricLock_WhenInsertSymbol_Single(note + 1, -1, true, items);
    if (!ApplyStep(*this, items))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    model = GetSimpleBuffer();
    if (model->CanChangeAWCoef(note, nicaAWCoef_SetToValue, width, item))
        ApplyStep(*this, item);
    UndoRedo_AddItem();
    return true;
}

bool TFormZvk4Main::MakeRenYiYanChangByTempo_FromCaret_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!CheckCaretAtNote_StandardMode(false))
    {
        ShowMessage(QStringLiteral("必须在标准模式下进行此操作，\r\n并且，光标左侧必须是音符(不能抹黑)，\r\n"
                                   "并且，该音符应当带有任意延长记号."));
        return false;
    }
    const int note = model->GetBasicIndexOfCaret();
    TrecFormInfo_MakeRenYiYanChangByTempo info;
    MakeRenYiYanChangByTempo_InfoSetToDefault(info);
    float bpm = -1.0f, beats = -1.0f;
    model->RenYiYanChang_GetBPMAndDuration_FromBasicIndex(note, bpm, beats);
    // What the model does not know keeps the dialog's default.
    if (bpm > 0.0f)
        info.BPM = bpm;
    if (beats > 0.0f)
        info.OldDuration = beats;
    if (!ExecuteMakeRenYiYanChangByTempo(info, this))
        return false;
    model = GetSimpleBuffer();
    if (!model || !model->Basic_IsNote(note))
        return false;
    TZvk4ABCTextReplaceItems items;
    QList<int> earlier = TempoFermataMarks(*model, note);
    if (info.bRestore)
        return !earlier.isEmpty() &&
               model->CanDelete_AttachmentsArray(earlier, TZvk5AttachmentsOperationObjects().set(aooAttachText), items) &&
               ApplyReplaceItems(items, nullptr, nullptr, false);
    if (!(info.BPM > 0.0f && info.OldDuration > 0.0f && info.DeltaDuration > 0.0f))
        return false;
    // The note's beats played in the time of its beats and the added ones; the tempo comes back
    // when they are over.
    TrecComplexTempo tempo;
    const float slow = info.BPM * info.OldDuration / (info.OldDuration + info.DeltaDuration);
    tempo.TempoStart = slow;
    tempo.TempoEnd = slow;
    tempo.TimeContinue = info.OldDuration;
    tempo.TimeDelay = 0.0f;
    tempo.TempoFinal = info.BPM;
    const QString text = QStringLiteral("{cpo:PT=%1}").arg(tempo.ToABCText());
    TrecZvk4ABCTextReplaceItem item;
    const TrecZvk4SectionItem_Attachments* old =
        earlier.isEmpty() ? nullptr : model->Attachments_GetItemPtr_FromAttachIndex(earlier.first());
    if (old)
    {
        // An earlier simulation is rewritten in its place; any further one goes.
        TrecZvk4SectionItem_Attachments value = *old;
        value.Text.SetABCText(text);
        if (!model->CanEditAttachText(setChange, note, earlier.first(), value, item))
            return false;
        earlier.removeFirst();
        if (!earlier.isEmpty() &&
            !model->CanDelete_AttachmentsArray(earlier, TZvk5AttachmentsOperationObjects().set(aooAttachText), items))
            return false;
    }
    else if (!model->CanAddAttachText_FromBasic(note, text, model->GetNewAttachPosCoefForAddComplexPlaySymbol(note),
                                                item, false, 0.0f, fuAttachText1, TZvk4AttachmentsOcupyTypes(), 1.0f,
                                                1.0f, true, MakeGPColor(255, 0, 0, 0), jdoNormal))
        return false;
    items.append(item);
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
