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
    const QChar plus(u'+');
    return Data.GetDicKey() + plus + VerseNumberText + plus + ExtraData.GetDicKey() + plus +
           QString::number(double(ExtraData.Scale), 'f', 2) + plus + QString::number(int(ExtraData.FontUsage));
}
