#pragma once

#include "dialogs/ZvkComplexPlayCodes.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <array>
#include <thread>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TQXImageBox;

// The playback-control code the builder composed ("{cpo:...}").
struct TrecFormInfo_GetComplexPlaySymbolABCText
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "添加播放记号": pages that each build one kind of playback-control code into FInfo, shown in the
// page's code edit and drawn in the preview. "完成" takes the edit as typed (or builds it) and
// closes with OK; Enter closes with OK at once. The voice rows sound their program through the
// playback engine while "测试" is held; a rhythm's "测试" loops its measure on a worker thread
// that plays the engine's metronome-test items, swapped whole under their lock.
class TFormGetComplexPlaySymbolABCText : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // AEnterPressed, when given, tells the caller that Enter closed the form.
    explicit TFormGetComplexPlaySymbolABCText(QWidget* AParent = nullptr, bool* AEnterPressed = nullptr);
    ~TFormGetComplexPlaySymbolABCText() override;

    void SetHMIFromInfo(const TrecFormInfo_GetComplexPlaySymbolABCText& AInfo);
    void GetInfoFromHMI(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo) const;
    void DrawPreview() override;
    void done(int AResult) override;

    const TrecFormInfo_GetComplexPlaySymbolABCText& Info() const { return FInfo; }
    bool RhythmTestIsRunning() const { return FTestThread.joinable(); }

    // The building pages, in page order.
    enum TPage
    {
        pgTempo,
        pgTranspose,
        pgVolume,
        pgVoice,
        pgRamp,
        pgRhythm,
        pgOthers,
        pgHelp,
    };
    // Builds the page's code into FInfo and its code edit (update); AGroup picks the rhythm group
    // or, on the others page, 0 expression and 1 controller. False when the page refuses.
    bool UpdatePage(TPage APage, int AGroup = 0);
    // "完成": the code edit as typed, else a code built from the controls; then OK.
    void FinishPage(TPage APage);

    QTabWidget* PageControl = nullptr;
    TQXImageBox* imgPreview = nullptr;
    std::array<QLineEdit*, pgHelp> ledABCText{};

    QLineEdit* ledTimeDelay = nullptr;
    QLineEdit* ledTempoStart = nullptr;
    QLineEdit* ledTimeContinue = nullptr;
    QLineEdit* ledTempoEnd = nullptr;
    QLineEdit* ledTempoFinal = nullptr;
    QComboBox* cbbPass_Tempo = nullptr;

    QComboBox* cbbPart_Transpose = nullptr;
    QLineEdit* ledTranspose = nullptr;
    QComboBox* cbbPass_Transpose = nullptr;

    std::array<QLineEdit*, cComplexPlayVolumeCount> ledVolumes{};
    QComboBox* cbbPass_Volume = nullptr;

    std::array<QCheckBox*, cComplexPlayVoiceRowCount> cbVoices{};
    std::array<QComboBox*, cComplexPlayVoiceRowCount> cbbVoices{};
    std::array<QToolButton*, cComplexPlayVoiceRowCount> sbtnFavoriteVoices{};
    std::array<QPushButton*, cComplexPlayVoiceRowCount> btnTestVoices{};
    QComboBox* cbbEffect = nullptr;
    QComboBox* cbbPass_Voice = nullptr;
    QMenu* FPopupmenu_FavoriteVoices = nullptr;

    QLineEdit* ledRampStart = nullptr;
    QLineEdit* ledRampEnd = nullptr;
    QLineEdit* ledRampDuration = nullptr;
    QLineEdit* ledRampFinal = nullptr;
    QComboBox* cbbPass_Ramp = nullptr;

    std::array<QComboBox*, 3> cbbRhythms{};
    std::array<QPushButton*, 3> btnTestRhythms{};
    QComboBox* cbbPass_Rhythm = nullptr;

    QComboBox* cbbPart_Expression = nullptr;
    QLineEdit* ledExpression = nullptr;
    QComboBox* cbbPart_Controller = nullptr;
    QLineEdit* ledControllerID = nullptr;
    QLineEdit* ledControllerValue = nullptr;

    QPlainTextEdit* memHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    QWidget* MakeTempoPage();
    QWidget* MakeTransposePage();
    QWidget* MakeVolumePage();
    QWidget* MakeVoicePage();
    QWidget* MakeRampPage();
    QWidget* MakeRhythmPage();
    QWidget* MakeOthersPage();
    QWidget* MakeHelpPage();
    // The code edit, "更新" (for AGroup) and "完成" at the foot of a page.
    void AddCodeRow(QWidget* APage, TPage AKind);

    QString BuildCode(TPage APage, int AGroup) const;
    void SetCode(TPage APage, const QString& ACode);
    void UpdateVoiceEnabled();
    void VoicePreset(int AMainProgram, int AEffectIndex, int ADualProgram, int APass);
    void FavoriteVoiceClick(int ATag);
    void VoiceTestPressed(int ARow);
    void VoiceTestReleased();
    void RhythmTestClick(int AGroup);
    void RhythmSelect(int AGroup);
    void StartRhythmTest();
    void StopRhythmTest();
    void ResetRhythmCaptions();

    TrecFormInfo_GetComplexPlaySymbolABCText FInfo;
    int FSenderTagForPopupmenu = 0;
    // The group "完成" builds on the rhythm and others pages: the one last updated.
    std::array<int, pgHelp> FLastGroup{};
    bool FVoiceSounding = false;
    bool* FEnterPressed = nullptr;
    std::thread FTestThread;
};

// "添加播放记号": true with OK and a code, and AInfo.ABCText then holds the code. Enter closes at once
// with the code last built and then says that "完成" adds the mark; with no code built it returns
// false.
bool ExecuteGetComplexPlaySymbolABCText(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo, QWidget* AParent = nullptr);
