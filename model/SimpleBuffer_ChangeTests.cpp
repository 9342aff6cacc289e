// What a basic symbol carries: attachments, articulations and meter changes.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"
#include "symbols/TZvk4SymbolMeter.h"

bool TZvk4SimpleBuffer::Basic_HasAttahcemnts(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    return Info && !Info->AttachmentsInfo.GetAllAttachIndexArray().isEmpty();
}

bool TZvk4SimpleBuffer::Basic_IsWithArticulation(int ABasicIndex, TZvk4Articulation AArticulation) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    // The articulations written in the note itself; attached signs are asked once attachments exist.
    return s->ABCAttachmentsInfo.GetArticulationArray().contains(AArticulation);
}

bool TZvk4SimpleBuffer::Basic_WithMeterChange(int ABasicIndex, TrecZvk4Meter& Value) const
{
    TQXFineTimer::CallCounter_Do(2, QStringLiteral("Basic_WithMeterChange"));
    Value = TrecZvk4Meter::Create(0, 0);
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    bool Result = false;
    if (const auto* m = dynamic_cast<const TZvk4SymbolMeter*>(s); m && m->Meter().IsValid())
    {
        Value = m->Meter();
        Result = true;
    }
    return Result;
}
