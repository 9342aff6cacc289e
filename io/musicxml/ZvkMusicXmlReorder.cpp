/*
 * Flattens the list to single lines, then walks it note by note, repairing child order through
 * three pairwise line swaps.
 */
#include "ZvkMusicXmlReorder.h"

#include <QRegularExpression>

namespace {

// Within the note block [ABegin, AEnd): when the first line holding AFirst comes before the
// first line holding ASecond, the two lines change places.
void SwapIfBefore(QStringList& ALines, qsizetype ABegin, qsizetype AEnd, QStringView AFirst, QStringView ASecond)
{
    // Stays -1 when its text is absent, so a note lacking either element is left alone.
    qsizetype a = -1;
    qsizetype b = -1;
    for (qsizetype i = ABegin; i < AEnd && (a < 0 || b < 0); ++i)
    {
        if (a < 0 && ALines[i].contains(AFirst))
            a = i;
        if (b < 0 && ALines[i].contains(ASecond))
            b = i;
    }
    if (a >= 0 && b >= 0 && a < b)
        ALines.swapItemsAt(a, b);
}

} // namespace

void XmlWrite_ReorderNoteElements(QStringList& AList)
{
    static const QRegularExpression Breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList Lines;
    Lines.reserve(AList.size());
    for (const QString& Entry : std::as_const(AList))
        for (const QString& Line : Entry.split(Breaks))
            if (!Line.isEmpty())
                Lines << Line;

    const qsizetype n = Lines.size();
    qsizetype i = 0;
    while (i < n)
    {
        if (!Lines[i].contains(u"<note>"))
        {
            ++i;
            continue;
        }
        qsizetype End = i + 1;
        // An unclosed note runs to the end of the list, and the outer loop then stops.
        while (End < n && !Lines[End].contains(u"</note>"))
            ++End;
        // Type goes before voice here: voice, type, tie becomes voice, tie, type, then tie, voice,
        // type; swapping voice first would end as tie, type, voice.
        SwapIfBefore(Lines, i, End, u"<type>", u"<tie type");
        SwapIfBefore(Lines, i, End, u"<voice>", u"<tie type");
        SwapIfBefore(Lines, i, End, u"<notations>", u"<beam ");
        i = End + 1;
    }
    AList = std::move(Lines);
}
