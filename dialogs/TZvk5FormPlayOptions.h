#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

class QWidget;

// The play options dialog ("设置播放选项"); true on OK with the record written back.
bool ExecuteEditPlayOptions(TrecZvk5MakeBufferOptions& AOptions, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
