#pragma once

#include "foundation/TZvk4Duration.h"
#include "foundation/ZvkOperationHints.h"
#include "layout/ZvkKeyboardTranslation.h"

#include <QChar>
#include <QSizeF>
#include <QString>

class IGPGraphics;
class QImage;
class QWidget;
class TZvk4SimpleBuffer;
struct TrecBeatDrawingOperationInfo;
struct TrecDataForAddBarNumber;
struct TrecDataForAddLineNumber;
struct TrecZvk4DocOptionsParam_Paper;
struct TrecDoReMiOperationInfo;
struct TrecMelodyLinesOperationInfo;
struct TrecZvk6SystemLineLayoutParams;
struct TrecZvk4PageImages;

// What dialogs and tool windows ask of the main window, which implements it (tests fake it).
// The window that is open makes itself the current host.
class IZvk4DialogHost
{
public:
    virtual ~IZvk4DialogHost() = default;

    // The host of the open main window; nullptr when none.
    static IZvk4DialogHost* Current();
    static void SetCurrent(IZvk4DialogHost* AHost);
    // The current host's text-font dialog on that page, as a dialog's "设置字体" runs it: true when
    // the fonts changed; a failure inside is told to the user.
    static bool EditTextFontsFromDialog(int AInitPageIndex);

