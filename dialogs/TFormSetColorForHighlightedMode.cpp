/*
 * Edits a working copy of the highlighted mode's colours, tmpInfo, with one row of controls and
 * one sample per score element type. The named-colour picker, the colour box and the H, S, L spins
 * end in SetRowColor, which stores the colour and calls Refresh. Refresh is the way back: it sets
 * the controls from tmpInfo with their signals blocked, so showing a value does not count as
 * editing it. GetInfoFromHMI hands the copy out, while ApplyClicked puts it into the current
 * application options with the dialog still open.
 */
#include "dialogs/TFormSetColorForHighlightedMode.h"

#include "dialogs/TFormSelectColor.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "platform/IGPPen.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace
{

// Row i starts at RowTop + RowStep * i, so row 3 is at y = 182. The controls, the content height
// and the samples all use this spacing.
constexpr int RowTop = 62;
constexpr int RowStep = 40;
constexpr int RowHeight = 24;
constexpr int NameWidth = 100;
// The range deliberately goes past the usable 0..239 at both ends. A step of 5 down from 0 or up
// from 235 is then accepted by the spin, and SpinChanged can see it and wrap.
constexpr int SpinMin = -10;
constexpr int SpinMax = 255;
constexpr int SpinStep = 5;
// Rows 6..14 follow a subdivision switch; the first six are the main elements.
constexpr int MainRowCount = 6;

const QString SampleText = QStringLiteral("我们123█");
constexpr int SampleFontHeight = 24;

constexpr int FormMargin = 8;
constexpr int ButtonWidth = 104;
constexpr int ButtonHeight = 28;
constexpr int SamplesLeft = 560;
constexpr int SamplesWidth = 190;
constexpr int ContentWidth = SamplesLeft + SamplesWidth + 8;

QString RowName(const char* AControl, int ARow)
{
    return QString::fromLatin1(AControl) + QLatin1Char('_') + QString::number(ARow);
}

QSpinBox* MakeHSLSpin(QWidget* AParent, const char* AControl, int ARow, int AX)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(RowName(AControl, ARow));
    spin->setRange(SpinMin, SpinMax);
    spin->setSingleStep(SpinStep);
    spin->setGeometry(AX, RowTop + RowStep * ARow, 56, RowHeight);
    return spin;
}

} // namespace

