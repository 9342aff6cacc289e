/*
 * Picks the tap compensation for the input device and stores the options at fixed offsets from
 * ABase. WriteTo and ReadFrom must keep the same layout, or stored options are misread.
 */
#include "foundation/TrecMp3TempoAnlyzOptions.h"

#include "foundation/TZvkByteImage.h"

float TrecMp3TempoAnlyzOptions::GetCompensate(bool bForKeyPress) const
{
    if (!bEnableCompensate)
        return 0.0f;
    return bForKeyPress ? CompensateForKeyPress : CompensateForMousePress;
}

void TrecMp3TempoAnlyzOptions::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // The floats sit at multiples of 4 and the last three flags at 20, 21 and 22, all inside the
    // 24 bytes of StoredSize.
    AImage.PutBool(ABase + 0, bSpaceKeyUseAsAddingMeasureDataPoint);
    AImage.PutFloat(ABase + 4, DVGrid);
    AImage.PutBool(ABase + 8, bEnableCompensate);
    AImage.PutFloat(ABase + 12, CompensateForKeyPress);
    AImage.PutFloat(ABase + 16, CompensateForMousePress);
    AImage.PutBool(ABase + 20, bEnableDataPointCheckError);
    AImage.PutBool(ABase + 21, AddingTempoChange_bAlwaysPT);
    AImage.PutBool(ABase + 22, AddingTempoChange_Hide);
}

void TrecMp3TempoAnlyzOptions::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // A default record supplies the second argument of the float reads; the flags are read without
    // one.
    const TrecMp3TempoAnlyzOptions d;
    bSpaceKeyUseAsAddingMeasureDataPoint = AImage.GetBool(ABase + 0);
    DVGrid = AImage.GetFloat(ABase + 4, d.DVGrid);
    bEnableCompensate = AImage.GetBool(ABase + 8);
    CompensateForKeyPress = AImage.GetFloat(ABase + 12, d.CompensateForKeyPress);
    CompensateForMousePress = AImage.GetFloat(ABase + 16, d.CompensateForMousePress);
    bEnableDataPointCheckError = AImage.GetBool(ABase + 20);
    AddingTempoChange_bAlwaysPT = AImage.GetBool(ABase + 21);
    AddingTempoChange_Hide = AImage.GetBool(ABase + 22);
}
