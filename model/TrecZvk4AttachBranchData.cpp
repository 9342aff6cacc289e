// The parsed voice of a temporary voice: lifetime and build.
#include "model/TrecZvk4AttachBranchData.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "layout/TZvk4VoiceLayout.h"
#include "model/TZvk4VoiceSymbols.h"
#include "model/ZvkABCSymbolFactories.h"
#include "symbols/TZvk4ABCTokenReadMemo.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <atomic>
#include <vector>

namespace {

// The voice token kinds that become symbols of a temporary voice.
bool IsBranchSymbolKind(TZvk4ABCParseInfoType AType)
{
    // CreateAndAddBasicSymbols stops at the first record whose kind is not listed here, so adding
    // a kind lets a voice run on past such a record; it does not merely show one symbol more.
    switch (AType)
    {
    case pitNote:
    case pitBarline:
    case pitAccompMarker:
    case pitMeter:
    case pitText:
        return true;
    default:
        return false;
    }
}

// The voice text's parse records in text order: blank-separated tokens with brace groups kept
// whole, each read from its start until a reader fails.
template <typename AddRecord>
void ReadVoiceTokens(const QString& AText, AddRecord AAdd)
{
    if (AText.isEmpty())
        return;
    const QList<TQXRange> Tokens = ABC_Scan_SplitByBlanks(AText, TQXRange(0, int(AText.size())), true);
    TZvk4ABCTokenReadMemo Memo;
    for (const TQXRange& Token : Tokens)
    {
        const int TokenEnd = Token.GetEndIndex();
        int Pos = Token.StartIndex;
        // One memo serves all reads inside a token and is reset before the first read of the next
        // token.
        Memo.Reset(AText, Token);
        while (Pos <= TokenEnd)
        {
            int EndPos = -1;
            PZvk4ABCParseInfo_BasicSymbol p =
                ABC_ParseBasicSymbolToken(AText, TQXRange::Create2(Pos, TokenEnd), EndPos, &Memo);
            // A failed read gives up the rest of this token only; the loop goes on with the next
            // token.
            if (!p)
                break;
            AAdd(std::move(p));
            // A reader that reports an end before its start made no progress. The record is kept,
            // but going on would set Pos to the same place or further back and could loop forever.
            if (EndPos < Pos)
                break;
            Pos = EndPos + 1;
        }
    }
}

} // namespace

TrecZvk4AttachBranchData::~TrecZvk4AttachBranchData()
{
    ClearAll();
}

namespace
{
// Shared by all voices: each build stores the value it saw and IsBuiltFrom compares it for
// equality. Relaxed order is enough for the count itself but publishes nothing else, so changed
// options need their own synchronisation if other threads read them.
std::atomic<std::uint64_t> gOptionsGeneration{0};
} // namespace

std::uint64_t AttachBranchData_OptionsGeneration()
{
    return gOptionsGeneration.load(std::memory_order_relaxed);
}

void AttachBranchData_OptionsChanged()
{
    gOptionsGeneration.fetch_add(1, std::memory_order_relaxed);
}

void AttachBranchData_Dispose(TrecZvk4AttachBranchData* AData)
{
    if (AData == nullptr)
        return;
    // The destructor calls ClearAll once more, which then works on containers that are already
    // empty.
    AData->ClearAll();
    delete AData;
}

PZvk4AttachBranchData AttachBranchData_MakeNew()
{
    return PZvk4AttachBranchData(new TrecZvk4AttachBranchData(), &AttachBranchData_Dispose);
}