TFormSetColorForHighlightedMode::TFormSetColorForHighlightedMode(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("多彩模式配色"));
    sbxRows = new QScrollArea(this);
    sbxRows->setObjectName(QStringLiteral("sbxRows"));
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it. Its fixed size is what scrolls when the visible box is smaller.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pnlRows"));
    content->setFixedSize(ContentWidth, RowTop + RowStep * ScoreElementTypeCount);
    // The x positions repeat those given to MakeHSLSpin in BuildRow; move a heading and its spins
    // together.
    for (const auto& [caption, x] : {std::pair{"H", 372}, std::pair{"S", 432}, std::pair{"L", 492}})
    {
        QLabel* l = MakeLabel(content, QStringLiteral("lbl") + QLatin1String(caption), QLatin1String(caption),
                              QRect(x, RowTop - 24, 56, 20));
        l->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < ScoreElementTypeCount; ++i)
        BuildRow(content, i);
    pbxSamples = new QWidget(content);
    pbxSamples->setObjectName(QStringLiteral("pbxSamples"));
    // Sample i is painted at y = 10 + 40 * i inside this widget, which starts at 50 in the
    // content. Sample 2 is therefore at 140, next to its row at 142.
    pbxSamples->setGeometry(SamplesLeft, RowTop - 12, SamplesWidth, RowStep * ScoreElementTypeCount);
    // A plain QWidget is enough for the samples, since the form paints it from its event filter.
    pbxSamples->installEventFilter(this);
    sbxRows->setWidget(content);

    // The buttons and the switch group are created with empty rectangles; SetSmall gives them
    // their places.
    btnOK = MakePlacedButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"), QRect());
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = MakePlacedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"), QRect());
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnApply = MakePlacedButton(this, QStringLiteral("btnApply"), QStringLiteral("应用"), QRect());
    connect(btnApply, &QPushButton::clicked, this, &TFormSetColorForHighlightedMode::ApplyClicked);
    btnSize = MakePlacedButton(this, QStringLiteral("btnSize"), QStringLiteral("<< 缩小"), QRect());
    connect(btnSize, &QPushButton::clicked, this, [this] { SetSmall(!FbSmall); });

    gbXiFen = MakeGroup(this, QStringLiteral("gbXiFen"), QString(), QRect());
    // Captions and object names are parallel arrays in the order title, melody, lyric, part.
    // Refresh uses the same order for its own arrays.
    const std::pair<QCheckBox**, const char*> switches[] = {
        {&cbXiFen_TitleBlock, "细分标题"}, {&cbXiFen_Melody, "细分旋律"},
        {&cbXiFen_Lyric, "细分歌词"},      {&cbXiFen_Part, "细分声部"}};
    const char* names[] = {"cbXiFen_TitleBlock", "cbXiFen_Melody", "cbXiFen_Lyric", "cbXiFen_Part"};
    for (int k = 0; k < 4; ++k)
    {
        *switches[k].first = MakeCaptioned<QCheckBox>(gbXiFen, QString::fromLatin1(names[k]),
                                                      QString::fromUtf8(switches[k].second),
                                                      QRect(10, 10 + 26 * k, ButtonWidth - 14, 22));
        connect(*switches[k].first, &QCheckBox::clicked, this, &TFormSetColorForHighlightedMode::XiFenClicked);
    }
    // Comes last because it positions the scroll area, the four buttons and the switch group, all
    // of which must exist by now.
    SetSmall(false);
}

void TFormSetColorForHighlightedMode::BuildRow(QWidget* AParent, int ARow)
{
    // The row number is captured by value in the handlers below, so each control knows which
    // colour it changes.
    TRow& row = FRows[ARow];
    const int top = RowTop + RowStep * ARow;
    row.lblName = MakeLabel(AParent, RowName("lblName", ARow), QString(), QRect(0, top, NameWidth, RowHeight));
    row.lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (ARow < MainRowCount)
    {
        QFont bold = row.lblName->font();
        bold.setBold(true);
        row.lblName->setFont(bold);
    }
    row.edtHex = new QLineEdit(AParent);
    row.edtHex->setObjectName(RowName("edtColor", ARow));
    row.edtHex->setGeometry(NameWidth + 8, top, 70, RowHeight);
    row.btnNamed = MakePlacedButton(AParent, RowName("btnSelectColor", ARow), QStringLiteral("…"),
                                    QRect(NameWidth + 82, top, 28, RowHeight));
    connect(row.btnNamed, &QPushButton::clicked, this, [this, ARow] { NamedColorClicked(ARow); });
    row.cbxColor = new TQXColorBox(AParent, false, true, 0);
    row.cbxColor->setObjectName(RowName("cbxColor", ARow));
    row.cbxColor->setMaxVisibleItems(32);
    row.cbxColor->setGeometry(NameWidth + 114, top, 150, RowHeight);
    // The automatic flag is required by MyGetColor but not used.
    connect(row.cbxColor, &TQXColorBox::ColorChanged, this, [this, ARow] {
        bool bAuto = false;
        SetRowColor(ARow, TQXGDIPlusCommon::VCLColorToGPColor(FRows[ARow].cbxColor->MyGetColor(bAuto)));
    });
    row.seH = MakeHSLSpin(AParent, "seH", ARow, 372);
    row.seS = MakeHSLSpin(AParent, "seS", ARow, 432);
    row.seL = MakeHSLSpin(AParent, "seL", ARow, 492);
    // The spin is passed along as well, since SpinChanged has to know which of the three may need
    // wrapping.
    for (QSpinBox* spin : {row.seH, row.seS, row.seL})
        connect(spin, &QSpinBox::valueChanged, this, [this, ARow, spin] { SpinChanged(ARow, spin); });
}

