/*
 * Adapts the main form to the interface the play window works with: an object is built around an
 * existing form, and every override reaches that form through the one reference held here.
 */
#pragma once

#include "dialogs/IZvk4PlayWindowHost.h"

// A forward declaration is enough for a reference, and it keeps the form's header out of files
// that include this one.
class TFormZvk4Main;

// The main window as the play window sees it.
class TZvk4PlayWindowHost : public IZvk4PlayWindowHost
{
public:
    explicit TZvk4PlayWindowHost(TFormZvk4Main& AForm) : FForm(AForm) {}

    QWidget* MainWidget() override;
    TZvk4SimpleBuffer* ScoreModel() override;
    TQXScorePanel* ScorePanel() override;
    QPoint GetInitPosOfPlayWindow(const QSize& APlayWindowSize) override;
    bool IncludeComplexPlaySymbolForCurrentSong() override;
    bool NeedWarningIfNoInitTempo() override;
    bool FastRedraw_CreateBackupMemBitmap(bool bShowMessage) override;
    void FastRedraw() override;
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() override;
    void LocateCaret(int ABasicIndex) override;
    void MoveScore(bool bHorz, bool bSmallStep, bool bBackward) override;
    bool Operation_OpenFile(const QString& AFileName) override;
    void SetCaretVisible(bool bVisible) override;
    void HighlightedMode_ToggleEnable() override;
    void AdjustViewScale(bool bZoomOut) override;
    void UpdateViewScaleToLastCustomViewScale() override;
    void MaximizeMainWindow() override;
    void ExecuteOperationHint(TZvk4OperationHintType AType) override;
    void ExportAISinger() override;
    void ToggleToolBarAndMainMenu() override;
    void ToggleOperationPanel() override;
    bool CustomizeRepeatOrder() override;

private:
    // Not owned: the form must outlive this object. Being a reference, it cannot be pointed at
    // another form later.
    TFormZvk4Main& FForm;
};
