/*
 * Fills a menu with note durations, paints each entry itself and hands the chosen duration to a
 * callback. An item's tag is its index in the array from DurationArray_GetAll, and that one number
 * also decides its column, width and access key. The constructor hooks measuring, drawing and
 * clicking to the base menu's handlers; drawing and clicking both turn the tag back into a
 * duration through ItemDuration. Reordering the durations therefore shifts keys and columns as
 * well.
 */
#include "dialogs/TZvkPopmenu_SetDuration.h"

#include "ui/ZvkAttachBranchPreview.h"

#include <QFont>
#include <QPainter>

#include <iterator>

namespace
{

// Items from here on start a new column.
bool StartsColumn(int ATag)
{
    // The columns hold tags 0 to 5, 6 to 9, 10 to 13, and 14 onwards; MeasureItem and DrawItem
    // rely on the same boundary at 14.
    return ATag == 6 || ATag == 10 || ATag == 14;
}

} // namespace

QString PopupMenu_SetDuration_GetItemKeyText(int AIndex, int ASpaceItem)
{
    // Tested first, so the space item gives up its ordinary key: with the default of 10, "B" is
    // skipped and item 11 gets "C".
    if (AIndex == ASpaceItem)
        return QStringLiteral(" ");
    if (AIndex >= 0 && AIndex <= 8)
        return QString::number(AIndex + 1);
    // 9 + 56 is 65, "A", and 34 + 56 is 90, "Z"; item 16 gives 72, the "H" named in the help text.
    if (AIndex >= 9 && AIndex <= 34)
        return QString(QChar(AIndex + 56));
    return QString();
}

QString PopupMenu_SetDuration_GetItemKeyTextOrEmpty(int AIndex, int ASpaceItem)
{
    return AIndex == ASpaceItem ? QStringLiteral("空") : PopupMenu_SetDuration_GetItemKeyText(AIndex, ASpaceItem);
}

TZvkPopmenu_SetDuration::TZvkPopmenu_SetDuration(const QList<TrecZvk4Pitch>& APitches,
                                                 const std::function<void(TZvk4Duration)>& Aproc_OnItemClick,
                                                 QWidget* AParent)
    : TZvkOwnerDrawnMenu(AParent), FPitches(APitches), Fproc_OnItemClick(Aproc_OnItemClick)
{
    OnMeasureItem = [](int ATag) { return MeasureItem(ATag); };
    OnDrawItem = [this](QPainter& ACanvas, const QRect& ARect, int ATag, bool) { DrawItem(ACanvas, ARect, ATag); };
    OnItemClick = [this](int ATag) { ItemClick(ATag); };
    const int count = DurationArray_GetAllCount();
    // The text carries the access key after "&"; DrawItem does not use it and paints its own
    // label.
    for (int i = 0; i < count; ++i)
        AddItem(QStringLiteral("asdf(&%1)").arg(PopupMenu_SetDuration_GetItemKeyText(i)), i, StartsColumn(i));
}

TZvk4Duration TZvkPopmenu_SetDuration::ItemDuration(int ATag)
{
    const TZvk4DurationArray all = DurationArray_GetAll();
    return ATag >= 0 && ATag < all.size() ? all[ATag] : sdNone;
}

QSize TZvkPopmenu_SetDuration::MeasureItem(int ATag)
{
    return QSize(ATag < 14 ? 150 : 210, 50);
}

QString TZvkPopmenu_SetDuration::DurationName(TZvk4Duration ADuration)
{
    static const char* const cNames[] = {"无",       "64分",      "32分",      "32分附点",  "16分",     "16分附点",
                                         "16分双附点", "8分",       "8分附点",   "8分双附点", "8分三附点", "4分",
                                         "4分附点",   "4分双附点", "4分三附点", "2分",       "2分附点",  "1分(全音符)",
                                         "4条増时线", "5条増时线", "6条増时线", "7条増时线"};
    // The enum value is the index, so the table must keep the enum's order.
    const int i = int(ADuration);
    return i < int(std::size(cNames)) ? QString::fromUtf8(cNames[i]) : QString();
}

void TZvkPopmenu_SetDuration::DrawItem(QPainter& ACanvas, const QRect& ARect, int ATag)
{
    if (FPitches.isEmpty())
        return;
    ACanvas.fillRect(ARect, ACanvas.brush());
    const TZvk4Duration duration = ItemDuration(ATag);
    if (duration == sdNone)
        return;
    const qreal centreY = ARect.top() + ARect.height() / 2.0;
    DrawAttachBranchFromABCText_Canvas_VCentered(ACanvas, FPitches.first().ToABCText() + Duration_ToABCText(duration),
                                                 QString(), Qt::black, nssNormal, true, GetPreviewScale(),
                                                 QPointF(ARect.left() + 35, centreY));
    ACanvas.setPen(QColor(0xE0, 0xE0, 0xE0));
    ACanvas.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
    ACanvas.setPen(Qt::white);
    ACanvas.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
    ACanvas.setPen(Qt::black);
    const QRect row(ARect.left(), ARect.top(), ARect.width(), ARect.height());
    ACanvas.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("(%1)").arg(PopupMenu_SetDuration_GetItemKeyTextOrEmpty(ATag)));
    // Both offsets leave 70 pixels for the name: 150 - 80 and 210 - 140.
    ACanvas.drawText(row.adjusted(ATag < 14 ? 80 : 140, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     DurationName(duration));
    if (ATag == 20)
    {
        // The help goes below the short columns, outside the item.
        ACanvas.save();
        // The help lies outside ARect, so clipping must be off; the save and restore around it
        // keep this, the font and the pen from affecting later drawing.
        ACanvas.setClipping(false);
        QFont font = ACanvas.font();
        font.setPixelSize(20);
        ACanvas.setFont(font);
        ACanvas.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        // The second and third columns have four 50-pixel rows each, about 200 in all, so text
        // starting at 220 falls below them.
        ACanvas.drawText(QRect(QPoint(200, 220), QPoint(449, 449)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("括号内是快捷键。比如：\r\n空格键对应4分音符\r\n7键对应8分音符，\r\n"
                                        "H键对应全音符(3条增时线).\r\n……")
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ACanvas.restore();
    }
}

void TZvkPopmenu_SetDuration::ItemClick(int ATag)
{
    const TZvk4Duration duration = ItemDuration(ATag);
    if (duration != sdNone && Fproc_OnItemClick)
        Fproc_OnItemClick(duration);
}
