#pragma once

#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5Effect.h"
#include "foundation/TrecZvk6Mp3Tempo_NoteInfo.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/TMidiPlay.h"
#include "symbols/TrecComplexRhythm.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class IZvk4SoundOutput;
class QTimer;
class TMetronome;
class TMidiBuffer;
class TMidiNoteOnIndex;
class TMidiWrite;
struct TTempoAndTactAndKeyInfo;
struct TrecMidiDataBufferItems;
struct TrecZvk4Meter;
struct TrecZvk5MakeBufferOptions;
struct TrecZvk5MeterAndKeyAndTempo;

// The three sound outputs, in the order the creation flags choose them.
enum TZvk4SoundOutputKind : std::uint8_t
{
    // The SoundFont synthesiser ("BassMidi").
    sokBassMidi,
    // The second synthesiser with reverb ("DirectMusic").
    sokDirectMusic,
    // A MIDI output port.
    sokMidiOut,
};

// The playback engine: the event buffer of the song and its file writer, one sound output
// chosen at creation, per play a player and the global metronome that clocks it, and a 50 ms
// timer that ends previewed notes. Everything runs on the interface thread except
// ThreadProc_TestMetronome_New, which its caller runs on a thread of its own.
class TZvk4Melody
{
public:
    // A previewed note whose sound is kept for at least a few timer ticks.
    struct TrecZvk4NotesItemOfNeedEnsureDuration
    {
        bool bPlaying = false;
        bool bNeedSilent = false;
        // FTimerCount when the note started.
        std::uint32_t TimerCount = 0;

        void Clear() { *this = TrecZvk4NotesItemOfNeedEnsureDuration(); }
    };

    // The play settings in force while a buffer is being made.
    struct TrecRealTimeParamWhenMakeBuffer
    {
        TrecZvk5Volume Volumes;
        TrecZvk5Expression Expressions;
        TrecZvk5ExtraTranspose Transposes;
        TrecZvk5Effect Effect;
        TrecZvk5Controller Controller;
        TrecComplexRhythm ComplexRhythm_Init;
        TrecComplexRhythm ComplexRhythm_CurrDefault;

        TrecRealTimeParamWhenMakeBuffer() { SetToInvalid(); }
        void SetToInvalid();
        void InitializeForPlay() { SetToInvalid(); }
        // A valid initial rhythm of the default kind also becomes the current default.
        void UpdateComplexRhythm_Init(const TrecComplexRhythm& AInitRhythm);
    };

    // Makes the output of a kind. Tests set it to a recording output; the program's real
    // outputs are made in CreateSoundOutput.
    using TSoundOutputFactory = std::function<std::unique_ptr<IZvk4SoundOutput>(TZvk4SoundOutputKind AKind)>;
    static TSoundOutputFactory SoundOutputFactory;
    // Shows a message to the user; the main window sets it. Unset, nothing is shown.
    static std::function<void(const QString&)> MessageHook;
    // Set, the 50 ms timer is not run: the interval goes here and the caller ticks OnTimer.
    static std::function<void(int AInterval_ms)> PreviewTimerHook;

    // The SoundFont flag first, then the DirectMusic flag, else the MIDI output.
    static TZvk4SoundOutputKind ChooseSoundOutputKind(bool AbUseBassMidi, bool AbUseDirectMusic);
    // The output of a kind, not yet open; nullptr when there is none.
    static std::unique_ptr<IZvk4SoundOutput> CreateSoundOutput(TZvk4SoundOutputKind AKind);

    TZvk4Melody(bool AbUseBassMidi, bool AbUseDirectMusic);
    ~TZvk4Melody();
    TZvk4Melody(const TZvk4Melody&) = delete;
    TZvk4Melody& operator=(const TZvk4Melody&) = delete;

