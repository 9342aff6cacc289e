// The note style and colour of one part over lines.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_ChangePartNoteStyleColor_FromRange(const TQXRange& LineRange, int PartIndex,
                                                                 TGPColor Color, TZvk4NoteSubStyle SubStyle)
{
    Q_UNUSED(LineRange);
    Q_UNUSED(PartIndex);
    Q_UNUSED(Color);
    Q_UNUSED(SubStyle);
    return false;
}
