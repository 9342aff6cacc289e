#pragma once

// Documents shared by the benchmarks: the large demo song (two parts joined by braces, with
// lyrics), the same song repeated, generated single-part songs, and a generated document ten
// times the demo's length.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

inline QString BenchDocuments_LoadDemo()
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return ABC_DecodeFileBytes(f.readAll());
}

// The demo song; empty when the file is missing.
inline const QString& BenchDocuments_DemoText()
{
    static const QString Text = BenchDocuments_LoadDemo();
    return Text;
}

// Voice lines with notes, dotted notes, rests, slurs and line breaks, until the document is
// ten times the demo's length.
inline const QString& BenchDocuments_LargeText()
{
    static const QString Text = [] {
        const int Target = 10 * std::max<int>(int(BenchDocuments_DemoText().size()), 7000);
        const QString Line = QStringLiteral("3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n");
        QString Voice;
        while (Voice.size() < Target)
            Voice += Line;
        return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), Voice,
                                                                                           QString());
    }();
    return Text;
}

// The text without its ".Words" section (header and lines up to the next section).
inline QString BenchDocuments_WithoutWords(const QString& AText)
{
    const QStringList Lines = ABC_NormalizeLineBreaks(AText).split(QLatin1Char('\r'));
    QStringList Out;
    bool bInWords = false;
    for (const QString& Line : Lines)
    {
        if (Line.startsWith(QLatin1Char('.')) && !Line.isEmpty())
            bInWords = Line == QLatin1String(".Words");
        if (!bInWords)
            Out << Line;
    }
    return Out.join(QStringLiteral("\r\n"));
}

// The generated document of BenchDocuments_LargeText with two verses, one syllable per note:
// lines alternate between a passage sung by both verses ("W1-2") and one line per verse.
inline const QString& BenchDocuments_LargeTextWithVerses()
{
    static const QString Text = [] {
        const int Target = 10 * std::max<int>(int(BenchDocuments_DemoText().size()), 7000);
        const QString Line = QStringLiteral("3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n");
        const QString Both = QStringLiteral("晨光洒满青青山谷鸟儿唱着新的歌");
        const QString One = QStringLiteral("星星点亮宁静夜空月儿照着小河流");
        const QString Two = QStringLiteral("朋友携手走向远方心中充满了欢乐");
        QString Voice;
        QStringList Words;
        for (int l = 0; Voice.size() < Target; ++l)
        {
            Voice += Line;
            const int Measure = 4 * l + 1;
            if (l % 2 == 0)
                Words << QStringLiteral("W1-2@%1,1:").arg(Measure) + Both;
            else
                Words << QStringLiteral("W1@%1,1:").arg(Measure) + One << QStringLiteral("W2@%1,1:").arg(Measure) + Two;
        }
        return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
            QString(), Voice, Words.join(QStringLiteral("\r\n")));
    }();
    return Text;
}

// The demo song with its voice, lyrics and braces repeated ACopies times one after the other
// (the locations of each copy's lyrics and braces moved on by the measures before it): a
// braced two-part document ACopies times the demo's size. Empty when the demo is missing.
inline QString BenchDocuments_DemoRepeated(int ACopies)
{
    const QString Demo = BenchDocuments_DemoText();
    if (Demo.isEmpty())
        return QString();
    const QStringList Lines = ABC_NormalizeLineBreaks(Demo).split(QLatin1Char('\r'));
    QStringList Head, Voice, Words, Attachments, Tail;
    QStringList* Into = &Head;
    for (const QString& Line : Lines)
    {
        if (Line == QLatin1String(".Voice"))
        {
            Head << Line;
            Into = &Voice;
            continue;
        }
        if (Line == QLatin1String(".Words"))
            Into = &Words;
        else if (Line == QLatin1String(".Attachments"))
            Into = &Attachments;
        else if (Line == QLatin1String(".Page"))
            Into = &Tail;
        if (Line.isEmpty() && Into != &Head && Into != &Tail)
            continue;
        *Into << Line;
    }
    // Every measure of the demo ends at a barline of its own.
    int Measures = 0;
    for (const QString& Line : Voice)
        Measures += int(Line.count(QLatin1Char('|')));
    // "W1@9,1:" and "Brace@9,1(": the measure number after "@".
    static const QRegularExpression Location(QStringLiteral("^([^@]+@)(\\d+)(,.*)$"));
    QStringList Out = Head;
    for (int c = 0; c < ACopies; ++c)
        Out << Voice;
    Out << QString() << QString();
    for (const QStringList* Section : {&Words, &Attachments})
    {
        Out << Section->first();
        for (int c = 0; c < ACopies; ++c)
            for (int i = 1; i < Section->size(); ++i)
            {
                const QRegularExpressionMatch m = Location.match(Section->at(i));
                Out << (m.hasMatch() ? m.captured(1) + QString::number(m.captured(2).toInt() + c * Measures) +
                                           m.captured(3)
                                     : Section->at(i));
            }
        Out << QString() << QString();
    }
    Out << Tail;
    return Out.join(QStringLiteral("\r\n"));
}

