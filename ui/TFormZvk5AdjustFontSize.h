#pragma once

#include "ui/TZvk4ModalForm.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TQXSpeedButton;

// The font-size tool ("调整字体大小"): the document's note, lyric and title sizes, each made one
// step larger or smaller by the main window (PostMessageToMain with MyWM_AdjustFontSize_ButtonClick,
// the button 0..5 and the lock box) or set to a value through the host's zoom operations.
class TFormZvk5AdjustFontSize : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // The kinds, as the set-value record and the buttons count them.
    enum TKind
    {
        akNote = 0,
        akLyric = 1,
        akTitle = 2,
    };

    explicit TFormZvk5AdjustFontSize(QWidget* AParent = nullptr);
    ~TFormZvk5AdjustFontSize() override;

    // The window ExecuteAdjustFontSize shows; nullptr when none is open.
    static TFormZvk5AdjustFontSize* Current();
    // The open window's sizes shown again; nothing when none is open.
    static void UpdateHMI_Current();
    // The size shown for the kind: the main digit's height, the lyric or the title font's size.
    static float SizeOfKind(int AKind);

    // The three sizes from the document, with two decimals.
    void UpdateHMI();
    bool LockLines() const;

    QGroupBox* gbNote = nullptr;
    QGroupBox* gbLyric = nullptr;
    QGroupBox* gbTitle = nullptr;
    QLabel* lblNoteSize = nullptr;
    QLabel* lblLyricSize = nullptr;
    QLabel* lblTitleSize = nullptr;
    TQXSpeedButton* sbtnNoteLarger = nullptr;
    TQXSpeedButton* sbtnNoteSmaller = nullptr;
    TQXSpeedButton* sbtnNoteSetValue = nullptr;
    TQXSpeedButton* sbtnLyricLarger = nullptr;
    TQXSpeedButton* sbtnLyricSmaller = nullptr;
    TQXSpeedButton* sbtnLyricSetValue = nullptr;
    TQXSpeedButton* sbtnTitleLarger = nullptr;
    TQXSpeedButton* sbtnTitleSmaller = nullptr;
    TQXSpeedButton* sbtnTitleSetValue = nullptr;
    QCheckBox* chkLockLines = nullptr;
    QCheckBox* chkTranslucent = nullptr;
    QLabel* lblShiftNote = nullptr;
    QPushButton* btnDone = nullptr;

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

private:
    friend void ExecuteAdjustFontSize(const std::function<void(TFormZvk5AdjustFontSize&)>& AConnect);

    // "增大" (bSmaller false) or "减小" of a kind: the button's number and the lock to the main window.
    void StepClicked(int AKind, bool bSmaller);
    // "设置…" of a kind: the size asked for, zoomed by the ratio to the present size.
    void SetValueClicked(int AKind);
    QGroupBox* MakeKindGroup(int AKind, const QString& ACaption, QLabel*& ASize, TQXSpeedButton*& ALarger,
                             TQXSpeedButton*& ASmaller, TQXSpeedButton*& ASetValue);

    static TFormZvk5AdjustFontSize* FCurrent;
};

// Makes the tool (no owner), lets AConnect connect it, fills the sizes and shows it modally; the
// window is gone when this returns.
void ExecuteAdjustFontSize(const std::function<void(TFormZvk5AdjustFontSize&)>& AConnect = {});
