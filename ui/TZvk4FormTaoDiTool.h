#pragma once

#include <QStringList>
#include <QWidget>

class QGroupBox;
class QHideEvent;
class QPushButton;
class TQXColorBox;
class TQXRadioGroup;
class TQXSpeedButton;

// The ocarina tool window "陶笛谱工具": adds, removes and adjusts the fingering glyphs of the
// selected notes (or the whole document) through messages to the main window. It stays on top and
// lives for the whole run; the main window shows and hides it.
class TZvk4FormTaoDiTool : public QWidget
{
    Q_OBJECT

public:
    explicit TZvk4FormTaoDiTool(QWidget* AParent = nullptr);

    // The lines of the help text.
    static QStringList HelpLines();

    TQXSpeedButton* sbtnHelp;
    QGroupBox* gbAdd;
    TQXRadioGroup* rdgHoles;
    QPushButton* btnAddFinger;
    TQXRadioGroup* rdgFinger;
    QGroupBox* gbModify;
    QPushButton* btnDeleteFinger;
    QPushButton* btnEnlarge;
    QPushButton* btnNarrow;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QPushButton* btnRotate;
    QPushButton* btnMirror;
    QPushButton* btnAddCustom;
    QGroupBox* gbColor;
    TQXColorBox* ColorBox;

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

protected:
    void hideEvent(QHideEvent* AEvent) override;

private:
    void SendAction(int AAction);
    void ColorChanged();
};