// A single-part song of ALines lines of four measures, with slurs and a lyric line under
// every line; with bBraceAtEnd its last two lines are joined by a brace (a two-part system
// line after ALines - 2 single-part ones). bench/make_song.py writes the same song.
inline QString BenchDocuments_SinglePartSong(int ALines, bool bBraceAtEnd)
{
    const QString Line = QStringLiteral("3 3 4 5 | 5 4 (3_2_) 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $");
    const QString Lyric = QStringLiteral("晨光洒满青青山谷鸟儿唱着新的歌");
    QStringList Voice, Words;
    for (int l = 0; l < ALines; ++l)
    {
        Voice << Line;
        Words << QStringLiteral("W1@%1,1:").arg(4 * l + 1) + Lyric;
    }
    QStringList Out{ABC_StandardFirstLine(), QString(), QString(), QStringLiteral(".Options"), QString(), QString(),
                    QStringLiteral(".Fonts"), QString(), QString(), QStringLiteral(".Title"),
                    QStringLiteral("Title = Bench"), QStringLiteral("KeyAndMeters = {1=D,4/4}"), QString(), QString(),
                    QStringLiteral(".Voice")};
    Out << Voice << QString() << QString() << QStringLiteral(".Words") << Words << QString() << QString()
        << QStringLiteral(".Attachments");
    if (bBraceAtEnd && ALines >= 2)
        Out << QStringLiteral("Brace@%1,1(-1.50,-1.70) = ZhiKuoHao, Right, 28.0, []").arg(4 * (ALines - 2) + 1);
    Out << QString() << QString() << QStringLiteral(".Page") << QString();
    return Out.join(QStringLiteral("\r\n"));
}

// AText with AItems added at the top of its ".Attachments" section (made before ".Page", or at
// the end, when missing).
inline QString BenchDocuments_WithAttachmentItems(const QString& AText, const QStringList& AItems)
{
    QStringList Lines = ABC_NormalizeLineBreaks(AText).split(QLatin1Char('\r'));
    int At = int(Lines.indexOf(QStringLiteral(".Attachments")));
    if (At < 0)
    {
        At = int(Lines.indexOf(QStringLiteral(".Page")));
        if (At < 0)
            At = int(Lines.size());
        Lines.insert(At, QStringLiteral(".Attachments"));
    }
    for (int i = 0; i < int(AItems.size()); ++i)
        Lines.insert(At + 1 + i, AItems[i]);
    return Lines.join(QStringLiteral("\r\n"));
}

// The number of measures of the ".Voice" section.
inline int BenchDocuments_MeasureCount(const QString& AText)
{
    int Measures = 0;
    bool bInVoice = false;
    for (const QString& Line : ABC_NormalizeLineBreaks(AText).split(QLatin1Char('\r')))
    {
        if (Line.startsWith(QLatin1Char('.')))
            bInVoice = Line == QLatin1String(".Voice");
        else if (bInVoice)
            Measures += int(Line.count(QLatin1Char('|')));
    }
    return Measures;
}

// The demo song with one volta, hairpin, often-used mark and extend item on every measure
// (about 1,000 ".Attachments" items); empty when the demo is missing.
inline const QString& BenchDocuments_DemoWithAttachmentItems()
{
    static const QString Text = [] {
        const QString Demo = BenchDocuments_DemoText();
        if (Demo.isEmpty())
            return QString();
        QStringList Items;
        const QString Staccato = QStringLiteral("{{") + QChar(0xF050) + QStringLiteral("}}");
        for (int m = 1; m <= BenchDocuments_MeasureCount(Demo); ++m)
        {
            const QString M = QString::number(m);
            Items << QStringLiteral("FangZi@%1,1(0.00,-2.89)=Full,18.00,1.,False,True,$FF000000,True").arg(M)
                  << QStringLiteral("Dynamic@%1,1(0.50,1.50)=8.00, False, False, False, $FF000000, True").arg(M)
                  << QStringLiteral("Often@%1,2(0.00,-2.50)=Force-mf, {}, [], $FF000000, True").arg(M)
                  << QStringLiteral("Extend@%1,2(0.00,-1.60)=%2").arg(M, Staccato);
        }
        return BenchDocuments_WithAttachmentItems(Demo, Items);
    }();
    return Text;
}

// Ten times the demo's length in lines of four measures, with a repeat closed by a first and a
// second ending every 16 measures, and a Fine and a D.C. every 64 measures.
inline const QString& BenchDocuments_LargeTextWithEndings()
{
    static const QString Text = [] {
        const int Target = 10 * std::max<int>(int(BenchDocuments_DemoText().size()), 7000);
        const QStringList Group = {
            QStringLiteral("|: 3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n"),
            QStringLiteral("3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n"),
            QStringLiteral("3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n"),
            QStringLiteral("3 3 4 5 | 1 1 2 3 |[1. 2. 1_ 1- :|[2. 2. 3_ 1- || $\r\n"),
        };
        QString Voice;
        int Measures = 0;
        while (Voice.size() < Target)
            for (const QString& Line : Group)
            {
                Voice += Line;
                Measures += 4;
            }
        QStringList Items;
        for (int m = 64; m <= Measures; m += 64)
            Items << QStringLiteral("Often@%1R(0.00,-3.00)=Repeat-Fine, {}, [], $FF000000, True").arg(m - 32)
                  << QStringLiteral("Often@%1R(0.00,-3.00)=Repeat-DC, {}, [], $FF000000, True").arg(m);
        return BenchDocuments_WithAttachmentItems(
            TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), Voice, QString()),
            Items);
    }();
    return Text;
}
