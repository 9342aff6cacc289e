#pragma once

// The JSON object a script of Debian's own python3 (the one with python3-pil and python3-docx)
// prints, run as a child process without a shell.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// False with the reason and python's error output in AError when the script did not finish well.
inline bool Python3_RunJson(const QStringList& AArgs, int ATimeout_ms, QJsonObject& AResult, QString& AError)
{
    AResult = QJsonObject();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), AArgs);
    if (!p.waitForFinished(ATimeout_ms) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    {
        AError = p.errorString() + QLatin1Char(' ') + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    AResult = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    return true;
}
