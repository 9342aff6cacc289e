#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

class QWidget;

// "简易设定速度表情": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo, QWidget* AParent = nullptr);
