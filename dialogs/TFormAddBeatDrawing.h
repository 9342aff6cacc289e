#pragma once

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;

// How the beat-drawing dialog closed.
constexpr std::int32_t cBeatDrawingActionOK = 1;
constexpr std::int32_t cBeatDrawingActionNone = 2;
constexpr std::int32_t cBeatDrawingActionDelete = 3;
constexpr std::int32_t cBeatDrawingActionSameNotes = 5;

// The beat-drawing dialog's record: the parameters and how the dialog closed.
struct TrecFormInfo_AddBeatDrawing
{
    TrecBeatDrawingOperationInfo Value;
    std::int32_t Action = cBeatDrawingActionNone;

    void SetToDefault()
    {
        Value.SetToDefault();
        Action = cBeatDrawingActionNone;
    }
};

// The parameters' defaults, no action.
void AddBeatDrawing_DataSetToDefault(TrecFormInfo_AddBeatDrawing& AInfo);

// "添加划拍符号". "删除" closes with mrAbort, "选区同音" with mrRetry; both read the controls.
class TFormAddBeatDrawing : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormAddBeatDrawing(QWidget* AParent = nullptr);

    // An automatic colour (0) shows as the fixed colour of that value.
    void SetHMIFromInfo(const TrecFormInfo_AddBeatDrawing& AInfo);
    void GetInfoFromHMI(TrecFormInfo_AddBeatDrawing& AInfo) const;
    // The parameters as the controls hold them: edits without a number give 3.0 and 4.5, "Auto"
    // gives colour 0.
    TrecBeatDrawingOperationInfo DataFromHMI() const;
    // The figure of the strokes under a few notes.
    void DrawPreview() override;

    QLineEdit* ledPosY = nullptr;
    QLineEdit* ledSize = nullptr;
    TQXUpDown* UpDownPosY = nullptr;
    TQXUpDown* UpDownSize = nullptr;
    QComboBox* cbbDivideType = nullptr;
    QComboBox* cbbArrowStyle = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QCheckBox* cbTriangleFor34Beat = nullptr;
    QCheckBox* cbTriangleFor3Tuplet = nullptr;
    QCheckBox* cbCenterAlign = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QCheckBox* cbLyricMoveDown = nullptr;
    QCheckBox* cbUseDashedStyleForRest = nullptr;
    TQXImageBox* imgFigure = nullptr;
    // OK, Cancel, "删除", the defaults where there are some, "应用" and "仅删除".
    TBatchMarkFoot Foot;
    QPushButton* btnSameNotes = nullptr;

private:
    std::int32_t FAction = cBeatDrawingActionOK;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddBeatDrawing>& AddBeatDrawing_Last();

// As ExecuteAddBarNumber, with the action for the flag: OK stores the record with action 1;
// "删除" (3) and "选区同音" (5) return true with the record read from the controls.
bool ExecuteAddBeatDrawing(TrecFormInfo_AddBeatDrawing& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
