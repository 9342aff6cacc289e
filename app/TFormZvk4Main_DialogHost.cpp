#include "app/TFormZvk4Main.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/ZvkPageDecorations.h"
#include "platform/IGPGraphics.h"
#include "ui/TQXScorePanel.h"

void TFormZvk4Main::DrawPageNumberForPreview(IGPGraphics& AGraphics, const QString& AText, const QSizeF& APageSize_mm,
                                             int ALocation)
{
    const TrecZvk4PageNumberPlace place = PageNumber_GetPlace_Preview(
        AText, ALocation, TGPSizeF(float(APageSize_mm.width()), float(APageSize_mm.height())));
    if (place.Text.isEmpty())
        return;
    // The text is measured on the graphics it is drawn on.
    const TZvk4DestGraphicsGuard dest(&AGraphics);
    PGPGraphicsPath path;
    TGPRectF bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, place.Text, place.Pt, path, false, bounds, place.PtPos);
    TQXGDIPlusPath::PathFill(&AGraphics, path, aclBlack, true);
}

TrecZvk4PageImages* TFormZvk4Main::ScorePanelPageImages()
{
    return FScorePanel ? &FScorePanel->PageImages() : nullptr;
}

void TFormZvk4Main::ForAnyImage_UpdatePageBmpArray()
{
    if (FScorePanel)
        FScorePanel->ForAnyImage_UpdatePageBmpArray();
}
