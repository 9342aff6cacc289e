/*
 * Looks up names of voices, voice families and percussion keys by index in three constant tables,
 * and builds short and numbered forms of them. A display name is made from the short name, which
 * is the full table text cut at its first blank. Indexes count from 0, while the numbers shown
 * count from 1. Each lookup tests its range and answers a bad index with an empty string. Nothing
 * here changes at run time, so the calls may come in any order.
 */
#include "foundation/ZvkGMNames.h"

namespace {

// The position is the program number. The part before the first blank becomes the short name, so
// it must hold no blank itself: "吉他(尼龙弦)  Acoustic Guitar(nylon)" is cut to "吉他(尼龙弦)". The entries
// from 112 on have one name only. The fixed size does not catch a lost entry: the later names
// would slide down by one and the last pointer would be null.
const char16_t* const GMVoiceNames[128] = {
    u"钢琴  Acoustic Grand Piano",
    u"亮音钢琴  Bright Acoustic Piano",
    u"电钢琴  Electric Grand Piano",
    u"酒吧钢琴  Honky-tonk Piano",
    u"电钢琴1  Rhodes Piano",
    u"电钢琴2  Chorused Piano",
    u"拨弦古钢琴  Harpsichord",
    u"击弦古钢琴  Clavinet",
    u"钢片琴  Celesta",
    u"铝板琴  Glockenspiei",
    u"八音盒  MusicBox",
    u"铝板颤音琴  Vibraphone",
    u"立奏木琴  Marimba",
    u"木琴  Xylophone",
    u"管钟琴  Tubular Bells",
    u"扬琴  Dulcimer",
    u"拉杆风琴  Hammond Organ",
    u"敲击风琴  Percussive Organ",
    u"摇滚风琴  Rock Organ",
    u"教堂风琴  Church Organ",
    u"簧风琴  Reed Organ",
    u"手风琴  Accordion",
    u"口琴  Harmonica",
    u"探戈手风琴  Tango Accordion",
    u"吉他(尼龙弦)  Acoustic Guitar(nylon)",
    u"吉他(钢弦)  Acoustic Guitar(steel)",
    u"电吉他(爵士)  Electric Guitar(jazz)",
    u"电吉他(纯净)  Electric Guitar(clean)",
    u"电吉他(弱音)  Electric Guitar(Muted)",
    u"过激吉他  Overdriven Guitar",
    u"失真吉他  Distortion Guitar",
    u"吉他合音  Guitar Harmonics",
    u"贝司  Acoustic Bass",
    u"电贝司(手弹)  Electric Bass(finger)",
    u"电贝司(拨片)  Electric Bass(pick)",
    u"无品贝司  Fretless Bass",
    u"击弦贝司1  Slap Bass 1",
    u"击弦贝司2  Slap Bass 2",
    u"合成贝司1  Synth Bass 1",
    u"合成贝司2  Synth Bass 2",
    u"小提琴  Voilin",
    u"中提琴  Viola",
    u"大提琴  Cello",
    u"低音提琴  Contrabass",
    u"颤弓弦乐  Tremolo STrings",
    u"弹拨弦乐  Pizzicato Strings",
    u"竖琴  Orchestral Harp",
    u"定音鼓  Timpani",
    u"弦乐合奏1  String Ensemble 1",
    u"弦乐合奏2  String Ensemble 2",
    u"合成弦乐1  SynthStrings 1",
    u"合成弦乐2  SynthStrings 2",
    u"合唱(啊)  Choir Ahhs",
    u"语音(喔)  Voice Oohs",
    u"合成人声  Synth Voice",
    u"交响乐强奏  Orchestra Hit",
    u"小号  Trumpet",
    u"长号  Trombone",
    u"大号  Tuba",
    u"弱音小号  Muted Trumpet",
    u"圆号  French Horn",
    u"铜管乐  Brass Section",
    u"合成铜管乐1  Synth Brass 1",
    u"合成铜管乐2  Synth Brass 2",
    u"高音萨克斯  Soprano Sax",
    u"中音萨克斯  Alto Sax",
    u"次中音萨克斯  Tenor Sax",
    u"低音萨克斯  Baritone Sax",
    u"双簧管  Oboe",
    u"英国号  English Horn",
    u"大管(巴松)  Bassoon",
    u"单簧管  Clarinet",
    u"短笛  Piccolo",
    u"长笛  Flute",
    u"直笛  Recorder",
    u"排箫  Pan Flute",
    u"吹瓶声  Bottle Blown",
    u"萨古哈奇笛  Sharkuhachi",
    u"口哨  Whistle",
    u"奥卡利那笛  Ocarina",
    u"前导乐1(方波)  Lead 1(square)",
    u"前导乐2(锯齿波)  Lead 2(sawtooth)",
    u"前导乐3(汽笛)  Lead 3(calliope)",
    u"前导乐4(chiff)  Lead 4(chiff)",
    u"前导乐5(charang)  Lead 5(charang)",
    u"前导乐6(人声)  Lead 6(voice)",
    u"前导乐7(五度合音)  Lead 7(fifths)",
    u"前导乐8(低音+引导)  Lead 8(bass+lead)",
    u"音色垫1(新时代)  Pad 1(new age)",
    u"音色垫2(温暖音)  Pad 2(warm)",
    u"音色垫3(合音)  Pad 3(polysynth)",
    u"音色垫4(合唱)  Pad 4(choir)",
    u"音色垫5(弹弓)  Pad 5(bowed)",
    u"音色垫6(金属)  Pad 6(metallic)",
    u"音色垫7(光辉)  Pad 7(halo)",
    u"音色垫8(刮风)  Pad 8(sweep)",
    u"效果1(雨声)  FX 1(rain)",
    u"效果2(音轨)  FX 2(soundtrack)",
    u"效果3(水晶)  FX 3(crystal)",
    u"效果4(大气)  FX 4(atmosphere)",
    u"效果5(明亮)  FX 5(brightness)",
    u"效果6(鬼怪)  FX 6(goblins)",
    u"效果7(回音)  FX 7(echoes)",
    u"效果8(科幻)  FX 8(sci-fi)",
    u"西他琴  Sitar",
    u"班卓琴  Banjo",
    u"日本三弦  Shamisen",
    u"科多琴  Koto",
    u"卡林巴琴  Kalimba",
    u"苏格兰风笛  Bagpipe",
    u"古提琴  Fiddle",
    u"山奈琴  Shanai",
    u"电钢弦乐",
    u"钢琴2",
    u"萨克斯2",
    u"琵琶",
    u"唢呐",
    u"笙",
    u"扬琴2",
    u"DoReMi唱谱",
    u"电钢3",
    u"铜管3",
    u"电子2",
    u"电子3",
    u"二胡",
    u"笛子",
    u"古筝",
    u"葫芦丝",
};

// Entry i covers eight programs, so a caller divides the program by 8: program 40, the violin,
// gives 40 / 8 = 5, "弦乐类". The last two entries cover the extended voices 112..127.
const char16_t* const GMVoiceFamilyNames[16] = {
    u"钢琴类",
    u"敲击乐器类",
    u"风琴类",
    u"吉他类",
    u"贝司类",
    u"弦乐类",
    u"合奏类",
    u"铜管乐器类",
    u"簧乐器类",
    u"吹管类",
    u"前导乐类",
    u"音色垫类",
    u"效果类",
    u"民族乐器类",
    u"扩展类1",
    u"扩展类2",
};

// The position is the MIDI key itself, for example 35 for "大鼓 Acoustic Bass Drum". The empty
// strings keep the later names on their keys and must not be removed. Some texts are English only
// and have blanks inside the name, which is why GMDrum_GetShortName does not cut them.
const char16_t* const GMDrumNames[128] = {
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"(XG)Surdo Mute",
    u"(XG)Surdo Open",
    u"(XG)Hi Q",
    u"(XG)Whip Slap",
    u"(XG)Scratch Push",
    u"(XG)Scratch Pull",
    u"(XG)Finger Snap",
    u"(XG)Click Noise",
    u"(XG)Metronome Click",
    u"(XG)Metronome Bell",
    u"(XG)Seq Click L",
    u"(XG)Seq Click H",
    u"(XG)Brush Tap",
    u"(XG)Brush Swirl L",
    u"(XG)Brush Slap",
    u"(XG)Brush Swirl H",
    u"(XG)Snare Roll",
    u"(XG)Castanet",
    u"(XG)Snare L",
    u"(XG)Sticks",
    u"(XG)Bass Drum L",
    u"(XG)Open Rim Shot",
    u"大鼓 Acoustic Bass Drum",
    u"低音鼓1 Bass Drum 1",
    u"边击 Side Stick",
    u"小鼓 Acoustic Snare",
    u"拍手 Hand Clap",
    u"电子小鼓 Electric Snare",
    u"低音落地鼓 Low Floor Tom",
    u"闭击立镲 Close Hi-Hat",
    u"高音落地鼓 High Floor Tom",
    u"踩镲 Pedal Hi-Hat",
    u"低音通鼓 Low Tom",
    u"开击立镲 Open Hi-Hat",
    u"中低音通鼓 Low-Mid Tom",
    u"中高音通鼓 Hi-Mid Tom",
    u"薄吊镲1 Crash Cymbal 1",
    u"高音通鼓 High Tom",
    u"吊镲(厚吊镲)1 Ride Cymbal 1",
    u"锣 Chinese Cymbal",
    u"Ride Bell",
    u"铃鼓 Tambourine",
    u"Splash Cymbal",
    u"牛铃 Cowbell",
    u"薄吊镲2 Crash Cymbal 2",
    u"振音梆盒 Vibraslap",
    u"吊镲(厚吊镲)2 Ride Cymbal 2",
    u"高音邦戈鼓 Hi Bongo",
    u"低音邦戈鼓 Low Bongo",
    u"闭击高音康加鼓 Mute Hi Conga",
    u"开击高音康加鼓 Open Hi Conga",
    u"低音康加鼓 Low Conga",
    u"高音边鼓 High Timbale",
    u"低音边鼓 Low Timbale",
    u"高音拉丁打铃 High Agogo",
    u"低音拉丁打铃 Low Agogo",
    u"喀吧萨 Cabasa",
    u"沙锤 Maracas",
    u"短哨 Short Whistle",
    u"长哨 Long Whistle",
    u"短锯琴 Short Gruro",
    u"长锯琴 Long Gruro",
    u"响棒(拍子木) Claves",
    u"高音立式梆盒 Hi Wood Block",
    u"低音立式梆盒 Low Wood Block",
    u"闭击美洲拉鼓 Mute Cuica",
    u"开击美洲拉鼓 Open Cuica",
    u"闭击三角铁 Mute Triangle",
    u"开击三角铁 Open Triangle",
    u"(XG)Shaker",
    u"(XG)Jingle Bell",
    u"(XG)Bell Tree",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"BangZi11",
    u"DaLuo_m1",
    u"DaLuo21",
    u"DaLuo3_m1",
    u"XiaoBa21",
    u"XiaoBa_m1",
    u"XiaoLuo1",
    u"XiaoLuo2",
    u"XiaoTangGu",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
};

// Shows the index counted from 1: index 0 gives "#1".
QString NumberPrefix(int AIndex) { return QStringLiteral("#%1").arg(AIndex + 1); }

// A text without a blank, such as "琵琶", comes back whole.
QString UpToBlank(const QString& AText)
{
    const int k = AText.indexOf(QLatin1Char(' '));
    return k < 0 ? AText : AText.left(k);
}

} // namespace

