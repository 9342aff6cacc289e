/*
 * Reads title items one line at a time and merges them into a single buffer with one running token
 * list.
 */
#include "document/ZvkABCSectionTitle.h"

void TrecZvk4ABCParseInfo_Section_Title::SetToDefault()
{
    TokenItems.clear();
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.SetToDefault();
}

void TrecZvk4ABCParseInfo_Section_Title::AddItem(const TrecZVk4SectionTitleItem& AItem,
                                                  const TZvk4ABCTokenItems& ATokenItems)
{
    Buffer.UpdateFromItem(AItem);
    ABC_TokenItems_AddItems(TokenItems, ATokenItems);
}

bool ABC_SectionTitle_ParseItem(const QString& AText, const TQXRange& ARange, TZvk4ABCTokenItems& ATokenItems,
                                int& AEndPos, TrecZVk4SectionTitleItem& AItem)
{
    // When one list serves several lines, leftover tokens would be appended a second time by
    // AddItem.
    ATokenItems.clear();
    return AItem.FromABCText(AText, ARange, ATokenItems, AEndPos);
}
