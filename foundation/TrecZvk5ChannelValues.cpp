/*
 * Keeps one value per MIDI channel for voices, volumes, expressions, controllers and transposes,
 * and converts between these arrays and item texts such as "V1=26". A value outside its range
 * means unset, and that convention drives validity checks, merging and text output. Each item
 * reader resets its whole object, splits the text at "=", turns the key suffix into channels and
 * the rest into a value, and writes only when both are usable. The result therefore holds one item
 * alone, and several items are gathered by merging the results in order, later ones winning.
 */
#include "foundation/TrecZvk5ChannelValues.h"

#include "foundation/ZvkGMNames.h"

#include <QStringList>
#include <QVector>

namespace {

// Program is zero-based, while texts use numbers from 1: program 25 is written by a user as 26.
struct TFavoriteVoice
{
    int Program;
    const char16_t* Name;
};

// The position in this table is the favourite index that the FavoriteVoice_ methods take and
// return, so reordering rows changes the meaning of an index held elsewhere. FavoriteVoiceCount
// must grow with the table. Program 119 is also the one VoiceIsDoReMi tests for.
constexpr TFavoriteVoice FavoriteVoices[FavoriteVoiceCount] = {
    {0, u"钢琴"},    {25, u"吉他"},   {40, u"小提琴"},  {48, u"弦乐"},    {21, u"手风琴"},   {65, u"萨克斯"},
    {73, u"长笛"},   {68, u"双簧管"}, {56, u"小号"},    {52, u"合唱(啊)"}, {81, u"电子"},     {113, u"钢琴2"},
    {114, u"萨克斯2"}, {120, u"电钢3"}, {121, u"铜管3"}, {122, u"电子2"},  {123, u"电子3"},    {112, u"电钢弦乐"},
    {124, u"二胡"},  {125, u"笛子"},  {126, u"古筝"},   {127, u"葫芦丝"},  {119, u"DoReMi唱谱"},
};

// Name is the spelling written out; AltName is only accepted when reading.
struct TDrumShortName
{
    int Key;
    const char16_t* Name;
    const char16_t* AltName;
};

// A row whose two names are equal simply has no second spelling.
constexpr TDrumShortName DrumShortNames[] = {
    {35, u"大鼓", u"底鼓"}, {38, u"小鼓", u"军鼓"}, {37, u"边击", u"鼓边"}, {40, u"电小", u"电子小鼓"},
    {42, u"镲", u"闭镲"},   {44, u"踩镲", u"踏镲"}, {46, u"开镲", u"开镲"}, {49, u"吊镲", u"吊镲"},
    {51, u"丁镲", u"叮镲"}, {50, u"通1", u"高通"},  {47, u"通2", u"中通"},  {43, u"通3", u"低通"},
    {39, u"拍手", u"拍手"}, {54, u"铃鼓", u"铃鼓"}, {56, u"牛铃", u"牛铃"},
};

bool InMidiRange(int v) { return v >= 0 && v <= 127; }

// Splits "KEY=VALUE" for the given key letter; ASuffix is the rest of the key.
bool SplitItem(const QString& AText, QChar ALetter, QString& ASuffix, QString& AValue)
{
    // The first "=" splits the text, so further ones stay in the value: "V1=a=b" gives the value
    // "a=b".
    const int eq = AText.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QString key = AText.left(eq).trimmed();
    // The match is case-sensitive and only tests the first letter; what follows, such as "M" in
    // "VM", is judged by ChannelsFromSuffix.
    if (!key.startsWith(ALetter))
        return false;
    ASuffix = key.mid(1);
    AValue = AText.mid(eq + 1).trimmed();
    return true;
}

// The channels a key suffix names; empty when it names none.
QVector<int> ChannelsFromSuffix(const QString& ASuffix, bool bVoice, bool bAllowDrumChannel)
{
    // An empty list is the failure signal: every reader rejects its item when no channel comes
    // back.
    QVector<int> r;
    if (ASuffix.isEmpty())
    {
        // A bare key letter addresses all 16 channels, or 15 for voices, which leave out
        // percussion channel 9.
        for (int ch = 0; ch < MidiChannelCount; ++ch)
            if (!(bVoice && ch == 9))
                r << ch;
    }
    else if (ASuffix == QLatin1String("M"))
        r << 0 << 1 << 2 << 3 << 4 << 5 << 6 << 7;
    else if (ASuffix == QLatin1String("A"))
        r << 8;
    else if (ASuffix == QLatin1String("D"))
        r << 10;
    else if (ASuffix == QLatin1String("G"))
    {
        // When percussion is not allowed, "G" yields no channel, so the item is rejected and not
        // redirected to another channel.
        if (bAllowDrumChannel)
            r << 9;
    }
    else
    {
        bool ok = false;
        const int n = ASuffix.toInt(&ok);
        // Numbers are one-based, so "3" names channel 2. The digit test refuses forms that toInt
        // would accept, such as "+3". For voices, number 10 is refused because it is the
        // percussion channel.
        if (ok && n >= 1 && n <= 16 && ASuffix.at(0).isDigit() && !(bVoice && n == 10))
            r << n - 1;
    }
    return r;
}

// A decimal integer; a text that is not one reads as 0.
int IntOrZero(const QString& AText)
{
    bool ok = false;
    const int v = AText.toInt(&ok);
    return ok ? v : 0;
}

using TChannelValueArray = std::array<std::int32_t, MidiChannelCount>;

// Per-channel values (voices, volumes, expressions, transposes): a value outside its range is unset.
bool ChannelValues_IsValid(const TChannelValueArray& AValues, bool (*AInRange)(int) = InMidiRange)
{
    // One set channel is enough; the range test is passed in because transposes allow negative
    // values.
    for (int v : AValues)
        if (AInRange(v))
            return true;
    return false;
}

// AAnother wins wherever it is set and leaves the rest alone: merging 0 over 100 gives 0, merging
// -1 over 100 keeps 100.
void ChannelValues_Merge(TChannelValueArray& AValues, const TChannelValueArray& AAnother,
                         bool (*AInRange)(int) = InMidiRange)
{
    for (int ch = 0; ch < MidiChannelCount; ++ch)
        if (AInRange(AAnother[ch]))
            AValues[ch] = AAnother[ch];
}

// "<letter><channels>=<value>"; the array is left as it is when the item does not read.
bool ChannelValues_FromSingleItem(TChannelValueArray& AValues, const QString& ABCText, QChar ALetter)
{
    QString suffix, value;
    if (!SplitItem(ABCText, ALetter, suffix, value))
        return false;
    // Volumes and expressions also apply to percussion, so "YG=90" is accepted and writes channel
    // 9.
    const QVector<int> channels = ChannelsFromSuffix(suffix, false, true);
    const int v = IntOrZero(value);
    if (channels.isEmpty() || !InMidiRange(v))
        return false;
    for (int ch : channels)
        AValues[ch] = v;
    return true;
}

} // namespace

