/*
 * Gives each overall repeat layout its own one-byte value, so a song is classed as a whole rather
 * than sign by sign. Values count up from 0, so inserting one renumbers those after it.
 */
#pragma once

#include <cstdint>

// The shape a song's repeat signs form.
enum TZvk5RepeatPatternType : std::uint8_t
{
    rptNoRepeat,
    rptSimpleRepeat,
    rptSimpleRepeatAndDSDC,
    rptFangZi,
    rptFangZiAndDSDC,
    rptFangZiAndDCAndJieShuJv,
    rptFangZiAnd2thEndDSDC,
    rptFangZiAndEndDC,
    rptFangZiAndEndDS,
    rptFangZiQianTao_Layer2,
    rptFangZiQianTao_Layer3,
    rptFangZiQianTao_Layer4,
    rptFangZiQianTao_Layer2_WithDS_23,
    rptFangZiQianTao_Layer2_WithDS_2,
    rptFangZi_2FangZi_WithMiddleDS_23,
    rptFangZi_2FangZi_WithMiddleDS_2,
    rptMultiDS,
};
