/*
 * Turns a barline finding's cause into a score and a text.
 */
#include "model/TrecZvk4RulesCheckItem_Barline.h"

int TrecZvk4RulesCheckItem_Barline::GetScore() const
{
    switch (Cause)
    {
    case 0:
        return 20;
    case 1:
    case 2:
        return 100;
    // Cause 3 ends here along with unknown causes: it scores 10 yet has a text, while theirs is
    // empty.
    default:
        return 10;
    }
}

QString TrecZvk4RulesCheckItem_Barline::GetDescript() const
{
    switch (Cause)
    {
    case 0:
        return QStringLiteral("行末是反复起始");
    case 1:
        return QStringLiteral("连续小节线");
    case 2:
        return QStringLiteral("行末连续小节线");
    case 3:
        return QStringLiteral("小节线间距微小");
    default:
        return QString();
    }
}
