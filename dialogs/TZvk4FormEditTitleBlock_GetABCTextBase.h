#pragma once

#include "symbols/ZvkTitleBlockTextBuilders.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QStringList>

class QGroupBox;
class QKeyEvent;
class QPushButton;
class TQXImageBox;
class TQXLabeledEdit;
class TQXRadioGroup;

// What the title line builders share: a list of ready formats whose template goes into the
// entry, the entry edited freely, and its text previewed as the title item of AItemType.
class TZvk4FormEditTitleBlock_GetABCTextBase : public TZvk4ModalForm
{
    Q_OBJECT

public:
    TZvk4FormEditTitleBlock_GetABCTextBase(QWidget* AParent, const QString& ACaption,
                                           const QList<TrecZvk4TitleBlockBuilderFormat>& AFormats,
                                           const QStringList& ANoteLines, int AItemType, int AListWidth);

    // The entry takes the given text, then the chosen format's template.
    void SetText(const QString& AText);
    QString Text() const;
    void DrawPreview() override;

    TQXRadioGroup* rgFormat = nullptr;
    TQXLabeledEdit* ledFinalText = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* gbNote = nullptr;

private:
    void ApplyFormat(int AIndex);

    QList<TrecZvk4TitleBlockBuilderFormat> FFormats;
    int FItemType;
};
