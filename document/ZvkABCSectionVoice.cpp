/*
 * Keeps the parse records of voice symbols until Clear or destruction frees them, and recognises
 * the prefix that opens a voice line.
 */
#include "document/ZvkABCSectionVoice.h"

#include "abcscanner/ZvkABCScanner.h"

TrecZvk4ABCParseInfo_Section_Voice::~TrecZvk4ABCParseInfo_Section_Voice()
{
    Clear();
}

void TrecZvk4ABCParseInfo_Section_Voice::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    PrefixRange.SetToInvalid();
    Buffer.clear();
}

void TrecZvk4ABCParseInfo_Section_Voice::AddItem(PZvk4ABCParseInfo_BasicSymbol APItem)
{
    // The pointer is tested before its header is read; a rejected record dies with the by-value
    // parameter.
    if (APItem && APItem->Header.IsValid())
        Buffer.push_back(std::move(APItem));
}

bool ABC_SectionVoice_ParseVoicePrefix(const QString& AText, const TQXRange& ARange, int& AEndPos)
{
    AEndPos = -1;
    // At least two characters are required, so reading StartIndex + 1 below stays inside the
    // range.
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length < 2)
        return false;
    const QChar c0 = AText.at(ARange.StartIndex);
    if ((c0 != QChar('V') && c0 != QChar('v')) || AText.at(ARange.StartIndex + 1) != QChar(':'))
        return false;
    AEndPos = ARange.StartIndex + 1;
    return true;
}
