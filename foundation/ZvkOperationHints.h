#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The table of operation hints: for each kind its default show mode, default answer, buttons
// and text, some texts taking a detail from the caller.

enum TZvk4OperationHintType : std::uint8_t
{
    ofhtCheckHealthWhenExport, ofhtCheckJustifyHorzAllWhenExport, ofhtCheckIfModifiedWhenExport, ofhtPrint_Before,
    ofhtExportToImage_Before, ofhtExportToImage_After, ofhtExportToPdf_Before, ofhtExportToPdf_After,
    ofhtExportToWord_Before, ofhtExportToWord_After, ofhtExportToClipboard_Before, ofhtExportToClipboard_After,
    ofhtExportToMidi_Before, ofhtExportToMidi_After, ofhtChineseCharEntered, ofhtInsertReturnAfterNote,
    ofhtConvertSelectionToTwoBranches, ofhtRestoreSystemToSinglePart, ofhtTitleBlockAsPageSymbolAdded,
    ofhtAddArcToFitLyric, ofhtAddAttachBranch, ofhtAttachFangZiAdded, ofhtLineLockButtonPressed,
    ofhtAddLyricVerse_Invalid, ofhtAddLyricVerse_Before, ofhtAddLyricVerse_FromRestNote,
    ofhtAddLyricVerse_PasteAsAttachBranch, ofhtAddLyricVerse_SelectionToAttachBranch, ofhtCorrectABCText,
    ofhtDragAttachments, ofhtAfterExtractPart, ofhtLongTimeNoSave, ofhtBigDoc, ofhtExportToMp3Mp4_Before,
    ofhtExportToMp3Mp4_After, ofhtExportToMp3Mp4_Finished, ofhtConvertPictureAndMp3ToMp4_After,
    ofhtReplaceAudioAndAdjustAVSynth_After, ofhtVerseCountGreaterThanOne, ofhtChangeTempoWhenExitPlay,
    ofhtAudioInputDeviceWaringWhenMp3Mp4, ofhtMultiExports_After, ofhtImportMidi_After, ofhtShowPlayWindow,
    ofhtOnlineOCR, othtConvertPictureAndMp3ToMp4, ofhtMultiMediaKeyPressed, ofhtAfterSetNoteStyleAndColorFromSelection,
    ofhtAfterForceJustify, ofhtExportToMusicXml_Before, ofhtExportToMusicXml_After
};
constexpr int OperationHintTypeCount = 51;

enum TZvk4OperationHintOption_ShowMode : std::uint8_t { ohosmAlways, ohosmOnce, ohosmNever, ohosmForce };
enum TZvk4OperationHintOption_Buttons : std::uint8_t { ohobOK, ohobYesNo, ohobOkCancel };

using TZvk4OperationHintShowModeArray = std::array<TZvk4OperationHintOption_ShowMode, OperationHintTypeCount>;

struct TrecZvk4OperationHintData
{
    TZvk4OperationHintOption_ShowMode DefaultShowMode = ohosmAlways;
    bool DefaultModalResult = true;
    TZvk4OperationHintOption_Buttons Buttons = ohobOK;
    QString strHint;
};

// Rebuilds the record of one kind with the caller's detail inserted where its text takes one.
void OperationHint_Fill(TZvk4OperationHintType AType, const QString& ADetail);
// The record of a kind; the kind value is masked to its low 7 bits.
TrecZvk4OperationHintData GetOperationHintData(int AType);
// The default show mode of every kind.
void OperationHint_CopyDefaultShowModes(TZvk4OperationHintShowModeArray& AModes);
// Every entry set to AMode, except entries holding ohosmForce.
void OperationHint_SetAllShowModes(TZvk4OperationHintShowModeArray& AModes, TZvk4OperationHintOption_ShowMode AMode);
