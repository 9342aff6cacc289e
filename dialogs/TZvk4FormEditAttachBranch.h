#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class TQXColorBox;
class TQXImageBox;
class TQXLabeledEdit;

// The temporary-voice dialog: melody and lyric texts, initial meter and beat position, look
// (offset, scale, occupancy, note style, colour, lyric font, hiding, alignment with the main
// part) and playback (channel mode, passes). Besides OK it closes through "主临互转" (retry) and
// "在线编辑" (within-symbol editing).
class TZvk4FormEditAttachBranch : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachBranch(QWidget* AParent = nullptr);

    // Nothing for an item that is no temporary voice.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    // Offsets and scales must be numbers, and the melody must give at least one symbol.
    bool Check() override;
    // The controls read into a new branch record and drawn.
    void DrawPreview() override;

    // The texts of the help buttons.
    static QString PlayHelpText();
    static QStringList HelpTexts();

    TQXLabeledEdit* ledABCText_Voice = nullptr;
    TQXLabeledEdit* ledABCText_Lyrics = nullptr;
    QComboBox* cbbInitMeter = nullptr;
    TQXLabeledEdit* ledInitBeatPos = nullptr;
    QCheckBox* cbAutoAlign = nullptr;
    QGroupBox* gbLook = nullptr;
    TQXLabeledEdit* ledOffsetCoefX = nullptr;
    TQXLabeledEdit* ledOffsetCoefY = nullptr;
    TQXLabeledEdit* ledScaleX = nullptr;
    TQXLabeledEdit* ledScaleY = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QCheckBox* cbHide = nullptr;
    QComboBox* cbbSubStyleToForceUse = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QComboBox* cbbLyricFont = nullptr;
    QGroupBox* gbPlay = nullptr;
    QComboBox* cbbPlayMode = nullptr;
    QLineEdit* edPass = nullptr;
    QPushButton* btnPass = nullptr;
    QMenu* pmPass = nullptr;
    QPushButton* btnPlayHelp = nullptr;
    QPushButton* btnAutoSetPlayMode = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnConvert = nullptr;
    QPushButton* btnWithinSymbolEdit = nullptr;
    QPushButton* btnSample = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnPreview = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Ctrl+D and Ctrl+Q; true when the key was one of them.
    bool ShortcutKey(int AKey, Qt::KeyboardModifiers AModifiers);
    void RemoveClicked();
    void WithinSymbolEditClicked();
    void ConvertClicked();
    void SampleClicked();
    void HelpClicked();
    void UnlockVoiceText();
    void AutoSetPlayMode();
    void AutoAlignClicked();
    void StepOffset(QLineEdit* AEdit, bool bDec);
    void StepScale(QLineEdit* AEdit, bool bDec);
    void StepBeatPos(QLineEdit* AEdit, bool bDec);
    // Two stacked arrows right of AEdit, named AName + "_Up" and "_Down", in a box named AName;
    // each click calls AStep.
    using TStep = void (TZvk4FormEditAttachBranch::*)(QLineEdit*, bool);
    QWidget* AddArrows(QWidget* AParent, QLineEdit* AEdit, const QString& AName, TStep AStep);

    int FAttachIndexToChange = -1;
    bool FWithinSymbolEdit = false;
    QWidget* FOffsetXArrows = nullptr;
};

// Adds, changes or removes one temporary voice. True when the dialog closed with OK, Remove,
// "在线编辑" or "主临互转" (the record read back in each); bConvert is true only for "主临互转".
bool ExecuteEditAttachBranch(TrecZvk4FormInfo_EditAttachments& AInfo, bool& bConvert, QWidget* AParent = nullptr);