// --- build -----------------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::AttachBranch_CreateData(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                                                       const TrecZvk4SymbolAttachBranch& ASettings,
                                                       PZvk4AttachBranchData& AData)
{
    AData.reset();
    if (AABCText_Voice.isEmpty())
        return false;
    AData = AttachBranchData_MakeNew();
    TrecZvk4AttachBranchData& D = *AData;
    // Taken before any option is read, so a change announced while the build runs leaves this
    // voice out of date instead of wrongly current.
    D.OptionsGeneration = AttachBranchData_OptionsGeneration();
    // The raw texts are kept apart because ABCText_Lyrics is stored trimmed and would not compare
    // equal to the text passed in.
    D.BuiltFrom_Voice = AABCText_Voice;
    D.BuiltFrom_Lyrics = AABCText_Lyrics;
    // Each setting copied here is also compared in IsBuiltFrom. A new setting must go into both
    // places, or a voice built with the old value would pass as current.
    D.PlayMode = ASettings.PlayMode;
    D.recPassIndex = ASettings.recPassIndex;
    D.bHide = ASettings.bHide;
    D.bAutoAlign = ASettings.bAutoAlign;
    D.AutoAlignInfo = ASettings.AutoAlignInfo;
    D.bForceUseSubStyle = ASettings.bForceUseSubStyle;
    D.SubStyleToForceUse = ASettings.SubStyleToForceUse;
    D.InitMeter = ASettings.InitMeter;
    D.InitBeatPos_8thCount = ASettings.InitBeatPos_8thCount;
    D.FontUsageForLyric = ASettings.FontUsageForLyric;

    // The order matters: arcs carry the tuplet numbers that durations need, measures add up those
    // durations, and the correction for x/8 meters needs to know each tuplet's measure. Lyrics
    // find their notes through the measures, and the layout comes after all symbols exist.
    D.ParseVoiceText(AABCText_Voice);
    D.CreateAndAddBasicSymbols();
    if (D.Basic_IsEmpty())
        return false;
    D.GetArcInfoArray();
    D.GetCalcInfo_Arc();
    D.Basic_UpdateDV();
    D.GetMeasureInfoArray(D.InitMeter, D.InitBeatPos_8thCount);
    D.Basic_ModifyTupletDVWhenMeterFenMuIs8();
    D.CreateArticulationsFromNoteABCAttachmentsInfo();
    D.GetAccompMarkerRangeArray();
    D.AttachBranch_ParseLyricsText(AABCText_Lyrics);
    D.Lyric_CreateAll();
    D.ProcessLyricChenCi();
    D.LocateAllSymbols();
    D.Process_HideSymbol();
    return true;
}

bool TrecZvk4AttachBranchData::IsBuiltFrom(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                                           const TrecZvk4SymbolAttachBranch& ASettings) const
{
    return OptionsGeneration == AttachBranchData_OptionsGeneration() &&
           BuiltFrom_Voice == AABCText_Voice && BuiltFrom_Lyrics == AABCText_Lyrics &&
           PlayMode == ASettings.PlayMode && recPassIndex.Value == ASettings.recPassIndex.Value && bHide == ASettings.bHide &&
           bAutoAlign == ASettings.bAutoAlign && AutoAlignInfo == ASettings.AutoAlignInfo &&
           bForceUseSubStyle == ASettings.bForceUseSubStyle && SubStyleToForceUse == ASettings.SubStyleToForceUse &&
           InitMeter == ASettings.InitMeter && InitBeatPos_8thCount == ASettings.InitBeatPos_8thCount &&
           FontUsageForLyric == ASettings.FontUsageForLyric;
}

bool TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(const QString& AABCText_Voice)
{
    // Only the parse is run, so a token counts as soon as it reads, even when its kind is one that
    // CreateAndAddBasicSymbols would stop at.
    TrecZvk4AttachBranchData Temp;
    Temp.ParseVoiceText(AABCText_Voice);
    const bool bResult = !Temp.ABCBuf_Voice.empty();
    Temp.ClearAll();
    return bResult;
}

