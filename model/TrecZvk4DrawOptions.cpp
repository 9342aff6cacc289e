/*
 * Takes the page drawing options from the current program options and, for an EMF export, adds a
 * background image on top of them.
 */
#include "model/TrecZvk4DrawOptions.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

void TrecZvk4DrawOptions::SetToDefault()
{
    const TrecZvk4ApplicationOptions_Page& Page = ApplicationOptions_Current().Page;
    bPageNumber = Page.HeadAndFoot.bEnable;
    bWaterMark = Page.WaterMarker.bEnable;
    bFillBkGnd = false;
    ABkGndImage = QImage();
    bNotFillWhite = false;
}

void TrecZvk4DrawOptions::InitializeToFillBkGndForExportEmf(const QImage& ABkGndImage_)
{
    // Has to run first, since it clears the fill flag and the image.
    SetToDefault();
    bFillBkGnd = true;
    ABkGndImage = ABkGndImage_;
    bNotFillWhite = true;
}
