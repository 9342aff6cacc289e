/*
 * Fills in the import defaults and tells whether a part is to be read; a position beyond the array
 * counts as disabled.
 */
#include "TrecImportXmlFileOptions.h"

void TrecImportXmlFileOptions::Initialize()
{
    PartEnabledArray = QList<bool>(DefaultPartCount, true);
    StaveRecognizeMode = srmAuto;
    bInsertRestIfExistsDurationGap = true;
}

bool TrecImportXmlFileOptions::CheckPartIndex(int APartIndex) const
{
    return APartIndex >= 0 && APartIndex < PartEnabledArray.size() && PartEnabledArray[APartIndex];
}
