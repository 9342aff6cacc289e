/*
 * Collects the system layout parameters for the selection together with its count of non-empty
 * paragraphs, and writes both to the caller only after the model succeeds, so a false result
 * leaves them unchanged.
 */
#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::GetSystemLineInfoFromSelection(TrecZvk6SystemLineLayoutParams& AParams,
                                                   int& ANonEmptyParagraphCount)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk6SystemLineLayoutParams params;
    if (!model->GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromSelection(params))
        return false;
    AParams = params;
    ANonEmptyParagraphCount = model->GetNonEmptyParagraphCountFromSelection();
    return true;
}
