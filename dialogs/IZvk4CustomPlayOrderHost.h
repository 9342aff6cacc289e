#pragma once

#include "abcscanner/TQXRange.h"

class TZvk4SimpleBuffer;

// What the custom play-order dialog asks of the main window whose score shows behind it.
class IZvk4CustomPlayOrderHost
{
public:
    virtual ~IZvk4CustomPlayOrderHost() = default;

    // The current score model; nullptr while none is compiled.
    virtual TZvk4SimpleBuffer* ScoreModel() = 0;
    // Recompiles and repaints the score.
    virtual void Redraw() = 0;
    // Scrolls the document's system measures into view.
    virtual void MoveScoreToSystemMeasureRange(const TQXRange& ASystemMeasureRange) = 0;
    // One large step, horizontal or vertical, backward or forward.
    virtual void MoveScore(bool bHorz, bool bBackward) = 0;
    // Zooms about the score panel's centre and repaints.
    virtual void ZoomAtScorePanelCenter(float AFactor) = 0;
    virtual bool AuxInfoIsShowed() = 0;
    // The auxiliary information at its default visibility, or none.
    virtual void SetAuxInfoVisible(bool bDefault) = 0;
};
