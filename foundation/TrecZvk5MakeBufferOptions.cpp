/*
 * Holds the settings for turning a score into MIDI data: initial voices and volumes, switches,
 * velocities, metronome, drum characters and lyric text. The presets build on one another, each
 * running a broader one first and then overriding fields, so the order of assignments matters. The
 * options are stored in a byte image at fixed offsets; each block handles its own bytes from the
 * base its owner passes in, and WriteTo and ReadFrom must agree on every offset. The metronome
 * also generates its own note items, and the drum block turns a character into the notes to play.
 */
#include "foundation/TrecZvk5MakeBufferOptions.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4Meter.h"

#include <cmath>

namespace {

bool InMidiRange(int v) { return v >= 0 && v <= 127; }

// First sounds on the accented beats, Other on the remaining ones, and Bell adds an extra sound at
// position 0.
struct TSimplePreset
{
    std::uint8_t First, Other;
    bool Bell;
};

// The row number is the AType of SetToSimpleMetronomeType; the text "Metronome1" selects row 0.
constexpr TSimplePreset SimplePresets[8] = {
    {77, 76, false}, {61, 60, true}, {35, 42, false}, {35, 39, false},
    {77, 75, false}, {77, 82, false}, {53, 37, false}, {39, 54, false},
};

// Each row is hi-hat, then snare; the bass is the same for every type and is set in SetToJazzType.
constexpr std::uint8_t JazzPresets[8][2] = {{42, 38}, {42, 37}, {42, 39}, {42, 40},
                                            {51, 38}, {53, 38}, {69, 39}, {82, 40}};

struct TDefaultDrumChar
{
    const char16_t* Chars;
    // These are zero-based keys, with -1 for no second sound. In numeric text they appear one
    // higher, so 35 is written as 36.
    int V1, V2;
};

// SetToDefault puts these into the slots in this order. Where characters repeat, the lookup takes
// the earliest slot.
constexpr TDefaultDrumChar DefaultDrumChars[] = {
    {u"X", 65, -1},  {u"B", 64, -1},  {u"S", 65, -1},  {u"动", 35, 42}, {u"大", 38, 42}, {u"次", 42, -1},
    {u"东", 35, 51}, {u"庆", 35, 49}, {u"达", 38, 51}, {u"巴", 37, 42}, {u"咚", 35, -1}, {u"哒", 38, -1},
    {u"丁", 51, -1}, {u"七", 49, -1}, {u"同", 50, -1}, {u"通", 47, -1}, {u"筒", 43, -1},
};

const char* const DefaultSingNames[7] = {"dao", "rui", "mi", "fa", "sao", "la", "xi"};

// Triads of the chord degrees 1..7 in semitones from C.
constexpr int ChordTriads[7][3] = {{0, 4, 7}, {2, 5, 9}, {-1, 4, 7}, {0, 5, 9}, {-1, 2, 7}, {-3, 0, 4}, {-1, 2, 5}};

// The chord degree 1..7 of a chord glyph; 0 for any other character.
int ChordDegreeOf(QChar AChar, bool bInternal)
{
    const char16_t c = AChar.unicode();
    if (bInternal)
    {
        // Each of the three glyph blocks has seven consecutive code points, so the offset from its
        // start gives the degree: 0xF258 is the third of its block and gives 3.
        for (char16_t first : {char16_t(0xF148), char16_t(0xF256), char16_t(0xF16F)})
            if (c >= first && c < first + 7)
                return c - first + 1;
        return 0;
    }
    // These are the circled digits of Unicode; 0x2463 gives 4.
    return (c >= 0x2460 && c <= 0x2466) ? c - 0x2460 + 1 : 0;
}

// An integer in 0..127 making up the whole text.
bool ReadMidiByte(const QString& AText, std::uint8_t& AValue)
{
    bool ok = false;
    const int v = AText.trimmed().toInt(&ok);
    // AValue is written only on success, so a caller's preset of 255 survives text that is not a
    // MIDI byte.
    if (!ok || !InMidiRange(v))
        return false;
    AValue = std::uint8_t(v);
    return true;
}

// -1 is kept because it means unset; other values outside 0..127 become the fallback, so 200 with
// fallback 0 gives 0.
int SanitizedVoice(std::int32_t v, int AFallback) { return (v >= -1 && v <= 127) ? v : AFallback; }

} // namespace

// ---- MIDI data items -------------------------------------------------------------------------

void TrecMidiDataBufferItem::SetToRest()
{
    SetToInvalid();
    // A rest still carries a note, played at velocity 1, because IsValid refuses an item whose
    // note list is empty.
    Notes << 1;
    vel = 1;
}

