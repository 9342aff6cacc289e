// Lyrics of the main window: the lock mode through its dialog and the verse prefixes rewritten.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"

// When set, this takes the place of the dialog and may change the info it is given.
std::function<bool(TrecZvk4FormInfo_SelectLyricLockMode&)> TFormZvk4Main::SelectLyricLockModeHook;

bool TFormZvk4Main::ExecuteSelectLyricLockMode(TrecZvk4FormInfo_SelectLyricLockMode& AInfo)
{
    // The leading :: is needed: the member of the same name hides the dialog's free function and
    // takes one argument, not two.
    return SelectLyricLockModeHook ? SelectLyricLockModeHook(AInfo) : ::ExecuteSelectLyricLockMode(AInfo, this);
}

bool TFormZvk4Main::SelectLyricLockMode_WithDialog()
{
    TrecZvk4FormInfo_SelectLyricLockMode info;
    info.SetToDefault();
    // The dialog starts from the mode in force, and a cancelled dialog returns before
    // SetLyricLockMode is reached.
    info.Value = References_Current().LyricLockMode;
    if (!ExecuteSelectLyricLockMode(info))
        return false;
    SetLyricLockMode(int(info.Value));
    return true;
}

// bBarlineAndNote goes to the model, bAddUndoItem only to the apply step.
bool TFormZvk4Main::Operation_LyricVersePrefix_NormalizeHorzLocation(bool bBarlineAndNote, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->LyricVersePrefix_NormalizeHorzLocation(bBarlineAndNote, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}
