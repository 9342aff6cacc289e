// The MIDI import command of the main window, and the operations it leads into: the spacing
// favourites of imported parts and the slurs that fit sung syllables.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormImportMidiFile.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSpacingFavorites.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "io/ZvkMidiImportFile.h"
#include "io/midiimport/ZvkMidiImport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"

#include <QFileInfo>

// Static like the MusicXML hook, so it is shared by all main windows.
TZvk4DialogHook<TrecFormInfo_ImportMidiFile> TFormZvk4Main::ImportMidiFileHook("TFormImportMidiFile");

QString TFormZvk4Main::ShowOpenMidiFileDialog()
{
    // Qt's dialogs separate the patterns of one filter with blanks.
    return ShowOpenFileDialog_InMidiFolder(QStringLiteral("选择Midi文件"), QStringLiteral("Midi文件 (*.mid *.midi)"));
}

bool TFormZvk4Main::Operation_ImportFromMidiFile_WithDialog()
{
    const QString name = ShowOpenMidiFileDialog();
    if (name.isEmpty())
        return false;
    // Stored before the import starts, so the next file dialog opens in this folder even if the
    // conversion fails.
    StoreMidiFolder(name);
    return Operation_ImportFromMidiFile_FromFile(name);
}

bool TFormZvk4Main::Operation_ImportFromMidiFile_FromFile(const QString& MidiFileName)
{
    if (MidiFileName.isEmpty() || !QFileInfo(MidiFileName).isFile())
        return false;
    TrecMidiFileSummary summary;
    // The summary is needed twice: its note counts and names fill the dialog, and its meter, tempo
    // and key data go into the new document. Without it the import can't go on.
    if (!GetMidiFileSummary(MidiFileName, true, summary))
    {
        ShowMessage(MidiImport_FailedMessage());
        return false;
    }

    // The dialog always opens with the default options.
    TrecFormInfo_ImportMidiFile info;
    info.SetToDefault();
    info.MidiFileName = MidiFileName;
    info.ChannelNoteCountArray = summary.NoteCounts;
    info.ChannelNameArray = summary.Names;
    // A cancelled dialog returns before anything is converted, so the current document stays as it
    // was.
    if (!ExecuteImportMidiFile(info, this))
        return false;
    // A reference into info, not a copy, so info has to live as long as the options are used.
    const TrecOptionsForGetABCTextFromMidiFile& options = info.OptionsForGetABCText;

    // A conversion that fails makes no document: an empty one would pass for an empty song.
    QString voice;
    QString lyric;
    if (!GetABCTextFromMidiFile(MidiFileName, options, voice, lyric))
    {
        ShowMessage(MidiImport_FailedMessage());
        return false;
    }
    if (!Operation_CreateNewDoc_FromTitleAndABCText_2(MidiImport_SongTitle(MidiFileName),
                                                      MidiImport_GetFinalKey(options, summary), summary.Meter,
                                                      summary.Tempo, voice, lyric))
    {
        ShowMessage(MidiImport_FailedMessage());
        return false;
    }

    // Several channels give several parts, which get tighter spacing; one channel keeps the
    // spacing it was created with.
    const bool bSingleChannel = options.IsSingleChannel();
    if (!bSingleChannel)
    {
        // False for the undo item: the presets count as part of the import, not as steps the user
        // could take back one by one.
        Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(hsfNarrow, false);
        Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(vsfMidiImport, false);
    }
    // The question is put only for one channel with lyrics, because the slurs are derived from
    // which notes carry syllables. The hook, when set, answers in place of the message box.
    if (bSingleChannel && !lyric.isEmpty())
    {
        const QString text = QStringLiteral("是否根据歌词自动反加弧线？");
        const QString title = QStringLiteral("询问");
        // No hint is shown, as the user has just agreed, but an undo item is added, so the slurs
        // can be taken back on their own.
        if (YesNoHook ? YesNoHook(text, title) : TQXMyUtilsWindows::MyYesNoBox(text, title))
            Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(false, true);
    }
    const QString keyMessage = MidiImport_KeyCorrectionMessage(options, summary);
    if (!keyMessage.isEmpty())
        ShowMessage(keyMessage);

    // Called for one channel too; Import_JoinPartsIntoSystems decides itself whether there is more
    // than one paragraph. True makes it count only paragraphs with notes, so the title and channel
    // labels don't pass for parts.
    Import_JoinPartsIntoSystems(QStringLiteral("已经成功导入midi文件，并且每个通道(分谱)独立成段.\r\n\r\n(共有%1个声部，每个声部有%2个小节)"
                                               "\r\n\r\n下面还需合成多声部谱(分谱合成总谱)."),
                                true);
    return true;
}

