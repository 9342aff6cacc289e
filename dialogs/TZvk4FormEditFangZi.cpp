/*
 * Lets the user edit a volta's label, vertical offset and the way it continues over a line break.
 * The record is loaded into the controls, a change in them redraws both pictures, and the same
 * read-back serves the previews and the final result. The continuation picture is a strip of
 * twelve cells, painted once from real volta symbols and then copied out by cell. The values of
 * the two continue types double as radio item indexes and as the cell's position, so the enums,
 * the item lists and the strip must keep one order.
 */
#include "dialogs/TZvk4FormEditFangZi.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void TrecZvk4FormInfo_EditFangZi::SetToDefault()
{
    EditType = setAdd;
    AFangZiTextInfo.SetToDefault();
}

QString TrecZvk4FormInfo_EditFangZi::GetABCText() const
{
    return GetABCTextFromInfo(AFangZiTextInfo);
}

// Replaces the whole text record, label, offset and continuation together; EditType is not
// touched.
void TrecZvk4FormInfo_EditFangZi::InitializeFromABCText(const QString& ABCText)
{
    AFangZiTextInfo = GetInfoFromABCText(ABCText);
}

namespace
{

// A cell: two line pieces of four measures each around a line break; the volta starts in the
// second measure of the first piece and ends in the third measure of the second.
constexpr int cMeasureWidth = 28;
constexpr int cLeftLineStart = 6;
// 6 + 4 x 28 = 118, which leaves 8 pixels up to the second piece at 126 for the line break.
constexpr int cLeftLineEnd = cLeftLineStart + 4 * cMeasureWidth;
constexpr int cRightLineStart = 126;
constexpr int cBarTop = 36;
constexpr int cBarBottom = 54;
// 6 + 28 = 34, the barline between the first and second measures.
constexpr int cVoltaStart = cLeftLineStart + cMeasureWidth;
// 126 + 3 x 28 = 210, the end of the second piece's third measure.
constexpr int cVoltaEnd = cRightLineStart + 3 * cMeasureWidth;

// The part drawn into a transparent image of its own, then put with its box's left at AX.
void PutVoltaPart(QPainter& ACell, TZvk4SymbolFangZi& APart, int AX, int ATop)
{
    QImage part(cFangZiContinueCellWidth, cFangZiContinueCellHeight, QImage::Format_ARGB32_Premultiplied);
    // Transparent, so that laying the right part over the cell does not wipe out the left part
    // already there.
    part.fill(Qt::transparent);
    const QRect placed = DrawSymbolToBitmap_Centered(part, APart, 0xFF000000u, 1.0f);
    // An empty box means that nothing was drawn, so there is no position to align.
    if (placed.isEmpty())
        return;
    // Shifting the image by the box's own corner cancels the centring. With the box at 80 and AX
    // at 34 the image goes to x = -46, and the box lands on 34.
    ACell.drawImage(QPoint(AX - placed.left(), ATop - placed.top()), part);
}

// Paints the cells from top to bottom, the left type in the outer loop and the right type in the
// inner one, which gives rows 0 to 11. The strip is 244 pixels wide and 12 x 61 = 732 high.
QImage MakeContinuePicture()
{
    QImage picture(cFangZiContinueCellWidth, 12 * cFangZiContinueCellHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // Volta lengths are given in millimetres while the cell is laid out in pixels, so the lengths
    // below are multiplied by this factor.
    const float mmPerPixel = TZvk4HMICommon::Pixel2mm(1000) / 1000.0f;
    for (int l = 0; l < 3; ++l)
        for (int r = 0; r < 4; ++r)
        {
            const int y0 = (4 * l + r) * cFangZiContinueCellHeight;
            QPainter p(&picture);
            p.translate(0, y0);
            // The clip is in the translated coordinates, so it must follow translate; it keeps a
            // part that is too tall out of the neighbouring cells.
            p.setClipRect(0, 0, cFangZiContinueCellWidth, cFangZiContinueCellHeight);
            // One measure ends at 62, two at 90, and running to the line's end gives 118: lengths
            // of 28, 56 and 84 pixels.
            const int leftEnd = l == fzctlOneMeasure   ? cVoltaStart + cMeasureWidth
                                : l == fzctlTwoMeasure ? cVoltaStart + 2 * cMeasureWidth
                                                       : cLeftLineEnd;
            auto left = TZvk4SymbolFangZi::Create_Left(float(leftEnd - cVoltaStart) * mmPerPixel,
                                                       QStringLiteral("1."), 0.0f);
            PutVoltaPart(p, *left, cVoltaStart, 8);
            // With no continuation the second piece keeps its barlines and notes but gets no
            // bracket.
            if (r != fzctrNone)
            {
                // The right part is measured back from its fixed end: it starts at 182 for one
                // measure, 154 for two, and 126 when it begins with the line.
                const int rightStart = r == fzctrOneMeasure   ? cVoltaEnd - cMeasureWidth
                                       : r == fzctrTwoMeasure ? cVoltaEnd - 2 * cMeasureWidth
                                                              : cRightLineStart;
                // The 2 pixels match the shift of the second piece's barlines, so the bracket ends
                // at 208, exactly on the third one.
                auto right = TZvk4SymbolFangZi::Create_Right(float(cVoltaEnd - 2 - rightStart) * mmPerPixel, 0.0f);
                PutVoltaPart(p, *right, rightStart, 8);
            }

            // The line break between the pieces, then their barlines and notes.
            p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1, Qt::DashLine));
            // (118 + 126) / 2 = 122, the middle of the gap.
            const int breakX = (cLeftLineEnd + cRightLineStart) / 2;
            p.drawLine(breakX, 4, breakX, cFangZiContinueCellHeight - 4);
            p.setPen(QPen(Qt::black, 1));
            for (int m = 0; m <= 4; ++m)
                p.drawLine(cLeftLineStart + m * cMeasureWidth, cBarTop, cLeftLineStart + m * cMeasureWidth, cBarBottom);
            // Counts from 1, unlike the loop above: the second piece has no barline at its left
            // edge.
            for (int m = 1; m <= 4; ++m)
                p.drawLine(cRightLineStart + m * cMeasureWidth - 2, cBarTop, cRightLineStart + m * cMeasureWidth - 2,
                           cBarBottom);
            p.setBrush(Qt::black);
            for (int m = 0; m < 4; ++m)
            {
                p.drawEllipse(QPoint(cLeftLineStart + m * cMeasureWidth + cMeasureWidth / 2, 46), 2, 2);
                p.drawEllipse(QPoint(cRightLineStart + m * cMeasureWidth + cMeasureWidth / 2 - 2, 46), 2, 2);
            }
        }
    return picture;
}

