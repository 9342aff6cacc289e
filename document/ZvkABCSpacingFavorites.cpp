/*
 * Turns a spacing favourite into option items and works out the text change that writes them into
 * a document. The two item builders only fill in values. ABC_SectionOptions_EditItems applies such
 * items to a working copy, then compares it with the original to reduce all the edits to one
 * replacement.
 */
#include "document/ZvkABCSpacingFavorites.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"

#include <algorithm>

QList<TrecZvk4ABCParseInfo_OptionItem> ABC_HorzSpacingFavoriteItems(int AFavorite)
{
    TrecZvk4ABCParseInfo_OptionItem aw;
    aw.Initialize_HorzSpacing_AW();
    TrecZvk4ABCParseInfo_OptionItem gap;
    gap.Initialize_HorzSpacing_Gap();
    HorzSpacing_ApplyFavorite(AFavorite, aw.Param_HorzSpacing_AW, gap.Param_HorzSpacing_Gap);
    return {aw, gap};
}

QList<TrecZvk4ABCParseInfo_OptionItem> ABC_VertSpacingFavoriteItems(int AFavorite)
{
    // Title to score, score to lyric, lyric to lyric, lyric to score.
    static const float cGaps[][4] = {
        {0.2f, 0.1f, 0.1f, 0.2f}, // vsfNarrow
        {1.0f, 0.3f, 0.2f, 2.0f}, // vsfNormal
        {3.0f, 0.8f, 0.5f, 4.0f}, // vsfWidely
        {1.0f, 0.1f, 0.1f, 1.0f}, // vsfMidiImport
    };
    // The favourite's value is the row index into cGaps, so the rows must keep the order of the
    // enum values, and a new favourite needs both a row and a wider check here.
    if (AFavorite < vsfNarrow || AFavorite > vsfMidiImport)
        return {};
    TrecZvk4ABCParseInfo_OptionItem item;
    item.Initialize_VertSpacing();
    TrecZvk4DocOptionsParam_VertSpacing& v = item.Param_VertSpacing;
    v.GapCoef_TitleBlock_Score = cGaps[AFavorite][0];
    v.GapCoef_Score_Lyric = cGaps[AFavorite][1];
    v.GapCoef_Lyric_Lyric = cGaps[AFavorite][2];
    v.GapCoef_Lyric_Score = cGaps[AFavorite][3];
    return {item};
}

void ABC_SectionOptions_EditItems(const QString& AText, const QList<TrecZvk4ABCParseInfo_OptionItem>& AItems,
                                  TrecZvk4ABCTextReplaceItem& AReplaceItem)
{
    AReplaceItem.SetToInvalid();
    // Each item goes into the text the one before it made, so a missing section gets one header.
    QString text = AText;
    for (const TrecZvk4ABCParseInfo_OptionItem& option : AItems)
    {
        // The buffer is rebuilt on each pass because the positions in a replacement hold only for
        // the text it was made from.
        const TZvk4ABCBuffer buffer(text);
        TrecZvk4ABCTextReplaceItem item;
        buffer.SectionOptions_EditItem(option, item);
        if (!item.IsInvalid())
            ABC_TextReplaceItem_ApplyToText(text, item);
    }
    if (text == AText)
        return;
    const int n = int(std::min(text.size(), AText.size()));
    int head = 0;
    while (head < n && text.at(head) == AText.at(head))
        ++head;
    // Stopping at n - head keeps the common end from overlapping the common start. For "aa"
    // becoming "aaa", head is 2 and tail stays 0, giving an insertion of "a" at 2.
    int tail = 0;
    while (tail < n - head && text.at(text.size() - 1 - tail) == AText.at(AText.size() - 1 - tail))
        ++tail;
    AReplaceItem.Initialize(TQXRange(head, int(AText.size()) - tail - head),
                            text.mid(head, text.size() - tail - head));
}
