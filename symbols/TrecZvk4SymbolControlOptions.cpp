/*
 * Resets a symbol's control options and writes them as one "{C:...}" group, leaving out trailing
 * fields at their defaults.
 */
#include "symbols/TrecZvk4SymbolControlOptions.h"

void TrecZvk4SymbolControlOptions::SetToDefault()
{
    AWCoef.SetToDefault();
    HideLevel.Initialize();
    UnderlineConnectType = ulctAuto;
}

void TrecZvk4SymbolControlOptions::SetHided(bool bHide)
{
    if (bHide)
        HideLevel.FromSimpleLevel(shlAll);
    else
        HideLevel.Initialize();
}

QString TrecZvk4SymbolControlOptions::ToABCText() const
{
    if (IsDefault_All())
        return QString();
    QString s = QStringLiteral("{C:") + AWCoef.ToABCText();
    // Fields are read by position, so a connection type other than auto needs the hide level
    // written before it, even when nothing is hidden.
    if (!IsDefault_DisplayElement_UnderlineConnect())
    {
        s += QLatin1Char(',') + HideLevel.ToABCText();
        if (!IsDefault_UnderlineConnect())
            s += QLatin1Char(',') + UnderlineConnectType_ToABCText(UnderlineConnectType);
    }
    return s + QLatin1Char('}');
}
