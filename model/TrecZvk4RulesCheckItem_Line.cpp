/*
 * Turns a line finding's bit mask into a score and a line of text.
 */
#include "model/TrecZvk4RulesCheckItem_Line.h"

int TrecZvk4RulesCheckItem_Line::GetScore() const
{
    // The bits add up: cause 5 is 20 + 1 = 21.
    return ((Cause & 1) ? 20 : 0) + ((Cause & 2) ? 10 : 0) + ((Cause & 4) ? 1 : 0);
}

QString TrecZvk4RulesCheckItem_Line::GetDescription() const
{
    // Indexed by the mask itself, so the order must follow the bits: entry 5 joins the texts of
    // bits 0 and 2.
    static const char16_t* const Texts[] = {
        u"",
        u"行末无小节线",
        u"行末未对齐边界",
        u"行末未对齐且无小节线",
        u"警告：存在锁定的符号",
        u"行末无小节线且有锁定符号",
        u"行末未对齐且有锁定符号",
        u"行末未对齐/无小节线/有锁定",
    };
    const QString s = Cause >= 0 && Cause < 8 ? QString::fromUtf16(Texts[Cause]) : QString();
    return QStringLiteral("%1. (%2) +%3").arg(s).arg(LineIndex + 1).arg(GetScore());
}
