// Moving a range of basic symbols with its lyrics by a cut and a paste, and regrouping the lines
// of parts stored one after the other into systems.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>
#include <utility>

namespace
{

// The standard clipboard record holds what the user copied: the moves borrow it and give it back
// on every way out.
class TStandardRecordKeeper
{
public:
    explicit TStandardRecordKeeper(TFormZvk4Main& AForm)
        : FForm(AForm), FSaved(AForm.GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.Clone())
    {
    }
    ~TStandardRecordKeeper()
    {
        if (TZvk4SimpleBuffer* model = FForm.GetSimpleBuffer())
            model->InternalStatus.ClipBoardData_StandardMode = std::move(FSaved);
    }
    TStandardRecordKeeper(const TStandardRecordKeeper&) = delete;
    TStandardRecordKeeper& operator=(const TStandardRecordKeeper&) = delete;

private:
    TFormZvk4Main& FForm;
    TrecZvk4ClipBoardData_StandardMode FSaved;
};

QString DocText(const TFormZvk4Main& AForm)
{
    return AForm.ABCSynRichEdit() ? AForm.ABCSynRichEdit()->GetABCBufferText() : QString();
}

// The text written back to ABefore in one replacement of the part that differs, with the
// selection of then; no snapshot.
void RestoreText(TFormZvk4Main& AForm, const QString& ABefore, const TrecZvk4Selection& ASelection)
{
    const QString now = DocText(AForm);
    if (now == ABefore)
        return;
    const qsizetype shorter = std::min(now.size(), ABefore.size());
    qsizetype head = 0;
    while (head < shorter && now[head] == ABefore[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == ABefore[ABefore.size() - 1 - tail])
        ++tail;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForReplace(TQXRange(int(head), int(now.size() - head - tail)),
                              ABefore.mid(head, ABefore.size() - head - tail));
    TZvk4ABCTextReplaceItems items{item};
    AForm.ApplyReplaceItems(items, &ASelection, nullptr, false, false);
}

} // namespace

bool TFormZvk4Main::_Operation_MoveBasicIndexRange(const TQXRange& ARange, int ATargetIndex, bool bTargetAfterCut,
                                                   bool bWithLyrics, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode) || !ARange.IsNonEmpty() || !model->Basic_CheckIndex(ARange))
        return false;
    const QString before = DocText(*this);
    const TrecZvk4Selection selectionBefore = model->Selection_Get();
    const TStandardRecordKeeper keeper(*this);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;

    // Verse lines broken at the target and at both ends of the range, so that the moved
    // lyrics travel as verse lines of their own.
    if (bWithLyrics)
    {
        const int at =
            bTargetAfterCut && ATargetIndex >= ARange.StartIndex ? ATargetIndex + ARange.Length : ATargetIndex;
        if (model->CanBreakLyricVerse_FromBasicIndex(at, -1, items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
        model = GetSimpleBuffer();
        if (model->CanBreakLyricVerse_FromBasicIndexRange(ARange, items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
    }

    SetSelectionFromBasicIndexRange(ARange);
    if (!GetSimpleBuffer()->ClipBoard_StandardMode_CanCut(bWithLyrics, items, selection) ||
        !ApplyReplaceItems(items, &selection, nullptr, false, false))
    {
        RestoreText(*this, before, selectionBefore);
        return false;
    }

    int target = ATargetIndex;
    if (!bTargetAfterCut && target >= ARange.StartIndex)
        target = std::max(0, target - ARange.Length);
    model = GetSimpleBuffer();
    if (model->Basic_IsLineStart(target))
        SetCaretPosFromBasicIndex(target, false);
    else
        SetCaretPosFromBasicIndex(target - 1, true);
    // A refused paste would lose the cut symbols: the text goes back as it was.
    if (!GetSimpleBuffer()->ClipBoard_StandardMode_CanPaste(bWithLyrics, items, selection) ||
        !ApplyReplaceItems(items, &selection, nullptr, true, false))
    {
        RestoreText(*this, before, selectionBefore);
        return false;
    }

    if (bWithLyrics)
        Operation_LyricVersePrefix_NormalizeHorzLocation(true, false);
    if (bAddUndoItem && DocText(*this) != before)
        UndoRedo_AddItem();
    return true;
}

QList<QPair<int, int>> TFormZvk4Main::_GetLineMovesIntoSystems(int F, int P, int L)
{
    // Before system d, systems 0..d-1 stand in place; part e's line d follows the lines of
    // system d placed so far and the L-d-1 remaining lines of each part before it.
    QList<QPair<int, int>> moves;
    for (int d = 0; d < L; ++d)
        for (int e = 0; e < P; ++e)
            if (e * (L - d - 1) > 0)
                moves.append({F + P * d + e + e * (L - d - 1), F + P * d + e});
    return moves;
}

bool TFormZvk4Main::_Operation_MoveLinesIntoSystems(int F, int P, int L, bool bWithLyric, bool bAddUndoItem)
{
    if (!GetSimpleBuffer() || F < 0 || P < 1 || L < 1)
        return false;
    const QList<QPair<int, int>> moves = _GetLineMovesIntoSystems(F, P, L);
    const QString before = DocText(*this);
    bool bDone = true;
    for (qsizetype i = 0; i < moves.size(); ++i)
    {
        // A paragraph that wraps would move only its first line: each made one line first.
        const TZvk4SimpleBuffer* model = GetSimpleBuffer();
        const int first = model->GetParagraphIndexFromLineIndex(F);
        const int count = std::min(L * P, model->Paragraph_GetCount() - first);
        TZvk4ABCTextReplaceItems items;
        if (first >= 0 && count > 0 &&
            model->Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(TQXRange(first, count), true, items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);

        TQXMyUtilsVCL::WaitPanel_ChangeCaption(
            QStringLiteral("分谱合成总谱-移行(%1/%2)……").arg(i + 1).arg(moves.size()));
        model = GetSimpleBuffer();
        const TQXRange source = model->Line_GetBasicIndexRange(moves[i].first);
        const int target = model->Line_CheckIndex(moves[i].second) ? model->Line_GetFirstBasicIndex(moves[i].second) : -1;
        if (source.IsInvalidOrEmpty() || target < 0 ||
            !_Operation_MoveBasicIndexRange(source, target, true, bWithLyric, false))
        {
            bDone = false;
            break;
        }
    }
    // What the moves before a refused one changed is one undo step too.
    if (bAddUndoItem && DocText(*this) != before)
        UndoRedo_AddItem();
    return bDone;
}
