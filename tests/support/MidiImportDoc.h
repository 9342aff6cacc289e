#pragma once

// The MIDI import's texts placed as the import command places them, and the compiled document
// read back as music: a CSV fixture made into a .mid file, the conversion, a title section with
// the file's key, meter and tempo, the new document compiled, and per paragraph its measures of
// notes (MIDI numbers, none for a rest; length in quarters; tied pieces marked or joined).

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"
#include "io/midiimport/ZvkMidiImport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/MidiCsv.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>

// A CSV of tests/data/midi made into AName in ADir by csvmidi (AArgs before the files, e.g.
// "-x" for a file without running status); empty with AError set when csvmidi failed.
inline QString MidiFixture_Make(const QTemporaryDir& ADir, const QString& ACsv, const QString& AName,
                                QString* AError = nullptr, const QStringList& AArgs = {})
{
    const QString Mid = ADir.filePath(AName);
    QByteArray Err;
    const int rc = RunMidiCsvTool(QStringLiteral("csvmidi"),
                                  AArgs + QStringList{QStringLiteral("-z"),
                                                      QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/") + ACsv, Mid},
                                  nullptr, &Err);
    if (rc == 0 && QFileInfo(Mid).isFile())
        return Mid;
    if (AError)
        *AError = QStringLiteral("csvmidi (package midicsv) failed on %1: %2").arg(ACsv, QString::fromUtf8(Err));
    return QString();
}

// The options for a set of MIDI channel numbers 1..16; no number gives the empty set (every channel).
inline TrecOptionsForGetABCTextFromMidiFile MidiImport_Options(const QList<int>& AChannels)
{
    TrecOptionsForGetABCTextFromMidiFile o;
    o.chs.reset();
    for (int Channel : AChannels)
        o.chs.set(std::size_t(Channel - 1));
    return o;
}

struct TImportNote
{
    QList<int> Midi; // empty for a rest
    float Length = 0.0f;
    bool bTiedToNext = false;
    friend bool operator==(const TImportNote&, const TImportNote&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TImportNote& n)
    {
        os << "{";
        for (int m : n.Midi)
            os << m << " ";
        return os << "/" << n.Length << (n.bTiedToNext ? " tie" : "") << "}";
    }
};
using TImportMeasure = QList<TImportNote>;
using TImportParagraph = QList<TImportMeasure>;

// A note list compared within a float's rounding of the lengths (thirds of a triplet).
inline bool SameNotes(const QList<TImportNote>& A, const QList<TImportNote>& B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (A[i].Midi != B[i].Midi || A[i].bTiedToNext != B[i].bTiedToNext ||
            std::fabs(A[i].Length - B[i].Length) > 0.001f)
            return false;
    return true;
}

// A compiled document read back.
class TCompiledScore
{
public:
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

    // Null when the document did not build; the queries below want a built one.
    TZvk4SimpleBuffer* Model() const { return FModel; }

    TImportMeasure Notes(int AMeasure) const
    {
        const TZvk4SimpleBuffer& M = *FModel;
        const TQXRange r = M.Measure_GetBasicIndexRange(AMeasure);
        const QList<QList<std::uint8_t>> Numbers = M.ForTranspose_GetMidiNotesArray_Range(r);
        TImportMeasure Notes;
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            if (M.Basic_IsNote(i))
            {
                TImportNote n;
                if (!M.Basic_IsRest(i))
                    for (std::uint8_t m : Numbers.value(i - r.StartIndex))
                        n.Midi << int(m);
                n.Length = M.Basic_GetDV(i);
                n.bTiedToNext = FTieEnd.count(i) > 0;
                Notes << n;
            }
        return Notes;
    }
    // Measure indices of each paragraph (empty paragraphs left out).
    QList<QList<int>> ParagraphMeasureIndices() const
    {
        QList<QList<int>> r;
        for (int p = 0; p < FModel->Paragraph_GetCount(); ++p)
        {
            const TQXRange Range = FModel->Paragraph_GetMeasureIndexRange(p);
            QList<int> Measures;
            for (int m = Range.StartIndex; !Range.IsInvalidOrEmpty() && m <= Range.GetEndIndex(); ++m)
                if (!Notes(m).isEmpty())
                    Measures << m;
            if (!Measures.isEmpty())
                r << Measures;
        }
        return r;
    }
    QList<TImportParagraph> Paragraphs() const
    {
        QList<TImportParagraph> r;
        for (const QList<int>& Measures : ParagraphMeasureIndices())
        {
            TImportParagraph p;
            for (int m : Measures)
                p << Notes(m);
            r << p;
        }
        return r;
    }
    // The paragraph's notes in one row with tied pieces joined into one note.
    static QList<TImportNote> Joined(const TImportParagraph& AParagraph)
    {
        QList<TImportNote> r;
        bool bContinue = false;
        for (const TImportMeasure& m : AParagraph)
            for (const TImportNote& n : m)
            {
                if (bContinue && !r.isEmpty())
                    r.back().Length += n.Length;
                else
                    r << TImportNote{n.Midi, n.Length, false};
                bContinue = n.bTiedToNext;
            }
        return r;
    }
    // The syllables of each note (rests included) of the measures, in order.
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

// What the import command takes from the file besides the texts: the key (the options' key
// mode over the file's key and the guessed one), the first meter and tempo.
struct TMidiFileHead
{
    TrecZvk4KeySignature Key;
    TrecZvk4Meter Meter;
    float Tempo = 120.0f;
};

inline bool MidiFile_ReadHead(const QString& AFile, const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                              TMidiFileHead& AHead)
{
    TMidiBuffer Buffer;
    TMidiRead Reader;
    Reader.bCanModifyChannel = AOptions.bCanModifyChannel;
    Reader.MidiBuffer = &Buffer;
    if (Reader.ReadMidiFile(AFile) != TMidiRead::cReadOk)
        return false;
    const int Guess = std::max(0, Buffer.GuessTranspose_AllChannel());
    AHead.Key.FromKey12(AOptions.KeyMode.GetFinalKey(Buffer.InitTranspose(), Guess));
    AHead.Meter.Initialize(Buffer.InitTact().FenZi, Buffer.InitTact().FenMu);
    AHead.Tempo = Buffer.InitTempo();
    return true;
}

// A MIDI file converted and placed in a new document as the import command does.
struct TMidiImport
{
    bool bConverted = false;
    QString Error;
    QString Voice;
    QString Lyric;
    TMidiFileHead Head;
    QString Document;
    std::unique_ptr<TCompiledScore> Score;

    TMidiImport(const QString& AFile, const TrecOptionsForGetABCTextFromMidiFile& AOptions)
    {
        bConverted = GetABCTextFromMidiFile(AFile, AOptions, Voice, Lyric, &Error);
        MidiFile_ReadHead(AFile, AOptions, Head);
        TrecZvk4SectionTitleBuffer Title;
        Title.InitializeFromTitleAndKeyAndMeterAndTempo(QFileInfo(AFile).completeBaseName(), Head.Key, Head.Meter,
                                                        Head.Tempo);
        QString TitleText = Title.ToABCText(false);
        if (TitleText.endsWith(QLatin1Char('\r')))
            TitleText.chop(1);
        Document = TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(TitleText, Voice, Lyric);
        Score = std::make_unique<TCompiledScore>(Document);
    }
    TZvk4SimpleBuffer* Model() const { return Score->Model(); }
    // The voice text's lines without their CR.
    QStringList VoiceLines() const { return Voice.split(QLatin1Char('\r'), Qt::SkipEmptyParts); }
};