// The order is that of the enum values, since SetHMIFromInfo casts the type straight to an item
// index and GetInfoFromHMI casts it back.
const QStringList cLeftItems{QStringLiteral("延续到行末"), QStringLiteral("延续一个小节"),
                             QStringLiteral("延续两个小节")};
// Four items, which is why the strip has four cells for one left type; "无" is item 3.
const QStringList cRightItems{QStringLiteral("延续到行首"), QStringLiteral("延续一个小节"),
                              QStringLiteral("延续两个小节"), QStringLiteral("无")};
const QStringList cTips{
    QStringLiteral("房子添加之后，可以修改和删除："),
    QStringLiteral("(1)  (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在"),
    QStringLiteral("此对话框当中可以对房子进行修改和删除。"),
    QStringLiteral("(2) 在扩展模式下，点击房子，按上下方向键可以调整其垂直位置。"),
    QStringLiteral("(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子。"),
    QStringLiteral("这里的房子，指的是标准房子。另有特殊房子。当标准房子无法满足要求时，可以"),
    QStringLiteral("使用特殊房子。")};

} // namespace

const QImage& FangZiContinuePicture()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and reopening the dialog costs no new drawing.
    static const QImage picture = MakeContinuePicture();
    return picture;
}

TZvk4FormEditFangZi::TZvk4FormEditFangZi(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加房子"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;

    auto* gbText = MakeGroup(this, QStringLiteral("gbText"), QStringLiteral("内部文字"), QRect());
    // Both callbacks use members that are filled in later: TextChoice is set just after this call
    // returns, and the radio groups and images follow further down. Neither may run before the
    // constructor is done. The first also updates the custom box, the second just redraws.
    TextChoice = std::make_unique<TZvk4VoltaTextChoice>(
        gbText,
        [this]
        {
            UpdateCustomEnabled();
            DrawPreview();
        },
        [this] { DrawPreview(); });
    column->addWidget(gbText);

    auto* gbOffset = MakeGroup(this, QStringLiteral("gbOffsetY"), QStringLiteral("垂直位置"), QRect());
    auto* offsetRow = new QHBoxLayout(gbOffset);
    auto* offsetLabel = new QLabel(QStringLiteral("附加偏移(系数)："), gbOffset);
    offsetLabel->setObjectName(QStringLiteral("ledExtraOffsetY_Label"));
    ledExtraOffsetY = new QLineEdit(gbOffset);
    ledExtraOffsetY->setObjectName(QStringLiteral("ledExtraOffsetY"));
    ledExtraOffsetY->setFixedWidth(70);
    offsetLabel->setBuddy(ledExtraOffsetY);
    udExtraOffsetY =
        new TQXUpDown(gbOffset, QStringLiteral("udExtraOffsetY"), ledExtraOffsetY, 0.05, 2, -9999.9, 9999.9, false);
    udExtraOffsetY->setFixedSize(17, 22);
    offsetRow->addWidget(offsetLabel);
    offsetRow->addWidget(ledExtraOffsetY);
    offsetRow->addWidget(udExtraOffsetY);
    offsetRow->addStretch();
    // DrawPreview uses rgContinueLeft, rgContinueRight and both images, which do not exist yet at
    // this point, so the constructor must not write to the field after this connection until they
    // do.
    connect(ledExtraOffsetY, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    column->addWidget(gbOffset);

    auto* gbContinue = MakeGroup(this, QStringLiteral("gbContinue"), QStringLiteral("折行处理"), QRect());
    auto* continueGrid = new QGridLayout(gbContinue);
    rgContinueLeft = new TQXRadioGroup(gbContinue, QStringLiteral("rgContinueLeft"), QStringLiteral("左半边："),
                                       cLeftItems, 1, QRect());
    rgContinueRight = new TQXRadioGroup(gbContinue, QStringLiteral("rgContinueRight"), QStringLiteral("右半边："),
                                        cRightItems, 1, QRect());
    imgContinue = new TQXImageBox(gbContinue, QStringLiteral("imgContinue"),
                                  QRect(0, 0, cFangZiContinueCellWidth, cFangZiContinueCellHeight));
    imgContinue->setFixedSize(cFangZiContinueCellWidth, cFangZiContinueCellHeight);
    continueGrid->addWidget(rgContinueLeft, 0, 0);
    continueGrid->addWidget(rgContinueRight, 0, 1);
    continueGrid->addWidget(imgContinue, 1, 0, 1, 2, Qt::AlignHCenter);
    connect(rgContinueLeft, &TQXRadioGroup::Clicked, this, [this] { DrawPreview(); });
    connect(rgContinueRight, &TQXRadioGroup::Clicked, this, [this] { DrawPreview(); });
    column->addWidget(gbContinue);
    top->addLayout(column);

    auto* right = new QVBoxLayout;
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 300, 90));
    imgPreview->setFixedSize(300, 90);
    right->addWidget(imgPreview);
    auto* gbTips = MakeTipsGroup(this, QStringLiteral("说明"), cTips.join(QLatin1Char('\n')), &memTips);
    memTips->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    right->addWidget(gbTips, 1);
    top->addLayout(right, 1);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    buttons->addWidget(btnPreview);
    buttons->addStretch();
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);
    // Comes last because the size hint counts the controls laid out so far; the width is fixed and
    // the height follows the content.
    resize(760, sizeHint().height());
}

