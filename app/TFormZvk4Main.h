#pragma once

#include "app/TZvk4KeyDispatch.h"
#include "app/TZvk4MenuBuilder.h"
#include "app/TrecZvk4DragInfo.h"
#include "app/TrecFavoriteDrumPitchItem.h"
#include "app/TrecZvk4FavoriteKeyItem.h"
#include "app/ZvkMenuTable.h"
#include "dialogs/TZvk4FormOperationHint.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/TrecZvk4UndoRedoItem.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TZvk4Accidental.h"
#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4EditMode.h"
#include "foundation/TZvk4MoveDirection.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "foundation/TZvk4TextAlignType.h"
#include "foundation/TZvk4UCDV.h"
#include "foundation/TZvk4ViewScaleLevel.h"
#include "foundation/TrecZvk4CaretPos_Index.h"
#include "foundation/TrecZvk4CaretPos_PtAndSize.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"
#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4Pitch.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "foundation/ZvkOperationHints.h"
#include "io/ZvkExportCommon.h"
#include "layout/TrecZvk4BufferPos.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TZvk4DialogSeam.h"

#include <QImage>
#include <QPointer>
#include <QMainWindow>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class IGPGraphics;
class QAction;
class QImage;
class QLabel;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QPainter;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TQXABCSynRichEdit;
class TQXScorePanel;
class TZvk4AutoSave;
class TZvk4DVGroupItems;
class TZvkOwnerDrawnMenu;
class TFormShouFengQinFloatTool;
class TZvk4FormFloatTool;
class TZvk4FormTaoDiTool;
class TZvkPopmenu_SetDuration;
class TZvk4Melody;
class TZvk4MusicFont;
class TZvk4RecentFilesList;
class TZvk4SimpleBuffer;
class TZvk4Symbol;
struct TrecZvk4SectionItem_Attachments;
class TZvk4UndoRedoBuffer;
class TZvkInstanceChannel;
class TAppDocArbiter;
struct TrecZvk4ABCSynRichEditEventInfo;
struct TrecZvk4FormInfo_EditNote;
struct TrecZvk4FormInfo_EditBarline;
struct TrecFormInfo_ExtractParts;
struct TrecFormInfo_ImportMidiFile;
struct TrecFormInfo_ImportXmlFile;
struct TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi;
struct TrecZvk4FormInfo_EditMeter;
struct TrecZvk4FormInfo_EditText;
struct TrecZvk4FormInfo_ChangeNoteToDrum;
struct TrecZvk4FormInfo_EditAccompMarker;
struct TrecZvk4SymbolAccompMarker;
struct TrecZvk4KeySignature;
struct TrecZvk4PagePos;
struct TrecZvk4Pitch;
struct TrecZvk4SectionTitleBuffer;
struct TrecZvk4SymbolMeter;
struct TrecZvk4ScorePanelEventInfo;
struct TrecZvk5FormInfo_ViewAutoSaveFiles;

// The scale items of the view menu: 25, 50, 75, 100, 150, 200 and 500 per cent.
inline constexpr int cViewScaleMenuItemCount = 7;

// The choice of the other-instance question: 0 end this start, 1 end it and bring the
// running instance forward, 2 run a second instance.
struct TrecFormInfo_QueryWhenOtherZVKRunning
{
    int Choice = 1;
};

// The main window: the score page and the text page of one document, the status bar, the
// redraw cycle, the command pattern with undo, and the window's life from start to close. The
// window that was made last and lives is the dialogs' host.
class TFormZvk4Main : public QMainWindow, public IZvk4DialogHost
{
    Q_OBJECT

public:
    // Messages to the user; tests replace it to read them instead of showing boxes.
    static std::function<void(const QString&)> MessageHook;
    // The other-instance question; tests replace it. True when answered with OK.
    static std::function<bool(TrecFormInfo_QueryWhenOtherZVKRunning&)> QueryOtherInstanceHook;
    // The save question; tests replace it. 6 save, 7 do not save, 2 cancel.
    static std::function<int()> QuerySaveHook;
    // The autosave list; tests replace it. True on OK with a file chosen.
    static std::function<bool(TrecZvk5FormInfo_ViewAutoSaveFiles&)> ViewAutoSaveFilesHook;
    // The document file dialogs; tests replace them. Given the dialog's title and the proposed
    // file, the chosen file, empty when cancelled.
    static std::function<QString(const QString& ATitle, const QString& AInitFileName)> FileDialogHook;
    // Answers the share dialog (the kind; false for cancel) in place of the dialog.
    static std::function<bool(int& AKind)> NetShareHook;
    // The operation hints; tests answer them here (a forward onto the dialog seam). True for OK (Yes).
    static TZvk4OperationHintHook OperationHintHook;

    // AArguments are the command-line arguments after the program name; AInstanceName the
    // local channel other instances reach (empty: the user's default).
    explicit TFormZvk4Main(const QStringList& AArguments, const QString& AInstanceName = QString(),
                           QWidget* AParent = nullptr);
    ~TFormZvk4Main() override;

    static void ShowMessage(const QString& AText);

    // --- life ------------------------------------------------------------------------------
    bool FormCreateSucceeded() const { return FbCreateSucceeded; }
    void FormActivate();
    bool FirstActivationDone() const { return FbFirstActivationDone; }
    // The application was asked to end at the first activation.
    bool QuitRequested() const { return FbQuitRequested; }
    QString ProcessCommandLine();
    bool IsFirstRun() const;
    bool IsOtherInstanceRunning();
    bool ActivateOtherInstance();
    // The main window's place and size go into the options, which are saved.
    void SaveWindowPosAndSize();
    void RestoreWindowPosAndSize();
    static int GetBestFormWidth();
    // The data root (the install folder's place) can be written into; otherwise, with
    // bShowMessage, the message that the program will close. A data root on a full disk
    // passes, with bShowMessage after the warning that nothing can be saved there.
    bool CheckInstallFolder(bool bShowMessage);
    static QString DataRootFullMessage(const QString& AFolder);
    void UpdateFormCaption();
    QString FormCaptionText() const;
    void tmrGeneralTimer();
    bool OtherInstanceWasRunning() const { return FbOtherZVKRunningWhenFormActive; }
    // The other instance asked this one to come forward.
    void ForceForeground();
    int ActivateRequestCount() const { return FActivateRequestCount; }

    // --- reminder of a long-unsaved document ---------------------------------------------------
    // More than 300 s after the recorded modification, with this window active: forgets that
    // time, shows the long-unsaved hint and saves on OK. The general timer calls it while the
    // option is on and no part extraction by copying runs.
    void WarningWhenLongTimeNoSave();

    // --- documents ------------------------------------------------------------------------------
    enum TResultForCheckIfOpenFileIsModified
    {
        rcifmNotModify,
        rcifmSave_Success,
        rcifmSave_Failure,
        rcifmNotSave,
        rcifmCancel,
    };
    struct TrecResultForCheckIfOpenFileIsModified
    {
        TResultForCheckIfOpenFileIsModified Value = rcifmNotModify;
        bool CanContinue() const
        {
            return Value == rcifmNotModify || Value == rcifmSave_Success || Value == rcifmNotSave;
        }
        bool IsCancel() const { return Value == rcifmCancel; }
    };

    // The one loader of every document: a file, or a new document (empty FileName) from a
    // template or blank. False only when the file is missing or unreadable; the current
    // document then stays. A file failing its header check opens untitled, with its report.
    bool LoadFile(const QString& FileName, const QString& FileName_Template, bool bSaveAs, bool bNeedAutoSave,
                  bool bKeepTitle);
    bool Operation_OpenFile(const QString& NewFile) override;
    // False when nothing was attempted (demo song, save-as cancelled).
    bool Operation_SaveFile(bool& bSaveSuccessful);
    bool Operation_SaveFile_Silent();
    bool Operation_SaveAs(const QString& InitFileName, QString& FileNameToSaveAs, bool& bSaveSuccessful);
    bool HMIControlOperation_SaveAs_NoDialog(const QString& NewFileName, bool bAddToRecentFileList);
    bool HMIControlOperation_NewFileFromTemplate_NoDialog(const QString& FileName_Template, bool bKeepTitle);
    bool Operation_NewFile();
    bool Operation_NewFileFromTemplate();
    // A new untitled, modified document from section texts, keeping the paper of the document
    // it replaces; false when the save question was cancelled.
    bool Operation_CreateNewDoc_FromTitleAndABCText(const TrecZvk4SectionTitleBuffer& TitleBlock,
                                                    const QString& ABCText_SectionVoice,
                                                    const QString& ABCText_SectionLyric);
    bool Operation_CreateNewDoc_FromTitleAndABCText_2(const QString& ASongTitle, const TrecZvk4KeySignature& AKey,
                                                      const TrecZvk4Meter& AMeter, float ATempo,
                                                      const QString& ABCText_SectionVoice,
                                                      const QString& ABCText_SectionLyric);
    // --- MusicXML import -------------------------------------------------------------------------
    // The import dialog's answer in the dialog seam; tests set it.
    static TZvk4DialogHook<TrecFormInfo_ImportXmlFile> ImportXmlFileHook;
    // Stands in for combining the parts; tests count the calls.
    static std::function<bool(bool bWithDialog)> ParagraphesToSystemsHook;
    // Picks a MusicXML file and imports it; false when none was chosen or the import failed.
    bool Operation_ImportFromMusicXml_WithDialog();
    // True when a new document was made from the file.
    bool Operation_ImportFromMusicXmlFile(const QString& XmlFile);
    // The lines as a new untitled, modified document; false when the save question was cancelled.
    bool Operation_CreateNewDocFromABCText_ForImportMusicXml(const QStringList& AllABCText);
    // Combines the paragraphs of the selection into the systems of a full score.
    bool Operation_ParagraphesToSystems_WithDialog(bool bWithDialog);
    // The message about picture recognition, then its web page (the second address with bSecond).
    void ShowPictureRecognitionWebInfo(bool bSecond);
    // --- MIDI import ------------------------------------------------------------------------------
    // The import dialog's answer in the dialog seam; tests set it.
    static TZvk4DialogHook<TrecFormInfo_ImportMidiFile> ImportMidiFileHook;
    // Picks a MIDI file and imports it; false when none was chosen or the import failed.
    bool Operation_ImportFromMidiFile_WithDialog();
    // True when a new document was made from the file.
    bool Operation_ImportFromMidiFile_FromFile(const QString& MidiFileName);
    // Empty when cancelled.
    QString ShowOpenMidiFileDialog();
    // The document's spacing favourites written as ".Options" items in one edit.
    bool Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TZvk4HorzSpacingFavorites Favorite,
                                                                bool bAddUndoItem);
    bool Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TZvk4VertSpacingFavorites Favorite,
                                                                bool bAddUndoItem);
    // A slur from each sung note over the unsung notes after it, in one edit.
    bool Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(bool bShowMessage, bool bAddUndoItem);
    // True when the document may be replaced or closed.
    bool QuerySave();
    TrecResultForCheckIfOpenFileIsModified CheckIfOpenFileIsModified();
    QString AutoGetFileName(const QString& ExtName) const;
    bool IsDemoSong() const;
    bool LoadDemoFile(const QString& ADemoFileName);
    bool OnDemoSongsItemClick(int AItemIndex);
    bool OpenListedFile(const QString& AFileName);
    bool OnRecentFilesItemClick(int AMenuItemIndex);
    QString ShowOpenZvkFileDialog() override;
    QString ShowSaveAsZvkFileDialog(const QString& InitFileName);
    void RecentFiles_Add(const QString& AFileName);
    void RecentFiles_CreateMenus();
    // Fills the demo-song sub-menu from the demo list.
    void DemoSongs_CreateMenus();
    // Marks the recent-files entry of that index; -1 clears the mark.
    void RecentFiles_CheckMenuItem(int AMenuItemIndex);
    const QString& FileNameOpened() const { return FFileNameOpened; }
    TQXABCSynRichEdit* ABCSynRichEdit() const { return FABCSynRichEdit; }
    TQXScorePanel* ScorePanel() const { return FScorePanel; }
    TZvk4UndoRedoBuffer* UndoRedoBuffer() const { return FUndoRedoBuffer.get(); }
    QMenu* FileMenu() const { return FMenuFile; }
    QMenu* RecentFilesMenu() const { return FMenuRecentFiles; }
    QMenu* DemoSongsMenu() const { return FMenuDemoSongs; }
    // The file menu's place for the export and print commands ("导出").
    QMenu* ExportMenu() const { return FMenuExport; }

    // --- autosave ------------------------------------------------------------------------------
    void AutoSave_Save(bool bCheckMD5);
    void AutoSave_EmergencySave();
    // True when the last run ended abnormally and the autosave list was offered.
    bool ProcessAbnormalExit();
    bool Operation_ViewAutoSaveFiles();
    // Opens the document the clipboard holds as a copied file.
    bool Operation_OpenFileFromClipboard();
    // Shows the opened document in the file manager; with Shift alone copies it to the
    // clipboard as a file.
    bool Operation_OpenFileLocation();
    // The document file association of the current user.
    bool Operation_SetFileAssociate();
    // The find-files dialog (app/TFormZvk4Main_FindFiles.cpp); it opens what the user picks.
    bool Operation_FindFiles();
    QPushButton* WaitCancelButton() const { return FWaitCancelButton; }
    bool OpenAutoSaveFile(const QString& AutoSaveFileName, bool bShowMessage) override;
    TZvk4AutoSave& AutoSave() const { return *FAutoSave; }

    // --- export and print ------------------------------------------------------------------------
    // The confirmations the user may switch off: the hint of the kind with the caller's detail,
    // shown by its show mode. True for OK (Yes); a hint switched off gives its default answer.
    bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail = QString()) override;
    // The document is not empty, its full rules check passes or is confirmed, and unsaved changes
    // are confirmed; stops at the first failure.
    bool CheckBeforeExportOrPrint();
    // Runs the full rules check; a score of 50 or more asks through the health hint with the summary.
    bool CheckRulesBeforeExport();
    bool CheckModifiedBeforeExport();
    bool Operation_ExportToPdf(bool bUseCMYKForPureBlack);
    // The PDF for sharing: no dialogs.
    bool Operation_ExportToPdf_ForNetShare(const QString& DestFileName);
    // The song under the caret as a MusicXML file; true when the whole file was written.
    bool Operation_ExportToMusicXml_WithDialog();
    // The MIDI export's options dialog's answer in the dialog seam; tests set it.
    static TZvk4DialogHook<TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi> SetupExportMidiOptionsHook;
    // The song under the caret as a MIDI file, the options dialog opened on AInitChoice; true
    // when the file was written (the program options are saved then).
    bool Operation_ExportToMidi(int AInitChoice = 0);
    // The MIDI export with the dialog opened on singing synthesis with lyrics.
    void mnuExportAISingerClick();
    // Copies the document, a PDF of it or its recording to the clipboard as a file.
    bool Operation_NetShare();
    // True when a print job was started.
    bool Operation_Print();
    // The state of a batch export; the exports read it.
    TrecZvkExportBatch& ExportBatch() { return FExportBatch; }
    // What the export steps read from the window.
    TrecZvkExportContext ExportContext() const;

    // --- image export (app/TFormZvk4Main_ExportImage.cpp) ------------------------------------------
    // The format-and-resolution dialog of the image export; tests replace it. True on OK with the
    // record and the page choice (-1 all pages, else from 0) filled.
    static std::function<bool(struct TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex)>
        SelectFormatAndResHook;
    // "图像文件…": the chosen pages as image files; true when every chosen page was written.
    bool Operation_ExportAllPagesToImageFile2();
    // The first page as the picture of a video, its longer side just below MaxSize_Pixel.
    bool Operation_ExportToImageForConvertPictureToMp4(int MaxSize_Pixel, const QString& DestFileName);
    // True when the file can be written; otherwise the in-use notice "导出图像文件…" is shown.
    bool CheckFileAvailableForExportImage(const QString& AFileName);

    // --- Word export and page pictures (app/TFormZvk4Main_ExportWord.cpp, _ExportClipboard.cpp) 
    // "Word文档…": the pages as pictures of a .docx; true when a page was placed and
    // the document saved.
    bool Operation_ExportToWordDoc();
    // True when the file can be written; otherwise the in-use notice "导出Word文件…" is shown.
    bool CheckFileAvailableForExportWordDoc(const QString& AFileName);
    // Warns (and goes on) when symbols stand outside their page.
    void WarnOutOfPageSymbolsBeforeWordExport();
    // "复制到剪贴板": the caret's page, or the frame of the selection, on the clipboard as a
    // picture; true when the clipboard got it.
    bool Operation_ExportToEmfAndCopyToClipboard();

    // --- part extraction (app/TFormZvk4Main_ExtractParts.cpp, _PartNoteStyle.cpp, _Layout.cpp) -------
    // The extract-parts dialog's answer in the dialog seam; tests set it.
    static TZvk4DialogHook<TrecFormInfo_ExtractParts> ExtractPartsHook;
    // "提取分谱…": by deleting the other parts, or with Shift alone by copying the chosen ones.
    void Operation_ExtractParts_Method();
    bool Operation_ExtractParts_Method2();
    bool Operation_ExtractParts_Method3();
    // Brackets each group of PartsCount non-empty lines; true when a bracket was added.
    bool Operation_ExtractParts_AddBrace(int PartsCount, bool bInsertEmptyLineBetweenSystemLines, bool bAddUndoItem,
                                         bool bShowMessage);
    // Sets the notes of part APartIndex within the lines to ASubStyle in AColor: one replacement
    // list, one redraw, one undo step; false when nothing changed.
    bool Operation_ChangePartNoteStyleColor_FromRange(const TQXRange& LineRange, int PartIndex, TGPColor Color,
                                                      TZvk4NoteSubStyle SubStyle);
    // Narrows the gap right of the caret's measure's barline (layout mode, no selection).
    bool Operation_NarrowBarlineRightGap(bool bAutoLayout);

    // --- the dialogs' host (app/TFormZvk4Main_DialogHost.cpp) --------------------------------------
    QWidget* MainWidget() override { return this; }
    TZvk4SimpleBuffer* ScoreModel() override { return GetSimpleBuffer(); }
    void DrawPageNumberForPreview(IGPGraphics& AGraphics, const QString& AText, const QSizeF& APageSize_mm,
                                  int ALocation) override;
    TrecZvk4PageImages* ScorePanelPageImages() override;
    void ForAnyImage_UpdatePageBmpArray() override;

    // --- redraw and view state ----------------------------------------------------------------------
    void Redraw(bool bScrollToCaretVisible) override;
    void DoRedraw(bool bCompiled, bool bScrollToCaretVisible);
    void Redraw_Fast(bool bScrollToCaretVisible) override;
    // The score panel asks for the playing indicator over the drawn pages.
    void OnScorePanelEvent_DrawPlayingIndicator();
    bool SetCaret(bool bScrollToCaretVisible);
    // False when the model could not be built: the score shows empty, the text stays as it
    // is and the status bar says why.
    bool SetCompiled(bool Value);
    bool GetCompiled() const;
    // The device the build measures texts on: owned by the window, of the page unit and
    // resolution of the panel's memory graphics (made again when that resolution changes).
    IGPGraphics* MeasureGraphics();
    bool Operation_Redraw();
    // The active page of the work area: 0 the score, 1 the text.
    bool PageControlIsScore() const;
    bool PageControlIsABCText() const;
    // Runs when the work area changes its page: the score is rebuilt from the text either way.
    void PageControlWorkAreaChange();
    void SelectScoreStateOnTextPage();
    // One zoom step about the mouse position; the point under the mouse stays under it.
    bool Operation_ZoomAtCenter(bool bOut, bool bFine);
    // F1 on the text page: redraws with the text's compiled state inverted.
    bool Operation_ToggleCompiledOnTextPage();
    // How many full compiles the window has run (the display changes never add one).
    int CompileCount() const { return FCompileCount; }

    TZvk4SimpleBuffer* GetSimpleBuffer() const;
    TrecZvk4CaretPos_Index GetCaretPos() const;
    TrecZvk4Selection GetSelection() const;
    void SetSelection(const TrecZvk4Selection& Value);
    void SetSelectionFromBasicIndexRange(const TQXRange& ABasicIndexRange);
    void SetSelectionToEmpty();
    TrecZvk4Highlight GetHighlight() const;
    void SetHighlight(const TrecZvk4Highlight& Value);
    bool GetCaretShow() const;
    bool SetCaretShow(bool Value);
    // The caret moved one step in a direction, extending the selection with Shift; false when
    // it cannot move there.
    bool MoveCaret(TZvk4MoveDirection ADirection, bool bShift);
    void SetupCaretPos(const TrecZvk4CaretPos_Index& NewPos, bool bScrollToCaretVisible, bool bForChangeSelection);
    void UpdateCaretPosFromMousePos(const QPoint& MousePt);
    // The model's selection over whole lines or paragraphs (a bad range gives the default).
    void SetSelectionToLineRange(const TQXRange& ALineRange);
    void SetSelectionToParagraphRange(const TQXRange& AParagraphRange);
    void SetSelectionToParagraph(int AParagraph);
    // An empty selection at Value; an empty score gives (0, before), the document end the
    // place after the last symbol.
    void SetCaretPos(const TrecZvk4CaretPos_Index& Value);
    void SetCaretPosFromBasicIndex(int ABasicIndex, bool bRight);
    // Before the line's first symbol; nothing for a line without symbols.
    void SetCaretPosToLineStart(int Line);
    // The caret after the symbol, without scrolling.
    void LocateCaret(int ABasicIndex);
    TrecZvk4Meter GetCaretMeter() const;

    // --- moving the view and its scale --------------------------------------------------------------
    // Moves the view location by the offset (view millimetres) and repaints.
    bool Operation_Pan(const TGPPointF& AOffset);
    // Two digit heights, a fifth of that for a small step.
    void MoveScore(bool bHorz, bool bSmallStep, bool bBackward);
    // Scrolls the lines into view when they are not; an invalid range does nothing.
    void MoveScoreToLineRange(const TQXRange& ALineRange);
    void MoveScoreToSystemMeasureRange(const TQXRange& ASystemMeasureRange);
    bool Operation_Watch(const TrecZvk4PagePos& CenterPt, TZvk4ViewScaleLevel NewScaleLevel);
    bool Operation_Watch(const TrecZvk4PagePos& CenterPt);
    // The page position goes to the fractions (DevicePosX, DevicePosY) of the view's size.
    bool Operation_Watch_MoveToAnyPos(const TrecZvk4PagePos& PagePos, float DevicePosX, float DevicePosY);
    bool Operation_SetViewScaleLevel(TZvk4ViewScaleLevel Value);
    void UpdateHMIForChangeViewScale();
    // Checks the scale item equal to the view scale within 0.01; none for another scale.
    void UpdateViewScale_Menu();
    QAction* ViewScaleAction(int AIndex) const;

    // --- document settings -----------------------------------------------------------------------
    // Writes the paper into the ".Options" section, redraws and, when asked, takes an undo
    // snapshot; bShowMessage is not used.
    bool _Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& Param_Paper, bool bShowMessage,
                               bool bAddUndoItem);
    // (document-setting commands, app/TFormZvk4Main_DocSettings.cpp)
    // The dialogs of the commands; tests replace them. Each is true on OK with its record read back.
    static std::function<bool(struct TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex)>
        EditApplicationOptionsHook;
    static std::function<bool(TrecZvk4DocOptionsParam_Paper&)> SetupPaperHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditTitleBlock&, bool& bFontSizeAdjusted, int AInitItem)>
        EditTitleBlockHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditNoteFonts&)> EditNoteFontsHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditTextFonts&)> EditTextFontsHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditOptions_Accomp&)> EditOptionsAccompHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditOptions_FitFactor&)> EditOptionsFitFactorHook;
    static std::function<bool(const struct TrecZvk4FormInfo_DocInfo&)> DocInfoHook;
    // The program options dialog on page AInitTabIndex; on OK the options are stored and saved
    // and the window follows them. False when cancelled.
    bool Operation_EditApplicationOptions(int AInitTabIndex);
    // The dialogs of the document settings: the confirmed record becomes its ".Options",
    // ".Title" or ".Fonts" item, applied with one undo step (none when nothing changed).
    // False when cancelled.
    bool Operation_SetupPaper();
    // AInitItem: the title item the dialog starts on, -1 for the default.
    bool Operation_EditTitleBlock(int AInitItem);
    bool Operation_EditNoteFonts();
    bool Operation_EditTextFonts(int AInitPageIndex) override;
    bool Operation_EditOptions_Accomp();
    bool Operation_EditOptions_FitFactor();
    // The page set-up's immediate buttons write the paper while the dialog stays open; a paper
    // the reader would refuse is not written.
    bool Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& APaper, bool bShowMessage,
                              bool bAddUndoItem) override;
    // The spacing dialogs (app/TFormZvk4Main_SpacingOptions.cpp).
    bool Operation_EditOptions_HorzSpacing();
    bool Operation_EditOptions_VertSpacing();
    // The option-group dialogs (app/TFormZvk4Main_OptionGroups.cpp).
    bool Operation_EditOptions_Arc();
    bool Operation_EditOptions_DrumPitchChar();
    bool Operation_EditOptions_Lyric();
    bool Operation_EditOptions_SpecialMeter();
    // Templates (app/TFormZvk4Main_Templates.cpp).
    bool Operation_NewFileFromTemplate_WithDialog();
    bool Operation_SaveAsTemplate();
    bool Operation_Cleanup_ForMakeTemplate();
    bool Operation_ApplyTemplate(const QString& TemplateFileName);
    bool Operation_ApplyTemplate_WithDialog(bool bShowMessage);
    bool Operation_ApplyTemplate_MobileVertScreen();
    bool Operation_ShowDocInfo();
    // The brace, part-name switch and part names of the multi-part reformat, from and to the
    // system options; the latter saves the options and refreshes the part names.
    void UpdateReformatSysteLineLayoutParamsFromApplicationOptions(struct TrecZvk6SystemLineLayoutParams& Params) const;
    void UpdateApplicationOptionsFromReformatSysteLineLayoutParams(const struct TrecZvk6SystemLineLayoutParams& Params);
    // The part names of the options and the widest of them in the part-name font.
    void UpdatePartNameInfo();
    // What the system-lines dialog's "获取参数" reads from the selection
    // (app/TFormZvk4Main_SystemDialogs.cpp).
    bool GetSystemLineInfoFromSelection(struct TrecZvk6SystemLineLayoutParams& AParams,
                                        int& ANonEmptyParagraphCount) override;
    const QStringList& PartNameStrings() const { return FPartNameStrings; }
    float PartNameMaxWidth() const { return FPartNameMaxWidth; }