void TrecZvk4AttachBranchData::ClearAll()
{
    // The attached symbols refer to the basic ones: they go first.
    Buf_Attach.clear();
    // The texts, the settings and the BuiltFrom fields are not touched by a clear.
    Buf_Basic.clear();
    ABCBuf_Voice.clear();
    ABCBuf_Lyrics.clear();
    ArcRangeArray.clear();
    ArcInfoArray.clear();
    MeasureInfoArray.clear();
    AccompMarkerRangeArray.clear();
    LineInfo.SetToDefault();
    FArcIndexesByStart.clear();
    // No array has size -1, so this marks the arc index as not made, even for a voice with no
    // arcs.
    FArcIndexSize = -1;
    FEditPosLast.clear();
}

int TrecZvk4AttachBranchData::ABCBuf_Voice_AddItem(PZvk4ABCParseInfo_BasicSymbol AItem)
{
    if (!AItem)
        return -1;
    ABCBuf_Voice.push_back(std::move(AItem));
    return int(ABCBuf_Voice.size()) - 1;
}

int TrecZvk4AttachBranchData::Basic_AddItem(PSymbol AItem)
{
    if (!AItem)
        return -1;
    Buf_Basic.push_back(std::move(AItem));
    return Basic_GetLast();
}

void TrecZvk4AttachBranchData::Lyrics_AddItem(int AVerseIndex, const TrecZvk4ABCParseInfo_Lyric& AItem)
{
    if (AVerseIndex < 0 || AVerseIndex >= ABCBuf_Lyrics.size())
        return;
    ABCBuf_Lyrics[AVerseIndex].AddItem(&AItem);
}

int TrecZvk4AttachBranchData::Attach_AddItem(TrecZvk4AttachBufferItem& APItem)
{
    // The option passed here is the same one that CreateArticulationsFromNoteABCAttachmentsInfo
    // passes, so lyrics and articulations are added under one setting.
    return TZvk4VoiceSymbols(Buf_Basic, Buf_Attach)
        .Attach_AddItem(Buf_Attach, APItem, ApplicationOptions_Current().General.bFangZiAlwaysOcupy);
}

void TrecZvk4AttachBranchData::ParseVoiceText(const QString& AABCText_Voice)
{
    ABCText_Voice = AABCText_Voice;
    // Records are appended to ABCBuf_Voice, so it must be empty beforehand, as it is in the new
    // objects of both callers.
    ReadVoiceTokens(ABCText_Voice, [this](PZvk4ABCParseInfo_BasicSymbol p) { ABCBuf_Voice_AddItem(std::move(p)); });
}

void TrecZvk4AttachBranchData::CreateAndAddBasicSymbols()
{
    const TZvk4NoteSubStyle ChordSubStyle = DocOptions_Current().Param_Chord.NoteSubStyle;
    for (std::size_t i = 0; i < ABCBuf_Voice.size(); ++i)
    {
        const TrecZvk4ABCParseInfo_BasicSymbol* Record = ABCBuf_Voice[i].get();
        // A line break, a key or anything else without a symbol ends the voice.
        if (!Record || !IsBranchSymbolKind(Record->Header.aType))
            break;
        PSymbol Symbol = ABC_CreateBasicSymbol(*Record);
        if (!Symbol)
            break;
        Symbol->bWithinAttachBranch = true;
        Symbol->bWithinAttachBranchAndForceSubStyle = bForceUseSubStyle;
        Symbol->UpdateColorAndStyleToDefault();
        // The forced style is set after the reset to defaults, which would otherwise replace it.
        if (bForceUseSubStyle)
            Symbol->SetSubStyle(SubStyleToForceUse);
        TZvk4VoiceSymbols::PrepareBasicSymbol(*Symbol, ChordSubStyle);
        // The holder is moved into Buf_Basic on the next line, so the plain pointer is taken
        // first. It stays valid when the vector grows, because only the holders move and not the
        // symbols.
        TZvk4Symbol* p = Symbol.get();
        const int Index = Basic_AddItem(std::move(Symbol));
        // Starting from an empty buffer, Index equals i: the loop ends at the first record that
        // gives no symbol, so no record is ever skipped.
        TZvk4VoiceSymbols::InitializeAddedBasicSymbol(*p, Index, int(i));
    }
}

