// The colours of the lines under the playing indicator: saved and set to one colour while the
// indicator draws them again, then put back.

#include "model/TZvk4SimpleBuffer.h"

namespace
{
// The lines under the indicator that hold symbols, in order.
template <typename F>
void ForEachPlayingLine(const TZvk4SimpleBuffer& B, F AFunc)
{
    // Saving and restoring both walk the lines through here, so they skip the same lines and meet
    // the rest in the same order. That lets a saved entry be found by counting, with no line index
    // stored; the playing range must not change between the two.
    const int Start = B.FCalcInfoFromNote.PlayingLineIndex_Start;
    const int End = B.FCalcInfoFromNote.PlayingLineIndex_End;
    for (int Line = Start; Line <= End; ++Line)
    {
        if (B.Line_IsEmpty(Line))
            continue;
        const TQXRange Range = B.Line_GetBasicIndexRange(Line);
        if (!B.Basic_CheckIndex(Range))
            continue;
        // A false result from the callback ends the walk.
        if (!AFunc(Range))
            return;
    }
}
} // namespace

// Saves one list per visited line and overwrites the colours in the same pass. Restore them before
// the next call, as a second call in a row would save the indicator's colour as the original one.
void TZvk4SimpleBuffer::Line_SetColor_ForPlayIndicator(TGPColor AColor)
{
    if (FCalcInfoFromNote.PlayingLineIndex_Start < 0)
        return;
    ForPlayIndicator_LinesColorArray.clear();
    ForEachPlayingLine(*this,
                       [&](const TQXRange& Range)
                       {
                           QList<TrecLineColorItem> Items;
                           Items.reserve(Range.Length);
                           for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
                           {
                               TrecLineColorItem Item;
                               if (TZvk4Symbol* S = Basic_GetSymbol(i))
                               {
                                   Item.NoteColor = S->Color();
                                   S->SetColor(AColor);
                                   for (const std::int32_t a : S->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
                                   {
                                       TZvk4Symbol* A = Attach_GetSymbol(a);
                                       // A missing attachment is saved as 0 to hold its place, so
                                       // colour k still belongs to entry k of the symbol's attach
                                       // indices.
                                       Item.AttachColorArray.append(A ? A->Color() : 0);
                                       if (A)
                                           A->SetColor(AColor);
                                   }
                               }
                               // Added even when there is no symbol, so that an item's position
                               // equals its offset in the line.
                               Items.append(Item);
                           }
                           ForPlayIndicator_LinesColorArray.append(Items);
                           return true;
                       });
}

void TZvk4SimpleBuffer::Line_RestoreColor_ForPlayIndicator()
{
    if (FCalcInfoFromNote.PlayingLineIndex_Start < 0 || ForPlayIndicator_LinesColorArray.isEmpty())
        return;
    int Entry = 0;
    ForEachPlayingLine(*this,
                       [&](const TQXRange& Range)
                       {
                           // With more lines than saved entries, the remaining ones have no
                           // colours to go back to.
                           if (Entry >= ForPlayIndicator_LinesColorArray.size())
                               return false;
                           const QList<TrecLineColorItem>& Items = ForPlayIndicator_LinesColorArray.at(Entry);
                           for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
                           {
                               // In a line that starts at 40, symbol 43 reads item 3.
                               const int Offset = i - Range.StartIndex;
                               TZvk4Symbol* S = Basic_GetSymbol(i);
                               if (!S || Offset >= Items.size())
                                   continue;
                               const TrecLineColorItem& Item = Items.at(Offset);
                               S->SetColor(Item.NoteColor);
                               const QList<std::int32_t> Attachments = S->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray();
                               // Both counts bound the loop, so attachments beyond the saved ones
                               // keep their present colour.
                               for (int k = 0; k < Attachments.size() && k < Item.AttachColorArray.size(); ++k)
                                   if (TZvk4Symbol* A = Attach_GetSymbol(Attachments.at(k)))
                                       A->SetColor(Item.AttachColorArray.at(k));
                           }
                           ++Entry;
                           return true;
                       });
}
