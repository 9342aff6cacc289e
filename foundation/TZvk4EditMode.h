/*
 * Names four mutually exclusive edit modes and declares tests for single modes and for the two
 * pairs that emStandard forms with emExtend and emLayout.
 */
#pragma once

#include <cstdint>

// The edit modes of the main window.
enum TZvk4EditMode : std::uint8_t
{
    emStandard,
    emExtend,
    emPage,
    emLayout,
};

bool EditMode_IsStandard(TZvk4EditMode AEditMode);
bool EditMode_IsExtend(TZvk4EditMode AEditMode);
bool EditMode_IsPage(TZvk4EditMode AEditMode);
bool EditMode_IsLayout(TZvk4EditMode AEditMode);
bool EditMode_IsStandardOrExtend(TZvk4EditMode AEditMode);
bool EditMode_IsStandardOrLayout(TZvk4EditMode AEditMode);
