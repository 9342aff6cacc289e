#pragma once

#include <QString>

class TZvk4SimpleBuffer;

// A plain-text listing of a built model: songs, measures with their ranges and duration
// sums, every basic symbol with its duration and beat flags, arcs and tuplets. Numbers have
// two decimals, so two builds of the same text give the same listing.
QString ZvkModelDump(const TZvk4SimpleBuffer& AModel);
