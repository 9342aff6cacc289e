#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the extract-parts dialog shows and returns.
struct TrecFormInfo_ExtractParts
{
    // Parts of the document, counted on its first system line.
    int TotalPartsCount = 0;
    // The part names of the first system line, one per part; may be empty.
    QStringList PartNameList;
    // The copying method: only the caption changes.
    bool bMethod3 = false;
    // The parts to keep, from 0, in list order.
    QList<int> PartsToExtract;
    bool bSetFirstPartToSmallNote = false;

    void SetToDefault();
    // False with the reason in AErrMsg: not 2 to 99 parts, none chosen, or all chosen.
    bool CheckPartsCount(QString& AErrMsg) const;
    int GetPartsCountToExtract() const;
    // Empty for an index without a name.
    QString GetPartNameFromPart(int APartIndex) const;
    // "第%d声部" with "(name)" when the part has a name.
    QString GetPartsNumberAndNameForSinglePart(int APartIndex) const;
    // "第1,3声部", or for a single named part "第2声部(Alto)".
    QString GetPartsNumberAndNameForAllPart() const;
    // The parts not chosen, ascending; empty for one part or none.
    QList<int> GetPartsToDelete() const;
    // Drops the part names.
    void MyFree();
};

// The extract-parts dialog: which parts to keep and whether the first is set in small notes.
class TFormExtractParts : public TZvk4ModalForm
{
public:
    explicit TFormExtractParts(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_ExtractParts& AInfo);
    // The record given to SetHMIFromInfo with the ticked parts, in list order, and the box.
    void GetInfoFromHMI(TrecFormInfo_ExtractParts& AInfo) const;

    QLabel* lblPartsToExtract = nullptr;
    QListWidget* clbPartsToExtract = nullptr;
    QCheckBox* cbSetFirstPartToSmallNote = nullptr;
    QGroupBox* gbTips = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The chosen parts pass CheckPartsCount; otherwise its message is shown.
    bool Check() override;

private:
    TrecFormInfo_ExtractParts FInitInfo;
};

// Shows the dialog for the record; true on OK with the record read back.
bool ExecuteExtractParts(TrecFormInfo_ExtractParts& AInfo, QWidget* AParent = nullptr);
