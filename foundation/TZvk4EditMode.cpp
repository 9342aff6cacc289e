/*
 * Answers which edit mode, or which pair of modes, is active by comparing the given value alone; a
 * value outside the enum makes each test false.
 */
#include "foundation/TZvk4EditMode.h"

bool EditMode_IsStandard(TZvk4EditMode AEditMode) { return AEditMode == emStandard; }

bool EditMode_IsExtend(TZvk4EditMode AEditMode) { return AEditMode == emExtend; }

bool EditMode_IsPage(TZvk4EditMode AEditMode) { return AEditMode == emPage; }

bool EditMode_IsLayout(TZvk4EditMode AEditMode) { return AEditMode == emLayout; }

bool EditMode_IsStandardOrExtend(TZvk4EditMode AEditMode) { return AEditMode == emStandard || AEditMode == emExtend; }

bool EditMode_IsStandardOrLayout(TZvk4EditMode AEditMode) { return AEditMode == emStandard || AEditMode == emLayout; }
