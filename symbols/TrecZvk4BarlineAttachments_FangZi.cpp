/*
 * Keeps an optional volta text. The flag decides whether ToABCText writes anything, so a volta
 * without text still gives a lone bracket.
 */
#include "symbols/TrecZvk4BarlineAttachments_FangZi.h"

void TrecZvk4BarlineAttachments_FangZi::SetToDefault()
{
    bWithFangZi = false;
    FangZiText.clear();
}

void TrecZvk4BarlineAttachments_FangZi::Initialize(const QString& AFangZiText)
{
    bWithFangZi = true;
    FangZiText = AFangZiText;
    Check();
}

void TrecZvk4BarlineAttachments_FangZi::Check()
{
    // "1, 2" is stored as "1,2".
    FangZiText.remove(QLatin1Char(' '));
}

QString TrecZvk4BarlineAttachments_FangZi::ToABCText() const
{
    return bWithFangZi ? QLatin1Char('[') + FangZiText : QString();
}
