#pragma once

#include "foundation/TZvk4Duration.h"
#include "platform/GPTypes.h"

#include <QChar>

// What the command that inserts a rest carrying an extend character needs.
struct TrecInsertOcupyDurationSymbolParams_ExtendChar
{
    TZvk4Duration DurationForRest{};
    bool bShowDurationForRest = false;
    QChar ExtendChar;
    TGPPointF OffsetCoefForExtendChar;
    float ScaleForExtendChar = 0.0f;
    float RotateAngleForExtendChar = 0.0f;
};