// The custom text box can be used just while the custom choice is ticked.
void TZvk4FormEditFangZi::UpdateCustomEnabled()
{
    TextChoice->cbbCustomText->setEnabled(TextChoice->CustomChecked());
}

void TZvk4FormEditFangZi::SetHMIFromInfo(const TrecZvk4FormInfo_EditFangZi& AInfo)
{
    switch (AInfo.EditType)
    {
    case setAdd: setWindowTitle(QStringLiteral("添加房子")); break;
    case setChange: setWindowTitle(QStringLiteral("修改房子")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除房子")); break;
    }
    const TrecZvk4FangZiTextInfo& info = AInfo.AFangZiTextInfo;
    // Must come before UpdateCustomEnabled, which asks the choice control what is now ticked.
    TextChoice->SetText(info.RealText);
    UpdateCustomEnabled();
    // A changed text fires textChanged and so a redraw, while the two groups below still hold
    // their earlier items. The read-back therefore has to cope with groups that have not been set
    // yet.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledExtraOffsetY, info.ExtraYOffset, 2);
    rgContinueLeft->SetItemIndex(int(info.ContinueType_Left));
    rgContinueRight->SetItemIndex(int(info.ContinueType_Right));
}

// Fills in the text record and leaves EditType alone. It is also called on a scratch record for
// each preview, so it must not change the controls.
void TZvk4FormEditFangZi::GetInfoFromHMI(TrecZvk4FormInfo_EditFangZi& AInfo) const
{
    TrecZvk4FangZiTextInfo& info = AInfo.AFangZiTextInfo;
    info.RealText = TextChoice->Text();
    info.ExtraYOffset = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledExtraOffsetY, 0.0f);
    // With no item ticked the index is below zero; it is raised to 0, "延续到行末", before the cast, so
    // the enum does not get a negative value.
    info.ContinueType_Left = TZvk4FangZiContinueType_Left(std::max(0, rgContinueLeft->ItemIndex()));
    info.ContinueType_Right = TZvk4FangZiContinueType_Right(std::max(0, rgContinueRight->ItemIndex()));
}

