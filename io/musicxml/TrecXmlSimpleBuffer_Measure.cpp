#include "TrecXmlSimpleBuffer_Measure.h"

#include "io/musicxml/ZvkMusicXmlReadLimits.h"

#include <algorithm>

bool TrecXmlSimpleBuffer_Measure::AddNote(bool bForStave, const TNote& ANote)
{
    if (!ANote.IsValid())
        return false;
    Notes(bForStave).append(ANote);
    return true;
}

void TrecXmlSimpleBuffer_Measure::InsertNotes(bool bForStave, int APosition, const QList<TNote>& ANotes)
{
    QList<TNote>& List = Notes(bForStave);
    const qsizetype At = std::clamp<qsizetype>(APosition, 0, List.size());
    List.insert(At, ANotes.size(), TNote());
    std::copy(ANotes.cbegin(), ANotes.cend(), List.begin() + At);
}

TrecXmlSimpleBuffer_Measure::TNote* TrecXmlSimpleBuffer_Measure::GetNotePtr(bool bForStave, int AIndex)
{
    QList<TNote>& List = Notes(bForStave);
    return AIndex >= 0 && AIndex < List.size() ? &List[AIndex] : nullptr;
}

const TrecXmlSimpleBuffer_Measure::TNote* TrecXmlSimpleBuffer_Measure::GetNotePtr(bool bForStave, int AIndex) const
{
    const QList<TNote>& List = Notes(bForStave);
    return AIndex >= 0 && AIndex < List.size() ? &List[AIndex] : nullptr;
}

std::int64_t TrecXmlSimpleBuffer_Measure::GetTotalDuration(bool bForStave) const
{
    std::int64_t Total = 0;
    for (const TNote& n : Notes(bForStave))
        if (n.IsMainNote())
            Total += n.Duration;
    return Total;
}

bool TrecXmlSimpleBuffer_Measure::IsPickup(bool bForStave) const
{
    return Header.RealTimeInfo.IsPickup(GetTotalDuration(bForStave));
}

QList<TrecXmlSimpleBuffer_Measure::TNote> TrecXmlSimpleBuffer_Measure::GetRestNoteArray(std::int64_t ATotalDuration,
                                                                                       std::int64_t AFromDivisions) const
{
    QList<TNote> Rests;
    const int q = Header.RealTimeInfo.Divisions;
    const int Full = GetFullDivisions();
    if (q <= 0 || Full <= 0)
        return Rests;
    const std::int64_t T = ATotalDuration > 0 ? ATotalDuration : Full;
    const std::int64_t Quarters = T / q;
    const bool bEighth = T % q != 0;
    const std::int64_t Count = std::min<std::int64_t>(Quarters + (bEighth ? 1 : 0), ZvkMusicXmlReadLimits::MaxGapRests);
    TNote Rest;
    Rest.bRest = true;
    Rest.MidiNote = 0;
    for (std::int64_t i = 0; i < Count; ++i)
    {
        const std::int64_t At = AFromDivisions + i * q;
        if (At > ZvkMusicXmlReadLimits::MaxPositionDivisions || At < -ZvkMusicXmlReadLimits::MaxPositionDivisions)
            break;
        Rest.AtDivisions = int(At);
        const bool bThisEighth = i >= Quarters;
        Rest.Duration = bThisEighth ? q / 2 : q;
        Rest.UnderlineCount = bThisEighth ? 1 : 0;
        Rests.append(Rest);
    }
    return Rests;
}

void TrecXmlSimpleBuffer_Measure::SetToWholeMeasureRest(bool bForStave, std::int64_t ATotalDuration)
{
    Notes(bForStave) = GetRestNoteArray(ATotalDuration, 0);
}

void TrecXmlSimpleBuffer_Measure::InsertRestIfExistsDurationGap(bool bForStave)
{
    const int Full = GetFullDivisions();
    if (IsEmpty(bForStave))
    {
        SetToWholeMeasureRest(bForStave, Full);
        return;
    }
    if (IsPickup(bForStave))
        return;
    const QList<TNote>& List = Notes(bForStave);
    const auto IsMain = [](const TNote& n) { return n.IsMainNote(); };
    const auto First = std::find_if(List.cbegin(), List.cend(), IsMain);
    if (First == List.cend())
        return;
    const auto Last = std::find_if(List.crbegin(), List.crend(), IsMain);
    const std::int64_t Start = First->AtDivisions;
    const std::int64_t End = std::int64_t(Last->AtDivisions) + Last->Duration;
    if (End < Full)
        Notes(bForStave).append(GetRestNoteArray(Full - End, End));
    if (Start > 0)
        InsertNotes(bForStave, 0, GetRestNoteArray(Start, 0));
}

void TrecXmlSimpleBuffer_Measure::InsertRestIfExistsDurationGap_All()
{
    InsertRestIfExistsDurationGap(false);
    InsertRestIfExistsDurationGap(true);
}

bool TrecXmlSimpleBuffer_Measure::IsWholeMeasureRest(bool bForStave) const
{
    const QList<TNote>& List = Notes(bForStave);
    return List.size() == 1 && List.front().bRest;
}

void TrecXmlSimpleBuffer_Measure::ModifyNotesForWholeMeasureRest(bool bForStave)
{
    if (!IsWholeMeasureRest(bForStave))
        return;
    const int Full = GetFullDivisions();
    if (Header.RealTimeInfo.MeasureIndex == 0 && Notes(bForStave).front().Duration < Full)
        return;
    SetToWholeMeasureRest(bForStave, Full);
}

bool TrecXmlSimpleBuffer_Measure::FindMainNote(bool bForStave, int AIndexStart, int& AIndexMain, int& AIndexEnd) const
{
    const QList<TNote>& List = Notes(bForStave);
    AIndexMain = -1;
    AIndexEnd = AIndexStart;
    if (AIndexStart < 0 || AIndexStart >= List.size())
        return false;
    for (int i = AIndexStart; i < List.size(); ++i)
    {
        const TNote& n = List[i];
        if (n.IsMainNote())
        {
            if (AIndexMain >= 0)
                break;
            AIndexMain = i;
        }
        else if (n.bGrace && AIndexMain >= 0)
            break;
        AIndexEnd = i;
    }
    return true;
}

bool TrecXmlSimpleBuffer_Measure::FindTupletGroup(bool bForStave, int AIndexFrom, int& AMainIndexStart,
                                                  int& AMainIndexEnd, int& AMainNoteCount,
                                                  std::int64_t& ATotalDivisions) const
{
    const QList<TNote>& List = Notes(bForStave);
    AMainIndexStart = -1;
    AMainIndexEnd = -1;
    AMainNoteCount = 0;
    ATotalDivisions = 0;
    for (int i = std::max(AIndexFrom, 0); i < List.size(); ++i)
    {
        const TNote& n = List[i];
        if (!n.IsMainNote())
            continue;
        if (AMainIndexStart < 0)
        {
            if (n.TupletType != 1)
                continue;
            AMainIndexStart = i;
        }
        ++AMainNoteCount;
        ATotalDivisions += n.Duration;
        if (i > AMainIndexStart && n.TupletType == 3)
        {
            AMainIndexEnd = i;
            return true;
        }
    }
    AMainIndexStart = -1;
    AMainNoteCount = 0;
    ATotalDivisions = 0;
    return false;
}
