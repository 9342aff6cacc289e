#include "TrecZvkMusicXmlMeasure_LeftBarline.h"

#include "ZvkMusicXmlBarlines.h"

QString TrecZvkMusicXmlMeasure_LeftBarline::ToXml() const
{
    // A plain bar line that starts no volta says nothing.
    if (Style == 0 && FangZiVerseArray.isEmpty() && FangZiText.isEmpty())
        return QString();
    return XmlWrite_Barline(Style, FangZiVerseArray, FangZiText, true);
}
