/*
 * Builds two widgets for a host form, the number and check box fields and the preview area, and
 * converts between these controls and an offset with a transform. Edits, arrows, direction buttons
 * and boxes all end in the Changed signal; the panel does not redraw by itself, but leaves it to
 * its user to call DrawPreview with a drawing function. Arrow and direction steps pass
 * CheckNumbers first. The event filter and the direction buttons' click handler share two flags
 * that carry the Shift state of a mouse click.
 */
#include "dialogs/TZvk4AttachTransformPanel.h"

#include "dialogs/ZvkAttachmentDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4SymbolTransform2.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Bounds the offsets and the angle in both directions, and is also the upper limit of the scales,
// which therefore run from 0.1 to 9999.9.
constexpr double cOffsetLimit = 9999.9;
constexpr double cMinScale = 0.1;
constexpr double cStep = 0.05;
constexpr double cRotateStep = 5.0;
// A direction button moves ten times as far as an arrow click on the offset field (0.5 against
// 0.05); with Shift it moves 0.1.
constexpr double cMoveStep = 0.5;
constexpr double cFineMoveStep = 0.1;
constexpr int cPreviewSize = 260;

} // namespace

// The panel is a QObject child of the form and is deleted with it. Fields and PreviewArea are
// children of the form too, but are put into no layout of the form here, so the caller has to
// place them.
TZvk4AttachTransformPanel::TZvk4AttachTransformPanel(QWidget* AForm, const QString& ARotateCaption,
                                                     const QString& AMirrorTitle)
    : QObject(AForm), FForm(AForm)
{
    Fields = new QWidget(AForm);
    Fields->setObjectName(QStringLiteral("pnlTransform"));
    auto* fields = new QVBoxLayout(Fields);
    fields->setContentsMargins(0, 0, 0, 0);

    auto* groups = new QHBoxLayout;
    gbPosition = MakeGroup(Fields, QStringLiteral("gbPosition"), QStringLiteral("位置"), QRect());
    auto* position = new QGridLayout(gbPosition);
    udOffsetX = AddNumberRow(gbPosition, position, 0, QStringLiteral("ledOffsetX"), QStringLiteral("X："), ledOffsetX,
                             cStep, 2, -cOffsetLimit);
    udOffsetY = AddNumberRow(gbPosition, position, 1, QStringLiteral("ledOffsetY"), QStringLiteral("Y："), ledOffsetY,
                             cStep, 2, -cOffsetLimit);
    groups->addWidget(gbPosition);
    gbScale = MakeGroup(Fields, QStringLiteral("gbScale"), QStringLiteral("缩放"), QRect());
    auto* scale = new QGridLayout(gbScale);
    udScaleX = AddNumberRow(gbScale, scale, 0, QStringLiteral("ledScaleX"), QStringLiteral("X："), ledScaleX, cStep, 2,
                            cMinScale);
    udScaleY = AddNumberRow(gbScale, scale, 1, QStringLiteral("ledScaleY"), QStringLiteral("Y："), ledScaleY, cStep, 2,
                            cMinScale);
    groups->addWidget(gbScale);
    fields->addLayout(groups);

    auto* rotation = new QGridLayout;
    udRotateAngle = AddNumberRow(Fields, rotation, 0, QStringLiteral("ledRotateAngle"), ARotateCaption, ledRotateAngle,
                                 cRotateStep, 0, -cOffsetLimit);
    btnRotateAngles = MakeToolButton(Fields, QStringLiteral("btnRotateAngles"), QStringLiteral("…"), QRect());
    btnRotateAngles->setFixedSize(22, 22);
    // AddNumberRow fills columns 0 to 2, so the menu button takes column 3 and column 4 absorbs
    // the spare width.
    rotation->addWidget(btnRotateAngles, 0, 3);
    rotation->setColumnStretch(4, 1);
    pmRotateAngles = new QMenu(Fields);
    pmRotateAngles->setObjectName(QStringLiteral("pmRotateAngles"));
    // Each action captures its index by value, so the menu and ChooseAngle must go on using the
    // same list in the same order.
    for (int i = 0; i < MenuAngles().size(); ++i)
        pmRotateAngles->addAction(MenuAngles().at(i), this, [this, i] { ChooseAngle(i); });
    connect(btnRotateAngles, &QToolButton::clicked, this, [this] {
        pmRotateAngles->popup(btnRotateAngles->mapToGlobal(QPoint(0, btnRotateAngles->height())));
    });
    fields->addLayout(rotation);

    gbTransform = MakeGroup(Fields, QStringLiteral("gbTransform"), AMirrorTitle, QRect());
    auto* transform = new QHBoxLayout(gbTransform);
    cbMirror = MakeCaptioned<QCheckBox>(gbTransform, QStringLiteral("cbMirror"), QStringLiteral("镜像"));
    cbItalic = MakeCaptioned<QCheckBox>(gbTransform, QStringLiteral("cbItalic"), QStringLiteral("倾斜"));
    transform->addWidget(cbMirror);
    transform->addWidget(cbItalic);
    transform->addStretch(1);
    fields->addWidget(gbTransform);

    PreviewArea = new QWidget(AForm);
    PreviewArea->setObjectName(QStringLiteral("pnlPreview"));
    auto* area = new QVBoxLayout(PreviewArea);
    area->setContentsMargins(0, 0, 0, 0);
    gbPreview = MakeGroup(PreviewArea, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* around = new QGridLayout(gbPreview);
    around->setSpacing(2);
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(0, 0, cPreviewSize, cPreviewSize));
    imgPreview->setFixedSize(cPreviewSize, cPreviewSize);
    // The last two arguments are the signs of the X and Y movement. Y grows downwards, so up is
    // -1.
    btnMoveUp = MakeDirectionButton(QStringLiteral("btnMoveUp"), Qt::UpArrow, 0, -1);
    btnMoveDown = MakeDirectionButton(QStringLiteral("btnMoveDown"), Qt::DownArrow, 0, 1);
    btnMoveLeft = MakeDirectionButton(QStringLiteral("btnMoveLeft"), Qt::LeftArrow, -1, 0);
    btnMoveRight = MakeDirectionButton(QStringLiteral("btnMoveRight"), Qt::RightArrow, 1, 0);
    around->addWidget(btnMoveUp, 0, 1, Qt::AlignHCenter);
    around->addWidget(btnMoveLeft, 1, 0, Qt::AlignVCenter);
    around->addWidget(imgPreview, 1, 1);
    around->addWidget(btnMoveRight, 1, 2, Qt::AlignVCenter);
    around->addWidget(btnMoveDown, 2, 1, Qt::AlignHCenter);
    lblFineStep = MakeCaptioned<QLabel>(gbPreview, QStringLiteral("lblFineStep"), QStringLiteral("按下Shift点击为细调"));
    around->addWidget(lblFineStep, 3, 0, 1, 3, Qt::AlignHCenter);
    area->addWidget(gbPreview);
    auto* previewRow = new QHBoxLayout;
    btnPreview = MakeButton(PreviewArea, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    // Keeps Enter in one of the edits from triggering this button as an automatic default of the
    // dialog.
    btnPreview->setAutoDefault(false);
    cbZoomIn = MakeCaptioned<QCheckBox>(PreviewArea, QStringLiteral("cbZoomIn"), QStringLiteral("放大"));
    cbZoomIn->setChecked(true);
    cbAttachLine = MakeCaptioned<QCheckBox>(PreviewArea, QStringLiteral("cbAttachLine"), QStringLiteral("辅助线"));
    cbAttachLine->setChecked(true);
    previewRow->addWidget(btnPreview);
    previewRow->addStretch(1);
    previewRow->addWidget(cbZoomIn);
    previewRow->addWidget(cbAttachLine);
    area->addLayout(previewRow);
    area->addStretch(1);

    // Has to come after the AddNumberRow calls, which assign these pointers. textChanged also
    // fires when the program sets a text, so SetValues can emit Changed as well.
    for (QLineEdit* e : {ledOffsetX, ledOffsetY, ledScaleX, ledScaleY, ledRotateAngle})
        connect(e, &QLineEdit::textChanged, this, &TZvk4AttachTransformPanel::Changed);
    // clicked fires only when a box is operated, not on setChecked, so the initial states and
    // SetValues do not report a change through it.
    for (QCheckBox* c : {cbMirror, cbItalic, cbZoomIn, cbAttachLine})
        connect(c, &QCheckBox::clicked, this, &TZvk4AttachTransformPanel::Changed);
    connect(btnPreview, &QPushButton::clicked, this, &TZvk4AttachTransformPanel::Changed);
}

// Creates an edit, its arrows and its label in columns 0 to 2 of one grid row. The edit is
// returned through the reference, the arrows as the result; the maximum is cOffsetLimit for every
// row.
TQXUpDown* TZvk4AttachTransformPanel::AddNumberRow(QWidget* AParent, QGridLayout* AGrid, int ARow,
                                                   const QString& AName, const QString& ACaption, QLineEdit*& AEdit,
                                                   double AStep, int ADecimals, double AMin)
{
    AEdit = MakeEdit(AParent, AName, 56);
    QString arrowsName = AName;
    // Swaps the three-letter prefix, so "ledOffsetX" gives "udOffsetX"; a name passed in must
    // therefore start with "led".
    arrowsName.replace(0, 3, QStringLiteral("ud"));
    auto* arrows = new TQXUpDown(AParent, arrowsName, AEdit, AStep, ADecimals, AMin, cOffsetLimit, true);
    arrows->setFixedSize(17, 22);
    // The arrows step only numbers; their own step is replaced by the checked one.
    for (QToolButton* arrow : {arrows->UpButton(), arrows->DownButton()})
    {
        // Cuts only the connections from this arrow to the TQXUpDown itself. If they stayed, a
        // click would step once unchecked and once more through the handler below.
        disconnect(arrow, &QToolButton::clicked, arrows, nullptr);
        const bool bDec = arrow == arrows->DownButton();
        connect(arrow, &QToolButton::clicked, this, [this, arrows, bDec] {
            // The check covers the offset and scale fields together, so a failure in one of them
            // also holds back the arrows of the others and of the angle.
            if (CheckNumbers())
                arrows->Step(bDec);
        });
    }
    connect(arrows, &TQXUpDown::Changed, this, &TZvk4AttachTransformPanel::Changed);
    AGrid->addWidget(MakeLabelFor(AParent, AEdit, ACaption), ARow, 0);
    AGrid->addWidget(AEdit, ARow, 1);
    AGrid->addWidget(arrows, ARow, 2, Qt::AlignLeft);
    return arrows;
}

QToolButton* TZvk4AttachTransformPanel::MakeDirectionButton(const QString& AName, Qt::ArrowType AArrow, int ADx,
                                                            int ADy)
{
    auto* b = new QToolButton(gbPreview);
    b->setObjectName(AName);
    b->setArrowType(AArrow);
    b->setFixedSize(22, 22);
    // A filter sees the mouse event before the button does, so the flags are already set when
    // clicked is emitted.
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, ADx, ADy] {
        // A mouse click uses the Shift state stored by the event filter. A click from the keyboard
        // has no mouse event behind it and takes the current modifiers instead.
        const bool bFine = FbMouseClick ? FbMouseShift
                                        : QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        // Cleared after use, so that a later keyboard click does not pick up the Shift state of
        // this one.
        FbMouseClick = false;
        Move(ADx, ADy, bFine);
    });
    return b;
}