bool TFormZvk4Main::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TZvk4HorzSpacingFavorites Favorite,
                                                                           bool bAddUndoItem)
{
    // Values past hsfSameGap, the last preset accepted here, are refused before the option items
    // are looked up.
    if (!FABCSynRichEdit || int(Favorite) > int(hsfSameGap))
        return false;
    // One item is made up front and filled by the call below. If it stays empty the text needs no
    // change; then nothing is applied and the result is false.
    TZvk4ABCTextReplaceItems items(1);
    ABC_SectionOptions_EditItems(FABCSynRichEdit->GetLinesText(), ABC_HorzSpacingFavoriteItems(Favorite), items[0]);
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

bool TFormZvk4Main::Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TZvk4VertSpacingFavorites Favorite,
                                                                           bool bAddUndoItem)
{
    if (!FABCSynRichEdit)
        return false;
    const QList<TrecZvk4ABCParseInfo_OptionItem> options = ABC_VertSpacingFavoriteItems(Favorite);
    // A preset without option items changes nothing, so the text isn't even read.
    if (options.isEmpty())
        return false;
    TZvk4ABCTextReplaceItems items(1);
    ABC_SectionOptions_EditItems(FABCSynRichEdit->GetLinesText(), options, items[0]);
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

namespace
{

// The note carries a syllable of some verse.
bool IsSung(const TZvk4SimpleBuffer& AModel, int ANote)
{
    // Both a symbol and a real note are required: a rest is never sung, even if a syllable is
    // attached to it.
    const TZvk4Symbol* s = AModel.Basic_GetSymbol(ANote);
    if (!s || !AModel.Basic_IsNote_NotRest(ANote))
        return false;
    // One syllable in any verse is enough. Texts made only of blanks don't count, so a blank
    // placeholder doesn't end a melisma.
    for (const std::int32_t a : s->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
        if (!AModel.Lyric_GetLyricText_FromLyric(a).trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

bool TFormZvk4Main::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(bool bShowMessage, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FABCSynRichEdit || !model)
        return false;
    if (bShowMessage && !ExecuteOperationHint(ofhtAddArcToFitLyric))
        return false;
    // The edits are collected first and applied in one go. The positions all refer to the
    // unchanged text, so applying them one at a time would shift the later ones.
    TZvk4ABCTextReplaceItems items;
    const int count = model->Basic_GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (!IsSung(*model, i))
            continue;
        // The melisma: the unsung notes after the sung one, up to a sung note, rest or barline.
        int last = i;
        while (last + 1 < count && model->Basic_IsNote_NotRest(last + 1) && !IsSung(*model, last + 1))
            ++last;
        // A sung note followed directly by another sung note needs no slur. For notes 0 to 3 with
        // syllables on 0 and 3, last becomes 2 and the slur spans 0 to 2.
        if (last == i || !model->ArcInfoArray_CanAddArc(i, last))
            continue;
        int startPos = -1;
        int endPos = -1;
        // This second check also yields the two text positions, which are used only when it
        // succeeds.
        if (!model->CanAddArc(i, last, startPos, endPos))
            continue;
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForInsert(startPos, QStringLiteral("("));
        items.append(item);
        item.InitializeForInsert(endPos, QStringLiteral(")"));
        items.append(item);
        // Skips the notes just covered; the loop's own step then goes on to the note after the
        // slur.
        i = last;
    }
    return !items.isEmpty() && ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}
