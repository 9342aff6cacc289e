/*
 * Passes a message to the message hook, or drops it when none is set, and sends a question to
 * YesNoHook or else the standard box.
 */
#include "ui/TZvk4DialogMessages.h"

#include "foundation/TQXMyUtilsWindows.h"

std::function<bool(const QString& AText, const QString& ATitle)> TZvk4DialogMessages::YesNoHook;

void TZvk4DialogMessages::Show(const QString& AText)
{
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(AText);
}

bool TZvk4DialogMessages::YesNo(const QString& AText, const QString& ATitle)
{
    if (YesNoHook)
        return YesNoHook(AText, ATitle);
    return TQXMyUtilsWindows::MyYesNoBox(AText, ATitle);
}
