/*
 * Sets how black-key pitches are spelled, as a mode and five slots. The initializers for all sharp
 * and all flat change the mode only; UpdateData then fills the slots from it.
 */
#include "foundation/TrecZvk4RewriteAccidentAttr.h"

std::array<TZvk4RewriteAccidentDataItemType, 5> TrecZvk4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(
    TZvk4RewriteAccidentMode AMode)
{
    std::array<TZvk4RewriteAccidentDataItemType, 5> result{};
    const TZvk4RewriteAccidentDataItemType v =
        AMode == ramAllSharp ? aditSharp : (AMode == ramAllFlat ? aditFlat : aditNoChange);
    result.fill(v);
    return result;
}

void TrecZvk4RewriteAccidentAttr::InitializeToAllSharp()
{
    Mode = ramAllSharp;
}

void TrecZvk4RewriteAccidentAttr::InitializeToAllFlat()
{
    Mode = ramAllFlat;
}

void TrecZvk4RewriteAccidentAttr::InitializeToAuto()
{
    Mode = ramCustom;
    Data = {aditSharp, aditFlat, aditSharp, aditSharp, aditFlat};
}

void TrecZvk4RewriteAccidentAttr::SetToDefault()
{
    Mode = ramCustom;
    Data.fill(aditNoChange);
}

void TrecZvk4RewriteAccidentAttr::UpdateData()
{
    // Custom slots are set one by one; without this test they would all be overwritten with
    // aditNoChange.
    if (Mode != ramCustom)
        Data = GetDataFromModeForRewriteAddident(Mode);
}
