#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"

#include <QString>

// What the command that inserts a basic symbol carrying an extend symbol needs.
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
