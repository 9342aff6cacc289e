#pragma once

#include "foundation/TrecZvk4ApplicationOptions_General.h"

class QWidget;

// The EMF options dialog over AGeneral's packed EMF flags and background fill; true on OK with
// them read back (the rest of AGeneral stays).
bool ExecuteEditEmfOptions(TrecZvk4ApplicationOptions_General& AGeneral, QWidget* AParent = nullptr);
