#pragma once

// Running the event loop in a test until something happens.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

// Runs the event loop until the condition holds or the time has passed; the condition's value.
inline bool WaitFor(const std::function<bool()>& ACondition, int ATimeout_ms = 1000)
{
    QDeadlineTimer deadline(ATimeout_ms);
    while (!ACondition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

// Runs the event loop for a while.
inline void Pump(int AMilliseconds)
{
    QDeadlineTimer deadline(AMilliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
