#pragma once

#include "foundation/TrecZvk5GPColorItem.h"

// The program's table of the 140 named colours (the CSS / SVG colour keywords without the
// "grey" spellings), all opaque. Built sorted on first use.
constexpr int NamedColorCount = 140;

// Refills the table in alphabetical order; with bSort it is then ordered by hue and, within a
// hue, by saturation (0..240 scale; greys have hue 160).
void InitNamedColors(bool bSort);
// The item at AIndex; nullptr outside 0..139.
const TrecZvk5GPColorItem* GetNamedColorItem(int AIndex);
// Its colour; opaque black outside the table.
TGPColor GetNamedColor(int AIndex);
// The first item of exactly that value; -1 when none.
int IndexOfNamedColor(TGPColor AColor);
