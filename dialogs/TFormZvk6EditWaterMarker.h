#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"

class QWidget;

// The watermark dialog; true on OK with AInfo read back.
bool ExecuteEditWaterMarker(TrecZvk4ApplicationOptions_Page_WaterMarker& AInfo, QWidget* AParent = nullptr);
