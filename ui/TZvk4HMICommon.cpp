/*
 * Static helpers for dialogs: they set up the window, add the usual buttons, interpret keys, check
 * number fields and draw previews. They keep no state between calls; widgets they create are
 * handed to Qt parents, which delete them. The preview functions paint into a QImage and ask the
 * image box to repaint, so a picture stays until it is cleared or drawn over.
 */
#include "ui/TZvk4HMICommon.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPMatrix.h"
#include "platform/IGPPen.h"
#include "symbols/TZvk4Symbol.h"
#include "ui/TQXImageBox.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkWindowPlacement.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cmath>
#include <vector>

namespace
{
constexpr float cMMPerInch = 25.4f;
} // namespace

// Call it before the form is shown, since setWindowFlags hides a visible window. It overwrites
// earlier flags, so a form that wants others sets them afterwards. Centring comes last, once the
// flags and font are in place.
void TZvk4HMICommon::GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm)
{
    if (!AForm)
        return;
    AForm->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    AForm->setFont(f);
    if (AMainForm)
        WindowPlacement_CentreOn(AForm, AMainForm);
}

// The reset role neither accepts nor rejects, so the dialog stays open after the defaults are
// restored. AOnDefaults must hold a function, as a click calls it unchecked.
void TZvk4HMICommon::AddOkCancelDefaultsButtons(QDialog* ADialog, QBoxLayout* ALayout,
                                               const std::function<void()>& AOnDefaults)
{
    QDialogButtonBox* buttons = MakeOkCancelButtons(ADialog);
    QPushButton* defaults = buttons->addButton(QStringLiteral("恢复缺省"), QDialogButtonBox::ResetRole);
    QObject::connect(defaults, &QPushButton::clicked, ADialog, AOnDefaults);
    ALayout->addWidget(buttons);
}

void TZvk4HMICommon::AddOkCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton*& ACancel)
{
    AOK = new QPushButton(QStringLiteral("确定"), ADialog);
    AOK->setObjectName(QStringLiteral("btnOK"));
    AOK->setAutoDefault(false);
    // With auto-default off on both buttons, moving the focus to Cancel does not take the default
    // role away from OK.
    AOK->setDefault(true);
    QObject::connect(AOK, &QPushButton::clicked, ADialog, &QDialog::accept);
    ACancel = new QPushButton(QStringLiteral("取消"), ADialog);
    ACancel->setObjectName(QStringLiteral("btnCancel"));
    ACancel->setAutoDefault(false);
    QObject::connect(ACancel, &QPushButton::clicked, ADialog, &QDialog::reject);
    ARow->addWidget(AOK);
    ARow->addWidget(ACancel);
}

// AColumns must be at least 1, and the box must not have a layout yet. With 3 columns, item 4 goes
// to row 1, column 1. No button is checked at first; that is left to the caller.
QButtonGroup* TZvk4HMICommon::AddRadioGroup(QWidget* AOwner, QGroupBox* ABox, const QStringList& AItems, int AColumns)
{
    auto* grid = new QGridLayout(ABox);
    auto* group = new QButtonGroup(AOwner);
    for (int i = 0; i < AItems.size(); ++i)
    {
        auto* r = new QRadioButton(AItems.at(i), ABox);
        group->addButton(r, i);
        grid->addWidget(r, i / AColumns, i % AColumns);
    }
    return group;
}

// Compares the whole state, so Shift together with another modifier does not count.
bool TZvk4HMICommon::IsShiftAlone(const std::function<unsigned()>& AHook)
{
    const unsigned shift = AHook ? AHook() : TQXMyUtilsWindows::GetShiftState();
    return shift == TQXMyUtilsWindows::ssShift;
}

// Other keys are neither accepted nor acted on, and false lets the caller pass them to its base
// class. Key_Enter is the one on the keypad.
bool TZvk4HMICommon::OkCancelKey(QDialog* ADialog, QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AEvent->accept();
        ADialog->accept();
        return true;
    case Qt::Key_Escape:
        AEvent->accept();
        ADialog->reject();
        return true;
    default: return false;
    }
}

