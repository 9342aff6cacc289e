/*
 * Builds a static table of symbol rows out of constant definitions, one row for each kind of mark,
 * and hands out pointers into it. Init resets a row, looks its glyph up by name in the core font
 * table, then sets offset and scale; the first GetItemPtr or Update_HuanQi runs it if nothing has
 * yet. One mark differs: its glyph depends on an application option, so Update_HuanQi must be
 * called after that option changes. The keywords come straight from the definitions and need no
 * filled table.
 */
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/ZvkCoreFontTable.h"

#include <array>

namespace {

struct TOftenRowDef
{
    const char* Keyword;
    const char16_t* Glyph;
    float OffsetX;
    float OffsetY;
    float Sx;
    float Sy;
};

// The enumeration value is the index into this array, so the rows must stand in the enumeration's
// order. The array's size is the enumeration's count: a kind added there without a row here would
// get a zeroed one, with null Keyword and Glyph.
constexpr TOftenRowDef RowDefs[cZvk4AttachmentsGroupItemCount_Often] = {
    {"HuanQi", u"换气", -1.0f, -0.8f, 1.0f, 1.0f},
    {"Repeat-DC", u"反复-DC", 0.0f, 1.8f, 1.0f, 1.0f},
    {"Repeat-DS", u"反复-DS", 0.0f, 1.8f, 1.0f, 1.0f},
    {"Repeat-Fine", u"反复-Fine", 0.0f, 1.8f, 1.0f, 1.0f},
    {"Repeat-Coda", u"反复-Coda", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Repeat-Segno", u"反复-Segno", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Force-ppp", u"力度-ppp", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-pp", u"力度-pp", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-p", u"力度-p", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-mp", u"力度-mp", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-mf", u"力度-mf", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-f", u"力度-f", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-ff", u"力度-ff", 0.0f, -1.7f, 1.0f, 1.0f},
    {"Force-fff", u"力度-fff", 0.0f, -1.7f, 1.0f, 1.0f},
    {"DunYin", u"DunYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"ZhongYin", u"ZhongYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"BaoChiYin", u"BaoChiYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"RenYiYanChang", u"YanYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"BoYin", u"BoYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"BoYin-down", u"BoYin-Down", 0.0f, -1.7f, 1.0f, 1.0f},
    {"ChanYin", u"ChanYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {"YuanKuoHao-Left", u"左圆括号", -1.0f, 0.2f, 1.3f, 1.0f},
    {"YuanKuoHao-Right", u"右圆括号", 1.0f, 0.2f, 1.3f, 1.0f},
    {"GlideUp-Arc", u"上滑音(箭头)", -0.9f, -0.3f, 1.2f, 1.0f},
    {"GlideDown-Arc", u"下滑音(箭头)", 0.9f, -0.3f, 1.2f, 1.0f},
    {"GlideUp-Wave", u"上滑音(波浪线)", 1.0f, -0.4f, 1.0f, 1.0f},
    {"GlideDown-Wave", u"下滑音(波浪线)", 1.0f, -0.4f, 1.0f, 1.0f},
    {"FineUp", u"微升", -0.9f, 0.0f, 1.0f, 1.0f},
    {"FineDown", u"微降", -0.9f, 0.0f, 1.0f, 1.0f},
    {"ZhenYin", u"ZhenYin", 0.8f, 0.0f, 1.0f, 1.0f},
    {"WaveVert", u"Wave_Vert", -0.8f, -1.0f, 1.0f, 1.0f},
    {"LineVert", u"Line_Vert", -1.0f, -1.0f, 1.0f, 1.0f},
    {"WaveHorz", u"Wave_Horz", -0.5f, -2.0f, 1.0f, 1.0f},
    {"LineHorz", u"Line_Horz", -0.5f, -2.0f, 1.0f, 1.0f},
    {"Ring", u"ring", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Circle", u"Circle", 0.0f, -2.0f, 1.0f, 1.0f},
    {"rit", u"rit.", 0.0f, -2.0f, 1.0f, 1.0f},
    {"DS1", u"反复-DS1", 0.0f, 1.8f, 1.0f, 1.0f},
    {"DS2", u"反复-DS2", 0.0f, 1.8f, 1.0f, 1.0f},
    {"Segno1", u"反复-Segno1", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Segno2", u"反复-Segno2", 0.0f, -2.0f, 1.0f, 1.0f},
    {"DS3", u"反复-DS3", 0.0f, 1.8f, 1.0f, 1.0f},
    {"DS12", u"反复-DS12", 0.0f, 1.8f, 1.0f, 1.0f},
    {"DS13", u"反复-DS13", 0.0f, 1.8f, 1.0f, 1.0f},
    {"DS23", u"反复-DS23", 0.0f, 1.8f, 1.0f, 1.0f},
    {"DS123", u"反复-DS123", 0.0f, 1.8f, 1.0f, 1.0f},
    {"Segno3", u"反复-Segno3", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Segno12", u"反复-Segno12", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Segno13", u"反复-Segno13", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Segno23", u"反复-Segno23", 0.0f, -2.0f, 1.0f, 1.0f},
    {"Segno123", u"反复-Segno123", 0.0f, -2.0f, 1.0f, 1.0f},
};

// Static storage keeps the addresses given out by GetItemPtr valid, while Init and Update_HuanQi
// change the rows behind them.
std::array<TrecZvk4CoreFontAttachmentsSymbolInfoItem, cZvk4AttachmentsGroupItemCount_Often> Rows;
bool bRowsFilled = false;

void SetRowGlyph(TrecZvk4CoreFontAttachmentsSymbolInfoItem& ARow, const char16_t* AGlyph)
{
    const PZvk4CoreFontSymbolInfoItem info = CoreFontSymbol_Find(QStringView(AGlyph));
    // An unknown glyph name leaves the row as it was: in Init that is the cleared row, in
    // Update_HuanQi the breath mark's former glyph.
    if (!info)
        return;
    ARow.FontInfo = *info;
    ARow.ShortName = info->GetShortName().toString();
    ARow.DetailName = info->GetDetailName().toString();
}

const char16_t* HuanQiGlyph()
{
    return ApplicationOptions_Current().General.bUseBoldHuanQi ? u"换气2" : u"换气";
}

} // namespace

void TZvk4AttachmentsGroupItemArray_Often::Init()
{
    for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
    {
        const TOftenRowDef& d = RowDefs[i];
        TrecZvk4CoreFontAttachmentsSymbolInfoItem& row = Rows[std::size_t(i)];
        row.SetToDefault();
        // Emptied before the lookup, because SetRowGlyph writes nothing when it fails and must not
        // leave the font info of an earlier Init in place.
        row.FontInfo = TrecZvk4CoreFontSymbolInfoItem{};
        // The option, not the Glyph column, decides for the breath mark.
        SetRowGlyph(row, i == agitoHuanQi ? HuanQiGlyph() : d.Glyph);
        row.OffsetCoef = TGPPointF(d.OffsetX, d.OffsetY);
        // Only the scale is taken from the definition, such as 1.3 by 1.0 for the round brackets;
        // the rest of the transform keeps its defaults.
        row.Transform.SetToDefault();
        row.Transform.Sx = d.Sx;
        row.Transform.Sy = d.Sy;
        row.Ocupy = TZvk4AttachmentsOcupyTypes();
    }
    bRowsFilled = true;
}

const TrecZvk4CoreFontAttachmentsSymbolInfoItem*
TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    if (int(AItemType) >= cZvk4AttachmentsGroupItemCount_Often)
        return nullptr;
    if (!bRowsFilled)
        Init();
    return &Rows[std::size_t(AItemType)];
}

void TZvk4AttachmentsGroupItemArray_Often::Update_HuanQi()
{
    if (!bRowsFilled)
    {
        // Init already reads the option, so the glyph needs no second lookup.
        Init();
        return;
    }
    SetRowGlyph(Rows[agitoHuanQi], HuanQiGlyph());
}

QString TZvk4AttachmentsGroupItemArray_Often::GetKeyword(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    if (int(AItemType) >= cZvk4AttachmentsGroupItemCount_Often)
        return QString();
    return QString::fromLatin1(RowDefs[AItemType].Keyword);
}
