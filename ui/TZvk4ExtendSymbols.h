#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The groups of the music font's extended symbols, in tab order.
enum TZvk4ExtendSymbolGroupID : std::uint8_t
{
    esgiGeneral1,
    esgiGeneral2,
    esgiGeneral3,
    esgiNote1,
    esgiNote2,
    esgiNumber,
    esgiASCII,
    esgiFigure,
    esgiFolkSong1,
    esgiFolkSong2,
    esgiStaff,
    esgiOther,
};

inline constexpr int cZvk4ExtendSymbolGroupCount = 12;

struct TrecZvk4ExtendSymbolGroupItem
{
    char16_t Unicode = 0;
    QString Hint;
};

using TZvk4ExtendSymbolGroupItems = QList<TrecZvk4ExtendSymbolGroupItem>;

// The extended symbols of the music font sorted into twelve groups. The table is filled once,
// on its first use, and lives for the run; a button's index in its group is its item's index.
class TZvk4ExtendSymbols
{
public:
    TZvk4ExtendSymbols() = delete;

    // The items of a group; empty for an id out of range.
    static const TZvk4ExtendSymbolGroupItems& Group(int AGroupID);
    // The tab caption of a group ("通用1" ... "其他"); empty out of range.
    static QString GroupCaption(int AGroupID);
    // " Unicode = xF000(61440)": an empty name, the code point in four upper-case hexadecimal
    // digits and in five decimal digits.
    static QString MakeHint(char16_t AUnicode);

    // Appends an item with the hint above (AHint is its name, empty in the table).
    static void ExtendSymbolGroup_AddItem(TZvk4ExtendSymbolGroupID AGroupID, char16_t AUnicode, const QString& AHint);
    // Appends a copy of the item.
    static void ExtendSymbolGroup_AddItem(TZvk4ExtendSymbolGroupID AGroupID, const TrecZvk4ExtendSymbolGroupItem& AItem);

    static void ExtendSymbolGroupInit_General1();
    static void ExtendSymbolGroupInit_General2();
    static void ExtendSymbolGroupInit_General3();
    static void ExtendSymbolGroupInit_Note1();
    static void ExtendSymbolGroupInit_Note2();
    static void ExtendSymbolGroupInit_Number();
    static void ExtendSymbolGroupInit_ASCII();
    static void ExtendSymbolGroupInit_Figure();
    static void ExtendSymbolGroupInit_FolkSong1();
    static void ExtendSymbolGroupInit_FolkSong2();
    static void ExtendSymbolGroupInit_Staff();
    static void ExtendSymbolGroupInit_Other();

private:
    static void AddRange(TZvk4ExtendSymbolGroupID AGroupID, char16_t AFirst, char16_t ALast);
};
