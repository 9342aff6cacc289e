/*
 * Resets an arc item to cover no symbols, with -1 as "none" for depths and attachments.
 */
#include "symbols/TrecZvk4ArcInfoItem.h"

void TrecZvk4ArcInfoItem::SetToDefault()
{
    BasicIndexRange = TQXRange::Invalid();
    Depth_Start = -1;
    Depth_End = -1;
    ABCInfo.SetToDefault();
    bTie = false;
    bWrap = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}
