#include "io/midiimport/TrecSimpleNoteBuffer.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "playback/TrecLyricItemArray.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

// Meter, key and tempo of every measure, as the meta table's queries give them, in one sweep.
struct TMeasureMarks
{
    QVector<TrecZvk4Meter> Meter;
    QVector<int> Key;
    QVector<float> Tempo;
};

TMeasureMarks GetMeasureMarks(const TrecSimpleBufferMetaEventTable& ATable, int ACount)
{
    TMeasureMarks r;
    r.Meter.resize(ACount);
    r.Key.resize(ACount);
    r.Tempo.resize(ACount);
    TrecZvk4Meter Meter = TrecZvk4Meter::Create(4, 4);
    float SegmentStart = 0.0f;
    int SegmentMeasure = 0;
    int NextMeter = 0;
    int NextKey = 0;
    int NextTempo = 0;
    int Key = 0;
    float Tempo = 120.0f;
    for (int m = 0; m < ACount; ++m)
    {
        // The measure's position: each meter holds from its entry's measure on.
        while (NextMeter < ATable.Meter.size() && ATable.Meter[NextMeter].Measure <= m)
        {
            const int At = std::max(SegmentMeasure, int(ATable.Meter[NextMeter].Measure));
            SegmentStart += Meter.GetFullDV() * float(At - SegmentMeasure);
            SegmentMeasure = At;
            Meter = ATable.Meter[NextMeter++].Meter;
        }
        const float Pos = SegmentStart + Meter.GetFullDV() * float(m - SegmentMeasure);
        while (NextKey < ATable.Key.size() && ATable.Key[NextKey].AtTime_4th <= Pos)
            Key = ATable.Key[NextKey++].Transpose;
        while (NextTempo < ATable.Tempo.size() && ATable.Tempo[NextTempo].AtTime_4th <= Pos)
            Tempo = ATable.Tempo[NextTempo++].Tempo;
        r.Meter[m] = Meter;
        r.Key[m] = Key;
        r.Tempo[m] = Tempo;
    }
    return r;
}

// A file name as a quoted text of the voice: blanks as "\s", and every character that would end
// the text, the line or the paragraph, or start an item or an escape, escaped.
QString QuotedFileNameText(const QString& AName)
{
    static const QString cStructural = QStringLiteral("\"{}$\\");
    QString r;
    for (const QChar c : AName)
        r += ABC_CharToEscapedText(c, true, cStructural.contains(c), false);
    return r;
}

// Characters that are structure in a lyric verse line: braces and brackets of a braced syllable,
// "/" skipping a note after a plain one.
bool IsVerseStructureChar(QChar c)
{
    return c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u'/';
}

QString WithoutVerseStructureChars(const QString& AText)
{
    QString r;
    for (const QChar c : AText)
        if (!IsVerseStructureChar(c))
            r += c;
    return r;
}

// A plain syllable is read with one escape at its start (closing punctuation may follow), never
// elsewhere; a braced one takes its characters as they stand.
QString PlainSyllableText(const QString& AText)
{
    if (!AText.isEmpty() && IsVerseStructureChar(AText.front()) &&
        std::all_of(AText.cbegin() + 1, AText.cend(), [](QChar c) { return ABC_CharIsClosingBiaoDian(c); }))
        return ABC_CharToEscapedText(AText.front(), false, true, false) + AText.mid(1);
    return WithoutVerseStructureChars(AText);
}

bool IsWrittenSyllable(const QString& AText)
{
    return !AText.isEmpty() && AText != QLatin1String(" ") && AText != QLatin1String("-");
}

// The verse line writes the last syllable plain when it is alone on its note, every other one in
// braces (or as a word without such characters): those characters are escaped where the line
// reads an escape and dropped elsewhere, so no syllable ends the line or moves the later ones.
void MakeSyllablesSafe(TrecLyricItemArray& ALyrics)
{
    QVector<TrecLyricItem>& Items = ALyrics.Items;
    int Last = int(Items.size()) - 1;
    while (Last >= 0 && (Items[Last].NoteIndex < 0 || !IsWrittenSyllable(PlainSyllableText(Items[Last].Text))))
        --Last;
    int Before = Last - 1;
    while (Before >= 0 &&
           (Items[Before].NoteIndex < 0 || !IsWrittenSyllable(WithoutVerseStructureChars(Items[Before].Text))))
        --Before;
    const bool bLastIsPlain = Last >= 0 && (Before < 0 || Items[Before].NoteIndex != Items[Last].NoteIndex);
    for (int i = 0; i < Items.size(); ++i)
        Items[i].Text =
            i == Last && bLastIsPlain ? PlainSyllableText(Items[i].Text) : WithoutVerseStructureChars(Items[i].Text);
}

} // namespace

