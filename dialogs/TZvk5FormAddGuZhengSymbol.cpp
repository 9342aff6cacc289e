/*
 * Lets the user choose one of the guzheng symbols by name and picture and returns the choice as a
 * small number. That number is the index into the name tables, the button array and the picture
 * array alike, while the pictures have their own numbering that the constructor maps to. The
 * pictures are painted in code by GuZhengSymbol_Picture with the help of Wave and ArrowHead.
 * ExecuteModalForm sets the value, runs the dialog and reads the value back on OK.
 */
#include "dialogs/TZvk5FormAddGuZhengSymbol.h"

#include "ui/TZvk4HMICommon.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace
{

// The position in both tables is the value handed to the caller, so reordering the entries would
// change what an existing value means.
const char* const cNames[cZvk5GuZhengSymbolCount] = {"板前花", "正板花", "上箭头", "下箭头", "上波浪", "下波浪"};
const char* const cButtonNames[cZvk5GuZhengSymbolCount] = {"rbBanQianHua", "rbZhengBanHua", "rbUpArrow",
                                                            "rbDownArrow",  "rbUpWave",      "rbDownWave"};

constexpr QSize cPictureSize(48, 32);

// A wave of AWaves periods and AAmplitude pixels along the segment.
QPainterPath Wave(const QPointF& AFrom, const QPointF& ATo, int AWaves, double AAmplitude)
{
    // AFrom and ATo must differ, because the normal is divided by their distance.
    const QPointF d = ATo - AFrom;
    const double length = std::hypot(d.x(), d.y());
    const QPointF normal(-d.y() / length, d.x() / length);
    QPainterPath path(AFrom);
    constexpr int cSteps = 48;
    for (int i = 1; i <= cSteps; ++i)
    {
        const double t = double(i) / cSteps;
        // The offset is at right angles to the segment. With 3 waves over 48 steps a period takes
        // 16 steps: at i = 4 the sine is 1, so a wave from (6,16) to (36,16) with amplitude 3
        // passes through (8.5,19). A whole number of waves brings the path back to ATo, where an
        // arrow head can join it.
        const double s = AAmplitude * std::sin(t * AWaves * 2.0 * std::numbers::pi);
        path.lineTo(AFrom + d * t + normal * s);
    }
    return path;
}

// An open arrow head at ATip pointing away from AFrom.
void ArrowHead(QPainter& P, const QPointF& AFrom, const QPointF& ATip)
{
    const QPointF d = ATip - AFrom;
    const double angle = std::atan2(d.y(), d.x());
    constexpr double cSpread = 0.45;
    constexpr double cLength = 7.0;
    // Both barbs run back from the tip, 0.45 radians (about 26 degrees) to either side of the
    // shaft. For an arrow pointing right they end about 6.3 pixels behind the tip and 3 pixels
    // above and below it.
    const QPointF a = ATip - QPointF(std::cos(angle - cSpread), std::sin(angle - cSpread)) * cLength;
    const QPointF b = ATip - QPointF(std::cos(angle + cSpread), std::sin(angle + cSpread)) * cLength;
    P.drawPolyline(QPolygonF{a, ATip, b});
}

} // namespace

void AddGuZhengHuaZhiSymbol_InfoSetToDefault(std::uint8_t& AValue)
{
    AValue = 1;
}

QPixmap GuZhengSymbol_Picture(int AImageIndex)
{
    QPixmap pixmap(cPictureSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double w = cPictureSize.width();
    const double h = cPictureSize.height();
    const double mid = h / 2.0;
    switch (AImageIndex)
    {
    case 0: // on the beat: the flourish runs into the beat's stroke
        p.drawPath(Wave(QPointF(6, mid), QPointF(w - 12, mid), 3, 3.0));
        p.drawLine(QPointF(w - 12, 6), QPointF(w - 12, h - 6));
        break;
    case 1: // before the beat: the flourish ends short of the stroke
        p.drawPath(Wave(QPointF(4, mid), QPointF(w - 20, mid), 3, 3.0));
        p.drawLine(QPointF(w - 10, 6), QPointF(w - 10, h - 6));
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    {
        // Even indexes point up and odd ones down; 2 and 3 have a straight shaft, 4 and 5 a wavy
        // one. Since y grows downwards, an up arrow runs from (8,26) to (40,6).
        const bool bUp = AImageIndex == 2 || AImageIndex == 4;
        const QPointF from(8, bUp ? h - 6 : 6);
        const QPointF to(w - 8, bUp ? 6 : h - 6);
        if (AImageIndex <= 3)
            p.drawLine(from, to);
        else
            p.drawPath(Wave(from, to, 3, 2.5));
        ArrowHead(p, from, to);
        break;
    }
    // An unknown index gives a plain white picture.
    default: break;
    }
    return pixmap;
}

TZvk5FormAddGuZhengSymbol::TZvk5FormAddGuZhengSymbol(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加古筝符号"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    for (int value = 0; value < cZvk5GuZhengSymbolCount; ++value)
    {
        auto* button = new QRadioButton(QString::fromUtf8(cNames[value]), this);
        button->setObjectName(QString::fromLatin1(cButtonNames[value]));
        group->addButton(button, value);
        rbSymbols[std::size_t(value)] = button;
        // The first two pictures are numbered the other way round from the values: value 0 takes
        // picture 1, before the beat, and value 1 takes picture 0, on the beat. The rest agree.
        const int image = value == 0 ? 1 : value == 1 ? 0 : value;
        auto* picture = new QLabel(this);
        // Drops the "rb" prefix, so "rbUpArrow" gives "imgUpArrow".
        picture->setObjectName(QStringLiteral("img") + QString::fromLatin1(cButtonNames[value]).mid(2));
        picture->setPixmap(GuZhengSymbol_Picture(image));
        picture->setFixedSize(cPictureSize);
        imgSymbols[std::size_t(value)] = picture;
        // Two symbols per row, each taking a picture column and a button column: value 3 lands in
        // row 1, columns 2 and 3.
        const int row = value / 2;
        const int column = (value % 2) * 2;
        grid->addWidget(picture, row, column);
        grid->addWidget(button, row, column + 1);
    }
    grid->setHorizontalSpacing(10);
    grid->setColumnMinimumWidth(1, 80);
    main->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    main->addLayout(buttons);
}

void TZvk5FormAddGuZhengSymbol::SetHMIFromInfo(std::uint8_t AValue)
{
    // A value beyond the table selects the first button, which keeps the array index in range.
    const int value = AValue < cZvk5GuZhengSymbolCount ? int(AValue) : 0;
    rbSymbols[std::size_t(value)]->setChecked(true);
}

void TZvk5FormAddGuZhengSymbol::GetInfoFromHMI(std::uint8_t& AValue) const
{
    // The default stands unless a checked button is found; the button group allows only one.
    AValue = 1;
    for (int value = 0; value < cZvk5GuZhengSymbolCount; ++value)
        if (rbSymbols[std::size_t(value)]->isChecked())
            AValue = std::uint8_t(value);
}

bool ExecuteAddGuZhengHuaZhiSymbol(std::uint8_t& AValue, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormAddGuZhengSymbol>(AValue, AParent);
}
