#pragma once

#include "dialogs/IZvk4PlayWindowHost.h"
#include "dialogs/IZvk6Mp3Player.h"
#include "dialogs/TrecFormInfo_Play.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class THighTimer;
class TZvk4SimpleBuffer;

enum TPlayWindowsWidthType
{
    pwwtFull,
    pwwtLong,
    pwwtMiddle,
    pwwtShort
};

// Opens the play window and returns when it closes; false when it could not be shown.
bool ExecutePlay(IZvk4PlayWindowHost* AHost, TrecFormInfo_Play& AInfo);
bool PlayWindow_Exists();
// Exists and not visible.
bool PlayWindow_IsHidden();
void PlayWindow_ShowIfExists();

// The play window: starts, pauses, seeks and stops the score's playback and moves the playing
// indicator on its play timer. ExecutePlay shows it as a window of its own while every input
// meant for the other windows is held back (clicks are kept for click-to-play).
class TZvk4FormPlay : public QDialog
{
public:
    explicit TZvk4FormPlay(IZvk4PlayWindowHost* AHost);
    ~TZvk4FormPlay() override;

    // The MP3 player; unset, opening the accompaniment reports the missing audio library.
    static std::function<std::unique_ptr<IZvk6Mp3Player>()> Mp3PlayerFactory;
    // Set, the play timer is not run: the interval goes here and the caller ticks the window.
    static std::function<void(int AInterval_ms)> PlayTimerHook;

    // Shows the window and runs until it closes; input for the other windows is held back.
    void ExecuteAsModal();

    void SetHMIFromInfo(const TrecFormInfo_Play& AInfo);
    void GetInfoFromHMI(TrecFormInfo_Play& AInfo) const;

    bool MakeBuffer(bool bCheckExtendVoice);
    void RequestMakeBuffer() { bBufferIsMade = false; }
    void FinishMakeBuffer() { bBufferIsMade = true; }
    bool bBufferIsMade_Get() const { return bBufferIsMade; }
    void bBufferIsMade_Set(bool Value) { bBufferIsMade = Value; }

    void PlayButtonClicked(bool bShift);
    bool PlayFromCaret();
    void StopAndPlayFromCaret();
    bool LocateCaretToCursorPos();
    void StopPlay();
    void StopButtonClicked();
    bool GoToTime(float ATime_ms);
    bool GoToStart() { return GoToTime(0.0f); }
    bool GoToEnd();
    bool GoToOffset(float ADelta_ms);
    void SetSpeedRatio(float Value);
    float GetSpeedRatio() const;
    void UpDownSpeedRatio_Click(bool bNext, Qt::KeyboardModifiers AModifiers);

    // The play options dialog on a copy of the make-buffer options; OK stores and saves them.
    void SetupPartsParams();
    void UpdateHMI_FromVoice();
    void UpdateHMI_FromMetronome();
    static int GetMetronomeComboBoxItemIndexFromParams(bool bEnableMetronome, bool bUseJazz);
    static void GetParamsFromMetronomeComboBoxItemIndex(int AItemIndex, bool& bEnableMetronome, bool& bUseJazz);
    void Metronome_Click(int ATag);
    // The percussion set-up dialog on a copy of the metronome and drum options; true on OK, the
    // edited copy then stored and saved and a new buffer requested.
    bool SetupMetronomeAndDrumChar();
    // The main window's custom play-order dialog; a changed order asks for a new buffer. True
    // when it changed.
    bool CustomizeRepeatOrder();

    // The voice menu of the melody (false) or accompaniment (true) button.
    QMenu* FavoriteVoicesPopMenu_Create(bool bForAccomp);
    void FavoriteVoicesPopMenu_CheckItem();
    void FavoriteVoicesPopMenu_Click(int ATag);

    // The demo-song menu, built afresh; choosing an item opens and plays its song.
    QMenu* FavoriteSongsPopMenu_Create();
    void FavoriteSongs_Click(const QString& ACaption);

    void CheckInitTempo();
    void UpdateWindowTitle();
    void ClearSelectionAndHighlight();
    void CheckMp3SynchSpeed();

    // The window's key preview; true when the key is consumed.
    bool FormKeyDown(int AKey, Qt::KeyboardModifiers AModifiers);
    // One tick of the play timer.
    void OnPlayTimer();