// Null and disabled edits are skipped. " 1.5 " passes because spaces are trimmed, while an empty
// text fails. "1,234" fails too, as group separators are rejected rather than read as 1234. The
// finite test is needed because QLocale also accepts "inf" and "nan" as numbers.
bool TZvk4HMICommon::CheckAllLabledEditsOfForm(QWidget*, std::initializer_list<QLineEdit*> LabeledEditArray)
{
    for (const QLineEdit* edit : LabeledEditArray)
    {
        if (!edit || !edit->isEnabled())
            continue;
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool bOk = false;
        const double value = c.toDouble(edit->text().trimmed(), &bOk);
        if (!bOk || !std::isfinite(value))
            return false;
    }
    return true;
}

// The symbol itself is recoloured and keeps the black after the call. Without bClearFirst the
// existing picture is drawn over, so several symbols can be put into one box; its size is then not
// adapted either.
void TZvk4HMICommon::DrawSymbolPreview(TQXImageBox* AImage, TZvk4Symbol* ASymbol, bool bFit, bool bClearFirst)
{
    if (!AImage)
        return;
    if (bClearFirst)
        ClearImage(AImage);
    if (ASymbol)
    {
        ASymbol->SetColor(0xFF000000u);
        DrawSymbolToImage(AImage->Picture(), ASymbol, bFit, 0.9f, false);
    }
    AImage->update();
}

// The picture is allocated again just when its size no longer matches the box. Each side is at
// least 1 pixel, as a box of width 0 would otherwise give a null image that cannot be painted on.
void TZvk4HMICommon::ClearImage(TQXImageBox* AImage)
{
    if (!AImage)
        return;
    QImage& picture = AImage->Picture();
    if (picture.size() != AImage->size() || picture.isNull())
        picture = QImage(AImage->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    AImage->update();
}

void TZvk4HMICommon::DrawFontCharToBmp(TZvk4FontUsage AFontUsage, QImage& ABitmap, QChar AChar, const QPoint& Pt_LT,
                                       quint32 AColor, float AScale, QRect& Bounds, bool bOnlyCalc)
{
    // Emptied first, so a null bitmap or a glyph without a path reports empty bounds. The bitmap
    // is needed even with bOnlyCalc, because its resolution sets the scale.
    Bounds = QRect();
    if (ABitmap.isNull())
        return;
    IGPGraphics g(&ABitmap, float(ABitmap.logicalDpiX()), float(ABitmap.logicalDpiY()));
    const TZvk4DestGraphicsGuard dest(&g, true);
    // Drawing is done in millimetres: at 96 pixels per inch one pixel is 25.4 / 96, about 0.265
    // mm.
    const float mmPerPixelX = cMMPerInch / g.GetDpiX();
    const float mmPerPixelY = cMMPerInch / g.GetDpiY();
    PGPGraphicsPath path;
    TGPRectF box;
    FontUsage_GetTextPath_AtPos_NoCached(AFontUsage, QString(AChar), TGPPointF(0.0f, 0.0f), path, false, box,
                                         rpLeftTop);
    if (!path)
        return;
    IGPMatrix m;
    // The glyph is outlined at the origin, then scaled and moved to Pt_LT. The box is not part of
    // the path, so its corners go through the same matrix separately.
    m.Translate(float(Pt_LT.x()) * mmPerPixelX, float(Pt_LT.y()) * mmPerPixelY);
    m.Scale(AScale, AScale);
    path->Transform(m);
    std::vector<TGPPointF> corners{TGPPointF(box.X, box.Y), TGPPointF(box.X + box.Width, box.Y + box.Height)};
    m.TransformPoints(corners);
    const TGPRectF world = RectF_FromTwoPoints(corners[0], corners[1]);
    // Rounds outwards to whole pixels so that the glyph is fully covered: 2.3 to 5.6 becomes 2 to
    // 6.
    Bounds = QRectF(world.X / mmPerPixelX, world.Y / mmPerPixelY, world.Width / mmPerPixelX,
                    world.Height / mmPerPixelY)
                 .toAlignedRect();
    if (bOnlyCalc)
        return;
    // The frame goes first, so the glyph lies on top of it.
    g.DrawRectangle(IGPPen(0x400000FFu, 0.01f), world);
    g.FillPath(*IGPBrush::CreateSolid(AColor), *path);
}

// Without a screen it assumes 96 pixels per inch, where 96 pixels give 25.4 mm.
float TZvk4HMICommon::Pixel2mm(int Length_Pixel)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const float dpi = screen ? float(screen->logicalDotsPerInch()) : 96.0f;
    return float(Length_Pixel) * cMMPerInch / dpi;
}
