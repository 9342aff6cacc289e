/*
 * Passes page number previews, with the page size narrowed to float, to a shared drawing routine,
 * and page image requests to the score panel if there is one.
 */
#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkPageDecorations.h"
#include "platform/IGPGraphics.h"
#include "ui/TQXScorePanel.h"

void TFormZvk4Main::DrawPageNumberForPreview(IGPGraphics& AGraphics, const QString& AText, const QSizeF& APageSize_mm,
                                             int ALocation)
{
    PageNumber_DrawPreview(AGraphics, AText, TGPSizeF(float(APageSize_mm.width()), float(APageSize_mm.height())),
                           ALocation);
}

TrecZvk4PageImages* TFormZvk4Main::ScorePanelPageImages()
{
    // Null while there is no panel, so callers must test it.
    return FScorePanel ? &FScorePanel->PageImages() : nullptr;
}

void TFormZvk4Main::ForAnyImage_UpdatePageBmpArray()
{
    if (FScorePanel)
        FScorePanel->ForAnyImage_UpdatePageBmpArray();
}