void TFormSetColorForHighlightedMode::SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_Color& AInfo)
{
    // The copy is taken before anything is shown, as Refresh reads tmpInfo only. The captions are
    // set here because Refresh does not touch them.
    tmpInfo = AInfo;
    for (int i = 0; i < ScoreElementTypeCount; ++i)
        FRows[i].lblName->setText(tmpInfo.HighlightedMode_ScoreElementTypeArray_Name[i]);
    Refresh();
}

void TFormSetColorForHighlightedMode::GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_Color& AInfo) const
{
    // No control is read: every change made through SetRowColor or XiFenClicked is already in the
    // copy.
    AInfo = tmpInfo;
}

void TFormSetColorForHighlightedMode::Refresh()
{
    const bool xiFen[4] = {tmpInfo.HighlightedMode_GetXiFen_TitleBlock(), tmpInfo.HighlightedMode_GetXiFen_Melody(),
                           tmpInfo.HighlightedMode_GetXiFen_Lyric(), tmpInfo.HighlightedMode_GetXiFen_Part()};
    for (int i = 0; i < ScoreElementTypeCount; ++i)
    {
        TRow& row = FRows[i];
        const TGPColor color = tmpInfo.HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode(i));
        int h = 0, s = 0, l = 0;
        // The spins show what RGB2HSL derives from the stored colour, not the numbers last
        // entered, so a spin the user did not touch can move as well.
        TQXGDIPlusCommon::RGB2HSL(GPColorRed(color), GPColorGreen(color), GPColorBlue(color), h, s, l);
        {
            // Without the blockers, setting a spin would call SpinChanged, which calls SetRowColor
            // and so comes back here, with the row's spins only partly updated. The inner block
            // ends the blocking before the rest of the row is handled.
            const QSignalBlocker b1(row.edtHex), b2(row.cbxColor), b3(row.seH), b4(row.seS), b5(row.seL);
            row.edtHex->setText(TQXGDIPlusCommon::GPColorToHexStr(color, false, false));
            row.cbxColor->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(color));
            row.seH->setValue(h);
            row.seS->setValue(s);
            row.seL->setValue(l);
        }
        // The six main rows stay enabled. Row 6 follows the title switch, 7 to 9 melody, 10 and 11
        // lyric, and 12 onwards part; row 8, for example, is usable only while xiFen[1] is true.
        // Disabled rows still show their colour.
        bool bEnabled = true;
        if (i == 6)
            bEnabled = xiFen[0];
        else if (i >= 7 && i <= 9)
            bEnabled = xiFen[1];
        else if (i >= 10 && i <= 11)
            bEnabled = xiFen[2];
        else if (i >= 12)
            bEnabled = xiFen[3];
        for (QWidget* w : std::initializer_list<QWidget*>{row.lblName, row.edtHex, row.btnNamed, row.cbxColor,
                                                          row.seH, row.seS, row.seL})
            w->setEnabled(bEnabled);
    }
    QCheckBox* boxes[4] = {cbXiFen_TitleBlock, cbXiFen_Melody, cbXiFen_Lyric, cbXiFen_Part};
    for (int k = 0; k < 4; ++k)
    {
        const QSignalBlocker b(boxes[k]);
        boxes[k]->setChecked(xiFen[k]);
    }
    // Each refresh repaints the samples, whose text and background colours both come from tmpInfo.
    pbxSamples->update();
}

void TFormSetColorForHighlightedMode::SetRowColor(int ARow, TGPColor AColor)
{
    // Everything is refreshed, not just this row, because the colour may be the background on
    // which all the samples stand.
    tmpInfo.HighlightedMode_SetColor(TZvk5ScoreElementTypeForHilightedMode(ARow), AColor);
    Refresh();
}