// Copies one cell of the shared strip. Left item 1 with right item 2 is cell 4 x 1 + 2 = 6, taken
// from y = 6 x 61 = 366.
void TZvk4FormEditFangZi::DrawContinuePicture()
{
    TZvk4HMICommon::ClearImage(imgContinue);
    const int cell = 4 * std::max(0, rgContinueLeft->ItemIndex()) + std::max(0, rgContinueRight->ItemIndex());
    QPainter p(&imgContinue->Picture());
    p.drawImage(QPoint(0, 0), FangZiContinuePicture(),
                QRect(0, cell * cFangZiContinueCellHeight, cFangZiContinueCellWidth, cFangZiContinueCellHeight));
    // Painting on the picture is finished before the widget is asked to repaint from it.
    p.end();
    imgContinue->update();
}

// Redraws both pictures from the current controls. The volta is built from the record's ABC text,
// so the label, offset and continuation pass through the same text form that the record hands out.
void TZvk4FormEditFangZi::DrawPreview()
{
    DrawContinuePicture();
    TZvk4HMICommon::ClearImage(imgPreview);
    TrecZvk4FormInfo_EditFangZi info;
    GetInfoFromHMI(info);
    TrecZvk4SymbolFangZi rec;
    rec.SetToDefault();
    // 70 percent of the image width, 210 of its 300 pixels, converted to millimetres; this length
    // belongs to the preview and is not read from the record.
    rec.FangZiLength = 0.7f * TZvk4HMICommon::Pixel2mm(imgPreview->width());
    rec.Text_ABC = info.GetABCText();
    TZvk4SymbolFangZi volta(rec);
    DrawSymbolToImage(imgPreview->Picture(), &volta, false, 1.0f, false);
    imgPreview->update();
}

bool ExecuteEditFangZi(TrecZvk4FormInfo_EditFangZi& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditFangZi>(AInfo, AParent);
}
