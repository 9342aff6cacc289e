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

} // namespace

QString TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml() const
{
    if (!IsValid())
        return QString();
    QStringList Lines;
    if (!GracePitches.isEmpty() || !ChordPitches.isEmpty())
    {
        for (qsizetype i = 0; i < GracePitches.size(); ++i)
        {
            const TXmlLineSymbolType Pos = i == 0 ? xstBegin : i + 1 == GracePitches.size() ? xstEnd : xstContinue;
            Lines << QStringLiteral("      <note>") << QStringLiteral("        <grace slash=\"no\"/>");
            AddIfAny(Lines, GracePitches[i].ToXml_UseCurrKey());
            Lines << QStringLiteral("        <type>16th</type>")
                  << TrecZvkMusicXmlNote_Beam::BeamLine(TrecZvkMusicXmlNote_Beam::BeamText(Pos))
                  << QStringLiteral("      </note>");
        }
        TrecZvkMusicXmlNote_Full_Detail_JianPu Main = *this;
        Main.GracePitches.clear();
        Main.ChordPitches.clear();
        Lines << Main.ToXml();
        for (const TrecJianPuPitch& p : ChordPitches)
        {
            Lines << QStringLiteral("      <note>") << QStringLiteral("        <chord/>");
            AddIfAny(Lines, p.ToXml_UseCurrKey());
            Lines << TrecZvkMusicXmlNote_Duration{Duration}.ToXml() << QStringLiteral("        ") + ChordTieText(Tie)
                  << QStringLiteral("      </note>");
        }
        return XmlWrite_JoinLines(Lines);
    }

    Lines << QStringLiteral("      <note>");
    AddIfAny(Lines, MainPitch.ToXml_UseCurrKey());
    QStringList Slurs;
    if (!arr_SlurType.isEmpty() && arr_SlurType.size() == arr_SlurDepth.size())
        for (qsizetype i = 0; i < arr_SlurType.size(); ++i)
            AddIfAny(Slurs, TrecZvkMusicXmlNote_Slur{arr_SlurType[i], arr_SlurDepth[i]}.ToXml());
    QStringList After;
    AddIfAny(After, TrecZvkMusicXmlNote_Articulation{Articulation}.ToXml());
    for (const TrecZvkMusicXmlNote_Lyric& l : Lyrics)
        AddIfAny(After, l.ToXml());

    if (Tuplet.IsValid())
    {
        const TrecXmlTupletInfo t = Tuplet.GetInfo();
        Lines << QStringLiteral("        <duration>") + QString::number(t.DV_PerNote_Division) +
                     QStringLiteral("</duration>")
              << QStringLiteral("        <voice>1</voice>")
              << QStringLiteral("        <type>") + t.sDVType + QStringLiteral("</type>")
              << QStringLiteral("        <time-modification>")
              << QStringLiteral("          <actual-notes>") + QString::number(t.actual_notes) +
                     QStringLiteral("</actual-notes> <normal-notes>") + QString::number(t.normal_notes) +
                     QStringLiteral("</normal-notes>")
              << QStringLiteral("        </time-modification>");
        AddIfAny(Lines, TrecZvkMusicXmlNote_Beam::BeamLine(t.sBeamType));
        Lines << Slurs;
        if (!t.sTupletType.isEmpty())
            Lines << QStringLiteral("        <notations> <tuplet number=\"1\" type=\"") + t.sTupletType +
                         QStringLiteral("\" bracket=\"no\"/> </notations>");
    }
    else
    {
        Lines << TrecZvkMusicXmlNote_Duration{Duration}.ToXml();
        AddIfAny(Lines, TrecZvkMusicXmlNote_Tie{Tie}.ToXml());
        AddIfAny(Lines, TrecZvkMusicXmlNote_Beam{Beam}.ToXml());
        Lines << Slurs;
    }
    Lines << After << QStringLiteral("      </note>");
    return XmlWrite_JoinLines(Lines);
}
