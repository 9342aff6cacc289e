#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"

class QWidget;

// The free-image dialog over all eight items; true on OK with AInfo read back.
bool ExecuteEditAnyImage(TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo, QWidget* AParent = nullptr);
