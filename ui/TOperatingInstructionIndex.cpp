/*
 * Flattens the two-level categories into upper-cased entries and scans them in full for each
 * query. An entry's Id is its category and item index, so a hit leads back to the source item.
 */
#include "ui/TOperatingInstructionIndex.h"

TOperatingInstructionIndex::TOperatingInstructionIndex(const TCategoryItems& AItems)
{
    for (int c = 0; c < AItems.Items.size(); ++c)
        for (int i = 0; i < AItems.Items.at(c).Items.size(); ++i)
        {
            const TCategoryItem_Level2& item = AItems.Items.at(c).Items.at(i);
            FEntries.append({{c, i}, item.Caption.toUpper(), item.Text.toUpper()});
        }
}

QList<TIdPair> TOperatingInstructionIndex::Search(const QString& AKeyword, bool bFuzzy) const
{
    QList<TIdPair> found;
    const QString keyword = AKeyword.toUpper();
    if (keyword.isEmpty())
        return found;
    for (const TEntry& entry : FEntries)
    {
        bool bMatch = true;
        if (bFuzzy)
        {
            // Order and repetition don't count: "BA" matches a caption "AB", and "AA" needs just
            // one A.
            for (const QChar c : keyword)
                if (!entry.Caption.contains(c) && !entry.Text.contains(c))
                {
                    bMatch = false;
                    break;
                }
        }
        else
            bMatch = entry.Caption.contains(keyword) || entry.Text.contains(keyword);
        if (bMatch)
            found.append(entry.Id);
    }
    return found;
}
