#pragma once

// The program's global playback state for one test: the defaults in, an engine as gZvk4Melody
// on a recording output (or on none, when only its buffer matters), the defaults back after.

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TrecChorusModeInfoItems.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/RecordingSoundOutput.h"

#include <memory>

class TPlaybackEngineScope
{
public:
    explicit TPlaybackEngineScope(bool bRecordingOutput = true)
    {
        ResetGlobals();
        TZvk4Melody::SoundOutputFactory = [bRecordingOutput,
                                           Log = Log](TZvk4SoundOutputKind) -> std::unique_ptr<IZvk4SoundOutput> {
            if (!bRecordingOutput)
                return nullptr;
            return std::make_unique<TRecordingSoundOutput>(Log);
        };
        Engine = std::make_unique<TZvk4Melody>(true, false);
        gZvk4Melody = Engine.get();
    }
    ~TPlaybackEngineScope()
    {
        gZvk4Melody = nullptr;
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        ResetGlobals();
    }
    TPlaybackEngineScope(const TPlaybackEngineScope&) = delete;
    TPlaybackEngineScope& operator=(const TPlaybackEngineScope&) = delete;

    // What every recording output of the scope was asked.
    const std::shared_ptr<TRecordingSoundOutput::TLog> Log = std::make_shared<TRecordingSoundOutput::TLog>();
    std::unique_ptr<TZvk4Melody> Engine;

private:
    static void ResetGlobals()
    {
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        ChorusModeParams_Current() = TrecChorusModeParams();
        ChorusModeInfoItems_Current().Clear();
        TZvk4PlaybackLink::Clear();
        NoteInfoForContinueScrollInfo_Current() = TrecNoteInfoForContinueScrollInfo();
    }
};
