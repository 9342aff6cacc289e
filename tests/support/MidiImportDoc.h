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
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "tests/support/CompiledScore.h"
#include "tests/support/MidiCsv.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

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

// A note list compared within a float's rounding of the lengths (thirds of a triplet).
inline bool SameNotes(const QList<TScoreNote>& A, const QList<TScoreNote>& B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (A[i].Midi != B[i].Midi || A[i].bTiedToNext != B[i].bTiedToNext ||
            std::fabs(A[i].Length - B[i].Length) > 0.001f)
            return false;
    return true;
}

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
