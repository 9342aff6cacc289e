/*
 * Resolves how a lyric cell is shown and writes its settings as text or as a short key. The
 * automatic colour and the filler flag take precedence over the stored Color and FontUsage, so
 * drawing code should go through GetColor and GetFontUsage. Defaults come from the current
 * document and application options at the time of the call.
 */
#include "symbols/TrecZvk4LyricExtraData.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/ZvkABCFieldValues.h"

void TrecZvk4LyricExtraData::SetToDefault()
{
    bOcupyHorz = true;
    bOcupyVert = true;
    FontUsage = fuLyric;
    Scale = 1.0f;
    UpdateCommpressTypeFromDocOptions();
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
    bChenCi = false;
}

void TrecZvk4LyricExtraData::UpdateCommpressTypeFromDocOptions()
{
    CompressType = DocOptions_Current().Param_Lyric.CompressType;
}

TGPColor TrecZvk4LyricExtraData::GetColor() const
{
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_Lyrics() : Color;
}

TZvk4FontUsage TrecZvk4LyricExtraData::GetFontUsage() const
{
    return bChenCi ? fuLyricChenCi : FontUsage;
}

QString TrecZvk4LyricExtraData::GetDicKey() const
{
    int key = 0;
    switch (FontUsage)
    {
    case fuLyricExtra1: key = 1; break;
    case fuLyricExtra2: key = 2; break;
    case fuLyricChenCi: key = 3; break;
    default: break;
    }
    // Extra usage 2 on a filler gives 2 + 4, "6".
    if (bChenCi)
        key += 4;
    return QString(QChar(u'0' + key));
}

QString TrecZvk4LyricExtraData::ToABCText(bool bSimply) const
{
    // Color is not compared, because GetColor ignores it while bAutoColor is set; a scale within
    // 0.01 of 1 counts as plain.
    if (bSimply && bOcupyHorz && bOcupyVert && FontUsage == fuLyric && FloatEqual(Scale, 1.0f, 0.01f) &&
        CompressType == lctNormal && bAutoColor)
        return QString();
    const QChar comma(u',');
    return QLatin1Char('(') + ABC_DataToText_TwoBooleans(bOcupyHorz, bOcupyVert) + comma +
           ABC_DataToText_FontUsage(FontUsage) + comma + QString::number(double(Scale), 'f', 2) + comma +
           ABC_DataToText_Color(Color) + comma + ABC_DataToText_Boolean(bAutoColor) + QLatin1Char(')');
}
