#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4TempoIsType.h"
#include "symbols/TrecZvk4SymbolKeySignature.h"

// Figures drawn by the key-and-meters text of titles and text symbols.

// "1=", the accidental and the key letter, the letter centred on the digits' middle line
// (CenterY = -H/2). A gap of 0.1 digit width keeps the accidental off the "=" and the letter
// off the glyph before it. Nothing (zero bounds) for a key letter outside 0..6 or a digit
// before "=" outside 1..7.
PGPGraphicsPath CreatePath_KeySignature(const TrecZvk4SymbolKeySignature& ARec, TGPRectF& Bounds, float& CenterY,
                                        bool bOnlyCalc);

// The note glyph with "=" and, 0.1 digit width after it, the beats per minute; left edge at
// APt.X and centred on APt.Y, scaled about APt by the program's tempo scale. Nothing (zero
// bounds) unless the tempo rounds to 1..999.
PGPGraphicsPath CreatePath_Tempo(TZvk4TempoIsType ATempoIsType, const TGPPointF& APt, TGPRectF& Bounds, float ATempo,
                                 float& CenterY, bool bOnlyCalc);
