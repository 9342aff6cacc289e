#pragma once

#include "foundation/ZvkOperationHints.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;
class TQXScorePanel;
class TZvk4SimpleBuffer;

// What the play window asks of the main window that opens it.
class IZvk4PlayWindowHost
{
public:
    virtual ~IZvk4PlayWindowHost() = default;

    virtual QWidget* MainWidget() = 0;
    virtual TZvk4SimpleBuffer* ScoreModel() = 0;
    virtual TQXScorePanel* ScorePanel() = 0;

    // The window's first place: centred on the main window, 20 pixels below its top.
    virtual QPoint GetInitPosOfPlayWindow(const QSize& APlayWindowSize) = 0;
    virtual bool IncludeComplexPlaySymbolForCurrentSong() = 0;
    virtual bool NeedWarningIfNoInitTempo() = 0;
    virtual bool FastRedraw_CreateBackupMemBitmap(bool bShowMessage) = 0;
    virtual void FastRedraw() = 0;
    virtual void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() = 0;
    virtual void LocateCaret(int ABasicIndex) = 0;
    virtual void MoveScore(bool bHorz, bool bSmallStep, bool bBackward) = 0;
    virtual bool Operation_OpenFile(const QString& AFileName) = 0;
    virtual void SetCaretVisible(bool bVisible) = 0;
    // The view commands the play window passes on while stopped.
    virtual void HighlightedMode_ToggleEnable() = 0;
    virtual void AdjustViewScale(bool bZoomOut) = 0;
    virtual void UpdateViewScaleToLastCustomViewScale() = 0;
    virtual void MaximizeMainWindow() = 0;

    // Answered here unless the main window knows better.
    // The operation hint of that kind in the hint window.
    virtual void ExecuteOperationHint(TZvk4OperationHintType AType);
    // The note under the mouse pointer (the score model's answer); -1 for none.
    virtual int NoteUnderCursor();
    // One redraw of the score panel, which the play window times.
    virtual void RedrawScorePanel();
    // The MIDI export for singing-synthesis programs; here nothing.
    virtual void ExportAISinger() {}
    // The main window's tool bars and main menu hidden or shown again; here nothing.
    virtual void ToggleToolBarAndMainMenu() {}
    // The main window's operation panel shown or hidden; here nothing.
    virtual void ToggleOperationPanel() {}
    // The main window's custom play-order dialog; true when the song's order changed. Here nothing.
    virtual bool CustomizeRepeatOrder() { return false; }
};
