#pragma once

// Working a modal dialog from a test: the step runs on the dialog once the event loop of its
// exec() has shown it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class TForm> void WhenShown(const std::function<void(TForm&)>& AStep)
{
    QTimer::singleShot(0, [AStep] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TForm*>(w); form && form->isVisible())
                AStep(*form);
    });
}
