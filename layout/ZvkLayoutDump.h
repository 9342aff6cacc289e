#pragma once

#include <QString>

class TZvk4SimpleBuffer;

// A plain-text listing of a laid-out model: paragraphs, lines with their baselines, bounds and
// beams, system lines, final meters, pages and every basic symbol's place and spacing
// coefficient, then the symbols of the ".Attachments" items. Lengths in millimetres with two decimals.
QString ZvkLayoutDump(const TZvk4SimpleBuffer& AModel);