// Only records and never consumes: the base class returns false, so the button still handles the
// event. The release comes after the press and overwrites its value, so Shift counts as it is when
// the mouse button is let go.
bool TZvk4AttachTransformPanel::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonRelease)
    {
        FbMouseClick = true;
        FbMouseShift = static_cast<QMouseEvent*>(AEvent)->modifiers().testFlag(Qt::ShiftModifier);
    }
    return QObject::eventFilter(AWatched, AEvent);
}

// Kept as texts because they serve twice, as menu captions and, converted by ChooseAngle, as
// values. The list is built once, at the first call.
const QStringList& TZvk4AttachTransformPanel::MenuAngles()
{
    static const QStringList angles = {
        QStringLiteral("-270"), QStringLiteral("-180"), QStringLiteral("-90"), QStringLiteral("-75"),
        QStringLiteral("-60"),  QStringLiteral("-45"),  QStringLiteral("-30"), QStringLiteral("-15"),
        QStringLiteral("0"),    QStringLiteral("15"),   QStringLiteral("30"),  QStringLiteral("45"),
        QStringLiteral("60"),   QStringLiteral("75"),   QStringLiteral("90"),  QStringLiteral("180"),
        QStringLiteral("270")};
    return angles;
}

void TZvk4AttachTransformPanel::ChooseAngle(int AIndex)
{
    // An index outside the list changes nothing and emits nothing.
    if (AIndex < 0 || AIndex >= MenuAngles().size())
        return;
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle, MenuAngles().at(AIndex).toDouble(), 0);
    // A changed text is already reported through textChanged; this also covers choosing the angle
    // that is shown already. A listener must therefore cope with two signals for one choice.
    emit Changed();
}