    virtual QWidget* MainWidget() = 0;
    // The current score model; nullptr while none is compiled.
    virtual TZvk4SimpleBuffer* ScoreModel() = 0;
    // Recompiles and repaints the score.
    virtual void Redraw(bool bScrollToCaretVisible) = 0;
    // The text-font dialog on that page, applied to the document on OK.
    virtual bool Operation_EditTextFonts(int AInitPageIndex) = 0;
    // The document open dialog; empty when cancelled.
    virtual QString ShowOpenZvkFileDialog() = 0;
    // The paper written into the document at once, with an undo snapshot when asked; false, and
    // nothing written, for a paper the document could not keep. A host without it does nothing.
    virtual bool Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& /*APaper*/, bool /*bShowMessage*/,
                                      bool /*bAddUndoItem*/)
    {
        return false;
    }
    // The page number as a page of that size shows it at location 0..5, in black; the graphics
    // draw in millimetres of the page.
    virtual void DrawPageNumberForPreview(IGPGraphics& AGraphics, const QString& AText, const QSizeF& APageSize_mm,
                                          int ALocation) = 0;
    // A document opened in the window, the user asked about unsaved changes first; false when
    // it was not opened. A host without documents opens nothing.
    virtual bool Operation_OpenFile(const QString& /*AFileName*/) { return false; }
    // An auto-save copy opened as a new document under a new name.
    virtual bool OpenAutoSaveFile(const QString& /*AFileName*/, bool /*bShowMessage*/) { return false; }
    // A key handled as if pressed in the score.
    virtual void MySendKey(TZvkVirtualKey Key, int Shift) = 0;
    // The switch that hides the tempo expression in the title block.
    virtual bool HideExpressionAtTitleBlock_Get() const = 0;
    virtual void HideExpressionAtTitleBlock_Set(bool Value) = 0;
    // The operation hint of that kind; false when the user chose not to go on.
    virtual bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail) = 0;
    // The batch marks over the selection's lines (nothing without a selection): the marks of that
    // kind are deleted, then added by the record unless bDeleteOnly. The two flags after it are
    // the window's own; the batch dialogs' "应用" passes them as each operation wants them. A host
    // without them does nothing.
    virtual bool Operation_AddBarNumber_Selection_NoDialog(const TrecDataForAddBarNumber&, bool /*bDeleteOnly*/)
    {
        return false;
    }
    virtual bool Operation_AddLineNumber_Selection_NoDialog(const TrecDataForAddLineNumber&, bool /*bDeleteOnly*/,
                                                            bool, bool)
    {
        return false;
    }
    virtual bool Operation_AddBeatDrawing_NoDialog(const TrecBeatDrawingOperationInfo&, bool /*bDeleteOnly*/, bool,
                                                   bool)
    {
        return false;
    }
    virtual bool Operation_AddDoReMi_NoDialog(const TrecDoReMiOperationInfo&, bool /*bDeleteOnly*/, bool, bool)
    {
        return false;
    }
    virtual bool Operation_AddMelodyLines_NoDialog(const TrecMelodyLinesOperationInfo&, bool /*bDeleteOnly*/, bool,
                                                   bool)
    {
        return false;
    }
    // The layout parameters of the multi-part system in the selection and the selection's count
    // of non-empty lines; false, and neither written, when the selection shows no such system. A
    // host without a score answers false.
    virtual bool GetSystemLineInfoFromSelection(TrecZvk6SystemLineLayoutParams& /*AParams*/,
                                                int& /*ANonEmptyParagraphCount*/)
    {
        return false;
    }

    // The accordion tool window and the health check-up panel. A host without a score does nothing.
    // The accordion chord digit 1..7 inserted at the caret, or put above the note before it.
    virtual bool Operation_ShouFengQinChord_InsertDigit(int /*ADigit*/) { return false; }
    virtual bool Operation_ShouFengQin_InsertChordToBassAbove(int /*ADigit*/) { return false; }
    virtual bool Operation_InsertSymbol_SingleNote(int /*ADigit*/, int /*AOctave*/, int /*AAccidental*/,
                                                   TZvk4Duration /*ADuration*/)
    {
        return false;
    }
    virtual bool Operation_ChangeShouFengQinChordType_Caret(QChar /*NewChordType*/) { return false; }
    virtual bool Operation_ChangeNote_SetDuration_Caret(TZvk4Duration /*NewDuration*/) { return false; }
    virtual bool EditShouFengQinChord_AdjustInternalDrumCharSize(bool /*bBigger*/) { return false; }
    // The window's own key-down and key-up handling of a key pressed in a tool window.
    virtual bool FormKeyDown(TZvkVirtualKey& /*Key*/, int /*Shift*/) { return false; }
    virtual void FormKeyUp(TZvkVirtualKey& /*Key*/, int /*Shift*/) {}
    // Repaints the score without compiling it again.
    virtual void Redraw_Fast(bool /*bScrollToCaretVisible*/) {}
    // The floating palette: the symbol and drum-pitch favourites it draws and edits. A host
    // without favourites has empty slots and does nothing.
    virtual QString FavoriteKey_GetKeyNameFromItemIndex(int /*AItemIndex*/) { return {}; }
    virtual QString FavoriteKey_GetSymbolNameFromItemIndex(int /*AItemIndex*/) { return {}; }
    // The slot's symbol drawn centred into the bitmap at the scale.
    virtual void FavoriteKey_DrawSymbol_FromItemIndex(int /*AItemIndex*/, QImage& /*ABitmap*/, float /*AScale*/) {}
    virtual int FavoriteKey_GetGroup() { return 0; }
    virtual void FavoriteKey_LoadFromGroup(int /*AGroup*/) {}
    virtual void FavoriteKey_SaveToFile() {}
    virtual bool FavoriteKey_ClearItem(int /*AItemIndex*/) { return false; }
    virtual bool Operation_FavoriteKey_AddSymbol_FromItemIndex(int /*AItemIndex*/) { return false; }
    virtual bool Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(int /*AItemIndex*/)
    {
        return false;
    }
    // The highlighted symbol stored into the slot.
    virtual bool Operation_FavoriteKey_SetItem_FromHighlight(int /*AItemIndex*/) { return false; }
    virtual QString FavoriteDrumPitch_GetHint(int /*AItemIndex*/) { return {}; }
    virtual void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int /*AItemIndex*/, QImage& /*ABitmap*/,
                                                            float /*AScale*/)
    {
    }
    virtual bool Operation_AppendFavoriteDrumPitchItem_External_WithDialog() { return false; }
    virtual bool Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog() { return false; }
    // The score panel's page images (layout/ZvkPageDecorations); nullptr for a host without a
    // score panel.
    virtual TrecZvk4PageImages* ScorePanelPageImages() { return nullptr; }
    // The score panel's page images rebuilt from the program options' page-image array.
    virtual void ForAnyImage_UpdatePageBmpArray() {}
    // The font-size tool "调整字体大小": the document's note size (keeping every line's symbols
    // when bLockNotePos), lyric sizes or title sizes times AFactor, one undo step each. A host
    // without a document does nothing.
    virtual bool Operation_ZoomNoteSize(bool /*bLockNotePos*/, float /*AFactor*/) { return false; }
    virtual bool Operation_ZoomLyricSize(float /*AFactor*/) { return false; }
    virtual bool Operation_ZoomTitleSize(float /*AFactor*/) { return false; }
};
