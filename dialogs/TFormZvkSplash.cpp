#include "dialogs/TFormZvkSplash.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TFormZvkSplash::TFormZvkSplash(const QString& AVersion)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("SoVerse"), this);
    QFont f = title->font();
    f.setPointSize(28);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* sub = new QLabel(QStringLiteral("简谱编辑软件  %1").arg(AVersion), this);
    sub->setAlignment(Qt::AlignCenter);
    layout->addWidget(sub);
    setFixedSize(420, 200);
}

void TFormZvkSplash::ShowSplash()
{
    FShownAt.start();
    show();
    raise();
    QCoreApplication::processEvents();
}

qint64 TFormZvkSplash::RemainingTime_ms() const
{
    if (!FShownAt.isValid())
        return 0;
    const qint64 rest = cMinShowTime_ms - FShownAt.elapsed();
    return rest > 0 ? rest : 0;
}

void TFormZvkSplash::CloseSplash(bool bWait)
{
    const qint64 rest = bWait ? RemainingTime_ms() : 0;
    if (rest > 0)
    {
        QEventLoop loop;
        QTimer::singleShot(int(rest), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    close();
}
