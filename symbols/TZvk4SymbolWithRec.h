#pragma once

#include "symbols/TZvk4Symbol.h"

// A symbol kind whose data is one record of type TRec held in the object: the base's record
// operations done once with the record's type, and the record read typed. The kinds whose copy
// does more than assign, or whose record has another name, keep their own.
template <class TRec>
class TZvk4SymbolWithRec : public TZvk4Symbol
{
public:
    void* GetSymbolRecPtr() override { return &FRec; }
    // The base hands back what GetSymbolRecPtr gave or what CreateFromRec was given: a TRec.
    void SymbolRec_CopyFrom(const void* APSymbolRec) override { FRec = *static_cast<const TRec*>(APSymbolRec); }

    const TRec& Rec() const { return FRec; }

protected:
    TZvk4SymbolWithRec() = default;
    // The creation steps of the base with a record of the kind's type.
    void CreateFromRec(const TRec& ARec) { TZvk4Symbol::CreateFromRec(&ARec); }

    TRec FRec;
};