    bool bUseBassMidi() const { return FbUseBassMidi; }
    bool bUseDirectMusic() const { return FbUseDirectMusic; }
    const TMidiBufferInitStatus& MidiBufferInitStatus() const { return FMidiBufferInitStatus; }
    TZvk4SoundOutputKind SoundOutputKind() const { return FSoundOutputKind; }
    // The opened output; nullptr when none is open.
    IZvk4SoundOutput* SoundOutput() const { return FSoundOutput.get(); }
    QString DeviceNameOpened() const { return FDeviceNameOpened; }
    // Why the output did not open; empty when it opened.
    QString OpenFailureText() const { return FOpenFailureText; }
    // The opened output has lost its sound device since (it plays on silently).
    bool AudioLost() const;
    TMidiBuffer* MidiBuffer() const { return FMidiBuffer.get(); }
    TMidiPlay* MidiPlay() const { return FMidiPlay.get(); }
    TMidiWrite* MidiWrite() const { return FMidiWrite.get(); }
    std::uint32_t TimerCount() const { return FTimerCount; }
    const TrecZvk4NotesItemOfNeedEnsureDuration& PlayingNoteItemOfNeedEnsureDuration() const
    {
        return FPlayingNoteItemOfNeedEnsureDuration;
    }
    int NoteVelocity() const { return FNoteVelocity; }
    void SetNoteVelocity(int Value) { FNoteVelocity = Value; }

    TrecRealTimeParamWhenMakeBuffer RealTimeParamWhenMakeBuffer;

    // --- output -----------------------------------------------------------------------------
    // Makes and opens the output the flags choose; true when it opened.
    bool OpenMidiDevice();
    // Frees the output, the player and the global metronome; true.
    bool CloseMidiDevice();
    // One line per MIDI output port; "没有找到MIDI输出设备." when there is none.
    static QStringList GetAllMidioutDeviceList();
    // With the DirectMusic output, its write latency and period from the options.
    void SetDirectMusicLatency(bool bForMakeMp4);

    // --- sounds -----------------------------------------------------------------------------
    void NoteOn(int ChannelNum, int NoteIndex, int Velocity);
    void NoteOff(int ChannelNum, int NoteIndex);
    void NotesOn(int ChannelNum, const QVector<std::uint8_t>& Notes, int Velocity);
    void NotesOff(int ChannelNum, const QVector<std::uint8_t>& Notes);
    void ChangeProgram(int ChannelNum, int Voice);
    void MuteChannel(int ch);
    void MuteAllChannels();
    // Every channel at volume 100 and expression 127.
    void MidiOut_InitAllChannelVolume();
    // Every channel silenced and reset, then MidiOut_InitAllChannelVolume.
    void MidiOut_InitializeForPlay();
    // Program 0 and the note at velocity 127 on channel 16.
    void ForTest_MidiNoteOn(int ANote);
    void ForTest_MidiNoteOff(int ANote);
    // Live input: the notes on a channel (program 119 or 0 first, except on channel 10),
    // with bEnsureDuration kept sounding for a few timer ticks. False for no notes or a
    // channel outside 0..15.
    bool tmpMidiNotesOn(const QVector<std::uint8_t>& ANotes, int Channel, int Voice, int Velocity, int Key,
                        bool bEnsureDuration);
    bool tmpMidiDrumOn(const QVector<std::uint8_t>& AMidiNotes, int Velocity);
    bool tmpMidiAllNotesOff(bool bEnsureDuration);
    // Plays the metronome-test items (MyUtilsMelody) on channel 10 as a looping measure of
    // four quarter notes of 500 ms until the stop flag is set or the items are empty. Runs on
    // the caller's thread.
    void ThreadProc_TestMetronome_New();

    // One tick of the 50 ms timer.
    void OnTimer();

