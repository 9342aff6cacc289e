#pragma once

// How a temporary voice is played; abpmPlayAsDrum stands in the place of channel 10.
enum TZvkAttachBranchPlayMode : unsigned char
{
    abpmAuto,
    abpmNoPlay,
    abpmPlayAsAccomp,
    abpmPlayAsPart,
    abpmPlayAsMelodyDiff,
    abpmPlayAsCh1,
    abpmPlayAsCh2,
    abpmPlayAsCh3,
    abpmPlayAsCh4,
    abpmPlayAsCh5,
    abpmPlayAsCh6,
    abpmPlayAsCh7,
    abpmPlayAsCh8,
    abpmPlayAsCh9,
    abpmPlayAsDrum,
    abpmPlayAsCh11,
    abpmPlayAsCh12,
    abpmPlayAsCh13,
    abpmPlayAsCh14,
    abpmPlayAsCh15,
    abpmPlayAsCh16,
};

inline constexpr int cZvkAttachBranchPlayModeCount = int(abpmPlayAsCh16) + 1;
