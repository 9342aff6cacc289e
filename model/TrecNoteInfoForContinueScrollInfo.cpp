#include "model/TrecNoteInfoForContinueScrollInfo.h"

TrecNoteInfoForContinueScrollInfo& NoteInfoForContinueScrollInfo_Current()
{
    static TrecNoteInfoForContinueScrollInfo Info;
    return Info;
}
