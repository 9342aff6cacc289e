// Part extraction: chosen parts of a full score become a part document of their own.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormExtractParts.h"

std::function<bool(TrecFormInfo_ExtractParts&)> TFormZvk4Main::ExtractPartsHook;

void TFormZvk4Main::Operation_ExtractParts_Method() {}

bool TFormZvk4Main::Operation_ExtractParts_Method2()
{
    return false;
}

bool TFormZvk4Main::Operation_ExtractParts_Method3()
{
    return false;
}

bool TFormZvk4Main::Operation_ExtractParts_AddBrace(int PartsCount, bool bInsertEmptyLineBetweenSystemLines,
                                                    bool bAddUndoItem, bool bShowMessage)
{
    Q_UNUSED(PartsCount);
    Q_UNUSED(bInsertEmptyLineBetweenSystemLines);
    Q_UNUSED(bAddUndoItem);
    Q_UNUSED(bShowMessage);
    return false;
}