    // --- buffer making (positions and lengths in quarter notes) -----------------------------
    void InitializeBeforeMakeBuffer();
    void ClearBuffer();
    void InitBuffer(const TMidiBufferInitStatus& InitStatus);
    void AddNotes(float AtTime_4th, float Duration_4th, int ChannelNum, const QVector<std::uint8_t>& Notes,
                  int Velocity, int PlayingNoteOfBasicBufferIndex);
    void AddNote(float AtTime_4th, float Duration_4th, int ChannelNum, int NoteIndex, int Velocity,
                 int PlayingNoteOfBasicBufferIndex);
    void AddNote_PartIndex(int APartIndex, int NoteIndex, float AtTime_4th, float Duration_4th,
                           int PlayingNoteOfBasicBufferIndex);
    void AddNotes_PartIndex(int APartIndex, const QVector<std::uint8_t>& Notes, float AtTime_4th, float Duration_4th,
                            int PlayingNoteOfBasicBufferIndex);
    void AddNote_PartIndex_ForGrace(int APartIndex, int NoteIndex, float AtTime_4th, float Duration_4th,
                                    int PlayingNoteOfBasicBufferIndex);
    void AddRest_PartIndex(int APartIndex, float AtTime_4th, float Duration_4th, int PlayingNoteOfBasicBufferIndex);
    void AddPrepareBeat(const TrecZvk4Meter& InitMeter, const TrecZvk5MakeBufferOptions& AOptions);
    void AddMeterAndKeyAndTempo(float AtTime_4th, const TrecZvk5MeterAndKeyAndTempo& NewValue, bool bIgnoreTempo);
    void AddTempo(float AtTime_4th, float NewTempo);
    void AddTact(float AtTime_4th, const TTact& NewTact);
    void AddTranspose(float AtTime_4th, int NewTranspose);
    void AddVoice(float AtTime_4th, const TrecZvk5Voice& NewVoice);
    void AddVolume(float AtTime_4th, const TrecZvk5Volume& NewVolume);
    void AddExpression(float AtTime_4th, const TrecZvk5Expression& NewExpression);
    void AddController(float AtTime_4th, const TrecZvk5Controller& NewController);
    void AddExtraTranspose(float AtTime_4th, const TrecZvk5ExtraTranspose& NewExtraTransposes);
    void AddEffect(float AtTime_4th, const TrecZvk5Effect& NewEffect);
    void AddMidiBufferItems(float AtTime_4th, int ch, const TrecMidiDataBufferItems& ABufferItems,
                            int PlayingNoteOfBasicBufferIndex);
    void UpdateBuffer();

    // --- buffer queries ---------------------------------------------------------------------
    // FNoteVelocity when 0..127, else 100.
    int GetNoteVelocity_ForAddXXX_PartIndex() const;
    float GetTempoAtDVPos_FromMidiBuffer(float ADVPos) const;
    bool MidiBufferIncludeExtendVoice() const;
    // True without extended voices; otherwise false, with the warning shown once per document
    // when asked.
    bool CheckExtendVoice(bool bShowMessage);
    TrecZvk6Mp3Tempo_NoteInfoArray Mp3Tempo_GetNoteInfoArrayFromBasicIndex(int ABasicIndex,
                                                                          const QString& APartName) const;
    // The same from an index of this buffer's note-ons, for queries over many notes.
    TrecZvk6Mp3Tempo_NoteInfoArray Mp3Tempo_GetNoteInfoArrayFromBasicIndex(int ABasicIndex, const QString& APartName,
                                                                          const TMidiNoteOnIndex& AIndex) const;
    // Writes the buffer as a MIDI file titled after the file's name; false for an empty buffer
    // or a failed write.
    bool SaveBufferToMidiFile(const QString& AFileName);

    // --- play -------------------------------------------------------------------------------
    // A new global metronome and player, the output silenced for the play; true.
    bool ProcessBeforePlayOn();
    bool ProcessAfterPlayOff();
    void SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo& APInfo);
    // The player's event handler.
    void MidiPlay_OnEventForPlay(void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1, std::uint8_t Data2,
                                 std::uint8_t Data3, const TrecMidiEventReserved& Reserved, float EventTime_ms);

private:
    // The notes shifted by ATranspose; a rest marker stays, notes leaving 0..127 are left out.
    static QVector<std::uint8_t> TransposedNotes(const QVector<std::uint8_t>& ANotes, int AVelocity, int ATranspose);
    void FreePlayerAndMetronome();

    std::unique_ptr<QTimer> FTimer;
    std::uint32_t FTimerCount = 0;
    TrecZvk4NotesItemOfNeedEnsureDuration FPlayingNoteItemOfNeedEnsureDuration;
    bool FbUseBassMidi = false;
    bool FbUseDirectMusic = false;
    TMidiBufferInitStatus FMidiBufferInitStatus;
    TZvk4SoundOutputKind FSoundOutputKind = sokMidiOut;
    std::unique_ptr<IZvk4SoundOutput> FSoundOutput;
    std::unique_ptr<TMidiBuffer> FMidiBuffer;
    std::unique_ptr<TMidiPlay> FMidiPlay;
    std::unique_ptr<TMidiWrite> FMidiWrite;
    // The global metronome of the current play.
    std::unique_ptr<TMetronome> FMetronome;
    int FNoteVelocity = -1;
    QString FDeviceNameOpened;
    QString FOpenFailureText;
};
