/*
 * Keeps one fingering, FValue, as the state of the dialog. A change of style or a press on the
 * picture edits FValue, then DrawPreview rebuilds the image, the ABC text and the hole name from
 * it. Drawing also leaves the offset and scale of the picture in FOffset and FScale, and the next
 * press is tested against these. So each edit must be followed by a redraw, or a press would be
 * judged by a picture that no longer matches. Reading the result back is a plain copy of FValue,
 * as the controls merely mirror it.
 */
#include "dialogs/TFormEditCustomTaoDiSymbol.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "symbols/TQXCustomTaoDiSymbol.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace
{

constexpr QSize cImageSize(360, 260);
constexpr TGPColor cPictureColor = 0xFF0000FFu;

// Hands the left-button presses on a widget to a function.
class TPressFilter : public QObject
{
public:
    TPressFilter(QObject* AParent, std::function<void(const QPoint&)> AOnPress)
        : QObject(AParent), FOnPress(std::move(AOnPress))
    {
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // The type is tested before the cast, since other events are not QMouseEvent objects. The
        // second press of a double click arrives as MouseButtonDblClick and is not handed on.
        if (AEvent->type() == QEvent::MouseButtonPress)
        {
            const auto* mouse = static_cast<QMouseEvent*>(AEvent);
            if (mouse->button() == Qt::LeftButton)
                FOnPress(mouse->position().toPoint());
        }
        // The base class returns false here, so the watched widget still gets the press.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void(const QPoint&)> FOnPress;
};

} // namespace

TFormEditCustomTaoDiSymbol::TFormEditCustomTaoDiSymbol(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑自定义陶笛指法"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    rdgTaoDiStyle = new TQXRadioGroup(this, QStringLiteral("rdgTaoDiStyle"), QStringLiteral("种类"),
                                      {QStringLiteral("12孔"), QStringLiteral("3管")}, 2, QRect());
    top->addWidget(rdgTaoDiStyle);
    auto* code = new QHBoxLayout;
    ledABCText = new QLineEdit(this);
    ledABCText->setObjectName(QStringLiteral("ledABCText"));
    ledABCText->setReadOnly(true);
    auto* lblABCText = new QLabel(QStringLiteral("ABC代码："), this);
    lblABCText->setObjectName(QStringLiteral("ledABCText_Label"));
    lblABCText->setBuddy(ledABCText);
    code->addWidget(lblABCText);
    code->addWidget(ledABCText, 1);
    top->addLayout(code, 1);
    main->addLayout(top);

    gbRemark = new QGroupBox(QStringLiteral("图示"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    auto* remark = new QVBoxLayout(gbRemark);
    imgRemark = new TQXImageBox(gbRemark, QStringLiteral("imgRemark"), QRect(QPoint(0, 0), cImageSize));
    imgRemark->setFixedSize(cImageSize);
    imgRemark->setCursor(Qt::PointingHandCursor);
    // The filter is a child of the image box and goes away with it. The box sits inside this form,
    // so the captured this stays valid while presses can arrive.
    imgRemark->installEventFilter(new TPressFilter(imgRemark, [this](const QPoint& APt) { PressAt(APt); }));
    remark->addWidget(imgRemark);
    main->addWidget(gbRemark);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    main->addLayout(buttons);

    connect(rdgTaoDiStyle, &TQXRadioGroup::Clicked, this, &TFormEditCustomTaoDiSymbol::StyleClicked);
}

void TFormEditCustomTaoDiSymbol::SetHMIFromInfo(const TrecFormInfo_EditCustomTaoDiSymbol& AInfo)
{
    FValue = AInfo.Value;
    // -1 stands for no hole pressed yet. It must be reset with the value, or the caption would
    // name a hole pressed in an earlier fingering.
    FHolePressed = -1;
    rdgTaoDiStyle->SetItemIndex(FValue.Style == tds12Holes ? 0 : 1);
    DrawPreview();
}

void TFormEditCustomTaoDiSymbol::GetInfoFromHMI(TrecFormInfo_EditCustomTaoDiSymbol& AInfo) const
{
    AInfo.Value = FValue;
}

void TFormEditCustomTaoDiSymbol::StyleClicked(int AIndex)
{
    FValue.Style = AIndex == 0 ? tds12Holes : tds3Tubes;
    // Hole positions are looked up per style, so the holes marked for the old style are dropped
    // rather than carried over to the other body.
    FValue.Holes.clear();
    FHolePressed = -1;
    DrawPreview();
}

void TFormEditCustomTaoDiSymbol::PressAt(const QPoint& APt)
{
    // FOffset and FScale come from the last drawing and turn image pixels back into the picture's
    // own coordinates. The result goes to ToggleHole without a test, so ToggleHole has to accept
    // what HitTest returns for a press beside the holes.
    FHolePressed = TQXCustomTaoDiSymbol::HitTest(FValue.Style, TGPPointF(float(APt.x()), float(APt.y())), FOffset,
                                                 FScale);
    FValue.ToggleHole(FHolePressed);
    DrawPreview();
}

void TFormEditCustomTaoDiSymbol::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgRemark);
    QImage& image = imgRemark->Picture();
    // Without an image nothing is drawn, and the code text and the stored offset and scale keep
    // their former values.
    if (image.isNull())
        return;
    {
        // The body's glyph is built on this destination; the picture is filled in pixels.
        IGPGraphics g(&image);
        // The guard lives in the inner block, so it and the graphics are gone before QPainter
        // opens the same image below.
        const TZvk4DestGraphicsGuard dest(&g, true);
        TGPRectF bounds;
        const PGPGraphicsPath path = TQXCustomTaoDiSymbol::CreatePathForHMI_AtCenter(
            TGPSizeF(float(image.width()), float(image.height())), FValue, bounds, FOffset, FScale, false);
        if (path)
        {
            // The path is already laid out in image pixels. Transform, unit and scale are set back
            // so that it is filled one to one and stays where HitTest will look for it.
            g.ResetTransform();
            g.SetPageUnit(UnitPixel);
            g.SetPageScale(1.0f);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.FillPath(*IGPBrush::CreateSolid(cPictureColor), *path);
        }
    }
    ledABCText->setText(FValue.ToABCText(false));
    const QString name = FValue.GetHoleName(FHolePressed);
    QPainter p(&image);
    QFont font = this->font();
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::red);
    // drawText takes the baseline, not the top of the text, so the ascent is added: with an ascent
    // of 18 the baseline lies at y 22 and the text starts 4 pixels below the edge.
    p.drawText(QPoint(4, 4 + p.fontMetrics().ascent()),
               name.isEmpty() ? QStringLiteral("请点击孔位") : name);
    p.end();
    imgRemark->update();
}

bool ExecuteEditCustomTaoDiSymbol(TrecFormInfo_EditCustomTaoDiSymbol& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormEditCustomTaoDiSymbol>(AInfo, AParent);
}