// The -1 for an unknown part is caught by the range checks of the accessors that receive it, so
// such a part reads as unset and writes nothing.
int GetMidiChannelFromPartIndex(int APartIndex)
{
    return (APartIndex >= 0 && APartIndex <= 7) ? APartIndex : -1;
}

// ---- Voice ---------------------------------------------------------------------------------

bool TrecZvk5Voice::IsValid() const
{
    return ChannelValues_IsValid(Programs);
}

void TrecZvk5Voice::Merge(const TrecZvk5Voice& Another)
{
    ChannelValues_Merge(Programs, Another.Programs);
}

// A channel out of range gives the same -1 as a channel that is unset, so the two cannot be told
// apart here.
int TrecZvk5Voice::GetVoiceFromChannel(int ch) const
{
    return (ch >= 0 && ch < MidiChannelCount) ? Programs[ch] : -1;
}

void TrecZvk5Voice::SetVoiceToChannel(int ch, int Voice)
{
    // Only the channel is checked. Voice is stored as given, so passing -1 clears the channel.
    if (ch >= 0 && ch < MidiChannelCount)
        Programs[ch] = Voice;
}

int TrecZvk5Voice::Melody_GetPartVoice(int Part) const
{
    return GetVoiceFromChannel(GetMidiChannelFromPartIndex(Part));
}

void TrecZvk5Voice::Melody_SetPartVoice(int Part, int Voice)
{
    SetVoiceToChannel(GetMidiChannelFromPartIndex(Part), Voice);
}

