#pragma once

class TZvkByteImage;

// Options of the tempo-analysis window, stored with the program options.
struct TrecMp3TempoAnlyzOptions
{
    bool bSpaceKeyUseAsAddingMeasureDataPoint = false;
    float DVGrid = -1.0f;
    bool bEnableCompensate = true;
    float CompensateForKeyPress = 0.12f;
    float CompensateForMousePress = 0.1f;
    bool bEnableDataPointCheckError = true;
    bool AddingTempoChange_bAlwaysPT = false;
    bool AddingTempoChange_Hide = false;

    static constexpr int StoredSize = 24;

    void SetToDefault() { *this = TrecMp3TempoAnlyzOptions(); }
    // Seconds subtracted from a tapped time: 0 unless compensation is on.
    float GetCompensate(bool bForKeyPress) const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};
