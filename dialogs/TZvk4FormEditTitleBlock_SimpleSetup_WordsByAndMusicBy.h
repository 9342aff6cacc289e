#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

class QWidget;

// "简易设定词曲作者": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo, QWidget* AParent = nullptr);
