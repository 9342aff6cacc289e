#pragma once

#include "foundation/TZvk4EditMode.h"
#include "foundation/TrecZvk4References.h"

#include <QString>

class TZvk4SimpleBuffer;

// The texts of the main window's status bar.
QString ZvkStatus_EditModeText(TZvk4EditMode AMode);
QString ZvkStatus_LyricLockModeText(int AMode);
QString ZvkStatus_ViewScaleText(float AViewScale);
// Measure, page, row and column of the caret, then the system measure, meter and the
// measure's duration sum.
// A document holding nothing but a line break counts as empty.
QString ZvkStatus_CaretPosText(const TZvk4SimpleBuffer* AModel);
QString ZvkStatus_TotalText(const TZvk4SimpleBuffer* AModel);
// In place of the totals when the score could not be built.
QString ZvkStatus_CompileFailedText(const QString& AReason);
QString ZvkStatus_ABCInfoText(int ALine, int AColumn, int ASelStart, int ASelLength, int ATextLength);
