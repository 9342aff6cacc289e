#pragma once

#include "foundation/TZvk4Duration.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <utility>

class QCheckBox;
class QGroupBox;
class QHideEvent;
class QKeyEvent;
class QMenu;
class TQXSpeedButton;

// The accordion tool window "手风琴谱工具": chord digits (circled digits), bass notes, chord types
// and durations, put in through the main window's edit operations (IZvk4DialogHost). Keys pressed
// in it go to the main window's key handling; the digits 1 to 7 insert chord digits. It stays on
// top and lives for the whole run; the main window shows and hides it.
class TFormShouFengQinFloatTool : public QWidget
{
    Q_OBJECT

public:
    explicit TFormShouFengQinFloatTool(QWidget* AParent = nullptr);

    // The items of the help text, an empty line after each.
    static QStringList HelpItems();
    // The duration menu: each item's caption and the duration it sets.
    static QList<std::pair<QString, TZvk4Duration>> DurationItems();
    // The chord-type menu's captions; the first character of one is the type.
    static QStringList ChordTypeItems();

    // A chord digit 1..7, above the note before the caret when "叠加上方" is ticked (the box is
    // cleared afterwards).
    void InsertChordDigit(int ADigit);

    TQXSpeedButton* sbtnSetDuration;
    TQXSpeedButton* sbtnHelp;
    TQXSpeedButton* sbtnDVGroup;
    QGroupBox* gbChord;
    QList<TQXSpeedButton*> ChordButtons;
    TQXSpeedButton* sbtnChordType;
    TQXSpeedButton* sbtnBigger;
    TQXSpeedButton* sbtnSmaller;
    QCheckBox* cbAddAbove;
    QGroupBox* gbBass;
    // The rows of the middle octave, one and two octaves down, each 1 to 7.
    QList<TQXSpeedButton*> BassButtons[3];
    QMenu* mnuDuration;
    QMenu* mnuChordType;

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
};
