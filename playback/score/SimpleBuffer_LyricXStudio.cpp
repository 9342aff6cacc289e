/*
 * Builds a list of timed syllables in which ornaments get entries of their own. The entry points
 * differ in where their options come from and lead to _ForXStudio_GetLyricItemArray_Walk, which
 * makes a nested buffer, walks the resulting note items in order and resets the engine at the end.
 * An item yields either the name of its digit or its lyric, chosen by bUseSingNameAsLyric, with
 * further entries where grace notes or a mordent split the note.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TZvk4Articulation.h"
#include "foundation/TrecMidiExportOptionsForXStudio.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/TrecLyricItemArray.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkSymbolNote.h"

namespace
{

// Stands for a held syllable: it fills the extra ornament times and the notes without a lyric.
const QString cContinueText = QStringLiteral("-");
const QString cAccompText = QStringLiteral("la");

} // namespace

void TZvk4SimpleBuffer::ForXStudio_GetLyricItemArray(const TrecZvk5MakeBufferOptions& AOptions,
                                                     TrecLyricItemArray& result)
{
    _ForXStudio_GetLyricItemArray(GetSongOfCaret(), AOptions, result);
}

void TZvk4SimpleBuffer::_ForXStudio_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                      TrecLyricItemArray& result)
{
    result.Clear();
    if (!AOptions.Text.bWithLyric)
        return;
    // The defaults but for the three choices the make-buffer options carry.
    TrecMidiExportOptionsForXStudio Options;
    Options.bUseSingNameAsLyric = AOptions.Text.bUseSingNameAsLyric;
    Options.bWithZhuangShiYin = AOptions.bWithZhuangShiYin;
    Options.SingNameTextArray = AOptions.Text.SingNameTextArray;
    _ForXStudio_GetLyricItemArray_Walk(ASongIndex, AOptions, Options, result);
}

void TZvk4SimpleBuffer::ForXStudio_GetLyricItemArray_Normal_WithRepeat(const TrecMidiExportOptionsForXStudio& Options,
                                                                       TrecLyricItemArray& result)
{
    result.Clear();
    // This and the next method answer to opposite values of the flag, so calling both with the
    // same options fills at most one of the lists.
    if (!Options.bUseSingNameAsLyric)
        _ForXStudio_GetLyricItemArray_Walk(GetSongOfCaret(), ApplicationOptions_Current().MakeBufferOptions, Options,
                                           result);
}

void TZvk4SimpleBuffer::ForXStudio_GetLyricItemArray_SingName_WithRepeat(
    const TrecMidiExportOptionsForXStudio& Options, TrecLyricItemArray& result)
{
    result.Clear();
    if (Options.bUseSingNameAsLyric)
        _ForXStudio_GetLyricItemArray_Walk(GetSongOfCaret(), ApplicationOptions_Current().MakeBufferOptions, Options,
                                           result);
}

void TZvk4SimpleBuffer::_ForXStudio_GetLyricItemArray_Walk(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                           const TrecMidiExportOptionsForXStudio& Options,
                                                           TrecLyricItemArray& result)
{
    result.Clear();
    // The build writes each note's ornament lengths into its calculation info as it plays it.
    _ForMidiExportLyric_Prepare_MakeBuffer(ASongIndex, AOptions);
    ForMidiExportLyric_Advanced_Prepare_UpdateAllNoteInfoArray();
    // A bad song index has already made the build fail; this check keeps it out of the range
    // lookup as well.
    if (ASongIndex >= 0 && ASongIndex < SectionInfo_GetCount() &&
        Basic_CheckIndex(SectionInfo_Get_BasicIndexRange(ASongIndex)))
    {
        Song_GetAccompRangeArrayForPlay(ASongIndex);
        const bool bSingName = Options.bUseSingNameAsLyric;
        for (const TrecZvk6Mp3Tempo_NoteInfoItem2& Item : FMp3Tempo_AllNoteInfoArray2.Items)
        {
            if (Item.IsInvalid())
                continue;
            const int N = Item.Note;
            const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(N);
            const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(N);
            if (!Rec || !Info)
                continue;
            const int P = GetPartIndexFromBasicIndex(N);
            const float D = Item.DVPos;
            const int G = int(Rec->GraceNote.Pitches.size());
            const float g = Info->ZhuangShiYin.Grace_SingleNoteDuration;
            const float m = Info->ZhuangShiYin.BoYin_SingleNoteDuration;
            // Grace notes win over a mordent: when both are present, only the graces get entries.
            // A length of zero switches the ornament off, since its entries would all fall on the
            // same time.
            const bool bGraces = Options.bWithZhuangShiYin && G > 0 && g > 0.0f;
            const bool bMordent = Options.bWithZhuangShiYin && !bGraces && m > 0.0f &&
                                  Basic_IsWithArticulation(N, mfsaBoYin);
            if (bSingName)
            {
                if (!Rec->Is1To7())
                    continue;
                // Is1To7 above keeps the index within 0 to 6; digit 3 takes entry 2.
                const QString Text = Options.SingNameTextArray[std::size_t(int(Rec->GetDigit()) - 1)];
                if (bGraces)
                {
                    const QStringList Names = ForXStudio_GetGraceSingleNames(N, Options.SingNameTextArray);
                    // The graces come first and push the main name back: with D 4, g 0.25 and two
                    // graces, they sit at 4 and 4.25 and the main name at 4.5. QStringList::value
                    // gives an empty text for a missing name.
                    for (int k = 0; k < G; ++k)
                        result.AddItem(D + float(k) * g, N, P, Names.value(k));
                    result.AddItem(D + float(G) * g, N, P, Text);
                }
                else
                    result.AddItem(D, N, P, Text);
                if (bMordent)
                {
                    result.AddItem(D + m, N, P, cContinueText);
                    result.AddItem(D + 2.0f * m, N, P, cContinueText);
                }
                continue;
            }
            if (!Basic_IsNote_NotRest(N) || Basic_IsNote_Drum(N))
                continue;
            QString Text = ForXStudio_ProcessSingleLyric_RemoveBiaoDian(
                Lyric_GetLyricText_FromBasicIndexAndPass(N, Item.Pass, &FMp3Tempo_AllNoteInfoArray));
            // Accompaniment overrides whatever lyric the note has.
            if (Basic_IsAccompForPlay(N))
                Text = cAccompText;
            else if (Text.isEmpty())
                Text = cContinueText;
            result.AddItem(D, N, P, Text);
            // Here the lyric itself falls on the first grace at D, so the loop starts at 1 and its
            // last entry, k equal to G, belongs to the main note.
            if (bGraces)
                for (int k = 1; k <= G; ++k)
                    result.AddItem(D + float(k) * g, N, P, cContinueText);
            else if (bMordent)
            {
                result.AddItem(D + m, N, P, cContinueText);
                result.AddItem(D + 2.0f * m, N, P, cContinueText);
            }
        }
    }
    ForMidiExportLyric_Advanced_Unprepare();
}

QStringList TZvk4SimpleBuffer::ForXStudio_GetGraceSingleNames(int ABasicIndex,
                                                              const std::array<QString, 7>& SingNameTextArray) const
{
    const TrecZvk4SymbolNote* Rec = Basic_GetNoteRec(ABasicIndex);
    if (!Rec)
        return {};
    return NoteRec_ForXStudio_GetGraceSingleNames(*Rec, SingNameTextArray);
}

QString TZvk4SimpleBuffer::ForXStudio_ProcessSingleLyric_RemoveBiaoDian(const QString& ALyric)
{
    QString Text = ALyric;
    // Keeps what stands before the first BiaoDian character. Text that starts with one becomes
    // empty here, and the return then gives the untouched lyric.
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (ABC_CharIsBiaoDian(Text[i]))
        {
            Text.truncate(i);
            break;
        }
    // A CJK lyric is cut to one character, 你好 to 你, while a word that starts with another kind of
    // letter stays whole.
    if (Text.size() > 1 && ABC_CharIsCJK(Text[0]))
        Text.truncate(1);
    return Text.isEmpty() ? ALyric : Text;
}
