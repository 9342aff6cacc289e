#pragma once

#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4Octave.h"
#include "foundation/TrecZvk4Pitch.h"
#include "ui/TZvkOwnerDrawnMenu.h"

#include <QChar>
#include <QSize>

#include <functional>

// The pitch menu: the digits 1 to 7 over five octaves, one column a digit with the highest
// octave on top, each item drawn as the note (and, on request, the key that chooses it).
// Shift held while choosing makes the pitch sharp, Alt flat.
class TZvk4SelectPitchMenu : public TZvkOwnerDrawnMenu
{
    Q_OBJECT

public:
    static constexpr int cItemCount = 35;

    explicit TZvk4SelectPitchMenu(QWidget* AParent = nullptr);

    // Called with the chosen pitch; while unset a choice does nothing.
    std::function<void(const TrecZvk4Pitch&)> OnSelectPitch;
    // Each item also shows its key.
    bool bShowKeyHint = false;

    static TZvk4Digit ItemDigit(int ATag);
    // +2 for the first item of a column down to -2 for its last.
    static TZvk4Octave ItemOctave(int ATag);
    // The key that chooses the item; a null character for none.
    static QChar ItemKey(int ATag);
    // 1 (sharp) for Shift alone, -1 (flat) for Alt alone, 0 for anything else.
    static int AccidentalOfModifiers(Qt::KeyboardModifiers AModifiers);
    static QSize MeasureItem(int ATag);
    void DrawItem(QPainter& ACanvas, const QRect& ARect, int ATag, bool bSelected);
    // Hands the item's pitch to OnSelectPitch, the accidental taken from AModifiers.
    void ChooseItem(int ATag, Qt::KeyboardModifiers AModifiers);
};

// The menu of the whole run, made on first use (a menu needs the application object); its
// callback and key-hint flag stay as a caller left them.
TZvk4SelectPitchMenu& SelectPitchMenu();
