#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <functional>

class QLabel;

// What the splash and about window shows besides its picture.
struct TrecZvkSplashInfo
{
    QString ProductLine;   // top right: series, name and version
    QString OwnershipLine; // bottom right

    // The program's own lines: the product line from the application's version, the ownership
    // line from the resources (Chinese on a Simplified Chinese system, else English).
    static TrecZvkSplashInfo Program();
};

// The splash shown while the program starts and the about window: the 600 x 400 cover picture
// framed in navy, the product line at the top right and the ownership line at the bottom right.
// A click, Enter, Space or Esc closes it.
class TFormZvkSplash : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr int cMinShowTime_ms = 3000;
    static constexpr int cWidth = 600;
    static constexpr int cHeight = 400;

    // The steady clock in ms and the wait for the rest of the least time; tests replace them.
    static inline std::function<qint64()> TickCountHook;
    static inline std::function<void(qint64)> WaitHook;

    explicit TFormZvkSplash(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvkSplashInfo& AInfo);
    void GetInfoFromHMI(TrecZvkSplashInfo&) const {}

    // Set while it is the start-up splash: CloseSplash keeps it up for the least time.
    bool DelayFlag = false;
    // The tick count when it was shown.
    qint64 TimeAfterShowed = 0;

    QLabel* imgCover;
    QLabel* lblProduct;
    QLabel* lblOwnership;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
};

// The splash window while the program starts; nullptr when none is up.
TFormZvkSplash* Splash_Current();
// Shows the splash without waiting and paints it at once; made once. Always true.
bool ShowSplash(bool bDelay);
// Closes and frees the splash. With its delay flag set and bKeepLeastTime, first waits for the
// rest of the least time since it showed. Whether a splash was up.
bool CloseSplash(bool bKeepLeastTime = true);
// The about window, modal and without delay; then the splash, if still up, is closed.
void ShowAbout(QWidget* AParent = nullptr);
