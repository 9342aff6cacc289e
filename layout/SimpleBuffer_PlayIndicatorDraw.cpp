#include "model/TZvk4SimpleBuffer.h"

// STUB(H3): the playing indicator's drawing.
void TZvk4SimpleBuffer::DrawPlayingIndicator() {}

void TZvk4SimpleBuffer::DrawPlayingIndicator_UpdateImage(bool, const TrecApplicationOptions_PlayIndicator_Others_TextAndImage&) {}
