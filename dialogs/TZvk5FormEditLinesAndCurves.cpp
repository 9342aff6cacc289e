/*
 * Edits a line or curve kept as a list of nodes, in millimetres around an origin at the canvas
 * centre. Buttons, letter keys, check boxes and node dragging change the form's working copy
 * FInfo, and each change ends in DrawPreview, which redraws the picture and rewrites the code text
 * and labels. The node operations are free functions on the data and the current index, so they
 * need no form. Drawing and mouse mapping both take their coordinates from GetGraphicsFromImage
 * plus the same scale, and must go on doing so for clicks to hit the drawn nodes.
 */
#include "dialogs/TZvk5FormEditLinesAndCurves.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolPathItem.h"
#include "symbols/ZvkTextElementFigures.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace
{

constexpr float cMMPerInch = 25.4f;
constexpr TGPColor cCrossColor = 0x40808080u;
constexpr TGPColor cShapeColor = 0xFF000000u;
constexpr TGPColor cNodeColor = 0x800000FFu;
// Node size, step, grid, append gap and hit distance are in millimetres of the drawing, so they
// grow with the enlarged view. The drag threshold, marker size and canvas size are in widget
// pixels and do not.
constexpr float cNodeSize = 2.0f;
constexpr float cStep = 0.5f;
constexpr float cGrid = 0.5f;
constexpr float cAppendGap = 4.0f;
constexpr float cScaleStep = 1.1f;
constexpr float cHitDistance = 1.0f;
constexpr int cDragThreshold = 2;
constexpr int cMarkerSize = 12;
constexpr QSize cCanvasSize(480, 320);

// -0 written as "-0.00" would differ from the 0 it stands for.
float Unsigned0(float AValue)
{
    // -0 compares equal to 0, so both return the positive literal, while other values pass
    // unchanged.
    return AValue == 0.0f ? 0.0f : AValue;
}

void Normalize(TZvk4PointFArray& APoints)
{
    for (TGPPointF& p : APoints)
    {
        p.X = Unsigned0(p.X);
        p.Y = Unsigned0(p.Y);
    }
}

// Each new node starts from the one before it: three nodes after (0, 0) land at x = 4, 8 and 12.
// An empty list stays empty, as there is no node to start from.
void AppendToTheRight(TZvk4PointFArray& APoints, int ACount)
{
    for (int i = 0; i < ACount && !APoints.empty(); ++i)
    {
        // A copy, not a reference, because emplace_back may move the array's storage.
        const TGPPointF last = APoints.back();
        APoints.emplace_back(last.X + cAppendGap, last.Y);
    }
}

// The 0 returned for an empty list is no valid index, so callers check for an empty list before
// using it.
int Clamped(const TZvk4PointFArray& APoints, int AIndex)
{
    return APoints.empty() ? 0 : std::clamp(AIndex, 0, int(APoints.size()) - 1);
}

bool IsBezierChain(const TrecLinesAndCurvesData& AData)
{
    // The Bezier flag counts only together with the curve flag; otherwise nodes are inserted and
    // removed one at a time.
    return AData.bCurve && AData.bBezier;
}

// ACurr must be a valid index unless the list is empty; LinesAndCurves_Apply clamps it first.
void Insert(TrecLinesAndCurvesData& AData, int& ACurr)
{
    TZvk4PointFArray& pts = AData.Points;
    if (pts.empty())
    {
        // One node also suits a Bezier chain, whose count runs 1, 4, 7 and so on as inserts add
        // three.
        pts.emplace_back(0.0f, 0.0f);
        ACurr = 0;
        return;
    }
    // A chain grows by a whole segment, two control points and an end point, and always at its
    // end, whichever node is current. A single node in the middle would shift the role of all
    // nodes after it.
    if (IsBezierChain(AData))
        AppendToTheRight(pts, 3);
    else if (ACurr == int(pts.size()) - 1)
        AppendToTheRight(pts, 1);
    else
    {
        // Copied before the insert, which may move the storage. Between (0, 0) and (4, 2) the new
        // node lands at (2, 1).
        const TGPPointF a = pts[std::size_t(ACurr)];
        const TGPPointF b = pts[std::size_t(ACurr) + 1];
        pts.insert(pts.begin() + ACurr + 1, TGPPointF((a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f));
    }
    // In a plain list this selects the new node; in a chain it moves one node on.
    ACurr = Clamped(pts, ACurr + 1);
}

// A chain loses its last segment whichever node is current, going from 7 nodes to 4 and no
// further. A plain list loses the current node but keeps at least three.
void Remove(TrecLinesAndCurvesData& AData, int& ACurr)
{
    TZvk4PointFArray& pts = AData.Points;
    if (IsBezierChain(AData))
    {
        if (pts.size() > 6)
            pts.resize(pts.size() - 3);
    }
    else if (pts.size() > 3)
        pts.erase(pts.begin() + ACurr);
    // After an erase the same index names the following node; if the last of 4 nodes went, index 3
    // becomes 2.
    ACurr = Clamped(pts, ACurr);
}

void Move(TrecLinesAndCurvesData& AData, int ACurr, float ADX, float ADY)
{
    TGPPointF& p = AData.Points[std::size_t(ACurr)];
    p.X = FloatRoundToGrid(p.X + ADX, cGrid, 0.0f);
    p.Y = FloatRoundToGrid(p.Y + ADY, cGrid, 0.0f);
}

// A value that rounds to zero shows without a sign.
QString Number(float AValue, int ADecimals)
{
    // The sign goes only if nothing but zeros and the point remain beside it: -0.001 with two
    // decimals becomes "0.00", while "-0.50" keeps its sign.
    QString s = QString::number(double(AValue), 'f', ADecimals);
    if (s.startsWith(u'-') && QString(s).remove(u'-').remove(u'0').remove(u'.').isEmpty())
        s.remove(0, 1);
    return s;
}

// The canvas: the drawn image with the marker of a dragged node over it; its left-button
// presses and releases and every move go to the form.
class TLinesAndCurvesCanvas : public TQXImageBox
{
public:
    // All four must be set, as the canvas calls them without a check and an empty std::function
    // throws.
    struct THandlers
    {
        std::function<std::optional<QPoint>()> Marker;
        std::function<void(const QPoint&)> Press;
        std::function<void(const QPoint&)> Move;
        std::function<void(const QPoint&)> Release;
    };

    TLinesAndCurvesCanvas(QWidget* AParent, THandlers AHandlers)
        : TQXImageBox(AParent, QStringLiteral("imgPreview"), QRect(QPoint(0, 0), cCanvasSize)),
          FHandlers(std::move(AHandlers))
    {
        setFixedSize(cCanvasSize);
        // Without tracking, moves arrive only while a button is held, and the mouse position label
        // would stand still.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        TQXImageBox::paintEvent(AEvent);
        // The marker is painted on the widget and not into the picture, so dragging needs a
        // repaint but no new drawing of the shape.
        const std::optional<QPoint> at = FHandlers.Marker();
        if (!at)
            return;
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(*at - QPoint(cMarkerSize / 2, cMarkerSize / 2), QSize(cMarkerSize, cMarkerSize)));
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        TQXImageBox::mousePressEvent(AEvent);
        if (AEvent->button() == Qt::LeftButton)
            FHandlers.Press(AEvent->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        QWidget::mouseMoveEvent(AEvent);
        FHandlers.Move(AEvent->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        QWidget::mouseReleaseEvent(AEvent);
        if (AEvent->button() == Qt::LeftButton)
            FHandlers.Release(AEvent->position().toPoint());
    }

private:
    THandlers FHandlers;
};

} // namespace

// ---- record ---------------------------------------------------------------------------------------

void TrecZvk5FormInfo_EditLinesAndCurves::InitializeFromABCText(const QString& sABCText)
{
    // Reset before parsing, and again on failure so that nothing a failed parse may have left in
    // Value survives.
    SetToDefault();
    TrecZvk4SymbolAttachText text;
    text.SetABCText(sABCText.trimmed());
    if (!text.IsLinesAndCurves(Value))
        SetToDefault();
}

// Returns a graphics object whose unit is the millimetre and whose origin is the image centre, or
// null if none can be made. At 96 dpi a width of 480 pixels is 127 mm, so the origin lies 63.5 mm
// from the left edge. With bDraw false the image is left unpainted and only the transform is of
// use.
PGPGraphics TrecZvk5FormInfo_EditLinesAndCurves::GetGraphicsFromImage(QImage& Image, bool bDraw)
{
    PGPGraphics g = IGPGraphics::FromImage(&Image);
    if (!g)
        return nullptr;
    PrepareGraphicsForPageDrawing(*g, 1.0f);
    const float w = float(Image.width()) * cMMPerInch / g->GetDpiX();
    const float h = float(Image.height()) * cMMPerInch / g->GetDpiY();
    // Comes before the callers' ScaleTransform, so enlarging keeps the origin in the middle of the
    // canvas.
    g->TranslateTransform(w / 2.0f, h / 2.0f);
    if (bDraw)
    {
        g->Clear(aclWhite);
        IGPPen pen(cCrossColor, 0.0f);
        pen.SetDashStyle(DashStyleDash);
        g->DrawLine(pen, TGPPointF(-w / 2.0f, 0.0f), TGPPointF(w / 2.0f, 0.0f));
        g->DrawLine(pen, TGPPointF(0.0f, -h / 2.0f), TGPPointF(0.0f, h / 2.0f));
    }
    return g;
}

void TrecZvk5FormInfo_EditLinesAndCurves::DrawToImage(QImage& Image, bool bPointIndicator, int CurrPtIndex,
                                                      float AScale) const
{
    const PGPGraphics g = GetGraphicsFromImage(Image, true);
    if (!g)
        return;
    // The cross is already drawn and keeps its size; the shape, its pen width and the node squares
    // below are scaled.
    g->ScaleTransform(AScale, AScale);
    TGPRectF bounds;
    PGPGraphicsPath path;
    CreatePath_LinesAndCurves(Value, bounds, path);
    if (!TQXGDIPlusPath::PathIsEmpty(path))
    {
        if (Value.IsStroke())
        {
            IGPPen pen(cShapeColor, GetDigitWidth_Tenth());
            if (Value.bDashed)
                pen.SetDashPattern({cSymbolDashPatternLength_Solid, cSymbolDashPatternLength_Gap});
            // Figure 0 is the line and figure 1, if there is one, the arrow head. They are drawn
            // apart because the head is filled and must not take the dash pattern.
            if (const PGPGraphicsPath line = TQXGDIPlusPath::GetSubPath(path, 0))
                g->DrawPath(pen, *line);
            if (path->GetFigureCount() > 1)
                if (const PGPGraphicsPath head = TQXGDIPlusPath::GetSubPath(path, 1))
                    g->FillPath(*IGPBrush::CreateSolid(cShapeColor), *head);
        }
        else
            g->FillPath(*IGPBrush::CreateSolid(cShapeColor), *path);
    }
    if (!bPointIndicator)
        return;
    // Nodes come last so that they lie over the shape. The current one is filled and the others
    // outlined; an index outside the list just leaves all of them outlined.
    const PGPBrush brush = IGPBrush::CreateSolid(cNodeColor);
    const IGPPen pen(cNodeColor, 0.0f);
    for (int i = 0; i < int(Value.Points.size()); ++i)
    {
        const TGPPointF& p = Value.Points[std::size_t(i)];
        const TGPRectF square(p.X - cNodeSize / 2.0f, p.Y - cNodeSize / 2.0f, cNodeSize, cNodeSize);
        if (i == CurrPtIndex)
            g->FillRectangle(*brush, square);
        else
            g->DrawRectangle(pen, square);
    }
}

// ---- operations -----------------------------------------------------------------------------------

void LinesAndCurves_Apply(TrecLinesAndCurvesData& AData, int& ACurrPtIndex, TZvk5LinesAndCurvesOp AOp)
{
    TZvk4PointFArray& pts = AData.Points;
    // The cases below index with this value, and the caller's index may be out of range.
    ACurrPtIndex = Clamped(pts, ACurrPtIndex);
    const int n = int(pts.size());
    // Only an insert makes sense without nodes; previous and next would divide by zero.
    if (n == 0 && AOp != lcoInsert)
        return;
    switch (AOp)
    {
    // Adding n keeps the remainder from going negative: from node 0 of 4, (0 + 4 - 1) % 4 gives 3.
    case lcoPrevious: ACurrPtIndex = (ACurrPtIndex + n - 1) % n; break;
    case lcoNext: ACurrPtIndex = (ACurrPtIndex + 1) % n; break;
    case lcoInsert: Insert(AData, ACurrPtIndex); break;
    case lcoRemove: Remove(AData, ACurrPtIndex); break;
    case lcoUp: Move(AData, ACurrPtIndex, 0.0f, -cStep); break;
    case lcoDown: Move(AData, ACurrPtIndex, 0.0f, cStep); break;
    case lcoLeft: Move(AData, ACurrPtIndex, -cStep, 0.0f); break;
    case lcoRight: Move(AData, ACurrPtIndex, cStep, 0.0f); break;
    // Shrinking uses the reciprocal of the enlarging factor, so one undoes the other apart from
    // float rounding.
    case lcoShrinkHorz: PointFArray_Scale(pts, 1.0f / cScaleStep, 1.0f); break;
    case lcoEnlargeHorz: PointFArray_Scale(pts, cScaleStep, 1.0f); break;
    case lcoShrinkVert: PointFArray_Scale(pts, 1.0f, 1.0f / cScaleStep); break;
    case lcoEnlargeVert: PointFArray_Scale(pts, 1.0f, cScaleStep); break;
    case lcoMirrorHorz:
        PointFArray_Scale(pts, -1.0f, 1.0f);
        // Nodes that ran from left to right run from right to left once mirrored; reversing the
        // list restores the direction. The current index keeps its number and so names the node
        // now at that place in the list.
        PointFArray_Reverse(pts);
        break;
    case lcoMirrorVert: PointFArray_Scale(pts, 1.0f, -1.0f); break;
    case lcoCenter: PointFArray_MoveCenterToOrigin(pts); break;
    case lcoGrid: PointFArray_RoundToGrid(pts, cGrid); break;
    }
    // Scaling by a negative factor can turn 0 into -0, which would show up in text made from the
    // points.
    Normalize(pts);
}

// Brings the node count up to 3k + 1, a start point plus three nodes per segment, by adding nodes
// at the end; existing ones stay as they are.
void LinesAndCurves_PadForBezier(TrecLinesAndCurvesData& AData)
{
    const int n = int(AData.Points.size());
    if (n == 0)
        return;
    static constexpr int cMissing[] = {1, 0, 2};
    // Indexed by n % 3: 6 nodes need 1 more, 4 need none and 5 need 2, which gives 7, 4 and 7.
    int k = cMissing[n % 3];
    // A single node already fits 3k + 1 but holds no segment, so it gets three more and becomes 4.
    if (n + k <= 3)
        k += 3;
    AppendToTheRight(AData.Points, k);
}

// APt is in drawing coordinates, not pixels. Where nodes lie close together the lowest index wins,
// even if a later one is nearer; -1 means no node is within reach.
int LinesAndCurves_NodeAt(const TrecLinesAndCurvesData& AData, const TGPPointF& APt)
{
    for (int i = 0; i < int(AData.Points.size()); ++i)
    {
        const TGPPointF& p = AData.Points[std::size_t(i)];
        if (std::hypot(p.X - APt.X, p.Y - APt.Y) < cHitDistance)
            return i;
    }
    return -1;
}

// ---- form -----------------------------------------------------------------------------------------

TZvk5FormEditLinesAndCurves::TZvk5FormEditLinesAndCurves(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑折线曲线"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    struct TButtonRow
    {
        // The address of the form's member pointer, so that the loop below can store the button it
        // creates.
        QPushButton** Button;
        const char* Name;
        const char* Caption;
        TZvk5LinesAndCurvesOp Op;
    };
    const auto buttonGroup = [this, left](QGroupBox*& AGroup, const char* AName, const char* ACaption,
                                          std::initializer_list<TButtonRow> ARows) {
        AGroup = MakeGroup(this, QString::fromLatin1(AName), QString::fromUtf8(ACaption), QRect());
        auto* grid = new QGridLayout(AGroup);
        int i = 0;
        for (const TButtonRow& r : ARows)
        {
            *r.Button = MakeButton(AGroup, QString::fromLatin1(r.Name), QString::fromUtf8(r.Caption));
            (*r.Button)->setAutoDefault(false);
            // Fills two columns row by row: the fifth button, i = 4, goes to row 2, column 0.
            grid->addWidget(*r.Button, i / 2, i % 2);
            // Copied for the lambda, because r refers to a list that is gone by the time the
            // button is clicked.
            const TZvk5LinesAndCurvesOp op = r.Op;
            connect(*r.Button, &QPushButton::clicked, this, [this, op] { DoOperation(op); });
            ++i;
        }
        left->addWidget(AGroup);
    };
    buttonGroup(gbNodes, "gbNodes", "节点操作",
                {{&btnPrevious, "btnPrevious", "前一个", lcoPrevious},
                 {&btnNext, "btnNext", "后一个", lcoNext},
                 {&btnInsert, "btnInsert", "插入", lcoInsert},
                 {&btnRemoveNode, "btnRemoveNode", "删除", lcoRemove},
                 {&btnUp, "btnUp", "上移", lcoUp},
                 {&btnDown, "btnDown", "下移", lcoDown},
                 {&btnLeft, "btnLeft", "左移", lcoLeft},
                 {&btnRight, "btnRight", "右移", lcoRight}});
    buttonGroup(gbShape, "gbShape", "整体操作",
                {{&btnShrinkHorz, "btnShrinkHorz", "横向缩小", lcoShrinkHorz},
                 {&btnEnlargeHorz, "btnEnlargeHorz", "横向放大", lcoEnlargeHorz},
                 {&btnShrinkVert, "btnShrinkVert", "纵向缩小", lcoShrinkVert},
                 {&btnEnlargeVert, "btnEnlargeVert", "纵向放大", lcoEnlargeVert},
                 {&btnMirrorHorz, "btnMirrorHorz", "水平镜像", lcoMirrorHorz},
                 {&btnMirrorVert, "btnMirrorVert", "垂直镜像", lcoMirrorVert},
                 {&btnCenter, "btnCenter", "居中", lcoCenter},
                 {&btnGrid, "btnGrid", "格点", lcoGrid}});

    gbOptions = MakeGroup(this, QStringLiteral("gbOptions"), QStringLiteral("选项"), QRect());
    auto* options = new QGridLayout(gbOptions);
    const std::pair<QCheckBox**, std::pair<const char*, const char*>> boxes[] = {
        {&cbCurve, {"cbCurve", "曲线"}},   {&cbBezier, {"cbBezier", "贝塞尔"}},
        {&cbClosed, {"cbClosed", "封闭"}}, {&cbFill, {"cbFill", "填充"}},
        {&cbArrow, {"cbArrow", "箭头"}},   {&cbDashed, {"cbDashed", "虚线"}},
    };
    int i = 0;
    for (const auto& [box, texts] : boxes)
    {
        *box = MakeCaptioned<QCheckBox>(gbOptions, QString::fromLatin1(texts.first), QString::fromUtf8(texts.second));
        options->addWidget(*box, i / 2, i % 2);
        // A copy of the pointer for the lambda, since the boxes array ends with the constructor.
        QCheckBox* b = *box;
        // clicked comes from the user only, so the setChecked calls in SetHMIFromInfo do not run
        // OptionClicked, which could add nodes while loading.
        connect(b, &QCheckBox::clicked, this, [this, b] { OptionClicked(b); });
        ++i;
    }
    left->addWidget(gbOptions);
    lblNote = MakeCaptioned<QLabel>(
        this, QStringLiteral("lblNote"),
        QStringLiteral("节点的位置和数量决定了曲线的形状。节点可以选择，移动，插入，删除。可用鼠标拖动节点。"));
    lblNote->setWordWrap(true);
    left->addWidget(lblNote);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    imgPreview = new TLinesAndCurvesCanvas(
        this, {[this] { return DragMarker(); }, [this](const QPoint& APt) { MousePress(APt); },
               [this](const QPoint& APt) { MouseMove(APt); }, [this](const QPoint& APt) { MouseRelease(APt); }});
    right->addWidget(imgPreview);
    auto* view = new QHBoxLayout;
    cbShowNodes = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbShowNodes"), QStringLiteral("显示节点"));
    cbShowNodes->setChecked(FbDrawPointIndicator);
    cbEnlargeView = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbEnlargeView"), QStringLiteral("放大"));
    cbEnlargeView->setChecked(FbEnlargeView);
    view->addWidget(cbShowNodes);
    view->addWidget(cbEnlargeView);
    view->addStretch(1);
    right->addLayout(view);
    auto* labels = new QGridLayout;
    lblSize = MakeCaptioned<QLabel>(this, QStringLiteral("lblSize"), QString());
    lblNodePos = MakeCaptioned<QLabel>(this, QStringLiteral("lblNodePos"), QString());
    lblMousePos = MakeCaptioned<QLabel>(this, QStringLiteral("lblMousePos"), QStringLiteral("鼠标："));
    labels->addWidget(lblSize, 0, 0);
    labels->addWidget(lblNodePos, 0, 1);
    labels->addWidget(lblMousePos, 0, 2);
    for (int c = 0; c < 3; ++c)
        labels->setColumnStretch(c, 1);
    right->addLayout(labels);
    right->addStretch(1);
    top->addLayout(right);
    layout->addLayout(top);

    auto* code = new QHBoxLayout;
    ledABCText = new QLineEdit(this);
    ledABCText->setObjectName(QStringLiteral("ledABCText"));
    // Output only: DrawPreview rewrites it from FInfo, and nothing here reads it back.
    ledABCText->setReadOnly(true);
    code->addWidget(MakeLabelFor(this, ledABCText, QStringLiteral("ABC代码：")));
    code->addWidget(ledABCText, 1);
    layout->addLayout(code);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    btnPreview->setAutoDefault(false);
    buttons->addWidget(btnPreview);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(cbShowNodes, &QCheckBox::clicked, this, [this] { ViewClicked(); });
    connect(cbEnlargeView, &QCheckBox::clicked, this, [this] { ViewClicked(); });
}

void TZvk5FormEditLinesAndCurves::SetHMIFromInfo(const TrecZvk5FormInfo_EditLinesAndCurves& AInfo)
{
    FInfo = AInfo;
    // The old index belonged to another list of nodes.
    FCurrPtIndex = 0;
    const TrecLinesAndCurvesData& v = FInfo.Value;
    cbCurve->setChecked(v.bCurve);
    cbBezier->setChecked(v.bBezier);
    cbClosed->setChecked(v.bClosed);
    cbFill->setChecked(v.bFill);
    cbArrow->setChecked(v.bArrow);
    cbDashed->setChecked(v.bDashed);
    DrawPreview();
}

void TZvk5FormEditLinesAndCurves::GetInfoFromHMI(TrecZvk5FormInfo_EditLinesAndCurves& AInfo) const
{
    // FInfo is updated with each change, so nothing has to be collected from the controls.
    AInfo = FInfo;
}

void TZvk5FormEditLinesAndCurves::DrawPreview()
{
    // Clamped before anything else, as both the drawing and the node label below use the index.
    FCurrPtIndex = Clamped(FInfo.Value.Points, FCurrPtIndex);
    TZvk4HMICommon::ClearImage(imgPreview);
    FInfo.DrawToImage(imgPreview->Picture(), FbDrawPointIndicator, FCurrPtIndex, FbEnlargeView ? 2.0f : 1.0f);
    imgPreview->update();
    ledABCText->setText(FInfo.ToABCText());
    const TZvk4PointFArray& pts = FInfo.Value.Points;
    // Measures the nodes, not the drawn outline, so a curve's real extent can differ from the size
    // shown. An empty list gives 0.0 x 0.0.
    const TGPRectF bounds = pts.empty() ? TGPRectF() : PointFArray_GetBounds(pts);
    lblSize->setText(QStringLiteral("大小：%1 x %2 (mm)").arg(Number(bounds.Width, 1), Number(bounds.Height, 1)));
    if (pts.empty())
        lblNodePos->setText(QStringLiteral("节点："));
    else
    {
        const TGPPointF& p = pts[std::size_t(FCurrPtIndex)];
        lblNodePos->setText(QStringLiteral("节点：X=%1, Y=%2").arg(Number(p.X, 2), Number(p.Y, 2)));
    }
}

void TZvk5FormEditLinesAndCurves::DoOperation(TZvk5LinesAndCurvesOp AOp)
{
    LinesAndCurves_Apply(FInfo.Value, FCurrPtIndex, AOp);
    DrawPreview();
}

void TZvk5FormEditLinesAndCurves::OptionClicked(QCheckBox* ABox)
{
    TrecLinesAndCurvesData& v = FInfo.Value;
    const bool bOn = ABox->isChecked();
    if (ABox == cbCurve)
        v.bCurve = bOn;
    else if (ABox == cbBezier)
        v.bBezier = bOn;
    else if (ABox == cbClosed)
        v.bClosed = bOn;
    else if (ABox == cbFill)
        v.bFill = bOn;
    else if (ABox == cbArrow)
        v.bArrow = bOn;
    else if (ABox == cbDashed)
        v.bDashed = bOn;
    // Either box can complete the pair, so both are checked. With Curve on and 5 nodes, ticking
    // Bezier pads the list to 7; unticking it later leaves all 7 in place.
    if (bOn && (ABox == cbCurve || ABox == cbBezier) && IsBezierChain(v))
        LinesAndCurves_PadForBezier(v);
    DrawPreview();
}

void TZvk5FormEditLinesAndCurves::ViewClicked()
{
    // Both flags affect only the view and are not part of FInfo, so they never reach the caller.
    FbDrawPointIndicator = cbShowNodes->isChecked();
    FbEnlargeView = cbEnlargeView->isChecked();
    DrawPreview();
}

QTransform TZvk5FormEditLinesAndCurves::CanvasTransform() const
{
    // An image as large as the canvas, used only to get the transform that the drawing would have.
    // It is at least 1 x 1, since an empty image cannot be drawn on.
    QImage probe(imgPreview->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const PGPGraphics g = TrecZvk5FormInfo_EditLinesAndCurves::GetGraphicsFromImage(probe, false);
    if (!g)
        return {};
    // Must match the scale that DrawPreview passes to DrawToImage, or clicks would miss the nodes
    // in the enlarged view.
    const float scale = FbEnlargeView ? 2.0f : 1.0f;
    g->ScaleTransform(scale, scale);
    return g->WorldToDeviceTransform();
}

TGPPointF TZvk5FormEditLinesAndCurves::CanvasToWorld(const QPoint& APt) const
{
    // The inverse leads from pixels back to millimetres: at 96 dpi, a point 96 pixels right of the
    // centre is at x = 25.4, or 12.7 when enlarged.
    const QPointF p = CanvasTransform().inverted().map(QPointF(APt));
    return TGPPointF(float(p.x()), float(p.y()));
}

// Called by the canvas on each paint; no value means that no marker is drawn.
std::optional<QPoint> TZvk5FormEditLinesAndCurves::DragMarker() const
{
    if (!FbDragging)
        return std::nullopt;
    return FLastPtWhenMouseDragging;
}

// Moves the marker to APt, or ends the drag and erases the marker when APt is empty.
void TZvk5FormEditLinesAndCurves::ShowMarker(const std::optional<QPoint>& APt)
{
    const auto area = [](const QPoint& P) {
        // Twice the marker's size, so its outline lies well inside the repainted area.
        return QRect(P - QPoint(cMarkerSize, cMarkerSize), QSize(2 * cMarkerSize, 2 * cMarkerSize));
    };
    // Marks the old place for repainting before the position is overwritten; otherwise the old
    // marker would stay visible.
    if (FbDragging)
        imgPreview->update(area(FLastPtWhenMouseDragging));
    FbDragging = APt.has_value();
    if (APt)
    {
        FLastPtWhenMouseDragging = *APt;
        imgPreview->update(area(*APt));
    }
}

void TZvk5FormEditLinesAndCurves::MousePress(const QPoint& APt)
{
    const int node = LinesAndCurves_NodeAt(FInfo.Value, CanvasToWorld(APt));
    // A press beside the nodes keeps the selection and starts no drag.
    if (node < 0)
        return;
    FCurrPtIndex = node;
    FbMouseDown = true;
    // MouseMove measures the drag threshold from here.
    FPtWhenMouseDown = APt;
    DrawPreview();
}

void TZvk5FormEditLinesAndCurves::MouseMove(const QPoint& APt)
{
    const TGPPointF w = CanvasToWorld(APt);
    lblMousePos->setText(QStringLiteral("鼠标：X=%1, Y=%2").arg(Number(w.X, 2), Number(w.Y, 2)));
    if (!FbMouseDown)
        return;
    // More than 2 pixels along either axis starts the drag, so a slightly shaky click only
    // selects. Once started, it goes on even if the pointer returns to its start. The node itself
    // stays put until the release.
    if (FbDragging || std::abs(APt.x() - FPtWhenMouseDown.x()) > cDragThreshold ||
        std::abs(APt.y() - FPtWhenMouseDown.y()) > cDragThreshold)
        ShowMarker(APt);
}

void TZvk5FormEditLinesAndCurves::MouseRelease(const QPoint& APt)
{
    // Read before ShowMarker, which clears FbDragging.
    const bool bMove = FbDragging && !FInfo.Value.Points.empty();
    ShowMarker(std::nullopt);
    FbMouseDown = false;
    if (!bMove)
        return;
    // The letter keys still work during a drag and may have removed nodes since the press.
    FCurrPtIndex = Clamped(FInfo.Value.Points, FCurrPtIndex);
    const TGPPointF w = CanvasToWorld(APt);
    // The node takes the exact pointer position; unlike Move, a drop does not round to the grid.
    FInfo.Value.Points[std::size_t(FCurrPtIndex)] = TGPPointF(w.X, w.Y);
    DrawPreview();
}

void TZvk5FormEditLinesAndCurves::keyPressEvent(QKeyEvent* AEvent)
{
    static const std::pair<int, TZvk5LinesAndCurvesOp> cKeys[] = {
        {Qt::Key_Q, lcoPrevious}, {Qt::Key_W, lcoNext}, {Qt::Key_E, lcoInsert}, {Qt::Key_R, lcoRemove},
        {Qt::Key_A, lcoLeft},     {Qt::Key_S, lcoRight}, {Qt::Key_D, lcoUp},    {Qt::Key_F, lcoDown},
    };
    // Shift is let through, so capitals work too; with Ctrl, Alt or Meta the key goes to the base
    // form.
    const bool bPlain = (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    for (const auto& [key, op] : cKeys)
        if (bPlain && AEvent->key() == key)
        {
            AEvent->accept();
            DoOperation(op);
            return;
        }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool TZvk5FormEditLinesAndCurves::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress)
    {
        // The letter keys work the nodes from every control of the form.
        auto* key = static_cast<QKeyEvent*>(AEvent);
        auto* w = qobject_cast<QWidget*>(AWatched);
        const bool bLetter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
        // Only for controls inside this form; keys sent to the form itself reach keyPressEvent in
        // the normal way.
        if (bLetter && w && w != this && isAncestorOf(w))
        {
            // Cleared first, so that isAccepted() afterwards tells whether the key was used. An
            // unused letter continues to the control it was meant for.
            key->ignore();
            keyPressEvent(key);
            if (key->isAccepted())
                return true;
        }
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool ExecuteEditLinesAndCurves(TrecZvk5FormInfo_EditLinesAndCurves& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormEditLinesAndCurves>(AInfo, AParent);
}
