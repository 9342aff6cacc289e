/*
 * Resets a lyric cell, finds its font through the extra data and builds the key of its cached
 * path. Whatever changes the cached outline has to be in that key, or cells that look different
 * would share a path.
 */
#include "symbols/TrecZvk4SymbolLyric.h"

#include "foundation/ZvkFontUsageRoutines.h"

void TrecZvk4SymbolLyric::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Data.SetToDefault();
    ExtraData.SetToDefault();
    VerseNumberText.clear();
}

PGPFont TrecZvk4SymbolLyric::GetFont() const
{
    PGPFont font;
    if (!FontUsage_GetFont(ExtraData.GetFontUsage(), font))
        return nullptr;
    return font;
}

PGPFontFamily TrecZvk4SymbolLyric::GetFontFamily() const
{
    return FontUsage_GetFamily(ExtraData.GetFontUsage());
}

TGPPointF TrecZvk4SymbolLyric::GetScaleForCompress() const
{
    switch (ExtraData.CompressType)
    {
    case lctCompressX: return TGPPointF(0.8f, 1.0f);
    case lctCompressY: return TGPPointF(1.0f, 0.8f);
    default: return TGPPointF(1.0f, 1.0f);
    }
}

QString TrecZvk4SymbolLyric::GetDicKey() const
{
    // The cached path is scaled and drawn in the font usage, so both belong to the key.
    const QString data = Data.GetDicKey();
    const QString extra = ExtraData.GetDicKey();
    QString key;
    key.reserve(data.size() + VerseNumberText.size() + extra.size() + 16);
    key += data;
    key += u'+';
    key += VerseNumberText;
    key += u'+';
    key += extra;
    key += u'+';
    // The literal equals what the other branch would write for 1. With two decimals, 0.801 and
    // 0.804 give the same key part, "0.80".
    if (ExtraData.Scale == 1.0f)
        key += QLatin1String("1.00");
    else
        key += QString::number(double(ExtraData.Scale), 'f', 2);
    key += u'+';
    const int usage = int(ExtraData.FontUsage);
    // Both branches write the same digits; a usage of 7 becomes '7' without a temporary string.
    if (usage >= 0 && usage < 10)
        key += QChar(u'0' + usage);
    else
        key += QString::number(usage);
    return key;
}
