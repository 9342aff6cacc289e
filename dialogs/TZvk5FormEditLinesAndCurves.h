#pragma once

#include "foundation/TrecLinesAndCurvesData.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphics.h"
#include "ui/TZvk4ModalForm.h"

#include <QPoint>
#include <QString>
#include <QTransform>

#include <optional>

class QCheckBox;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TQXImageBox;

// The shape the lines-and-curves editor works on.
struct TrecZvk5FormInfo_EditLinesAndCurves
{
    TrecLinesAndCurvesData Value;

    void SetToDefault() { Value.SetToDefault(); }
    // The element text: "{lac:x,y,...,bCurve,bClosed,bFill,bArrow,bDashed,bBezier}".
    QString ToABCText() const { return Value.ToABCText(); }
    // At the defaults, then the data of a text that is one lines-and-curves element.
    void InitializeFromABCText(const QString& sABCText);

    // A graphics on the image for page drawing at scale 1 (millimetres), its origin at the image's
    // centre; with bDraw the image is first cleared white and a faint dashed grey cross drawn
    // through the origin. nullptr for a null image.
    static PGPGraphics GetGraphicsFromImage(QImage& Image, bool bDraw);
    // The shape in black over the cleared image at view scale AScale; with bPointIndicator a 2 mm
    // blue square on every node, filled on node CurrPtIndex.
    void DrawToImage(QImage& Image, bool bPointIndicator, int CurrPtIndex, float AScale) const;
};

// The editor's operations on the nodes and on the whole shape.
enum TZvk5LinesAndCurvesOp
{
    lcoPrevious,
    lcoNext,
    lcoInsert,
    lcoRemove,
    lcoUp,
    lcoDown,
    lcoLeft,
    lcoRight,
    lcoShrinkHorz,
    lcoEnlargeHorz,
    lcoShrinkVert,
    lcoEnlargeVert,
    lcoMirrorHorz,
    lcoMirrorVert,
    lcoCenter,
    lcoGrid,
};

// Applies AOp to AData with ACurrPtIndex as the current node, which it keeps within the list.
// Without nodes the node operations do nothing, except Insert, which puts a node at the origin.
void LinesAndCurves_Apply(TrecLinesAndCurvesData& AData, int& ACurrPtIndex, TZvk5LinesAndCurvesOp AOp);
// Appends nodes, 4 mm apart to the right of the last, up to a Bézier chain's 3m + 1 nodes (at least
// 4); nothing without nodes.
void LinesAndCurves_PadForBezier(TrecLinesAndCurvesData& AData);
// The first node less than 1 mm from APt; -1 when there is none.
int LinesAndCurves_NodeAt(const TrecLinesAndCurvesData& AData, const TGPPointF& APt);

// "编辑折线曲线": the shape on a canvas in millimetres, its nodes worked by buttons, keys
// (Q W E R, A S D F) and the mouse, its whole by steps, its options by check boxes, its element
// text shown live.
class TZvk5FormEditLinesAndCurves : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormEditLinesAndCurves(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_EditLinesAndCurves& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_EditLinesAndCurves& AInfo) const;
    // The canvas, the element text and the size and node labels from the working record.
    void DrawPreview() override;
    void DoOperation(TZvk5LinesAndCurvesOp AOp);

    const TrecZvk5FormInfo_EditLinesAndCurves& Info() const { return FInfo; }
    int CurrPtIndex() const { return FCurrPtIndex; }
    // Millimetres to canvas pixels at the current view scale.
    QTransform CanvasTransform() const;
    // Where the dragged node's marker stands while a node is dragged.
    std::optional<QPoint> DragMarker() const;

    QGroupBox* gbNodes = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnRemoveNode = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnLeft = nullptr;
    QPushButton* btnRight = nullptr;
    QGroupBox* gbShape = nullptr;
    QPushButton* btnShrinkHorz = nullptr;
    QPushButton* btnEnlargeHorz = nullptr;
    QPushButton* btnShrinkVert = nullptr;
    QPushButton* btnEnlargeVert = nullptr;
    QPushButton* btnMirrorHorz = nullptr;
    QPushButton* btnMirrorVert = nullptr;
    QPushButton* btnCenter = nullptr;
    QPushButton* btnGrid = nullptr;
    QGroupBox* gbOptions = nullptr;
    QCheckBox* cbCurve = nullptr;
    QCheckBox* cbBezier = nullptr;
    QCheckBox* cbClosed = nullptr;
    QCheckBox* cbFill = nullptr;
    QCheckBox* cbArrow = nullptr;
    QCheckBox* cbDashed = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QCheckBox* cbShowNodes = nullptr;
    QCheckBox* cbEnlargeView = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblNodePos = nullptr;
    QLabel* lblMousePos = nullptr;
    QLineEdit* ledABCText = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void OptionClicked(QCheckBox* ABox);
    void ViewClicked();
    TGPPointF CanvasToWorld(const QPoint& APt) const;
    void MousePress(const QPoint& APt);
    void MouseMove(const QPoint& APt);
    void MouseRelease(const QPoint& APt);
    void ShowMarker(const std::optional<QPoint>& APt);

    TrecZvk5FormInfo_EditLinesAndCurves FInfo;
    int FCurrPtIndex = 0;
    bool FbDrawPointIndicator = true;
    bool FbEnlargeView = true;
    bool FbMouseDown = false;
    bool FbDragging = false;
    QPoint FPtWhenMouseDown;
    QPoint FLastPtWhenMouseDragging;
};

// "编辑折线曲线": true with OK, and AInfo then holds the edited shape.
bool ExecuteEditLinesAndCurves(TrecZvk5FormInfo_EditLinesAndCurves& AInfo, QWidget* AParent = nullptr);
