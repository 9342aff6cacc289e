#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "platform/TMidiPortApi.h"
#include "playback/TrecMidiRecordEventBuffer.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class THighTimer;
class TMidiIn;
class TTonarioKey;

struct TrecZvk4Info_SpeedEntryByPlay
{
    TrecZvk4Meter Meter;
    bool bHalfBeatPerTap = false;
    TResolutionMode Resoluation = rmAuto;
    // Index of the tap-method list.
    std::int32_t TapMethod = 0;
    // Index of the MIDI-keyboard list, 0 = none.
    std::int32_t MidiInDev = 0;
    // The result: note text.
    QString ABCText;

    // 4/4, one tap a beat, automatic resolution, Space taps, no MIDI keyboard, no text.
    void SetToDefault() { *this = TrecZvk4Info_SpeedEntryByPlay(); }
};

// The entry-by-playing window ("演奏出谱"). From the second accepted call of a run on, Info is
// first replaced by the last accepted record. True on OK with the record read back.
bool ExecuteSpeedEntryByPlay(TrecZvk4Info_SpeedEntryByPlay& Info, QWidget* AParent = nullptr);

// The performance being recorded, owned by the entry-by-playing window's unit.
extern TrecMidiRecordEventBuffer GlobalMidiRecordEventBuffer;

// Taps the beats with Space, a low key of a MIDI keyboard or an automatic tap while the notes
// come from the keypad or the MIDI keyboard, all timed by the global metronome; stopping turns
// the performance into note text and draws it. While the window is active the computer keyboard
// is an instrument: every key of the application reaches the window's key handlers.
class TZvk4FormSpeedEntryByPlay : public QDialog
{
public:
    // Tap methods, as the list holds them.
    enum
    {
        tmSpaceOnly,
        tmMidiNote36,
        tmMidiNote48,
        tmMetronome
    };
    static constexpr int cDefaultTapInterval = 80;

    explicit TZvk4FormSpeedEntryByPlay(QWidget* AParent = nullptr);
    ~TZvk4FormSpeedEntryByPlay() override;

    // The MIDI service the window's MIDI keyboard listens through.
    static TMidiPortApi MidiInApi;
    // Set, the 10 ms timer is not run: the interval goes here and the caller ticks OnHighTimer.
    static std::function<void(int AInterval_ms)> HighTimerHook;
    // The last accepted record and the accepted calls so far (a new run starts with none).
    static TrecZvk4Info_SpeedEntryByPlay& LastAcceptedInfo();
    static int& AcceptedCount();

    void SetHMIFromInfo(const TrecZvk4Info_SpeedEntryByPlay& AInfo);
    void GetInfoFromHMI(TrecZvk4Info_SpeedEntryByPlay& AInfo) const;

    void StartRecording();
    void StopRecording();
    void Finish();
    void ShowHelp();
    bool bStart() const { return FbStart; }

    // The keyboard instrument's events.
    void TonarioKey_OnSoundKeyDown(int NoteIndex, std::uint16_t Key, bool bAtLeftKB, int KeyIndex, int NewNoteIndex);
    void TonarioKey_OnSoundKeyUp(int NoteIndex, std::uint16_t Key, bool bAtLeftKB, int KeyIndex, int NewNoteIndex);
    void TonarioKey_OnOtherKey(std::uint16_t Key);
    // The MIDI keyboard's event.
    void MidiIn_OnMidiIn(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    // One tick of the 10 ms timer.
    void OnHighTimer();

    bool TonarioKeyEnabled() const;
    void SetTonarioKeyEnabled(bool Value);
    bool bPianoVoice() const { return FbPianoVoice; }
    void SetbPianoVoice(bool Value);
    TRecordMode RecordMode() const { return FRecordMode; }
    // Only while idle.
    void SetRecordMode(TRecordMode Value);
    int MetronomeTapInterval() const;
    int TapCount() const { return FTapCount; }
    TMidiIn* MidiIn() const { return FMidiIn.get(); }

    QGroupBox* gbParams = nullptr;
    QComboBox* cbbMeter = nullptr;
    QComboBox* cbbBeatsPerTap = nullptr;
    QComboBox* cbbResolution = nullptr;
    QComboBox* cbbTapMethod = nullptr;
    QComboBox* cbbMidiInDev = nullptr;
    QToolButton* sbtnStart = nullptr;
    QToolButton* sbtnStop = nullptr;
    QPushButton* btnFinished = nullptr;
    QToolButton* sbtnHelp = nullptr;
    QGroupBox* gbPreview = nullptr;
    QLabel* imgPreview = nullptr;
    QLabel* lblABCText = nullptr;
    QGroupBox* gbInfo = nullptr;
    QLabel* lblTap = nullptr;
    QLabel* lblNote = nullptr;

protected:
    void changeEvent(QEvent* AEvent) override;

private:
    void CreateControls();
    void ResetRealTimeInfo();
    void UpdateTapInfo();
    void UpdateNoteInfo(int ANote);
    void ClearPreview();
    void DrawPreview(const QString& AText);
    void SettingsChanged();
    void OpenMidiInDev(int AIndex);
    void ManualTap();
    TrecZvk4Meter MeterFromList() const;
    void UpdateButtons();

    std::unique_ptr<THighTimer> FHighTimer;
    int FHighTimerCounter = 0;
    // The tick of the last automatic tap.
    int FLastAutoTapAt = 0;
    int FMetronomeTapInterval = cDefaultTapInterval;
    std::unique_ptr<TMidiIn> FMidiIn;
    bool FbStart = false;
    // The overwrite question is open.
    bool FbAsking = false;
    std::unique_ptr<TTonarioKey> MyTonarioKey;
    bool FbPianoVoice = true;
    TRecordMode FRecordMode = rmManualTap;
    int FTapCount = 0;
};
