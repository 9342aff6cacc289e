#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"

#include <QString>

// A basic symbol to insert and the extend symbol to hang on it, with its offset in digit sizes.
struct TrecParamsForInsertBasicSymbolAndAttachExtend
{
    QString sABCTextForBasicSymbol;
    TrecZvk4SymbolAttachExtend SymbolRec_AttachExtend;
    TGPPointF AttachPosCoef{0.0f, 0.0f};

    void SetToDefault()
    {
        sABCTextForBasicSymbol.clear();
        SymbolRec_AttachExtend.SetToDefault();
    }
};
