#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QCheckBox;
class TQXSpeedButton;

// The virtual keypad "虚拟键盘": 73 keys sent to the main window as key presses, with Shift, Ctrl
// and Alt ticked for the next key only. It lives in the main window's side panel.
class TZvk5FormVirtualKB : public QWidget
{
    Q_OBJECT

public:
    explicit TZvk5FormVirtualKB(QWidget* AParent = nullptr);

    // Every key's caption and code, by code.
    static QList<std::pair<QString, int>> Keys();

    // The key of that code; nullptr when there is none.
    TQXSpeedButton* KeyButton(int ACode) const;

    QList<TQXSpeedButton*> KeyButtons;
    QCheckBox* cbShift;
    QCheckBox* cbCtrl;
    QCheckBox* cbAlt;

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

private:
    void KeyClicked(int ACode);
};
