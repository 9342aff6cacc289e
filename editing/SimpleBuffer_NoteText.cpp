// A note given by its typed text: inserted before a symbol, written over a note, or the note
// deleted with what goes with it.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/ZvkABCNoteToken.h"

namespace
{

// The text is one note from its first to its last character.
bool IsOneNote(const QString& AText)
{
    if (AText.isEmpty())
        return false;
    TrecZvk4ABCParseInfo_Note note;
    int endPos = -1;
    return ABC_SymbolNote_ParseNote(AText, TQXRange(0, int(AText.size())), note, endPos) &&
           endPos == int(AText.size()) - 1;
}

} // namespace

bool TZvk4SimpleBuffer::CanEditNote(TZvk4SymbolEditType AEditType, int ABasicIndex, const QString& NewValue_ABCText,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!IsOneNote(NewValue_ABCText) || ABasicIndex < 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    switch (AEditType)
    {
    case setAdd:
    {
        const int pos = GetABCTextInsertPosFromBasicIndex(ABasicIndex);
        if (pos < 0)
            return false;
        // A note needs no blank before a following note; other neighbours are kept apart.
        QString text = NewValue_ABCText;
        if (Basic_CheckIndex(ABasicIndex))
        {
            if (!Basic_IsNote(ABasicIndex))
                text += QLatin1Char(' ');
        }
        else
            text.prepend(QLatin1Char(' '));
        item.InitializeForInsert(pos, text);
        TextReplaceItems.append(item);
        TZvk4ABCTextReplaceItems moved;
        Attachments_CanInsertBasicSymbol(ABasicIndex, 1, moved);
        TextReplaceItems += moved;
        return true;
    }
    case setChange:
    {
        if (!Basic_IsNote(ABasicIndex))
            return false;
        const TQXRange r = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        if (!r.IsNonEmpty())
            return false;
        item.InitializeForReplace(r, NewValue_ABCText);
        TextReplaceItems.append(item);
        return true;
    }
    case setRemove:
        // The symbol's whole text, the other ends of its arcs and its attachments; the closing
        // line break stays.
        return CanDeleteBasicSymbol(ABasicIndex, TextReplaceItems);
    }
    return false;
}
