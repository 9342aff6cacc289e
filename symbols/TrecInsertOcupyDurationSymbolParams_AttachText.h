#pragma once

#include "foundation/TZvk4Duration.h"
#include "platform/GPTypes.h"

#include <QString>

// What the command that inserts a rest carrying an attached text needs.
struct TrecInsertOcupyDurationSymbolParams_AttachText
{
    TZvk4Duration DurationForRest{};
    bool bShowDurationForRest = false;
    QString sABCTextForAttachText;
    TGPPointF OffsetCoefForAttachText;
    float ScaleForAttachText = 0.0f;
};
