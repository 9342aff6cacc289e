/*
 * Lets the user choose, by two radio buttons with a drawn picture beside each, in which direction
 * the number of parts changes in the middle of a line. The answer is a single bool, true for
 * several parts followed by one. The same bool selects the picture in Illustration, the button in
 * SetHMIFromInfo and the result in GetInfoFromHMI, so its meaning must stay the same in all three.
 */
#include "dialogs/TFormLineMiddleMultiParts.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

constexpr int cPictureWidth = 150;
constexpr int cPictureHeight = 64;

// One part's line on one side of the middle and a bracket of two on the other, with the
// notes of each side as dots.
QPixmap Illustration(bool bMultiToSingle)
{
    QImage image(cPictureWidth, cPictureHeight, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so it has to be filled before
    // anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int mid = cPictureWidth / 2;
    const int single = cPictureHeight / 2;
    const int upper = 16;
    const int lower = cPictureHeight - 16;
    const int left = 8;
    const int right = cPictureWidth - 8;
    // The part's barlines and the notes as dots.
    const auto part = [&](int AFrom, int ATo, int AY) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(ATo, AY - 7, ATo, AY + 7);
        p.setBrush(Qt::black);
        // Dots start 9 pixels after the left end and stop short of the barline: from 8 to 75 they
        // fall at 17, 30, 43, 56 and 69.
        for (int x = AFrom + 9; x < ATo - 4; x += 13)
            p.drawEllipse(QPointF(x, AY), 2.5, 2.5);
    };
    // The two sides meet at mid, 75. With one part first, the single line runs from 8 to 75 and
    // the pair from 75 to 142; the flag swaps the two ranges.
    const int singleFrom = bMultiToSingle ? mid : left;
    const int singleTo = bMultiToSingle ? right : mid;
    const int multiFrom = bMultiToSingle ? left : mid;
    const int multiTo = bMultiToSingle ? mid : right;
    part(singleFrom, singleTo, single);
    part(multiFrom, multiTo, upper);
    part(multiFrom, multiTo, lower);
    // The bracket of the parts at the start of the several.
    p.setPen(QPen(Qt::black, 2));
    // The bracket follows the pair, at x 77 or 10, and reaches from 9 to 55, just covering the
    // barlines of both parts.
    const int bx = multiFrom + 2;
    p.drawLine(bx, upper - 7, bx, lower + 7);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(bx, upper - 7, bx + 4, upper - 9);
    p.drawLine(bx, lower + 7, bx + 4, lower + 9);
    return QPixmap::fromImage(image);
}

} // namespace

TFormLineMiddleMultiParts::TFormLineMiddleMultiParts(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("行间多声部"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Radio buttons with the same parent exclude each other, so checking one is enough to clear
    // the other; SetHMIFromInfo relies on this.
    rdbtnSingleToMulti = MakeCaptioned<QRadioButton>(this, QStringLiteral("rdbtnSingleToMulti"), QStringLiteral("前单后多"));
    rdbtnMultiToSingle = MakeCaptioned<QRadioButton>(this, QStringLiteral("rdbtnMultiToSingle"), QStringLiteral("前多后单"));
    rdbtnSingleToMulti->setChecked(true);
    imgSingleToMulti = new QLabel(this);
    imgSingleToMulti->setObjectName(QStringLiteral("imgSingleToMulti"));
    imgSingleToMulti->setPixmap(Illustration(false));
    imgMultiToSingle = new QLabel(this);
    imgMultiToSingle->setObjectName(QStringLiteral("imgMultiToSingle"));
    imgMultiToSingle->setPixmap(Illustration(true));
    grid->addWidget(rdbtnSingleToMulti, 0, 0);
    grid->addWidget(imgSingleToMulti, 0, 1);
    grid->addWidget(rdbtnMultiToSingle, 1, 0);
    grid->addWidget(imgMultiToSingle, 1, 1);
    grid->setHorizontalSpacing(16);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    // The stretch comes first, so it takes the spare width and keeps the buttons at the right
    // edge.
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
}

void TFormLineMiddleMultiParts::SetHMIFromInfo(const bool& bMultiToSingle)
{
    (bMultiToSingle ? rdbtnMultiToSingle : rdbtnSingleToMulti)->setChecked(true);
}

void TFormLineMiddleMultiParts::GetInfoFromHMI(bool& bMultiToSingle) const
{
    bMultiToSingle = rdbtnMultiToSingle->isChecked();
}

bool ExecuteLineMiddleMultiParts(bool& bMultiToSingle, QWidget* AParent)
{
    return ExecuteModalForm<TFormLineMiddleMultiParts>(bMultiToSingle, AParent);
}
