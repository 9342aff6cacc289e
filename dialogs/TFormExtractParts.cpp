#include "dialogs/TFormExtractParts.h"

void TrecFormInfo_ExtractParts::SetToDefault()
{
    *this = TrecFormInfo_ExtractParts();
}

bool TrecFormInfo_ExtractParts::CheckPartsCount(QString& AErrMsg) const
{
    AErrMsg.clear();
    return false;
}

int TrecFormInfo_ExtractParts::GetPartsCountToExtract() const
{
    return int(PartsToExtract.size());
}

QString TrecFormInfo_ExtractParts::GetPartNameFromPart(int) const
{
    return QString();
}

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForSinglePart(int) const
{
    return QString();
}

QString TrecFormInfo_ExtractParts::GetPartsNumberAndNameForAllPart() const
{
    return QString();
}

QList<int> TrecFormInfo_ExtractParts::GetPartsToDelete() const
{
    return {};
}

void TrecFormInfo_ExtractParts::MyFree()
{
    PartNameList.clear();
}

bool ExecuteExtractParts(TrecFormInfo_ExtractParts&, QWidget*)
{
    return false;
}
