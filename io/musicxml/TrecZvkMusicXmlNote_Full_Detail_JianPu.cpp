#include "TrecZvkMusicXmlNote_Full_Detail_JianPu.h"

#include "TrecZvkMusicXmlNote_Articulation.h"
#include "TrecZvkMusicXmlNote_Beam.h"
#include "TrecZvkMusicXmlNote_Duration.h"
#include "TrecZvkMusicXmlNote_Slur.h"
#include "TrecZvkMusicXmlNote_Tie.h"
#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(int AMeterFenZi, int AMeterFenMu)
{
    const int Whole = 4 * ZVK_XML_DIVISIONS;
    const int Divisions = AMeterFenZi > 0 && AMeterFenMu > 0 ? AMeterFenZi * Whole / AMeterFenMu : Whole;
    return XmlWrite_JoinLines({QStringLiteral("      <note>"), QStringLiteral("        <rest measure=\"yes\"/>"),
                               QStringLiteral("        <duration>") + QString::number(Divisions) +
                                   QStringLiteral("</duration>"),
                               QStringLiteral("        <voice>1</voice>"), QStringLiteral("      </note>")});
}

namespace {

// The tie notation a chord note repeats after its type line.
QString ChordTieText(TXmlLineSymbolType ATie)
{
    switch (ATie)
    {
    case xstBegin:
        return QStringLiteral("<notations> <tied type=\"start\"/> </notations>");
    case xstContinue:
        return QStringLiteral("<notations> <tied type=\"stop\" /> <tied type=\"start\" /> </notations>");
    case xstEnd:
        return QStringLiteral("<notations> <tied type=\"stop\"/> </notations>");
    case xstNone:
        break;
    }
    return QString();
}

void AddIfAny(QStringList& ALines, const QString& AText)
{
    if (!AText.isEmpty())
        ALines << AText;
}

// The tie of piece k of n when a note is written as n tied notes: the pieces join each other,
// the first keeps the note's own tie from before, the last the one to after.
TXmlLineSymbolType PieceTie(TXmlLineSymbolType ATie, qsizetype k, qsizetype n)
{
    const bool bFromBefore = k > 0 || ATie == xstEnd || ATie == xstContinue;
    const bool bToAfter = k + 1 < n || ATie == xstBegin || ATie == xstContinue;
    if (bFromBefore)
        return bToAfter ? xstContinue : xstEnd;
    return bToAfter ? xstBegin : xstNone;
}

} // namespace

