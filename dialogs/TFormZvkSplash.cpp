/*
 * Runs one kind of window in two roles: a start-up splash held in a static owner, and an about box
 * shown through ExecuteModalForm. ShowSplash creates the held window on its first call and reuses
 * it until CloseSplash destroys it. The two work together through the window's own fields:
 * showEvent stores the tick count, ShowSplash stores the delay flag, and CloseSplash uses both to
 * work out how long to wait. Clock and wait each go through a hook, so both can be replaced
 * together.
 */
#include "dialogs/TFormZvkSplash.h"

#include "dialogs/ZvkAboutTexts.h"
#include "platform/FontAliasTable.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkWindowPlacement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace
{

// The clock starts at the first call, so a single value means nothing; only the difference between
// two calls does.
qint64 TickCount()
{
    if (TFormZvkSplash::TickCountHook)
        return TFormZvkSplash::TickCountHook();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Waits with the windows kept painted; the user's input waits too.
void Wait(qint64 AMilliseconds)
{
    if (TFormZvkSplash::WaitHook)
    {
        TFormZvkSplash::WaitHook(AMilliseconds);
        return;
    }
    // The nested loop goes on handling paint events and timers until the single shot ends it; a
    // plain sleep would leave the windows unpainted.
    QEventLoop loop;
    QTimer::singleShot(int(AMilliseconds), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The pixel size comes from 11 * 96 / 72 = 14.67, rounded to 15. Being in pixels, it keeps its
// proportion to the fixed window size.
QLabel* MakeLine(QWidget* AParent, const QString& AName)
{
    auto* label = new QLabel(AParent);
    label->setObjectName(AName);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), TFontAliasTable::InstalledFamilyName(QStringLiteral("Tahoma"))});
    // Size 11 at 96 pixels per inch.
    f.setPixelSize(15);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
    label->setPalette(pal);
    return label;
}

// The owner is created on first use. A splash left in it would be destroyed only at static
// teardown, after main has returned, so CloseSplash has to empty it earlier.
std::unique_ptr<TFormZvkSplash>& SplashHolder()
{
    static std::unique_ptr<TFormZvkSplash> splash;
    return splash;
}

} // namespace

TrecZvkSplashInfo TrecZvkSplashInfo::Program()
{
    TrecZvkSplashInfo info;
    QString version = QCoreApplication::applicationVersion();
    info.ProductLine = QStringLiteral("SoVerse 简谱编辑软件");
    if (!version.isEmpty())
        info.ProductLine += QStringLiteral(" v") + version;
    const QLocale system = QLocale::system();
    // The script and the territory are both tested: Chinese with mainland China as territory
    // selects the Chinese text, while Chinese with Taiwan, Hong Kong or Macau selects the English
    // one.
    const bool bSimplifiedChinese =
        system.language() == QLocale::Chinese && system.script() != QLocale::TraditionalChineseScript &&
        system.territory() != QLocale::Taiwan && system.territory() != QLocale::HongKong &&
        system.territory() != QLocale::Macau;
    info.OwnershipLine =
        AboutTexts_Get(bSimplifiedChinese ? QStringLiteral("Ownership_zh.txt") : QStringLiteral("Ownership_en.txt"));
    return info;
}

TFormZvkSplash::TFormZvkSplash(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    AboutTexts_Load();
    setObjectName(QStringLiteral("FormZvkSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(cWidth, cHeight);

    imgCover = new QLabel(this);
    imgCover->setObjectName(QStringLiteral("imgCover"));
    QPixmap cover(QStringLiteral(":/about/Cover.png"));
    // Without the picture, a white page of the window's size takes its place, so the frame and the
    // text lines still have a background.
    if (cover.isNull())
    {
        cover = QPixmap(cWidth, cHeight);
        cover.fill(Qt::white);
    }
    {
        // The inner block ends the painter before the pixmap is handed to the label. A one-pixel
        // pen draws one pixel beyond the given width and height, so 599 x 399 keeps the frame
        // inside a 600 x 400 picture.
        QPainter p(&cover);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, cover.width() - 1, cover.height() - 1);
    }
    imgCover->setPixmap(cover);
    imgCover->setGeometry(0, 0, cover.width(), cover.height());

    // Created after imgCover, so these sibling labels are stacked above the picture.
    lblProduct = MakeLine(this, QStringLiteral("lblProduct"));
    lblOwnership = MakeLine(this, QStringLiteral("lblOwnership"));

    if (AParent)
        WindowPlacement_CentreOn(this, AParent);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormZvkSplash::SetHMIFromInfo(const TrecZvkSplashInfo& AInfo)
{
    // Right-aligned 10 pixels from the right edge: the product line 3 from the top, the ownership
    // line 3 from the bottom; 18 pixels high unless the font needs more.
    const auto place = [this](QLabel* ALabel, const QString& AText, bool bTop) {
        ALabel->setText(AText);
        // The size must be taken after the text is set. A label 200 wide and 18 high lands at x =
        // 600 - 10 - 200 = 390, and at the bottom at y = 400 - 3 - 18 = 379.
        ALabel->adjustSize();
        const int h = std::max(18, ALabel->height());
        const int w = ALabel->width();
        ALabel->setGeometry(cWidth - 10 - w, bTop ? 3 : cHeight - 3 - h, w, h);
    };
    place(lblProduct, AInfo.ProductLine, true);
    place(lblOwnership, AInfo.OwnershipLine, false);
}

// The form has no buttons, and QDialog answers Enter only by clicking a default button, so the
// closing keys are handled here; other keys go on to QDialog.
void TFormZvkSplash::keyPressEvent(QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        accept();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(AEvent);
    }
}

void TFormZvkSplash::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        accept();
}

void TFormZvkSplash::showEvent(QShowEvent* AEvent)
{
    // Calling show on a window that is already visible sends no show event, so a repeated
    // ShowSplash does not restart the least time.
    TimeAfterShowed = TickCount();
    TZvk4ModalForm::showEvent(AEvent);
}

TFormZvkSplash* Splash_Current()
{
    return SplashHolder().get();
}

bool ShowSplash(bool bDelay)
{
    std::unique_ptr<TFormZvkSplash>& splash = SplashHolder();
    if (!splash)
    {
        splash = std::make_unique<TFormZvkSplash>();
        // Replaces the dialog flags set by the constructor. It is done before show, since changing
        // the flags hides a visible widget.
        splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        splash->SetHMIFromInfo(TrecZvkSplashInfo::Program());
    }
    splash->DelayFlag = bDelay;
    splash->show();
    splash->raise();
    // Paints at once instead of waiting for the event loop, which may not be running yet during
    // start-up.
    splash->repaint();
    QCoreApplication::processEvents();
    return true;
}

bool CloseSplash(bool bKeepLeastTime)
{
    std::unique_ptr<TFormZvkSplash>& splash = SplashHolder();
    if (!splash)
        return false;
    if (bKeepLeastTime && splash->DelayFlag)
    {
        // Shown for 1200 ms, the splash stays another 1800; from 3000 ms on there is no wait.
        const qint64 shown = TickCount() - splash->TimeAfterShowed;
        if (shown < TFormZvkSplash::cMinShowTime_ms)
            Wait(TFormZvkSplash::cMinShowTime_ms - shown);
    }
    // A pointer obtained earlier from Splash_Current is invalid from here on.
    splash.reset();
    return true;
}

void ShowAbout(QWidget* AParent)
{
    TrecZvkSplashInfo info = TrecZvkSplashInfo::Program();
    ExecuteModalForm<TFormZvkSplash>(info, AParent);
    CloseSplash();
}
