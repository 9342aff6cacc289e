/*
 * Composes "{cpo:...}" playback codes from typed texts and list positions, and supplies the lists
 * and help lines that go with them. A code function parses its fields with IntOr, FloatOr or
 * ByteOr, lets a tempo, volume, voice or ramp record write its own text where there is one, and
 * wraps the result with pass digits and channel. Lists and their code tables are tied together by
 * position alone, so a change to one needs the same change in the other. The rhythm functions
 * share the family tables, and ComplexPlay_RhythmTestItems also depends on the order in which
 * ComplexPlay_RhythmItems lists them.
 */
#include "dialogs/ZvkComplexPlayCodes.h"

#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5Effect.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "symbols/TrecComplexRhythmDataItems.h"
#include "symbols/TrecComplexTempo.h"

#include <QLocale>

#include <cmath>

namespace
{

// Velocity and length of the test measure; 4.0 quarter notes fill the 4/4 meter that
// ComplexPlay_RhythmTestItems creates.
constexpr int cTestVelocity = 100;
constexpr float cTestMeasure_4th = 4.0f;

QLocale NumberLocale()
{
    // The C locale fixes the decimal point whatever the system language. With group separators
    // rejected, "1,000" is no number and takes the field's default.
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

int IntOr(const QString& AText, int ADefault)
{
    bool ok = false;
    // Blanks around the number are dropped, but the rest must be a whole integer: "4.5" or an
    // empty field gives ADefault. The range is left to the caller.
    const int v = NumberLocale().toInt(AText.trimmed(), &ok);
    return ok ? v : ADefault;
}

float FloatOr(const QString& AText, float ADefault)
{
    bool ok = false;
    const double v = NumberLocale().toDouble(AText.trimmed(), &ok);
    // Text can parse as infinity or NaN, which would end up in the code as a value, so these take
    // the default too.
    return ok && std::isfinite(v) ? float(v) : ADefault;
}

// A byte field; a number outside 0..255 reads as 255, which no ramp value accepts.
std::uint8_t ByteOr(const QString& AText, int ADefault)
{
    const int v = IntOr(AText, ADefault);
    return v >= 0 && v <= 255 ? std::uint8_t(v) : std::uint8_t(255);
}

QString Numbered(const QString& APrefix, int ACount)
{
    return APrefix + QString::number(ACount);
}

// A run of numbered rhythms: Item is the prefix shown in the list, Name the prefix written into
// the code, and both are followed by 1 to Count. "爵士3" is thus written "Jazz3".
struct TRhythmFamily
{
    const char16_t* Item;
    const char* Name;
    int Count;
};

// In list order after "无".
constexpr TRhythmFamily cMainFamilies[] = {{u"节拍器", "Metronome", 8}, {u"爵士", "Jazz", 8}, {u"流行", "Popular", 48}};
constexpr TRhythmFamily cFillInFamily = {u"加花", "FillIn", 15};

} // namespace

const QStringList& ComplexPlay_PassItems()
{
    // Positions match the digits in ComplexPlay_PassDigits.
    static const QStringList items{QStringLiteral("任意遍数"), QStringLiteral("仅第1遍"),     QStringLiteral("仅第2遍"),
                                   QStringLiteral("仅第3遍"),  QStringLiteral("仅第4遍"),     QStringLiteral("第1遍和第2遍"),
                                   QStringLiteral("第2遍和第3遍")};
    return items;
}

QString ComplexPlay_PassDigits(int APassIndex)
{
    static const QStringList digits{QString(),          QStringLiteral("1"),  QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("23")};
    // Each character is one pass, so "12" means the first and second. An index outside the list
    // gives the empty text, the same as "任意遍数".
    return digits.value(APassIndex);
}

int ComplexPlay_PassIndexOfPass(int APass)
{
    // APass counts from 0, so 0 selects "仅第1遍". The two items that combine passes are not
    // reachable from a pass number.
    return APass >= 0 && APass <= 3 ? APass + 1 : 0;
}

const QStringList& ComplexPlay_PartItems()
{
    static const QStringList items{QStringLiteral("所有声部"), QStringLiteral("第1声部"), QStringLiteral("第2声部"),
                                   QStringLiteral("第3声部"),  QStringLiteral("第4声部"), QStringLiteral("过门"),
                                   QStringLiteral("双音色"),   QStringLiteral("打击乐")};
    return items;
}

QString ComplexPlay_PartChannel(int APartIndex)
{
    // Zero-based channels in the order of the part list, written out one higher: "过门" at index 5
    // has channel 8 and gives "9", "打击乐" at index 7 gives "10". The -1 only fills the place of
    // "所有声部", which returns before the lookup.
    static const int channels[] = {-1, 0, 1, 2, 3, 8, 10, 9};
    if (APartIndex <= 0 || APartIndex >= int(std::size(channels)))
        return QString();
    return QString::number(channels[APartIndex] + 1);
}

QString ComplexPlay_TempoCode(const QString& ADelay, const QString& AStart, const QString& AContinue,
                              const QString& AEnd, const QString& AFinal, int APassIndex)
{
    TrecComplexTempo tempo;
    tempo.TimeDelay = FloatOr(ADelay, 0.0f);
    tempo.TempoStart = FloatOr(AStart, 110.0f);
    tempo.TimeContinue = FloatOr(AContinue, 4.0f);
    tempo.TempoEnd = FloatOr(AEnd, 60.0f);
    tempo.TempoFinal = FloatOr(AFinal, 0.0f);
    // An invalid combination replaces all five values, including those that were typed correctly.
    if (tempo.IsInvalid())
        tempo.SetToDefault();
    // Both texts go in through one arg call, so a percent sign in the first could not be taken for
    // a place marker of the second.
    return QStringLiteral("{cpo:PT%1=%2}").arg(ComplexPlay_PassDigits(APassIndex), tempo.ToABCText());
}

// Part index 2, "3" semitones and pass index 1 give "{cpo:PV1={K2=3}}"; for all parts the channel
// is left out, as in "{K=3}". The number of semitones is not limited here.
QString ComplexPlay_TransposeCode(int APartIndex, const QString& ASemitones, int APassIndex)
{
    return QStringLiteral("{cpo:PV%1={K%2=%3}}")
        .arg(ComplexPlay_PassDigits(APassIndex), ComplexPlay_PartChannel(APartIndex),
             QString::number(IntOr(ASemitones, 0)));
}

const std::array<int, cComplexPlayVolumeCount>& ComplexPlay_VolumeChannels()
{
    // Zero-based channels by field position: the fifth field sets channel 8, not channel 4.
    static const std::array<int, cComplexPlayVolumeCount> channels{0, 1, 2, 3, 8, 9, 10};
    return channels;
}

QString ComplexPlay_VolumeCode(const std::array<QString, cComplexPlayVolumeCount>& AValues, int APassIndex)
{
    TrecZvk5Volume volume;
    // Marks every channel as unset first, so those without a field on the page do not carry a
    // volume from the record's initial state.
    volume.SetToInvalid();
    for (int i = 0; i < cComplexPlayVolumeCount; ++i)
        volume.Values[std::size_t(ComplexPlay_VolumeChannels()[std::size_t(i)])] = IntOr(AValues[std::size_t(i)], 100);
    return QStringLiteral("{cpo:PV%1={%2}}").arg(ComplexPlay_PassDigits(APassIndex), volume.ToABCText());
}

const std::array<int, cComplexPlayVoiceRowCount>& ComplexPlay_VoiceRowChannels()
{
    // The rows do not follow channel order: the second row sets channel 8, the third channel 10,
    // and the fourth goes back to channel 1.
    static const std::array<int, cComplexPlayVoiceRowCount> channels{0, 8, 10, 1, 2, 3};
    return channels;
}

const QStringList& ComplexPlay_EffectItems()
{
    static const QStringList items{QStringLiteral("效果-保持不变"),   QStringLiteral("效果-无"),
                                   QStringLiteral("效果-双音色"),     QStringLiteral("效果-高8度双音"),
                                   QStringLiteral("效果-低8度双音"),  QStringLiteral("效果-高8+双音色"),
                                   QStringLiteral("效果-低8+双音色")};
    return items;
}

QString ComplexPlay_EffectText(int AEffectIndex)
{
    // Matches ComplexPlay_EffectItems by position. The O part carries the octave choice (0 none, U
    // up, D down) and the D part the dual voice, with D0 for off. An index outside the list reads
    // as "效果-保持不变".
    static const QStringList texts{QString(),
                                   QStringLiteral("E=O0+D0"),
                                   QStringLiteral("E=O0+D"),
                                   QStringLiteral("E=OU+D0"),
                                   QStringLiteral("E=OD+D0"),
                                   QStringLiteral("E=OU+D"),
                                   QStringLiteral("E=OD+D")};
    return texts.value(AEffectIndex);
}

QString ComplexPlay_VoiceCode(const std::array<int, cComplexPlayVoiceRowCount>& AProgramsOfTicked, int AEffectIndex,
                              int APassIndex)
{
    TrecZvk5Voice voice;
    // Rows that are not ticked must stay unset in the record, so that the code does not assign
    // them a program.
    voice.SetToInvalid();
    bool bTicked = false;
    for (int row = 0; row < cComplexPlayVoiceRowCount; ++row)
    {
        const int program = AProgramsOfTicked[std::size_t(row)];
        // Program 0 is a real choice; only negative numbers mean an unticked row.
        if (program < 0)
            continue;
        bTicked = true;
        voice.SetVoiceToChannel(ComplexPlay_VoiceRowChannels()[std::size_t(row)], program);
    }
    const QString effect = ComplexPlay_EffectText(AEffectIndex);
    // With neither a program nor an effect there is nothing to write, and the empty result is the
    // caller's sign to show ComplexPlay_NoVoiceMessage.
    if (!bTicked && effect.isEmpty())
        return QString();
    const QString voices = voice.ToABCText();
    QString inner = voices;
    // The comma is written only between two non-empty texts. If the voices give no text and the
    // effect index is 3, the code for any pass is "{cpo:PV={E=OU+D0}}".
    if (!voices.isEmpty() && !effect.isEmpty())
        inner = voices + QLatin1Char(',') + effect;
    else if (voices.isEmpty())
        inner = effect;
    return QStringLiteral("{cpo:PV%1={%2}}").arg(ComplexPlay_PassDigits(APassIndex), inner);
}

QString ComplexPlay_NoVoiceMessage()
{
    return QStringLiteral("未勾选任何声部！");
}

QString ComplexPlay_RampCode(const QString& AStart, const QString& AEnd, const QString& ADuration,
                             const QString& AFinal, int APassIndex)
{
    TrecZvk5EffectItem_JianQiangRuo ramp;
    ramp.StartValue = ByteOr(AStart, 127);
    ramp.EndValue = ByteOr(AEnd, 127);
    ramp.Duration = FloatOr(ADuration, 4.0f);
    ramp.FinalValue = ByteOr(AFinal, 127);
    // A single bad field resets the whole ramp: a start of "300" becomes 255 in ByteOr, fails this
    // test, and the typed end, duration and final value are dropped with it.
    if (!ramp.IsValid())
        ramp.SetToDefault();
    return QStringLiteral("{cpo:PV%1={%2}}").arg(ComplexPlay_PassDigits(APassIndex), ramp.ToABCText());
}

QStringList ComplexPlay_RhythmItems(TComplexPlayRhythmGroup AGroup)
{
    // "无" holds index 0, so numbered items begin at 1. The main list then has 节拍器 at 1 to 8, 爵士 at
    // 9 to 16 and 流行 at 17 to 64, positions that ComplexPlay_RhythmTestItems relies on.
    QStringList items{QStringLiteral("无")};
    auto add = [&items](const TRhythmFamily& AFamily) {
        for (int n = 1; n <= AFamily.Count; ++n)
            items << Numbered(QString::fromUtf16(AFamily.Item), n);
    };
    if (AGroup == cprgFillIn)
        add(cFillInFamily);
    else
        for (const TRhythmFamily& family : cMainFamilies)
            add(family);
    return items;
}

QString ComplexPlay_RhythmName(const QString& AItem)
{
    if (AItem == QStringLiteral("无"))
        return QStringLiteral("None");
    // Gives the code name when AItem is the family's prefix followed by a number it has, otherwise
    // an empty text so that the next family can be tried.
    auto match = [&AItem](const TRhythmFamily& AFamily) -> QString {
        const QString prefix = QString::fromUtf16(AFamily.Item);
        if (!AItem.startsWith(prefix))
            return QString();
        const QString digits = AItem.mid(prefix.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // The number exactly as the list writes it.
        if (!ok || n < 1 || n > AFamily.Count || digits != QString::number(n))
            return QString();
        return QString::fromLatin1(AFamily.Name) + QString::number(n);
    };
    for (const TRhythmFamily& family : cMainFamilies)
        if (const QString name = match(family); !name.isEmpty())
            return name;
    return match(cFillInFamily);
}

// The item is not checked against the group. "无" has the name "None", so an initial rhythm of "无"
// gives "InitDefault,None", and InitNone is written only for a text that no list contains. A
// middle "爵士3" for any pass gives "{cpo:PR=NewDefault,Jazz3}".
QString ComplexPlay_RhythmCode(TComplexPlayRhythmGroup AGroup, const QString& AItem, int APassIndex)
{
    const QString pass = ComplexPlay_PassDigits(APassIndex);
    const QString name = ComplexPlay_RhythmName(AItem);
    switch (AGroup)
    {
    case cprgInitial:
        return name.isEmpty() ? QStringLiteral("{cpo:PR%1=InitNone}").arg(pass)
                              : QStringLiteral("{cpo:PR%1=InitDefault,%2}").arg(pass, name);
    case cprgMiddle:
        return QStringLiteral("{cpo:PR%1=NewDefault,%2}").arg(pass, name.isEmpty() ? QStringLiteral("None") : name);
    case cprgFillIn:
        return QStringLiteral("{cpo:PR%1=FillIn,%2}").arg(pass, name.isEmpty() ? QStringLiteral("None") : name);
    }
    // Reached only by a value that is none of the three groups.
    return QString();
}

TrecMidiDataBufferItems ComplexPlay_RhythmTestItems(TComplexPlayRhythmGroup AGroup, int AIndex)
{
    const TrecZvk4Meter meter = TrecZvk4Meter::Create(4, 4);
    if (AGroup == cprgFillIn)
    {
        if (AIndex < 1 || AIndex > cFillInFamily.Count)
            return TrecMidiDataBufferItems();
        TrecComplexRhythmDataItems rhythm;
        // List items count from 1 and the record's types from 0, hence the shift: "加花1" is type 0.
        rhythm.NormalMode_SetToFillInType(AIndex - 1);
        return rhythm.GetMidiBufferItems(meter, cTestMeasure_4th, cTestVelocity);
    }
    // Initial and middle rhythms share one list and so these ranges. They repeat the counts in
    // cMainFamilies as plain numbers, and a changed count or order there must be carried over
    // here.
    if (AIndex >= 1 && AIndex <= 16)
    {
        TrecZvk5MakeBufferOptions_MetronomeData metronome;
        if (AIndex <= 8)
            metronome.SetToSimpleMetronomeType(AIndex - 1);
        else
            metronome.SetToJazzType(AIndex - 9);
        return metronome.GetMidiBufferItems(meter, cTestMeasure_4th, cTestVelocity);
    }
    if (AIndex >= 17 && AIndex <= 64)
    {
        TrecComplexRhythmDataItems rhythm;
        // Index 20 is "流行4" and becomes type 3.
        rhythm.NormalMode_SetToPopularType(AIndex - 17);
        return rhythm.GetMidiBufferItems(meter, cTestMeasure_4th, cTestVelocity);
    }
    return TrecMidiDataBufferItems();
}

const QStringList& ComplexPlay_RhythmExplanationLines()
{
    static const QStringList lines{
        QStringLiteral("这里的节奏，指的是各种节拍器或者架子鼓。有几十种类型可选。"),
        QString(),
        QStringLiteral("必须先有“初始节奏”，然后，“中间节奏”和“加花节奏”才能起作用。"),
        QStringLiteral("“初始节奏”只能添加1次，“中间节奏”和“加花节奏”可以添加多次。"),
        QStringLiteral("“加花节奏”是临时的，只能管一个小节，之后恢复正常节奏。"),
        QString(),
        QStringLiteral("例1：开头2个小节不要任何节奏，后面是节拍器。"),
        QStringLiteral("    需要添加2次播放记号："),
        QStringLiteral("    第1次，在第1小节，添加类型是“无”的初始节奏，"),
        QStringLiteral("    第2次，在第3小节，添加类型是“节拍器1”的中间节奏。"),
        QString(),
        QStringLiteral("例2：整体节奏是架子鼓，最后4个小节不要任何节奏。"),
        QStringLiteral("    需要添加2次播放记号："),
        QStringLiteral("    第1次，在第1小节，添加类型是“爵士1”的初始节奏，"),
        QStringLiteral("    第2次，在倒数第4小节，添加类型是“无”的中间节奏。"),
        QString(),
        QStringLiteral("例3：整体节奏是流行，中间第9小节加花。"),
        QStringLiteral("    需要添加2次播放记号："),
        QStringLiteral("    第1次，在第1小节，添加类型是“流行1”的初始节奏，"),
        QStringLiteral("    第2次，在第9小节，添加类型是“加花1”的加花节奏。"),
    };
    return lines;
}

// Takes no pass, so the code applies to any pass. Part index 2 with "90" gives "{cpo:PV={B2=90}}",
// and a field that is no integer gives 127.
QString ComplexPlay_ExpressionCode(int APartIndex, const QString& AValue)
{
    return QStringLiteral("{cpo:PV={B%1=%2}}")
        .arg(ComplexPlay_PartChannel(APartIndex), QString::number(IntOr(AValue, 127)));
}

// Part index 1, controller "7" and value "100" give "{cpo:PV={C1=7/100}}". Neither number is
// limited to a range here.
QString ComplexPlay_ControllerCode(int APartIndex, const QString& ANumber, const QString& AValue)
{
    return QStringLiteral("{cpo:PV={C%1=%2/%3}}")
        .arg(ComplexPlay_PartChannel(APartIndex), QString::number(IntOr(ANumber, 1)),
             QString::number(IntOr(AValue, 0)));
}

const QStringList& ComplexPlay_ControllerLines()
{
    // Built on the first call and kept, so the returned reference stays valid for later calls.
    static const QStringList lines = [] {
        // The numbers have gaps, so a line's position is not its controller: the fourth line is
        // "#4". The number has to be taken from the line's text.
        const std::pair<int, const char16_t*> names[] = {
            {0, u"音色库选择(粗调)"},  {1, u"调制轮(粗调)"},      {2, u"呼吸控制器(粗调)"},  {4, u"踏板控制器(粗调)"},
            {5, u"滑音时间(粗调)"},    {6, u"数据输入(粗调)"},    {7, u"主音量(粗调)"},      {8, u"平衡(粗调)"},
            {10, u"声像(粗调)"},       {11, u"表情(粗调)"},       {32, u"音色库选择(细调)"}, {33, u"调制轮(细调)"},
            {34, u"呼吸控制器(细调)"}, {36, u"踏板控制器(细调)"}, {37, u"滑音时间(细调)"},   {38, u"数据输入(细调)"},
            {39, u"主音量(细调)"},     {40, u"平衡(细调)"},       {42, u"声像(细调)"},       {43, u"表情(细调)"},
            {44, u"效果控制1(细调)"},  {45, u"效果控制2(细调)"},  {64, u"延音踏板(On/Off)"}, {65, u"滑音开关(On/Off)"},
            {66, u"持音踏板(On/Off)"}, {67, u"弱音踏板(On/Off)"}, {68, u"连奏踏板(On/Off)"}, {69, u"保持2(On/Off)"},
            {70, u"声音变化"},         {71, u"谐波强度"},         {72, u"释音时间"},         {73, u"起音时间"},
            {74, u"亮度"},             {84, u"滑音控制"},         {91, u"混响深度"},         {92, u"颤音深度"},
            {93, u"合唱深度"},         {95, u"移相深度"},         {96, u"数据增加"},         {97, u"数据减少"},
            {98, u"非注册参数(细调)"}, {99, u"非注册参数(粗调)"}, {100, u"注册参数(细调)"},  {101, u"注册参数(粗调)"},
            {120, u"全部声音关闭"},    {121, u"复位所有控制器"},  {122, u"本地控制(On/Off)"}, {123, u"全部音符关闭"},
            {124, u"全键盘模式关闭"},  {125, u"全键盘模式打开"},  {126, u"单音模式"},         {127, u"复音模式"},
        };
        QStringList r;
        for (const auto& [number, name] : names)
            r << QStringLiteral("#%1 %2").arg(number).arg(QString::fromUtf16(name));
        return r;
    }();
    return lines;
}

const QStringList& ComplexPlay_HelpLines()
{
    static const QStringList lines = [] {
        const QStringList items{
            QStringLiteral("(1) 速度显示成PT，节奏显示成PR，音色等显示成PV。后续数字代表遍数。"),
            QStringLiteral("(2) 这里的声部仅仅列出了4个。其实可以支持到13个声部。类推即可。"),
            QStringLiteral("(3) 更新ABC代码之后，还可以继续自行修改，最后按“确定”按钮。"),
            QStringLiteral("(4) 除了变速记号可以添加到小节线，其他符号都只能添加到音符，否则将会失效。"),
            QStringLiteral("(5) 初始节奏，必须添加到(关联到)第一个音符上面！"),
            QStringLiteral("(6) 必须给第一个音符添加了初始节奏之后，后续的中间节奏和加花节奏才能起作用！"),
            QStringLiteral("(7) 多声部谱，必须添加到第1声部才有效！"),
        };
        QStringList r;
        for (const QString& item : items)
        {
            // The blank line goes before each item except the first, so the seven items make 13
            // lines with none empty at either end.
            if (!r.isEmpty())
                r << QString();
            r << item;
        }
        return r;
    }();
    return lines;
}