// --- arcs ------------------------------------------------------------------------------------

void TrecZvk4AttachBranchData::GetArcRangeArrayFromNoteABCAttachmentsInfo()
{
    ArcRangeArray = TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).GetArcRangeArray();
}

void TrecZvk4AttachBranchData::GetArcInfoArray()
{
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    // This step replaces ArcInfoArray as a whole, so the steps after it fill in fresh items and
    // must all be run again with it. The index comes last, when the array is complete.
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetABCInfo();
    ArcInfoArray_GetbTie();
    ArcInfoArray_UpdateIndex();
}

void TrecZvk4AttachBranchData::ArcInfoArray_GetBasicIndexRange()
{
    ArcInfoArray = TZvk4VoiceSymbols::ArcInfoArray_FromRanges(ArcRangeArray);
}

void TrecZvk4AttachBranchData::ArcInfoArray_GetArcDepth()
{
    TZvk4VoiceSymbols::ArcInfoArray_GetArcDepth(ArcInfoArray);
}

void TrecZvk4AttachBranchData::ArcInfoArray_GetABCInfo()
{
    TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).ArcInfoArray_GetABCInfo(ArcInfoArray);
}

void TrecZvk4AttachBranchData::ArcInfoArray_GetbTie()
{
    const TZvk4VoiceSymbols Voice(Buf_Basic, Buf_Attach);
    // Both conditions are needed: the arc must qualify by its own form, and its first and last
    // symbols must have equal pitches. The pitch test is skipped when the first one fails.
    for (TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
        Arc.bTie = Voice.ArcInfo_MayBeTie(Arc)
                && PitchesIsEqual(Arc.BasicIndexRange.StartIndex, Arc.BasicIndexRange.GetEndIndex());
}

void TrecZvk4AttachBranchData::ArcInfoArray_UpdateIndex()
{
    // Arcs starting at 2, 0 and 2 give the list {1} for symbol 0 and {0, 2} for symbol 2, so array
    // order is kept within each start. An arc that starts outside the buffer gets no entry but
    // still counts in FArcIndexSize.
    FArcIndexesByStart.assign(std::size_t(Basic_GetCount()), QList<int>());
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        const int s = ArcInfoArray[k].BasicIndexRange.StartIndex;
        if (Basic_CheckIndex(s))
            FArcIndexesByStart[std::size_t(s)].append(k);
    }
    FArcIndexSize = int(ArcInfoArray.size());
}

void TrecZvk4AttachBranchData::GetCalcInfo_Arc()
{
    TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).GetCalcInfo_Arc(ArcInfoArray);
}

// --- durations and measures ------------------------------------------------------------------

void TrecZvk4AttachBranchData::Basic_UpdateDV()
{
    const TZvk4VoiceSymbols Voice(Buf_Basic, Buf_Attach);
    // Old durations are wiped first, so that the last step can tell which notes no tuplet has
    // filled.
    Voice.ResetDV();
    // A note inside a tuplet takes the rule of the first tuplet (in array order) holding it,
    // counted in 4/4 before the correction for compound x/8 meters.
    const TrecZvk4Meter Meter44 = TrecZvk4Meter::Create(4, 4);
    // Marks the notes already claimed. With a 5-tuplet on 0..4 listed before a triplet on 1..3,
    // notes 1 to 3 keep the value for five; arcs without a tuplet number claim nothing.
    std::vector<bool> bTaken(std::size_t(Basic_GetCount()), false);
    for (const TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        const int N = Arc.ABCInfo.TupletNumber;
        if (N <= 0 || !Basic_CheckIndex(Arc.BasicIndexRange))
            continue;
        for (int i = Arc.BasicIndexRange.StartIndex; i <= Arc.BasicIndexRange.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* s = Buf_Basic[std::size_t(i)].get();
            if (!s->IsNote() || bTaken[std::size_t(i)])
                continue;
            // The note is claimed even if GetTupletDV gives nothing, so a later tuplet cannot take
            // it and it falls back to its written value.
            bTaken[std::size_t(i)] = true;
            Buf_Basic[std::size_t(i)]->CalcInfo.DV.DV =
                GetTupletDV(N, Duration_GetUnderlineCount(s->GetDuration()), Meter44);
        }
    }
    // Notes outside tuplets, and tuplet rules that give nothing, take the written value.
    Voice.SetWrittenDVWhereNone();
}

