/*
 * Runs a page set-up form whose control texts are the working state. WritePaper puts a paper
 * record into the controls, and ReadPaper builds a record back from the size and margin edits for
 * the preview, the OK check and the document. Typing, arrows, paper classes and preset schemes
 * change only the controls and redraw the preview. The step buttons and the apply button also pass
 * the paper to the current host, and both go through CheckPaper first. The constructor builds and
 * connects the controls but loads no paper, so SetHMIFromInfo has to follow it.
 */
#include "dialogs/TZvk4FormSetupPaper.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Portrait sizes of the classes A4, B5, A3.
constexpr std::array<std::array<float, 2>, 3> cClassSizes = {{{210, 297}, {176, 250}, {297, 420}}};
// Item index of the custom entry in rdgPaperType. It is also the number of rows in cClassSizes, so
// a new fixed class has to be added before it and this value raised.
constexpr int cCustom = 3;
// The menu's schemes as indices of TrecZvk4DocOptionsParam_Paper::InitializeToFangAn.
constexpr std::array<int, 6> cFangAnIndex = {0, 5, 1, 2, 3, 4};
// Factor of one size step; growing multiplies by it and shrinking divides by it.
constexpr float cStep = 1.05f;
// Limits given to the arrows of the two size edits. CanBeWritten does not use them: it judges the
// paper by Check and cMaxSide.
constexpr double cMinSide = 50;
constexpr double cMaxSide_UpDown = 1000;
constexpr QRgb cBackground = 0xFF808080u;
constexpr QRgb cCropMark = 0xFFD3D3D3u;

// Rounds to the nearest whole number, so repeated steps do not pile up fractions.
float WholeMillimetres(float AValue)
{
    return std::round(AValue);
}

} // namespace

void TZvk4FormEditOptions_SetupPaper::IncWidth()
{
    Value.Width = WholeMillimetres(Value.Width * cStep);
}

void TZvk4FormEditOptions_SetupPaper::IncHeight()
{
    Value.Height = WholeMillimetres(Value.Height * cStep);
}

// Divides by the step instead of taking 5 % off, which brings back the earlier size: 312 / 1.05 is
// 297.14 and becomes 297, whereas 312 * 0.95 would give 296.
void TZvk4FormEditOptions_SetupPaper::DecWidth()
{
    Value.Width = WholeMillimetres(Value.Width / cStep);
}

void TZvk4FormEditOptions_SetupPaper::DecHeight()
{
    Value.Height = WholeMillimetres(Value.Height / cStep);
}

bool TZvk4FormEditOptions_SetupPaper::CanBeWritten() const
{
    // The upper limit is inclusive: a side of exactly cMaxSide is accepted.
    return Value.Check() && Value.Width <= TrecZvk4DocOptionsParam_Paper::cMaxSide &&
           Value.Height <= TrecZvk4DocOptionsParam_Paper::cMaxSide;
}

const QString TZvk4FormSetupPaper::cInvalidMessage =
    QStringLiteral("存在非法数值！\r\n\r\n特别需要注意：边距不能太大(否则将会导致版心宽度为负值)。");

// Built on the first call and shared afterwards. The position of a name is the index into
// cFangAnIndex, so the two lists must keep the same length and order.
const QStringList& TZvk4FormSetupPaper::FangAnNames()
{
    static const QStringList names = {QStringLiteral("手机竖屏"), QStringLiteral("手机竖屏-单页长条"),
                                      QStringLiteral("手机横屏"), QStringLiteral("单行"),
                                      QStringLiteral("A4纵向"),   QStringLiteral("A4横向")};
    return names;
}

