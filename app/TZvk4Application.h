#pragma once

#include <QApplication>

#include <functional>

// The program's application object: an exception (std::exception) that leaves an event handler
// is caught where the event is delivered and handed to the handler the main window installed;
// without one it goes on to end the program. Others are not caught.
class TZvk4Application : public QApplication
{
public:
    using TExceptionHandler = std::function<void(const QString& AMessage)>;

    TZvk4Application(int& argc, char** argv);

    bool notify(QObject* AReceiver, QEvent* AEvent) override;

    // AOwner's handler answers from now on; clearing is AOwner's only.
    static void SetExceptionHandler(const void* AOwner, TExceptionHandler AHandler);
    static void ClearExceptionHandler(const void* AOwner);
};
