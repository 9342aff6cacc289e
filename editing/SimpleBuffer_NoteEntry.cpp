// Note entry: a typed note at the caret, with the barline that closes a full measure before
// it.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

bool TZvk4SimpleBuffer::CanInsertSymbol_PureNote(int InsertPos, const TrecZvk4MusicPureNote* APPureNote,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!APPureNote)
        return false;
    return _CanEditSymbol(setAdd, InsertPos, APPureNote->ToABCText(false), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_PureNote_Caret(const TrecZvk4MusicPureNote* APPureNote,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                       TrecZvk4Selection& NewSelection, bool& bBarlineInsertted) const
{
    TextReplaceItems.clear();
    bBarlineInsertted = false;
    // Typing over a selection is not handled here; the caller gets false and an empty list.
    if (!Selection_IsEmpty() || !FABCBuffer)
        return false;
    const int insertPos = GetCaretRightPos();
    TZvk4ABCTextReplaceItems inserted;
    // This first attempt also refuses a null note, which is why APPureNote can be used without a
    // test further down.
    if (!CanInsertSymbol_PureNote(insertPos, APPureNote, inserted))
        return false;
    TrecZvk4ABCTextReplaceItem note = inserted.first();
    NewSelection = InternalStatus.Selection;
    TZvk4ABCTextReplaceItems barline;
    TrecZvk4Selection afterBarline;
    // Only the yes or no of CanAutoInsertBarline_Caret is used. The barline travels inside the
    // note's own item, so both enter the text as one insertion in a fixed order.
    if (ApplicationOptions_Current().General.bAutoInsertBarline && TypedNoteCount == 0 &&
        CanAutoInsertBarline_Caret(barline, afterBarline))
    {
        // The note's insertion again, with the barline in front of its text.
        TZvk4ABCTextReplaceItems withBarline;
        if (!_CanEditSymbol(setAdd, insertPos, QStringLiteral(" | ") + APPureNote->ToABCText(false), withBarline))
            return false;
        note = withBarline.first();
        // Two basic symbols are added, the barline and the note, so the caret has to pass both.
        NewSelection.AdjustCaretPos(2);
        bBarlineInsertted = true;
    }
    else
        NewSelection.AdjustCaretPos(1);
    TextReplaceItems.append(note);
    TZvk4ABCTextReplaceItems attachments;
    // Attachments are placed by basic index, so the barline counts here as well.
    Attachments_CanInsertBasicSymbol(insertPos, bBarlineInsertted ? 2 : 1, attachments);
    TextReplaceItems += attachments;
    // Lyrics follow notes by count, so the offset is 1 with or without a barline.
    ProcessLyricLock_WhenInsertSymbol_Single(insertPos, 1, false, TextReplaceItems);
    return true;
}
