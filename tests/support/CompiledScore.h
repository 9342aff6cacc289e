#pragma once

// A compiled document read back as music: per paragraph (or part) its measures, each a list of
// notes with their MIDI numbers (none for a rest), durations in quarters and ties to the next
// note; the repeat barlines, endings and tuplets, and the first verse's syllables by note.

#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4FangZiInfoItem.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "tests/support/LaidOutScore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

struct TScoreNote
{
    QList<int> Midi; // empty for a rest
    float Length = 0.0f;
    bool bTiedToNext = false;
    friend bool operator==(const TScoreNote&, const TScoreNote&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TScoreNote& n)
    {
        os << "{";
        for (int m : n.Midi)
            os << m << " ";
        return os << "/" << n.Length << (n.bTiedToNext ? " tie" : "") << "}";
    }
};
using TScoreMeasure = QList<TScoreNote>;
using TScoreParagraph = QList<TScoreMeasure>;

class TCompiledScore
{
public:
    // Compiled as the window compiles: the music font, texts measured at 96 DPI.
    explicit TCompiledScore(const QString& AText)
        : FScore(TLaidOutScore::TFromText{}, AText, 96.0f), FModel(FScore.Model())
    {
        if (!FModel)
            return;
        for (const TrecZvk4ArcInfoItem& Arc : FModel->ArcInfoArray)
            if (Arc.bTie && !Arc.BasicIndexRange.IsInvalidOrEmpty())
                FTieEnd[Arc.BasicIndexRange.StartIndex] = Arc.BasicIndexRange.GetEndIndex();
    }
    TCompiledScore(const TCompiledScore&) = delete;
    TCompiledScore& operator=(const TCompiledScore&) = delete;
    static std::unique_ptr<TCompiledScore> FromFile(const QString& AFile)
    {
        QString Text;
        if (ABC_LoadDocumentFile(AFile, Text) != dlrOK)
            return nullptr;
        return std::make_unique<TCompiledScore>(Text);
    }

    // Null when the document did not build; the queries below want a built one.
    TZvk4SimpleBuffer* Model() const { return FModel; }

    TScoreMeasure Notes(int AMeasure) const
    {
        const TZvk4SimpleBuffer& M = *FModel;
        const TQXRange r = M.Measure_GetBasicIndexRange(AMeasure);
        const QList<QList<std::uint8_t>> Numbers = M.ForTranspose_GetMidiNotesArray_Range(r);
        TScoreMeasure Notes;
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            if (M.Basic_IsNote(i))
            {
                TScoreNote n;
                if (!M.Basic_IsRest(i))
                    for (std::uint8_t m : Numbers.value(i - r.StartIndex))
                        n.Midi << int(m);
                n.Length = M.Basic_GetDV(i);
                n.bTiedToNext = FTieEnd.count(i) > 0;
                Notes << n;
            }
        return Notes;
    }

    // The measures of each paragraph that hold notes (paragraphs without any left out).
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

    QList<TScoreParagraph> Paragraphs() const
    {
        QList<TScoreParagraph> r;
        for (const QList<int>& Measures : ParagraphMeasures())
        {
            TScoreParagraph p;
            for (int m : Measures)
                p << Notes(m);
            r << p;
        }
        return r;
    }

    // The paragraph's notes in one row with tied pieces joined into one note.
    static QList<TScoreNote> Joined(const TScoreParagraph& AParagraph)
    {
        QList<TScoreNote> r;
        bool bContinue = false;
        for (const TScoreMeasure& m : AParagraph)
            for (const TScoreNote& n : m)
            {
                if (bContinue && !r.isEmpty())
                    r.back().Length += n.Length;
                else
                    r << TScoreNote{n.Midi, n.Length, false};
                bContinue = n.bTiedToNext;
            }
        return r;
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

    // Tuplet brackets as (number, notes under it).
    QList<std::pair<int, int>> Tuplets() const
    {
        QList<std::pair<int, int>> r;
        for (const TrecTupletInfoItem& t : FModel->Basic_GetTupletInfoArray())
            r << std::pair(int(t.TupletNumber), int(t.NoteCount));
        return r;
    }

private:
    TLaidOutScore FScore;
    TZvk4SimpleBuffer* FModel;
    std::map<int, int> FTieEnd;
};
