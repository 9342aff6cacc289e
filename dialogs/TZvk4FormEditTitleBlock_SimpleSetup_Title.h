#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

class QWidget;

// "简易设定标题": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo, QWidget* AParent = nullptr);