void TZvk4AttachTransformPanel::SetValues(const TGPPointF& AOffsetCoef, const TrecZvk4SymbolTransform2& ATransform)
{
    // The edits are not blocked, so a listener to Changed can run while the later fields still
    // hold their old values.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX, AOffsetCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY, AOffsetCoef.Y, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScaleX, ATransform.Sx, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScaleY, ATransform.Sy, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle, ATransform.Rotate.ToAngle(), 0);
    // The blockers silence both boxes until the function returns.
    const QSignalBlocker quietMirror(cbMirror);
    const QSignalBlocker quietItalic(cbItalic);
    cbMirror->setChecked(ATransform.bMirror);
    cbItalic->setChecked(ATransform.bItalic);
}

void TZvk4AttachTransformPanel::GetValues(TGPPointF& AOffsetCoef, TrecZvk4SymbolTransform2& ATransform) const
{
    // A field that cannot be read falls back to its neutral value: 0 for an offset or the angle, 1
    // for a scale.
    AOffsetCoef = TGPPointF(TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX, 0.0f),
                            TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY, 0.0f));
    const auto scale = [](QLineEdit* AEdit) {
        const float s = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 1.0f);
        // A scale of zero would shrink the symbol to nothing, so it is read as 1.
        return s == 0.0f ? 1.0f : s;
    };
    ATransform.Sx = scale(ledScaleX);
    ATransform.Sy = scale(ledScaleY);
    ATransform.Rotate.Initialize(rtAny, TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledRotateAngle, 0.0f));
    ATransform.bMirror = cbMirror->isChecked();
    ATransform.bItalic = cbItalic->isChecked();
}

