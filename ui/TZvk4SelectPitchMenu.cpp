/*
 * Offers 35 pitches as an owner-drawn menu in which the item's tag alone determines digit, octave
 * and key. The constructor hooks measuring, drawing and clicking into the base menu and adds the
 * items column by column. A click reaches ChooseItem, which builds the pitch from the tag and the
 * held modifiers and passes it to OnSelectPitch.
 */
#include "ui/TZvk4SelectPitchMenu.h"

#include "ui/ZvkAttachBranchPreview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>

namespace
{

constexpr int cItemsPerColumn = 5;

// The keys by item: per digit, octave +2 down to -2; a space stands for no key.
constexpr char cKeys[] = "81QAZ"
                         "92WSX"
                         "03EDC"
                         "-4RFV"
                         "=5TGB"
                         " 6YHN"
                         " 7UJM";
// The extra one is the string's closing null; a key left out of the table stops the build instead
// of shifting the later items.
static_assert(sizeof(cKeys) == TZvk4SelectPitchMenu::cItemCount + 1);

bool IsItem(int ATag)
{
    return ATag >= 0 && ATag < TZvk4SelectPitchMenu::cItemCount;
}

} // namespace

TZvk4SelectPitchMenu::TZvk4SelectPitchMenu(QWidget* AParent) : TZvkOwnerDrawnMenu(AParent)
{
    OnMeasureItem = [](int ATag) { return MeasureItem(ATag); };
    OnDrawItem = [this](QPainter& ACanvas, const QRect& ARect, int ATag, bool bSelected) {
        DrawItem(ACanvas, ARect, ATag, bSelected);
    };
    // The modifiers are read at the moment of the click, so they count only if still held then.
    OnItemClick = [this](int ATag) { ChooseItem(ATag, QGuiApplication::keyboardModifiers()); };
    for (int i = 0; i < cItemCount; ++i)
    {
        // The last argument of AddItem is true for items 5, 10 and so on up to 30, the first of
        // each digit after the first.
        const QChar key = ItemKey(i);
        // The caption only carries the access key: the items are drawn.
        AddItem(key.isNull() ? QString() : QStringLiteral("asdf&") + key, i,
                i >= cItemsPerColumn && i % cItemsPerColumn == 0);
    }
}

TZvk4Digit TZvk4SelectPitchMenu::ItemDigit(int ATag)
{
    // Tag 7 gives 1 + 7 / 5 = digit 2, and in ItemOctave 2 - 7 % 5 = octave 0; its key is "W".
    return IsItem(ATag) ? TZvk4Digit(Digit1 + ATag / cItemsPerColumn) : DigitUnkown;
}

TZvk4Octave TZvk4SelectPitchMenu::ItemOctave(int ATag)
{
    // The 0 for a tag out of range is also a real octave, so only ItemDigit tells the two apart.
    return IsItem(ATag) ? TZvk4Octave(2 - ATag % cItemsPerColumn) : TZvk4Octave(0);
}

QChar TZvk4SelectPitchMenu::ItemKey(int ATag)
{
    return IsItem(ATag) && cKeys[ATag] != ' ' ? QChar::fromLatin1(cKeys[ATag]) : QChar();
}

int TZvk4SelectPitchMenu::AccidentalOfModifiers(Qt::KeyboardModifiers AModifiers)
{
    // Other flags, such as the one for the numeric keypad, are dropped first, or they would spoil
    // the exact comparisons below. Shift with Ctrl matches neither and gives 0.
    const Qt::KeyboardModifiers keys =
        AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (keys == Qt::ShiftModifier)
        return 1;
    if (keys == Qt::AltModifier)
        return -1;
    return 0;
}

QSize TZvk4SelectPitchMenu::MeasureItem(int)
{
    return QSize(40, 35);
}

void TZvk4SelectPitchMenu::DrawItem(QPainter& ACanvas, const QRect& ARect, int ATag, bool bSelected)
{
    // The background is the brush the painter arrives with, so the caller has to set it before
    // this call.
    ACanvas.fillRect(ARect, ACanvas.brush());
    if (!IsItem(ATag))
        return;
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(ItemDigit(ATag), ItemOctave(ATag), 0);
    const qreal centreY = ARect.top() + ARect.height() / 2.0;
    DrawAttachBranchFromABCText_Canvas_VCentered(ACanvas, pitch.ToABCText(), QString(), Qt::black, nssNormal, true,
                                                 1.0f, QPointF(ARect.left() + 25, centreY));
    ACanvas.setPen(QColor(224, 224, 224));
    ACanvas.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
    ACanvas.setPen(Qt::white);
    ACanvas.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
    const QChar key = ItemKey(ATag);
    if (bShowKeyHint && !key.isNull())
    {
        ACanvas.setPen(palette().color(bSelected ? QPalette::HighlightedText : QPalette::Text));
        ACanvas.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(%1)").arg(key));
    }
}

void TZvk4SelectPitchMenu::ChooseItem(int ATag, Qt::KeyboardModifiers AModifiers)
{
    if (!OnSelectPitch || !IsItem(ATag))
        return;
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(ItemDigit(ATag), ItemOctave(ATag), AccidentalOfModifiers(AModifiers));
    OnSelectPitch(pitch);
}

TZvk4SelectPitchMenu& SelectPitchMenu()
{
    // The pointer turns null by itself when the menu is deleted, which is how a later call knows
    // to make a new one.
    static QPointer<TZvk4SelectPitchMenu> instance;
    if (!instance)
    {
        instance = new TZvk4SelectPitchMenu;
        // Gone with the run's event loop; a later use makes it again.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, instance.data(),
                         &QObject::deleteLater);
    }
    return *instance;
}
