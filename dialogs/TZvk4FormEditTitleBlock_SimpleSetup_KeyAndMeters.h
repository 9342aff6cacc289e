#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

class QWidget;

// "简易设定调号拍号": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo, QWidget* AParent = nullptr);