    void ToggleWindowWidthType();
    TPlayWindowsWidthType WindowWidthType() const { return FWindowWidthType; }
    void HideOrShowPlayWindow();
    void MainFormMaximize();
    void ShowHelp();

    bool Mp3Player_Open();
    // The wait before the later of score and MP3 starts; false when the window stopped or closed
    // meanwhile.
    bool WaitForMp3Offset();
    IZvk6Mp3Player* Mp3Player() const { return FMyMp3Player.get(); }

    // The controls, named as the window knows them.
    QToolButton* sbtnPlay = nullptr;
    QToolButton* sbtnStop = nullptr;
    QToolButton* sbtnPlayFromCaret = nullptr;
    QToolButton* sbtnFavoriteSongs = nullptr;
    QGroupBox* gbSpeedRatio = nullptr;
    QLabel* lblSpeedRatio = nullptr;
    QLabel* lblBPM = nullptr;
    QWidget* UpDownSpeedRatio = nullptr;
    QGroupBox* gbPos = nullptr;
    QLabel* lblPos = nullptr;
    // A line under the controls, shown when something goes wrong while the window is open.
    QLabel* lblStatus = nullptr;
    QSlider* trkPos = nullptr;
    QWidget* UpDownPos_Coase = nullptr;
    QWidget* UpDownPos_Fine = nullptr;
    QGroupBox* gbVoice = nullptr;
    QToolButton* sbtnMelodyVoice = nullptr;
    QToolButton* sbtnAccompVoice = nullptr;
    QToolButton* sbtnMetronome = nullptr;
    QGroupBox* gbExtend = nullptr;
    QToolButton* sbtnMore = nullptr;
    QToolButton* sbtnOptions = nullptr;
    QMenu* PopupMenuMetronome = nullptr;
    QMenu* PopupMenuMorePlayCommands = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void reject() override;

private:
    void CreateControls();
    void CreateMorePlayCommandsMenu();
    QAction* AddMenuItem(QMenu* AMenu, const QString& ACaption, const QKeySequence& AShortCut,
                         std::function<void()> AOnClick);
    void StartPlayFromBeginning();
    bool StartMidiPlay();
    void PrepareIndicatorBeforePlay();
    void PreparePlayTimer();
    void InitPositionControls();
    void UpdatePosition();
    void UpdatePositionLabel();
    void UpdateSpeedRatioDisplay();
    void UpdateControlsEnabled(bool bPlaying);
    void SpeedRatio_Step(bool bAdd, Qt::KeyboardModifiers AModifiers);
    void Mp3Offset_Step(bool bAdd, Qt::KeyboardModifiers AModifiers);
    void PollMouseForClickAndPlay();
    void SlowTick(bool bPlaying);
    void Wait_ms(int ADelay_ms);
    bool IsPlaying() const;
    bool IsPaused() const;
    bool Mp3Enabled() const;
    bool Mp3Valid() const;
    float CurrentTime_ms() const;
    float TotalTime_ms() const;
    void ShowMessage(const QString& AText) const;
    void ShowMessageLines(const QStringList& ALines) const;
    // The status line under the controls, shown with the text.
    void ShowStatus(const QString& AText);
    void SetPlayButtonDown(bool bDown);
    TZvk4SimpleBuffer* Model() const;

    IZvk4PlayWindowHost* FHost = nullptr;
    bool bBufferIsMade = false;
    bool FbWholePageMode = false;
    TPlayWindowsWidthType FWindowWidthType = pwwtFull;
    std::unique_ptr<THighTimer> FHighTimerForPlayIndicator;
    QMenu* FPopupmenu_FavoriteVoices = nullptr;
    bool FbPopupmenuIsForAccomp = false;
    QMenu* FPopupmenu_FavoriteSongs = nullptr;
    QStringList FFavoriteSongsList;
    bool FbRecordScreen = false;
    std::unique_ptr<IZvk6Mp3Player> FMyMp3Player;
    bool FbStopButtonPressed = false;
    // The last build found no note to play (its message is shown).
    bool FbNothingToPlay = false;
    // Set once the window closes: waits end and start nothing.
    bool FbClosed = false;
    bool FbWaitingForMp3 = false;
    // The lost sound device was told.
    bool FbAudioLostShown = false;
    bool FbFirstActivation = true;
    // Set while the window holds back the other windows' input.
    bool FbModalFilter = false;
    const QEvent* FLastKey = nullptr;
    quint64 FLastKeyTime = 0;
};
