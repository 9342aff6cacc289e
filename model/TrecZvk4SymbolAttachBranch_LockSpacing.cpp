// A temporary voice's spacing locked into its voice text.

#include "document/TrecZvk4SymbolAttachBranch.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4AttachBranchData.h"

namespace
{
// Puts back the document options and the record's automatic alignment as they were when it was
// made, however the work ends.
class TZvk4LockSpacingStateGuard
{
public:
    explicit TZvk4LockSpacingStateGuard(TrecZvk4SymbolAttachBranch& ABranch)
        : FBranch(ABranch), FDocOptions(DocOptions_Current()), FbAutoAlign(ABranch.bAutoAlign)
    {
    }
    // Also runs on the early returns of UpdateAllAW, so a failed attempt leaves the options and
    // the alignment flag as they were.
    ~TZvk4LockSpacingStateGuard() { Restore(); }
    TZvk4LockSpacingStateGuard(const TZvk4LockSpacingStateGuard&) = delete;
    TZvk4LockSpacingStateGuard& operator=(const TZvk4LockSpacingStateGuard&) = delete;

    void Restore()
    {
        DocOptions_Current() = FDocOptions;
        // The options have just been changed back, so a voice laid out under the temporary ones
        // must not be kept.
        AttachBranchData_OptionsChanged();
        FBranch.bAutoAlign = FbAutoAlign;
    }

private:
    TrecZvk4SymbolAttachBranch& FBranch;
    const TrecZvk4DocOptions FDocOptions;
    const bool FbAutoAlign;
};
} // namespace

bool TrecZvk4SymbolAttachBranch::UpdateAllAW(int AddRestOrBarlineToEndStatus, int AutoAlignStatus,
                                             QString& NewABCText_Voice)
{
    // Stays empty on every failure; the text is handed out only at the end.
    NewABCText_Voice.clear();
    // Status 0 keeps the current setting, 1 turns it on and any other value turns it off.
    bool bAutoAlignAfter = bAutoAlign;
    if (AutoAlignStatus == 1)
        bAutoAlignAfter = true;
    else if (AutoAlignStatus != 0)
        bAutoAlignAfter = false;
    {
        TZvk4LockSpacingStateGuard guard(*this);
        bAutoAlign = false;
        // The closing rest or barline goes in before the first build, so that it is part of the
        // voice whose spacing gets locked.
        if (AddRestOrBarlineToEndStatus == 1)
            SetABCText_Voice(GetABCText_Voice() + QStringLiteral(" 0{C:0,None} "));
        else if (AddRestOrBarlineToEndStatus != 0)
            SetABCText_Voice(GetABCText_Voice() + QStringLiteral(" |{C:0,None} "));
        if (!GetDataPtr(true))
            return false;
        DocOptions_ApplyHorzSpacingFavorite(0);

        TZvk4ABCTextReplaceItems items;
        TrecZvk4AttachBranchData* data = GetDataPtr(false);
        // Old locks are taken out first, so the spacing locked below comes from a fresh layout
        // under the preset.
        if (!data || !data->CanUnlockAWCoef_All(items))
            return false;
        ReplaceText(items);
        // Laid out again under the preset even when nothing was locked.
        AttachBranchData_OptionsChanged();
        // Fetched again because the rebuild frees the voice the earlier pointer referred to.
        data = GetDataPtr(true);
        if (!data || !data->CanLockAWCoef_All(items))
            return false;
        ReplaceText(items);
        if (!GetDataPtr(true))
            return false;
    }
    // Set only after the guard's scope has closed, as its destructor would otherwise put the old
    // flag back.
    bAutoAlign = bAutoAlignAfter;
    NewABCText_Voice = GetABCText_Voice();
    return true;
}
