#pragma once

#include <QString>

#include <cstdint>

enum TZvk4ArcArrowStyle : std::uint8_t
{
    aasNone,
    aasArrow,
    aasDot,
    aasArrowAndDot,
    aasHorzLine,
    aasHide,
};

constexpr int cArcArrowStyleCount = 6;

// The parameters written at an arc start.
struct TrecZvk4ArcABCInfo
{
    std::int32_t TupletNumber = 0; // > 0: a tuplet bracket with this number
    std::int32_t Duration = 0;     // written total duration of a tuplet
    float ExtraVertOffsetCoef = 0.0f;
    TZvk4ArcArrowStyle ArrowStyle = aasNone;

    void SetToDefault();
    bool IsTuplet() const { return TupletNumber > 0; }
    bool ArrowStyleIsHide() const { return ArrowStyle == aasHide; }
    // "(" for the defaults, else the shortest "{(" ... "}" group that holds the values.
    QString ToABCText_ArcStarting() const;

    friend bool operator==(const TrecZvk4ArcABCInfo&, const TrecZvk4ArcABCInfo&) = default;
};
