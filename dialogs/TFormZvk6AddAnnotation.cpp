/*
 * Lets the user pick a way to highlight notes and lyrics, either a mark around them or a colour
 * change, together with a colour. The position of the chosen operation in the list is itself the
 * stored mark type, so list order, record and preview are tied together. OK and restore leave by
 * different results, and restore is also carried to the record by a flag that GetInfoFromHMI
 * copies. The last confirmed record lives in a function-level static used by ExecuteAddAnnotation
 * for repeating.
 */
#include "dialogs/TFormZvk6AddAnnotation.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace
{

// Positions matter: the index is stored as Info.AType, cChangeColorItem points at the last entry,
// and DrawPreview takes 0 and 1 as ellipses, 2 and 3 as rectangles, with 1 and 3 filled.
const char* const cFunctions[] = {"添加圆圈", "添加圆形区域", "添加方框", "添加方形区域", "变色"};
constexpr int cChangeColorItem = 4;

const char* const cNote = "说明：\n"
                          "(1) 歌词和音符上的圆圈是以特殊文字的形式添加的。\n"
                          "(2) 音符的颜色是通过扩展符号来实现的。\n"
                          "(3) 歌词的颜色使用的是歌词段落的颜色。\n"
                          "(4) “还原”无法撤销歌词的颜色。";

constexpr QSize cFigureSize(300, 64);
constexpr float cFigureNoteScale = 2.0f;

// Replaces the top byte and keeps red, green and blue: 0xFFFF0000 with alpha 128 gives 0x80FF0000.
// The alpha is widened before the shift because a std::uint8_t would be promoted to int, where 128
// << 24 does not fit.
TGPColor WithAlpha(TGPColor AColor, std::uint8_t AAlpha)
{
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

QColor ToQColor(TGPColor AColor)
{
    return QColor(GPColorRed(AColor), GPColorGreen(AColor), GPColorBlue(AColor), GPColorAlpha(AColor));
}

} // namespace

void AddAnnotation_InfoSetToDefault(TrecFormInfo_AddAnnotation& AInfo)
{
    AInfo.SetToDefault();
    // The mark's own SetToDefault runs after the record was replaced, so Info ends with the values
    // that method sets, not just those of its construction.
    AInfo.Info.SetToDefault();
}

TFormZvk6AddAnnotation::TFormZvk6AddAnnotation(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("突出显示（加圈变色）"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    QStringList functions;
    for (const char* f : cFunctions)
        functions << QString::fromUtf8(f);
    rdgFunctions =
        new TQXRadioGroup(this, QStringLiteral("rdgFunctions"), QStringLiteral("操作"), functions, 1, QRect());
    left->addWidget(rdgFunctions);
    auto* color = new QHBoxLayout;
    ColorBox = new TQXColorBox(this, false, true, 0);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    auto* lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setBuddy(ColorBox);
    color->addWidget(lblColor);
    color->addWidget(ColorBox, 1);
    left->addLayout(color);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    imgFigure = new TQXImageBox(this, QStringLiteral("imgFigure"), QRect(QPoint(0, 0), cFigureSize));
    imgFigure->setFixedSize(cFigureSize);
    right->addWidget(imgFigure);
    lblNote = new QLabel(QString::fromUtf8(cNote), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    right->addWidget(lblNote);
    right->addStretch(1);
    top->addSpacing(8);
    top->addLayout(right);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    btnRestore = new QPushButton(QStringLiteral("还原"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setAutoDefault(false);
    buttons->addWidget(btnRestore);
    main->addLayout(buttons);

    // The flag is set before done() closes the dialog, so that a later GetInfoFromHMI finds it.
    connect(btnRestore, &QPushButton::clicked, this,
            [this]
            {
                FbRestore = true;
                done(mrRetry);
            });
    // Only the colour needs a redraw: the figure shows all the operations at once, so it does not
    // depend on which one is selected.
    connect(ColorBox, &TQXColorBox::ColorChanged, this, [this] { DrawPreview(); });
}

void TFormZvk6AddAnnotation::SetHMIFromInfo(const TrecFormInfo_AddAnnotation& AInfo)
{
    rdgFunctions->SetItemIndex(AInfo.bChangeColor ? cChangeColorItem : AInfo.Info.AType);
    ColorBox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(AInfo.Color));
}

void TFormZvk6AddAnnotation::GetInfoFromHMI(TrecFormInfo_AddAnnotation& AInfo) const
{
    // Starting from the defaults means nothing of the caller's earlier record survives, including
    // a bRestore left from a previous use.
    AddAnnotation_InfoSetToDefault(AInfo);
    const int item = rdgFunctions->ItemIndex();
    AInfo.bChangeColor = item == cChangeColorItem;
    bool bAuto = false;
    AInfo.Color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto));
    // Stored for the colour change too, where it becomes 4; SetHMIFromInfo tests bChangeColor
    // first and then does not look at AType.
    AInfo.Info.AType = item;
    AInfo.Info.Color = WithAlpha(AInfo.Color, 128);
    AInfo.bRestore = FbRestore;
}

void TFormZvk6AddAnnotation::DrawPreview()
{
    // The five operations side by side on a note, in the chosen colour.
    bool bAuto = false;
    const TGPColor color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto));
    QImage& image = imgFigure->Picture();
    image = QImage(cFigureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int cells = int(std::size(cFunctions));
    // Five cells on 300 pixels are 60 wide each, with note centres at x = 30, 90, 150, 210 and
    // 270, and y = 32.
    const double cell = double(cFigureSize.width()) / cells;
    for (int i = 0; i < cells; ++i)
    {
        const QPointF at(cell * i + cell / 2.0, cFigureSize.height() / 2.0);
        const QColor noteColor = i == cChangeColorItem ? ToQColor(color) : QColor(Qt::black);
        // Measured first, then drawn centred on the cell.
        const QRectF measured = DrawAttachBranchFromABCText_Canvas_VCentered(
            p, QStringLiteral("5"), QString(), Qt::transparent, nssNormal, false, cFigureNoteScale, at);
        // The drawing call takes the left edge and the vertical centre, so half the measured width
        // is taken off: a note 20 wide centred at 90 starts at 80.
        const QPointF left(at.x() - measured.width() / 2.0, at.y());
        const QRectF note = DrawAttachBranchFromABCText_Canvas_VCentered(p, QStringLiteral("5"), QString(), noteColor,
                                                                         nssNormal, false, cFigureNoteScale, left);
        if (i == cChangeColorItem || note.isEmpty())
            continue;
        // The mark is a square around the note's larger dimension with 5 pixels on either side: a
        // note of 12 by 20 gets a side of 30.
        const double side = std::max(note.width(), note.height()) + 10.0;
        const QRectF mark(note.center().x() - side / 2.0, note.center().y() - side / 2.0, side, side);
        // Filled marks are painted over the note without an outline, at alpha 128, so the note
        // stays visible through them.
        const bool bFilled = i == 1 || i == 3;
        p.setPen(bFilled ? Qt::NoPen : QPen(ToQColor(color), 2.0));
        p.setBrush(bFilled ? QBrush(ToQColor(WithAlpha(color, 128))) : QBrush(Qt::NoBrush));
        if (i <= 1)
            p.drawEllipse(mark);
        else
            p.drawRect(mark);
    }
    // Ends painting on the image before the box is asked to show it; the painter would otherwise
    // stay active on it until the method returns.
    p.end();
    imgFigure->update();
}

TrecZvk4RepeatLast<TrecFormInfo_AddAnnotation>& AddAnnotation_Last()
{
    // Created on the first call and then the same object for the rest of the run, which is what
    // lets one confirmation be seen by the next execution.
    static TrecZvk4RepeatLast<TrecFormInfo_AddAnnotation> last;
    return last;
}

bool ExecuteAddAnnotation(TrecFormInfo_AddAnnotation& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TFormZvk6AddAnnotation>(AInfo, bForLastOperation, AddAnnotation_Last(),
                                                                AParent);
}
