#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

class QWidget;

// The MIDI-export text dialog ("导出midi文本选项"); true on OK with the record written back.
bool ExecuteSetupOptionsForMidiExportText(TrecZvk5MakeBufferOptions_Text& AText, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
