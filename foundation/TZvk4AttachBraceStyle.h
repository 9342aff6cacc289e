#pragma once

#include <cstdint>

// The bracket joining the parts of a system. A _Hide style takes the same place as its
// visible style (ordinal - 4) without being drawn.
enum TZvk4AttachBraceStyle : std::uint8_t
{
    absZhiKuoHao,
    absHuaKuoHao,
    absHuaKuoHao2,
    absHuaKuoHao3,
    absZhiKuoHao_Hide,
    absHuaKuoHao_Hide,
    absHuaKuoHao2_Hide,
    absHuaKuoHao3_Hide,
};

void AttachBraceStyle_SetHide(TZvk4AttachBraceStyle& AStyle);
void AttachBraceStyle_RemoveHide(TZvk4AttachBraceStyle& AStyle);
bool AttachBraceStyle_IsHide(TZvk4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsZhiKuoHao(TZvk4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsHuaKuoHao(TZvk4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsHuaKuoHao2(TZvk4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsHuaKuoHao3(TZvk4AttachBraceStyle AStyle);
