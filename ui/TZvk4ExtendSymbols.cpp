/*
 * Holds a table of symbol lists, one per group, and gives out items, tab captions and hints. The
 * first call of Group runs the initialisers through Table; they pass code ranges to AddRange,
 * which appends item by item to RawTable. The order of those ranges is the order of the items, and
 * so of the button indexes.
 */
#include "ui/TZvk4ExtendSymbols.h"

#include <array>

namespace
{

using TTable = std::array<TZvk4ExtendSymbolGroupItems, cZvk4ExtendSymbolGroupCount>;

// The bare storage, apart from Table(): the initialisers run while bFilled in Table() is still
// being set, so appending through Table() would enter that same initialisation again.
TTable& RawTable()
{
    static TTable table;
    return table;
}

// The table, filled by the group initialisers in group order on first use.
TTable& Table()
{
    static const bool bFilled = []
    {
        // Each initialiser appends without clearing, so it must run once; a second call from
        // elsewhere would double its group.
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_General1();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_General2();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_General3();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Note1();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Note2();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Number();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_ASCII();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Figure();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_FolkSong1();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_FolkSong2();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Staff();
        TZvk4ExtendSymbols::ExtendSymbolGroupInit_Other();
        return true;
    }();
    (void)bFilled;
    return RawTable();
}

} // namespace

const TZvk4ExtendSymbolGroupItems& TZvk4ExtendSymbols::Group(int AGroupID)
{
    static const TZvk4ExtendSymbolGroupItems none;
    if (AGroupID < 0 || AGroupID >= cZvk4ExtendSymbolGroupCount)
        return none;
    return Table()[std::size_t(AGroupID)];
}

QString TZvk4ExtendSymbols::GroupCaption(int AGroupID)
{
    // Indexed by group id, so the order must match the enum: 3 gives the caption of esgiNote1.
    static const char16_t* const captions[cZvk4ExtendSymbolGroupCount] = {
        u"通用1", u"通用2", u"通用3", u"音符1", u"音符2", u"序号", u"字母", u"图形", u"民乐1", u"民乐2", u"线谱", u"其他"};
    if (AGroupID < 0 || AGroupID >= cZvk4ExtendSymbolGroupCount)
        return QString();
    return QString::fromUtf16(captions[AGroupID]);
}

