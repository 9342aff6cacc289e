#pragma once

#include "abcscanner/TQXRange.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class TQXImageBox;
class TQXLabeledEdit;

// One group of parts under its own brace: the first part index and the part count, and a
// curly brace instead of a bracket.
struct TZvk5GroupedBraceItem
{
    TQXRange PartRange;
    bool bIsHuaKuoHao = false;

    bool operator==(const TZvk5GroupedBraceItem&) const = default;
};

// The parts of a highlighted brace split into groups by a code such as "213" or "2H1E3": each
// digit a group of that many parts, "H" after it a curly brace, "E" none, else a bracket.
struct TrecZvk5FormInfo_SetupGroupedBraces
{
    int TotalPartCount = 0;
    QString sBracesInfo;

    void SetToDefault() { *this = TrecZvk5FormInfo_SetupGroupedBraces(); }
    // The groups with a brace, in order; other characters (and "0") are skipped.
    QList<TZvk5GroupedBraceItem> GetGroupedBraceItemArray() const;
    // Some part, some braced group, and the last group within the parts.
    bool IsValid() const;
};

// The group code the dialog proposes for a part count while none is remembered ("" for none).
QString GroupedBraces_ProposedCode(int APartCount);
// The code remembered for the run; clearing it brings the proposals back.
QString GroupedBraces_RememberedCode();
void GroupedBraces_ClearRememberedCode();

// The grouped-braces dialog: the code typed, its groups previewed over the numbered parts.
class TFormZvk5SetupGroupedBraces : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk5SetupGroupedBraces(QWidget* AParent = nullptr);

    // The remembered code (or the proposal for the part count) shown.
    void SetHMIFromInfo(const TrecZvk5FormInfo_SetupGroupedBraces& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_SetupGroupedBraces& AInfo) const;
    // The code must be valid for the part count; a valid one is remembered.
    bool Check() override;
    void DrawPreview() override;

    TQXLabeledEdit* ledInfo = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    int FTotalPartCount = 0;
};

bool ExecuteSetupGroupedBraces(TrecZvk5FormInfo_SetupGroupedBraces& AInfo, QWidget* AParent);
