/*
 * Holds the metrics of the music font's specially placed glyphs and answers lookups by position,
 * short name or articulation, each with a pointer into one constant table or nullptr when nothing
 * fits. Note digits take another path: their code points are computed from digit and face,
 * starting at the code of the Digit0 row for the first faces. The order of the rows matters as
 * much as their contents, because the cfs positions, the articulation lookup and the digit
 * arithmetic index straight into them. Registering the embedded font resource is a separate step
 * that the lookups do not perform.
 */
#include "symbols/ZvkCoreFontTable.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void InitCoreFontResource()
{
    // In a static library the linker may leave out the generated resource object because nothing
    // refers to it; the macro creates that reference and registers the data. Its argument has to
    // match the base name of the resource collection file.
    Q_INIT_RESOURCE(zvkcore);
}

// Rows are reached by number as well as by name, so a new row belongs at the end, with
// cZvk4CoreFontSymbolCount raised to match; one inserted earlier shifts the cfs positions behind
// it. Rows 5 to 12 must keep the order of TZvk4Articulation. Two rows can share a code point and
// differ in metrics, as BoYin2 and BoYin-Down do with 0x002B. To read the coordinates, take
// DunYin: top 500 and height 318 put its bottom at 182, and the reference point (113, 182) is the
// middle of that bottom edge.
const TrecZvk4CoreFontSymbolInfoItem Zvk4CoreFontSymbols[cZvk4CoreFontSymbolCount] = {
    {u"ScriptVert", u"ScriptVert", 0xF011, TGPRectF(-1.0f, 708.0f, 73.0f, 716.0f), TGPPointF(-1.0f, 708.0f)},
    {u"ScriptHorz", u"ScriptHorz", 0xF012, TGPRectF(0.0f, 87.0f, 713.0f, 73.0f), TGPPointF(0.0f, 87.0f)},
    {u"ScriptDot", u"ScriptDot", 0xF013, TGPRectF(80.0f, 423.0f, 33.0f, 42.0f), TGPPointF(80.0f, 423.0f)},
    {u"Digit0", u"Face0_Digit0", 0x0030, TGPRectF(0.0f, 500.0f, 400.0f, 500.0f), TGPPointF(200.0f, 0.0f)},
    {u"Natural", u"变音记号-还原", 0x0021, TGPRectF(0.0f, 500.0f, 200.0f, 593.0f), TGPPointF(200.0f, 204.0f)},
    {u"DunYin", u"顿音(Staccato)", 0x0024, TGPRectF(0.0f, 500.0f, 226.0f, 318.0f), TGPPointF(113.0f, 182.0f)},
    {u"ZhongYin", u"重音(Accent)", 0x0025, TGPRectF(0.0f, 500.0f, 345.0f, 264.0f), TGPPointF(172.0f, 236.0f)},
    {u"BaoChiYin", u"保持音(Tenuto)", 0x0026, TGPRectF(0.0f, 500.0f, 400.0f, 50.0f), TGPPointF(200.0f, 450.0f)},
    {u"YanYin", u"延音(任意延长)(Fermata)", 0x0027, TGPRectF(0.0f, 500.0f, 450.0f, 271.0f), TGPPointF(225.0f, 229.0f)},
    {u"BoYin", u"波音(Mordent)", 0x0028, TGPRectF(0.0f, 500.0f, 450.0f, 186.0f), TGPPointF(225.0f, 314.0f)},
    {u"DunYin2", u"顿音2(空心)", 0x002A, TGPRectF(0.0f, 500.0f, 226.0f, 318.0f), TGPPointF(113.0f, 182.0f)},
    {u"BoYin2", u"波音2(下波音)", 0x002B, TGPRectF(0.0f, 500.0f, 451.0f, 186.0f), TGPPointF(226.0f, 314.0f)},
    {u"ChanYin", u"颤音(tr)", 0x0029, TGPRectF(-12.0f, 500.0f, 500.0f, 266.0f), TGPPointF(238.0f, 234.0f)},
    {u"BoYin-Down", u"下波音", 0x002B, TGPRectF(0.0f, 500.0f, 450.0f, 186.0f), TGPPointF(225.0f, 314.0f)},
    {u"左括号", u"左圆括号(AccompMarkerStart)", 0x002D, TGPRectF(0.0f, 500.0f, 111.0f, 500.0f), TGPPointF(56.0f, 250.0f)},
    {u"通用数字-0", u"通用数字0(Meter以及Tuplet)", 0x0054, TGPRectF(0.0f, 500.0f, 400.0f, 400.0f), TGPPointF(0.0f, 500.0f)},
    {u"通用数字2-0", u"通用数字2-0(序号、Tempo等)", 0x005E, TGPRectF(0.0f, 500.0f, 400.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"调号-C", u"调号-C", 0x0068, TGPRectF(0.0f, 500.0f, 500.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"调号-1=", u"调号-1=", 0xF0A0, TGPRectF(0.0f, 500.0f, 1100.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"速度-J=(4th)", u"速度-J=(4th)", 0x007E, TGPRectF(0.0f, 500.0f, 1100.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"速度-J=(8th)", u"速度-J=(8th)", 0x0020, TGPRectF(0.0f, 500.0f, 1200.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"速度-J=(4thDot)", u"速度-J=(4thDot)", 0x00B6, TGPRectF(0.0f, 500.0f, 1300.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"速度-J=(2th)", u"速度-J=(2th)", 0x00B7, TGPRectF(0.0f, 500.0f, 1100.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"速度-J=(2thDot)", u"速度-J=(2thDot)", 0x00B9, TGPRectF(0.0f, 500.0f, 1300.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"拍号-自由节拍", u"拍号-自由节拍", 0x006F, TGPRectF(0.0f, 500.0f, 400.0f, 500.0f), TGPPointF(0.0f, 500.0f)},
    {u"换气", u"换气", 0x002C, TGPRectF(0.0f, 345.0f, 264.0f, 345.0f), TGPPointF(132.0f, 0.0f)},
    {u"换气2", u"换气2", 0xF05F, TGPRectF(0.0f, 345.0f, 264.0f, 345.0f), TGPPointF(132.0f, 0.0f)},
    {u"力度-ppp", u"力度-ppp", 0x0075, TGPRectF(0.0f, 436.0f, 1197.0f, 438.0f), TGPPointF(598.0f, -2.0f)},
    {u"力度-pp", u"力度-pp", 0x0076, TGPRectF(0.0f, 436.0f, 821.0f, 438.0f), TGPPointF(410.0f, -2.0f)},
    {u"力度-p", u"力度-p", 0x0077, TGPRectF(20.0f, 436.0f, 445.0f, 438.0f), TGPPointF(242.0f, -2.0f)},
    {u"力度-mp", u"力度-mp", 0x0078, TGPRectF(0.0f, 436.0f, 800.0f, 438.0f), TGPPointF(400.0f, -2.0f)},
    {u"力度-mf", u"力度-mf", 0x0079, TGPRectF(0.0f, 583.0f, 800.0f, 585.0f), TGPPointF(417.0f, -2.0f)},
    {u"力度-f", u"力度-f", 0x007A, TGPRectF(22.0f, 603.0f, 473.0f, 598.0f), TGPPointF(258.0f, 5.0f)},
    {u"力度-ff", u"力度-ff", 0x007B, TGPRectF(30.0f, 593.0f, 801.0f, 585.0f), TGPPointF(430.0f, 8.0f)},
    {u"力度-fff", u"力度-fff", 0x007C, TGPRectF(0.0f, 583.0f, 1087.0f, 585.0f), TGPPointF(544.0f, -2.0f)},
    {u"反复-DS", u"反复-DS", 0x0070, TGPRectF(8.0f, 363.0f, 907.0f, 366.0f), TGPPointF(462.0f, -3.0f)},
    {u"反复-DC", u"反复-DC", 0x0071, TGPRectF(1.0f, 366.0f, 926.0f, 369.0f), TGPPointF(464.0f, -3.0f)},
    {u"反复-Fine", u"反复-Fine", 0x0072, TGPRectF(23.0f, 355.0f, 993.0f, 356.0f), TGPPointF(520.0f, -1.0f)},
    {u"反复-Coda", u"反复-Coda", 0x0073, TGPRectF(0.0f, 630.0f, 551.0f, 630.0f), TGPPointF(276.0f, 0.0f)},
    {u"反复-Segno", u"反复-Segno", 0x0074, TGPRectF(0.0f, 537.0f, 356.0f, 537.0f), TGPPointF(200.0f, 0.0f)},
    {u"左圆括号", u"左圆括号(AccompStart)", 0x00A8, TGPRectF(0.0f, 700.0f, 155.0f, 700.0f), TGPPointF(78.0f, 0.0f)},
    {u"右圆括号", u"右圆括号(AccompEnd)", 0x00A9, TGPRectF(0.0f, 700.0f, 155.0f, 700.0f), TGPPointF(78.0f, 0.0f)},
    {u"上滑音(箭头)", u"上滑音(箭头)", 0x00A2, TGPRectF(0.0f, 500.0f, 233.0f, 500.0f), TGPPointF(116.0f, 0.0f)},
    {u"下滑音(箭头)", u"下滑音(箭头)", 0x00A3, TGPRectF(0.0f, 500.0f, 233.0f, 500.0f), TGPPointF(116.0f, 0.0f)},
    {u"上滑音(波浪线)", u"上滑音(波浪线)", 0x00A4, TGPRectF(0.0f, 500.0f, 252.0f, 500.0f), TGPPointF(126.0f, 0.0f)},
    {u"下滑音(波浪线)", u"下滑音(波浪线)", 0x00A5, TGPRectF(0.0f, 500.0f, 252.0f, 500.0f), TGPPointF(126.0f, 0.0f)},
    {u"微升", u"微升(向上箭头)", 0x00A6, TGPRectF(0.0f, 500.0f, 150.0f, 500.0f), TGPPointF(75.0f, 0.0f)},
    {u"微降", u"微降(向下箭头)", 0x00A7, TGPRectF(0.0f, 500.0f, 150.0f, 500.0f), TGPPointF(75.0f, 0.0f)},
    {u"Return", u"回车(Return)", 0x002F, TGPRectF(0.0f, 286.0f, 266.0f, 286.0f), TGPPointF(-50.0f, 50.0f)},
    {u"Return_Section", u"回车(Return),新Section", 0x00B8, TGPRectF(0.0f, 441.0f, 441.0f, 441.0f), TGPPointF(-50.0f, 100.0f)},
    {u"HuaKuoHao", u"连谱号-花括号(Brace)", 0x00A0, TGPRectF(0.0f, 859.0f, 141.0f, 1000.0f), TGPPointF(0.0f, 859.0f)},
    {u"ZhenYin", u"震音", 0x00AF, TGPRectF(0.0f, 500.0f, 280.0f, 324.0f), TGPPointF(0.0f, 338.0f)},
    {u"Wave_Vert", u"竖波浪线", 0x00B0, TGPRectF(0.0f, 500.0f, 125.0f, 476.0f), TGPPointF(125.0f, 500.0f)},
    {u"Line_Vert", u"竖线", 0x00B1, TGPRectF(0.0f, 500.0f, 35.0f, 500.0f), TGPPointF(35.0f, 500.0f)},
    {u"Wave_Horz", u"横波浪线", 0x00B2, TGPRectF(0.0f, 500.0f, 476.0f, 125.0f), TGPPointF(0.0f, 375.0f)},
    {u"Wave2_Horz", u"横波浪线2-锯齿状", 0xF070, TGPRectF(0.0f, 500.0f, 320.0f, 115.0f), TGPPointF(0.0f, 385.0f)},
    {u"Wave3_Horz", u"横波浪线3-锯齿2", 0xF071, TGPRectF(0.0f, 500.0f, 360.0f, 296.0f), TGPPointF(0.0f, 204.0f)},
    {u"Wave4_Horz", u"横波浪线4-正弦", 0xF072, TGPRectF(0.0f, 500.0f, 406.0f, 326.0f), TGPPointF(0.0f, 174.0f)},
    {u"Wave5_Horz", u"横波浪线4-半圆", 0xF073, TGPRectF(0.0f, 500.0f, 316.0f, 148.0f), TGPPointF(0.0f, 352.0f)},
    {u"Line_Horz", u"横线", 0x00B3, TGPRectF(0.0f, 500.0f, 400.0f, 35.0f), TGPPointF(0.0f, 500.0f)},
    {u"ring", u"圆圈", 0x00B4, TGPRectF(0.0f, 500.0f, 180.0f, 180.0f), TGPPointF(90.0f, 410.0f)},
    {u"Circle", u"圆点", 0x00B5, TGPRectF(0.0f, 500.0f, 125.0f, 125.0f), TGPPointF(62.0f, 438.0f)},
    {u"rit.", u"rit(渐慢)", 0xF05E, TGPRectF(-29.0f, 646.0f, 764.0f, 508.0f), TGPPointF(308.0f, 397.0f)},
    {u"反复-DS1", u"反复-DS1", 0xF040, TGPRectF(8.0f, 363.0f, 1153.0f, 366.0f), TGPPointF(584.0f, -3.0f)},
    {u"反复-DS2", u"反复-DS2", 0xF041, TGPRectF(8.0f, 363.0f, 1153.0f, 366.0f), TGPPointF(584.0f, -3.0f)},
    {u"反复-Segno1", u"反复-Segno1", 0xF042, TGPRectF(0.0f, 537.0f, 714.0f, 537.0f), TGPPointF(328.0f, 0.0f)},
    {u"反复-Segno2", u"反复-Segno2", 0xF043, TGPRectF(0.0f, 537.0f, 714.0f, 537.0f), TGPPointF(328.0f, 0.0f)},
    {u"反复-DS3", u"反复-DS3", 0xF044, TGPRectF(8.0f, 363.0f, 1232.0f, 373.0f), TGPPointF(624.0f, -10.0f)},
    {u"反复-DS12", u"反复-DS12", 0xF045, TGPRectF(8.0f, 363.0f, 1615.0f, 366.0f), TGPPointF(816.0f, -3.0f)},
    {u"反复-DS13", u"反复-DS13", 0xF046, TGPRectF(8.0f, 363.0f, 1615.0f, 366.0f), TGPPointF(816.0f, -3.0f)},
    {u"反复-DS23", u"反复-DS23", 0xF047, TGPRectF(8.0f, 363.0f, 1615.0f, 366.0f), TGPPointF(816.0f, -3.0f)},
    {u"反复-DS123", u"反复-DS123", 0xF079, TGPRectF(8.0f, 363.0f, 2011.0f, 366.0f), TGPPointF(1014.0f, -3.0f)},
    {u"反复-Segno3", u"反复-Segno3", 0xF048, TGPRectF(0.0f, 537.0f, 714.0f, 537.0f), TGPPointF(328.0f, 0.0f)},
    {u"反复-Segno12", u"反复-Segno12", 0xF049, TGPRectF(0.0f, 537.0f, 1123.0f, 537.0f), TGPPointF(562.0f, 0.0f)},
    {u"反复-Segno13", u"反复-Segno13", 0xF04A, TGPRectF(0.0f, 537.0f, 1123.0f, 537.0f), TGPPointF(562.0f, 0.0f)},
    {u"反复-Segno23", u"反复-Segno23", 0xF04B, TGPRectF(0.0f, 537.0f, 1123.0f, 537.0f), TGPPointF(562.0f, 0.0f)},
    {u"反复-Segno123", u"反复-Segno123", 0xF07A, TGPRectF(0.0f, 537.0f, 1518.0f, 537.0f), TGPPointF(759.0f, 0.0f)},
};

// Call this before the font is opened through its resource path, since the path does not resolve
// until the data is registered.
void CoreFont_InitResource()
{
    // A function-local static is initialised on the first call, and C++ makes other threads wait
    // until that has finished, so the registration runs once however many callers there are.
    static const bool done = [] {
        InitCoreFontResource();
        return true;
    }();
    (void)done;
}

PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Get(int AIndex)
{
    // The index is signed, so both ends need a test; with a count of 77 the last valid position is
    // 76.
    if (AIndex < 0 || AIndex >= cZvk4CoreFontSymbolCount)
        return nullptr;
    return &Zvk4CoreFontSymbols[AIndex];
}

// Finds the row number in a hash and turns it into a pointer into the table, so the result stays
// valid for the life of the program and must not be freed. The match is exact, letter case
// included: "Ring" does not find the row "ring".
PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Find(QStringView AShortName)
{
    // Built once; the first entry of a name wins.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // QHash::insert overwrites the value of a key that is already present, so walking from the
        // last row to the first leaves the lowest row number for a repeated name.
        for (int i = cZvk4CoreFontSymbolCount - 1; i >= 0; --i)
            h.insert(Zvk4CoreFontSymbols[i].GetShortName().toString(), i);
        return h;
    }();
    const auto it = index.constFind(AShortName.toString());
    return it == index.constEnd() ? nullptr : &Zvk4CoreFontSymbols[it.value()];
}

PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Articulation(TZvk4Articulation AArticulation)
{
    const int k = static_cast<int>(AArticulation);
    // The value serves as an offset from cfsDunYin, so 2 gives row 5 + 2 = 7, BaoChiYin. Without
    // this check a number cast to the enumeration could reach unrelated rows such as BoYin-Down in
    // row 13.
    if (k < 0 || k > static_cast<int>(mfsaChanYin))
        return nullptr;
    return &Zvk4CoreFontSymbols[cfsDunYin + k];
}

char16_t CoreFont_NoteDigitUnicode(TZvk4Digit ADigit, TZvk4DigitFace AFace)
{
    const int d = static_cast<int>(ADigit);
    const int f = static_cast<int>(AFace);
    // DigitDrum is the highest digit value accepted. The result 0 means that there is no glyph for
    // the pair.
    if (d < 0 || d > static_cast<int>(DigitDrum) || f < 0 || f >= cZvk4DigitFaceCount)
        return 0;
    // Nine glyphs per face put digit 3 of face 1 at 0x30 + 9 + 3 = 0x3C. The block ends at 0x30 +
    // 27 + 8 = 0x53, directly below the 0x54 of the row 通用数字-0, so a fifth face would run into
    // other symbols.
    if (f < 4)
        return static_cast<char16_t>(Zvk4CoreFontSymbols[cfsDigit0].Unicode + 9 * f + d);
    // The remaining faces count from zero again in a second block: digit 2 of face 5 gives 0x2600
    // + 9 + 2 = 0x260B. The 4 subtracted here must agree with the limit tested above.
    return static_cast<char16_t>(0x2600 + 9 * (f - 4) + d);
}
