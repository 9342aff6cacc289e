#pragma once

#include <QImage>

// What the page drawer adds around the score of a page.
struct TrecZvk4DrawOptions
{
    bool bFillBkGnd = false;
    bool bPageNumber = false;
    // Carried for the callers; the page drawer does not read it.
    bool bWaterMark = false;
    // An opaque white background is left unfilled.
    bool bNotFillWhite = false;
    // Drawn stretched over the paper after the fill; may be null.
    QImage ABkGndImage;

    // Page number and watermark from the program options; no background.
    void SetToDefault();
    void InitializeToFillBkGndForExportEmf(const QImage& ABkGndImage_);
};