void TrecMidiDataBufferItem::AddNote(int ANote)
{
    // Values outside the MIDI range, including the -1 for no sound, are dropped, so callers can
    // pass a voice without testing it.
    if (InMidiRange(ANote))
        Notes << std::uint8_t(ANote);
}

bool TrecMidiDataBufferItem::IsValid() const
{
    return !Notes.isEmpty() && vel < 128 && AtTime_4th >= 0 && Duration_4th > 0;
}

void TrecMidiDataBufferItems::InsertCrash()
{
    // The sound goes on the first item only, and the contains test keeps a second call from adding
    // it twice.
    if (Value.isEmpty() || Value.first().Notes.contains(57))
        return;
    Value.first().Notes << 57;
}

// ---- Metronome -----------------------------------------------------------------------------

void TrecZvk5MakeBufferOptions_MetronomeData::SetToInvalid()
{
    PrepareBeatMeasureCount = 0;
    bEnable = false;
    bUseJazzForMetronome = false;
    // 255 lies above the MIDI range and marks a note byte as unset.
    Note_First = Note_Other = 255;
    bAddBellToFirstNote = false;
    Jazz_Note_Bass = Jazz_Note_HiHat = Jazz_Note_Snare = 255;
}

bool TrecZvk5MakeBufferOptions_MetronomeData::IsInvalid() const
{
    if (!bEnable)
        return true;
    // Only the notes of the active mode are checked; those of the other mode may be unset.
    if (bUseJazzForMetronome)
        return Jazz_Note_Bass > 127 || Jazz_Note_HiHat > 127 || Jazz_Note_Snare > 127;
    return Note_First > 127 || Note_Other > 127;
}

void TrecZvk5MakeBufferOptions_MetronomeData::SetToSimpleMetronomeType(int AType)
{
    // The reset comes first, so an unknown type leaves the metronome disabled. It also returns
    // PrepareBeatMeasureCount to 0, so a count has to be set after this call.
    SetToInvalid();
    if (AType < 0 || AType > 7)
        return;
    bEnable = true;
    Note_First = SimplePresets[AType].First;
    Note_Other = SimplePresets[AType].Other;
    bAddBellToFirstNote = SimplePresets[AType].Bell;
}

void TrecZvk5MakeBufferOptions_MetronomeData::SetToJazzType(int AType)
{
    SetToInvalid();
    if (AType < 0 || AType > 7)
        return;
    bEnable = true;
    bUseJazzForMetronome = true;
    // The bass is key 35 for every type; the table supplies only the hi-hat and the snare.
    Jazz_Note_Bass = 35;
    Jazz_Note_HiHat = JazzPresets[AType][0];
    Jazz_Note_Snare = JazzPresets[AType][1];
}

bool TrecZvk5MakeBufferOptions_MetronomeData::FromABCText(const QString& ABCText)
{
    SetToInvalid();
    const QString s = ABCText.trimmed();
    // Preset names are tried before the custom forms. They count from 1 while the types count from
    // 0, so "Jazz3" selects type 2.
    for (int t = 0; t < 8; ++t)
    {
        if (s == QStringLiteral("Metronome%1").arg(t + 1))
        {
            SetToSimpleMetronomeType(t);
            return true;
        }
        if (s == QStringLiteral("Jazz%1").arg(t + 1))
        {
            SetToJazzType(t);
            return true;
        }
    }
    const QStringList parts = s.split(QLatin1Char('/'));
    const QString head = parts.first().trimmed();
    // The custom form gives the keys as they are stored, without the shift by one used for drum
    // names: "Metronome/77/76" sets 77 and 76.
    if (head == QLatin1String("Metronome") && parts.size() == 3)
    {
        std::uint8_t first = 255;
        if (!ReadMidiByte(parts.at(1), first))
            return false;
        bEnable = true;
        Note_First = first;
        ReadMidiByte(parts.at(2), Note_Other);
        return true;
    }
    if (head == QLatin1String("Jazz") && parts.size() == 4)
    {
        bEnable = true;
        bUseJazzForMetronome = true;
        // The order of the pointers is the order of the numbers in the text: "Jazz/35/42/38" is
        // bass, hi-hat, snare.
        std::uint8_t* notes[3] = {&Jazz_Note_Bass, &Jazz_Note_HiHat, &Jazz_Note_Snare};
        for (int i = 0; i < 3; ++i)
            if (!ReadMidiByte(parts.at(i + 1), *notes[i]))
                break;
        return true;
    }
    return false;
}

