#include "model/TZvk4SimpleBuffer.h"

// STUB(H2): the playing indicator's scrolling.
void TZvk4SimpleBuffer::PlayingIndicator_ScrollToVisible_ThenRedraw(float, bool) {}

bool TZvk4SimpleBuffer::PlayingNote_GetNewViewLocation_ForScrollVisible(int, int, float, TGPPointF&)
{
    return false;
}

float TZvk4SimpleBuffer::GetScrollUpSpeed(int, float)
{
    return 2.0f;
}

void TZvk4SimpleBuffer::PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() {}

float TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_GetMaxViewLocationY(int) const
{
    return 0.0f;
}

bool TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_WhenKeepCenter_ModifyViewLocationY(int, float&) const
{
    return false;
}

bool TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_WhenScrollupSlowly_CannotScrollUp(int) const
{
    return false;
}
