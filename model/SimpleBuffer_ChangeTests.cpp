// What a basic symbol carries: attachments, articulations and meter, key and tempo changes.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolText.h"

namespace
{

// The meter, key and tempo written in a text symbol; invalid for any other symbol.
TrecZvk5MeterAndKeyAndTempo TextChange(const TZvk4Symbol* ASymbol)
{
    TrecZvk5MeterAndKeyAndTempo Result;
    Result.SetToInvalid();
    if (const auto* t = dynamic_cast<const TZvk4SymbolText*>(ASymbol))
        Result = t->GetMeterAndKeyAndTempo();
    return Result;
}

} // namespace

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

bool TZvk4SimpleBuffer::Basic_WithAttachArc_LeftSemiSide(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(k)); a && a->IsLeft())
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithAttachArc_RightSemiSide(int ABasicIndex) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolAttachArc*>(Attach_GetSymbol(k)); a && a->IsRight())
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithRenYiYanChang(int ANote) const
{
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Articulations.AttachIndexArray)
        if (const auto* a = dynamic_cast<const TZvk4SymbolArticulation*>(Attach_GetSymbol(k));
            a && a->Articulation() == mfsaYanYin)
            return true;
    return false;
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
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.MeterIsValid())
    {
        Value = t.Meter;
        Result = true;
    }
    return Result;
}

bool TZvk4SimpleBuffer::Basic_WithKeyChange(int ABasicIndex, TrecZvk4KeySignature& Value) const
{
    Value.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.KeyIsValid())
    {
        Value = t.Key;
        return true;
    }
    return false;
}

bool TZvk4SimpleBuffer::Basic_WithTempoChange(int ABasicIndex, float& Value) const
{
    Value = 0.0f;
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    bool Result = false;
    if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(s); t.TempoIsValid())
    {
        Value = t.Tempo;
        Result = true;
    }
    // A tempo text written right before a note belongs to the note.
    if (s->IsNote() && ABasicIndex > 0)
        if (const TrecZvk5MeterAndKeyAndTempo t = TextChange(Basic_GetSymbol(ABasicIndex - 1)); t.TempoIsValid())
        {
            Value = t.Tempo;
            Result = true;
        }
    return Result;
}

bool TZvk4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange(int ABasicIndex, TrecZvk5MeterAndKeyAndTempo& Value) const
{
    Value.SetToInvalid();
    bool Result = false;
    TrecZvk4Meter Meter;
    if (Basic_WithMeterChange(ABasicIndex, Meter))
    {
        Value.Meter = Meter;
        Result = true;
    }
    TrecZvk4KeySignature Key;
    if (Basic_WithKeyChange(ABasicIndex, Key))
    {
        Value.Key = Key;
        Result = true;
    }
    float Tempo = 0.0f;
    if (Basic_WithTempoChange(ABasicIndex, Tempo))
    {
        Value.Tempo = Tempo;
        Result = true;
    }
    return Result;
}
