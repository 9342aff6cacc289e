#pragma once

#include "foundation/TrecZvk4Pitch.h"

#include <QString>
#include <QStringList>

// One command a key asks for: the window's command by name with its arguments as the key
// tables write them ("true", "false", numbers, enumeration names such as "mdLeft" or
// "lscsFull"). The note keys' commands also carry the pitch, whose text is their first argument.
struct TrecZvk4KeyCommand
{
    QString Name;
    QStringList Args;
    TrecZvk4Pitch Pitch;

    // "Name" or "Name(arg, arg)".
    QString ToText() const
    {
        return Args.isEmpty() ? Name : Name + QLatin1Char('(') + Args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
};

// Where the key dispatch sends its commands: the main window, or a recorder in tests.
class IZvk4KeyCommandSink
{
public:
    virtual ~IZvk4KeyCommandSink() = default;
    // Runs the command; true when it applied (the rows consumed "by result" read it).
    virtual bool RunKeyCommand(const TrecZvk4KeyCommand& ACommand) = 0;
};
