#pragma once

class QWidget;

// A staff score copied note by note as if in C, and the key it was written in.
struct TrecFormInfo_StaffToJP
{
    // 1..7 sharps or -1..-7 flats.
    int SharpCount = 1;
    // Movable do (首调) rather than fixed do (固定调).
    bool bConvertToShouDiao = true;
};

// One sharp, movable do.
void StaffToJP_InfoSetToDefault(TrecFormInfo_StaffToJP& AInfo);

// The staff-to-jianpu tool ("线译简辅助工具"). True on OK with the record read back.
bool ExecuteStaffToJP(TrecFormInfo_StaffToJP& AInfo, QWidget* AParent);