void TrecZvk5Voice::Melody_SetAllPartVoice(int Voice)
{
    if (!InMidiRange(Voice))
        return;
    // The loop also covers channels 10 to 15, not just the part channels 0 to 7. The accompaniment
    // on 8 and percussion on 9 keep their programs.
    for (int ch = 0; ch < MidiChannelCount; ++ch)
        if (ch != 8 && ch != 9)
            Programs[ch] = Voice;
}

int TrecZvk5Voice::Melody_GetPartFavoriteVoiceIndex(int Part) const
{
    // The result is -1 both for an unset voice and for a set voice that is not a favourite.
    return FavoriteVoice_GetIndexFromVoice(Melody_GetPartVoice(Part));
}

int TrecZvk5Voice::Accomp_GetPartFavoriteVoiceIndex() const
{
    return FavoriteVoice_GetIndexFromVoice(Programs[8]);
}

bool TrecZvk5Voice::PartVoiceIsDoReMi(int APartIndex) const
{
    return VoiceIsDoReMi(Melody_GetPartVoice(APartIndex));
}

QString TrecZvk5Voice::GetVoiceNameForPlayWindow_FromChannel(int ch) const
{
    return GetVoiceNameForPlayWindow_FromVoice(GetVoiceFromChannel(ch), 0);
}

QString TrecZvk5Voice::ForShowInfo_ToText() const
{
    // An unset program is -1 and so prints as "#0", which the loop below turns into "-". Programs
    // 0 and -1 give "#1/#0" and then "#1/-". Comparing whole pieces keeps "#10" from being
    // touched.
    QString s = QStringLiteral("#%1/#%2").arg(Programs[0] + 1).arg(Programs[8] + 1);
    // "#0" only ever stands alone before "/" or at the end.
    const QStringList parts = s.split(QLatin1Char('/'));
    QStringList r;
    for (const QString& p : parts)
        r << (p == QLatin1String("#0") ? QStringLiteral("-") : p);
    return r.join(QLatin1Char('/'));
}

void TrecZvk5Voice::InitializeForVoiceChange(int ch, int AProgram)
{
    // Clearing the other channels first means that merging this object elsewhere changes the voice
    // of this one channel only.
    SetToInvalid();
    SetVoiceToChannel(ch, AProgram);
}

int TrecZvk5Voice::FavoriteVoice_GetVoiceFromIndex(int AIndex)
{
    return (AIndex >= 0 && AIndex < FavoriteVoiceCount) ? FavoriteVoices[AIndex].Program : -1;
}

QString TrecZvk5Voice::FavoriteVoice_GetVoiceNameFromIndex(int AIndex)
{
    return (AIndex >= 0 && AIndex < FavoriteVoiceCount) ? QString::fromUtf16(FavoriteVoices[AIndex].Name) : QString();
}

int TrecZvk5Voice::FavoriteVoice_GetIndexFromVoice(int Voice)
{
    // An unset voice of -1 matches no row, so it ends in -1 as well.
    for (int i = 0; i < FavoriteVoiceCount; ++i)
        if (FavoriteVoices[i].Program == Voice)
            return i;
    return -1;
}

QString TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(int Voice, int OptionForNonFavorite)
{
    // A favourite name wins over the General MIDI name; the option matters only when there is no
    // favourite.
    const int k = FavoriteVoice_GetIndexFromVoice(Voice);
    if (k >= 0)
        return FavoriteVoice_GetVoiceNameFromIndex(k);
    return GMVoice_GetDisplayName(Voice, OptionForNonFavorite);
}

int TrecZvk5Voice::GetGMProgramFromShortName(const QString& AShortName)
{
    const QString s = AShortName.trimmed();
    if (s.isEmpty())
        return -1;
    bool ok = false;
    const int n = s.toInt(&ok);
    // A numeric text is settled here and is not tried as a name: "26" gives program 25, while "0"
    // and "129" give -1.
    if (ok)
        return (n >= 1 && n <= 128) ? n - 1 : -1;
    // Exact favourite names go before the substring search, which could otherwise pick another
    // voice whose name contains the text.
    for (int i = 0; i < FavoriteVoiceCount; ++i)
        if (s == QString::fromUtf16(FavoriteVoices[i].Name))
            return FavoriteVoices[i].Program;
    // The lowest program whose name contains the text wins, so a short fragment may match an
    // earlier voice than expected.
    for (int p = 0; p < GMVoiceCount; ++p)
        if (GMVoice_GetName(p).contains(s))
            return p;
    return -1;
}

