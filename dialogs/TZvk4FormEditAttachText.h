#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TZvk4OcupyGroup;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TQXColorBox;
class TZvk4AttachTransformPanel;

// The text field as the item stores it: commas escaped for the item's line, cut before the
// escape that would cross the record's 5,000 characters, and with bDetectFireSpider a
// private-use glyph text reduced to its inner characters.
QString EditAttachText_FieldToABC(const QString& AField, bool bDetectFireSpider);
// The stored text as the field shows it: every "\00044" a comma.
QString EditAttachText_ABCToField(const QString& AText_ABC);

// The special-text dialog: one attached text with its font, colour and transparency, offset,
// scale, rotation, mirror and slant, the room it takes, hiding and drawing order, previewed
// against its anchor and the anchor's other attachments.
class TZvk4FormEditAttachText : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachText(QWidget* AParent = nullptr);

    // Neither does anything for a record whose item is not a text.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    // A text that is not blank, numbers in the offsets and scales.
    bool Check() override;
    void DrawPreview() override;
    // A text longer than the record holds is told before it is cut.
    void accept() override;

    // F1 and "示范填写": the catalogue's text replaces the field.
    void SetABCCode();
    // F2: the recogniser's result replaces the field.
    void AutoCorrect();
    void StartCharMap();
    void StartEudcEdit();
    void SetFonts();
    void ShowHelp();
    static QString HelpText();

    QLineEdit* btnedText = nullptr;
    QMenu* pmText = nullptr;
    QPushButton* btnSample = nullptr;
    QGroupBox* gbFont = nullptr;
    QComboBox* cbbFontUsage = nullptr;
    QPushButton* btnSetFont = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QSpinBox* sedColorTransparency = nullptr;
    TZvk4AttachTransformPanel* Panel = nullptr;
    TZvk4OcupyGroup* gbOcupy = nullptr;
    QCheckBox* cbHide = nullptr;
    QComboBox* cbbDrawOrder = nullptr;
    QGroupBox* gbLocation = nullptr;
    QSpinBox* sedLocationBarline = nullptr;
    QSpinBox* sedLocationNote = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void BuildTextMenu();
    void ReadInto(TrecZvk4SectionItem_Attachments& AValue) const;

    bool FIsText = false;
    int FAttachTo = -1;
    int FAttachIndexToChange = -1;
};

// True on OK, or on Remove with EditType setRemove; the record is untouched otherwise.
bool ExecuteEditAttachText(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent = nullptr);
