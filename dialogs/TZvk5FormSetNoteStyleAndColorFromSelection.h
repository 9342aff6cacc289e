#pragma once

#include "foundation/TZvk4NoteSubStyle.h"
#include "platform/GPTypes.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TQXColorBox;

struct TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection
{
    // Restore the notes instead of styling them.
    bool bRestore = false;
    bool bForceUseSubStyle = false;
    TZvk4NoteSubStyle SubStyleToForceUse = nssNormal;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;

    void SetToDefault() { *this = TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection(); }
};

// The note style and colour dialog ("局部修改音符"): a forced note style or none, and a colour
// or the automatic one. "还原" closes with mrRetry.
class TZvk5FormSetNoteStyleAndColorFromSelection : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormSetNoteStyleAndColorFromSelection(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo);
    // bRestore is cleared; the caller sets it for "还原".
    void GetInfoFromHMI(TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo) const;

    // The colour "Auto" stands for: the page's normal foreground colour of the program options.
    TGPColor AutoColor() const { return FAutoColor; }

    QComboBox* cbbNoteStyle = nullptr;
    // "Auto" first, then the sixteen standard and four extended colours.
    TQXColorBox* ColorBox = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRestore = nullptr;

private:
    TGPColor FAutoColor;
};

// The record confirmed last with OK and the count of confirmations, for the run.
TrecZvk4RepeatLast<TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection>& SetNoteStyleAndColorFromSelection_Last();

// Once a record was confirmed it replaces AInfo, and with bForLastOperation true is returned at
// once. OK stores the record; "还原" returns true with bRestore set and stores nothing.
bool ExecuteSetNoteStyleAndColorFromSelection(TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo,
                                              bool bForLastOperation, QWidget* AParent = nullptr);
