#pragma once

#include <QElapsedTimer>
#include <QWidget>

// The start-up splash: the program's name and version, kept up for a least time.
class TFormZvkSplash : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cMinShowTime_ms = 3000;

    explicit TFormZvkSplash(const QString& AVersion);

    // Shows the splash without waiting and starts its clock.
    void ShowSplash();
    // With bWait, waits (keeping the windows painted) until the least time has passed.
    void CloseSplash(bool bWait);
    // Milliseconds still to wait; 0 when the least time has passed.
    qint64 RemainingTime_ms() const;

private:
    QElapsedTimer FShownAt;
};
