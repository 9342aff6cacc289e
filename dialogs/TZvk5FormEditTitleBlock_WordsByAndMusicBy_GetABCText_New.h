#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
class TQXImageBox;
class TQXLabeledEdit;

struct TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑词曲作者": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo, QWidget* AParent = nullptr);

// The credits composed from four rows of persons and roles ("标准格式") or from four free lines
// with an alignment ("其他格式"); any change recomposes the entry, which stays editable. F1 or
// Alt+J puts a full-width space at the caret of the focused edit.
class TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo) const;
    void DrawPreview() override;

    // The entries of the "示范填写" menu: first the standard rows, then the free lines.
    static int DemoCount_Standard();
    static int DemoCount_Other();
    void DemoFill_Standard(int AIndex);
    void DemoFill_Other(int AIndex);
    void CopyFromOtherFormat();
    void CopyFromStandardFormat();

    QRadioButton* rbStandardFormat = nullptr;
    QRadioButton* rbOtherFormat = nullptr;
    QGroupBox* gbStandardFormat = nullptr;
    std::array<TQXLabeledEdit*, 4> ledStandardFormatAuthor{};
    std::array<QComboBox*, 4> cbbStandardFormatOperation{};
    QPushButton* btnCopyFromOtherFormat = nullptr;
    QGroupBox* gbOtherFormat = nullptr;
    std::array<TQXLabeledEdit*, 4> ledOtherFormatLine{};
    QComboBox* cbbAlignMode = nullptr;
    QPushButton* btnCopyFromStandardFormat = nullptr;
    TQXLabeledEdit* ledFinalText = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnDemo = nullptr;
    QMenu* pmDemo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // F1 and Alt+J; true when the key was one of them.
    bool FullWidthSpaceKey(QKeyEvent* AEvent);
    void Recompose();
    void UpdateEnabled();
};
