#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"

class QWidget;

// The multi-colour mode dialog on the selected colour group of AInfo; true on OK with the
// edited record in AInfo.
bool ExecuteSetColorForHilighlightedMode(TrecZvk4ApplicationOptions_Page_Color& AInfo, QWidget* AParent = nullptr);
