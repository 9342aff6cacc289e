/*
 * Resets and queries what was gathered at one symbol: arcs, volta, articulations and key texts.
 * The outer reset hands over to the resets of its parts.
 */
#include "symbols/TrecZvk4ABCAttachmentsInfoWithinSectionVoice.h"

void TrecZvk4ABCArcsInfo::SetToDefault()
{
    ArcStartings.clear();
    ArcEndings = 0;
}

bool TrecZvk4ABCArcsInfo::GetArcABCInfoFromDepth(std::int32_t AArcDepth, TrecZvk4ArcABCInfo& ArcABCInfo) const
{
    // Reset before the search, so that a miss does not leave the caller's old values in the
    // output.
    ArcABCInfo.SetToDefault();
    for (const TrecZvk4ABCArcStartingsInfoItem& item : ArcStartings)
        if (item.Depth == AArcDepth)
        {
            ArcABCInfo = item.ABCInfo;
            return true;
        }
    return false;
}

void TrecZvk4ABCAttachmentsInfoWithinSectionVoice::SetToDefault()
{
    ArcInfo.SetToDefault();
    FangZiInfo.SetToDefault();
    Articulations.clear();
    ABCText_ForHashKey_All.clear();
    ABCText_ForHashKey_OnlyGraceAndMainNote.clear();
}

QList<TZvk4Articulation> TrecZvk4ABCAttachmentsInfoWithinSectionVoice::GetArticulationArray() const
{
    QList<TZvk4Articulation> list;
    // Order and duplicates are kept; only the articulation of each item is taken over.
    for (const TrecZvk4ArticulationInfoItem& item : Articulations)
        list.append(item.Articulation);
    return list;
}
