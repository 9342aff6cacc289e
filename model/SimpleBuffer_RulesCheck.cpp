/*
 * Checks the laid-out score against a set of rules and keeps the findings in the RulesCheckResult
 * members. RulesCheck runs the checks in order and, for an online check, stops after the first
 * group; RulesCheck_Full runs them all and condenses the outcome into a text and a pass or fail.
 * The checks written out here reset their own result before any early return, so nothing from an
 * earlier run survives in it. Their lists mostly hold indexes into the buffer, which become stale
 * once it is rebuilt.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionLyrics.h"
#include "document/ZvkABCSectionTitle.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolBarline.h"

#include <cmath>

// The build runs checks 1 to 5 after every compile, so each of them is one pass over its items.

void TZvk4SimpleBuffer::RulesCheck(bool bForOnlineCheck)
{
    HealthCheckup_IndicatorForItemClicked_PageRectArray.clear();
    RulesCheck_TitleBlock();
    RulesCheck_Measure_DVSum();
    RulesCheck_Lyric_VerseLocate();
    RulesCheck_Lyric_Overlap();
    RulesCheck_Barline();
    // An online check ends here, so the results of the checks below are not refreshed by it.
    if (bForOnlineCheck)
        return;
    RulesCheck_Lyric_VerseTooSmall();
    RulesCheck_OutOfPageLayout();
    RulesCheck_Arc();
    RulesCheck_Brace();
    RulesCheck_Note();
    RulesCheck_SystemAlign();
    RulesCheck_SystemDuration();
    RulesCheck_LyricVerseCount();
    RulesCheck_Line();
    RulesCheck_AttachSymbolFullOverlay();
    RulesCheck_MeterChange();
    RulesCheck_TooFar();
    RulesCheck_FangZi();
    RulesCheck_AccompMarker();
    RulesCheck_PitchAccidental();
}

void TZvk4SimpleBuffer::RulesCheck_TitleBlock()
{
    // Reset before the early return, so a score without a title block shows no title errors.
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    RulesCheckResult_Error_TitleBlock_Tempo = false;
    if (!bWithTitleBlock || FABCBuffer == nullptr)
        return;
    const TrecZvk4SectionTitleBuffer& Title = FABCBuffer->Section_Title.Buffer;
    // The index test protects the at() call below, as the bounds array may hold too few items to
    // include the title.
    if (!Title.CheckForSongNameScatterAlign() && tbitTitle < TitleItemsBoundsArray.size())
    {
        const float LayoutWidth = DocOptions_Current().GetLayoutWidth();
        // Reports a title narrower than a quarter of the layout width: 180 of 800 is 0.225 and is
        // reported, 200 is exactly 0.25 and is not. The test for a positive width comes first to
        // avoid dividing by zero.
        RulesCheckResult_Error_TitleBlock_SongNameScatterAlign =
            LayoutWidth > 0.0f && TitleItemsBoundsArray.at(tbitTitle).Width / LayoutWidth < 0.25f;
    }
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = !Title.CheckForKeyAndMeters();
    RulesCheckResult_Error_TitleBlock_Tempo = !Title.CheckForTempo();
}

void TZvk4SimpleBuffer::RulesCheck_Measure_DVSum()
{
    RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    for (int i = 0; i < MeasureInfoArray.size(); ++i)
    {
        // Taken by reference because the error type is stored back in the measure item as well as
        // listed.
        TrecZvk4MeasureInfoItem& m = MeasureInfoArray[i];
        m.ErrorType = m.GetErrorType(false);
        if (m.ErrorType != detFine)
            RulesCheckResult_ErrorArray_MeasureDVSum.append(i);
    }
}

// Compares the note of each syllable with the position that should follow the previous syllable.
// The first syllable has no predecessor and is never reported.
void TZvk4SimpleBuffer::_RulesCheck_Lyric_VerseLocate(int AVerseIndex, QList<int>& ErrorLyricArray) const
{
    ErrorLyricArray.clear();
    const TQXRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!Lyrics.IsNonEmpty() || !Attach_CheckIndex(Lyrics.GetEndIndex()))
        return;
    int PrevNote = Attach_GetBasicIndex(Lyrics.StartIndex);
    for (int a = Lyrics.StartIndex + 1; a <= Lyrics.GetEndIndex(); ++a)
    {
        const int Note = Attach_GetBasicIndex(a);
        int Skip = 0;
        // A value of -1 means there is nothing to compare with, so no error is raised.
        const int Expected = PrevNote >= 0 ? FindNextLyricPos(PrevNote, Skip) : -1;
        if (Expected >= 0 && Expected != Note)
            ErrorLyricArray.append(a);
        // Continues from the actual note, not the expected one. If 12 was expected and the
        // syllable sits on 15, that one is reported and the next is judged from 15, so one shift
        // does not mark the rest of the verse.
        PrevNote = Note;
    }
}

void TZvk4SimpleBuffer::RulesCheck_Lyric_VerseLocate()
{
    RulesCheckResult_ErrorArray_LyricLocate.clear();
    QList<int> Errors;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!Lyric_CheckVerseInfo(Verse) || !Verse->GetVertInfoPtr()->IncludeFirstVerse())
            continue;
        // The helper clears Errors on entry, so the list can be reused without repeating the
        // previous verse's findings.
        _RulesCheck_Lyric_VerseLocate(v, Errors);
        RulesCheckResult_ErrorArray_LyricLocate.append(Errors);
    }
}

void TZvk4SimpleBuffer::RulesCheck_Lyric_Overlap()
{
    RulesCheckResult_ErrorArray_LyricOverlap.clear();
    const TQXRange Numbers = Lyric_GetVerseNumberRange();
    if (!Numbers.IsNonEmpty())
        return;
    for (int n = Numbers.StartIndex; n <= Numbers.GetEndIndex(); ++n)
        RulesCheckResult_ErrorArray_LyricOverlap.append(Lyric_GetOverlayInfoArray(n));
}

void TZvk4SimpleBuffer::RulesCheck_Barline()
{
    RulesCheckResult_ErrorArray_Barline.clear();
    for (int Line = 0; Line < Line_GetCount(); ++Line)
    {
        const TQXRange R = Line_GetBasicIndexRange_NoReturn(Line);
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R.GetEndIndex()))
            continue;
        const int Last = R.GetEndIndex();
        for (int i = R.StartIndex; i <= Last; ++i)
        {
            if (!Basic_IsBarline(i))
                continue;
            int Cause = -1;
            const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(i));
            if (i == Last)
            {
                if (Barline && Barline->Style() == blsRepeatStart)
                    Cause = 0;
            }
            else if (Basic_IsBarline(i + 1))
                Cause = i + 1 == Last ? 2 : 1;
            else if (Basic_GetAWCoef(i) < 0.1f)
                Cause = 3;
            if (Cause >= 0)
                RulesCheckResult_ErrorArray_Barline.append({i, Cause});
        }
    }
}

// Returns true for a score below 50, so 49 passes and 50 does not. The text is filled in either
// way.
bool TZvk4SimpleBuffer::RulesCheck_Full(QString& sResult)
{
    RulesCheck(false);
    int ItemsCount = 0, Scores = 0;
    QString Grade;
    HealthCheckup_GetAllItemsCountAndScores(ItemsCount, Scores, Grade);
    sResult = QStringLiteral("问题数量: %1; 疾病指数: %2; %3").arg(ItemsCount).arg(Scores).arg(Grade);
    return Scores < 50;
}
