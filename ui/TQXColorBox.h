#pragma once

#include "platform/GPTypes.h"

#include <QComboBox>

// The colour drop-down of the symbol dialogs and tool windows: optionally a custom item first
// (choosing it opens the colour dialog), then the sixteen basic and four extended colours, and
// optionally "Auto" last, which stands for the score's normal colour. Each item's data is its
// colour as a TColor and each item shows a swatch of it.
class TQXColorBox : public QComboBox
{
    Q_OBJECT

public:
    TQXColorBox(QWidget* AOwner, bool bWithAutoColorItem, bool bWithCustomItem, TColor ColorForAuto);

    // The selected colour; bAutoColor is true (and the result FColorForAuto) when "Auto" is selected.
    TColor MyGetColor(bool& bAutoColor) const;
    // Selects "Auto" (when the box has it and bAutoColor), else the first item of that colour, else
    // the custom item (or the first item without one). The custom item keeps the value. Fires no
    // change signal.
    void MySetColor(bool bAutoColor, TColor ValueForNonAutoColor);

    bool WithAutoColorItem() const { return FbWithAutoColorItem; }
    bool WithCustomItem() const { return FbWithCustomItem; }
    TColor ColorForAuto() const { return FColorForAuto; }
    // The colour of item AIndex; 0 out of range.
    TColor ItemColor(int AIndex) const;

    static QColor ToQColor(TColor AColor);
    static TColor FromQColor(const QColor& AColor);

signals:
    // The user chose an item (the custom colour already picked).
    void ColorChanged();

private:
    void SetItemColor(int AIndex, TColor AColor);
    void ItemActivated(int AIndex);

    bool FbWithAutoColorItem;
    bool FbWithCustomItem;
    TColor FColorForAuto;
};
