/*
 * Lets the user set the style of beat strokes, with a small figure that shows the chosen colour.
 * SetHMIFromInfo puts a record into the controls and DataFromHMI builds one back from them;
 * closing the dialog and the foot's callback to the dialog host both use that same reading. How
 * the dialog ended is kept apart in FAction, which starts as OK and is overwritten by the buttons
 * that mean something else. GetInfoFromHMI joins the two into the caller's record.
 */
#include "dialogs/TFormAddBeatDrawing.h"

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace
{

// The position is the value: the combo index is cast to TBeatDrawingDivideType, so reordering the
// captions would change what a choice means.
const char* const cDivideTypes[] = {"音符", "半拍", "整拍", "小节"};
// Here too the position is the value, kept as a plain index.
const char* const cArrowStyles[] = {"每个音符", "前半拍和后半拍", "仅后半拍", "仅前半拍", "无", "仅末尾"};

// Used for the box and for the image drawn into it, so the two keep the same size.
constexpr QSize cFigureSize(240, 110);

QComboBox* Combo(QWidget* AParent, const QString& AName, std::initializer_list<const char*> AItems)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(AName);
    for (const char* item : AItems)
        box->addItem(QString::fromUtf8(item));
    return box;
}

// Alpha is not carried over: the three-argument QColor is opaque, so a colour of 0 comes out as
// solid black.
QColor ToQColor(TGPColor AColor)
{
    return QColor(GPColorRed(AColor), GPColorGreen(AColor), GPColorBlue(AColor));
}

} // namespace

void AddBeatDrawing_DataSetToDefault(TrecFormInfo_AddBeatDrawing& AInfo)
{
    AInfo.SetToDefault();
}

