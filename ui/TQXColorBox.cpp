/*
 * Fills a combo box with colour swatches and translates between the selected item and a TColor.
 * Position carries meaning: the custom item, when present, is index 0 and "Auto", when present, is
 * the last index, so lookups go by place and not by caption. MySetColor selects an item without
 * signals, while a user's choice arrives in ItemActivated, which may open the colour dialog before
 * it emits ColorChanged.
 */
#include "ui/TQXColorBox.h"

#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

struct TNamedColor
{
    const char* Name;
    TColor Color; // 0x00BBGGRR
};

// The sixteen basic colours, then the four extended ones.
constexpr TNamedColor cColors[] = {
    {"Black", 0x000000},   {"Maroon", 0x000080},      {"Green", 0x008000},    {"Olive", 0x008080},
    {"Navy", 0x800000},    {"Purple", 0x800080},      {"Teal", 0x808000},     {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},  {"Red", 0x0000FF},         {"Lime", 0x00FF00},     {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},    {"Fuchsia", 0xFF00FF},     {"Aqua", 0xFFFF00},     {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

constexpr int cSwatchSize = 16;

QIcon Swatch(TColor AColor)
{
    QPixmap pixmap(cSwatchSize, cSwatchSize);
    pixmap.fill(TQXColorBox::ToQColor(AColor));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The one-pixel outline reaches one pixel beyond the given width and height, so 15 by 15
    // covers pixels 0 to 15 of the 16-pixel swatch.
    painter.drawRect(0, 0, cSwatchSize - 1, cSwatchSize - 1);
    return QIcon(pixmap);
}

} // namespace

TQXColorBox::TQXColorBox(QWidget* AOwner, bool bWithAutoColorItem, bool bWithCustomItem, TColor ColorForAuto)
    : QComboBox(AOwner), FbWithAutoColorItem(bWithAutoColorItem), FbWithCustomItem(bWithCustomItem),
      FColorForAuto(ColorForAuto)
{
    setMaxVisibleItems(24);
    setEditable(false);
    setIconSize(QSize(cSwatchSize, cSwatchSize));
    if (FbWithCustomItem)
        addItem(Swatch(0), QStringLiteral("Custom..."), QVariant::fromValue(TColor(0)));
    for (const TNamedColor& c : cColors)
        addItem(Swatch(c.Color), QString::fromLatin1(c.Name), QVariant::fromValue(c.Color));
    if (FbWithAutoColorItem)
        addItem(Swatch(FColorForAuto), QStringLiteral("Auto"), QVariant::fromValue(FColorForAuto));
    setCurrentIndex(0);
    // activated comes only from a user's choice, so selections made by code raise no ColorChanged.
    connect(this, &QComboBox::activated, this, &TQXColorBox::ItemActivated);
}

TColor TQXColorBox::MyGetColor(bool& bAutoColor) const
{
    bAutoColor = FbWithAutoColorItem && currentIndex() == count() - 1;
    if (bAutoColor)
        return FColorForAuto;
    return ItemColor(currentIndex());
}

void TQXColorBox::MySetColor(bool bAutoColor, TColor ValueForNonAutoColor)
{
    int index = -1;
    if (bAutoColor && FbWithAutoColorItem)
        index = count() - 1;
    else
    {
        // Leaves out the custom item and "Auto". With both present there are 22 items, last is 21,
        // and the search covers indexes 1 to 20.
        const int last = FbWithAutoColorItem ? count() - 1 : count();
        for (int i = FbWithCustomItem ? 1 : 0; i < last; ++i)
        {
            if (ItemColor(i) == ValueForNonAutoColor)
            {
                index = i;
                break;
            }
        }
        if (index < 0 && FbWithCustomItem)
            index = 0;
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(index < 0 ? 0 : index);
    // Done even when "Auto" or a named colour was selected, so the colour dialog later opens on
    // this value.
    if (FbWithCustomItem)
        SetItemColor(0, ValueForNonAutoColor);
}

TColor TQXColorBox::ItemColor(int AIndex) const
{
    if (AIndex < 0 || AIndex >= count())
        return 0;
    // Items added by TQXMyUtilsVCL::ColorBox_AddItem hold a QColor.
    const QVariant data = itemData(AIndex);
    if (data.metaType() == QMetaType::fromType<QColor>())
        return FromQColor(data.value<QColor>());
    return data.value<TColor>();
}

QColor TQXColorBox::ToQColor(TColor AColor)
{
    // Red is the lowest byte: 0xF0CAA6 gives red 166, green 202 and blue 240. FromQColor is the
    // inverse and drops alpha.
    return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

TColor TQXColorBox::FromQColor(const QColor& AColor)
{
    return TColor(AColor.red()) | (TColor(AColor.green()) << 8) | (TColor(AColor.blue()) << 16);
}

void TQXColorBox::SetItemColor(int AIndex, TColor AColor)
{
    setItemData(AIndex, QVariant::fromValue(AColor));
    setItemIcon(AIndex, Swatch(AColor));
}

void TQXColorBox::ItemActivated(int AIndex)
{
    // Cancelling keeps the former custom colour; the signal still goes out, since item 0 may be
    // newly selected.
    if (FbWithCustomItem && AIndex == 0)
    {
        QColorDialog dialog(ToQColor(ItemColor(0)), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted)
            SetItemColor(0, FromQColor(dialog.currentColor()));
    }
    emit ColorChanged();
}
