#include "dialogs/TZvk4FormEditBarline.h"

#include "ui/TZvk4DialogSeam.h"

#include <QInputDialog>

#include <iterator>

namespace
{

// The choices in the order the dialog lists them: the eight styles, then the repeat signs of
// three to six dots, start signs first.
struct TBarlineChoice
{
    const char* Caption;
    TZvk4BarlineStyle Style;
    int DotsCount; // 0: no multi-dot repeat
};

const TBarlineChoice cChoices[] = {
    {"单小节线 |", blsNormal, 0},       {"反复开始 |:", blsRepeatStart, 0}, {"反复结束 :|", blsRepeatEnd, 0},
    {"终止线 |]", blsFinal, 0},         {"双小节线 ||", blsDouble, 0},      {"虚小节线 ::", blsDashed, 0},
    {"双向反复 :|:", blsRepeatBoth, 0}, {"隐藏小节线 [|]", blsInvisible, 0}, {"3点反复-起始", blsRepeatStart, 3},
    {"4点反复-起始", blsRepeatStart, 4}, {"5点反复-起始", blsRepeatStart, 5}, {"6点反复-起始", blsRepeatStart, 6},
    {"3点反复-结束", blsRepeatEnd, 3},   {"4点反复-结束", blsRepeatEnd, 4},   {"5点反复-结束", blsRepeatEnd, 5},
    {"6点反复-结束", blsRepeatEnd, 6},
};

} // namespace

QStringList EditBarline_Choices()
{
    QStringList captions;
    for (const TBarlineChoice& choice : cChoices)
        captions << QString::fromUtf8(choice.Caption);
    return captions;
}

int EditBarline_ChoiceOf(const TrecZvk4FormInfo_EditBarline& AInfo)
{
    for (int i = 0; i < int(std::size(cChoices)); ++i)
    {
        const TBarlineChoice& choice = cChoices[i];
        if (AInfo.MultiDotsRepeat_Enable
                ? choice.DotsCount == AInfo.MultiDotsRepeat_DotsCount
                      && choice.Style == (AInfo.MultiDotsRepeat_bStart ? blsRepeatStart : blsRepeatEnd)
                : choice.DotsCount == 0 && choice.Style == AInfo.Value.BarlineStyle)
            return i;
    }
    return 0;
}

bool EditBarline_ReadChoice(int AChoice, TrecZvk4FormInfo_EditBarline& AInfo)
{
    if (AChoice < 0 || AChoice >= int(std::size(cChoices)))
        return false;
    const TBarlineChoice& choice = cChoices[AChoice];
    AInfo.Value.BarlineStyle = choice.Style;
    AInfo.MultiDotsRepeat_Enable = choice.DotsCount > 0;
    AInfo.MultiDotsRepeat_bStart = choice.DotsCount > 0 && choice.Style == blsRepeatStart;
    AInfo.MultiDotsRepeat_DotsCount = choice.DotsCount;
    return true;
}

bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent)
{
    if (const std::optional<bool> answer = TZvk4DialogSeam::Ask(QStringLiteral("TZvk4FormEditBarline"), AInfo))
        return *answer;
    const QStringList names = EditBarline_Choices();
    bool bOK = false;
    const QString chosen = QInputDialog::getItem(AParent, QStringLiteral("小节线"), QStringLiteral("样式:"), names,
                                                 EditBarline_ChoiceOf(AInfo), false, &bOK);
    return bOK && EditBarline_ReadChoice(int(names.indexOf(chosen)), AInfo);
}