void TrecZvk5MakeBufferOptions_MetronomeData::GetPercussVoiceFromBeatPos_ForSimpleMetronome(
    int BeatPos_8th, const TrecZvk4Meter& AMeter, int& Voice1, int& Voice2) const
{
    // Positions count eighth notes from 0. A voice left at -1 means no sound, so an odd position
    // in a quarter-note meter stays silent.
    const int p = BeatPos_8th;
    Voice1 = -1;
    Voice2 = -1;
    const int F = Note_First, O = Note_Other;
    auto first = [&]() {
        Voice1 = F;
        // The extra sound is tied to position 0 and not to every accent. With FenZi 6 and FenMu 8,
        // position 3 is accented but gets no bell.
        if (bAddBellToFirstNote && p == 0)
            Voice2 = 34;
    };
    if (AMeter.FenZi == 0)
    {
        // Without a beat count there is no accent pattern, so every quarter note gets the first
        // sound.
        if (p % 2 == 0)
            first();
    }
    else if (AMeter.FenZi % 3 == 0)
    {
        if (AMeter.FenMu == 8)
        {
            // Three eighths form a group: with FenZi 6, positions 0 and 3 get the first sound and
            // 1, 2, 4 and 5 the other.
            if (p % 3 == 0)
                first();
            else
                Voice1 = O;
        }
        else if (AMeter.FenMu == 2)
        {
            // A half-note beat spans 4 eighths, so three beats repeat every 12 positions, with the
            // weaker ones at 4 and 8. The quarter-note case below works the same with a period of
            // 6 and beats at 2 and 4.
            if (p % 12 == 0)
                first();
            else if (p % 12 == 4 || p % 12 == 8)
                Voice1 = O;
        }
        else if (p % 6 == 0)
            first();
        else if (p % 6 == 2 || p % 6 == 4)
            Voice1 = O;
    }
    else if (AMeter.FenMu == 2)
    {
        // Two half-note beats make the period of 8: first sound at 0, other sound at 4, silence
        // between.
        if (p % 8 == 0)
            first();
        else if (p % 8 == 4)
            Voice1 = O;
    }
    else if (AMeter.FenMu == 8)
    {
        // There is no period in this branch or in the last one, so the first sound comes only at
        // position 0. Positions have to be counted afresh from the start of each measure.
        if (p == 0)
            first();
        else
            Voice1 = O;
    }
    else if (p == 0)
        first();
    else if (p % 2 == 0)
        Voice1 = O;
}

void TrecZvk5MakeBufferOptions_MetronomeData::GetPercussVoiceFromBeatPos_ForJazz(int BeatPos_8th,
                                                                                 const TrecZvk4Meter& AMeter,
                                                                                 int& Voice1, int& Voice2) const
{
    const int p = BeatPos_8th;
    const int B = Jazz_Note_Bass, H = Jazz_Note_HiHat, S = Jazz_Note_Snare;
    Voice1 = -1;
    Voice2 = -1;
    // The first value is the bass or the snare, the second the hi-hat; -1 leaves the hi-hat alone.
    auto set = [&](int v1, int v2) {
        Voice1 = v1;
        Voice2 = v2;
    };
    if (AMeter.FenZi == 0)
    {
        if (p % 2 == 0)
            set(B, H);
    }
    else if (AMeter.FenZi % 3 == 0)
    {
        // The hi-hat sounds on every eighth here, and the bass joins it at the start of each group
        // of three; the snare is not used.
        if (AMeter.FenMu == 8)
            set(p % 3 == 0 ? B : -1, H);
        else if (AMeter.FenMu == 2)
        {
            if (p % 12 == 0)
                set(B, H);
            else if (p % 12 == 4 || p % 12 == 8)
                set(S, H);
        }
        else if (p % 6 == 0)
            set(B, H);
        else if (p % 6 == 2 || p % 6 == 4)
            set(S, H);
    }
    else if (AMeter.FenMu == 2)
    {
        // The hi-hat marks each quarter, at 0, 2, 4 and 6, with the bass on 0 and the snare on 4.
        switch (p % 8)
        {
        case 0: set(B, H); break;
        case 2: case 6: set(-1, H); break;
        case 4: set(S, H); break;
        default: break;
        }
    }
    else if (AMeter.FenMu == 8)
        set(p == 0 ? B : -1, H);
    else
    {
        // The hi-hat sounds on every eighth, with the bass on 0 and the snare on 2, so bass and
        // snare alternate on the quarter beats.
        switch (p % 4)
        {
        case 0: set(B, H); break;
        case 1: case 3: set(-1, H); break;
        default: set(S, H); break;
        }
    }
}

