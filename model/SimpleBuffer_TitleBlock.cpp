/*
 * Rebuilds the title block's paths and bounds from the document's title texts, then derives from
 * them the smallest top position of the first line. Earlier results are cleared first, so without
 * a document buffer the block counts as absent.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/ZvkTitleBlock.h"

#include <limits>

void TZvk4SimpleBuffer::CreateTitleBlock()
{
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    TitleBlockBounds = TGPRectF();
    const TrecZvk4DocOptions& Options = DocOptions_Current();
    if (FABCBuffer != nullptr)
    {
        // Laid out from a copy: the document keeps its texts as written.
        TrecZvk4SectionTitleBuffer Title = FABCBuffer->Section_Title.Buffer;
        TitleBlock_CreatePathes_Cached(Options.GetLayoutRectForTitleBlock(), Title, TitleBlockBounds,
                                       TitleBlockPathes, false, TitleItemsBoundsArray);
    }
    const float Eps = std::numeric_limits<float>::epsilon();
    bWithTitleBlock = TitleBlockBounds.Width > Eps && TitleBlockBounds.Height > Eps;

    const float Top = Options.Param_Paper.MarginTop;
    const float Gap = DigitHeightToMM(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    float h = 0.0f;
    float g = 0.0f;
    // A nonzero height from the options wins over the measured one, even with no title block. The
    // measured height leaves out the top margin, which is added below: margin 10, bottom 40 and
    // gap 5 give 10 + 30 + 5 = 45.
    if (Options.TitleBlock_HeightForLayout != 0.0f)
    {
        h = Options.TitleBlock_HeightForLayout;
        g = Gap;
    }
    else if (bWithTitleBlock)
    {
        h = TitleBlockBounds.GetBottom() - Top;
        g = Gap;
    }
    FirstLineTop_Min = Top + h + g;
}