int TrecZvk5Voice::GetGMDrumProgramFromShortName(const QString& AShortName)
{
    const QString s = AShortName.trimmed();
    if (s.isEmpty())
        return -1;
    bool ok = false;
    const int n = s.toInt(&ok);
    // Unlike voice numbers, 0 is accepted here: "0" and "1" both give key 0, and "39" gives key
    // 38.
    if (ok)
        return (n > 128 || n < 0) ? -1 : qMax(0, n - 1);
    for (const TDrumShortName& d : DrumShortNames)
        if (s == QString::fromUtf16(d.Name) || s == QString::fromUtf16(d.AltName))
            return d.Key;
    for (int k = 0; k < 128; ++k)
        if (GMDrum_GetName(k).contains(s))
            return k;
    return -1;
}

QString TrecZvk5Voice::GetShortNameFromProgram_ForGMDrum(int AProgram)
{
    if (AProgram < 0 || AProgram > 127)
        return QString();
    // The table comes first so that the name written is one the reader matches exactly.
    for (const TDrumShortName& d : DrumShortNames)
        if (d.Key == AProgram)
            return QString::fromUtf16(d.Name);
    return GMDrum_GetShortName(AProgram, false);
}

bool TrecZvk5Voice::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    QString suffix, value;
    if (!SplitItem(ABCText, QLatin1Char('V'), suffix, value))
        return false;
    // These flags keep voice items off channel 9: "V" skips it, while "VG" and "V10" name no
    // channel and fail.
    const QVector<int> channels = ChannelsFromSuffix(suffix, true, false);
    const int program = GetGMProgramFromShortName(value);
    if (channels.isEmpty() || program < 0)
        return false;
    for (int ch : channels)
        Programs[ch] = program;
    return true;
}

QString TrecZvk5Voice::ToABCText() const
{
    QStringList items;
    for (int ch = 0; ch < MidiChannelCount; ++ch)
    {
        const int p = Programs[ch];
        if (!InMidiRange(p))
            continue;
        const int fav = FavoriteVoice_GetIndexFromVoice(p);
        const QString name = fav >= 0 ? FavoriteVoice_GetVoiceNameFromIndex(fav) : GMVoice_GetDisplayName(p, 2);
        QString key;
        // "VM" sets channels 0 to 7 when read, so it must precede the items for channels 1 to 7,
        // which then override it. The ascending loop ensures that: programs 0 and 25 on channels 0
        // and 1 give "VM=钢琴,V2=吉他".
        if (ch == 0)
            key = QStringLiteral("VM");
        else if (ch == 8)
            key = QStringLiteral("VA");
        else if (ch == 10)
            key = QStringLiteral("VD");
        else
            key = QStringLiteral("V%1").arg(ch + 1);
        items << key + QLatin1Char('=') + name;
    }
    return items.join(QLatin1Char(','));
}

// ---- Volume ---------------------------------------------------------------------------------

bool TrecZvk5Volume::IsValid() const
{
    return ChannelValues_IsValid(Values);
}

void TrecZvk5Volume::Merge(const TrecZvk5Volume& Another)
{
    ChannelValues_Merge(Values, Another.Values);
}

int TrecZvk5Volume::GetPartVolume(int APartIndex) const
{
    const int ch = GetMidiChannelFromPartIndex(APartIndex);
    // 100 is returned only for a part outside 0..7; an unset channel of a real part is returned as
    // -1.
    return ch >= 0 ? Values[ch] : 100;
}

void TrecZvk5Volume::SetPartVolume(int APartIndex, int Value)
{
    const int ch = GetMidiChannelFromPartIndex(APartIndex);
    // A value out of range is ignored, so this method cannot be used to unset a part.
    if (ch >= 0 && InMidiRange(Value))
        Values[ch] = Value;
}

bool TrecZvk5Volume::VolumeTooLow() const
{
    // Unset channels hold -1 and must not count as quiet, hence the lower bound. One channel at 25
    // or below is enough.
    for (int v : Values)
        if (v >= 0 && v <= 25)
            return true;
    return false;
}

bool TrecZvk5Volume::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    return ChannelValues_FromSingleItem(Values, ABCText, QLatin1Char('Y'));
}