TrecMidiDataBufferItems TrecZvk5MakeBufferOptions_MetronomeData::GetMidiBufferItems(const TrecZvk4Meter& AMeter,
                                                                                   float MaxDuration, int Vel) const
{
    TrecMidiDataBufferItems r;
    // The negated comparison also catches NaN, and an infinite duration has to be refused because
    // the loop below would not end.
    if (IsInvalid() || !AMeter.IsValid() || !(MaxDuration > 0) || !std::isfinite(MaxDuration))
        return r;
    // Each position is half a quarter note. The margin of 0.2 keeps a sound from starting at the
    // very end or just before it: a duration of 4 gives positions 0 to 7, and 3.6 stops at
    // position 6.
    for (int p = 0; p * 0.5f < MaxDuration - 0.2f; ++p)
    {
        int v1 = -1, v2 = -1;
        if (bUseJazzForMetronome)
            GetPercussVoiceFromBeatPos_ForJazz(p, AMeter, v1, v2);
        else
            GetPercussVoiceFromBeatPos_ForSimpleMetronome(p, AMeter, v1, v2);
        // Silent positions add no item, so the list has gaps in time and its index is not the
        // position.
        if (!InMidiRange(v1) && !InMidiRange(v2))
            continue;
        TrecMidiDataBufferItem item;
        item.AtTime_4th = p * 0.5f;
        item.Duration_4th = 0.25f;
        item.vel = std::uint8_t(qBound(0, Vel, 255));
        // The second voice goes in first, so it leads the note list when both are set; an unset
        // voice is dropped by AddNote.
        item.AddNote(v2);
        item.AddNote(v1);
        r.AddItem(item);
    }
    return r;
}

void TrecZvk5MakeBufferOptions_MetronomeData::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // The block is 12 bytes long: an integer, then eight one-byte fields at 4 to 11. The owner
    // places it at 148 and the drum block right after it at 160, so it cannot grow without moving
    // what follows.
    AImage.PutInt(ABase + 0, PrepareBeatMeasureCount);
    AImage.PutBool(ABase + 4, bEnable);
    AImage.PutBool(ABase + 5, bUseJazzForMetronome);
    AImage.PutByte(ABase + 6, Note_First);
    AImage.PutByte(ABase + 7, Note_Other);
    AImage.PutBool(ABase + 8, bAddBellToFirstNote);
    AImage.PutByte(ABase + 9, Jazz_Note_Bass);
    AImage.PutByte(ABase + 10, Jazz_Note_HiHat);
    AImage.PutByte(ABase + 11, Jazz_Note_Snare);
}

void TrecZvk5MakeBufferOptions_MetronomeData::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    PrepareBeatMeasureCount = AImage.GetInt(ABase + 0);
    bEnable = AImage.GetBool(ABase + 4);
    bUseJazzForMetronome = AImage.GetBool(ABase + 5);
    // Note bytes are taken as stored; IsInvalid treats one above 127 as unset, and no notes are
    // then generated in the mode that uses it.
    Note_First = AImage.GetByte(ABase + 6);
    Note_Other = AImage.GetByte(ABase + 7);
    bAddBellToFirstNote = AImage.GetBool(ABase + 8);
    Jazz_Note_Bass = AImage.GetByte(ABase + 9);
    Jazz_Note_HiHat = AImage.GetByte(ABase + 10);
    Jazz_Note_Snare = AImage.GetByte(ABase + 11);
}

// ---- Custom drum characters ----------------------------------------------------------------

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::Initialize(const QString& AChars, int Voice1, int Voice2, int Voice3)
{
    // The limit is in bytes and not in characters, so that the text fits the fixed field WriteTo
    // gives it.
    FChars = ZvkAnsi_CutToBytes(AChars, MaxCharBytes);
    FVoices = {Voice1, Voice2, Voice3};
}

