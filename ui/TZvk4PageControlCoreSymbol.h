#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTabWidget>

#include <functional>

class QAbstractButton;
class QObject;

// Told of a click with the button and the code point.
using TZvk4PageControlCoreSymbolButtonClickedProc = std::function<void(QObject* ASender, char16_t AUnicode)>;

// The extended symbols of the music font as twelve tabs of 40 x 40 glyph buttons, one tab per
// group of TZvk4ExtendSymbols. A click goes to the click procedure; without one, CoreSymbolClicked
// is emitted (the palette connects it queued, as a message posted to the main window).
class TZvk4PageControlCoreSymbol : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr int cImageSize = 32;
    static constexpr int cButtonSize = 40;

    // Builds every page at once; AProc may be empty.
    TZvk4PageControlCoreSymbol(TZvk4PageControlCoreSymbolButtonClickedProc AProc, QWidget* AParent);

    // The glyph scale at which the digit "6" of the music font fills four tenths of an image.
    static float GlyphScale();
    // The glyph centred in black on white at AScale, or smaller when it would not fit; a glyph
    // the font lacks leaves the image blank.
    static QImage MakeGlyphImage(char16_t AUnicode, float AScale);

    // Shows the page of that group, also while a dialog fills itself with signals blocked.
    void SetPageIndex(int AGroupID);
    // The button of that group and index; nullptr out of range.
    QAbstractButton* Button(int AGroupID, int AIndex) const;
    int ButtonCount(int AGroupID) const;
    // All glyph images, group by group, in button order.
    const QList<QPixmap>& ImageList() const { return FImageList; }

signals:
    // A click without a click procedure: the group id (0 to 11) and (button index << 16) | code point.
    void CoreSymbolClicked(int AGroupID, int AIndexAndUnicode);

private:
    void BuildPages();
    void ButtonClicked(QAbstractButton* AButton, int AGroupID, int AIndex);

    TZvk4PageControlCoreSymbolButtonClickedProc FButtonClickedProc;
    QList<QPixmap> FImageList;
    QList<QList<QAbstractButton*>> FButtons;
};
