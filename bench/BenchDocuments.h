#pragma once

// Documents shared by the benchmarks: the large demo song and a generated document ten times
// its size.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"

#include <QFile>
#include <QString>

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