// Builds and connects the controls; the record's values come later through SetHMIFromInfo. The
// order matters: each up-down takes its edit, so the edits are made first, and the colour box must
// exist before its signal is connected.
TFormAddBeatDrawing::TFormAddBeatDrawing(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加划拍符号"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* gbStyle = MakeGroup(this, QStringLiteral("gbStyle"), QString(), QRect());
    auto* style = new QGridLayout(gbStyle);
    ledPosY = MakeEdit(gbStyle, QStringLiteral("ledPosY"), 60);
    ledSize = MakeEdit(gbStyle, QStringLiteral("ledSize"), 60);
    UpDownPosY = new TQXUpDown(gbStyle, QStringLiteral("UpDownPosY"), ledPosY, 0.5, 1, -9999.9, 9999.9, false);
    UpDownSize = new TQXUpDown(gbStyle, QStringLiteral("UpDownSize"), ledSize, 0.5, 1, -9999.9, 9999.9, false);
    cbbDivideType = Combo(gbStyle, QStringLiteral("cbbDivideType"), {cDivideTypes[0], cDivideTypes[1],
                                                                      cDivideTypes[2], cDivideTypes[3]});
    cbbArrowStyle = Combo(gbStyle, QStringLiteral("cbbArrowStyle"),
                          {cArrowStyles[0], cArrowStyles[1], cArrowStyles[2], cArrowStyles[3], cArrowStyles[4],
                           cArrowStyles[5]});
    ColorBox = MakeBatchMarkColorBox(gbStyle);
    int row = 0;
    AddBatchMarkNumberRows(gbStyle, style, row,
                           {{ledPosY, UpDownPosY, QStringLiteral("位置：")},
                            {ledSize, UpDownSize, QStringLiteral("大小：")}});
    // The label takes the current row and the field beside it moves the count on, so the two lines
    // of a pair must keep this order.
    style->addWidget(MakeLabelFor(gbStyle, cbbDivideType, QStringLiteral("粒度：")), row, 0);
    style->addWidget(cbbDivideType, row++, 1, 1, 2);
    style->addWidget(MakeLabelFor(gbStyle, cbbArrowStyle, QStringLiteral("箭头：")), row, 0);
    style->addWidget(cbbArrowStyle, row++, 1, 1, 2);
    style->addWidget(MakeLabelFor(gbStyle, ColorBox, QStringLiteral("颜色：")), row, 0);
    style->addWidget(ColorBox, row++, 1, 1, 2);
    cbTriangleFor34Beat =
        MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbTriangleFor34Beat"), QStringLiteral("3/4拍子使用三角形"));
    cbTriangleFor3Tuplet =
        MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbTriangleFor3Tuplet"), QStringLiteral("3连音使用三角形"));
    cbCenterAlign = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbCenterAlign"), QStringLiteral("4分音符居中"));
    cbOcupy = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbLyricMoveDown = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbLyricMoveDown"), QStringLiteral("歌词下移"));
    cbUseDashedStyleForRest = MakeCaptioned<QCheckBox>(gbStyle, QStringLiteral("cbUseDashedStyleForRest"),
                                                       QStringLiteral("休止符使用虚线"));
    for (QCheckBox* box : {cbTriangleFor34Beat, cbTriangleFor3Tuplet, cbCenterAlign, cbOcupy, cbLyricMoveDown,
                           cbUseDashedStyleForRest})
        style->addWidget(box, row++, 0, 1, 3);
    style->setColumnStretch(2, 1);
    top->addWidget(gbStyle);

    auto* right = new QVBoxLayout;
    imgFigure = new TQXImageBox(this, QStringLiteral("imgFigure"), QRect(QPoint(), cFigureSize));
    imgFigure->setFixedSize(cFigureSize);
    right->addWidget(imgFigure);
    btnSameNotes = MakeButton(this, QStringLiteral("btnSameNotes"), QStringLiteral("选区同音"));
    right->addWidget(btnSameNotes, 0, Qt::AlignLeft);
    right->addStretch(1);
    top->addLayout(right);
    main->addLayout(top);

    auto* foot = new QHBoxLayout;
    // The first callback only notes the deletion for GetInfoFromHMI. The second reads the controls
    // at the moment of the click and hands them to the current dialog host; with no host it does
    // nothing.
    Foot = AddBatchMarkFoot(
        this, foot, [this] { FAction = cBeatDrawingActionDelete; },
        [this](bool bDeleteOnly)
        {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AddBeatDrawing_NoDialog(DataFromHMI(), bDeleteOnly, false, true);
        },
        BatchMark_FillDefaults<TrecFormInfo_AddBeatDrawing>(this));
    main->addLayout(foot);

    connect(btnSameNotes, &QPushButton::clicked, this,
            [this]
            {
                // Set before done(), so that the record read after closing carries action 5 and
                // not the initial 1.
                FAction = cBeatDrawingActionSameNotes;
                done(mrRetry);
            });
    // The figure reads no control but the colour box, so changes to the others need no redraw.
    connect(ColorBox, &TQXColorBox::ColorChanged, this, [this] { DrawPreview(); });
}

void TFormAddBeatDrawing::SetHMIFromInfo(const TrecFormInfo_AddBeatDrawing& AInfo)
{
    const TrecBeatDrawingOperationInfo& v = AInfo.Value;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, v.GapY_mm, 1);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSize, v.Height_mm, 1);
    // An index outside the list would leave the combo with nothing selected, so a value out of
    // range takes the nearest entry: 7 becomes 3 here and 5 for the arrows.
    cbbDivideType->setCurrentIndex(std::clamp(int(v.DivideType), 0, cbbDivideType->count() - 1));
    cbbArrowStyle->setCurrentIndex(std::clamp(int(v.ArrowStyle), 0, cbbArrowStyle->count() - 1));
    ColorBox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(v.Color));
    cbTriangleFor34Beat->setChecked(v.bTriangleFor34Beat);
    cbTriangleFor3Tuplet->setChecked(v.bTriangleFor3Tuplet);
    cbCenterAlign->setChecked(v.bCenterAlign);
    cbOcupy->setChecked(v.bOcupy);
    cbLyricMoveDown->setChecked(v.bLyricMoveDown);
    cbUseDashedStyleForRest->setChecked(v.bUseDashedStyleForRest);
}