void TrecSimpleNoteBuffer::Clear_AllChannel()
{
    for (QVector<TrecSimpleNoteGroup_FullMeasure>& Channel : Buffer)
        Channel.clear();
    BufferMetaEventTable.Clear();
}

void TrecSimpleNoteBuffer::Clear_Channel(int ch)
{
    if (ch >= 0 && ch < 16)
        Buffer[ch].clear();
}

bool TrecSimpleNoteBuffer::IsEmpty_Channel(int ch) const
{
    return ch < 0 || ch >= 16 || Buffer[ch].isEmpty();
}

void TrecSimpleNoteBuffer::AddItem_Channel(int ch, const TrecSimpleNoteGroup_FullMeasure& AItem)
{
    if (ch >= 0 && ch < 16)
        Buffer[ch].append(AItem);
}

QString TrecSimpleNoteBuffer::ToABCText_Voice(const TrecOptionsForGetABCTextFromMidiFile& Options,
                                              const QString& Title) const
{
    const bool bAll = Options.chs.none();
    QString r;
    if (bAll)
        r += QStringLiteral(" $ ") + BufferMetaEventTable.ToABCText_ForInitValue() + QStringLiteral("  \"") +
             QuotedFileNameText(QFileInfo(Title).fileName()) + QStringLiteral("\"  $ \r");
    int MeasureCount = 0;
    for (const QVector<TrecSimpleNoteGroup_FullMeasure>& Channel : Buffer)
        MeasureCount = std::max(MeasureCount, int(Channel.size()));
    const TMeasureMarks Marks = GetMeasureMarks(BufferMetaEventTable, MeasureCount);
    for (int ch = 0; ch < 16; ++ch)
    {
        if ((!bAll && !Options.chs.test(size_t(ch))) || IsEmpty_Channel(ch))
            continue;
        if (bAll)
            r += QStringLiteral(" \"Ch=") + QString::number(ch + 1) + QStringLiteral("#\" $ \r");
        const QVector<TrecSimpleNoteGroup_FullMeasure>& Channel = Buffer[ch];
        for (int i = 0; i < Channel.size(); ++i)
        {
            // Measure 0 carries the meter; key and tempo only mark a change from the measure before.
            const int Prev = std::max(0, i - 1);
            const bool bMeter = i == 0 || Marks.Meter[i] != Marks.Meter[i - 1];
            const bool bKey = Options.bWithKeyTempoChange && Marks.Key[i] != Marks.Key[Prev];
            const bool bTempo =
                Options.bWithKeyTempoChange && std::fabs(Marks.Tempo[i] - Marks.Tempo[Prev]) > 0.01f;
            r += QLatin1Char(' ') +
                 Channel[i].ToABCText(bMeter, bKey, bTempo, Marks.Meter[i], Marks.Key[i], Marks.Tempo[i],
                                      i == Channel.size() - 1) +
                 QStringLiteral(" \r");
        }
        r += QStringLiteral(" $ \r");
    }
    return r;
}

QString TrecSimpleNoteBuffer::ToABCText_Lyric(const TrecOptionsForGetABCTextFromMidiFile& Options,
                                              TrecLyricItemArray& LyricArray) const
{
    if (!Options.bWithLyrics || LyricArray.IsEmpty())
        return QString();
    const TrecSimpleNoteBuffer_ForMidiImportLyric Positions = ScanForMidiImportLyric();
    const int First = LyricArray.ForMidiImport_GetMinTrackIndex();
    LyricArray.ProcessBeforeToABCText(true);
    if (Positions.IsEmpty() || LyricArray.IsEmpty())
        return QString();
    for (TrecLyricItem& Item : LyricArray.Items)
    {
        const int Found = Positions.FindItem(Item.AtDVPos_4th, Item.PartIndex - First);
        if (Found >= 0)
            Item.NoteIndex = Positions.Items[Found].NoteIndex;
    }
    MakeSyllablesSafe(LyricArray);
    return LyricArray.ToABCText();
}

TrecSimpleNoteBuffer_ForMidiImportLyric TrecSimpleNoteBuffer::ScanForMidiImportLyric() const
{
    TrecSimpleNoteBuffer_ForMidiImportLyric r;
    float Pos = 0.0f;
    int NoteIndex = 0;
    for (const TrecSimpleNoteGroup_FullMeasure& Measure : Buffer[0])
        for (const TrecSimpleNoteGroup& Group : Measure.NoteGroupArray)
            for (int i = 0; i < Group.NoteArray.size(); ++i)
            {
                TrecSimpleNoteBufferItem_ForMidiImportLyric Item;
                Item.Initialize(Pos, NoteIndex++, 0);
                r.AddItem(Item);
                Pos += Group.GetNoteRealDV(i);
            }
    return r;
}
