#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's operating instructions: a text of categories and items. A category is a line
// beginning with "***", its title and another "***" line; an item is a line beginning with "---",
// its caption and another "---" line; every other line belongs to the current item's text. The
// built-in text is ":/help/ZvkOperatingInstruction.txt", UTF-16LE with BOM and CR LF.

struct TCategoryItem_Level2
{
    QString Caption;
    QString Text;
};

struct TCategoryItem_Level1
{
    QString Title;
    QList<TCategoryItem_Level2> Items;
};

struct TCategoryItems
{
    QList<TCategoryItem_Level1> Items;
};

struct TIdPair
{
    int CatId = -1;
    int ItemId = -1;
    bool operator==(const TIdPair&) const = default;
};

// The file name the messages name.
inline constexpr char16_t cOperatingInstructionFileName[] = u"ZvkOperatingInstruction.txt";

// The lines of the instructions, decoded as UTF-16 (its byte-order mark decides the byte order);
// empty when the text is missing. Reads the file set below, or the built-in text.
QStringList LoadStringsOfOperatingInstruction();
// Reads the instructions from that file instead of the built-in text (tests); empty restores it.
void OperatingInstruction_SetSourceFile(const QString& AFileName);

// Only spaces and control characters.
bool OperatingInstruction_IsBlank(const QString& AText);
// The categories and items of the lines, the items' texts reformatted into paragraphs. An item
// without caption or text, or before the first category, is dropped.
TCategoryItems OperatingInstruction_Parse(const QStringList& ALines);
// Every line break doubled, then runs of three line breaks made two, twice: single breaks become
// paragraph breaks and several empty lines one.
QString OperatingInstruction_ReformatText(const QString& AText);

// "01 title" for the category of that index.
QString OperatingInstruction_CategoryCaption(const TCategoryItems& AItems, int ACatId);
// "1203: caption" for item 3 of category 12.
QString OperatingInstruction_ItemCaption(const TCategoryItems& AItems, const TIdPair& AId);
bool OperatingInstruction_IsValid(const TCategoryItems& AItems, const TIdPair& AId);
// The item before and after; the same id when there is none. From no item both give the first.
TIdPair OperatingInstruction_Previous(const TCategoryItems& AItems, const TIdPair& AId);
TIdPair OperatingInstruction_Next(const TCategoryItems& AItems, const TIdPair& AId);

// The keyword as searched: every blank removed.
QString OperatingInstruction_SearchKeyword(const QString& AText);
