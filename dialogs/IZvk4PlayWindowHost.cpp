/*
 * Default answers for the play window, each built from what the host itself supplies: its main
 * widget, score model or score panel.
 */
#include "dialogs/IZvk4PlayWindowHost.h"

#include "dialogs/TZvk4FormOperationHint.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

// The :: reaches the free function, which this member of the same name would otherwise hide.
void IZvk4PlayWindowHost::ExecuteOperationHint(TZvk4OperationHintType AType)
{
    ::ExecuteOperationHint(AType, QString(), MainWidget());
}

int IZvk4PlayWindowHost::NoteUnderCursor()
{
    TZvk4SimpleBuffer* Model = ScoreModel();
    if (!Model)
        return -1;
    bool bSpecial = false;
    int Verse = -1;
    return Model->Mp3Tempo_GetNoteUnderCursor(bSpecial, Verse);
}

void IZvk4PlayWindowHost::RedrawScorePanel()
{
    if (TQXScorePanel* Panel = ScorePanel())
        Panel->Redraw(0);
}