void TrecZvk4AttachBranchData::GetMeasureInfoArray(const TrecZvk4Meter& AInitMeterOfFirstMeasure,
                                                   float AInitBeatPos_8thCount)
{
    const TrecZvk4Meter Meter =
        AInitMeterOfFirstMeasure.IsValid() ? AInitMeterOfFirstMeasure : TrecZvk4Meter::Create(4, 4);
    // The start position is counted in eighths and halved to quarters for the scan: 3 eighths
    // become 1.5.
    MeasureInfoArray = TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).ScanMeasures(Meter, AInitBeatPos_8thCount * 0.5f);
    // The branch stands alone: the meter written is the one that applies.
    for (TrecZvk4MeasureInfoItem& m : MeasureInfoArray)
    {
        m.Meter_System = m.Meterrr;
        m.Meter_Final = m.Meterrr;
    }
}

void TrecZvk4AttachBranchData::Basic_ModifyTupletDVWhenMeterFenMuIs8()
{
    const TZvk4VoiceSymbols Voice(Buf_Basic, Buf_Attach);
    for (const TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        const int N = Arc.ABCInfo.TupletNumber;
        // Tuplets that state a duration of their own are left as Basic_UpdateDV set them.
        if (N <= 0 || Arc.ABCInfo.Duration > 0 || !Basic_CheckIndex(Arc.BasicIndexRange))
            continue;
        const int First = Arc.BasicIndexRange.StartIndex;
        const int m = GetMeasureIndexFromBasicIndex(First);
        if (m < 0)
            continue;
        // The measure holding the tuplet's first symbol decides the meter for the whole arc.
        const TrecZvk4Meter Meter = MeasureInfoArray[m].Meterrr;
        if (!Meter.FenMuIs8AndFenZiIs3Times())
            continue;
        for (int i = First; i <= Arc.BasicIndexRange.GetEndIndex(); ++i)
        {
            TZvk4Symbol* s = Buf_Basic[std::size_t(i)].get();
            if (s->IsNote())
                s->CalcInfo.DV.DV = GetTupletDV(N, Duration_GetUnderlineCount(s->GetDuration()), Meter);
        }
        // The first measure keeps its initial beat position.
        Voice.Measure_SumDVAgain(MeasureInfoArray[m], Meter, m == 0 ? InitBeatPos_8thCount * 0.5f : 0.0f);
    }
}

// --- articulations and accompaniment -------------------------------------------------------------

void TrecZvk4AttachBranchData::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    TZvk4VoiceSymbols(Buf_Basic, Buf_Attach)
        .CreateArticulations(Buf_Attach, ApplicationOptions_Current().General.bFangZiAlwaysOcupy);
}

void TrecZvk4AttachBranchData::GetAccompMarkerRangeArray()
{
    const TZvk4VoiceSymbols Voice(Buf_Basic, Buf_Attach);
    AccompMarkerRangeArray =
        Basic_GetCount() > 0 ? Voice.GetAccompMarkerRangeArray(TQXRange::Create2(0, Basic_GetCount() - 1))
                             : QList<TQXRange>();
    // A forced style covers the whole voice, so the accompaniment style is not applied on top. The
    // ranges above are still collected, and an empty voice is skipped because 0..-1 is no range.
    if (bForceUseSubStyle)
    {
        if (Basic_GetCount() > 0)
            Voice.SetSubStyle({TQXRange::Create2(0, Basic_GetCount() - 1)}, SubStyleToForceUse);
        return;
    }
    Voice.SetSubStyle(AccompMarkerRangeArray, DocOptions_Current().Param_Accomp.NoteSubStyle);
}

