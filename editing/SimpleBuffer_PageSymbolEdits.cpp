// Page-symbol edits: the page the page mode works on.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"

TrecZvk4PagePos TZvk4SimpleBuffer::PageMode_GetPagePosOfScoreCenter() const
{
    const TGPPointF centre(ScoreArea.X + ScoreArea.Width / 2.0f, ScoreArea.Y + ScoreArea.Height / 2.0f);
    TrecZvk4PagePos pos = ViewPosToPagePos(centre);
    if (!Page_CheckIndex(pos.PageIndex))
    {
        const TrecZvk4References& refs = References_Current();
        pos = ViewPosToPagePos(TGPPointF(centre.X - refs.PageGapX, centre.Y - refs.PageGapY));
    }
    if (Page_CheckIndex(pos.PageIndex))
        return pos;
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    return TrecZvk4PagePos::Create(0, TGPPointF(paper.Width / 2.0f, paper.Height / 2.0f));
}