bool TZvk4AttachTransformPanel::CheckNumbers() const
{
    return AttachDialog_CheckNumbers(FForm, {ledOffsetX, ledOffsetY, ledScaleX, ledScaleY});
}

void TZvk4AttachTransformPanel::Move(int ADx, int ADy, bool bFine)
{
    if (!CheckNumbers())
        return;
    // From an X offset of 1.00, a click on the right button gives 1.50, and a Shift click on the
    // left one gives 0.90.
    const double step = bFine ? cFineMoveStep : cMoveStep;
    // Each direction button passes one non-zero sign, so a click changes one field and leaves the
    // other text untouched.
    if (ADx != 0)
        TQXMyUtilsVCL::LabeledEdit_AdjustValue(ledOffsetX, step, 2, ADx < 0, -cOffsetLimit, cOffsetLimit, false);
    if (ADy != 0)
        TQXMyUtilsVCL::LabeledEdit_AdjustValue(ledOffsetY, step, 2, ADy < 0, -cOffsetLimit, cOffsetLimit, false);
    emit Changed();
}

void TZvk4AttachTransformPanel::DrawPreview(int AAttachTo, int AExcept, const TGPPointF& AOffsetCoef,
                                            const TDraw& ADraw)
{
    TZvk4HMICommon::ClearImage(imgPreview);
    QImage& image = imgPreview->Picture();
    TrecZvk4AnchorPreview anchor;
    anchor.bWithAnchor = true;
    anchor.OffsetCoef = AOffsetCoef;
    anchor.bGuides = cbAttachLine->isChecked();
    // Looked up at each drawing: the font command may rebuild the score under the dialog.
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    const TZvk4SimpleBuffer* model = host ? host->ScoreModel() : nullptr;
    // With no host, no model or an index the model rejects, the anchor stays unset and the drawing
    // function still runs, without neighbours.
    if (model && model->Basic_CheckIndex(AAttachTo))
        anchor.Anchor = model->Basic_GetSymbol(AAttachTo);
    // Collects the anchor's other attachments: with 4, 7 and 9 attached and AExcept 7, the
    // neighbours are 4 and 9. Indices without a symbol are skipped. The symbols belong to the
    // model; this record only points to them for the current drawing.
    if (anchor.Anchor)
        for (const int a : anchor.Anchor->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
            if (a != AExcept)
                if (TZvk4Symbol* s = model->Attach_GetSymbol(a))
                    anchor.Neighbours << s;
    // A QPainter cannot be started on a null image. The block also ends the painter before the
    // image box is updated.
    if (!image.isNull())
    {
        QPainter canvas(&image);
        // Passes a zoom of 2 or 1 and the middle of the picture as origin: 260 x 260 gives (130,
        // 130). Dividing by 2.0 keeps the half pixel of an odd size.
        ADraw(canvas, cbZoomIn->isChecked() ? 2.0f : 1.0f, QPointF(image.width() / 2.0, image.height() / 2.0),
              anchor);
    }
    imgPreview->update();
}
