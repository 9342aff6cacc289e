// Puts the parts of every multi-part system of a ZVK-ABC file in columns and saves it:
//   soverse_align_document FILE [OUT]
// Without OUT the file is written over. Systems whose parts differ in measures or durations
// are left as they are and named on stderr.

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: soverse_align_document FILE [OUT]\n");
        return 2;
    }
    const QString In = QString::fromLocal8Bit(argv[1]);
    const QString Out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : In;
    if (!QFileInfo(In).isFile() || !QFileInfo(In).isReadable())
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString Text;
    switch (ABC_LoadDocumentFile(In, Text))
    {
    case dlrOK:
        break;
    case dlrFirstLineBad:
        std::fprintf(stderr, "%s: the first line is not that of a ZVK-ABC document\n", argv[1]);
        return 1;
    default:
        std::fprintf(stderr, "%s: not a ZVK-ABC document\n", argv[1]);
        return 1;
    }
    // Laid out as the program lays it out: the program's fonts, texts measured at screen resolution.
    const TLaidOutScore Score(In, 96.0f);
    const TZvk4SimpleBuffer* Model = Score.Model();
    if (!Model)
    {
        std::fprintf(stderr, "%s: the score could not be built\n", argv[1]);
        return 1;
    }
    TZvk4ABCTextReplaceItems Items;
    int Aligned = 0;
    for (int s = 0; s < Model->System_GetSystemLineCount(); ++s)
    {
        if (!Model->System_IsMultiParts(s))
            continue;
        TZvk4ABCTextReplaceItems SystemItems;
        if (Model->System_CanAlignColumns_SystemLine(s, SystemItems))
        {
            ++Aligned;
            Items.append(SystemItems);
        }
        else
            std::fprintf(stderr, "%s: system %d left as it is: its parts differ in measure count or in a "
                         "measure's duration\n", argv[1], s + 1);
    }
    QString NewText = Model->GetABCBuffer()->GetABCText();
    if (!ABC_TextReplaceItems_ApplyToText(NewText, Items))
    {
        std::fprintf(stderr, "%s: the spacing edits do not fit the text\n", argv[1]);
        return 1;
    }
    if (!ABC_SaveDocumentFile(Out, NewText))
    {
        std::fprintf(stderr, "cannot write %s\n", Out.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s: %d systems aligned, %d spacing edits\n", Out.toLocal8Bit().constData(), Aligned,
                int(Items.size()));
    return 0;
}
