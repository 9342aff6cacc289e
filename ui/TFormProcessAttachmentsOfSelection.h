#pragma once

#include "foundation/TrecFormInfo_ProcessAttachmentsOfSelection.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TQXColorBox;

// The batch attachment window "批量修改符号": every button sends one operation on the ticked kinds
// of attachments at once (a signal of its own, the record by value), so the score changes while
// the window stays open; "完成", Enter outside an edit and Esc close it.
class TFormProcessAttachmentsOfSelection : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // AConnect runs on the new form before it is filled, to connect its signal.
    explicit TFormProcessAttachmentsOfSelection(
        QWidget* AParent = nullptr,
        const std::function<void(TFormProcessAttachmentsOfSelection&)>& AConnect = {});

    // The captions of the seven kinds, with "%d" for the count.
    static QStringList ObjectCaptions();
    static QString HelpText();

    void SetHMIFromInfo(const TrecFormInfo_ProcessAttachmentsOfSelection& AInfo);
    // Nothing is read back: the work was sent while the window was open.
    void GetInfoFromHMI(TrecFormInfo_ProcessAttachmentsOfSelection&) const {}

    QGroupBox* gbObjects;
    QList<QCheckBox*> ObjectBoxes;
    QGroupBox* gbOperation;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QPushButton* btnMoveLeft;
    QPushButton* btnMoveRight;
    QPushButton* btnEnlarge;
    QPushButton* btnNarrow;
    QPushButton* btnDelete;
    QPushButton* btnCopyToClipboard;
    QLineEdit* ledPosX;
    QLineEdit* ledPosY;
    QLineEdit* ledScale;
    QComboBox* cbVertAlign;
    QLabel* lblColor;
    TQXColorBox* ColorBox;
    QPushButton* btnOK;
    QPushButton* btnHelp;

signals:
    void PostAttachmentsOperation(TrecZvk5AttachmentsOperation AOperation);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    // The edit's two arrows, named AName with "_Up" and "_Down".
    QWidget* AddUpDown(QLineEdit* AEdit, const QString& AName);
    void UpDownClicked(QLineEdit* AEdit, bool bUp);
    void UpdateObjectCaption(int AIndex);
    TZvk5AttachmentsOperationObjects TickedObjects() const;
    // Sends the operation on the ticked kinds; with none ticked (and not a copy) shows the message.
    void Send(TZvk5AttachmentsOperationType AType, TMyEnum_IntegerOrSingleOrColor AData = {0});
    void SendEdit(QLineEdit* AEdit);

    TrecFormInfo_ProcessAttachmentsOfSelection FInfo;
};

// Shows the window modally with the counts and the starting operation; true when closed ("完成",
// Enter or Esc). AConnect connects the form's signal before it shows.
bool ExecuteProcessAttachmentsOfSelection(
    TrecFormInfo_ProcessAttachmentsOfSelection& AInfo,
    const std::function<void(TFormProcessAttachmentsOfSelection&)>& AConnect = {});

Q_DECLARE_METATYPE(TrecZvk5AttachmentsOperation)
