#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"

class QWidget;

// The background-image dialog; true on OK with AInfo read back.
bool ExecuteEditBackImage(TrecZvk4ApplicationOptions_Page_BkImage& AInfo, QWidget* AParent = nullptr);
