/*
 * Supplies the default options; the constructor sets just the syllables because the member
 * initialisers cover both flags, whereas SetToDefault must reset the flags as well.
 */
#include "foundation/TrecMidiExportOptionsForXStudio.h"

TrecMidiExportOptionsForXStudio::TrecMidiExportOptionsForXStudio()
{
    SingNameTextArray_SetToDefault();
}

void TrecMidiExportOptionsForXStudio::SetToDefault()
{
    bWithZhuangShiYin = true;
    bUseSingNameAsLyric = false;
    SingNameTextArray_SetToDefault();
}

void TrecMidiExportOptionsForXStudio::SingNameTextArray_SetToDefault()
{
    SingNameTextArray = {QStringLiteral("dao"), QStringLiteral("rui"), QStringLiteral("mi"), QStringLiteral("fa"),
                         QStringLiteral("sao"), QStringLiteral("la"),  QStringLiteral("xi")};
}
