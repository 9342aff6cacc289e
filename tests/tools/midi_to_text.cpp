// Converts a MIDI file as the import does and prints the voice text, then the lyric text, so a
// conversion can be looked at and timed as one process:
//   soverse_midi_to_text FILE.mid [CHANNELS]
// CHANNELS is a list of MIDI channel numbers 1..16 such as "1,3", or "all" for every channel
// (channel 10 included); without it the import's default channel set. Each text is followed by
// a LF; the voice text's own lines end with CR alone, as the conversion writes them. Exit 1 with the reason on stderr when the
// conversion fails, 2 on bad arguments.

#include "io/midiimport/ZvkMidiImport.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

bool ParseChannels(const QString& AText, TMidiChannels& AChannels)
{
    AChannels.reset();
    if (AText == QStringLiteral("all"))
        return true;
    const QStringList Items = AText.split(QLatin1Char(','));
    for (const QString& Item : Items)
    {
        bool bOk = false;
        const int Channel = Item.trimmed().toInt(&bOk);
        if (!bOk || Channel < 1 || Channel > 16)
            return false;
        AChannels.set(std::size_t(Channel - 1));
    }
    return AChannels.any();
}

void Print(FILE* AFile, const QString& AText)
{
    const QByteArray Bytes = AText.toUtf8();
    std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), AFile);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication App(argc, argv);
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: soverse_midi_to_text FILE.mid [1,3|all]\n");
        return 2;
    }
    TrecOptionsForGetABCTextFromMidiFile Options;
    if (argc == 3 && !ParseChannels(QString::fromLocal8Bit(argv[2]), Options.chs))
    {
        std::fprintf(stderr, "bad channel list \"%s\": MIDI channels 1..16 joined by commas, or all\n", argv[2]);
        return 2;
    }
    QString Voice;
    QString Lyric;
    QString Error;
    if (!GetABCTextFromMidiFile(QString::fromLocal8Bit(argv[1]), Options, Voice, Lyric, &Error))
    {
        Print(stderr, Error + QLatin1Char('\n'));
        return 1;
    }
    Print(stdout, Voice + QLatin1Char('\n'));
    Print(stdout, Lyric + QLatin1Char('\n'));
    return 0;
}
