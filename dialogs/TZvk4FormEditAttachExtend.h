#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QGroupBox;
class TZvk4OcupyGroup;
class QLineEdit;
class QPushButton;
class TQXColorBox;
class TZvk4AttachTransformPanel;

// The extended-symbol dialog: one glyph of the music font, chosen from the glyph chooser, with
// its offset, scale, rotation, mirror and slant, the room it takes and its colour, previewed
// against its anchor and the anchor's other attachments.
class TZvk4FormEditAttachExtend : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachExtend(QWidget* AParent = nullptr);

    // Neither does anything for a record whose item is not an extended symbol.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    // A code that is not blank, numbers in the offsets and scales.
    bool Check() override;
    void DrawPreview() override;

    // F1: the chooser, opened on its page of this dialog with the field's code; its choice
    // replaces the field.
    void SelectSymbol();
    void ShowHelp();
    static QString HelpText();

    QLineEdit* ledABCText = nullptr;
    QPushButton* btnSelectSymbol = nullptr;
    TZvk4AttachTransformPanel* Panel = nullptr;
    TZvk4OcupyGroup* gbOcupy = nullptr;
    QGroupBox* gbColor = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ReadInto(TrecZvk4SectionItem_Attachments& AValue) const;

    int FAttachTo = -1;
    int FAttachIndexToChange = -1;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachExtend(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
