#pragma once

// The numbers of the messages the tool windows send to the main window (counted from the
// window-message base). A tool window sends one as its Qt signal
//     void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);
// which the main window receives queued.
enum TZvkMainFormMessage : int
{
    MyWM_FloatToolPageControlChange = 200,
    MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick = 201,
    MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown = 202,
    MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp = 203,
    MyWM_FloatToolPageExtend_Change_ButtonClick = 204,
    MyWM_FloatToolPagePage_Change_ButtonClick = 205,
    MyWM_FloatToolPageLayout_Change_ButtonClick = 206,
    MyWM_FloatToolPageStandard_DrumPitch_ButtonClick = 207,
    MyWM_FloatToolPageStandard_MoveAndAdjust_ButtonClick = 208,
    MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core = 210,
    MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External = 211,
    MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys = 212,
    MyWM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch = 213,
    MyWM_FloatToolFormHide = 299,
    MyWM_OperatingInstructionFormHide = 333,
    MyWM_QuickStartFormHide = 399,
    MyWM_TaoDiToolButtonClick = 400,
    MyWM_TaoDiColorButtonClick = 401,
    MyWM_ShouFengQinToolFormHide = 498,
    MyWM_TaoDiToolFormHide = 499,
    MyWMProc_HealthCheckupForm_ItemClicked = 600,
    MyWM_AttachmentsTool_ButtonClick = 700,
    MyWM_AdjustFontSize_ButtonClick = 800,
    MyWMProc_VirtualKBForm_ItemClicked = 900,
};