void TFormSetColorForHighlightedMode::HexEntered(int ARow)
{
    SetRowColor(ARow, TQXGDIPlusCommon::HexStrToGPColor(FRows[ARow].edtHex->text()));
}

bool TFormSetColorForHighlightedMode::ReadScreenPixel(const QPoint& AGlobalPos, TGPColor& AColor)
{
    QScreen* screen = QGuiApplication::screenAt(AGlobalPos);
    if (!screen)
        return false;
    // The grab counts from the screen's own corner, while the position is global. On a screen that
    // starts at x = 1920, a global x of 2000 becomes 80.
    const QPoint local = AGlobalPos - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1)
        return false;
    // The top byte is set to full opacity whatever the grab delivered; only red, green and blue
    // are kept. AColor is written only on success.
    AColor = 0xFF000000u | (pixel.pixel(0, 0) & 0x00FFFFFFu);
    return true;
}

void TFormSetColorForHighlightedMode::PickScreenPixel(int ARow)
{
    TGPColor color = 0;
    if (ReadScreenPixel(QCursor::pos(), color))
        SetRowColor(ARow, color);
}

void TFormSetColorForHighlightedMode::NamedColorClicked(int ARow)
{
    // The current background goes along so that the named colours are seen as they would look in
    // use, and the row's own colour starts as the selection. If the picker is cancelled, the row
    // stays unchanged.
    TrecZvk4FormInfo_SelectColor info;
    info.Color_BackGnd = tmpInfo.HighlightedMode_GetColor(setBackGnd);
    info.Color_Selected = tmpInfo.HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode(ARow));
    if (ExecuteSelectColorByRecord(info, this))
        SetRowColor(ARow, info.Color_Selected);
}

void TFormSetColorForHighlightedMode::SpinChanged(int ARow, QSpinBox* ASpin)
{
    // The spins wrap: 240 and above to 0, below 0 to 235.
    if (ASpin->value() >= 240 || ASpin->value() < 0)
    {
        // Blocked so that the corrected value does not enter this method a second time. Stepping
        // down from 0 arrives as -5 and becomes 235; a typed 250 becomes 0.
        const QSignalBlocker b(ASpin);
        ASpin->setValue(ASpin->value() >= 240 ? 0 : 235);
    }
    // The three spins are read only after the wrap, so the conversion gets values in 0..239. The
    // result is stored fully opaque, and SetRowColor then sets the row's controls from it.
    const TRow& row = FRows[ARow];
    int r = 0, g = 0, b = 0;
    TQXGDIPlusCommon::HSL2RGB(row.seH->value(), row.seS->value(), row.seL->value(), r, g, b);
    SetRowColor(ARow, MakeGPColor(255, std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)));
}

void TFormSetColorForHighlightedMode::XiFenClicked()
{
    // All four switches are written whichever was clicked, so one handler serves them all. Refresh
    // then enables or disables the rows that depend on them and shows their colours again.
    tmpInfo.HighlightedMode_SetXiFen_TitleBlock(cbXiFen_TitleBlock->isChecked());
    tmpInfo.HighlightedMode_SetXiFen_Melody(cbXiFen_Melody->isChecked());
    tmpInfo.HighlightedMode_SetXiFen_Lyric(cbXiFen_Lyric->isChecked());
    tmpInfo.HighlightedMode_SetXiFen_Part(cbXiFen_Part->isChecked());
    Refresh();
}

void TFormSetColorForHighlightedMode::ApplyClicked()
{
    // The options receive a copy, so later edits in the dialog do not reach them until the next
    // Apply. The redraw is skipped when there is no host.
    ApplicationOptions_Current().Page.Color = tmpInfo;
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->Redraw(false);
}

