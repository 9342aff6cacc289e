/*
 * Joins the texts of all paragraph errors present, not just the first.
 */
#include "model/TZvk4AlignParagraphErrorsInfo.h"

void TZvk4AlignParagraphErrorsInfo::SetToEmpty()
{
    *this = TZvk4AlignParagraphErrorsInfo();
}

QString TZvk4AlignParagraphErrorsInfo::GetErrorsMessage() const
{
    // Indexed by the enum value, so the texts must keep the enum's order and there must be one for
    // every bit of Types.
    static const char16_t* const cTexts[] = {
        u"选中的非空行(段)少于2个.\r\n",
        u"选区不能跨页.\r\n",
        u"某段行数超过2行.\r\n",
        u"某行(段)末尾末没有小节线.\r\n",
        u"各行(段)开头符号类型不同.\r\n",
        u"各行(段)小节数量不同.\r\n(也可能是选区前一行的末尾没有回车)",
        u"各行(段)对应小节时值不同.\r\n",
    };
    QString Result;
    for (std::size_t e = 0; e < Types.size(); ++e)
        if (Types.test(e))
            Result += QString::fromUtf16(cTexts[e]);
    return Result;
}
