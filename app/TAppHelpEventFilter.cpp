/*
 * Installs itself on the application object, so events reach TFormZvk4Main::OnAppHelp before their
 * target; those it claims go no further.
 */
#include "app/TAppHelpEventFilter.h"

#include "app/TFormZvk4Main.h"

#include <QCoreApplication>

TAppHelpEventFilter::TAppHelpEventFilter(QObject* AParent) : QObject(AParent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool TAppHelpEventFilter::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (TFormZvk4Main::OnAppHelp(AEvent))
        return true;
    return QObject::eventFilter(AWatched, AEvent);
}
