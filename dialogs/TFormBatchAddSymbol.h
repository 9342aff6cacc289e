#pragma once

#include "ui/TZvk4ModalForm.h"

class QPushButton;
class TQXRadioGroup;

// A kind of symbol for every note of the selection: 0 "顿音(跳音)", 1 "T", 2 "TK", 3 "双音-高八度",
// 4 "双音-低八度", 5 "小节序号…", 6 "行号…"; bDelete removes it instead.
struct TrecFormInfo_BatchAddSymbol
{
    int AType = 0;
    bool bDelete = false;

    void SetToDefault() { *this = TrecFormInfo_BatchAddSymbol(); }
};

inline constexpr int cBatchAddSymbolKindCount = 7;

// Kind 0, not deleting.
void BatchAddSymbol_InfoSetToDefault(TrecFormInfo_BatchAddSymbol& AInfo);

// "批量添加符号".
class TFormBatchAddSymbol : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormBatchAddSymbol(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_BatchAddSymbol& AInfo);
    // The kind; bDelete set when the dialog closed with "删除".
    void GetInfoFromHMI(TrecFormInfo_BatchAddSymbol& AInfo) const;

    TQXRadioGroup* rdgType = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    bool FbDelete = false;
};

// True on OK (bDelete false) and on "删除" (bDelete true); false on Cancel.
bool ExecuteBatchAddSymbol(TrecFormInfo_BatchAddSymbol& AInfo, QWidget* AParent = nullptr);
