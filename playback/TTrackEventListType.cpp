/*
 * Empties the event lists and renders the meta and channel events as CRLF-ended debug text;
 * system-exclusive events are cleared here but do not appear in that text.
 */
#include "playback/TTrackEventListType.h"

namespace
{

// The number is padded to at least three digits, so 7 gives "007#: " and 1000 stays as it is.
QString EventLine(int ANumber, const TMidiEventType& AEvent)
{
    return QString::number(ANumber).rightJustified(3, u'0') + QStringLiteral("#: ") + AEvent.ToText_Data() +
           QStringLiteral("\r\n");
}

} // namespace

void TTrackEventListType::Clear()
{
    SysexEvent.clear();
    MetaEvent.clear();
    for (std::vector<TMidiEventType>& List : ChannelEvent)
        List.clear();
}

// An index outside 0..15 gives an empty text instead of a read past the array. The heading counts
// from 1, so index 9 is shown as "Ch=10:".
QString TTrackEventListType::ToText_Data_Channel(int ch) const
{
    if (ch < 0 || ch > 15)
        return QString();
    QString r = QStringLiteral("Ch=%1:\r\n").arg(ch + 1);
    const std::vector<TMidiEventType>& List = ChannelEvent[ch];
    for (std::size_t i = 0; i < List.size(); ++i)
        r += EventLine(int(i) + 1, List[i]);
    return r;
}

QString TTrackEventListType::ToText_Data_Meta() const
{
    QString r = QStringLiteral("MetaEventCount=%1\r\n").arg(MetaEvent.size());
    for (std::size_t i = 0; i < MetaEvent.size(); ++i)
        r += EventLine(int(i) + 1, MetaEvent[i]);
    return r;
}

QString TTrackEventListType::ToText_Data_MetaAndChannel(const TMidiChannelSet& chs) const
{
    QString r = ToText_Data_Meta();
    for (int ch = 0; ch < 16; ++ch)
        if (chs.none() || chs.test(ch))
            r += ToText_Data_Channel(ch);
    return r;
}