QString TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml() const
{
    if (!IsValid())
        return QString();
    QStringList Lines;
    for (qsizetype i = 0; i < GracePitches.size(); ++i)
    {
        const TXmlLineSymbolType Pos = i == 0 ? xstBegin : i + 1 == GracePitches.size() ? xstEnd : xstContinue;
        Lines << QStringLiteral("      <note>") << QStringLiteral("        <grace slash=\"no\"/>");
        AddIfAny(Lines, GracePitches[i].ToXml_UseCurrKey());
        Lines << QStringLiteral("        <type>16th</type>")
              << TrecZvkMusicXmlNote_Beam::BeamLine(TrecZvkMusicXmlNote_Beam::BeamText(Pos))
              << QStringLiteral("      </note>");
    }

    // The slur lines in their order; of a note written in pieces, the first piece starts slurs
    // and the last one ends them.
    const auto Slurs = [this](bool bFirst, bool bLast) {
        QStringList r;
        if (!arr_SlurType.isEmpty() && arr_SlurType.size() == arr_SlurDepth.size())
            for (qsizetype i = 0; i < arr_SlurType.size(); ++i)
                if (arr_SlurType[i] == xstBegin ? bFirst : bLast)
                    AddIfAny(r, TrecZvkMusicXmlNote_Slur{arr_SlurType[i], arr_SlurDepth[i]}.ToXml());
        return r;
    };
    QStringList After;
    AddIfAny(After, TrecZvkMusicXmlNote_Articulation{Articulation}.ToXml());
    for (const TrecZvkMusicXmlNote_Lyric& l : Lyrics)
        AddIfAny(After, l.ToXml());

    if (Tuplet.IsValid())
    {
        // The tie element follows the type line and its notation the time modification; the
        // tidy pass puts them in their places.
        const TrecXmlTupletInfo t = Tuplet.GetInfo();
        const QStringList TieLines = TrecZvkMusicXmlNote_Tie{Tie}.ToXml().split(ZVK_XML_EOL, Qt::SkipEmptyParts);
        const QString Duration = QStringLiteral("        <duration>") + QString::number(t.DV_PerNote_Division) +
                                 QStringLiteral("</duration>");
        const QString Type = QStringLiteral("        <type>") + t.sDVType + QStringLiteral("</type>");
        const QStringList TimeModification = {
            QStringLiteral("        <time-modification>"),
            QStringLiteral("          <actual-notes>") + QString::number(t.actual_notes) +
                QStringLiteral("</actual-notes> <normal-notes>") + QString::number(t.normal_notes) +
                QStringLiteral("</normal-notes>"),
            QStringLiteral("        </time-modification>")};
        Lines << QStringLiteral("      <note>");
        AddIfAny(Lines, MainPitch.ToXml_UseCurrKey());
        Lines << Duration << QStringLiteral("        <voice>1</voice>") << Type;
        if (TieLines.size() == 2)
            Lines << TieLines[0];
        Lines << TimeModification;
        if (TieLines.size() == 2)
            Lines << TieLines[1];
        // The beam the score draws: a tuplet's notes may share it with notes beside the tuplet.
        AddIfAny(Lines, TrecZvkMusicXmlNote_Beam{Beam}.ToXml());
        Lines << Slurs(true, true);
        if (!t.sTupletType.isEmpty())
            Lines << QStringLiteral("        <notations> <tuplet number=\"1\" type=\"") + t.sTupletType +
                         QStringLiteral("\" bracket=\"no\"/> </notations>");
        Lines << After << QStringLiteral("      </note>");
        // Chord notes sound as long as the note.
        for (const TrecJianPuPitch& p : ChordPitches)
        {
            Lines << QStringLiteral("      <note>") << QStringLiteral("        <chord/>");
            AddIfAny(Lines, p.ToXml_UseCurrKey());
            Lines << Duration << QStringLiteral("        <voice>1</voice>") << Type << TimeModification
                  << QStringLiteral("        ") + ChordTieText(Tie) << QStringLiteral("      </note>");
        }
        return XmlWrite_JoinLines(Lines);
    }

    // A length no written value holds is written as tied notes (a rest as rests in a row).
    const QList<TrecZvkMusicXmlWrittenPiece> Pieces = TrecZvkMusicXmlNote_Duration{Duration}.GetWrittenPieces();
    for (qsizetype k = 0; k < Pieces.size(); ++k)
    {
        const bool bFirst = k == 0;
        const bool bLast = k + 1 == Pieces.size();
        const TXmlLineSymbolType PieceTieType = MainPitch.IsRest() ? Tie : PieceTie(Tie, k, Pieces.size());
        Lines << QStringLiteral("      <note>");
        AddIfAny(Lines, MainPitch.ToXml_UseCurrKey());
        Lines << TrecZvkMusicXmlNote_Duration::Lines(Pieces[k]);
        AddIfAny(Lines, TrecZvkMusicXmlNote_Tie{PieceTieType}.ToXml());
        if (bFirst)
            AddIfAny(Lines, TrecZvkMusicXmlNote_Beam{Beam}.ToXml());
        Lines << Slurs(bFirst, bLast);
        if (bFirst)
            Lines << After;
        Lines << QStringLiteral("      </note>");
        for (const TrecJianPuPitch& p : ChordPitches)
        {
            Lines << QStringLiteral("      <note>") << QStringLiteral("        <chord/>");
            AddIfAny(Lines, p.ToXml_UseCurrKey());
            Lines << TrecZvkMusicXmlNote_Duration::Lines(Pieces[k])
                  << QStringLiteral("        ") + ChordTieText(PieceTieType) << QStringLiteral("      </note>");
        }
    }
    return XmlWrite_JoinLines(Lines);
}
