#pragma once

// A compiled document read back as music: per paragraph (or part) its measures, each a list of
// notes with their MIDI numbers (none for a rest) and durations in quarters, the repeat barlines
// and endings by measure and the first verse's syllables by note.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4FangZiInfoItem.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>

struct TImportedNote
{
    QList<int> Midi;
    float Length = 0;
    friend bool operator==(const TImportedNote&, const TImportedNote&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TImportedNote& n)
    {
        os << "{";
        for (int m : n.Midi)
            os << m << " ";
        return os << "/" << n.Length << "}";
    }
};

using TImportedMeasure = QList<TImportedNote>;

class TImportedScore
{
public:
    // Compiled as the window compiles: the music font, texts measured at 96 DPI.
    explicit TImportedScore(const QString& AText)
        : FScore(TLaidOutScore::TFromText{}, AText, 96.0f), FModel(FScore.Model())
    {
    }
    TImportedScore(const TImportedScore&) = delete;
    TImportedScore& operator=(const TImportedScore&) = delete;
    static std::unique_ptr<TImportedScore> FromFile(const QString& AFile)
    {
        QString Text;
        if (ABC_LoadDocumentFile(AFile, Text) != dlrOK)
            return nullptr;
        return std::make_unique<TImportedScore>(Text);
    }

    // Null when the document did not build; the queries below want a built one.
    const TZvk4SimpleBuffer* Model() const { return FModel; }

    TImportedMeasure Notes(int AMeasure) const
    {
        const TZvk4SimpleBuffer& M = *FModel;
        const TQXRange r = M.Measure_GetBasicIndexRange(AMeasure);
        const QList<QList<std::uint8_t>> Numbers = M.ForTranspose_GetMidiNotesArray_Range(r);
        TImportedMeasure Notes;
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            if (M.Basic_IsNote(i))
            {
                TImportedNote n;
                if (!M.Basic_IsRest(i))
                    for (std::uint8_t m : Numbers.value(i - r.StartIndex))
                        n.Midi << int(m);
                n.Length = M.Basic_GetDV(i);
                Notes << n;
            }
        return Notes;
    }

    // The measures of each paragraph that hold notes.
    QList<QList<int>> ParagraphMeasures() const
    {
        QList<QList<int>> Paragraphs;
        for (int p = 0; p < FModel->Paragraph_GetCount(); ++p)
        {
            QList<int> Measures;
            const TQXRange r = FModel->Paragraph_GetMeasureIndexRange(p);
            for (int m = r.StartIndex; m <= r.GetEndIndex() && !r.IsInvalidOrEmpty(); ++m)
                if (!Notes(m).isEmpty())
                    Measures << m;
            if (!Measures.isEmpty())
                Paragraphs << Measures;
        }
        return Paragraphs;
    }

    // The measures of each part of the song at the start, as its systems give them.
    QList<QList<int>> PartMeasures() const
    {
        const TZvk4SimpleBuffer& M = *FModel;
        bool bSame = true;
        const int Count = std::max(1, M.GetPartsCountFormLineRange(M.SectionInfo_Get_LineIndexRange(0), bSame));
        QList<QList<int>> Parts;
        for (int p = 0; p < Count; ++p)
        {
            QList<int> Measures;
            for (const TQXRange& r : M.SectionInfo_GetMeasureRangeArray_FromPartIndex(0, p).RangeArray)
                for (int m = r.StartIndex; m <= r.GetEndIndex() && !r.IsInvalidOrEmpty(); ++m)
                    if (!Notes(m).isEmpty())
                        Measures << m;
            Parts << Measures;
        }
        return Parts;
    }

    // "|:", ":|" or ":|:" closing the measure, else "".
    QString RepeatAfter(int AMeasure) const
    {
        const int b = FModel->Measure_GetRightBarline(AMeasure);
        if (b < 0)
            return QString();
        switch (static_cast<const TrecZvk4SymbolBarline*>(FModel->Basic_GetSymbol(b)->SymbolRecPtr())->BarlineStyle)
        {
        case blsRepeatStart:
            return QStringLiteral("|:");
        case blsRepeatEnd:
            return QStringLiteral(":|");
        case blsRepeatBoth:
            return QStringLiteral(":|:");
        default:
            return QString();
        }
    }

    // The endings as first and last measure.
    QList<std::pair<int, int>> Voltas() const
    {
        QList<std::pair<int, int>> r;
        for (const TrecZvk4FangZiInfoItem& f : FModel->FangZiInfoArray)
            r << std::pair(f.MeasureIndexRange.StartIndex, f.MeasureIndexRange.GetEndIndex());
        return r;
    }

    // The syllables of each note (rests included) of the measures, in their order.
    QStringList Syllables(const QList<int>& AMeasures) const
    {
        const TZvk4SimpleBuffer& M = *FModel;
        QList<QString> ByBasic(M.Basic_GetCount());
        for (int a = 0; a < M.Attach_GetCount(); ++a)
            if (M.Attach_IsLyric(a))
            {
                const int b = M.Attach_GetBasicIndex(a);
                if (b >= 0 && b < ByBasic.size())
                    ByBasic[b] += static_cast<const TrecZvk4SymbolLyric*>(M.Attach_GetSymbol(a)->SymbolRecPtr())->Data.Text;
            }
        QStringList r;
        for (int m : AMeasures)
        {
            const TQXRange Range = M.Measure_GetBasicIndexRange(m);
            for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
                if (M.Basic_IsNote(i))
                    r << ByBasic[i];
        }
        return r;
    }

private:
    TLaidOutScore FScore;
    const TZvk4SimpleBuffer* FModel;
};
