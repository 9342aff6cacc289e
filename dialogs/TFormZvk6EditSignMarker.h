#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"

class QWidget;

// The signature-mark dialog; true on OK with AInfo read back.
bool ExecuteEditSignMarker(TrecZvk4ApplicationOptions_Page_SignMarker& AInfo, QWidget* AParent = nullptr);
