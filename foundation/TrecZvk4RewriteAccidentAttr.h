#pragma once

#include <array>
#include <cstdint>

enum TZvk4RewriteAccidentMode : std::uint8_t
{
    ramAllSharp,
    ramAllFlat,
    ramCustom,
};

enum TZvk4RewriteAccidentDataItemType : std::uint8_t
{
    aditNoChange,
    aditSharp,
    aditFlat,
};

// How black-key pitches are to be written. Data slots: #1/b2, #2/b3, #4/b5, #5/b6, #6/b7.
struct TrecZvk4RewriteAccidentAttr
{
    TZvk4RewriteAccidentMode Mode = ramCustom;
    std::array<TZvk4RewriteAccidentDataItemType, 5> Data{};

    static std::array<TZvk4RewriteAccidentDataItemType, 5> GetDataFromModeForRewriteAddident(
        TZvk4RewriteAccidentMode AMode);

    void InitializeToAllSharp();
    void InitializeToAllFlat();
    // #1, b3, #4, #5, b7.
    void InitializeToAuto();
    void SetToDefault();
    // Unless the mode is custom, the slots follow the mode.
    void UpdateData();
};