TZvk4FormSetupPaper::TZvk4FormSetupPaper(QWidget* AParent, bool bImmediate) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    // The item order is relied on twice: WritePaper uses the TZvk4PaperSize value as the item
    // index, and ClassOrOrientationChosen uses the item index as the row of cClassSizes.
    rdgPaperType = new TQXRadioGroup(this, QStringLiteral("rdgPaperType"), QStringLiteral("纸张"),
                                     {QStringLiteral("A4"), QStringLiteral("B5"), QStringLiteral("A3"),
                                      QStringLiteral("自定义")},
                                     2, QRect(12, 8, 200, 70));
    rdgOrientation = new TQXRadioGroup(this, QStringLiteral("rdgOrientation"), QStringLiteral("方向"),
                                       {QStringLiteral("纵向"), QStringLiteral("横向")}, 1, QRect(220, 8, 110, 70));
    // WritePaper leaves the orientation alone for a custom size, so a starting choice is made
    // here. Item 1 is read as landscape.
    rdgOrientation->SetItemIndex(0);

    gbPaperSize = MakeGroup(this, QStringLiteral("gbPaperSize"), QStringLiteral("纸张大小(mm)"), QRect(12, 84, 318, 58));
    ledWidth = new TQXLabeledEdit(gbPaperSize, QStringLiteral("ledWidth"), QStringLiteral("宽度："),
                                  QRect(56, 24, 60, 22), TQXLabeledEdit::lpLeft);
    UpDownWidth = new TQXUpDown(gbPaperSize, QStringLiteral("UpDownWidth"), ledWidth, 1, 0, cMinSide, cMaxSide_UpDown);
    ledHeight = new TQXLabeledEdit(gbPaperSize, QStringLiteral("ledHeight"), QStringLiteral("高度："),
                                   QRect(208, 24, 60, 22), TQXLabeledEdit::lpLeft);
    UpDownHeight =
        new TQXUpDown(gbPaperSize, QStringLiteral("UpDownHeight"), ledHeight, 1, 0, cMinSide, cMaxSide_UpDown);

    gbMargins = MakeGroup(this, QStringLiteral("gbMargins"), QStringLiteral("边距(mm)"), QRect(12, 148, 318, 88));
    // Makes one margin edit with its arrows. The edit is returned and the arrows are stored
    // through the reference, so one call sets both members.
    const auto margin = [this](const QString& AName, const QString& ACaption, const QPoint& AAt, TQXUpDown*& AUpDown)
    {
        auto* edit = new TQXLabeledEdit(gbMargins, QStringLiteral("led") + AName, ACaption,
                                        QRect(AAt, QSize(60, 22)), TQXLabeledEdit::lpLeft);
        // Steps of 1 mm, never below 0, no upper bound.
        AUpDown = new TQXUpDown(gbMargins, QStringLiteral("UpDown") + AName, edit, 1, 0, 0, 1e9, false);
        return edit;
    };
    ledMarginLeft = margin(QStringLiteral("MarginLeft"), QStringLiteral("左边距："), QPoint(56, 24), UpDownMarginLeft);
    ledMarginRight =
        margin(QStringLiteral("MarginRight"), QStringLiteral("右边距："), QPoint(208, 24), UpDownMarginRight);
    ledMarginTop = margin(QStringLiteral("MarginTop"), QStringLiteral("上边距："), QPoint(56, 56), UpDownMarginTop);
    ledMarginBottom =
        margin(QStringLiteral("MarginBottom"), QStringLiteral("下边距："), QPoint(208, 56), UpDownMarginBottom);
    // Changed through its arrows only.
    ledMarginTop->setReadOnly(true);

    gbImmediate = MakeGroup(this, QStringLiteral("gbImmediate"), QStringLiteral("即时调整"), QRect(12, 242, 318, 58));
    // The row number is the code passed to Adjust, so this order must match the cases of its
    // switch.
    const char* const cImmediate[][2] = {
        {"btnIncWidth", "增宽"}, {"btnDecWidth", "减宽"}, {"btnIncHeight", "增高"}, {"btnDecHeight", "减高"}};
    for (int i = 0; i < 4; ++i)
    {
        QPushButton* b = MakePlacedButton(gbImmediate, QString::fromLatin1(cImmediate[i][0]),
                                          QString::fromUtf8(cImmediate[i][1]), QRect(10 + 60 * i, 24, 54, 24));
        connect(b, &QPushButton::clicked, this, [this, i] { Adjust(i); });
    }
    QPushButton* apply =
        MakePlacedButton(gbImmediate, QStringLiteral("btnApply"), QStringLiteral("应用"), QRect(254, 24, 54, 24));
    connect(apply, &QPushButton::clicked, this, &TZvk4FormSetupPaper::ApplyNow);
    // Disabling the group also disables the apply button in it, so without bImmediate no click in
    // this form leads to WriteToDocument.
    gbImmediate->setEnabled(bImmediate);

    imgPreviewPage = new TQXImageBox(this, QStringLiteral("imgPreviewPage"), QRect(342, 14, 200, 286));

    pmFangAn = new QMenu(this);
    pmFangAn->setObjectName(QStringLiteral("pmFangAn"));
    for (int i = 0; i < FangAnNames().size(); ++i)
        TQXMyUtilsVCL::AddMenuItem(pmFangAn, FangAnNames()[i], [this, i](QAction*) { ApplyFangAn(i); }, i, true);
    btnFangAn = MakePlacedButton(this, QStringLiteral("btnFangAn"), QStringLiteral("快捷方案"), QRect(12, 314, 90, 26));
    btnFangAn->setMenu(pmFangAn);
    btnPreview = MakePlacedButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"), QRect(108, 314, 70, 26));
    btnDefault =
        MakePlacedButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"), QRect(184, 314, 90, 26));
    // The schemes are also the form's and the preview button's right-click menu.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(btnPreview)})
    {
        // With this policy Qt emits customContextMenuRequested in place of its own context menu
        // handling. The position is relative to the clicked widget, which is why each connection
        // keeps its own w for mapToGlobal.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& APos) { pmFangAn->popup(w->mapToGlobal(APos)); });
    }

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(382, 314, 76, 26);
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(466, 314, 76, 26);
    // An auto-default button becomes the default while it has the focus. With that off, Enter
    // stays with the OK button.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(556, 352);

    connect(rdgPaperType, &TQXRadioGroup::Clicked, this, &TZvk4FormSetupPaper::ClassOrOrientationChosen);
    connect(rdgOrientation, &TQXRadioGroup::Clicked, this, &TZvk4FormSetupPaper::ClassOrOrientationChosen);
    // textEdited is emitted for typing but not for setText, so code that fills the edits has to
    // redraw the preview itself, as WritePaper and ClassOrOrientationChosen do once at their end.
    for (TQXLabeledEdit* e : {ledWidth, ledHeight, ledMarginLeft, ledMarginRight, ledMarginTop, ledMarginBottom})
        connect(e, &QLineEdit::textEdited, this, &TZvk4FormSetupPaper::DrawPreview);
    for (TQXUpDown* u : {UpDownWidth, UpDownHeight, UpDownMarginLeft, UpDownMarginRight, UpDownMarginTop,
                         UpDownMarginBottom})
        connect(u, &TQXUpDown::Changed, this, &TZvk4FormSetupPaper::DrawPreview);
    connect(btnPreview, &QPushButton::clicked, this, &TZvk4FormSetupPaper::DrawPreview);
    connect(btnDefault, &QPushButton::clicked, this,
            [this]
            {
                // Only the controls get the default paper; the document keeps its own until the
                // paper is applied or the dialog is accepted.
                TrecZvk4DocOptionsParam_Paper paper;
                paper.SetToDefault();
                WritePaper(paper);
            });
}