// --- lyrics ----------------------------------------------------------------------------------------

void TrecZvk4AttachBranchData::AttachBranch_ParseLyricsText(const QString& AABCText_Lyrics)
{
    ABCBuf_Lyrics.clear();
    ABCText_Lyrics.clear();
    // Only control codes and blanks: a leading U+3000 holds the place of a note.
    qsizetype First = 0;
    qsizetype Last = AABCText_Lyrics.size() - 1;
    // QString::trimmed would not do here, since it also strips U+3000 as white space.
    while (First <= Last && AABCText_Lyrics.at(First).unicode() <= u' ')
        ++First;
    while (Last >= First && AABCText_Lyrics.at(Last).unicode() <= u' ')
        --Last;
    const QString Trimmed = AABCText_Lyrics.mid(First, Last - First + 1);
    if (Trimmed.isEmpty())
        return;
    ABCText_Lyrics = Trimmed;
    // The lines are cut from the unescaped text, so ranges stored for verses and syllables count
    // within these lines and not within ABCText_Lyrics.
    const QStringList Lines = ABC_TextToLineArray(ABC_UnescapeText(Trimmed), true);
    for (int i = 0; i < Lines.size(); ++i)
    {
        TrecZvk4ABCParseInfo_Lyrics_Verse Verse;
        Verse.SetToInvalid();
        // An empty line also gets an entry, left invalid, so that verse index and line index stay
        // the same. Lyric_CreateLyricsWithinOnePrefixFromParseInfo passes over such entries.
        ABCBuf_Lyrics.append(Verse);
        const QString& Line = Lines[i];
        if (Line.isEmpty())
            continue;
        const TQXRange All(0, int(Line.size()));
        TrecZvk4LyricVersePrefix_WithParseInfo Prefix;
        int PrefixEnd = -1;
        int From = 0;
        const bool bPrefix = ABC_ParseLyricVersePrefix(Line, All, Prefix, PrefixEnd);
        if (bPrefix)
            From = PrefixEnd + 1;
        else
        {
            // A line without a prefix is verse i at the first note, taking room downwards only.
            Prefix.SetToDefaultForLyrics(TQXRange(0, 0));
            // Numbers count from 0 and include empty lines: an unprefixed third line is verse 2
            // even if the second line is empty.
            Prefix.Value.VertInfo.VerseNumber = i;
            Prefix.Value.ExtraInfo.bOcupyHorz = false;
            Prefix.Value.ExtraInfo.bOcupyVert = true;
            Prefix.Value.ExtraInfo.FontUsage = FontUsageForLyric;
        }
        // Ranges are counted in the line, from the prefix (or the first token) to the last token.
        ABCBuf_Lyrics[i].Initialize(Prefix, {}, bPrefix ? Prefix.Header.ABCTextRange : TQXRange(0, 0));
        // A prefix that fills the line leaves From equal to its size; the verse then keeps its
        // prefix and has no syllables.
        const TQXRange Tokens = From < Line.size() ? ABC_Scan_TrimRange(Line, TQXRange::Create2(From, int(Line.size()) - 1))
                                                   : TQXRange::Invalid();
        if (Tokens.IsInvalidOrEmpty())
            continue;
        int Pos = Tokens.StartIndex;
        const int Last = Tokens.GetEndIndex();
        while (Pos <= Last)
        {
            TrecZvk4ABCParseInfo_Lyric Lyric;
            int End = -1;
            // A syllable that does not read, or one that makes no progress, ends the line; those
            // read before it stay.
            if (!ABC_SectionLyrics_ParseLyric(Line, TQXRange::Create2(Pos, Last), Lyric, End) || End < Pos)
                break;
            Lyrics_AddItem(i, Lyric);
            TQXRange& R = ABCBuf_Lyrics[i].ABCTextRange;
            // Without a prefix the first token sets the start, as the length is still 0: tokens
            // 2..4 and 5..7 give 2..4 and then 2..7. With a prefix the start stays at the prefix.
            R = TQXRange::Create2(bPrefix || R.Length > 0 ? R.StartIndex : Pos, End);
            Pos = End + 1;
        }
    }
}