QString GMVoice_GetName(int AIndex)
{
    if (AIndex < 0 || AIndex >= GMVoiceCount)
        return QString();
    return QString::fromUtf16(GMVoiceNames[AIndex]);
}

// Index 40 gives "小提琴", or "#41 小提琴" with the number.
QString GMVoice_GetShortName(int AIndex, bool bWithNumber)
{
    if (AIndex < 0 || AIndex >= GMVoiceCount)
        return QString();
    const QString name = UpToBlank(GMVoice_GetName(AIndex));
    return bWithNumber ? NumberPrefix(AIndex) + QLatin1Char(' ') + name : name;
}

// For index 0 the formats 0 to 3 give "#1 钢琴", "钢琴(#1)", "钢琴" and "#1".
QString GMVoice_GetDisplayName(int AIndex, int AFormat)
{
    // Needed although GMVoice_GetShortName tests the range too: the number is made without a
    // lookup, so index -1 would otherwise show as "#0" in format 3.
    if (AIndex < 0 || AIndex >= GMVoiceCount)
        return QString();
    const QString name = GMVoice_GetShortName(AIndex, false);
    const QString number = NumberPrefix(AIndex);
    switch (AFormat)
    {
    case 0: return number + QLatin1Char(' ') + name;
    case 1: return name + QLatin1Char('(') + number + QLatin1Char(')');
    case 2: return name;
    case 3: return number;
    default: return QString();
    }
}

