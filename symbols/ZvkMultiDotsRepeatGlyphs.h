#pragma once

// The music-font glyphs of repeat barlines with two to six dots.

// bStart and DotsCount of a glyph; false and 0 for any other code.
void MultiDotsRepeatBarline_GetbStartAndDoctsCount_FromUnicode(char16_t Unicode, bool& bStart, int& DotsCount);
// The glyph of a start or end barline with DotsCount dots; 0 when there is none.
char16_t MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(bool bStart, int DotsCount);