private:
    // Writes one ".Options" item unless it already holds AItem's values.
    bool ApplyOptionItem(const struct TrecZvk4ABCParseInfo_OptionItem& AItem,
                         const struct TrecZvk4ABCParseInfo_OptionItem& ACurrent);
    QStringList FPartNameStrings;
    float FPartNameMaxWidth = 0.0f;

public:
    // (end document settings)
    // The engine plays the score.
    bool IsPlaying() const;

    // --- playing (app/TFormZvk4Main_Play.cpp) ----------------------------------------------------
    bool Operation_Play();
    // The health check's system durations; true (after the warning) when parts do not correspond.
    bool WarnSystemDurationError();
    // The play window's first place: centred on this window, 20 pixels below its top.
    QPoint GetInitPosOfPlayWindow(const QSize& APlayWindowSize) const;
    bool IncludeComplexPlaySymbolForCurrentSong() const;
    // The caret's song has notes but no initial tempo.
    bool NeedWarningIfNoInitTempo() const;
    bool FastRedraw_CreateBackupMemBitmap(bool bShowMessage);
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
    bool FixTitleForFirstLine_Get() const;
    void FixTitleForFirstLine_Set(bool Value);
    void FixTitleForFirstLine_Toggle();
    bool AllowOverPageWhenScrollupSlowly_Get() const;
    void AllowOverPageWhenScrollupSlowly_Set(bool Value);
    void AllowOverPageWhenScrollupSlowly_Toggle();
    bool AuxInfoIsShowed() const;
    bool Operation_SetAuxInfoVisibleToNone(bool bRedraw);
    bool Operation_SetAuxInfoVisibleToDefault();
    // 0 to 3 turns the multicolour mode on with that colour group; anything else turns it off.
    void HighlightedMode_SetGroup(int GroupIndex);
    void HighlightedMode_ToggleEnable();
    void Operation_ZoomAtScorePanelCenter(float AFactor);
    void UpdateViewScaleToLastCustomViewScale();
    // Replaces or adds the title's tempo element, redraws and takes an undo snapshot.
    bool Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo);

    TZvk4EditMode EditMode() const { return FEditMode; }
    // Changes the mode and converts selection and highlight to it; nothing else of the
    // window changes (Operation_SetEditMode is the full switch).
    void SetEditMode(TZvk4EditMode AMode);

    // --- the start page and help (app/TFormZvk4Main_Help.cpp) ---
    // The start page at the first activation: not on the first run, with no document taken from
    // the command line, after no abnormal-end notice and with the start-up option on. True when
    // it was shown.
    bool ProcessStartWorkWindow(bool bFileNameToLoadIsEmpty);
    // The start page with the recent files; carries out its choice (true when that did something).
    bool ShowStartWorkWindow();
    // Opens help/<name>.pdf below the program folder with the desktop's program; a missing file
    // or a failed open is told.
    bool LoadHelpFile(const QString& AHelpFileName);
    // The quick-help window on the picture; nothing when the file is missing.
    bool ShowQuickHelpFromImageFile(const QString& ATitle, const QString& AImageFile, bool AbStrech);
    bool ShowQuickHelp_AddMp3DataPoint();
    bool ShowQuickHelp_MultiParts();
    // Shows (true) or frees (false) the quick-start guide.
    void ShowQuickStartWindow(bool bNewStatus);
    // The quick-start guide unless it is showing already.
    void Operation_QuickStart();
    bool mnuShowQuickStartWindowClick();
    // The tutorial items, by tag 0 to 9; false for any other tag.
    bool mnuTutorial_ItemClick(int ATag);
    static QString TutorialHelpFileName(int ATag);
    // Builds the help menu once, makes it the button's menu and drops it down below the button.
    bool PopupHelpMenu(QToolButton* AButton);
    QMenu* HelpPopupMenu() const { return FPopupMenu_Help; }
    // The application's help calls (what's-this requests) are declined: true for such an event,
    // which then goes no further, so no help shows.
    static bool OnAppHelp(const QEvent* AEvent);
    // Puts OnAppHelp in front of every object of the application for the window's life.
    void OnAppHelp_Install();

private:
    // Builds AMenu once from copies of the named items (see DropDownCopiedMenu); false when none
    // of them exists.
    bool CopyMenuItemsOnce(QMenu*& AMenu, const QStringList& AItems);

