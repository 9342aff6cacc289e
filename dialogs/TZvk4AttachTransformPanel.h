#pragma once

#include "platform/GPTypes.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QToolButton;
class QWidget;
class TQXImageBox;
class TQXUpDown;
struct TrecZvk4AnchorPreview;
struct TrecZvk4SymbolTransform2;

// The offset, scale, rotation, mirror and slant of an attachment with their arrows, and its
// preview against the anchor with the four direction buttons, as the special-text and
// extended-symbol dialogs share them. The controls are made on the form, in two areas the form
// places: Fields and PreviewArea. Changed is emitted on every change that redraws the preview.
class TZvk4AttachTransformPanel : public QObject
{
    Q_OBJECT

public:
    // ARotateCaption labels the rotation field; AMirrorTitle titles the group of "镜像" and
    // "倾斜" (a frame without a title when empty).
    TZvk4AttachTransformPanel(QWidget* AForm, const QString& ARotateCaption, const QString& AMirrorTitle);

    // Offsets and scales with two decimals, the rotation's angle with none.
    void SetValues(const TGPPointF& AOffsetCoef, const TrecZvk4SymbolTransform2& ATransform);
    // Not a number counts as 0 for the offsets and the angle and as 1 for a scale, and a scale of
    // 0 is 1; the rotation is always rtAny.
    void GetValues(TGPPointF& AOffsetCoef, TrecZvk4SymbolTransform2& ATransform) const;
    // The offsets and scales hold numbers (the rotation need not); otherwise "存在非法数值！" is
    // shown.
    bool CheckNumbers() const;

    // A direction step: ADx and ADy are -1, 0 or 1, by 0.5 or with bFine by 0.1. Refused with
    // "存在非法数值！" while a number field holds none.
    void Move(int ADx, int ADy, bool bFine);
    // The rotation menu's angles, "-270" .. "270".
    static const QStringList& MenuAngles();
    void ChooseAngle(int AIndex);

    // What a preview draws on the cleared image: at AScale, with the anchor's reference point at
    // ACentre.
    using TDraw = std::function<void(QPainter& ACanvas, float AScale, const QPointF& ACentre,
                                     const TrecZvk4AnchorPreview& AAnchor)>;
    // The image cleared and drawn by ADraw against the host score's basic symbol AAttachTo and
    // its attachments but AExcept (the one being changed), the attachment at AOffsetCoef; scale 2
    // with "放大", guides with "辅助线".
    void DrawPreview(int AAttachTo, int AExcept, const TGPPointF& AOffsetCoef, const TDraw& ADraw);

    QWidget* Fields = nullptr;
    QWidget* PreviewArea = nullptr;

    QGroupBox* gbPosition = nullptr;
    QLineEdit* ledOffsetX = nullptr;
    QLineEdit* ledOffsetY = nullptr;
    TQXUpDown* udOffsetX = nullptr;
    TQXUpDown* udOffsetY = nullptr;
    QGroupBox* gbScale = nullptr;
    QLineEdit* ledScaleX = nullptr;
    QLineEdit* ledScaleY = nullptr;
    TQXUpDown* udScaleX = nullptr;
    TQXUpDown* udScaleY = nullptr;
    QLineEdit* ledRotateAngle = nullptr;
    TQXUpDown* udRotateAngle = nullptr;
    QToolButton* btnRotateAngles = nullptr;
    QMenu* pmRotateAngles = nullptr;
    QGroupBox* gbTransform = nullptr;
    QCheckBox* cbMirror = nullptr;
    QCheckBox* cbItalic = nullptr;

    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QToolButton* btnMoveUp = nullptr;
    QToolButton* btnMoveDown = nullptr;
    QToolButton* btnMoveLeft = nullptr;
    QToolButton* btnMoveRight = nullptr;
    QLabel* lblFineStep = nullptr;
    QPushButton* btnPreview = nullptr;
    QCheckBox* cbZoomIn = nullptr;
    QCheckBox* cbAttachLine = nullptr;

signals:
    void Changed();

protected:
    // Keeps whether Shift was held when a direction button was pressed.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TQXUpDown* AddNumberRow(QWidget* AParent, QGridLayout* AGrid, int ARow, const QString& AName,
                            const QString& ACaption, QLineEdit*& AEdit, double AStep, int ADecimals, double AMin);
    QToolButton* MakeDirectionButton(const QString& AName, Qt::ArrowType AArrow, int ADx, int ADy);

    QWidget* FForm;
    bool FbMouseShift = false;
    bool FbMouseClick = false;
};
