#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"
#include "dialogs/TZvk4VoltaTextChoice.h"
#include "ui/TZvk4ModalForm.h"

#include <QImage>
#include <QString>

#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TQXImageBox;
class QLineEdit;
class TQXRadioGroup;
class TQXUpDown;

struct TrecZvk4FormInfo_EditFangZi
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4FangZiTextInfo AFangZiTextInfo;

    void SetToDefault();
    // The volta's text as the voice writes it: the label alone at the default offset and
    // continuation, else "label+letter offset".
    QString GetABCText() const;
    void InitializeFromABCText(const QString& ABCText);
};

// The cells of the continuation picture, one per left and right continue type.
inline constexpr int cFangZiContinueCellWidth = 244;
inline constexpr int cFangZiContinueCellHeight = 61;
// All twelve cells stacked, the cell of (left, right) at y = (4 left + right) x cell height;
// drawn once from the volta symbol.
const QImage& FangZiContinuePicture();

// The volta dialog ("添加房子", "修改房子", "删除房子").
class TZvk4FormEditFangZi : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditFangZi(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditFangZi& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditFangZi& AInfo) const;
    void DrawPreview() override;

    std::unique_ptr<TZvk4VoltaTextChoice> TextChoice;
    QLineEdit* ledExtraOffsetY = nullptr;
    TQXUpDown* udExtraOffsetY = nullptr;
    TQXRadioGroup* rgContinueLeft = nullptr;
    TQXRadioGroup* rgContinueRight = nullptr;
    TQXImageBox* imgContinue = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateCustomEnabled();
    void DrawContinuePicture();
};

// On OK the record is read back and the result is true ("删除" gives setRemove).
bool ExecuteEditFangZi(TrecZvk4FormInfo_EditFangZi& AInfo, QWidget* AParent = nullptr);
