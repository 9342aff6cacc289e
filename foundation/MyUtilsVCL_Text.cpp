// Pure text and number helpers.
#include "foundation/TQXMyUtilsVCL.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <algorithm>
#include <cmath>

// CR, LF and a CR LF pair each end one line, and text after the last break counts as another. So
// "a\r\nb" has 2 lines, "a\r\n" has 1 and an empty text 0.
int TQXMyUtilsVCL::GetTextLineCount(const QString& AText)
{
    if (AText.isEmpty())
        return 0;
    int lines = 0;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i)
    {
        const QChar c = AText.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        {
            ++lines;
            if (c == QLatin1Char('\r') && i + 1 < n && AText.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
    }
    const QChar last = AText.back();
    if (last != QLatin1Char('\r') && last != QLatin1Char('\n'))
        ++lines;
    return lines;
}

QString TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark(const QString& FileName)
{
    // A lone quotation mark both starts and ends the name, hence the size test, which makes it an
    // empty string.
    if (FileName.startsWith(QLatin1Char('"')) && FileName.endsWith(QLatin1Char('"')))
        return FileName.size() < 2 ? QString() : FileName.mid(1, FileName.size() - 2);
    return FileName;
}

int TQXMyUtilsVCL::ConvertTransparency_100to255(int Value_100)
{
    // Value x 2.55 computed exactly, so 50 gives 127.5 and then the even 128.
    const int v = static_cast<int>(std::nearbyint(Value_100 * 255 / 100.0));
    return std::clamp(v, 0, 255);
}

int TQXMyUtilsVCL::ConvertTransparency_255to100(int Value_255)
{
    // The product is divided as a double before rounding: 128 gives 50.196 and so 50, the inverse
    // of 50 giving 128. Values outside the range are clamped.
    const int v = static_cast<int>(std::nearbyint(Value_255 * 100 / 255.0));
    return std::clamp(v, 0, 100);
}

bool TQXMyUtilsVCL::CopyTextToClipboard(const QString& AText)
{
    TQXMyUtilsWindows::CopyStringToClipboard(AText);
    return true;
}