public:
    // (end start page and help)

    // --- status bar ------------------------------------------------------------------------------
    QString StatusText(int APanel) const;
    void UpdateStatusBar_EditMode();
    void UpdateStatusBar_ViewScale();
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    void UpdateStatusBar_ABCInfo();
    void UpdateStatusBar_CursorInfo_SymbolInfo();
    // The symbol under the mouse, chosen by edit mode; ASymbol nullptr when none.
    TrecZvk4SymbolBufferIndex CurrBufferPos_GetSymbol(TZvk4Symbol*& ASymbol) const;
    void SetLyricLockMode(int AMode);

    // --- command pattern ----------------------------------------------------------------------------
    bool CheckStandardMode(bool bShowMessage);
    bool CheckCaret_StandardMode(bool bShowMessage);
    bool CheckCaretAtNote_StandardMode(bool bShowMessage);
    bool CheckSelection_StandardMode(bool bShowMessage);
    bool CheckSelection_LayoutMode(bool bShowMessage);
    bool CheckSelection_StandardOrLayoutMode(bool bShowMessage);
    bool CheckTargetBasicSymbol_CaretOrHighlight(bool bShowMessage, int& ABasicIndex);
    bool CheckHighlightedBasicSymbol_ExtendMode(bool bShowMessage, int& ABasicIndex);
    bool CheckHighlightedAttachment_ExtendMode(bool bShowMessage);
    bool CheckHighlightedLyric(bool bShowMessage);
    bool CheckHighlightedNote(bool bShowMessage);
    bool CheckHighlightedChord(bool bShowMessage);
    bool CheckDocNotEmpty();
    bool AddArc_Check(bool bShowMessage);
    bool CheckGlobalLineGap(bool bShowMessage);
    void ShowOperationFailedHint(const QString& AMessage);

    // Steps 4 to 8 of a command: apply the replacements in one text change, set the new
    // selection or highlight (when given), redraw and take one undo snapshot.
    bool ApplyReplaceItems(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4Selection* ANewSelection,
                           const TrecZvk4Highlight* ANewHighlight, bool bScrollToCaretVisible, bool bAddUndoItem = true);
    // A caret insert of the standard mode: ends note typing, asks ACompute for the replacements
    // and the new selection, and applies them.
    bool ApplyCaretInsert(
        const std::function<bool(TZvk4SimpleBuffer&, TZvk4ABCTextReplaceItems&, TrecZvk4Selection&)>& ACompute);
    void UndoRedo_AddItem();
    bool Operation_Undo();
    bool Operation_Redo();
    void UndoRedo_Execute(const TrecZvk4UndoRedoItem* APUndoRedoItem);

    QAction* ActionUndo() const { return FActionUndo; }
    QAction* ActionRedo() const { return FActionRedo; }

    // --- keys ------------------------------------------------------------------------------------------
    // The clock of the typed-character throttle in milliseconds; tests replace it.
    static std::function<qint64()> TickCountHook;
    // Sees every command a key runs, before it runs; tests replace it.
    static std::function<void(const TrecZvk4KeyCommand&)> KeyCommandHook;
    // A key down from the score panel or, ahead of the text editor, from the text page. Key
    // becomes 0 when no control may see it; true when a table consumed it.
    bool FormKeyDown(TZvkVirtualKey& Key, int Shift) override;
    // A typed character; it becomes 0 (false) when swallowed. Only the text page passes
    // characters on, and it gets every one.
    bool FormKeyPress(QChar& Key);
    void FormKeyUp(TZvkVirtualKey& Key, int Shift) override;
    // A key of a tool window, as if pressed.
    void MySendKey(TZvkVirtualKey Key, int Shift) override;
    // On the score page the score panel takes the keyboard.
    void MySetFocus();
    // Runs a key command by its name; commands not built yet do nothing and give false.
    bool RunKeyCommand(const TrecZvk4KeyCommand& ACommand);
    // The names of the key commands, and of those that do nothing yet.
    static QStringList KeyCommands_All();
    static QStringList KeyCommands_Unbound();
    TZvk4QuickStatus QuickStatus() const { return FQuickStatus; }
    bool IsDVGroupShortCutKey(TZvkVirtualKey AKey) const;
    bool ContinuePastesMode() const { return bContinuePastesMode; }
    void ContinuePastesMode_Exit(bool bShowMessage);
    // The octave shift of the note keys: 0, +1, +2, -2, -1, 0.
    void KeyOctaveShift_Cycle();
    // Ctrl+Slash on the uncompiled text: "//" off the selected lines when every one has it,
    // else onto every one.
    bool ABCText_ToggleLineComments();
    // The other page of the work area.
    bool PageControlWorkArea_Toggle();
    // The handlers of the posted set-duration and rhythm-pattern requests.
    void OnMyMsg_SetDuration();
    void OnMyMsg_SetDVGroup();

    // --- symbol insertion and deletion ----------------------------------------------------------------
    // The insert dialogs; tests replace them. True for OK with the record read back.
    static TZvk4DialogHook<TrecZvk4FormInfo_EditMeter> EditMeterHook;
    // The barline dialog's answer in the dialog seam.
    static TZvk4DialogHook<TrecZvk4FormInfo_EditBarline> EditBarlineHook;
    static TZvk4DialogHook<TrecZvk4FormInfo_EditText> EditTextHook;
    bool ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo);
    bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo);
    bool ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo);

    // A typed note at the caret (standard mode): ADigit 0 to 7 a note of that digit, any
    // other a drum note without character. Every call raises the count of notes typed in a
    // row, or sets it to 1 when a barline came with the note; a line grown too wide is
    // broken after the note as a second edit.
    bool Operation_InsertSymbol_SingleNote(int ADigit, int AOctave, int AAccidental,
                                           TZvk4Duration ADuration) override;
    bool Operation_InsertSymbol_SingleNote(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration);
    // The count of notes typed in a row starts again whether or not the meter went in.
    bool Operation_InsertSymbol_Meter(const TrecZvk4Meter& Meter);
    // The ellipsis text.
    bool Operation_InsertSymbol_ShengLueHao();
    // The ForDblClick index names the symbol a double-click opened; the dialogs pass -1.
    bool Operation_EditSymbol_Barline(TZvk4SymbolEditType AEditType, int ABarlineForDblClick,
                                      TZvk4SymbolElementEditTypes_Barline SymbolElementEditType,
                                      const TrecZvk4SymbolBarline& Value, bool bOnlyCalc);
    bool Operation_EditSymbol_Meter(TZvk4SymbolEditType AEditType, int AMeterForDblClick,
                                    const TrecZvk4SymbolMeter& NewValue, bool bOnlyCalc);
    bool Operation_EditSymbol_Text(TZvk4SymbolEditType AEditType, int ATextForDblClick, const QString& NewText_ABC,
                                   bool bOnlyCalc);
    bool Operation_InsertOrReplaceBarline_Caret(TZvk4BarlineStyle Style);
    // The barline key, pressed again to step through the styles.
    bool Operation_InsertOrToggleBarline_Style();
    bool Operation_InsertNote_WithDialog();
    bool Operation_InsertBarline_WithDialog();
    bool Operation_InsertMeter_WithDialog();
    bool Operation_InsertText_WithDialog();
    // A selection goes whole; else the symbol left (Backspace) or right of the caret.
    bool Operation_Delete_StandardMode(bool bForBackspace);

    // --- multi-dot repeat barlines (MultiDotRepeats) ---
    // Standard mode with nothing selected (else a message). A barline at the caret's edit
    // position is changed; otherwise a multi-dot repeat or a barline of BarlineStyle_New goes in.
    bool Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(TZvk4BarlineStyle BarlineStyle_New,
                                                                   bool bIsMultiDots_New, bool MultiDots_bStart_New,
                                                                   int MultiDots_DotsCount_New);
    // At the caret's right position; the caret stays.
    bool Operation_InsertMultiDotsRepeatBarline_Caret(bool bStart, int DotsCount);
    // The barline at the caret's edit position (else a message).
    bool Operation_ChangeBarline_WithMultiDotsRepeat_Caret(TZvk4BarlineStyle BarlineStyle_New, bool bIsMultiDots_New,
                                                           bool MultiDots_bStart_New, int MultiDots_DotsCount_New);
    // (end multi-dot repeat barlines)

    // --- returns and paragraph indents ------------------------------------------------------------------
    // Enter: a return at the caret; in the middle of a line after a note the hint asks first.
    bool Operation_InsertSymbol_Return();
    bool Operation_RemoveParagraphIndent();
    // Only on an empty, indented line at the caret.
    bool Operation_RemoveParagraphIndentForEmptyLine();
    // Backspace: the indent of an empty line, else the symbol left of the caret.
    bool Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
    // Horizontal justification of all paragraphs, or of the selection's; the selection is cleared
    // when asked. One undo step only when bAddUndoItem.
    bool Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem,
                                               bool bSelectionOnly);
    // F10: every paragraph justified, or none when all are.
    bool Operation_ToggleParagraphJustifyHorz_All();
    // Shift+F10: the same for the selection's paragraphs (standard or layout mode).
    bool Operation_ToggleParagraphJustifyHorz_Selection();
    // Layout mode: the selected lines forced to the layout width with Options.
    bool ForceJustify_SelectedLines(const TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options& Options);
    // F4: the same with the options chosen in the force-justify dialog.
    bool ForceJustify_SelectedLines_WithDialog();
    // Layout mode: the parts of the multi-part systems of the selection (or of the caret's system)
    // put in columns; bOnlyCalc only tells whether anything would change.
    bool Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc);
    // Ctrl+Enter: a page break at the caret (standard or layout mode).
    bool Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc);
    // Layout mode: only the return left (Backspace) or right (Delete) of the caret may go.
    bool Operation_Delete_LayoutMode(bool bForBackspace);
    // The return that ends the caret's line (standard or layout mode).
    bool Operation_DeleteReturnOfCaretLine();
    // The locked spacing of the selection or of the selected lines unlocked; the second also
    // takes the lines' paragraph indents away.
    bool Operation_UnlockAWCoef_Selection(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc);
    bool Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(bool bAddUndoItem);
    // Layout mode: the selected measures widened or narrowed so that their line fills the width.
    bool Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc);

    // --- moving and deleting attachments (AttachMoves) -------------------------------------------------
    // Extend mode, a highlighted basic symbol: its attachments nudged by a fifth of the grid (bCoase:
    // a whole grid step), up or left with bDecrease, vertically with bVert; or all its attach
    // symbols deleted, the highlight staying on it.
    bool Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase);
    // Tab and Shift+Tab in the extend mode: the highlight steps through basic symbols and their
    // attach symbols.
    bool Operation_ToggleHighlight_ExtendMode(bool bBackward, bool bOnlyCalc);
    bool Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight();
    // Extend mode: the highlighted attach symbol deleted.
    bool Operation_Delete_ExtendMode();

    // --- edit modes ------------------------------------------------------------------------------------
    // The full mode switch: within-symbol editing and the continuous paste mode end, the
    // mode's menu item and button follow; also for the current mode.
    bool Operation_SetEditMode(TZvk4EditMode AEditMode);
    bool Operation_ToggleEditMode();
    bool Operation_ToggleEditMode_StandardAndExtend();
    void tbtnModeStandardClick();
    void tbtnModeExtendClick();
    void tbtnModePageClick();
    void tbtnModeLayoutClick();
    // The mode's menu item and tool button (0 standard, 1 extend, 2 page, 3 layout).
    QAction* EditModeAction(TZvk4EditMode AMode) const;
    QToolButton* EditModeButton(TZvk4EditMode AMode) const;
    // Extend-mode highlight steps: the basic symbol left or right of the highlighted one; the
    // next note after the highlighted symbol (false for a highlighted lyric).
    bool Operation_MoveHighlight_BasicSymbol(bool bToLeft);
    bool Operation_SetHighlightToNextNote();
    // Only in the extend mode; with bShowMessage the mode's explanation is shown.
    bool ContinuePastesMode_Enter(bool bShowMessage);
    // Exit or Enter by the current state, both with their message.
    void ContinuePastesMode_Toggle();
    // Extend mode: a horizontal wavy line over the highlighted note; a vertical solid line
    // right of the highlighted basic symbol. Each names what it needs when that is missing.
    bool Operation_AddHorzWaveline_Highlight();
    bool Operation_AddSolidLineOrRepeatDots_Highlight();
    // The whole document's note widths (horizontal) or line gaps (vertical) one step narrower
    // or wider: 10 per cent, 2 per cent when fine; one undo step.
    bool Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine);
    bool Operation_QuickAdjustVertSpacing(bool bNarrow);
    // In the standard and layout modes the whole score becomes the selection.
    bool Operation_SelectAll();

    // --- note pitch, octave, accidental and duration commands ---------------------------------------
    // Yes/No questions of these commands; tests replace it. True for Yes.
    static std::function<bool(const QString& AText, const QString& ATitle)> YesNoHook;
    // The note dialog; tests replace it. True on OK (or "删除") with the record read back.
    static TZvk4DialogHook<TrecZvk4FormInfo_EditNote> EditNoteHook;
    bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo);
    // Each returns true when the document changed (with bOnlyCalc: when it would change).
    // The selected notes that can move, or else the caret note, one octave up or down.
    bool Operation_ChangeNote_Octave(bool bDecrease);
    // Every selected note gets NewPitch; more than four selected symbols are asked about first.
    bool Operation_ChangeNote_Pitch_Selection(const TrecZvk4Pitch& NewPitch);
    bool Operation_ChangeNote_SetAccidental_CaretOrSelection(TZvk4Accidental NewValue, bool bOnlyCalc);
    bool Operation_ChangeNote_ToggleAccidental_CaretOrSelection();
    // A note from its text: setAdd at the caret (standard mode), setChange of ANoteForDblClick
    // (standard mode) or of the highlighted note (extend mode).
    bool Operation_EditSymbol_Note(TZvk4SymbolEditType AEditType, int ANoteForDblClick, bool bOnlyCalc,
                                   const QString& NewValue_ABCText);
    // The duration commands reset the count of notes typed in a row.
    bool Operation_ChangeNote_SetDuration_Caret(TZvk4Duration NewDuration) override;
    bool Operation_ChangeNote_SetDuration_CaretOrSelection(TZvk4Duration NewDuration);
    // The caret note's duration one step shorter (bPrev) or longer, through every value
    // (bDetail) or the plain and single-dotted ones.
    bool Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail);
    // The dots, or the dashes, of the first note cycled, and the result set on every note.
    bool Operation_ChangeNote_ToggleRightDot_CaretOrSelection();
    bool Operation_ChangeNote_ToggleRightline_CaretOrSelection();
    bool Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc);
    bool Operation_ToggleUnderline_Selection(bool bOnlyCalc);
    bool Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc);
    bool Operation_SetUnderline_CaretOrSelection(int Count);

    // --- beat groups, the duration and pattern pop-ups ----------------------------------------------
    // (app/TFormZvk4Main_BeatGroups.cpp)
    // Shows the pop-ups in place of QMenu::popup when set (tests): the menu and the screen point.
    static std::function<void(QMenu* AMenu, const QPoint& AScreenPos)> PopupMenuHook;
    // The rhythm of the notes typed last (or a barline when the measure is full), or of the
    // selected notes, toggled to the next pattern.
    bool Operation_ToggleDVGroup_Caret();
    bool Operation_ToggleDVGroup_Selection();
    // The beat-group key: with the pop-up option the duration menu for one note, else the
    // pattern menu; without it the toggle. The count of typed notes starts again.
    bool Operation_ToggleDVGroup_CaretOrSelction();
    // The two tool buttons: their pop-ups below AButton (nullptr: at the screen's corner), or
    // how to use them.
    void tbtnToolBarModeStandard_Buttons_SetDurationClick(QWidget* AButton = nullptr);
    void tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick(QWidget* AButton = nullptr);
    // An empty selection, or one of notes only.
    bool ToggleDVGroup_Check(bool bShowMessage);
    // The texts of the patterns that fit the caret's group or the selection; with
    // bUpdateDVGroupItems their indexes in the pattern table are kept for the pattern menu.
    QStringList GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems);
    const QList<int>& DVGroupItemIndexes() const { return FDVGroupItemIndexes; }
    // Screen points of the pop-ups: a button's bottom-left corner ((0, 0) without one); the
    // caret, or the top right of the selection, 4 pixels to the right.
    QPoint GetPopPosForPopupMenu_FromButton(QWidget* AButton) const;
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection() const;
    // The pattern menu, rebuilt on every request; none outside the standard mode or when no
    // pattern fits.
    void CreateMenuForSetDVGroup();
    // Without a menu, a barline may go in at the caret instead (automatic barlines).
    void CreateAndPopupMenuForSetDVGroup(const QPoint& AScreenPos);
    void CreateAndPopupMenuForSetDVGroup_FromButton(QWidget* AButton);
    void CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    // The pattern of the item applied to the caret's group or the selection; one undo step.
    void PopupMenuForDVGroupClick(int ATag);
    QSize PopupmenuForDVGroupMeasureItem(int ATag) const;
    void PopupmenuForDVGroupDrawItem(QPainter& ACanvas, const QRect& ARect, int ATag);
    TZvkOwnerDrawnMenu* PopupMenuForSetDVGroup() const { return FPopupMenuForSetDVGroup; }
    // The duration menu for the note at the caret or the selection's start (standard mode).
    void CreateMenuForSetDuration();
    void CreateAndPopupMenuForSetDuration_FromScreenPos(const QPoint& AScreenPos);
    void CreateAndPopupMenuForSetDuration_FromButton(QWidget* AButton);
    void CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
    void PopupMenuForSetDuration_FromScreenPos(const QPoint& AScreenPos);
    TZvkPopmenu_SetDuration* PopupMenuForSetDuration() const { return FPopupMenuForSetDuration; }
    // Underline connections and the duration dialogs (app/TFormZvk4Main_DurationDialogs.cpp).
    // The beam-grouping and duration-scaling dialogs; tests replace them. True on OK with the
    // group array (sizes in eighths), or the choice (true: halve), read back.
    static std::function<bool(QList<int>& AUnderlineGroup)> SetUnderlineGroupHook;
    static std::function<bool(bool& bDecrease)> ZoomDurationHook;
    bool ExecuteSetUnderlineGroup(QList<int>& AUnderlineGroup);
    bool ExecuteZoomDuration(bool& bDecrease);
    // The selected notes' underline-connect type (standard mode, a selection).
    bool Operation_SetUnderlineConnectType(TZvk4UnderlineConnectType NewValue, bool bOnlyCalc);
    // Ctrl+U: the caret note's join to the next note, or the selected notes' joins, turned over.
    bool Operation_ModifyUnderlineConnect_CaretOrSelection();
    // The beams of the selected measures grouped as the dialog's choice.
    bool Operation_SetUnderlineGroup_Selection_WithDialog();
    // Every duration of the selection, or of the whole document, doubled or halved.
    bool Operation_ZoomDuration_Selection_WithDialog();
    // (end beat groups)

    // --- transposition and key changes ---------------------------------------------------------------
    // The transposition dialog and the pitch tools' dialogs; tests replace them. True on OK with
    // the record read back.
    static std::function<bool(struct TrecZvk4FormInfo_Transpose&)> TransposeHook;
    static std::function<bool(TrecZvk4RewriteAccidentAttr&)> RewriteAccidentalHook;
    static std::function<bool(struct TrecAddOrRemoveAccident&)> AddOrRemoveAccidentalHook;
    static std::function<bool(struct TrecFormInfo_StaffToJP&)> StaffToJPHook;
    bool ExecuteTranspose(TrecZvk4FormInfo_Transpose& AInfo);
    bool ExecuteSetupRewriteAccidentalAttr(TrecZvk4RewriteAccidentAttr& AInfo);
    bool ExecuteAddOrRemoveAccidental(TrecAddOrRemoveAccident& AInfo);
    bool ExecuteStaffToJP(TrecFormInfo_StaffToJP& AInfo);
    // Standard mode: the caret note or the selection by Offset scale degrees or semitones; the
    // caret note sounds after.
    bool Operation_Transpose_CaretOrSelection_WithoutDialog(int Offset, bool bSemitone, bool bUseFlat);
    // The selection, or the whole score, by the dialog's semitones keeping the sounding pitch:
    // transposition, accidental repair and the optional key change, one undo step.
    bool Operation_Transpose_Selection_WithDialog_Semitone();
    // The pitch tools on the selection (the whole score without one), standard mode only.
    bool Operation_RewriteAccidental_Selection_WithDialog();
    bool Operation_AddOrRemoveAccidental_Selection_WithDialog();
    bool Operation_StaffToJP_Selection_WithDialog();
    // (end transposition)

    // --- grace notes and chords ------------------------------------------------------------------------
    // The select-notes and chord-options dialogs; tests replace them. True for OK.
    static std::function<bool(struct TrecZvk4FormInfo_SelectPitches&)> SelectPitchesHook;
    static std::function<bool(struct TrecZvk4FormInfo_EditOptions_Chord&)> EditOptionsChordHook;
    bool ExecuteSelectPitches(struct TrecZvk4FormInfo_SelectPitches& AInfo);
    bool ExecuteEditOptions_Chord(struct TrecZvk4FormInfo_EditOptions_Chord& AInfo);
    // The grace or chord pitch at the caret note added, or removed when it is there. AAccidental:
    // -1 flat, 1 sharp, 2 natural, any other none.
    bool Operation_ChangeNote_AddOrRemoveGracePitch(int ADigit, int AOctave, int AAccidental);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecZvk4Pitch& APitch);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(int ADigit, int AOctave, int AAccidental);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecZvk4Pitch& APitch);
    // The select-notes dialog on the caret note (F3, F2, Shift+F2).
    bool Operation_SetPitchesOfChord_Caret_WithDialog();
    bool Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
    bool Operation_SetPitchesOfRightGrace_Caret_WithDialog();
    // The selection made a chord (nothing selected: the caret chord reduced to one pitch), or
    // the grace notes of the note after or before it.
    bool Operation_ConvertSelectionToChord();
    bool Operation_ConvertSelectionToLeftGrace();
    bool Operation_ConvertSelectionToRightGrace();
    // The arpeggio lines of the selection refitted.
    bool Operation_UpdatePaYin_Selection();
    // The chord options of the document through their dialog.
    bool Operation_EditOptions_Chord();
    // (end grace notes and chords)

    // --- drum notes and accompaniment marks --------------------------------------------------------------
    // The drum and bracket dialogs; tests replace them. True on OK with the record read back.
    static std::function<bool(TrecZvk4FormInfo_ChangeNoteToDrum&)> ChangeNoteToDrumHook;
    static TZvk4DialogHook<TrecZvk4FormInfo_EditAccompMarker> EditAccompMarkerHook;
    // Tests only: a step of the bracket toggle (1 or 2) refused when this returns false.
    static std::function<bool(int AStep)> ToggleAccompMarkerStepHook;
    bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo);
    bool ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo);
    // Ctrl+Y: drums typed by name, inserted at the caret or given to the selected notes.
    bool Operation_ChangeToToDrum_CaretOrSelection();
    // The highlighted drum note's first character one code back (bPrevChar) or on.
    bool Operation_AdjustDrumChar_Highlight(bool bPrevChar);
    // Ctrl+Shift+G: the highlighted note becomes a drum of the music-font glyph picked in the
    // extended-symbol chooser; one undo step.
    bool Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog();
    // A music-font character chosen on the extended-symbol chooser's first page; 0 when cancelled or none.
    char16_t ChooseCoreFontDrumGlyph();
    // A bracket added at the caret, or the double-clicked or highlighted one changed or removed.
    bool Operation_EditSymbol_AccompMarker(TZvk4SymbolEditType AEditType, int AAccompMarkerForDblClick,
                                           bool bOnlyCalc, const TrecZvk4SymbolAccompMarker& Value);
    // Brackets put around the selection, or taken off a selection that is exactly one
    // interlude; one undo step, and nothing changed when the second bracket does not go.
    bool Operation_ToggleAccompMarker_Selection_New();
    // A start (end) bracket at the caret; the count of notes typed in a row starts again.
    bool Operation_InsertSymbol_AccompMarker(bool bEnd);
    bool Operation_InsertAccompMarker_WithDialog();
    // (end drum notes and accompaniment marks)

    // --- articulations -----------------------------------------------------------------------------------
    // Standard mode: NewValue added to the caret's or every selected note, or taken away where it is
    // already; with bOnlyCalc only whether it would apply.
    bool Operation_AddOrRemoveArticulation(TZvk4Articulation NewValue, bool bOnlyCalc);
    // The caret note's single articulation one step on (none, BoYin ... ChanYin, none).
    bool Operation_ChangeNote_ToggleArticulation();
    // (end articulations)

    // --- sounding notes while editing (app/TFormZvk4Main_Sound.cpp) -----------------------------------
    // The MIDI notes the model computed for the basic symbol (in C with bForC); empty for a
    // missing symbol or one that is not a note.
    QVector<std::uint8_t> GetMidiNotes(int ANote, bool bForC) const;
    // Sounds the basic symbol when notes sound while editing; a rest stops the sounding notes.
    void NoteOn(int ANote, bool bEnsureDuration);
    void NoteOn_Caret();
    void NotesOff(bool bEnsureDuration);
    // (end sounding notes)

    // --- entering a tune by playing (app/TFormZvk4Main_SpeedEntry.cpp) ------------------------------
    // The entry-by-playing window; tests replace it. True on OK with the record read back.
    static std::function<bool(struct TrecZvk4Info_SpeedEntryByPlay&)> SpeedEntryHook;
    // In the standard mode with nothing selected runs SpeedEntry and gives true; otherwise says
    // why and gives false.
    bool Operation_SpeedEntry(bool bForLastOperation);
    // The window on the caret's meter; its text, when not empty, goes in at the caret as one edit.
    void SpeedEntry(bool bForLastOperation);
    // Note text in at the caret as one edit (line breaks become the document's); true when done.
    bool SpeedEntry_InsertText(const QString& AABCText);
    // (end entering a tune by playing)

    // --- lyric lock mode and verse prefixes --------------------------------------------------------------
    // The lock-mode dialog; tests replace it. True on OK with the record read back.
    static std::function<bool(struct TrecZvk4FormInfo_SelectLyricLockMode&)> SelectLyricLockModeHook;
    bool ExecuteSelectLyricLockMode(struct TrecZvk4FormInfo_SelectLyricLockMode& AInfo);
    // Alt+F8: the lock mode through its dialog, filled with the current mode.
    bool SelectLyricLockMode_WithDialog();
    // Every verse prefix rewritten to the barline-and-note form (or the basic-index form); an
    // undo snapshot only when asked.
    bool Operation_LyricVersePrefix_NormalizeHorzLocation(bool bBarlineAndNote, bool bAddUndoItem);
    // (end lyric lock mode and verse prefixes)

    // --- lyric verses: add, edit, merge, break, place (LyricVerses) ---
    // Adds a verse from the note `from` through the verse dialog (a rest asks first).
    bool Operation_AddLyricVerse(int from, const QString& AInitLyric);
    bool Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    bool Operation_EditLyricVerse(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                  const TrecZvk4LyricVerseInfo& NewValue, bool bOnlyCalc);
    // The verse dialog opened on the verse of ALyric with that lyric's text selected.
    bool DoEditLyricVerse(int ALyric);
    bool EditHighlight_LyricVerse();
    bool Operation_MergeAllLyricVerses();
    bool Operation_BreakHighlightLyricVerse(bool bOnlyCalc);
    bool Operation_BreakLyricVerse_SelectionOrCaret();
    bool Operation_BreakLyricVerseEveryLine_SelectionOrCaret();
    bool Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret();
    bool Operation_Cleanup_Section_Lyrics();
    bool Operation_LyricVersePrefix_SetHorzLocation(int HorzLocationType, bool bAddUndoItem);
    bool Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bWholeLine, bool bOnlyCalc);
    bool Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(float Delta_VertPos);
    bool Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight();
    bool Operation_Drag_ChangeLyricVertPos_Highlight(const TGPPointF& DragOffset_View, bool bFineStep);
    // An item of the overlapping-lyrics menu: its tag indexes FOverlayLyricVerseArray.
    bool PopMenu_LyricOverlayClick(int ATag);
    // (end lyric verses)

    // --- single lyrics: edit, move, merge, re-space, prefixes and punctuation (LyricSingles) ---
    bool Operation_EditLyric(TZvk4SymbolEditType AEditType, int ALyricForDblClick,
                             const TrecZvk4SymbolPureLyricData& NewValue, bool bOnlyCalc);
    bool EditHighlight_Lyric();
    bool Operation_MoveLyrics(int ALyricToMove, bool bToLeft);
    bool Operation_MergeLyric(int ALyric);
    bool Operation_MergeLyric_Highlight();
    bool Operation_ReformatLyricsVerseFromPos_StandardMode(int ALyricFrom);
    bool Operation_ReformatLyricsVerseFromPos_Highlight();
    bool Operation_SelectLyricForEdit(TZvk4MoveDirection ADirection);
    bool Operation_Drag_MovingLyric_Highlight(int NewPos, unsigned ShiftState);
    bool Operation_Lyric_AddBiaoDian_Highlight(int ABiaoDianType);
    // Pops up the prefix menu at the highlighted lyric.
    bool Operation_Lyric_AddPrefix_Highlight();
    // An item of the prefix menu, by its caption.
    bool PopMenu_LyricPrefixClick(const QString& ACaption);
    // (end single lyrics)

    // --- voltas with the next verse number, moving ranges and lines with their lyrics (VerseVoltas) ---
    bool Operation_AddFangZi_FromCaret_AutoVerseNumber(bool bShowMessage);
    bool Operation_AddFangZi_FromSelection_AutoVerseNumber(bool bShowMessage);
    bool Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(bool bShowMessage);
    // The message of a volta that could not be added, by the computation's error code.
    static QString AddFangZi_AutoVerseNumber_FailedMessage(bool bFromSelection, int AErrCode);
    bool Operation_AddAttachFangZi_New_FromSelection_Auto(TZvk4LineSymbolContinueStyle AContinueStyle);
    bool _Operation_MoveBasicIndexRange(const TQXRange& ARange, int ATargetIndex, bool bTargetAfterCut,
                                        bool bWithLyrics, bool bAddUndoItem);
    // The moves that regroup P parts of L lines each, stored part after part from line F, into
    // systems: each move is (source line, target line).
    static QList<QPair<int, int>> _GetLineMovesIntoSystems(int F, int P, int L);
    bool _Operation_MoveLinesIntoSystems(int F, int P, int L, bool bWithLyric, bool bAddUndoItem);
    // (end voltas with the next verse number, moving ranges and lines)

    // --- play marks, play-mark lists and the simulated free fermata (PlayMarks) ---
    bool Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple();
    bool ComplexPlay_ShowInfo();
    bool Operation_ComplexPlay_DeleteAll();
    bool _Operation_MakeRenYiYanChangByAddNote_FromCaret_Check(bool bShowMessage, int& ANote, float DeltaDuration);
    bool Operation_MakeRenYiYanChangByAddNote_FromCaret_NoDialog(bool bShowMessage, bool bAddUndoItem,
                                                                 float DeltaDuration);
    bool Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog();
    bool Operation_RemoveRenYiYanChangByAddNote_FromCaret();
    bool MakeRenYiYanChangByTempo_FromCaret_WithDialog();
    // (end play marks and the simulated free fermata)

    // --- a song's custom play order (PlayOrder) ---
    bool Operation_ComplexOrder_Clear();
    bool Operation_ComplexOrder_UpdateFromNewValue(const TrecZvk5RepeatRangeArray& NewValue);
    bool Operation_ComplexOrder_DetailSetupWithDialog();
    bool Operation_ComplexOrder_AddMeasureRangeFromSelection();
    // (end a song's custom play order)

    // --- clipboard records between instances -------------------------------------------------------------
    // Listens for records copied in other instances (ASuffix names this instance's socket; by
    // default its process id).
    bool Clipboard_ListenForCopies(const QString& ASuffix = QString());
    // Sends the model's copied record of a kind (0 standard, 1 extend, 2 page, 3 attachments of
    // one symbol) to every other running instance; how many it reached.
    int Clipboard_CopyDataToExternalWindow(int AKind);
    int Clipboard_CopyDataToExternalWindow(int AKind, const QByteArray& AData);
    // A record copied in another instance replaces the model's record of its kind; true when read.
    bool MyCopyDataMsg(int AKind, const QByteArray& AData);
    // Receives the records MyCopyDataMsg is given, with the window that got them.
    static std::function<void(TFormZvk4Main* AWindow, int AKind, const QByteArray& AData)> CopyDataHook;
    // (end clipboard records between instances)

    // --- clipboard commands (app/TFormZvk4Main_Clipboard.cpp) ------------------------------------------
    // Copy and cut by the page and the edit mode; a copy not delivered by held keys (bFromMouse
    // false) warns once and copies nothing.
    bool Operation_Clipboard_Copy(bool bFromMouse);
    bool Operation_Clipboard_Cut();
    // Paste by the page and the edit mode.
    bool Operation_Clipboard_Paste();
    // Mode 0 without lyrics, 1 with whole verses, 2 with the parts of verses inside the selection.
    bool Operation_ClipBoard_StandardMode_Copy(int Mode);
    bool Operation_ClipBoard_StandardMode_Copy_NoLyrics() { return Operation_ClipBoard_StandardMode_Copy(0); }
    bool Operation_ClipBoard_StandardMode_Copy_WithLyrics_FullVerseOnly() { return Operation_ClipBoard_StandardMode_Copy(1); }
    bool Operation_ClipBoard_StandardMode_Copy_WithLyrics_All() { return Operation_ClipBoard_StandardMode_Copy(2); }
    bool Operation_ClipBoard_StandardMode_Cut(int Mode);
    bool Operation_ClipBoard_StandardMode_Cut_NoLyrics() { return Operation_ClipBoard_StandardMode_Cut(0); }
    bool Operation_ClipBoard_StandardMode_Cut_WithLyrics_FullVerseOnly() { return Operation_ClipBoard_StandardMode_Cut(1); }
    bool Operation_ClipBoard_StandardMode_Cut_WithLyrics_All() { return Operation_ClipBoard_StandardMode_Cut(2); }
    bool Operation_ClipBoard_StandardMode_Paste(bool bBreakLyric);
    bool Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc);
    bool Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc);
    bool Operation_ClipBoard_ExtendMode_Paste(bool bOnlyCalc, bool bShowMessage);
    bool Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc);
    bool Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc);
    bool Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc);
    // After a click in the continuous paste mode.
    bool ContinuePaste_ExtendMode();
    // Notes given as voice text, pasted at the caret (recognition and text-to-score windows).
    bool ForOcr_Operation_AddNotes(const QString& AABCText);
    // Extend mode: all attachments of the highlighted basic symbol.
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    // (temporary voice edits) The highlighted voice's notes into the standard record, extend mode.
    bool Operation_CopyAttachBranchToInternalClipboard_Highlight();
    // (end clipboard commands)

    // --- page-symbol keys (app/TFormZvk4Main_PageSymbols.cpp) --------------------------------------------
    bool Operation_Delete_PageMode();
    // One nudge of the highlighted page symbol; its caller runs it in page mode only.
    bool Operation_InlineEditPageSymbol(TZvk4InlineChangeAction Action);
    // Page mode: the highlight on the next page symbol of the caret's page.
    bool Operation_ToggleHighlight_PageMode(bool bOnlyCalc);
    // (end page-symbol keys)

    // --- main/temporary-voice conversion (app/TFormZvk4Main_BranchConvert.cpp) ----------------------------
    // Marker returns left in the document become ordinary returns; redraws, and adds an undo
    // step only with bAddUndoItem. False when there was none.
    bool Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(bool bAddUndoItem);
    // Extend mode: every spacing of the highlighted temporary voice set by the preset; the
    // highlight is cleared.
    bool Operation_AttachBranch_UpdateAllAW_Highlight(TZvk4HorzSpacingFavorites AHorzSpacingFavorites);
    // Where the voice stands against what it stores: a correction is applied; the verdict is told
    // when bShowMessage. False when the check has no result.
    bool Operation_AttachBranch_Check(int AAttachBranch, bool bShowMessage);
    bool Operation_CheckAttachBranch_Highlight();
    // One step of Action on the highlighted temporary voice; the highlight stays on it.
    bool Operation_InlineEditAttachBranch(TZvk4InlineChangeAction Action);
    // Extend mode: the highlighted chord hidden and shown again as a temporary voice over it.
    bool Operation_HideAndConvertToAttachBranch_Highlight();
    // Extend mode: the highlighted voice moved down to the second verse, as its melody.
    bool Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight();
    // (end main/temporary-voice conversion)

    // --- view commands ---------------------------------------------------------------------------------
    // The display-scale dialog: ACustom (the last custom scale) is edited; false when cancelled.
    static std::function<bool(float& ACustom, float ACurrent)> ViewScaleDialogHook;
    // One level in or out (bOut) from the panel's scale; 25 % and 500 % are the ends.
    bool Operation_Zoom(bool bOut);
    // The dialog's scale becomes the panel's and the stored last custom scale.
    bool CustomizeViewScale_WithDialog();
    // None when shown, else the defaults.
    bool Operation_ToggleAuxInfoVisible_NoneOrDefault();
    bool Operation_SetAuxInfoVisibleToAll();
    // Inverts one auxiliary-information flag (its menu item's name) and redraws fast.
    bool Operation_ToggleAuxInfo(const QString& AMenuName);
    bool Operation_ToggleAuxInfo_ShowGrid() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoGrid")); }
    bool Operation_ToggleAuxInfo_ShowBarNumber() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoBarNumber")); }
    bool Operation_ToggleAuxInfo_ShowLineNumber() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoLineNumber")); }
    bool Operation_ToggleAuxInfo_ShowPageNumber() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoPageNumber")); }
    bool Operation_ToggleAuxInfo_ShowReturnSymbol() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoReturnSymbol")); }
    bool Operation_ToggleAuxInfo_ShowAttachmentsSymbol() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoAttachmentsSymbol")); }
    bool Operation_ToggleAuxInfo_ShowPageSymbol() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoPageSymbol")); }
    bool Operation_ToggleAuxInfo_ShowLyricVerseStart() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoLyricVerseStart")); }
    bool Operation_ToggleAuxInfo_ShowAWCoefLockedMarker() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoAWCoefLockedMarker")); }
    bool Operation_ToggleAuxInfo_ShowSymbolAttachIndicator() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoSymbolAttachIndicator")); }
    bool Operation_ToggleAuxInfo_ShowPageMarginMarker() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoPageMarginMarker")); }
    bool Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoRulesCheckLyric")); }
    bool Operation_ToggleAuxInfo_ShowHidedSymbol() { return Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoHidedSymbol")); }
    QAction* AuxInfoAction(const QString& AMenuName) const;
    void UpdateAuxInfo_Menu();
    void HighlightedMode_Toggle();
    bool SingleColorForWorkArea_Get() const;
    void SingleColorForWorkArea_Set(bool Value);
    void SingleColorForWorkArea_Toggle();
    bool EnableHashCache_Get() const;
    void EnableHashCache_Set(bool Value);
    void EnableHashCache_Toggle();
    bool HideExpressionAtTitleBlock_Get() const override;
    void HideExpressionAtTitleBlock_Set(bool Value) override;
    void HideExpressionAtTitleBlock_Toggle();
    void HideExpressionAtTitleBlock_Backup();
    void HideExpressionAtTitleBlock_Restore();
    QAction* ViewSwitchAction(const QString& AMenuName) const;
    // Checks the view menu's switches as the references hold them.
    void UpdateViewSwitches_Menu();
    // The down state of the justify-all button, as the last redraw set it.
    bool IsJustifyHorzAll() const;
    bool AllParagraphIsJustifyHorz(bool bSelectionOnly) const;
    void UpdateButtonStatus_tbtnJustifyHorzAll();
    bool CheckJustifyBeforeExport();
    // The panel's top-left view location (view millimetres), repainted.
    bool Operation_SetViewLocation(const TGPPointF& NewLocation_LT);
    // The text's compiled (highlighted, read-only) state inverted; switched on without the
    // editor's highlighting limit.
    bool Operation_ToggleABCSynHighlight();
    // The note size, the lyric fonts or the title-block fonts one step larger (1.05) or
    // smaller (bNarrow).
    bool Operation_ZoomFontSize_Note(bool bLockNotePos, bool bNarrow);
    bool Operation_ZoomFontSize_Lyric(bool bNarrow);
    bool Operation_ZoomFontSize_TitleBlock(bool bNarrow);
    // The main digit's height, the sizes of the lyric tab's fonts or the seven title-block
    // fonts' sizes, times AFactor: one undo step. With bLockNotePos every line keeps the
    // symbols it held: the lines the new size would break differently get spacing
    // coefficients written that narrow them to the layout width (or widen a line without a
    // return that would take the next line's first measure).
    bool Operation_ZoomNoteSize(bool bLockNotePos, float AFactor) override;
    bool Operation_ZoomLyricSize(float AFactor) override;
    bool Operation_ZoomTitleSize(float AFactor) override;
    // The font-size tool's button (AWParam 0/1 notes, 2/3 lyrics, 4/5 title, larger/smaller;
    // ALParam non-zero with its lock ticked): one step, the tool's sizes refreshed, and unless
    // Shift is held the question whether to undo when a line now holds other symbols; kept
    // lyrics larger with the lock narrow every line as another undo step. False for another
    // button or a step that changed nothing.
    bool MyWM_AdjustFontSize_ButtonClick(qint64 AWParam, qint64 ALParam);
    // The shift state the font-size tool's button reads after its step; tests replace it.
    static std::function<unsigned()> FontSizeToolShiftStateHook;
    // (end view commands)

    // --- adding attachments and stepping their contents ----------------------------------------------
    // A vertical wave line beside the highlighted note; the new line is highlighted.
    bool Operation_AddVertWaveline_Highlight();
    // A bar number continuing the numbering on the caret's measure (standard mode).
    bool Operation_AddBarNumber_Caret();
    // The highlighted extend symbol's glyph, one back (bPrevChar) or on.
    bool Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc);
    // One step down (bDecrease) or up of the highlighted attached text (extend mode).
    bool Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease);
    bool Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease);

    // --- changing attachments by kind (AttachEdits) ---
    // One attachment of a kind changed, removed or added: in the standard mode at the index a
    // double click hit (>= 0; texts only for a change or removal), keeping the highlight, else on
    // the highlight with the computation's new highlight. bOnlyCalc only asks.
    bool Operation_EditAttachText(TZvk4SymbolEditType AEditType, int AAttachTextForDblClick,
                                  const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachExtend(TZvk4SymbolEditType AEditType, int AAttachExtendForDblClick,
                                    const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachOften(TZvk4SymbolEditType AEditType, int AAttachOftenForDblClick,
                                   const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic(TZvk4SymbolEditType AEditType, int AAttachDynamicForDblClick,
                                     const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic_Highlight(TZvk4SymbolEditType AEditType,
                                               const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachArc(TZvk4SymbolEditType AEditType, int AAttachArcForDblClick,
                                 const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachFangZi(TZvk4SymbolEditType AEditType, int AAttachFangZiForDblClick,
                                    const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    bool Operation_EditAttachBrace(TZvk4SymbolEditType AEditType, int AAttachBraceForDblClick,
                                   const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc);
    // An articulation by a double click's index, else the highlighted one (change, removal) or
    // one added at the caret (standard) or the highlighted note (extend); a removal clears the highlight.
    bool Operation_EditArticulation(TZvk4SymbolEditType AEditType, int AArticulationForDblClick,
                                    TZvk4Articulation NewValue, bool bOnlyCalc);
    // The highlighted symbol's dialog by its kind (Enter in the extend mode), then its edit.
    bool Operation_EditAttachments_Highlight();
    bool EditHighlight_AttachText();
    bool EditHighlight_AttachExtend();
    bool EditHighlight_AttachOften();
    bool EditHighlight_AttachDynamic();
    bool EditHighlight_AttachArc();
    bool EditHighlight_AttachFangZi();
    bool EditHighlight_AttachBrace();
    bool EditHighlight_Articulation();
    // (end changing attachments by kind)

    // --- the batch-add command and the simulated swing (BatchAddAndSwing) ---
    // Standard mode, else "必须在标准模式进行此操作."; the batch-add dialog's kind over the selection.
    bool Operation_BatchAddSymbol_WithDialog();
    // A kind of the batch-add dialog on every note of the selection, or its removal (bDelete):
    // 0 staccato, 1 "T", 2 "T" and "K", 3 and 4 an octave doubling up and down, 5 bar numbers
    // and 6 line numbers through their own dialogs.
    bool Operation_BatchAddSymbol_Selection(int AType, bool bDelete);
    // Swing on the selected eighths by play-time tempo marks, or their removal ("删除").
    bool AddPTTempoChangeForSwing_FromSelection_WithDialog();
    // (end the batch-add command and the simulated swing)

    // --- adding attachments through their dialogs (AttachAdds) ---
    // The caret's symbol (standard mode) or the highlighted basic symbol (extend mode) gets the
    // item its dialog returns; in the extend mode the new attachment is highlighted.
    bool Operation_AddAttachArc_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachDynamic_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachFangZi_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachOften_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachBrace_CaretOrHighlight_WithDialog();
    // The same through the text or glyph picker opened on page InitPageIndex.
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int InitPageIndex);
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int InitPageIndex);
    // A small curly brace at the highlighted symbol, opening right (or left).
    bool Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft);
    // The highlighted basic symbol hidden and a glyph (or the dialog's text or picked glyph)
    // shown in its place.
    bool Operation_HideAndAddExtendSymbol_Highlight(char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                    float AScaleX, float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy);
    bool Operation_HideAndAddExtendSymbol_Highlight_WithDialog();
    bool Operation_HideAndAddAttachText_Highlight_WithDialog();
    // The zither signs of the highlighted note: the two flourishes (a wave before the note, or
    // over it on the beat), the glide arrows and waves in place of the note.
    bool Operation_AddGuZhengSymbol_Highlight_WithDialog();
    bool Operation_AddGuZhengSymbol_BanQianHua_Highlight();
    bool Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
    // (end adding attachments through their dialogs)

    // --- page symbols, tempo changes, lines, annotations and quick marks (AttachAddsMore) ---
    // A memo or QR code of the ".Page" section: a double-clicked page symbol (standard mode,
    // index >= 0) keeps the highlight; otherwise setAdd highlights the new item and a change or
    // removal takes the highlighted one. bOnlyCalc computes without applying.
    bool Operation_EditMemo(TZvk4SymbolEditType AEditType, int AMemoForDblClick,
                            const struct TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc);
    bool Operation_EditQRCode(TZvk4SymbolEditType AEditType, int AQRCodeForDblClick,
                              const struct TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc);
    // Page mode: a new memo or QR code on the page shown, through its dialog.
    bool Operation_AddMemo_WithDialog();
    // Enter on the highlighted memo (page mode): its dialog, then the change it returns.
    bool EditHighlight_Memo();
    bool Operation_AddQRCode_WithDialog();
    // A tempo text from the tempo dialog on the first note at or after the target, same line.
    bool Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    // A general line from its dialog on the selection's first symbol (the caret's symbol, or the
    // highlighted one in extend mode), as long as the range.
    bool Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog();
    // A circle, box or colour on the highlighted note, barline or lyric; bForLastOperation
    // takes the dialog's last confirmed record without showing it.
    bool Operation_AddAnnotation_FromHighlight_WithDialog(bool bForLastOperation);
    // A special arc or volta part over the selection's notes (standard mode), else the caret's
    // note, or on the highlighted note; bAutoAlign lets a left or right part reach the line edge.
    bool Operation_AddAttachArc_CaretOrSelection(TZvk4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachArc_Highlight(TZvk4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign);
    bool Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(TZvk4LineSymbolContinueStyle AContinueStyle,
                                                                 bool bAutoAlign);
    bool Operation_AddAttachFangZi_New_FromHighlight_Auto(TZvk4LineSymbolContinueStyle AContinueStyle,
                                                          bool bAutoAlign);
    // A breath mark on the caret's note (standard mode).
    bool Operation_AddAttachOften_HuanQi_Caret(bool bShowMessage);
    // "lscsLeft", "lscsRight"; lscsFull for anything else.
    static TZvk4LineSymbolContinueStyle LineContinueStyleFromName(const QString& AName);
    // (end page symbols, tempo changes, lines, annotations and quick marks)

    // --- batch marks over the selection's lines (BatchMarks) ---
    // The batch marks over the selection's lines (every line without a selection), which the batch
    // dialogs' "应用" also runs: the marks of the kind are deleted, then added unless bDeleteOnly;
    // one edit, and an undo step unless bAddUndoItem is false. False when nothing changes.
    bool Operation_AddBarNumber_Selection_NoDialog(const TrecDataForAddBarNumber& AData, bool bDeleteOnly) override;
    bool Operation_AddLineNumber_Selection_NoDialog(const TrecDataForAddLineNumber& AData, bool bDeleteOnly,
                                                    bool bShowMessage, bool bAddUndoItem) override;
    bool Operation_AddBeatDrawing_NoDialog(const TrecBeatDrawingOperationInfo& AInfo, bool bDeleteOnly,
                                           bool bShowMessage, bool bAddUndoItem) override;
    bool Operation_AddDoReMi_NoDialog(const TrecDoReMiOperationInfo& AInfo, bool bDeleteOnly, bool bShowMessage,
                                      bool bAddUndoItem) override;
    bool Operation_AddMelodyLines_NoDialog(const TrecMelodyLinesOperationInfo& AInfo, bool bDeleteOnly,
                                           bool bShowMessage, bool bAddUndoItem) override;
    // The same after their dialogs (bForLastOperation repeats the last confirmed record without one);
    // the dialog's "删除" runs the delete-only pass.
    bool Operation_AddBarNumber_Selection_WithDialog(bool bForLastOperation);
    bool Operation_AddLineNumber_Selection_WithDialog(bool bForLastOperation);
    bool Operation_AddMelodyLines_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation);
    bool Operation_AddBeatDrawing_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation);
    bool Operation_AddDoReMi_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation);
    // (end batch marks)

    // --- moving, relocating, repairing and reformatting attachments (AttachRepairs) ---
    // The ".Attachments" items of the selection's symbols moved Offset symbols on (standard or
    // layout mode).
    bool Operation_MoveAttachments_Selection(int Offset);
    // Every attachment on a note written in form 0 ("@@"), 1 ("@B,N") or 2 ("@1,N"); on a barline
    // in "@@" (bAtAt) or barline form. An undo step only with bAddUndoItem.
    bool Operation_Attachments_SetHorzLocation_AttachToNote(int HorzLocationType, bool bAddUndoItem);
    bool Operation_Attachments_SetHorzLocation_AttachToBarline(bool bAtAt, bool bAddUndoItem);
    // The text page's "修改Attachments定位" items, by their names.
    bool mnuPopABCText_SetAttachmentsHorzLocationClick(const QString& AItemName);
    // Extend-mode drags of the highlighted attachment: to a new offset from its anchor, to the
    // anchor nearest where it is dropped, or a copy at ANewBasicIndex (the copy is highlighted).
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(const TGPPointF& ANewOffsetCoef);
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(const TGPPointF& ANewOffsetCoef);
    bool Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int ANewBasicIndex, const TGPPointF& ANewOffsetCoef);
    // One end of the dragged line-like attachment moved by the drag's resize step.
    bool Operation_Drag_ResizingLineSymbol(const TrecZvk4SymbolBufferIndex& ADragged,
                                           const TrecZvk4SymbolResizeInfo& AResizeInfo);
    // The ".Attachments" section emptied (standard mode).
    bool Operation_Cleanup_Section_Attachments();
    // Attachments drawn too far from their anchors re-anchored; says how many were found and
    // repaired. Always true, one undo step when any was found.
    bool Operation_CheckAllAttachments_TooFar_2();
    // The document text tidied in seven steps, each on the result of the one before, as one
    // undo step; with Shift alone every location is written in the basic-index forms.
    bool Operation_ReformatABCText();
    // The ".Voice" section written anew, one score line per text line.
    void ReformatVoiceSection();
    bool mnuPopABCText_Reformat2Click();
    // The batch attachment window over the attachments inside the rectangle (extend mode, at
    // least 2 wide and high) or of the selection's symbols (standard mode).
    bool Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecZvk4RectAtPage& ASelectingArea);
    bool Operation_ProcessAttachmentsOfSelectionMode();
    // The batch window's operation: AWParam the address of a TrecZvk5AttachmentsOperation this
    // takes over (and frees). One undo step; the copy to the clipboard puts the rectangle's
    // picture there.
    bool MyWM_AttachmentsTool_ButtonClick(qint64 AWParam, qint64 ALParam);
    // The open batch window's operations reach the handler above, queued.
    void ConnectAttachmentsTool(class TFormProcessAttachmentsOfSelection& AForm);
    // The floating palette's external extend symbols drawn again in the new font.
    void Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    // (end moving, relocating, repairing and reformatting attachments)

    // --- note styles, hide levels, ocarina and accordion (NoteLooks) ---
    // Local note style and colour of the selection (the caret's line without one).
    bool Operation_SetSytleAndColor_Selection_WithDialog(bool bForLastOperation = false);
    bool Operation_SetSytleAndColor_Selection(bool bForceUseSubStyle, TZvk4NoteSubStyle SubStyleToForceUse,
                                              bool bAutoColor, TGPColor Color);
    bool Operation_RestoreSytleAndColor_Selection();
    // Hide levels: a toggle between hidden and shown, or the level of the dialog or the argument.
    bool Operation_ToggleHideLevel_Highlight();
    bool Operation_ToggleHideLevel_Selection();
    bool Operation_EditHideLevel_Selection_WithDialog();
    bool Operation_ChangeHideLevel_Selection(const TrecSymbolHideLevel& AHideLevel);
    // Ocarina fingerings of the selection (the whole score without one).
    bool Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight();
    bool Operation_TaoDi_Add_FromSelection_Auto(TZvk4TaoDiStyle AStyle, TZvk4TaoDiFinger AFinger);
    bool Operation_TaoDi_Change_FromSelection(TZvk4InlineChangeAction AAction);
    bool Operation_TaoDi_Color_FromSelection(TGPColor NewColor);
    bool Operation_TaoDi_Delete_FromSelection();
    bool Operation_TaoDi_ToggleAlternativeUnicode_Highlight();
    // The ocarina tool window's messages: its buttons (wParam the action) and its colour box.
    void MyWM_TaoDiToolButtonClick(qint64 wParam, qint64 lParam);
    void MyWM_TaoDiColorButtonClick(qint64 wParam, qint64 lParam);
    // The ocarina window's posts reach the two handlers above.
    void TaoDiTool_ConnectMessages();
    // Accordion chords: circled digits written as drum notes of the music font.
    bool Operation_ShouFengQinChord_InsertDigit(int ADigit) override;
    bool Operation_ShouFengQin_InsertChordToBassAbove(int ADigit) override;
    bool Operation_ChangeShouFengQinChordType_Caret(QChar NewChordType) override;
    bool EditShouFengQinChord_AdjustInternalDrumCharSize(bool bBigger) override;
    // +420 (wParam the digit, lParam 1 above the note before the caret), +421 (wParam the
    // chord-type character), +422 (wParam 1 bigger).
    void MyWM_ShouFengQinToolButtonClick_InsertDigit(qint64 wParam, qint64 lParam);
    void MyWM_ShouFengQinToolButtonClick_ChangeType(qint64 wParam, qint64 lParam);
    void MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(qint64 wParam, qint64 lParam);
    // (end note styles, hide levels, ocarina and accordion)

    // --- inline steps of a highlighted attachment --------------------------------------------------
    // One step of Action on the highlighted attachment of the kind; the highlight stays on it.
    bool Operation_InlineEditAttachText(TZvk4InlineChangeAction Action);
    bool Operation_InlineEditAttachExtend(TZvk4InlineChangeAction Action);
    bool Operation_InlineEditAttachOften(TZvk4InlineChangeAction Action);
    bool Operation_InlineEditAttachDynamic(TZvk4InlineChangeAction Action);
    // By the kind of the highlighted attachment.
    bool Operation_InlineEditAttachments_Highlight(TZvk4InlineChangeAction Action);

    // --- special arcs and voltas (SpecialArcs) ---
    // One step of Action on the highlighted special arc or volta; the highlight stays on it.
    bool Operation_InlineEditAttachArc(TZvk4InlineChangeAction Action);
    bool Operation_InlineEditAttachFangZi(TZvk4InlineChangeAction Action);
    // The tuplet number of the highlighted whole special arc (extend mode).
    bool Operation_SetAttachArcTuplet_Highlight(int NewValue);
    // Extend mode: the highlighted volta of a barline moved down by Delta (up when negative); the
    // highlight stays on it.
    bool Operation_AdjustFangZiExtraYOffset_Highlight(float Delta);
    // (end special arcs and voltas)

    // --- braces (BraceCommands) ---
    // One step of Action on the highlighted brace; the highlight stays on it.
    bool Operation_InlineEditAttachBrace(TZvk4InlineChangeAction Action);
    // A keyboard length step of the highlighted line-like attachment (extend mode).
    bool Operation_ResizeLineSymbol_Highlight(TZvk4InlineChangeAction Action);
    // (end braces)

    // --- symbol favourites (app/TFormZvk4Main_FavoriteKeys.cpp) ---
    // 36 slots bound to the keys 1-0 and the letter rows, in four groups with a file each below
    // the data root. Group 0, cleared, then its file when asked.
    void FavoriteKey_Init(bool bLoadFromFile);
    // Every slot its key and no text.
    void FavoriteKey_Clear();
    // One slot emptied (0..35, else false); the palette's buttons follow.
    bool FavoriteKey_ClearItem(int AItemIndex) override;
    // An invalid item outside 0..35.
    TrecZvk4FavoriteKeyItem FavoriteKey_GetItemFromItemIndex(int AItemIndex) const;
    // Stores into slot 0..35, else false.
    bool FavoriteKey_SetItem(int AItemIndex, const TrecZvk4FavoriteKeyItem& AItem);
    bool FavoriteKey_SetABCText(int AItemIndex, const QString& AABCText);
    bool FavoriteKey_SetABCText_FromKeyCode(int AKeyCode, const QString& AABCText);
    // The first slot of that key; -1 for a negative code or none.
    int FavoriteKey_GetItemIndexFromKeyCode(int AKeyCode) const;
    int FavoriteKey_GetKeyCodeFromItemIndex(int AItemIndex) const;
    QString FavoriteKey_GetKeyNameFromItemIndex(int AItemIndex) override;
    QString FavoriteKey_GetABCTextFromItemIndex(int AItemIndex) const;
    // The symbol-type name of the slot's symbol; empty for an empty slot.
    QString FavoriteKey_GetSymbolNameFromItemIndex(int AItemIndex) override;
    bool FavoriteKey_ItemIsEmpty(int AItemIndex) const;
    // -1 when all 36 are used.
    int FavoriteKey_GetFirstEmptyItemIndex() const;
    // The ".Attachments" item of that attachment cut from the document text, with the key of
    // slot AItemIndex; invalid for a negative slot, a bad index or no ".Attachments" symbol.
    TrecZvk4FavoriteKeyItem FavoriteKey_CreateItemFromAttachIndex(int AItemIndex, int AAttachments) const;
    // That attachment stored into the slot, the buttons refreshed; false for an invalid item.
    bool FavoriteKey_CopyAttachmentsSymbol(int AItemIndex, int AAttachments);
    // A non-empty slot holds the same symbol.
    bool FavoriteKey_ExistsItemWithSameSymbol(const TrecZvk4FavoriteKeyItem& AItem) const;
    // "K=text" lines into the slots of their keys; other lines change nothing.
    void FavoriteKey_LoadFromStrings(const QStringList& AStrings);
    // Cleared, then the current group's file when it exists.
    void FavoriteKey_LoadFromFile();
    // The 36 lines written whole to the current group's file (the one on disk stays as it was
    // when that fails); false on failure, and nothing said.
    bool FavoriteKey_SaveToFile_Silently();
    // The palette's save: a failure is told to the user.
    void FavoriteKey_SaveToFile() override;
    // Cleared, then the often-used marks and then the extend symbols of the score, each
    // symbol once, into the slots in order.
    void FavoriteKey_LoadFromCurrDoc();
    void FavoriteKey_InitForDemo();
    // The demo contents as file lines.
    static QStringList FavoriteKey_DemoLines();
    int FavoriteKey_GetGroup() override { return FFavoriteKeyGroup; }
    // 0..3; any other value stores 0.
    void FavoriteKey_SetGroup(int Value);
    // Another group: the current one is saved first, then the group set and its file loaded;
    // the same group is loaded again from its file. The buttons follow.
    void FavoriteKey_LoadFromGroup(int AGroup) override;
    // The current group's file below the data root.
    QString FavoriteKey_GetFileName() const;
    static QString FavoriteKey_GetFileName(int AGroup);
    // Forwarded to the palette when it exists.
    void FavoriteKey_UpdateButtonImages();
    void FavoriteKey_ToggleSmallSizeButton();
    void FavoriteKey_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale) override;
    // Extend mode, an ".Attachments" symbol highlighted: stored into the first empty slot.
    bool Operation_FavoriteKey_AddItem_FromHighlight();
    // Extend mode: the slot's symbol put onto the highlighted symbol (the basic symbol a
    // highlighted attachment hangs on) as one edit; the internal clipboard stays as it was.
    // False, and nothing changed, for an empty slot or nothing to put it on.
    bool Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(int AKeyCode);
    bool Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(int AItemIndex) override;
    bool Operation_FavoriteKey_AddSymbol_FromItemIndex(int AItemIndex) override;
    // Extend mode, an ".Attachments" symbol highlighted: stored into that slot.
    bool Operation_FavoriteKey_SetItem_FromHighlight(int AItemIndex) override;

    // The ".Attachments" item of the text; invalid when it does not parse.
    static TrecZvk4SectionItem_Attachments _GetAttachmentsSectionItem_FromABCText(const QString& ABCText);
    // Its symbol, not yet updated; nullptr for an invalid item.
    static std::unique_ptr<TZvk4Symbol> _CreateAttachmentsSymbol_FromABCText(const QString& ABCText);
    // The symbol drawn centred into the bitmap in its own colour; nothing for an invalid text.
    static void _DrawSymbol_FromABCText(const QString& ABCText, QImage& ABitmap, float AScale);
    // Same kind; often-used marks of the same type, extend symbols of the same single character.
    static bool _FavoriteKey_SymbolIsSame(const QString& ABCText1, const QString& ABCText2);
    // (end symbol favourites)

    // --- drum-pitch favourites (app/TFormZvk4Main_FavoriteDrumPitches.cpp) ---
    static constexpr int cFavoriteDrumPitchCount = 36;
    // The demo contents, with "DrumPitches.txt" laid over them when bLoadFromFile.
    void FavoriteDrumPitch_Init(bool bLoadFromFile);
    // Every slot invalid but slot 0 the rhythm note X, slot 1 the small x and slot 2 the star.
    void FavoriteDrumPitch_Clear();
    // The slot's item; an X item outside the slots.
    TrecFavoriteDrumPitchItem FavoriteDrumPitch_GetItem(int AItemIndex) const;
    // Nothing outside the slots.
    void FavoriteDrumPitch_SetItem(int AItemIndex, const TrecFavoriteDrumPitchItem& AItem);
    void FavoriteDrumPitch_InitItem(int AItemIndex);
    // Into the first invalid slot; false for an invalid item or a full list.
    bool FavoriteDrumPitch_AppendItem(const TrecFavoriteDrumPitchItem& AItem);
    bool FavoriteDrumPitch_AppendItem_FromChar_External(const QString& AChar);
    bool FavoriteDrumPitch_AppendItem_FromChar_Internal(const QString& AChar);
    // The first valid slot of the same font and characters; -1 when none.
    int FavoriteDrumPitch_IndexOf(const TrecZvk4DrumPitch& ADrumPitch) const;
    bool FavoriteDrumPitch_ExistsChar_External(const QString& AChar) const;
    bool FavoriteDrumPitch_ExistsChar_Internal(const QString& AChar) const;
    // "#01: " and the item's hint.
    QString FavoriteDrumPitch_GetHint(int AItemIndex) override;
    // The slot as a quarter note centred in the bitmap; nothing for an invalid slot.
    void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int ItemIndex, QImage& ABitmap, float AScale) override;
    // Line i into slot i (an unreadable line makes the slot invalid); slots without a line stay.
    void FavoriteDrumPitch_LoadFromStrings(const QStringList& AStrings);
    // The file's lines over the slots; nothing without the file.
    void FavoriteDrumPitch_LoadFromFile();
    // Written through a temporary file, so a failed save leaves the older file whole; false
    // then, with a message when bShowMessage.
    bool FavoriteDrumPitch_SaveToFile(bool bShowMessage = false);
    // "DrumPitches.txt" below the data root.
    static QString FavoriteDrumPitch_GetFileName();
    // Cleared, then the document's drum pitches in order, each once, while a slot is free.
    void FavoriteDrumPitch_LoadFromCurrDoc();
    void FavoriteDrumPitch_InitForDemo();
    // Forwarded to the floating palette when there is one.
    void FavoriteDrumPitch_UpdateButtonImages();
    void FavoriteDrumPitch_ToggleSmallSizeButton();
    // Standard mode: a text-font character from its dialog (or a music-font glyph from the
    // symbol chooser) added to the favourites; a character already there is refused.
    bool Operation_AppendFavoriteDrumPitchItem_External_WithDialog() override;
    bool Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog() override;
    // (end drum-pitch favourites)

    // --- part-name pop-up (app/TFormZvk4Main_PartNames.cpp) ---
    // The part names of the program options as a menu, rebuilt on every request; none without names.
    void CreateMenuForPartNameList();
    void CreateAndPopupMenuForPartNameList(const QPoint& AScreenPos);
    // Extend mode, a highlighted part name: the menu at the name's bottom-right corner.
    bool PartNameList_CreateAndPopupMenu_Highlight();
    // The name of the item's tag (empty outside the list) given to the highlighted part name.
    void PopupMenuForPartNameClick(int ATag);
    QMenu* PopupMenuForPartNameList() const { return FPopupMenuForPartNameList; }
    bool Operation_SetPartName_Highlight(const QString& NewPartName);
    // PgUp / PgDn on a highlighted part name: the name before (bDecrease) or after it in the list.
    bool Operation_TogglePartName_Highlight(bool bDecrease);
