#pragma once

// The midicsv package's two programs for the MIDI file tests: csvmidi makes the fixture files
// from CSV, midicsv lists a written file as CSV records.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>

// Runs a program without a shell; its exit code, -1 when it did not run or end.
inline int RunMidiCsvTool(const QString& AProgram, const QStringList& AArgs, QByteArray* AStdout = nullptr,
                          QByteArray* AStderr = nullptr)
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (AStdout)
        *AStdout = p.readAllStandardOutput();
    if (AStderr)
        *AStderr = p.readAllStandardError();
    return p.exitCode();
}

// The .mid file csvmidi makes of the fixture tests/data/midi/AName.csv, in AFolder; empty when
// it fails.
inline QString MidiCsv_MakeFixture(const QString& AFolder, const QString& AName)
{
    const QString out = QDir(AFolder).filePath(AName + QStringLiteral(".mid"));
    const QString csv = QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/") + AName + QStringLiteral(".csv");
    return RunMidiCsvTool(QStringLiteral("csvmidi"), {csv, out}) == 0 ? out : QString();
}

// One CSV record: track, tick, type and the fields after them. A quoted field is kept as its
// bytes, with "" and the octal escapes undone.
struct TMidiCsvRecord
{
    int Track = 0;
    std::int64_t Tick = 0;
    QString Type;
    QList<QByteArray> Fields;

    int Int(int i) const { return i < Fields.size() ? Fields[i].trimmed().toInt() : -1; }
};

inline QByteArray MidiCsv_Unquote(const QByteArray& AField)
{
    QByteArray r;
    for (qsizetype i = 1; i + 1 < AField.size(); ++i)
    {
        const char c = AField[i];
        if (c == '"' && AField[i + 1] == '"')
            ++i;
        else if (c == '\\' && i + 1 < AField.size() - 1 && AField[i + 1] == '\\')
            ++i;
        else if (c == '\\' && i + 3 < AField.size() - 1)
        {
            r += char(AField.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
            continue;
        }
        r += AField[i];
    }
    return r;
}

inline QList<TMidiCsvRecord> MidiCsv_Parse(const QByteArray& ACsv)
{
    QList<TMidiCsvRecord> Records;
    for (const QByteArray& Line : ACsv.split('\n'))
    {
        QList<QByteArray> Fields;
        QByteArray Field;
        bool Quoted = false;
        for (char c : Line)
        {
            if (c == '"')
                Quoted = !Quoted;
            if (c == ',' && !Quoted)
            {
                Fields << Field.trimmed();
                Field.clear();
            }
            else if (c != '\r')
                Field += c;
        }
        Fields << Field.trimmed();
        if (Fields.size() < 3)
            continue;
        TMidiCsvRecord r;
        r.Track = Fields[0].toInt();
        r.Tick = Fields[1].toLongLong();
        r.Type = QString::fromLatin1(Fields[2]);
        for (qsizetype i = 3; i < Fields.size(); ++i)
            r.Fields << (Fields[i].startsWith('"') ? MidiCsv_Unquote(Fields[i]) : Fields[i]);
        Records << r;
    }
    return Records;
}