void TrecZvk4AttachBranchData::Lyric_CreateAll()
{
    // FromBasicIndex is reset only here, so a verse that finds no starting note later keeps -1
    // instead of an old index.
    for (TrecZvk4ABCParseInfo_Lyrics_Verse& v : ABCBuf_Lyrics)
    {
        v.AttachIndexRange = TQXRange::Invalid();
        v.FromBasicIndex = -1;
    }
    for (int i = 0; i < ABCBuf_Lyrics.size(); ++i)
    {
        // Every verse starts its search at basic index 0, however far the verse before it reached;
        // Last is not carried over.
        int Last = -1;
        Lyric_CreateLyricsWithinOnePrefixFromParseInfo(i, 0, Last);
    }
}

void TrecZvk4AttachBranchData::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int AVerseIndex, int FromIndex,
                                                                              int& LastIndex)
{
    LastIndex = -1;
    if (AVerseIndex < 0 || AVerseIndex >= ABCBuf_Lyrics.size())
        return;
    TrecZvk4ABCParseInfo_Lyrics_Verse& Verse = ABCBuf_Lyrics[AVerseIndex];
    Verse.AttachIndexRange = TQXRange::Invalid();
    if (!Verse.IsValid() || Verse.IsEmpty())
        return;
    const TrecZvk4LyricVersePrefix& Prefix = Verse.VersePrefix.Value;
    // Only a relative location needs a valid symbol to count from; absolute ones ignore FromIndex.
    if (Prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(FromIndex))
        return;
    int Note = GetBasicIndexFromHorzLocation(Prefix.HorzLocation, FromIndex);
    if (!Basic_IsNote(Note))
        return;
    Verse.FromBasicIndex = Note;
    const float VertLocation = Prefix.GetRealVertLocation();

    TQXRange Range = TQXRange::Invalid();
    for (int k = 0; k < Verse.LyricsArray.size(); ++k)
    {
        const TrecZvk4ABCParseInfo_Lyric& Token = Verse.LyricsArray[k];
        const int a = Lyric_Add(Note, TZvk4VoiceSymbols::Lyric_RecFromVerseToken(Verse, k), VertLocation);
        // A refused syllable ends the verse, but those already added stay, and their range is
        // still stored after the loop.
        if (a < 0)
            break;
        TZvk4VoiceSymbols::Lyric_InitializeAdded(*Attach_GetSymbol(a), AVerseIndex, k);
        // Attach indexes 5, 6 and 7 give the range 5..7. This holds because nothing else is
        // attached while a verse is being added.
        Range = Range.IsValid() ? TQXRange::Create2(Range.StartIndex, a) : TQXRange(a, 1);
        LastIndex = Note;
        const TrecZvk4HorzLocation Next = Token.RightLocation.ToHorzLocation();
        // Each syllable says where the next one goes, counted from the note just used. A location
        // that names a symbol other than a note gets past the test below and is then refused by
        // Lyric_Add.
        const int NextNote = GetBasicIndexFromHorzLocation(Next, Note);
        if (NextNote < 0)
            break;
        Note = NextNote;
    }
    Verse.AttachIndexRange = Range;
}