private:
    QMenu* FPopupMenuForPartNameList = nullptr;
public:
    // (end part-name pop-up)

    // --- the main menu's items (app/TFormZvk4Main_MainMenuCommands.cpp) ---
    // Handlers of the main menu's items (app/TFormZvk4Main_MainMenuClicks.cpp).
    bool mnuExitClick();
    // PDF export; Shift held writes pure black as CMYK.
    bool mnuExportToPdfClick();
    bool mnuExportToMp3Mp4Click();
    bool mnuReplaceAudioAndAdjustAVSynthClick();
    bool mnuImportMp3Click();
    // The delete command of the edit mode; nothing in the layout mode.
    bool mnuDeleteClick();
    // A4 portrait with the current margins.
    bool mnuConvertToA4Click();
    bool mnuAlwaysTopClick();
    // Sung syllables need sounds no installed sound font has: a message, nothing else.
    bool DoReMi(const QString& AFileName);
    // A timed redraw; Shift alone shows the stopwatch's report, Ctrl+Shift writes the loaded
    // shared objects to "ModuleList.txt" in the data root.
    bool mnuRedrawClick();
    // The simple 2/4 <-> 4/4 meter change of the selection (standard and layout modes).
    bool Operation_ChangeMeter_24To44_Selection();
    bool Operation_ChangeMeter_44To24_Selection();
    // The web pages of the help menu, from "ZvkWebAddresses.ini"; an empty address opens nothing.
    bool mnuVideoClick();
    bool mnuTutorialVideo1Click();
    bool mnuTutorialVideoMoreClick();
    bool mnuWhatsNewClick();
    // Opens the recent-files list in the desktop's editor; the menus follow the file's changes.
    bool mnuViewRecentFilesTextClick();
    bool mnuOpenMp3Mp4FolderClick();
    // The keys held while a menu item runs (TQXMyUtilsWindows::GetShiftState when unset).
    static std::function<unsigned()> MainMenuShiftStateHook;
    // The keys of "ZvkWebAddresses.ini" the help menu reads.
    static const char* const cWebAddressKey_IntroVideo;
    static const char* const cWebAddressKey_TutorialVideo;