QString TZvk4ExtendSymbols::MakeHint(char16_t AUnicode)
{
    // Both numbers are padded with zeros: 0x0070 gives " Unicode = x0070(00112)".
    return QStringLiteral(" Unicode = x") + QString::number(AUnicode, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QLatin1Char('(') + QString::number(AUnicode).rightJustified(5, QLatin1Char('0')) + QLatin1Char(')');
}

void TZvk4ExtendSymbols::ExtendSymbolGroup_AddItem(TZvk4ExtendSymbolGroupID AGroupID, char16_t AUnicode,
                                                   const QString& AHint)
{
    ExtendSymbolGroup_AddItem(AGroupID, TrecZvk4ExtendSymbolGroupItem{AUnicode, AHint + MakeHint(AUnicode)});
}

void TZvk4ExtendSymbols::ExtendSymbolGroup_AddItem(TZvk4ExtendSymbolGroupID AGroupID,
                                                   const TrecZvk4ExtendSymbolGroupItem& AItem)
{
    // An id of 12 or more is dropped, which keeps the array access in range.
    if (int(AGroupID) < cZvk4ExtendSymbolGroupCount)
        RawTable()[std::size_t(AGroupID)].append(AItem);
}

void TZvk4ExtendSymbols::AddRange(TZvk4ExtendSymbolGroupID AGroupID, char16_t AFirst, char16_t ALast)
{
    // Both ends are included, so equal ends add one item. The counter is an int because a char16_t
    // would wrap to 0 after 0xFFFF and never pass an ALast of that value.
    for (int c = AFirst; c <= ALast; ++c)
        ExtendSymbolGroup_AddItem(AGroupID, char16_t(c), QString());
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_General1()
{
    AddRange(esgiGeneral1, 0xF000, 0xF010);
    AddRange(esgiGeneral1, 0xF020, 0xF02C);
    // 0xF002 is already in the first range and is added again here: the two ranges above fill
    // indexes 0 to 29, so it stands at 2 and at 30. Removing either would shift the later buttons.
    AddRange(esgiGeneral1, 0xF002, 0xF002);
    AddRange(esgiGeneral1, 0xF030, 0xF03E);
    AddRange(esgiGeneral1, 0x0070, 0x0074);
    AddRange(esgiGeneral1, 0xF040, 0xF04D);
    AddRange(esgiGeneral1, 0xF075, 0xF07B);
    AddRange(esgiGeneral1, 0x26F8, 0x26FB);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_General2()
{
    AddRange(esgiGeneral2, 0xF050, 0xF05E);
    AddRange(esgiGeneral2, 0xF05F, 0xF06F);
    AddRange(esgiGeneral2, 0xF080, 0xF096);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_General3()
{
    AddRange(esgiGeneral3, 0xF0B0, 0xF0BD);
    AddRange(esgiGeneral3, 0xF0C0, 0xF0CF);
    AddRange(esgiGeneral3, 0xF0D0, 0xF0E6);
    AddRange(esgiGeneral3, 0xF098, 0xF099);
    AddRange(esgiGeneral3, 0xF09B, 0xF09C);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Note1()
{
    AddRange(esgiNote1, 0xF0F0, 0xF0FE);
    AddRange(esgiNote1, 0xF100, 0xF11F);
    AddRange(esgiNote1, 0xF120, 0xF12D);
    AddRange(esgiNote1, 0xF130, 0xF13D);
    AddRange(esgiNote1, 0xF13F, 0xF147);
    AddRange(esgiNote1, 0xF148, 0xF14E);
    AddRange(esgiNote1, 0xF240, 0xF241);
    AddRange(esgiNote1, 0xF250, 0xF253);
    AddRange(esgiNote1, 0xF256, 0xF25C);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Note2()
{
    AddRange(esgiNote2, 0xF580, 0xF5A2);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Number()
{
    AddRange(esgiNumber, 0xF150, 0xF181);
    AddRange(esgiNumber, 0xF182, 0xF187);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_ASCII()
{
    AddRange(esgiASCII, 0xF190, 0xF1EB);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Figure()
{
    AddRange(esgiFigure, 0xF200, 0xF22A);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_FolkSong1()
{
    AddRange(esgiFolkSong1, 0xF300, 0xF31C);
    AddRange(esgiFolkSong1, 0xF341, 0xF341);
    AddRange(esgiFolkSong1, 0xF342, 0xF342);
    // Placed before 0xF343 on purpose of order: the items above take indexes 0 to 30, so 0xF34A is
    // 31 and 0xF343 is 32.
    AddRange(esgiFolkSong1, 0xF34A, 0xF34A);
    AddRange(esgiFolkSong1, 0xF343, 0xF349);
    AddRange(esgiFolkSong1, 0xF500, 0xF53E);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_FolkSong2()
{
    AddRange(esgiFolkSong2, 0xF480, 0xF4D2);
    AddRange(esgiFolkSong2, 0xF4D3, 0xF4D3);
    // Out of numeric order: 0xF4D8 gets index 84, ahead of 0xF4D4 at 85.
    AddRange(esgiFolkSong2, 0xF4D8, 0xF4D8);
    AddRange(esgiFolkSong2, 0xF4D4, 0xF4D7);
    AddRange(esgiFolkSong2, 0xF4D9, 0xF4DD);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Staff()
{
    AddRange(esgiStaff, 0xF600, 0xF6DD);
}

void TZvk4ExtendSymbols::ExtendSymbolGroupInit_Other()
{
    AddRange(esgiOther, 0xF5BD, 0xF5FB);
}
