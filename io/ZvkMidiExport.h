#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

#include <QString>

#include <cstdint>
#include <functional>

class IZvkExportHost;
class TZvk4SimpleBuffer;
struct TrecZvk4FileLocationInfo;
struct TrecZvkExportContext;

// The MIDI export command of the main window, without windows.

// The choices of the export's options dialog.
enum TZvkExportMidiChoice : std::int32_t
{
    emcNoChange = 0,
    emcForPlay = 1,
    emcForScore = 2,
    emcForXStudio1 = 3,
    emcForXStudio2 = 4,
    emcCustom = 5,
};

// What the options dialog before a MIDI export shows and returns.
struct TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi
{
    std::int32_t Choice = emcNoChange;
    TrecZvk5MakeBufferOptions Options;

    // Choice 0 and the playback defaults.
    void SetToDefault();
};

// The options of the last MIDI export of this run; invalid until the first one.
TrecZvk5MakeBufferOptions& LastExportMidiOptions();

// Puts AOptions in place of the playback options while it lives and the kept ones back however
// its scope ends.
class TZvkPlaybackOptionsSwap
{
public:
    explicit TZvkPlaybackOptionsSwap(const TrecZvk5MakeBufferOptions& AOptions);
    ~TZvkPlaybackOptionsSwap();
    TZvkPlaybackOptionsSwap(const TZvkPlaybackOptionsSwap&) = delete;
    TZvkPlaybackOptionsSwap& operator=(const TZvkPlaybackOptionsSwap&) = delete;

private:
    TrecZvk5MakeBufferOptions FKept;
};

// The proposed name of the MIDI file: the document's name without extension, and
// " - 第N首.mid" for the caret's song N when the document holds several songs.
QString Export_MidiProposedFileName(const TZvk4SimpleBuffer& AModel, const TrecZvkExportContext& AContext);

// Writes the song at the caret with AOptions in place of the playback options; true only when
// the writer wrote the whole file. The playback options are theirs again afterwards.
bool Export_WriteMidiFile(TZvk4SimpleBuffer& AModel, const TrecZvk5MakeBufferOptions& AOptions,
                          const QString& AFileName);

// The dialog's part of the command: fills the record and returns true on OK.
using TZvkExportMidiDialog = std::function<bool(TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi&)>;

// The command's steps: the hint, the options dialog (opened on AInitChoice), the save dialog in
// the MIDI folder (whose choice is stored back), the big-document notice, writing, the notices
// afterwards and the program options written. True only when the file was written; a failed
// write shows "导出midi文件失败！…" and leaves an older file and the playback options as they were.
bool Export_ToMidi(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                   TrecZvk4FileLocationInfo& AFileLocation, const TZvkExportMidiDialog& ADialog,
                   std::int32_t AInitChoice = emcNoChange);
