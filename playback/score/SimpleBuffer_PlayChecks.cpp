/*
 * Decides before playback whether the caret song can be played and whether the user should be
 * warned about play symbols or many tempo marks. The two warnings are guarded by flags for the
 * current document in the shared references, which are cleared once used.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk4SymbolAttachText.h"

namespace
{
// Shown tempo marks from this many on slow the indicator down enough to warn.
constexpr int cTooManyTempoChangeCount = 5;
} // namespace

// Returns 0 when playing may go ahead, otherwise the number of the first check that fails, so a
// song without notes reports 1 even if the volume is also too low.
int TZvk4SimpleBuffer::Melody_Check_BeforePlayMakeBuffer() const
{
    const int Song = GetSongOfCaret();
    if (Song < 0 || Song_GetFirstNote(Song) < 0)
        return 1;
    const TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    if (Options.VelocityTooLow() || Options.InitVolume.VolumeTooLow())
        return 2;
    if (!Song_GetPartCountRange(Song).IsInvalidOrEmpty() && Options.PartIndexOfSolo >= 0)
        return 3;
    return 0;
}

// The result does not depend on the message: it is false whenever complex play is on and the song
// includes such symbols, even after the warning has been used up.
bool TZvk4SimpleBuffer::CheckComplexPlaySymbolOfCaretSong(const TrecZvk5MakeBufferOptions& AOptions,
                                                          bool bShowMessage) const
{
    const int Song = GetSongOfCaret();
    if (Song < 0 || !AOptions.bWithComplexPlay || !Song_IncludeComplexPlaySymbol(Song))
        return true;
    TrecZvk4References& References = References_Current();
    if (bShowMessage && References.bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc)
    {
        References.bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = false;
        int CheckResult = 0;
        // A custom order matters only when repeats are played; otherwise CheckResult stays 0 and
        // the general text is kept.
        if (AOptions.bWithRepeat)
            Song_IncludeComplexOrderSymbolAndHasErrItem(Song, CheckResult);
        QString Text = QStringLiteral("本乐谱包含了播放记号.\r\n所以播放时的音色、节奏、顺序可能与窗口界面不一致.");
        if (CheckResult == 1)
            Text = QStringLiteral("警告：本乐谱包含了自定义反复，但其中的片段数据超出了范围。");
        else if (CheckResult == 2)
            Text = QStringLiteral("警告：本乐谱包含了自定义反复，但其中的片段数据没有覆盖全曲。");
        if (TZvk4Melody::MessageHook)
            TZvk4Melody::MessageHook(Text);
    }
    return false;
}

bool TZvk4SimpleBuffer::CheckTooManyTempoChangeOfCurrDoc() const
{
    TrecZvk4References& References = References_Current();
    if (!References.bNeedWarningForTooManyTempoChangeForCurrentDoc)
        return false;
    int Count = 0;
    // Counting ends at the fifth visible tempo mark, as further ones cannot change the answer.
    for (int a = 0; a < Attach_GetCount() && Count < cTooManyTempoChangeCount; ++a)
    {
        const TrecZvk4SymbolAttachText* Rec = AttachText_GetSymbolRecPtr(a);
        if (!Rec || Rec->bHide)
            continue;
        float Tempo = 0.0f;
        TZvk4TempoIsType TempoIsType{};
        if (Attach_IsAttachText_Tempo(a, Tempo, TempoIsType) || Attach_IsAttachText_ComplexPlay_TempoChange(a))
            ++Count;
    }
    // Below the threshold the flag stays set, so marks added later can still bring the warning.
    if (Count < cTooManyTempoChangeCount)
        return false;
    References.bNeedWarningForTooManyTempoChangeForCurrentDoc = false;
    return true;
}