void TFormSetColorForHighlightedMode::SetSmall(bool bSmall)
{
    FbSmall = bSmall;
    // Only the visible box changes size. The rows inside keep their layout and are scrolled, so no
    // row control has to be moved.
    const QSize box = bSmall ? SmallBox : LargeBox;
    sbxRows->setGeometry(FormMargin, FormMargin, box.width(), box.height());
    btnSize->setText(bSmall ? QStringLiteral("还原 >>") : QStringLiteral("<< 缩小"));
    const int x = FormMargin + box.width() + FormMargin;
    // The buttons land at y = 8, 42, 76 and 110, which leaves y at 144 and, after the gap of 10,
    // puts the switch group at 154.
    int y = FormMargin;
    for (QPushButton* b : {btnOK, btnCancel, btnApply, btnSize})
    {
        b->setGeometry(x, y, ButtonWidth, ButtonHeight);
        y += ButtonHeight + 6;
    }
    y += 10;
    gbXiFen->setGeometry(x, y, ButtonWidth, 10 + 26 * 4 + 6);
    // QRect::bottom is the last row inside the rectangle, hence the + 1. The group ends at 274, so
    // even with a low box the form is at least 274 + 8 = 282 high and the switches stay visible.
    const int height = std::max(FormMargin + box.height(), gbXiFen->geometry().bottom() + 1) + FormMargin;
    setFixedSize(x + ButtonWidth + FormMargin, height);
}

QImage TFormSetColorForHighlightedMode::DrawPaintBox() const
{
    // Uses the same PaintTo as the widget, so the image and the screen share one drawing routine.
    QImage image(pbxSamples->size(), QImage::Format_ARGB32_Premultiplied);
    PaintTo(&image);
    return image;
}

void TFormSetColorForHighlightedMode::PaintTo(QPaintDevice* ADevice) const
{
    QPainter painter(ADevice);
    painter.fillRect(QRect(QPoint(0, 0), pbxSamples->size()),
                     GPColorToQColor(tmpInfo.HighlightedMode_GetColor(setBackGnd)));
    // The sample font is SampleFontHeight pixels high on this device, given in points: the text
    // routine takes a font of a point size.
    QFont font = painter.font();
    // At 96 dots per inch, 24 pixels become 24 * 72 / 96 = 18 points. The lower limit of 1
    // prevents a division by zero on a device that reports no resolution.
    font.setPointSizeF(SampleFontHeight * 72.0 / std::max(ADevice->logicalDpiY(), 1));
    painter.setFont(font);
    for (int i = 0; i < ScoreElementTypeCount; ++i)
        TQXGDIPlusText::DrawStringAtLT_FromVcl(
            &painter, tmpInfo.HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode(i)), SampleText,
            TGPPoint(8, 10 + RowStep * i));
}

int TFormSetColorForHighlightedMode::HexEditRow(QObject* AObject) const
{
    for (int i = 0; i < ScoreElementTypeCount; ++i)
        if (FRows[i].edtHex == AObject)
            return i;
    return -1;
}

bool TFormSetColorForHighlightedMode::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Qt allows painting on a widget only during its paint event, so the drawing is done here.
    // Returning true ends the event, and the widget's own paint handler does not run.
    if (AWatched == pbxSamples && AEvent->type() == QEvent::Paint)
    {
        PaintTo(pbxSamples);
        return true;
    }
    if (AEvent->type() == QEvent::KeyPress)
    {
        // Enter in a hex edit takes its text, F1 the screen pixel under the mouse.
        const int row = HexEditRow(AWatched);
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (row >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter))
        {
            HexEntered(row);
            return true;
        }
        if (row >= 0 && key == Qt::Key_F1)
        {
            PickScreenPixel(row);
            return true;
        }
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool ExecuteSetColorForHilighlightedMode(TrecZvk4ApplicationOptions_Page_Color& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormSetColorForHighlightedMode>(AInfo, AParent);
}