QString TrecZvk5Volume::ToABCText() const
{
    QStringList items;
    // Each set channel gets its own one-based item, without group keys: 90 on channel 0 gives
    // "Y1=90".
    for (int ch = 0; ch < MidiChannelCount; ++ch)
        if (InMidiRange(Values[ch]))
            items << QStringLiteral("Y%1=%2").arg(ch + 1).arg(Values[ch]);
    return items.join(QLatin1Char(','));
}

// ---- Expression -----------------------------------------------------------------------------

bool TrecZvk5Expression::IsValid() const
{
    return ChannelValues_IsValid(Values);
}

void TrecZvk5Expression::Merge(const TrecZvk5Expression& Another)
{
    ChannelValues_Merge(Values, Another.Values);
}

void TrecZvk5Expression::InitializeAllChannel(int AValue)
{
    // Every channel is filled, percussion included; a value out of range leaves the array alone.
    if (InMidiRange(AValue))
        Values.fill(AValue);
}

void TrecZvk5Expression::InitializeMelodyChannel(int AValue)
{
    if (!InMidiRange(AValue))
        return;
    // The reset comes after the range check, so a bad value keeps the old contents. Only channel 0
    // and channel 10, the one the suffix "D" names, end up set.
    SetToInvalid();
    Values[0] = AValue;
    Values[10] = AValue;
}

bool TrecZvk5Expression::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    return ChannelValues_FromSingleItem(Values, ABCText, QLatin1Char('B'));
}

// ---- Controller -----------------------------------------------------------------------------

bool TrecZvk5Controller::IsValid() const
{
    for (const TrecZvk5ControllerItem& i : Values)
        if (i.IsValid())
            return true;
    return false;
}

void TrecZvk5Controller::Merge(const TrecZvk5Controller& Another)
{
    // Number and value move together as one item, so a merge cannot mix the number of one with the
    // value of the other.
    for (int ch = 0; ch < MidiChannelCount; ++ch)
        if (Another.Values[ch].IsValid())
            Values[ch] = Another.Values[ch];
}

bool TrecZvk5Controller::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    QString suffix, value;
    if (!SplitItem(ABCText, QLatin1Char('C'), suffix, value))
        return false;
    const QVector<int> channels = ChannelsFromSuffix(suffix, false, true);
    const QStringList parts = value.split(QLatin1Char('/'));
    // Exactly two pieces are needed: "C1=7/100" puts number 7 and value 100 on channel 0.
    if (channels.isEmpty() || parts.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const int number = parts.at(0).trimmed().toInt(&ok1);
    const int v = parts.at(1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || !InMidiRange(number) || !InMidiRange(v))
        return false;
    // The range checks above make the narrowing to bytes lossless.
    for (int ch : channels)
        Values[ch] = TrecZvk5ControllerItem{std::uint8_t(number), std::uint8_t(v)};
    return true;
}

// ---- Extra transpose ------------------------------------------------------------------------

namespace {
// Zero and negative shifts count as set here, which is why unset is stored as 999 and not as -1.
bool InTransposeRange(int v) { return v >= -24 && v <= 24; }
} // namespace

bool TrecZvk5ExtraTranspose::IsValid() const
{
    return ChannelValues_IsValid(Values, InTransposeRange);
}

void TrecZvk5ExtraTranspose::Merge(const TrecZvk5ExtraTranspose& Another)
{
    ChannelValues_Merge(Values, Another.Values, InTransposeRange);
}

int TrecZvk5ExtraTranspose::GetExtraTranspose(int ch) const
{
    // Unset channels and percussion give 0, so the result can be added to a note directly. Channel
    // 9 may hold a value, since "K=2" stores to all 16 channels, but it is not returned.
    if (ch < 0 || ch >= MidiChannelCount || ch == 9 || !InTransposeRange(Values[ch]))
        return 0;
    return Values[ch];
}

QString TrecZvk5ExtraTranspose::ForShowInfo_ToText() const
{
    const int v = Values[0];
    // Only an upward shift needs an explicit sign; a negative number brings its own.
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

bool TrecZvk5ExtraTranspose::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    QString suffix, value;
    if (!SplitItem(ABCText, QLatin1Char('K'), suffix, value))
        return false;
    const QVector<int> channels = ChannelsFromSuffix(suffix, false, false);
    const int v = IntOrZero(value);
    if (channels.isEmpty() || !InTransposeRange(v))
        return false;
    for (int ch : channels)
        Values[ch] = v;
    return true;
}
