/*
 * Carries out the play window's requests by passing each one to the main form, so the dialog code
 * needs only the interface and not the form's class. Results come back from the form unchanged,
 * and no state is kept here between calls. Zooming and maximising are the two requests that are
 * worked out here before the form is called.
 */
#include "app/TZvk4PlayWindowHost.h"

#include "app/TFormZvk4Main.h"

QWidget* TZvk4PlayWindowHost::MainWidget()
{
    // Converts to the form's QWidget base, which needs the full class from the include above;
    // never null, as FForm is a reference.
    return &FForm;
}

TZvk4SimpleBuffer* TZvk4PlayWindowHost::ScoreModel()
{
    return FForm.GetSimpleBuffer();
}

TQXScorePanel* TZvk4PlayWindowHost::ScorePanel()
{
    return FForm.ScorePanel();
}

QPoint TZvk4PlayWindowHost::GetInitPosOfPlayWindow(const QSize& APlayWindowSize)
{
    return FForm.GetInitPosOfPlayWindow(APlayWindowSize);
}

bool TZvk4PlayWindowHost::IncludeComplexPlaySymbolForCurrentSong()
{
    return FForm.IncludeComplexPlaySymbolForCurrentSong();
}

bool TZvk4PlayWindowHost::NeedWarningIfNoInitTempo()
{
    return FForm.NeedWarningIfNoInitTempo();
}

bool TZvk4PlayWindowHost::FastRedraw_CreateBackupMemBitmap(bool bShowMessage)
{
    return FForm.FastRedraw_CreateBackupMemBitmap(bShowMessage);
}

void TZvk4PlayWindowHost::FastRedraw()
{
    FForm.Redraw_Fast(false);
}

void TZvk4PlayWindowHost::PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong()
{
    FForm.PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
}

void TZvk4PlayWindowHost::LocateCaret(int ABasicIndex)
{
    FForm.LocateCaret(ABasicIndex);
}

void TZvk4PlayWindowHost::MoveScore(bool bHorz, bool bSmallStep, bool bBackward)
{
    FForm.MoveScore(bHorz, bSmallStep, bBackward);
}

bool TZvk4PlayWindowHost::Operation_OpenFile(const QString& AFileName)
{
    return FForm.Operation_OpenFile(AFileName);
}

void TZvk4PlayWindowHost::SetCaretVisible(bool bVisible)
{
    FForm.SetCaretShow(bVisible);
}

void TZvk4PlayWindowHost::HighlightedMode_ToggleEnable()
{
    FForm.HighlightedMode_ToggleEnable();
}

void TZvk4PlayWindowHost::AdjustViewScale(bool bZoomOut)
{
    // The two factors are reciprocals, so their product is 1 apart from float rounding: 1.05 one
    // way, about 0.952 the other. A plain 0.95 would give 0.9975 for the pair.
    FForm.Operation_ZoomAtScorePanelCenter(bZoomOut ? 1.0f / 1.05f : 1.05f);
}

void TZvk4PlayWindowHost::UpdateViewScaleToLastCustomViewScale()
{
    FForm.UpdateViewScaleToLastCustomViewScale();
}

// Maximised and back.
void TZvk4PlayWindowHost::MaximizeMainWindow()
{
    // The window itself is asked each time, so a change made through its own frame is taken into
    // account.
    if (FForm.isMaximized())
        FForm.showNormal();
    else
        FForm.showMaximized();
}

void TZvk4PlayWindowHost::ExecuteOperationHint(TZvk4OperationHintType AType)
{
    FForm.ExecuteOperationHint(AType);
}

void TZvk4PlayWindowHost::ExportAISinger()
{
    FForm.mnuExportAISingerClick();
}

void TZvk4PlayWindowHost::ToggleToolBarAndMainMenu()
{
    // The argument is fixed here; callers of the interface cannot choose it.
    FForm.ToggleToolBarAndMainMenu(false);
}

void TZvk4PlayWindowHost::ToggleOperationPanel()
{
    FForm.OperationPanel_ToggleShowHide();
}

bool TZvk4PlayWindowHost::CustomizeRepeatOrder()
{
    return FForm.Operation_ComplexOrder_DetailSetupWithDialog();
}
