/*
 * Switches a brace style between its visible and hidden form and tests its kind, relying on the
 * two groups of four standing in the same order in the enum.
 */
#include "foundation/TZvk4AttachBraceStyle.h"

void AttachBraceStyle_SetHide(TZvk4AttachBraceStyle& AStyle)
{
    // An already hidden style is skipped, since adding 4 again would leave the enum:
    // absZhiKuoHao_Hide, 4, would become 8.
    if (AStyle <= absHuaKuoHao3)
        AStyle = TZvk4AttachBraceStyle(AStyle + 4);
}

void AttachBraceStyle_RemoveHide(TZvk4AttachBraceStyle& AStyle)
{
    if (AttachBraceStyle_IsHide(AStyle))
        AStyle = TZvk4AttachBraceStyle(AStyle - 4);
}

bool AttachBraceStyle_IsHide(TZvk4AttachBraceStyle AStyle)
{
    return AStyle >= absZhiKuoHao_Hide && AStyle <= absHuaKuoHao3_Hide;
}

bool AttachBraceStyle_IsZhiKuoHao(TZvk4AttachBraceStyle AStyle)
{
    return AStyle == absZhiKuoHao || AStyle == absZhiKuoHao_Hide;
}

bool AttachBraceStyle_IsHuaKuoHao(TZvk4AttachBraceStyle AStyle)
{
    return AStyle == absHuaKuoHao || AStyle == absHuaKuoHao_Hide;
}

bool AttachBraceStyle_IsHuaKuoHao2(TZvk4AttachBraceStyle AStyle)
{
    return AStyle == absHuaKuoHao2 || AStyle == absHuaKuoHao2_Hide;
}

bool AttachBraceStyle_IsHuaKuoHao3(TZvk4AttachBraceStyle AStyle)
{
    return AStyle == absHuaKuoHao3 || AStyle == absHuaKuoHao3_Hide;
}