private:
    unsigned MainMenuShiftState() const;
    bool VisitWebAddress(const char* AKey);
    class QFileSystemWatcher* FRecentFilesTextWatcher = nullptr;
public:
    // (end main menu's items)

    // --- the tool bars' buttons (app/TFormZvk4Main_ToolBarCommands.cpp) ---
    // The modifier keys a tool button's handler reads (TQXMyUtilsWindows bits); tests replace it.
    static std::function<unsigned()> ToolButtonShiftStateHook;
    // When set, the title, lyric and multi-part buttons drop their menus down instead of running.
    bool FbDropdownWhenClickTitleAndLyricAndMultiparts = false;
    // -2..2: checks the octave-shift menu's item, stores the shift for the note buttons and the
    // note keys and redraws the buttons' images; false (nothing changed) for other values.
    bool SetNoteButtonOctaveShift(int AShift);
    // Each note button shows its note at the shifted octave.
    void UpdateNoteButtonImages();
    // The augmentation-line spacing of the note at the caret one grid step wider (narrower with
    // exactly Shift held): the dot's spacing for a dotted note, else line ARightlineIndex's.
    // Only in the layout mode with nothing highlighted or selected; false in every other case.
    bool AdjustRightlineSpacingForToolBarButton(int ARightlineIndex, bool bKeepWidth);
    // A tool button is down (its action checked); false when there is no such button.
    bool ToolButtonIsDown(const QString& AName) const;
    // Drops the named menu down below the named tool button; false when there is no such menu.
    bool ToolButton_DropDown(const QString& AButton, const QString& AMenu);
    // A note button's press: digit 1..7 at its base octave (-1, 0, 1) plus the buttons' shift,
    // kept within -4..4; sharp with Shift, grace with Ctrl, chord with Alt. Its release ends the note.
    bool tbtnModeStandard_BasicSymbol_Note_MouseDown(int ADigit, int ABaseOctave);
    void tbtnModeStandard_BasicSymbol_Note_MouseUp();
    bool tbtnModeStandard_BasicSymbol_Note_RestClick();
    bool tbtnModeStandard_BasicSymbol_Note_XClick();
    bool tbtnModeStandard_BasicSymbol_NoteButtonOctaveShiftClick();
    bool tbtnModeStandard_BasicSymbol_Note_2thUpClick();
    bool tbtnModeStandard_BasicSymbol_Note_2thDownClick();
    bool tbtnModeStandard_BasicSymbol_AccompStartClick();
    bool tbtnModeStandard_BasicSymbol_AccompEndClick();
    bool tbtnModeStandard_BasicSymbol_HideClick();
    bool tbtnModeStandard_BackspaceClick();
    bool tbtnToolBarModeStandard_Buttons_LyricsClick();
    bool tbtnToolBarModeStandard_Buttons_MultiPartsClick();
    bool tbtnHelpClick();
    bool tbtnOpenFileClick();
    bool tbtnExportAndPrintClick();
    bool tbtnEditTitleBlockClick();
    bool tbtnUndoClick();
    bool tbtnSetupDocOptionsClick();
    bool tbtnModeExtend_Buttons_NoteMenuClick();
    bool tbtnModeExtend_Buttons_EditLyricVerseClick();
    bool tbtnModeExtend_Buttons_EditSingleLyricClick();
    bool tbtnModeExtend_Buttons_VertMoveHighlightLyricClick(bool bDown);
    bool tbtnModeLayout_Buttons1_AverageMeasuresClick();
    bool tbtnModeLayout_Buttons1_AdjustMeasureCountClick(bool bMakeInto);
    bool tbtnModeLayout_Buttons1_HorzSpacingClick();
    bool tbtnModeLayout_Buttons1_HorzLocationClick(bool bNarrow);
    bool tbtnModeLayout_Buttons2_KeepWidthClick();
    bool tbtnModeLayout_Buttons2_KeepWidth_ToggleDown();
    // The repeat buttons: the checked item of the menu runs again with bForLastOperation (its last
    // argument) true, false with exactly Shift held; with no item checked, a message says how to choose one.
    bool RepeatLastOperationOfMenu(const QString& AMenu);
    // The tool button of that name as the tool bars hold it, its action's widget or itself.
    QToolButton* ToolButtonWidget(const QString& AName) const;