// Asks the paper for its class and picks the matching radio items. A size of no known class
// selects the custom item and keeps the orientation shown before.
void TZvk4FormSetupPaper::WritePaper(const TrecZvk4DocOptionsParam_Paper& APaper)
{
    TZvk4PaperSize size = psOther;
    bool bLandscape = false;
    APaper.GetPaperSizeAndOrientation(size, bLandscape);
    if (size == psOther)
        rdgPaperType->SetItemIndex(cCustom);
    else
    {
        rdgPaperType->SetItemIndex(int(size));
        rdgOrientation->SetItemIndex(bLandscape ? 1 : 0);
    }
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledWidth, APaper.Width, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledHeight, APaper.Height, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledMarginLeft, APaper.MarginLeft, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledMarginRight, APaper.MarginRight, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledMarginTop, APaper.MarginTop, 0);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledMarginBottom, APaper.MarginBottom, 0);
    // These two come last: the enabling depends on the class item chosen above, and the preview
    // reads the paper back from the edits just filled.
    UpdateEnableState();
    DrawPreview();
}

// Takes the paper from the six edits alone; the class and orientation groups act on it only
// through the sizes they write there. An unreadable text is replaced by its fallback, so the
// preview can be drawn while the user is still typing, and CheckPaper has to test the texts
// separately.
TrecZvk4DocOptionsParam_Paper TZvk4FormSetupPaper::ReadPaper() const
{
    using V = TQXMyUtilsVCL;
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(V::LabeledEdit_GetValue_Single(ledWidth, 210), V::LabeledEdit_GetValue_Single(ledHeight, 297),
                     V::LabeledEdit_GetValue_Single(ledMarginLeft, 20),
                     V::LabeledEdit_GetValue_Single(ledMarginRight, 20),
                     V::LabeledEdit_GetValue_Single(ledMarginTop, 20),
                     V::LabeledEdit_GetValue_Single(ledMarginBottom, 20));
    return paper;
}

