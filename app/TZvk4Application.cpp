/*
 * Passes standard exceptions from event delivery to one process-wide handler slot, logging each
 * before it is handed over or rethrown. The slot stores its owner too, which clearing compares.
 */
#include "app/TZvk4Application.h"

#include <QtGlobal>

#include <exception>
#include <typeinfo>

namespace {

const void* gHandlerOwner = nullptr;
TZvk4Application::TExceptionHandler gHandler;

} // namespace

TZvk4Application::TZvk4Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TZvk4Application::notify(QObject* AReceiver, QEvent* AEvent)
{
    try
    {
        return QApplication::notify(AReceiver, AEvent);
    }
    catch (const std::exception& E)
    {
        qCritical("SoVerse: exception %s reached the event loop: %s", typeid(E).name(), E.what());
        if (!gHandler)
            throw;
        // A copy: the handler may clear itself (its window closing).
        const TExceptionHandler handler = gHandler;
        handler(QString::fromUtf8(E.what()));
        return false;
    }
}

void TZvk4Application::SetExceptionHandler(const void* AOwner, TExceptionHandler AHandler)
{
    gHandlerOwner = AOwner;
    gHandler = std::move(AHandler);
}

void TZvk4Application::ClearExceptionHandler(const void* AOwner)
{
    // A window that closes after another has installed its handler must not remove the newer one,
    // so a former owner is ignored.
    if (gHandlerOwner != AOwner)
        return;
    gHandlerOwner = nullptr;
    gHandler = nullptr;
}