private:
    unsigned ToolButtonShiftState() const;
    bool RunToolCommand(const QString& AName, const QStringList& AArgs = {});
    // Builds AMenu once from copies of the named items (a name ending in "/" copies the items of
    // that sub-menu, "-" is a separator), then drops it down below the button.
    bool DropDownCopiedMenu(QMenu*& AMenu, const QString& AButton, const QStringList& AItems);
    QMenu* FPopupMenu_Help = nullptr;
    QMenu* FPopupMenu_ExportAndPrint = nullptr;
    QMenu* FPopupMenu_SetupDocOptions = nullptr;
    QMenu* FPopupMenu_NoteMenu = nullptr;
public:
    // (end tool bars' buttons)

    // --- the main, extend and layout tool buttons' drop-down items (app/TFormZvk4Main_DropdownCommands_MainExtendLayout.cpp) ---
    // Handlers in app/TFormZvk4Main_DropdownMenus_MainExtendLayoutClicks.cpp. Each help item shows its text.
    void DropdownMenu_TitleBlock_Normal_EditClick();
    void DropdownMenu_TitleBlock_AsPageSymbol_AddClick();
    void DropdownMenu_TitleBlock_AsPageSymbol_EditClick();
    void DropdownMenu_TitleBlock_AddSecondClick();
    void DropdownMenu_AttachArc_HelpClick();
    void DropdownMenu_AttachFangZi_HelpClick();
    void DropdownMenu_AttachText_EditClick();
    void DropdownMenu_AttachText_CopyPasteClick();
    void DropdownMenu_AttachText_HelpClick();
    void DropdownMenu_AttachExtend_EditClick();
    void DropdownMenu_AttachExtend_CopyPasteClick();
    void DropdownMenu_AttachExtend_HelpClick();
    void DropdownMenu_LastOperation_E_HelpClick();
    void DropdownMenu_Brace_Others_GroupedBracesClick();
    void DropdownMenu_AdjustSpacing_RemarkClick();
    // Each says where its setting lives and opens it on Yes; false on No or when the dialog is cancelled.
    bool DropdownMenu_AdjustFontSize_SetupFont_NoteClick();
    bool DropdownMenu_AdjustFontSize_SetupFont_TextClick();
    bool DropdownMenu_AdjustFontSize_SetupFont_ColorClick();
    // Tags 0 to 4 choose the colour group tag - 1 (0: none); tag 5 tells where the colours are set.
    void DropdonwMenu_HighlightedModeGroupClick(int ATag);
    // Checks the named item of the right-line spacing menu; that chooses the interval the button
    // adjusts. False for a name outside the menu.
    bool PopupMenu_AdjustRightlineSpacingClick(const QString& AItemName);
    // The interval of the checked right-line spacing item: 3 for the 4th item to 7 for the 8th.
    int AdjustRightlineSpacing_Interval() const { return FAdjustRightlineSpacingInterval; }
    // Run when the spacing menu opens: the items of the document's spacing and line-spacing favourites
    // are checked, the others not.
    void DropdownMenu_HorzSpacingFavoritePopup(QMenu* AMenu);
    // The seven spacing items of AMenu: the one of AIndex (0 to 6) checked; any other index checks none.
    static void HorzSpacingFavoriteMenu_CheckHorz(QMenu* AMenu, int AIndex);
    // The four line-spacing items: 0 narrow, 1 normal, 2 wide, 3 MIDI import; any other value checks none.
    static void HorzSpacingFavoriteMenu_CheckVert(QMenu* AMenu, int AStyle);
