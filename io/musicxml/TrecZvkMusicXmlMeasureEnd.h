#pragma once

#include <QString>

// The closing line of a measure.
struct TrecZvkMusicXmlMeasureEnd
{
    QString ToXml() const { return QStringLiteral("    </measure>"); }
};
