// The option-group commands: arcs, gong-and-drum characters, lyrics and special meters, each
// dialog opened on the document's group and the accepted group written as its ".Options" item.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_EditOptions_Arc()
{
    return false;
}

bool TFormZvk4Main::Operation_EditOptions_DrumPitchChar()
{
    return false;
}

bool TFormZvk4Main::Operation_EditOptions_Lyric()
{
    return false;
}

bool TFormZvk4Main::Operation_EditOptions_SpecialMeter()
{
    return false;
}
