/*
 * Turns a note finding's cause into a score and a line of text.
 */
#include "model/TrecZvk4RulesCheckItem_Note.h"

int TrecZvk4RulesCheckItem_Note::GetScore() const
{
    switch (Cause)
    {
    case 1:
        return 10;
    case 2:
        return 50;
    // A large leap (cause 0) lands here too: it has a text but adds nothing, so its line ends in
    // "+0".
    default:
        return 0;
    }
}

QString TrecZvk4RulesCheckItem_Note::GetDescription() const
{
    QString s;
    switch (Cause)
    {
    case 0:
        s = QStringLiteral("警告: 音程大跳超过8度");
        break;
    case 1:
        s = QStringLiteral("休止符不能有增时线");
        break;
    case 2:
        s = QStringLiteral("倚音跟主音之间音程大跳");
        break;
    default:
        break;
    }
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(SymbolIndex + 1).arg(GetScore());
}