QString GMVoice_GetFamilyName(int AFamilyIndex)
{
    // The 16 is the size of GMVoiceFamilyNames; change both together.
    if (AFamilyIndex < 0 || AFamilyIndex >= 16)
        return QString();
    return QString::fromUtf16(GMVoiceFamilyNames[AFamilyIndex]);
}

// These are the last 16 entries of GMVoiceNames, the ones after the General MIDI instruments.
bool GMVoice_IsExtendVoice(int AProgram) { return AProgram >= 112 && AProgram <= 127; }

// 119 is the position of "DoReMi唱谱" in GMVoiceNames, so moving that entry means changing this
// number as well.
bool GMVoice_IsDoReMi(int AProgram) { return AProgram == 119; }

QString GMDrum_GetName(int AIndex)
{
    if (AIndex < 0 || AIndex >= 128)
        return QString();
    return QString::fromUtf16(GMDrumNames[AIndex]);
}

QString GMDrum_GetShortName(int AIndex, bool bWithNumber)
{
    // The range test is left to GMDrum_GetName, whose empty answer is caught next. That return
    // must stay ahead of text.at(0), which needs at least one character, and it also means that a
    // key without a name gets no number, even when one is asked for.
    const QString text = GMDrum_GetName(AIndex);
    if (text.isEmpty())
        return text;
    // A first character below 128 marks an English-only text, which is kept whole: key 53 stays
    // "Ride Bell". Key 35 starts with a Chinese character and is cut to "大鼓", or "#36 大鼓" with the
    // number.
    const QString name = text.at(0).unicode() < 128 ? text : UpToBlank(text);
    return bWithNumber ? NumberPrefix(AIndex) + QLatin1Char(' ') + name : name;
}