private:
    int FAdjustRightlineSpacingInterval = 3;
public:
    // (end main, extend and layout drop-down items)

    // --- the standard tool buttons' drop-down items (app/TFormZvk4Main_DropdownCommands_Standard.cpp) ---
    // (app/TFormZvk4Main_DropdownMenus_StandardClicks.cpp)
    // The octave-shift menu by tag: -2 to 2 become the note buttons' octave shift, 5 tells how to
    // enter high and low notes; false for any other tag.
    bool mnuNoteButtonOctaveShiftClick(int ATag);
    // One handler per menu for its items with logic of their own (help texts, a question before a
    // settings dialog, the dynamic-score examples), told apart by the item's component name;
    // false for a name the menu does not handle or a step refused.
    bool DropdownMenu_NotesClick(const QString& AItemName);
    bool DropdownMenu_GraceAndChordClick(const QString& AItemName);
    bool DropdownMenu_ArcAndFangiZiClick(const QString& AItemName);
    bool DropdownMenu_LyricClick(const QString& AItemName);
    bool DropdownMenu_TextClick(const QString& AItemName);
    bool DropdownMenu_AttachBranchClick(const QString& AItemName);
    bool DropdownMenu_DongTaiPuClick(const QString& AItemName);
    bool DropdownMenu_LastOperation_SClick(const QString& AItemName);
    // The help text of a standard drop-down item; empty when the item has none.
    static QString DropdownMenus_Standard_HelpText(const QString& AItemName);
    // The key in "ZvkWebAddresses.ini" of the page of dynamic-score examples.
    static QString DongTaiPuExamplesAddressKey() { return QStringLiteral("DongTaiPuExamples"); }
    // The local folder of dynamic-score examples.
    static QString DongTaiPuExamplesFolder();
    // (end standard drop-down items)

    // --- the standard and extend context menus' items (app/TFormZvk4Main_ContextCommands_StandardExtend.cpp) ---
    // "选区循环": does nothing.
    bool mnuComplexOrder_AddPiecesForLoopClick();
    // Extend mode, a highlighted basic symbol: the arrow key of ADirection with Ctrl+Shift, which moves
    // all the symbol's attachments one coarse step; false elsewhere.
    bool mnuPopExtend_Note_Attachments_MoveClick(TZvk4MoveDirection ADirection);
    // (end standard and extend context menus' items)

    // --- the page, layout and text-page context menus' items (app/TFormZvk4Main_ContextCommands_PageLayoutText.cpp) ---
    // Opens a file in the desktop's text editor; tests replace it. Unset: the first text editor
    // found on the path, started with the file as its one argument.
    static std::function<bool(const QString& AFileName)> OpenInTextEditorHook;
    // The text page's items (app/TFormZvk4Main_ContextMenus_PageLayoutTextClicks.cpp). The
    // editing ones refuse while the text is read-only (syntax highlighted) and change nothing.
    bool mnuPopABCText_ViewScoreClick();
    bool mnuPopABCText_RemoveBlankLinesClick();
    bool mnuPopABCText_CopyClick();
    bool mnuPopABCText_PasteClick();
    bool mnuPopABCText_CutClick();
    bool mnuPopABCText_DeleteClick();
    bool mnuPopABCText_SelectAllClick();
    bool mnuPopABCText_CopyAllClick();
    bool mnuPopABCText_PasteAllClick();
    // The opened file again, read through the document loader.
    bool mnuPopABCText_ReloadClick();
    bool mnuPopABCText_ViewByNotepadClick();
    // The text as it is to the opened file, through the document saver.
    bool mnuPopABCText_SaveClick();
    // Repairs the text (first line, runs of empty lines, repeated lines) and reports.
    bool Operation_FixABCText();
private:
    // True, after its message, when the text page's text is read-only.
    bool ABCText_RefuseWhenReadOnly();
public:
    // (end page, layout and text-page context menus' items)

    // --- the menus and tool bars built from the table, their shortcuts (app/TFormZvk4Main_Menus.cpp) ---
    // Replaces the six menu tables when set (tests give rows of their own); FormCreate then
    // builds the menus from the table.
    static std::function<std::vector<std::span<const TrecZvk4MenuItemDef>>()> MenuTableHook;
    // The six tables, or the hook's rows.
    static std::vector<std::span<const TrecZvk4MenuItemDef>> MenuTables();
    // The keys SetShortCut gives to items by name.
    static std::span<const TrecZvk4ShortCutDef> ShortCutTable();
    // Builds the main menu "MainMenu", the eight tool bars and the pop-up menus from the rows
    // (once), gives the keys, shows the mode's tool bars and attaches its context menu.
    void CreateMenusFromTable();
    TZvk4MenuBuilder* MenuBuilder() const { return FMenuBuilder.get(); }
    // A built item, tool button, tool bar or pop-up menu (or sub-menu) by name; nullptr without it.
    QAction* MenuItem(const QString& AName) const;
    QToolButton* ToolButton(const QString& AName) const;
    QToolBar* ToolBar(const QString& AName) const;
    QMenu* PopupMenuByName(const QString& AName) const;
    // The keys of the shortcut table replace those the rows store.
    void SetShortCut();
    void SetMenuItemCheckedFromReferences();
    // The layout bar's keep-width button is down.
    bool IsKeepWidthMode() const;
    // The multicolour menu checks the current colour group, or "none" when the mode is off.
    void UpdateHMI_HighlightedMode();
    // The mode's tool bars shown and the other mode bars hidden; the layout mode releases the
    // keep-width button.
    void Operation_SetToolBarVisible(TZvk4EditMode AEditMode);
    void Operation_SetToolBarEnable(TZvk4EditMode AEditMode, bool Value);
    // Stored in the options; Qt's tool bars do not wrap, so the bars stay as they are.
    void Operation_SetToolBarWrapable(bool Value);
    // The mode's tool bars, the main tool bar, the status bar and the main menu (with its keys)
    // shown or hidden; hiding with bShowMessage tells how to get them back.
    void ShowAllToolBar(bool bVisible, bool bShowMessage);
    void ToggleToolBarAndMainMenu(bool bShowMessage);
    bool MainMenuAttached() const { return FbMainMenuAttached; }
    // The mode's context menu becomes the score panel's.
    void UpdatePopMenu();
    QMenu* ScorePanelPopupMenu() const { return FScorePanelPopupMenu; }
    // The title, lyric and multi-part buttons drop their menus on a click (true) or show an arrow.
    void SetDropdownWhenClickTitleAndLyricAndMultiparts(bool Value);
    bool DropdownWhenClickTitleAndLyricAndMultiparts() const { return FbDropdownWhenClickTitleAndLyricAndMultiparts; }
    // Every tool button's tooltip is its hint; none while the options switch hints off.
    void SetupToolButtonHints();
    void SetStayOnTop(bool Value);
    static void SetHintFont();
    // The look of the hints: their font and colour.
    static void OnMyShowHint();
private:
    std::unique_ptr<TZvk4MenuBuilder> FMenuBuilder;
    QMenu* FScorePanelPopupMenu = nullptr;
    bool FbMainMenuAttached = true;
public:
    // (end menus and tool bars built from the table, their shortcuts)

    // The score panel's events; the panel sends them, and a request it never sends (the locked
    // spacing marks of the whole model) may be sent the same way.
    void ScorePanelEventHandler(TQXScorePanel* Sender, TrecZvk4ScorePanelEventInfo* APEventInfo);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    // Dropped files (app/TFormZvk4Main_Drops.cpp).
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    void FormCreate();
    void CreateStatusBar();
    void ABCSynRichEditEventHandler(TQXABCSynRichEdit* Sender, TrecZvk4ABCSynRichEditEventInfo* APEventInfo);
    void CreateUndoBuffer();
    void SetStatusText(int APanel, const QString& AText);
    void OnInstanceMessage_Activate();
    void CreateExportHost();
    // Finds the items other code keeps at hand once the table's menus are built.
    void FindMenuMembers();
    void CreateKeyRoute();
    TrecZvk4KeyDispatchState KeyDispatchState() const;
    void StoreZvkabcFolder(const QString& AFileName);
    void StoreMidiFolder(const QString& AFileName);
    // The open dialog (or FileDialogHook) in the MIDI folder; empty when cancelled.
    QString ShowOpenFileDialog_InMidiFolder(const QString& ATitle, const QString& AFilter);
    // After an import that put each part in a paragraph of its own: with more than one paragraph,
    // AMessage with the part and measure counts, then the parts joined into systems. The parts are
    // the non-empty paragraphs, or with bOnlyWithNotes those holding notes. The view goes to the top.
    void Import_JoinPartsIntoSystems(const QString& AMessage, bool bOnlyWithNotes);
    // Replaces the document by the text AMakeText gives once the text caches are cleared: the
    // steps every new document made from text shares (the save question is the caller's).
    void CreateNewDoc_FromText(const std::function<QString()>& AMakeText);
    void ProcessFirstRun();
public:
    // Start-up notices: a program folder whose path is not plain English under a system
    // language other than Simplified Chinese; a number format with a decimal comma. True when
    // the notice was shown.
    bool ProcessBig5System(TQXMyUtilsWindows::TLanguage ALanguage);
    bool ProcessSpecialZoneFormat();
    static QString Big5SystemNoticeText(const QString& AFolder);
private:
    void OnActivateTimer();

    QStringList FArguments;
    QString FInstanceName;
    bool FbCreateSucceeded = false;
    bool FbFirstActivationDone = false;
    bool FbQuitRequested = false;
    bool FbOtherZVKRunningWhenFormActive = false;
    bool FbFirstRun = false;
    bool FbAbnormalEndShown = false;
    bool FbHoldStartAutoSave = false;
    bool FbOwnsFileNameProvider = false;
    int FActivateRequestCount = 0;
    int FCompileCount = 0;
    QString FCompileError; // why the last compile built no model; empty after a success
    float FLastPaperWidth = 0.0f;
    float FLastPaperHeight = 0.0f;

    QString FFileNameOpened;
    TZvk4EditMode FEditMode = emStandard;
    TrecZvk4BufferPos CurrBufferPos;

    QTabWidget* FPageControl = nullptr;
    QWidget* FTabSheetScore = nullptr;
    QWidget* FTabSheetABCText = nullptr;
    QTextEdit* FABCTextView = nullptr;
    TQXABCSynRichEdit* FABCSynRichEdit = nullptr;
    TQXScorePanel* FScorePanel = nullptr;
    std::unique_ptr<QImage> FMeasureImage;
    std::unique_ptr<IGPGraphics> FMeasureGraphics; // destroyed before its image
    std::unique_ptr<TZvk4AutoSave> FAutoSave;
    std::unique_ptr<TZvk4MusicFont> FMusicFont;
    std::unique_ptr<TZvk4UndoRedoBuffer> FUndoRedoBuffer;
    std::unique_ptr<TZvkInstanceChannel> FInstanceChannel;
    std::unique_ptr<TZvk4RecentFilesList> FRecentFiles;
    std::unique_ptr<TZvk4DVGroupItems> FDVGroupItems;
    // The playback engine this window made at start-up (the global one), freed when it closes.
    std::unique_ptr<TZvk4Melody> FMelody;
    std::unique_ptr<IZvkExportHost> FExportHost;
    TrecZvkExportBatch FExportBatch;
    QMenu* FMenuFile = nullptr;
    QMenu* FMenuRecentFiles = nullptr;
    QMenu* FMenuDemoSongs = nullptr;
    QMenu* FMenuExport = nullptr;
    int FRecentFilesCheckedIndex = -1;
    QTimer* tmrGeneral = nullptr;
    QLabel* FStatusPanels[8] = {};
    // Shown while a wait that handles events runs; it cancels the wait.
    QPushButton* FWaitCancelButton = nullptr;
    void SetWaitingState(bool bWaiting);
    QAction* FActionUndo = nullptr;
    QAction* FActionRedo = nullptr;
    TZvk4QuickStatus FQuickStatus = qsNormal;
    bool bContinuePastesMode = false;
    qint64 FLastKeyPressTick = -TZvk4KeyDispatch::cKeyPressThrottle_ms;
    bool FJustifyHorzAll = false; // the state while no justify-all button is built
    bool FHideExpressionAtTitleBlock_OldValue = false;

    // Beat groups and pop-ups.
    // 0 failed check, 1 duration menu opened, 2 pattern menu opened, 3 no pattern menu.
    int ToggleDVGroup_OpenPopup(QWidget* AButton);
    void PopupMenu(QMenu* AMenu, const QPoint& AScreenPos);
    TZvkOwnerDrawnMenu* FPopupMenuForSetDVGroup = nullptr;
    // Indexes in the pattern table of the pattern menu's items, their texts and beat unit, and
    // each item's notes once drawn.
    QList<int> FDVGroupItemIndexes;
    QStringList FDVGroupTexts;
    TZvk4UCDV FDVGroupUCDV = dvgiuc4th;
    QList<QImage> FDVGroupItemImages;
    TZvkPopmenu_SetDuration* FPopupMenuForSetDuration = nullptr;

    // Transposition.

    // Grace notes, chords, drums and accompaniment marks.

    // Sounding notes.

    // Clipboard commands: help texts shown at most once in a run.
    void ShowHelpOnce(bool& bShown, const QString& AText);
    bool FbShown_BackgroundSoftwareWarning = false;
    bool FbShown_StandardCopyHelp = false;
    bool FbShown_StandardCopyAllLyricsHelp = false;
    bool FbShown_StandardCutHelp = false;
    bool FbShown_ExtendCopyHelp = false;
    bool FbShown_PageCopyHelp = false;

    // Document arbiter: a document named on the command line opens in one instance only.
