#pragma once

#include <QColor>
#include <QImage>

// The pixels of an image darker than mid-grey: how much a preview drew.
inline int DarkPixels(const QImage& AImage)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                ++count;
    return count;
}
