#pragma once

#include <QString>

// The closing line of a document.
struct TrecZvkMusicXmlEnd
{
    QString ToXml() const { return QStringLiteral("</score-partwise>"); }
};
