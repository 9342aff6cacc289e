/*
 * Resets a repeat sign and translates between its multi-dot kinds and their dot counts. Both
 * directions calculate with the enum values, so the 3- to 6-dot kinds must stay consecutive.
 */
#include "model/TrecZvk5RepeatSymbol.h"

void TrecZvk5RepeatSymbol::SetToInvalid()
{
    SystemMeasure = -1;
    AType = rstNone;
    SymbolIndex.SetToInvalid();
    VerseArray.clear();
}

void TrecZvk5RepeatSymbol::MultiDotsRepeat_UpdateType(bool bStart, int DotsCount)
{
    if (DotsCount < 3 || DotsCount > 6)
        return;
    // Five end dots give rstRepeatEnd_3Dots + 2.
    const int Base = bStart ? rstRepeatStart_3Dots : rstRepeatEnd_3Dots;
    AType = TZvk5RepeatSymbolType(Base + DotsCount - 3);
}

bool TrecZvk5RepeatSymbol::MultiDotsRepeat_GetDetailInfo(bool& bStart, int& DotsCount) const
{
    bStart = false;
    DotsCount = 0;
    if (AType >= rstRepeatStart_3Dots && AType <= rstRepeatStart_6Dots)
    {
        bStart = true;
        DotsCount = AType - rstRepeatStart_3Dots + 3;
        return true;
    }
    if (AType >= rstRepeatEnd_3Dots && AType <= rstRepeatEnd_6Dots)
    {
        DotsCount = AType - rstRepeatEnd_3Dots + 3;
        return true;
    }
    return false;
}

// A multi-dot start answers with its dots just as an end does.
int TrecZvk5RepeatSymbol::GetPassCount() const
{
    bool bStart = false;
    int Dots = 0;
    return MultiDotsRepeat_GetDetailInfo(bStart, Dots) ? Dots : 0;
}