void TZvk4FormSetupPaper::SetHMIFromInfo(const TZvk4FormEditOptions_SetupPaper& AInfo)
{
    WritePaper(AInfo.Value);
}

void TZvk4FormSetupPaper::GetInfoFromHMI(TZvk4FormEditOptions_SetupPaper& AInfo) const
{
    AInfo.Value = ReadPaper();
}

// Sizes can be edited only for the custom class, and orientation can be chosen only for the fixed
// ones. It must run after each change of the class item.
void TZvk4FormSetupPaper::UpdateEnableState()
{
    const bool bCustom = rdgPaperType->ItemIndex() == cCustom;
    gbPaperSize->setEnabled(bCustom);
    rdgOrientation->setEnabled(!bCustom);
}

void TZvk4FormSetupPaper::ClassOrOrientationChosen()
{
    const int type = rdgPaperType->ItemIndex();
    // The custom item, or no item at all, leaves the sizes as they stand, so switching from A4 to
    // custom starts from the A4 size. A fixed class swaps its portrait sides for landscape: A4
    // gives 297 by 210. Margins are not touched.
    if (type >= 0 && type < cCustom)
    {
        const bool bLandscape = rdgOrientation->ItemIndex() == 1;
        const std::array<float, 2>& size = cClassSizes[size_t(type)];
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledWidth, bLandscape ? size[1] : size[0], 0);
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledHeight, bLandscape ? size[0] : size[1], 0);
    }
    UpdateEnableState();
    DrawPreview();
}

// Translates the menu position into the scheme number: position 1 loads scheme 5 and position 2
// loads scheme 1. A position outside the table is ignored.
void TZvk4FormSetupPaper::ApplyFangAn(int AMenuIndex)
{
    if (AMenuIndex < 0 || AMenuIndex >= int(cFangAnIndex.size()))
        return;
    TrecZvk4DocOptionsParam_Paper paper;
    paper.InitializeToFangAn(cFangAnIndex[size_t(AMenuIndex)]);
    WritePaper(paper);
}

// Needs both tests. ReadPaper turns an unreadable text into a usable fallback, so the record alone
// would hide the bad entry. The record is a parameter because Adjust checks a stepped paper that
// is not yet in the controls.
bool TZvk4FormSetupPaper::CheckPaper(const TrecZvk4DocOptionsParam_Paper& APaper)
{
    TZvk4FormEditOptions_SetupPaper info;
    info.Value = APaper;
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(
            this, {ledWidth, ledHeight, ledMarginLeft, ledMarginRight, ledMarginTop, ledMarginBottom}) &&
        info.CanBeWritten())
        return true;
    TZvk4DialogMessages::Show(cInvalidMessage);
    return false;
}

bool TZvk4FormSetupPaper::Check()
{
    return CheckPaper(ReadPaper());
}

// Does nothing when there is no current dialog host.
void TZvk4FormSetupPaper::WriteToDocument(const TrecZvk4DocOptionsParam_Paper& APaper)
{
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->Operation_SetupPaper(APaper, true, true);
}

// Steps a copy read from the controls, so a refused step leaves both the controls and the document
// as they were. An unknown code returns before anything is checked or written.
void TZvk4FormSetupPaper::Adjust(int AKind)
{
    TZvk4FormEditOptions_SetupPaper info;
    info.Value = ReadPaper();
    switch (AKind)
    {
    case 0: info.IncWidth(); break;
    case 1: info.DecWidth(); break;
    case 2: info.IncHeight(); break;
    case 3: info.DecHeight(); break;
    default: return;
    }
    // A paper the document could not keep is refused before anything is written.
    if (!CheckPaper(info.Value))
        return;
    // Goes through WritePaper instead of setting one edit, because the stepped size may belong to
    // another class and the radio items must follow.
    WritePaper(info.Value);
    WriteToDocument(info.Value);
}