bool TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::IsValid() const
{
    // An item needs both its characters and at least one sound. The list also uses this test to
    // find free slots.
    if (FChars.isEmpty())
        return false;
    for (int v : FVoices)
        if (InMidiRange(v))
            return true;
    return false;
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::AddVoice(int AVoice)
{
    // The first unset slot is filled; with three sounds already set, the new one is ignored.
    for (int& v : FVoices)
        if (!InMidiRange(v))
        {
            v = AVoice;
            return;
        }
}

int TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::GetSingleVoice(int AIndex) const
{
    return (AIndex >= 0 && AIndex < 3) ? FVoices[AIndex] : -1;
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::SetSingleVoice(int AIndex, int AVoice)
{
    if (AIndex >= 0 && AIndex < 3)
        FVoices[AIndex] = AVoice;
}

QVector<int> TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::GetVoices() const
{
    // Unset slots are left out, so a position in the result need not be the slot number: -1, 38,
    // -1 gives just 38.
    QVector<int> r;
    for (int v : FVoices)
        if (InMidiRange(v))
            r << v;
    return r;
}

QString TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::ToText(bool bUseText) const
{
    if (!IsValid())
        return QString();
    QStringList voices;
    for (int v : FVoices)
    {
        // A sound may be left unset before a set one.
        if (!InMidiRange(v))
            continue;
        // Numbers are written one higher because the reader subtracts one: 65 is written as "66"
        // and read back as 65.
        voices << (bUseText ? TrecZvk5Voice::GetShortNameFromProgram_ForGMDrum(v) : QString::number(v + 1));
    }
    return FChars + QLatin1Char('=') + voices.join(QLatin1Char('+'));
}

bool TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::FromText(const QString& AText)
{
    SetToInvalid();
    const int eq = AText.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    // The characters before "=" are not trimmed, so a space there becomes part of the key.
    FChars = ZvkAnsi_CutToBytes(AText.left(eq), MaxCharBytes);
    int slot = 0;
    for (const QString& part : AText.mid(eq + 1).split(QLatin1Char('+')))
    {
        if (slot >= 3)
            break;
        const int key = TrecZvk5Voice::GetGMDrumProgramFromShortName(part);
        // The first sound that cannot be read ends the list but keeps those before it:
        // "X=66+200+39" leaves only 65.
        if (!InMidiRange(key))
            break;
        FVoices[slot++] = key;
    }
    return IsValid();
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::Clear()
{
    for (auto& item : Items)
        item.SetToInvalid();
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::SetToDefault()
{
    // AddItem fills free slots only, so without this the defaults would land behind the existing
    // items.
    Clear();
    for (const TDefaultDrumChar& d : DefaultDrumChars)
        AddItem(QString::fromUtf16(d.Chars), d.V1, d.V2, -1);
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::AddItem(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Item& AItem)
{
    // The item goes into the first invalid slot. When no slot is free it is dropped without
    // notice.
    for (auto& item : Items)
        if (!item.IsValid())
        {
            item = AItem;
            return;
        }
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::AddItem(const QString& AChars, int Voice1, int Voice2, int Voice3)
{
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
    item.Initialize(AChars, Voice1, Voice2, Voice3);
    AddItem(item);
}

int TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::IndexOf(const QString& AChars) const
{
    // The whole text has to match, case included, and the first valid slot wins over a later
    // duplicate.
    for (int i = 0; i < ItemCount; ++i)
        if (Items[i].IsValid() && Items[i].FChars == AChars)
            return i;
    return -1;
}

QVector<int> TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::GetVoicesFromChars(const QString& AChars) const
{
    const int k = IndexOf(AChars);
    return k >= 0 ? Items[k].GetVoices() : QVector<int>();
}

QString TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::ToText(bool bUseText) const
{
    QString r;
    for (const auto& item : Items)
    {
        // Output ends at the first empty slot, so items have to stay packed from slot 0. AddItem
        // and FromText fill them that way, but a slot cleared in the middle hides the ones behind
        // it.
        if (!item.IsValid())
            break;
        r += item.ToText(bUseText) + QStringLiteral("\r\n");
    }
    return r;
}

std::unique_ptr<QStringList> TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::ToStrings(bool bUseText) const
{
    // The caller owns the returned list; its lines are those of ToText without the line ends.
    auto r = std::make_unique<QStringList>();
    for (const auto& item : Items)
    {
        if (!item.IsValid())
            break;
        *r << item.ToText(bUseText);
    }
    return r;
}

void TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::FromText(const QString& AText)
{
    Clear();
    QString text = AText;
    // Pairs have to be replaced before single carriage returns. Otherwise "\r\n" would become two
    // line breaks, and the empty line between them would end the reading below.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int slot = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
    {
        if (slot >= ItemCount)
            break;
        TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
        // The first line that gives no valid item ends the reading, a blank one included, and the
        // remaining slots stay empty.
        if (!item.FromText(line))
            break;
        Items[slot++] = item;
    }
}

// ---- Drum characters -------------------------------------------------------------------------

void TrecZvk5MakeBufferOptions_DrumChar::SetToDefault()
{
    NoteForX = 65;
    CustomDrumCharItems.SetToDefault();
}

QVector<int> TrecZvk5MakeBufferOptions_DrumChar::GetVoices(bool bInternal, const QString& AChars, int ATranspose,
                                                           bool& bChannelIsDrum) const
{
    bChannelIsDrum = true;
    QVector<int> r;
    if (AChars.size() == 1)
    {
        // The chord test comes before the custom items, so a chord glyph cannot be redefined as a
        // drum character.
        const int degree = ChordDegreeOf(AChars.at(0), bInternal);
        if (degree > 0)
        {
            // The triad is built around note 60 and then shifted: degree 1 without transpose gives
            // 60, 64, 67.
            for (int off : ChordTriads[degree - 1])
                r << 60 + ATranspose + off;
            // When the first note is above 55 the last one moves down an octave, which keeps the
            // chord low: 60, 64, 67 becomes 60, 64, 55. With a transpose of -5 it stays at 55, 59,
            // 62.
            if (r[0] > 55)
                r[2] -= 12;
            // This tells the caller that the numbers are pitches and not percussion keys.
            bChannelIsDrum = false;
            return r;
        }
    }
    // A space plays whatever the custom item "X" is set to.
    if (AChars == QLatin1String(" "))
        r = CustomDrumCharItems.GetVoicesFromChars(QStringLiteral("X"));
    else if (bInternal)
        r << 65;
    else
        r = CustomDrumCharItems.GetVoicesFromChars(AChars);
    // Unknown characters fall back to key 65, so the result always has at least one note.
    if (r.isEmpty())
        r << 65;
    return r;
}

void TrecZvk5MakeBufferOptions_DrumChar::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutByte(ABase + 0, NoteForX);
    for (int i = 0; i < TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::ItemCount; ++i)
    {
        const auto& item = CustomDrumCharItems.Items[i];
        // Items start at byte 4 and take 20 bytes each: 8 for the characters and three 4-byte
        // sounds. Item 2 therefore starts at 44.
        const int b = ABase + 4 + 20 * i;
        AImage.PutShortString(b, TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::MaxCharBytes, item.FChars);
        for (int k = 0; k < 3; ++k)
            AImage.PutInt(b + 8 + 4 * k, item.FVoices[k]);
    }
}

void TrecZvk5MakeBufferOptions_DrumChar::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    NoteForX = AImage.GetByte(ABase + 0);
    for (int i = 0; i < TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::ItemCount; ++i)
    {
        auto& item = CustomDrumCharItems.Items[i];
        const int b = ABase + 4 + 20 * i;
        item.FChars = AImage.GetShortString(b, TrecZvk5MakeBufferOptions_DrumChar_Custom_Item::MaxCharBytes);
        // A stored sound outside the allowed range is read as unset, which can make the whole item
        // invalid.
        for (int k = 0; k < 3; ++k)
            item.FVoices[k] = SanitizedVoice(AImage.GetInt(b + 8 + 4 * k), -1);
    }
}

// ---- Text --------------------------------------------------------------------------------------

void TrecZvk5MakeBufferOptions_Text::SetToDefault()
{
    bTextUseUtf8 = true;
    bWithLyric = false;
    bLyricForXStudio = false;
    bUseSingNameAsLyric = false;
    SingNameTextArray_SetToDefault();
}

void TrecZvk5MakeBufferOptions_Text::SingNameTextArray_SetToDefault()
{
    for (int i = 0; i < 7; ++i)
        SingNameTextArray[i] = QString::fromLatin1(DefaultSingNames[i]);
}

QString TrecZvk5MakeBufferOptions_Text::SingNameTextArray_ToString() const
{
    QStringList l;
    for (const QString& s : SingNameTextArray)
        l << s;
    // FromString splits at blanks and wants seven words, so an empty name or one with a blank
    // inside does not survive the round trip.
    return l.join(QLatin1Char(' '));
}

void TrecZvk5MakeBufferOptions_Text::SingNameTextArray_FromString(const QString& s)
{
    // The defaults go in first, so a text with the wrong number of words leaves them in place and
    // not the previous names.
    SingNameTextArray_SetToDefault();
    QStringList words;
    QString word;
    for (const QChar c : s)
    {
        // Spaces, tabs, line breaks and other control characters all separate words; the empty
        // test below makes a run of them count as one.
        if (c.unicode() <= 32)
        {
            if (!word.isEmpty())
                words << word;
            word.clear();
        }
        else
            word += c;
    }
    // The last word has no separator after it and has to be added here.
    if (!word.isEmpty())
        words << word;
    if (words.size() != 7)
        return;
    // The first cut limits characters and the second limits bytes, since one character may take
    // more than one byte.
    for (int i = 0; i < 7; ++i)
        SingNameTextArray[i] = ZvkAnsi_CutToBytes(words.at(i).left(SingNameMaxBytes), SingNameMaxBytes);
}

void TrecZvk5MakeBufferOptions_Text::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bTextUseUtf8);
    AImage.PutBool(ABase + 1, bWithLyric);
    AImage.PutBool(ABase + 2, bLyricForXStudio);
    AImage.PutBool(ABase + 3, bUseSingNameAsLyric);
    // Each name has a field of 9 bytes after the four switches, so the block ends at byte 66.
    for (int i = 0; i < 7; ++i)
        AImage.PutShortString(ABase + 4 + 9 * i, SingNameMaxBytes, SingNameTextArray[i]);
}

void TrecZvk5MakeBufferOptions_Text::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bTextUseUtf8 = AImage.GetBool(ABase + 0);
    bWithLyric = AImage.GetBool(ABase + 1);
    bLyricForXStudio = AImage.GetBool(ABase + 2);
    bUseSingNameAsLyric = AImage.GetBool(ABase + 3);
    for (int i = 0; i < 7; ++i)
        SingNameTextArray[i] = AImage.GetShortString(ABase + 4 + 9 * i, SingNameMaxBytes);
}

// ---- Make-buffer options ---------------------------------------------------------------------

void TrecZvk5MakeBufferOptions::SetToDefault()
{
    InitVoice.SetToDefault();
    InitVoice.Melody_SetAllPartVoice(0);
    InitVoice.Accomp_SetPartVoice(0);
    InitVolume.SetToDefault();
    bWithZhuangShiYin = true;
    bInsertMeter = true;
    bWithRepeat = true;
    // -1 means no solo part; ReadFrom accepts -1 to 7.
    PartIndexOfSolo = -1;
    bWithSlur = true;
    bWithHuanQi = true;
    bWithPaYin = true;
    bShortenDuration = true;
    bWithAttachBranch = true;
    bWithLongRest = false;
    bWithRepeatNoCount = false;
    bWithComplexPlay = true;
    VelocityForMelody = VelocityForAccomp = VelocityForDrum = VelocityForMetronome = 100;
    Metronome.SetToDefault();
    Drums.SetToDefault();
    GraceDurationMode = 0;
    Text.SetToDefault();
}

void TrecZvk5MakeBufferOptions::SetToDefault_ForScore(bool AbWithRepeat, bool AbWithLyric, bool AbUtf8)
{
    // The play preset is the starting point; everything below overrides it, so this call has to
    // stay first.
    SetToDefault_ForPlay();
    bShortenDuration = bWithSlur = bWithHuanQi = bWithPaYin = bWithZhuangShiYin = bWithAttachBranch = false;
    bWithRepeat = AbWithRepeat;
    // Complex play symbols follow the repeat switch and have no setting of their own here.
    bWithComplexPlay = AbWithRepeat;
    Metronome.bEnable = false;
    Metronome.PrepareBeatMeasureCount = 0;
    InitVoice.SetToDefault();
    GraceDurationMode = 0;
    Text.bTextUseUtf8 = AbUtf8;
    Text.bWithLyric = AbWithLyric;
    Text.bUseSingNameAsLyric = false;
}

void TrecZvk5MakeBufferOptions::SetToDefault_ForXStudio(bool AbUseSingNameAsLyric, bool AbWithZhuangShiYin)
{
    SetToDefault_ForScore(true, true, true);
    // The score preset has just switched off bWithHuanQi and bShortenDuration, so they must be set
    // again after it.
    bWithRepeat = bWithComplexPlay = bWithHuanQi = bShortenDuration = true;
    bWithZhuangShiYin = AbWithZhuangShiYin;
    Text.bTextUseUtf8 = true;
    Text.bWithLyric = true;
    Text.bLyricForXStudio = true;
    Text.bUseSingNameAsLyric = AbUseSingNameAsLyric;
}

void TrecZvk5MakeBufferOptions::ChorusMode_Modify(int MelodyVoice, int AccompVoice)
{
    InitVoice.SetToDefault();
    // A melody or accompaniment voice outside the MIDI range falls back to program 0.
    const int melody = InMidiRange(MelodyVoice) ? MelodyVoice : 0;
    const int accomp = InMidiRange(AccompVoice) ? AccompVoice : 0;
    // Channels 10 to 15 take the melody voice too, while percussion channel 9 keeps the default
    // program.
    for (int ch = 0; ch < MidiChannelCount; ++ch)
        if (ch != 8 && ch != 9)
            InitVoice.Programs[ch] = melody;
    InitVoice.Programs[8] = accomp;
    InitVolume.SetToDefault();
    PartIndexOfSolo = -1;
    VelocityForMelody = VelocityForAccomp = VelocityForDrum = VelocityForMetronome = 100;
}

void TrecZvk5MakeBufferOptions::InitializeToInvalid()
{
    SetToDefault();
    // Only the voices become unset; the other options hold their defaults.
    InitVoice.SetToInvalid();
}

bool TrecZvk5MakeBufferOptions::VelocityTooLow() const
{
    // One velocity of 30 or less is enough, even if that track is not in use.
    return VelocityForMelody <= 30 || VelocityForAccomp <= 30 || VelocityForDrum <= 30 || VelocityForMetronome <= 30;
}

void TrecZvk5MakeBufferOptions::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    for (int ch = 0; ch < MidiChannelCount; ++ch)
    {
        // The 16 voices fill bytes 0 to 63 and the 16 volumes bytes 64 to 127.
        AImage.PutInt(ABase + 4 * ch, InitVoice.Programs[ch]);
        AImage.PutInt(ABase + 64 + 4 * ch, InitVolume.Values[ch]);
    }
    AImage.PutBool(ABase + 128, bWithZhuangShiYin);
    AImage.PutBool(ABase + 129, bInsertMeter);
    AImage.PutBool(ABase + 130, bWithRepeat);
    // The three switches end at byte 130; byte 131 is skipped so that the integer starts on a
    // multiple of 4.
    AImage.PutInt(ABase + 132, PartIndexOfSolo);
    // The position in this array fixes the byte of each switch, so the order has to match the
    // pointer array in ReadFrom.
    const bool flags[8] = {bWithSlur,         bWithHuanQi,   bWithPaYin,         bShortenDuration,
                           bWithAttachBranch, bWithLongRest, bWithRepeatNoCount, bWithComplexPlay};
    for (int i = 0; i < 8; ++i)
        AImage.PutBool(ABase + 136 + i, flags[i]);
    AImage.PutByte(ABase + 144, VelocityForMelody);
    AImage.PutByte(ABase + 145, VelocityForAccomp);
    AImage.PutByte(ABase + 146, VelocityForDrum);
    AImage.PutByte(ABase + 147, VelocityForMetronome);
    Metronome.WriteTo(AImage, ABase + 148);
    // From 160 to 804 there are 644 bytes: the 4-byte head and 32 items of 20 bytes. More items
    // would run into GraceDurationMode.
    Drums.WriteTo(AImage, ABase + 160);
    AImage.PutInt(ABase + 804, GraceDurationMode);
    Text.WriteTo(AImage, ABase + 808);
}

