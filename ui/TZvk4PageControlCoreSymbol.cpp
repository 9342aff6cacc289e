/*
 * Builds a tabbed palette with a page of glyph buttons for each symbol group and reports clicks by
 * code point. BuildPages takes one scale from GlyphScale, renders each symbol with MakeGlyphImage,
 * clears the white and puts the buttons in a grid that wraps to the page width. Pages, button
 * lists and symbol groups share one order, so a group id serves as tab index and as list index
 * alike.
 */
#include "ui/TZvk4PageControlCoreSymbol.h"

#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4HMICommon.h"

#include <QIcon>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace
{

constexpr quint32 cBlack = 0xFF000000u;
constexpr float cDigitShare = 0.4f;
// Bounds come back in whole pixels, so measuring at a large scale loses less to rounding.
constexpr float cMeasureScale = 4.0f;

// Buttons of one size in rows as wide as the page, as many rows as they need.
class TGlyphButtonGrid : public QWidget
{
public:
    explicit TGlyphButtonGrid(QWidget* AParent) : QWidget(AParent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Buttons get their place only in resizeEvent, so they are to be added before the grid is
    // first laid out.
    void Add(QAbstractButton* AButton) { FButtons.append(AButton); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override
    {
        const int columns = Columns(AWidth);
        // Rounds up to whole rows: 10 buttons at width 390 give 9 columns and (10 + 8) / 9 = 2
        // rows, 80 pixels. An empty grid gives 0.
        return int((FButtons.size() + columns - 1) / columns) * TZvk4PageControlCoreSymbol::cButtonSize;
    }
    QSize sizeHint() const override
    {
        const int width = 16 * TZvk4PageControlCoreSymbol::cButtonSize;
        return QSize(width, heightForWidth(width));
    }
    QSize minimumSizeHint() const override
    {
        return QSize(TZvk4PageControlCoreSymbol::cButtonSize, TZvk4PageControlCoreSymbol::cButtonSize);
    }

protected:
    void resizeEvent(QResizeEvent* AEvent) override
    {
        QWidget::resizeEvent(AEvent);
        // The same column count as in heightForWidth; if the two differed, the last rows would be
        // cut off or leave a gap.
        const int columns = Columns(width());
        constexpr int size = TZvk4PageControlCoreSymbol::cButtonSize;
        for (int i = 0; i < FButtons.size(); ++i)
            FButtons[i]->setGeometry((i % columns) * size, (i / columns) * size, size, size);
    }

private:
    // At least one column, as both callers divide by the result and a page may be narrower than a
    // button.
    static int Columns(int AWidth) { return std::max(1, AWidth / TZvk4PageControlCoreSymbol::cButtonSize); }

    QList<QAbstractButton*> FButtons;
};

// White pixels become transparent, as the image list keeps them.
QPixmap ToTransparentWhite(const QImage& AImage)
{
    // The 32-bit format makes each pixel one QRgb, which the cast below relies on. The conversion
    // also leaves the caller's image as it was.
    QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask leaves alpha out of the test. Only pure white is cleared; the grey pixels of
        // smoothed edges stay opaque.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace

TZvk4PageControlCoreSymbol::TZvk4PageControlCoreSymbol(TZvk4PageControlCoreSymbolButtonClickedProc AProc,
                                                       QWidget* AParent)
    : QTabWidget(AParent), FButtonClickedProc(std::move(AProc))
{
    setObjectName(QStringLiteral("PageControlCoreSymbol"));
    BuildPages();
}

float TZvk4PageControlCoreSymbol::GlyphScale()
{
    QImage bitmap(cImageSize, cImageSize, QImage::Format_ARGB32_Premultiplied);
    QRect bounds;
    TZvk4HMICommon::DrawFontCharToBmp(fuCore, bitmap, QChar(u'6'), QPoint(0, 0), cBlack, cMeasureScale, bounds, true);
    if (bounds.width() <= 0)
        return 1.0f;
    // Width grows with scale, so this is a plain proportion: a digit 40 pixels wide at scale 4
    // gives 32 * 4 / 40 * 0.4 = 1.28, at which it is 12.8 pixels wide, four tenths of 32.
    return float(cImageSize) * cMeasureScale / float(bounds.width()) * cDigitShare;
}

QImage TZvk4PageControlCoreSymbol::MakeGlyphImage(char16_t AUnicode, float AScale)
{
    QImage bitmap(cImageSize, cImageSize, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    QRect bounds;
    float scale = AScale;
    TZvk4HMICommon::DrawFontCharToBmp(fuCore, bitmap, QChar(AUnicode), QPoint(0, 0), cBlack, scale, bounds, true);
    if (bounds.isEmpty())
        return bitmap;
    // A glyph wider or taller than the image (a word such as "D.S.1") is made smaller to fit.
    constexpr int room = cImageSize - 2;
    if (bounds.width() > room || bounds.height() > room)
    {
        // The tighter side decides: bounds of 60 x 20 against a room of 30 give min(0.5, 1.5), so
        // the scale is halved. The glyph is then measured again, because the centring below needs
        // the bounds at the new scale.
        scale *= std::min(float(room) / float(bounds.width()), float(room) / float(bounds.height()));
        TZvk4HMICommon::DrawFontCharToBmp(fuCore, bitmap, QChar(AUnicode), QPoint(0, 0), cBlack, scale, bounds, true);
    }
    // One pixel left of the centre: bounds of 12 x 20 are placed at (9, 6).
    const QPoint at((bitmap.width() - bounds.width()) / 2 - 1, (bitmap.height() - bounds.height()) / 2);
    TZvk4HMICommon::DrawFontCharToBmp(fuCore, bitmap, QChar(AUnicode), at, cBlack, scale, bounds, false);
    return bitmap;
}

void TZvk4PageControlCoreSymbol::SetPageIndex(int AGroupID)
{
    if (AGroupID < 0 || AGroupID >= count())
        return;
    setCurrentIndex(AGroupID);
}

QAbstractButton* TZvk4PageControlCoreSymbol::Button(int AGroupID, int AIndex) const
{
    if (AGroupID < 0 || AGroupID >= FButtons.size() || AIndex < 0 || AIndex >= FButtons[AGroupID].size())
        return nullptr;
    return FButtons[AGroupID][AIndex];
}

int TZvk4PageControlCoreSymbol::ButtonCount(int AGroupID) const
{
    return AGroupID >= 0 && AGroupID < FButtons.size() ? int(FButtons[AGroupID].size()) : 0;
}

void TZvk4PageControlCoreSymbol::BuildPages()
{
    const float scale = GlyphScale();
    for (int group = 0; group < cZvk4ExtendSymbolGroupCount; ++group)
    {
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("tsCoreSymbols%1").arg(group));
        // The area then sizes the grid to its viewport, which is what makes the grid wrap again
        // when the page changes width.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* grid = new TGlyphButtonGrid(area);
        grid->setProperty("tag", group);
        QList<QAbstractButton*> buttons;
        const TZvk4ExtendSymbolGroupItems& items = TZvk4ExtendSymbols::Group(group);
        for (int index = 0; index < items.size(); ++index)
        {
            const TrecZvk4ExtendSymbolGroupItem& item = items[index];
            // Images go into one flat list over all groups, while FButtons keeps a list per group.
            FImageList.append(ToTransparentWhite(MakeGlyphImage(item.Unicode, scale)));
            auto* button = new QToolButton(grid);
            button->setObjectName(QStringLiteral("btnCoreSymbol_%1_%2").arg(group).arg(index));
            button->setAutoRaise(true);
            button->setIconSize(QSize(cImageSize, cImageSize));
            button->setIcon(QIcon(FImageList.last()));
            button->setToolTip(item.Hint);
            button->setFixedSize(cButtonSize, cButtonSize);
            button->setFocusPolicy(Qt::NoFocus);
            // Group and index are captured by value, since the loop variables are gone by the time
            // of a click.
            connect(button, &QToolButton::clicked, this, [this, button, group, index] { ButtonClicked(button, group, index); });
            grid->Add(button);
            buttons.append(button);
        }
        FButtons.append(buttons);
        area->setWidget(grid);
        addTab(area, TZvk4ExtendSymbols::GroupCaption(group));
    }
}

void TZvk4PageControlCoreSymbol::ButtonClicked(QAbstractButton* AButton, int AGroupID, int AIndex)
{
    const TZvk4ExtendSymbolGroupItems& items = TZvk4ExtendSymbols::Group(AGroupID);
    if (AIndex < 0 || AIndex >= items.size())
        return;
    const char16_t code = items[AIndex].Unicode;
    // The signal packs two numbers into one int: index 2 with code 0x0041 gives 0x20041. The code
    // takes the low 16 bits, so a receiver gets the index back with a shift by 16.
    if (FButtonClickedProc)
        FButtonClickedProc(AButton, code);
    else
        emit CoreSymbolClicked(AGroupID, (AIndex << 16) | int(code));
}