int TrecZvk4AttachBranchData::Lyric_Add(int ABasicIndex, const TrecZvk4SymbolLyric& ALyricRec, float AVertLocation)
{
    if (Basic_IsEmpty() || !Basic_IsNote(ABasicIndex) || !ALyricRec.IsValid())
        return -1;
    TrecZvk4AttachBufferItem Item;
    Item.InitializeForLyric(ABasicIndex, DocOptions_Current().GetLyricTextLineTotalSpacing() * AVertLocation,
                            &ALyricRec);
    return Attach_AddItem(Item);
}

int TrecZvk4AttachBranchData::GetBasicIndexFromHorzLocation(const TrecZvk4HorzLocation& AHorzLocation, int From) const
{
    // The k-th note (from 0) counting from the note at or after AStart; the search runs on
    // into later measures.
    auto NthNoteFrom = [this](int AStart, int k) {
        // With notes at 0, 2 and 3 and a barline at 1, AStart 1 and k 1 give 3: the search first
        // lands on 2, then moves one note on. Running out of notes gives -1.
        int n = Basic_FindNextNote(AStart);
        for (int i = 0; i < k && n >= 0; ++i)
            n = Basic_FindNextNote(n + 1);
        return n;
    };
    auto MeasureFirst = [this](int m) {
        return m >= 0 && m < GetMeasureCount() ? MeasureInfoArray[m].BasicIndexRange.StartIndex : -1;
    };
    const TrecZvk4HorzLocation& L = AHorzLocation;
    switch (L.aType)
    {
    case hltAbsLocate_Barline: {
        const int m = L.AbsLocate_Barline_MeasurePos;
        if (m < 0 || m >= GetMeasureCount())
            return -1;
        const TQXRange r = MeasureInfoArray[m].BasicIndexRange;
        // The left side answers only if the measure begins with a barline; the right side takes
        // the measure's last symbol, whatever its type.
        if (L.AbsLocate_Barline_bLeft)
            return Basic_IsBarline(r.StartIndex) ? r.StartIndex : -1;
        return Basic_CheckIndex(r.GetEndIndex()) ? r.GetEndIndex() : -1;
    }
    case hltAbsLocate_BarlineAndNote: {
        const int First = MeasureFirst(L.AbsLocate_BarlineAndNote_BarlinePos);
        if (First < 0 || L.AbsLocate_BarlineAndNote_NotePos < 0)
            return -1;
        return NthNoteFrom(First, L.AbsLocate_BarlineAndNote_NotePos);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(L.AbsLocate_BasicIndex_BasicIndex) ? L.AbsLocate_BasicIndex_BasicIndex : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!Basic_CheckIndex(From))
            return -1;
        const int b = L.RelLocate_BarlineAndNote_BarlinesCount;
        const int n = L.RelLocate_BarlineAndNote_NotesCount;
        if (n < 0 || b < 0)
            return -1;
        // No barlines and no notes to skip means simply the next note, which is how plain
        // successive syllables advance.
        if (b == 0 && n == 0)
            return Basic_FindNextNote(From + 1);
        if (b > 0)
        {
            // Here the count starts at 0 in the target measure: one barline and no notes give the
            // first note of the next measure. A target past the last measure gives -1.
            const int m = GetMeasureIndexFromBasicIndex(From);
            const int First = m < 0 ? -1 : MeasureFirst(m + b);
            return First < 0 ? -1 : NthNoteFrom(First, n);
        }
        // From itself is note 0 when it is a note, hence the extra 1: with notes at 0..5, From 2
        // and n 1 skip note 3 and give 4.
        return NthNoteFrom(From, n + 1);
    }
    default:
        return -1;
    }
}

void TrecZvk4AttachBranchData::ProcessLyricChenCi()
{
    // Runs after all verses are created, since it works on the attach range of the finished
    // lyrics. With the option off, no syllable is marked.
    if (ApplicationOptions_Current().General.bRecognizeLyricChenCi)
        TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).Lyric_MarkFillerSyllables(Lyric_GetAttachIndexRange());
}
