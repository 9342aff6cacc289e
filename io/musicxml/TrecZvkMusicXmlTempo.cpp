/*
 * Writes one metronome mark as a MusicXML direction element. The same number goes out twice, once
 * as the printed quarter-note mark and once as the sound tempo that playback follows, so the two
 * cannot differ.
 */
#include "TrecZvkMusicXmlTempo.h"

#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlTempo::ToXml() const
{
    const QString t = QString::number(Tempo);
    return XmlWrite_JoinLines({QStringLiteral("      <direction>"), QStringLiteral("        <direction-type>"),
                               QStringLiteral("          <metronome> <beat-unit>quarter</beat-unit> <per-minute>") +
                                   t + QStringLiteral("</per-minute> </metronome>"),
                               QStringLiteral("        </direction-type>"),
                               QStringLiteral("        <sound tempo=\"") + t + QStringLiteral("\"/>"),
                               QStringLiteral("      </direction>")});
}
