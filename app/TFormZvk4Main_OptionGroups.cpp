// The option-group commands: arcs, gong-and-drum characters, lyrics and special meters, each
// dialog opened on the document's group and the accepted group written as its ".Options" item.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditOptions_Arc.h"
#include "dialogs/TZvk4FormEditOptions_DrumPitchChar.h"
#include "dialogs/TZvk4FormEditOptions_Lyric.h"
#include "dialogs/TZvk5FormEditOptions_SpecialMeter.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TrecZvk4DocOptions.h"

// Runs four dialog commands along one path: a group of the current document options is copied into
// a record, the dialog changes the copy, and two option items go to ApplyOptionItem. The first
// item holds the accepted values, while "was" holds the group as DocOptions_Current() still has
// it, since nothing here writes to those options directly. A false result from the dialog ends the
// command before an item is built. In both items, Initialize_ comes before the assignment and has
// to name the same group as the Param_ field.
bool TFormZvk4Main::Operation_EditOptions_Arc()
{
    TrecZvk4FormInfo_EditOptions_Arc info;
    info.Value = DocOptions_Current().Param_Arc;
    if (!::ExecuteEditOptions_Arc(info, this))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_Arc();
    item.Param_Arc = info.Value;
    was.Initialize_Arc();
    was.Param_Arc = DocOptions_Current().Param_Arc;
    return ApplyOptionItem(item, was);
}

bool TFormZvk4Main::Operation_EditOptions_DrumPitchChar()
{
    TrecZvk4DocOptionsParam_DrumPitchChar info;
    // The starting values come through a helper instead of straight from the group, and the record
    // is the group's own type with no Value inside. The "was" item below still takes the group
    // directly from the document options.
    EditOptions_DrumPitchChar_GetInfoFromDocOptions(info);
    if (!::ExecuteEditOptions_DrumPitchChar(info, this))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_DrumPitchChar();
    item.Param_DrumPitchChar = info;
    was.Initialize_DrumPitchChar();
    was.Param_DrumPitchChar = DocOptions_Current().Param_DrumPitchChar;
    return ApplyOptionItem(item, was);
}

bool TFormZvk4Main::Operation_EditOptions_Lyric()
{
    TrecZvk4FormInfo_EditOptions_Lyric info;
    info.Value = DocOptions_Current().Param_Lyric;
    if (!::ExecuteEditOptions_Lyric(info, this))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_Lyric();
    item.Param_Lyric = info.Value;
    was.Initialize_Lyric();
    was.Param_Lyric = DocOptions_Current().Param_Lyric;
    return ApplyOptionItem(item, was);
}

bool TFormZvk4Main::Operation_EditOptions_SpecialMeter()
{
    TrecZvk4FormInfo_EditOptions_SpecialMeter info;
    info.Value = DocOptions_Current().Param_SpecialMeter;
    if (!::ExecuteEditOptions_SpecialMeter(info, this))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_SpecialMeter();
    item.Param_SpecialMeter = info.Value;
    was.Initialize_SpecialMeter();
    was.Param_SpecialMeter = DocOptions_Current().Param_SpecialMeter;
    return ApplyOptionItem(item, was);
}
