/*
 * Gathers the document statistics as plain integers that start at zero. Nothing here ties the
 * fields together, so code that fills them must keep totals and partial counts in step.
 */
#pragma once

#include <cstdint>

// Counts of the document statistics.
struct TZvk4DocInfo
{
    std::int32_t PageCount = 0;
    std::int32_t LineCount = 0;
    std::int32_t MeasureCount = 0;
    std::int32_t System_PartCount = 0;
    std::int32_t System_LineCount = 0;
    std::int32_t System_MeasureCount = 0;
    std::int32_t SymbolCount_Basic = 0;
    std::int32_t SymbolCount_Attach = 0;
    std::int32_t SymbolCount_Page = 0;
    std::int32_t SymbolCount_Total = 0;
    std::int32_t BasicSymbolCount_Note = 0;
    std::int32_t BasicSymbolCount_Barline = 0;
    std::int32_t BasicSymbolCount_Text = 0;
    std::int32_t BasicSymbolCount_Meter = 0;
    std::int32_t BasicSymbolCount_AccompMarker = 0;
    std::int32_t BasicSymbolCount_Return = 0;
    // Arc, FangZi and Lyric have a counter both in this group and in the AttachmentsSymbolCount_
    // group below. The two are separate fields, and adding to one leaves the other unchanged.
    std::int32_t AttachSymbolCount_Lyric = 0;
    std::int32_t AttachSymbolCount_Arc = 0;
    std::int32_t AttachSymbolCount_Articulation = 0;
    std::int32_t AttachSymbolCount_FangZi = 0;
    std::int32_t AttachSymbolCount_Attachments = 0;
    std::int32_t AttachmentsSymbolCount_Arc = 0;
    std::int32_t AttachmentsSymbolCount_FangZi = 0;
    std::int32_t AttachmentsSymbolCount_Text = 0;
    std::int32_t AttachmentsSymbolCount_Dynamic = 0;
    std::int32_t AttachmentsSymbolCount_Often = 0;
    std::int32_t AttachmentsSymbolCount_Lyric = 0; // extend symbols
    std::int32_t AttachmentsSymbolCount_Branch = 0;
    std::int32_t AttachmentsSymbolCount_Brace = 0;
    std::int32_t PageSymbolCount_Memo = 0;
    std::int32_t PageSymbolCount_TitleBlock = 0;
    std::int32_t PageSymbolCount_QRCode = 0;
};
