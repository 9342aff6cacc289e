#pragma once

#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TQXImageBox;

struct TrecZvk5FormInfo_DetectABCText
{
    QString ABCText_Old;
    QString ABCText_New;
    bool bForExpression = false;

    void SetToDefault() { *this = TrecZvk5FormInfo_DetectABCText(); }
    // The old or the new text as a plain attached text in the first attached-text font.
    std::unique_ptr<TZvk4SymbolAttachText> GetSymbol(bool bForOld) const;
};

// "自动更正": a text before and after the loose-text recogniser; true when the user takes the result.
bool ExecuteDetectABCText(TrecZvk5FormInfo_DetectABCText& AInfo, QWidget* AParent = nullptr);
// "自动更正" on an edit's text: the corrected text replaces it without change events; true when
// the user took it.
bool DetectABCText_CorrectEdit(QLineEdit* AEdit, QWidget* AParent);

// The old text, corrected by "自动更正(F1)" into the new one, both previewed.
class TZvk5FormDetectABCText : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // bCorrectWhenShown: the correction runs once as the form shows.
    explicit TZvk5FormDetectABCText(QWidget* AParent = nullptr, bool bCorrectWhenShown = false);

    void SetHMIFromInfo(const TrecZvk5FormInfo_DetectABCText& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_DetectABCText& AInfo) const;
    void Correct();

    QGroupBox* gbOld = nullptr;
    QComboBox* cbbOldText = nullptr;
    TQXImageBox* imgPreviewOld = nullptr;
    QLabel* lblDetectResult = nullptr;
    QGroupBox* gbNew = nullptr;
    QLineEdit* ledNewText = nullptr;
    TQXImageBox* imgPreviewNew = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDetect = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void DrawTextPreview(TQXImageBox* ABox, bool bForOld);

    bool FbForExpression = false;
    bool FbCorrectWhenShown = false;
};