void TZvk4FormSetupPaper::ApplyNow()
{
    // Read once, so the paper that was checked is the one that is written.
    const TrecZvk4DocOptionsParam_Paper paper = ReadPaper();
    if (CheckPaper(paper))
        WriteToDocument(paper);
}

bool TZvk4FormSetupPaper::DrawPaperPreview(QImage& APicture, const TrecZvk4DocOptionsParam_Paper& APaper,
                                           QPointF& AOrigin, double& APixelsPerMm)
{
    // The fill comes before the check, so a refused paper wipes the previous page. The check also
    // has to precede the divisions by the paper's sides below.
    APicture.fill(QColor::fromRgba(cBackground));
    if (!APaper.Check() || APicture.isNull())
        return false;
    // Millimetres of the image per millimetre of paper, then pixels per millimetre.
    const float imageWidth_mm = TZvk4HMICommon::Pixel2mm(APicture.width());
    const float imageHeight_mm = TZvk4HMICommon::Pixel2mm(APicture.height());
    // The smaller of the two ratios lets the whole page fit, and 0.95 leaves a grey border around
    // it.
    const float scale = std::min(imageHeight_mm / APaper.Height, imageWidth_mm / APaper.Width) * 0.95f;
    // For A4 portrait in an image 200 pixels wide and 286 high the width is the tighter side: 200
    // / 210 * 0.95 is about 0.905 pixels per mm, so the page is 190 pixels wide and starts 5
    // pixels from the left.
    const double pixelsPerMm = double(APicture.width()) / double(imageWidth_mm) * double(scale);
    const double width = double(APaper.Width) * pixelsPerMm;
    const double height = double(APaper.Height) * pixelsPerMm;
    const QPointF origin((APicture.width() - width) / 2.0, (APicture.height() - height) / 2.0);
    // Maps millimetres from the paper's top-left corner to image pixels.
    const auto at = [&](float X, float Y) { return origin + QPointF(double(X) * pixelsPerMm, double(Y) * pixelsPerMm); };
    QPainter painter(&APicture);
    painter.fillRect(QRectF(origin, QSizeF(width, height)), Qt::white);
    QPen pen(QColor::fromRgba(cCropMark));
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    pen.setWidth(0);
    painter.setPen(pen);
    const float left = APaper.GetLayoutLeft();
    const float right = APaper.GetLayoutRight();
    const float top = APaper.GetLayoutTop();
    const float bottom = APaper.GetLayoutBottom();
    // Each corner: outward along the edge by half the margin beside it.
    const struct
    {
        // The corner in millimetres and the signed lengths of its two marks, negative towards the
        // left or the top. A left margin of 20 gives a mark 10 mm long.
        float X, Y, DX, DY;
    } corners[] = {{left, top, -APaper.MarginLeft / 2, -APaper.MarginTop / 2},
                   {right, top, APaper.MarginRight / 2, -APaper.MarginTop / 2},
                   {left, bottom, -APaper.MarginLeft / 2, APaper.MarginBottom / 2},
                   {right, bottom, APaper.MarginRight / 2, APaper.MarginBottom / 2}};
    for (const auto& c : corners)
    {
        painter.drawLine(at(c.X, c.Y), at(c.X + c.DX, c.Y));
        painter.drawLine(at(c.X, c.Y), at(c.X, c.Y + c.DY));
    }
    // The two results are set only on success; on failure the caller's values stay unchanged.
    AOrigin = origin;
    APixelsPerMm = pixelsPerMm;
    return true;
}

void TZvk4FormSetupPaper::DrawPreview()
{
    QImage& picture = imgPreviewPage->Picture();
    // The image is kept between redraws and replaced only when the box has another size. Raising
    // the size to at least 1 by 1 avoids a null image, which could not be painted on.
    if (picture.size() != imgPreviewPage->size() || picture.isNull())
        picture = QImage(imgPreviewPage->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // Needed only to receive the results; the preview itself has no use for them.
    QPointF origin;
    double pixelsPerMm = 0;
    DrawPaperPreview(picture, ReadPaper(), origin, pixelsPerMm);
    imgPreviewPage->update();
}

bool ExecuteSetupPaper(TZvk4FormEditOptions_SetupPaper& AInfo, QWidget* AParent, bool bImmediate)
{
    return ExecuteModalForm<TZvk4FormSetupPaper>(AInfo, AParent, nullptr, bImmediate);
}
