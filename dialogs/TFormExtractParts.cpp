#include "dialogs/TFormExtractParts.h"

void TrecFormInfo_ExtractParts::SetToDefault()
{
    *this = TrecFormInfo_ExtractParts();
}

bool TrecFormInfo_ExtractParts::CheckPartsCount(QString& AErrMsg) const
{
    AErrMsg.clear();
    if (TotalPartsCount < 2 || TotalPartsCount >= 100)
        AErrMsg = QStringLiteral("必须是多声部谱才能提取分谱.");
    else if (PartsToExtract.isEmpty())
        AErrMsg = QStringLiteral("未选择任何声部！");
    else if (GetPartsCountToExtract() >= TotalPartsCount)
        AErrMsg = QStringLiteral("提取所有声部，无意义.");
    return AErrMsg.isEmpty();
}

int TrecFormInfo_ExtractParts::GetPartsCountToExtract() const
{
    return int(PartsToExtract.size());
}

QString TrecFormInfo_ExtractParts::GetPartNameFromPart(int APartIndex) const
{
    if (APartIndex < 0 || APartIndex >= PartNameList.size())
        return QString();
    return PartNameList.at(APartIndex);
}

namespace {

QString NameInBrackets(const QString& AName)
{
    return AName.isEmpty() ? QString() : QStringLiteral("(") + AName + QStringLiteral(")");
}

} // namespace

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForSinglePart(int APartIndex) const
{
    return QStringLiteral("第%1声部%2").arg(APartIndex + 1).arg(NameInBrackets(GetPartNameFromPart(APartIndex)));
}

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForAllPart() const
{
    QStringList numbers;
    numbers.reserve(PartsToExtract.size());
    for (int part : PartsToExtract)
        numbers << QString::number(part + 1);
    const QString name = PartsToExtract.size() == 1 ? NameInBrackets(GetPartNameFromPart(PartsToExtract.first()))
                                                    : QString();
    return QStringLiteral("第%1声部%2").arg(numbers.join(QLatin1Char(',')), name);
}

QList<int> TrecFormInfo_ExtractParts::GetPartsToDelete() const
{
    QList<int> result;
    if (TotalPartsCount <= 1)
        return result;
    for (int part = 0; part < TotalPartsCount; ++part)
        if (!PartsToExtract.contains(part))
            result << part;
    return result;
}

void TrecFormInfo_ExtractParts::MyFree()
{
    PartNameList.clear();
}

bool ExecuteExtractParts(TrecFormInfo_ExtractParts&, QWidget*)
{
    return false;
}
