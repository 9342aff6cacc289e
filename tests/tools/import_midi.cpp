// Imports a MIDI file as the import command does with the dialog's default options but every
// channel taken, and saves the new document as the program saves documents:
//   soverse_import_midi IN.mid OUT.zvkabc
// Exit 0 when OUT was written; otherwise the program's message (and the reason) goes to stderr
// and nothing is written.

#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSpacingFavorites.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/ZvkMidiImportFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_import_midi IN.mid OUT.zvkabc\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);
    TrecOptionsForGetABCTextFromMidiFile Options;
    Options.SetToDefault();
    Options.chs.reset();
    QString Text;
    QString Error;
    if (!MidiImport_FileToDocumentText(Input, Options, Text, &Error))
    {
        std::fputs((Error + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 1;
    }
    // Every channel is more than one: the import's spacing favourites, as the command sets them.
    QList<TrecZvk4ABCParseInfo_OptionItem> Items = ABC_HorzSpacingFavoriteItems(hsfNarrow);
    Items += ABC_VertSpacingFavoriteItems(vsfMidiImport);
    TrecZvk4ABCTextReplaceItem Item;
    ABC_SectionOptions_EditItems(Text, Items, Item);
    if (!Item.IsInvalid())
        ABC_TextReplaceItem_ApplyToText(Text, Item);
    if (!ABC_SaveDocumentFile(Output, Text))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
