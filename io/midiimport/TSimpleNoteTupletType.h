#pragma once

#include <QString>

#include <cstdint>

// Which member of which kind of tuplet an imported note is. _Number1 is the start member, the
// kind's highest number its end member.
enum TSimpleNoteTupletType : std::uint8_t
{
    snttNone,
    sntt3_4th_Number1, sntt3_4th_Number2, sntt3_4th_Number3,
    sntt3_8th_Number1, sntt3_8th_Number2, sntt3_8th_Number3,
    sntt3_2th_Number1, sntt3_2th_Number2, sntt3_2th_Number3,
    sntt3_4th_2_Number1, sntt3_4th_2_Number2,
    sntt3_4th_3_Number1, sntt3_4th_3_Number2,
    sntt5_4th_Number1, sntt5_4th_Number2, sntt5_4th_Number3, sntt5_4th_Number4, sntt5_4th_Number5,
    sntt6_4th_Number1, sntt6_4th_Number2, sntt6_4th_Number3, sntt6_4th_Number4, sntt6_4th_Number5,
    sntt6_4th_Number6,
    sntt7_4th_Number1, sntt7_4th_Number2, sntt7_4th_Number3, sntt7_4th_Number4, sntt7_4th_Number5,
    sntt7_4th_Number6, sntt7_4th_Number7,
    sntt9_4th_Number1, sntt9_4th_Number2, sntt9_4th_Number3, sntt9_4th_Number4, sntt9_4th_Number5,
    sntt9_4th_Number6, sntt9_4th_Number7, sntt9_4th_Number8, sntt9_4th_Number9,
};

// What a tuplet value says. Kind 1 3_4th, 2 3_8th, 3 3_2th, 4 3_4th_2, 5 3_4th_3, 6 5_4th,
// 7 6_4th, 8 7_4th, 9 9_4th; 0 for snttNone.
struct TrecSimpleNoteTupletTypeInfo
{
    std::int32_t Kind = 0;
    bool bStart = false;
    bool bMiddle = false;
    bool bEnd = false;
    // Notes of the group and the tuplet number.
    std::int32_t NoteCount = 0;
    std::int32_t TupletNumber = 0;
    // The value's name without "sntt", or "Tuplet None".
    QString Name;
};

TrecSimpleNoteTupletTypeInfo TupletType_GetInfo(TSimpleNoteTupletType AType);
bool TupletType_IsTuplet(TSimpleNoteTupletType AType);
bool TupletType_IsStart(TSimpleNoteTupletType AType);
bool TupletType_IsEnd(TSimpleNoteTupletType AType);
int TupletType_GetKind(TSimpleNoteTupletType AType);
