#pragma once

#include "foundation/TrecAnnotationSymbolInfo.h"
#include "platform/GPTypes.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPushButton;
class TQXColorBox;
class TQXImageBox;
class TQXRadioGroup;

// A highlight: a mark (Info.AType 1 circle, 2 disc, 3 box, 4 filled box ... as the operation's
// item index) in Info.Color, or with bChangeColor the notes coloured Color; bRestore takes
// highlights back instead.
struct TrecFormInfo_AddAnnotation
{
    bool bRestore = false;
    bool bChangeColor = false;
    TGPColor Color = 0xFFFF0000u;
    TrecAnnotationSymbolInfo Info;

    void SetToDefault() { *this = TrecFormInfo_AddAnnotation(); }
};

// Not restoring, no colour change, opaque red, the mark's defaults.
void AddAnnotation_InfoSetToDefault(TrecFormInfo_AddAnnotation& AInfo);

// "突出显示（加圈变色）". "还原" closes with mrRetry.
class TFormZvk6AddAnnotation : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk6AddAnnotation(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_AddAnnotation& AInfo);
    // From the defaults: the operation and colour (the mark's at alpha 128); bRestore is set
    // when the dialog closed with "还原".
    void GetInfoFromHMI(TrecFormInfo_AddAnnotation& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rdgFunctions = nullptr;
    // The standard and extended colours with a custom one first.
    TQXColorBox* ColorBox = nullptr;
    TQXImageBox* imgFigure = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRestore = nullptr;

private:
    bool FbRestore = false;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecFormInfo_AddAnnotation>& AddAnnotation_Last();

// Once a record was confirmed it replaces AInfo, and with bForLastOperation true is returned at
// once. OK stores the record; "还原" returns true with bRestore set and stores nothing.
bool ExecuteAddAnnotation(TrecFormInfo_AddAnnotation& AInfo, bool bForLastOperation, QWidget* AParent = nullptr);