public:
    // 0 opened (and recorded), 1 no such file, 2 another instance holds it, 3 loading failed.
    // Held, with bSwitchToExisting: an empty document when there is none, the message, the
    // holder asked to come forward and this application told to end.
    int LoadFileWithDocArbiter(const QString& FileName, bool bSwitchToExisting);
    TAppDocArbiter* DocArbiter() const { return FDocArbiter.get(); }
private:
    // Made at the first activation, once the channel listens; freed before the channel.
    std::unique_ptr<TAppDocArbiter> FDocArbiter;

public:
    // --- the mouse on the score panel (Mouse: app/TFormZvk4Main_Mouse.cpp) ---
    // The panel's mouse events; positions are pixels of the panel's memory bitmap, shift states
    // the bits of ShiftStateFromModifiers.
    void OnScorePanelEvent_PaintBoxMouseMove(int AShift, int X, int Y, bool bStartDragging, bool bDragging);
    void OnScorePanelEvent_PaintBoxMouseDown(Qt::MouseButton AButton, int AShift, int X, int Y);
    void OnScorePanelEvent_PaintBoxMouseUp(Qt::MouseButton AButton, int AShift, int X, int Y);
    void OnScorePanelEvent_PaintBoxMouseDblClick();
    // The model's hit test at a device point, with DevicePos set to it.
    TrecZvk4BufferPos DevicePosToBufferPos(const QPoint& ADevicePos);
    // The paint box loses its pop-up menu, so that releasing the right button after panning opens none.
    void ClearPopMenu();
    // The keys held, as the double click and the drag's release read them (Shift, Alt, Ctrl bits);
    // tests answer through the hook.
    unsigned MouseShiftState() const;
    static std::function<unsigned()> MouseShiftStateHook;
    // (end the mouse on the score panel)
private:
    bool bMouseLeftButtonDown = false;
    bool bMouseRightButtonDown = false;
    bool bMouseRightBufferIsDragging = false;
    QPoint MousePosWhenMouseRightButtonDown;
    QPoint LastMousePosWhenMouseRightButtonPressed;
    bool bMadeSelectionWhenLeftButtonPressed = false;
    // The double click's lyric row by the keys held; its page-symbol editors by kind.
    void DblClick_Lyric(int ALyric, unsigned AShift);
    void DblClick_PageSymbol(int AType, int APageSymbol);
    // The choice among the lyrics of FOverlayLyricVerseArray, at the mouse.
    void PopupMenu_LyricOverlay();

public:
    // --- double-click and highlight editors (DblClickEditors: app/TFormZvk4Main_DblClickEditors.cpp) ---
    // Each opens the dialog of the symbol's kind on the symbol at the index (the highlight forms on
    // the highlighted symbol) and applies the answer as one undo step; false when the symbol is
    // missing or of another kind, the edit cannot be made or the dialog is cancelled.
    bool Operation_DblClick_Note(int ANote);
    bool Operation_DblClick_Lyric(int ALyric);
    bool Operation_DblClick_Text(int AText);
    bool Operation_DblClick_Articulation(int AArticulation);
    bool Operation_DblClick_Barline(int ABarline);
    bool Operation_DblClick_Meter(int AMeter);
    bool Operation_DblClick_AccompMarker(int AAccompMarker);
    bool Operation_DblClick_AttachText(int AAttachText);
    bool Operation_DblClick_AttachBrace(int AAttachBrace);
    bool Operation_DblClick_AttachArc(int AAttachArc);
    bool Operation_DblClick_AttachFangZi(int AAttachFangZi);
    bool Operation_DblClick_AttachDynamic(int AAttachDynamic);
    bool Operation_DblClick_AttachOften(int AAttachOften);
    bool Operation_DblClick_AttachExtend(int AAttachExtend);
    bool Operation_DblClick_Memo(int AMemo);
    bool Operation_DblClick_QRCode(int AQRCode);
    bool Operation_DblClick_TitleBlockAsPageSymbol(int APageSymbol);
    bool EditHighlight_Note();
    bool EditHighlight_Text();
    bool EditHighlight_Barline();
    bool EditHighlight_AccompMarker();
    bool EditHighlight_TitleBlockAsPageSymbol();
    // The title block of the ".Page" section: a double-clicked one (standard mode, index >= 0)
    // keeps the highlight, else the highlighted one is changed or removed; AFontItems go with it.
    bool Operation_EditTitleBlockAsPageSymbol(TZvk4SymbolEditType AEditType, int APageSymbolForDblClick,
                                              const struct TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc,
                                              const TZvk4ABCTextReplaceItems& AFontItems = {});

private:
    // The shared bodies: the symbol at the index read into the dialog; ACommandIndex, what the
    // edit command gets, is the index for a double click and -1 for the highlight.
    bool DblClickEditor_Note(int ANote, int ACommandIndex);
    bool DblClickEditor_Text(int AText, int ACommandIndex);
    bool DblClickEditor_Barline(int ABarline);
    bool DblClickEditor_AccompMarker(int AAccompMarker, int ACommandIndex);
    bool DblClickEditor_Lyric(int ALyric, int ACommandIndex);
    bool DblClickEditor_Articulation(int AArticulation, int ACommandIndex);
    // bSpecialTextEditors: a fingering or a drawing opens its own editor.
    bool DblClickEditor_Attachment(TZvk4SymbolType AType, int AAttach, int ACommandIndex, bool bSpecialTextEditors);
    bool DblClickEditor_HighlightedAttachment(TZvk4SymbolType AType);
    // Memos, QR codes and title blocks of the ".Page" section.
    bool DblClickEditor_PageSymbol(TZvk4SymbolType AType, int APageSymbol, int ACommandIndex);
    // (end double-click and highlight editors)

public:
    // --- dragging on the score panel (Drag: app/TFormZvk4Main_Drag.cpp) ---
    // A left press in the extend and page modes, an Alt press inside the selection in the standard mode.
    void Drag_Start(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex, const QPoint& APoint, int AShift);
    // Every move: the status from the press, the symbol and the keys held now.
    void Drag_UpdateStatus(bool bDragging, int AShift);
    // Every move while dragging: attach-to, ghost rectangle and attach line.
    void Drag_Move(const QPoint& APoint);
    const TrecZvk4DragInfo& GetDragInfo() const { return DragInfo; }
    // (end dragging on the score panel)
private:
    // What kind of thing the drag holds, from the start index.
    TZvk4DragSymbolKind Drag_SymbolKind() const;
    // The ghost of DragInfo's state on the panel; nothing when no drag shows one.
    void Drag_ShowGhost();
    void Drag_HideGhost();
    TrecZvk4DragInfo DragInfo;

public:
    // --- the end of a drag and its commands (DragEnd: app/TFormZvk4Main_DragEnd.cpp) ---
    // Every left release: the command of the drag status, read with the keys held at the release.
    void Drag_End(const QPoint& APoint);
    // A selection dragged with Alt becomes a temporary voice on the note, at the offset (digit widths
    // and heights).
    bool Operation_DraggingSelectionBecomeAttachBranch(int AAttachTo, const TGPPointF& AOffsetCoef);
    // (end the end of a drag and its commands)

public:
    // --- page-symbol and clean-up commands, the single page (PageCleanup: app/TFormZvk4Main_PageCleanup.cpp,
    // app/TFormZvk4Main_SinglePage.cpp) ---
    bool Operation_Drag_MovingPageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos);
    bool Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos);
    bool Operation_ChangePageSymbolHorzPos_Highlight(TZvk4TextAlignType AlignType);
    bool Operation_AddTitleBlockAsPageSymbol();
    bool Operation_MoveInto_OutOfPage();
    bool Operation_Cleanup_OutOfPage();
    bool Operation_CleanupInvalidABCText_SectionVoice();
    bool Operation_Cleanup_AllDocOptions();
    bool Operation_Cleanup_Section_Page();
    bool Operation_ConvertToSinglePage(bool bAddUndoItem, bool bShowMessage);
    // Playing or recording on one page: the conversion without a snapshot, and its undo, which
    // sets the paper and the page breaks back in one edit.
    bool SinglePage_Do(bool bShowMessage);
    bool SinglePage_Undo(bool bShowMessage);
    // (end page-symbol and clean-up commands, the single page)
private:
    // The mark and the paper of a conversion are the references' bSinglePageConverted and
    // InitPaper (a new document clears the mark).
    QList<int> FSinglePage_PageBreakReturns; // basic indices of the returns that carried page breaks
    QStringList FSinglePage_PageBreakTexts;  // and their texts
    QString FSinglePage_TextBefore;          // the text before the conversion
    bool FSinglePage_bModifiedBefore = false;

public:
    // --- dropped files, exceptions, the crash save and the CPU figure (Shell: app/TFormZvk4Main_Drops.cpp,
    // app/TFormZvk4Main_Shell.cpp) ---
    // A drop: the first local file, by extension opened, imported or added to the script.
    void WMDropFiles(const QMimeData* AData);
    // An exception that reached the event loop: the first one saves the document; the message shows.
    void AppOnException(const QString& AMessage);
    // Autosave without the change test, then quit.
    void SaveAndTerminate();
    // The text as a save writes it, kept for the fatal-signal handler under the next emergency
    // name; run after every snapshot and undo step.
    void CrashSave_Prepare();
    // FormCreate: this window answers the exceptions that reach the event loop and takes drops.
    void Shell_Install();
    // The window goes: its exception handler and kept text go with it.
    void Shell_Uninstall();
    // (end dropped files, exceptions, the crash save and the CPU figure)
private:
    // The dropped file's command by its extension; empty for a kind that is ignored.
    static QString DroppedFileCommand(const QString& AFileName);
    bool FbExceptionSaved = false;
    int FExceptionCount = 0;
    // The caption's figure, read by UpdateFormCaption.
    float FCpuUsage = 0.0f;

public:
    // --- the operation panel, the tool windows and help (app/TFormZvk4Main_ToolWindows.cpp) ---
    // The tool windows made with the window; nullptr when they were not made.
    TZvk4FormFloatTool* FloatToolForm() const;
    TZvk4FormTaoDiTool* TaoDiToolForm() const;
    TFormShouFengQinFloatTool* ShouFengQinToolForm() const;
    // FormCreate: the three tool windows (hidden) and the operation panel at the left.
    void CreateToolWindows();
    void OperationPanel_CreateHMI();
    // FormActivate: the panel and the palette shown as the options say.
    void ToolWindows_FirstActivation();
    // The palette's state into the options (SaveWindowPosAndSize); the palette restored first.
    void SaveWindowPosAndSize_ToolWindows();
    void RestoreWindowPosAndSize_FloatToolForm();
    // A new, opened or imported document: the palette's external characters and an open health
    // check show it.
    void ToolWindows_DocumentChanged();
    // The check marks and buttons of the tool windows and the panel follow what is visible.
    void UpdateToolWindowChecks();

    // The operation panel and what it hosts; nullptr before it is made.
    class QDockWidget* OperationPanel() const;
    class TZvk4CategoryPanel* OperationPanel_CategoryPanel_OperatingInstruction() const;
    TZvk4CategoryPanel* OperationPanel_CategoryPanel_HealthCheckup() const;
    TZvk4CategoryPanel* OperationPanel_CategoryPanel_VirtualKB() const;
    // A speed button of the panel by name ("sbtnPanelHide" ...).
    QToolButton* OperationPanel_Button(const QString& AName) const;
    class TZvk4FormOperatingInstruction* OperatingInstructionForm() const;
    class TFormZvk4HealthCheckup* HealthCheckupForm() const;
    class TZvk5FormVirtualKB* VirtualKBForm() const;

    void OperationPanel_Show(bool bShow);
    bool OperationPanel_IsShowing() const;
    bool OperationPanel_ToggleShowHide();
    void OperationPanel_MoveToLeftSide();
    void OperationPanel_MoveToRightSide();
    bool OperationPanel_PosIsRight() const;
    bool OperationPanel_MoveToAnotherSide();
    void OperationPanel_ToggleToOperatingInstruction();
    void OperationPanel_ToggleToHealthCheckup();
    void OperationPanel_ToggleToVirtualKB();
    bool OperationPanel_TabIsHealthCheckup() const;
    // The expand handlers: the other two pages fold.
    void Panel_CategoryPanel_OperatingInstructionExpand();
    void Panel_CategoryPanel_HealthCheckupExpand();
    void Panel_CategoryPanel_VirtualKBExpand();
    bool OperatingInstructionWindowVisible() const;

    bool FloatToolWindowVisible() const;
    bool TaoDiToolWindowVisible() const;
    bool ShouFengQinToolWindowVisible() const;
    void ShowFloatToolWindow(bool bShow);
    bool Operation_ShowFloatTool(bool bShow);
    bool Operation_ToggleFloatTool();
    // The palette shows the page of the edit mode (only while it is visible: a hidden one turns
    // when shown, so its pages are built when first seen).
    void FloatTool_FollowEditMode();
    void ShowTaoDiToolWindow(bool bShow);
    void ShowShouFengQinToolWindow(bool bShow);
    bool Operation_ShowTaoDiTool(bool bShow);
    bool Operation_ShouFengQin_ShowToolWindow(bool bShow);
    bool Operation_ToggleTaoDiTool();
    bool Operation_ToggleShouFengQinTool();
    bool Operation_ToggleShowAdjustAWFloatWindow();
    // There is no spacing-adjust window: false.
    bool Operation_SetAdjustAWFloatWindowVisible(bool bVisible);

    bool Operation_HealthCheckup();
    // Play with a system duration error: the panel on its health page, the melody findings.
    void OperationPanel_ShowSystemDurationError();
    bool mnuViewPanel_FavoriteDrumPitchClick();
    bool mnuViewPanel_FavoriteKeysClick();
    bool mnuViewVirtualKBClick();
    bool mnuShowOperatingInstructionClick();
    bool tbtnShowFloatToolClick();
    bool tbtnShowOperationPanelClick();
private:
    void OperationPanel_CreateSubPanel_OperatingInstruction(QWidget* AParent);
    void OperationPanel_CreateSubPanel_HealthCheckup(QWidget* AParent);
    void OperationPanel_CreateSubPanel_VirtualKB(QWidget* AParent);
    void OperationPanel_Expand(TZvk4CategoryPanel* APanel);
    void SetToolButtonDown(const QString& AName, bool bDown);
    void SetMenuItemChecked(const QString& AName, bool bChecked);
    QPointer<QDockWidget> FOperationPanel;
    QPointer<TZvk4CategoryPanel> FCategoryPanel_OperatingInstruction;
    QPointer<TZvk4CategoryPanel> FCategoryPanel_HealthCheckup;
    QPointer<TZvk4CategoryPanel> FCategoryPanel_VirtualKB;
    QPointer<TZvk4FormOperatingInstruction> FOperatingInstructionForm;
    QPointer<TFormZvk4HealthCheckup> FHealthCheckupForm;
    QPointer<TZvk5FormVirtualKB> FVirtualKBForm;
    bool FbOperationPanelRight = false;
    bool FbFloatToolPlaced = false;
public:
    // (end operation panel, tool windows and help)
private:
    QPointer<TZvk4FormFloatTool> FFloatToolForm;
    QPointer<TZvk4FormTaoDiTool> FTaoDiToolForm;
    QPointer<TFormShouFengQinFloatTool> FShouFengQinToolForm;
    // symbol favourites' fields
    std::array<TrecZvk4FavoriteKeyItem, TrecZvk4FavoriteKeyItem::cCount> FavoriteKeyItemArray;
    int FFavoriteKeyGroup = 0;
    // (end symbol favourites' fields)
    // drum-pitch favourites' fields
    std::array<TrecFavoriteDrumPitchItem, cFavoriteDrumPitchCount> FavoriteDrumPitchItemArray;
    // (end drum-pitch favourites' fields)
    // lyric menus' fields
    QPointer<QMenu> FPopMenu_LyricOverlay;
    QList<int> FOverlayLyricVerseArray;
    QPointer<QMenu> FPopMenu_LyricPrefix;
    // (end lyric menus' fields)
};
