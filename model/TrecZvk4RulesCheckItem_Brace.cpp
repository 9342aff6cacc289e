/*
 * Turns a brace finding into a score and a line of text.
 */
#include "model/TrecZvk4RulesCheckItem_Brace.h"

#include <cmath>

int TrecZvk4RulesCheckItem_Brace::GetScore() const
{
    switch (Cause)
    {
    case 0:
        // Rounds to the nearest whole number, halves going to the even one by default: 2.5 gives
        // 2.
        return int(std::nearbyint(Extra));
    case 1:
        return 10;
    default:
        return 0;
    }
}

QString TrecZvk4RulesCheckItem_Brace::GetDescription() const
{
    QString s;
    if (Cause == 0)
        s = QStringLiteral("连谱号位置长短不佳");
    else if (Cause == 1)
        s = QStringLiteral("不规范的连谱号");
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(SymbolIndex + 1).arg(GetScore());
}
