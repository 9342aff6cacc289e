#pragma once

#include "platform/GPTypes.h"

#include <QImage>

// The hatch styles Qt has no pattern for, drawn with 8 x 8 pixel textures of our own.
constexpr TGPHatchStyle cHatchStyleZigZag = TGPHatchStyle(36);
constexpr TGPHatchStyle cHatchStyleSolidDiamond = TGPHatchStyle(52);

bool GPHatch_IsTextured(TGPHatchStyle AStyle);
// The style's cell: its lines in AFore, the rest transparent; null for other styles.
QImage GPHatch_CreateTexture(TGPHatchStyle AStyle, TGPColor AFore);
