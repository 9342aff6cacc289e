/*
 * Writes nothing for a plain bar line without a volta, otherwise calls the shared barline writer
 * with false, where the left barline passes true.
 */
#include "TrecZvkMusicXmlMeasure_RightBarline.h"

#include "ZvkMusicXmlBarlines.h"

QString TrecZvkMusicXmlMeasure_RightBarline::ToXml() const
{
    if (Style == 0 && FangZiVerseArray.isEmpty() && FangZiText.isEmpty())
        return QString();
    return XmlWrite_Barline(Style, FangZiVerseArray, FangZiText, false);
}