TrecBeatDrawingOperationInfo TFormAddBeatDrawing::DataFromHMI() const
{
    TrecBeatDrawingOperationInfo v;
    // Starting from the defaults gives a defined value to a field that no control writes.
    v.SetToDefault();
    v.GapY_mm = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 3.0f);
    v.Height_mm = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSize, 4.5f);
    // A combo without a selection reports -1, which becomes 0, the first entry; the upper bound
    // keeps the cast from going past bddtByMoreBeat.
    v.DivideType = TBeatDrawingDivideType(std::clamp(cbbDivideType->currentIndex(), 0, int(bddtByMoreBeat)));
    // Only -1 needs catching, since the combo's six entries already end the index at 5.
    v.ArrowStyle = std::max(cbbArrowStyle->currentIndex(), 0);
    v.Color = BatchMark_ColorOrZero(ColorBox);
    v.bTriangleFor34Beat = cbTriangleFor34Beat->isChecked();
    v.bTriangleFor3Tuplet = cbTriangleFor3Tuplet->isChecked();
    v.bCenterAlign = cbCenterAlign->isChecked();
    v.bOcupy = cbOcupy->isChecked();
    v.bLyricMoveDown = cbLyricMoveDown->isChecked();
    v.bUseDashedStyleForRest = cbUseDashedStyleForRest->isChecked();
    return v;
}

void TFormAddBeatDrawing::GetInfoFromHMI(TrecFormInfo_AddBeatDrawing& AInfo) const
{
    AInfo.Value = DataFromHMI();
    // Still 1 unless a button changed it, so OK needs no handler here.
    AInfo.Action = FAction;
}

void TFormAddBeatDrawing::DrawPreview()
{
    // Four quarter notes, each with its down-and-up stroke below it.
    bool bAuto = false;
    // bAuto is not looked at afterwards: the strokes take the returned colour whether it is
    // automatic or not.
    const TGPColor color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto));
    // A reference to the box's own picture, so the new image below replaces the old figure,
    // strokes included.
    QImage& image = imgFigure->Picture();
    image = QImage(cFigureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn transparent at the origin just to learn the notes' width and height. The visible pass
    // below must use the same text and scale, or the centring would be off.
    const QRectF notes = DrawAttachBranchFromABCText_Canvas_VCentered(
        p, QStringLiteral("1 2 3 5"), QString(), Qt::transparent, nssNormal, false, 2.0f, QPointF(0, 0));
    // Notes 120 pixels wide would start at (240 - 120) / 2 = 60.
    const double left = (cFigureSize.width() - notes.width()) / 2.0;
    const double noteY = cFigureSize.height() * 0.35;
    DrawAttachBranchFromABCText_Canvas_VCentered(p, QStringLiteral("1 2 3 5"), QString(), Qt::black, nssNormal, false,
                                                 2.0f, QPointF(left, noteY));
    const double beat = notes.width() / 4.0;
    // noteY is the vertical centre of the notes, so half their height leads to their lower edge,
    // and 8 pixels more keep the strokes clear of them.
    const double top = noteY + notes.height() / 2.0 + 8.0;
    const double depth = 24.0;
    p.setPen(QPen(ToQColor(color), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 4; ++i)
    {
        // A fifth of the beat is left free at either end, so neighbouring strokes don't touch.
        // With left 60 and beat 30 the first runs from 66 to 84 with its lowest point at 75, and
        // the next starts at 96.
        const double x0 = left + beat * i + beat * 0.2;
        const double x1 = left + beat * (i + 1) - beat * 0.2;
        const QPointF pts[] = {{x0, top}, {(x0 + x1) / 2.0, top + depth}, {x1, top}};
        p.drawPolyline(pts, 3);
    }
    // Painting on the box's picture ends before the box is asked to show it.
    p.end();
    imgFigure->update();
}

// The static is made on the first call and lasts for the run; returning a reference lets callers
// change the one shared record.
TrecZvk4RepeatLast<TrecFormInfo_AddBeatDrawing>& AddBeatDrawing_Last()
{
    static TrecZvk4RepeatLast<TrecFormInfo_AddBeatDrawing> last;
    return last;
}

// The shared template does the work for both values of bForLastOperation; this call supplies the
// form type and the store that belongs to it.
bool ExecuteAddBeatDrawing(TrecFormInfo_AddBeatDrawing& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TFormAddBeatDrawing>(AInfo, bForLastOperation, AddBeatDrawing_Last(),
                                                            AParent);
}