void TrecZvk5MakeBufferOptions::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    for (int ch = 0; ch < MidiChannelCount; ++ch)
    {
        // An unset voice of -1 survives reading, while any other bad value becomes program 0.
        InitVoice.Programs[ch] = SanitizedVoice(AImage.GetInt(ABase + 4 * ch), 0);
        const std::int32_t vol = AImage.GetInt(ABase + 64 + 4 * ch);
        // Volumes follow the same rule with 100 as the fallback, so a stored 300 is read as 100.
        InitVolume.Values[ch] = (vol >= -1 && vol <= 127) ? vol : 100;
    }
    bWithZhuangShiYin = AImage.GetBool(ABase + 128);
    bInsertMeter = AImage.GetBool(ABase + 129);
    bWithRepeat = AImage.GetBool(ABase + 130);
    const std::int32_t solo = AImage.GetInt(ABase + 132);
    PartIndexOfSolo = (solo >= -1 && solo <= 7) ? solo : -1;
    // Pointers let the loop write back to the fields in the byte order used by WriteTo.
    bool* flags[8] = {&bWithSlur,         &bWithHuanQi,   &bWithPaYin,         &bShortenDuration,
                      &bWithAttachBranch, &bWithLongRest, &bWithRepeatNoCount, &bWithComplexPlay};
    for (int i = 0; i < 8; ++i)
        *flags[i] = AImage.GetBool(ABase + 136 + i);
    // Velocities are capped and not reset: a stored 200 is read as 127.
    VelocityForMelody = qMin<std::uint8_t>(AImage.GetByte(ABase + 144), 127);
    VelocityForAccomp = qMin<std::uint8_t>(AImage.GetByte(ABase + 145), 127);
    VelocityForDrum = qMin<std::uint8_t>(AImage.GetByte(ABase + 146), 127);
    VelocityForMetronome = qMin<std::uint8_t>(AImage.GetByte(ABase + 147), 127);
    Metronome.ReadFrom(AImage, ABase + 148);
    Drums.ReadFrom(AImage, ABase + 160);
    GraceDurationMode = AImage.GetInt(ABase + 804);
    Text.ReadFrom(AImage, ABase + 808);
}
