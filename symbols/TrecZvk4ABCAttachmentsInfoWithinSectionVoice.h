#pragma once

#include "symbols/TrecZvk4ABCArcStartingsInfoItem.h"
#include "symbols/TrecZvk4ArcABCInfo.h"
#include "symbols/TrecZvk4ArticulationInfoItem.h"

#include <QList>
#include <QString>

#include <cstdint>

// The arc starts and ends the voice text writes at a symbol.
struct TrecZvk4ABCArcsInfo
{
    std::int32_t ArcStartCount_Copy = 0;
    std::int32_t ArcEndCount_Copy = 0;
    TZvk4ABCArcStartingsInfoItems ArcStartings;
    std::int32_t ArcEndings = 0;

    // Leaves the two copy counts as they are.
    void SetToDefault();
    // The info of the first start at that depth; false (default info) when none.
    bool GetArcABCInfoFromDepth(std::int32_t AArcDepth, TrecZvk4ArcABCInfo& ArcABCInfo) const;
};

// A volta starting at a barline.
struct TrecZvk4ABCFangZiInfo
{
    bool bWithFangZi = false;
    QString FangeZiText;

    void SetToDefault() { Initialize(false, QString()); }
    void Initialize(bool AbWithFangZi, const QString& AFangZiText)
    {
        bWithFangZi = AbWithFangZi;
        FangeZiText = AFangZiText;
    }
};

// What the voice parser found at a symbol: arcs, volta, articulations and the note's cache keys.
struct TrecZvk4ABCAttachmentsInfoWithinSectionVoice
{
    TrecZvk4ABCArcsInfo ArcInfo;
    TrecZvk4ABCFangZiInfo FangZiInfo;
    TZvk4ArticulationInfoItems Articulations;
    QString ABCText_ForHashKey_All;
    QString ABCText_ForHashKey_OnlyGraceAndMainNote;

    void SetToDefault();
    QList<TZvk4Articulation> GetArticulationArray() const;
};
