#pragma once

// A small score model filled from a token list, for the model suites. Symbols are stand-ins
// that carry the real data records of their kind.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolReturn.h"

#include <QStringList>

#include <memory>

class TTestSymbol : public TZvk4Symbol
{
public:
    explicit TTestSymbol(TZvk4SymbolType AType) : FType(AType)
    {
        Note.SetToDefault();
        Return.SetToDefault();
        Accomp.SetToDefault();
    }

    TGPRectF CalcBounds() override { return TGPRectF(0.0f, -1.0f, 1.0f, 1.0f); }
    void BuildElements() override {}
    void* GetSymbolRecPtr() override
    {
        switch (FType)
        {
        case sbstNote: return &Note;
        case sbstReturn: return &Return;
        case sbstAccompMarker: return &Accomp;
        default: return nullptr;
        }
    }
    void SymbolRec_CopyFrom(const void*) override {}
    TZvk4SymbolType GetSymbolType() const override { return FType; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    TZvk4Duration GetDuration() const override { return FType == sbstNote ? Note.GetDuration() : sdNone; }
    bool WithRightline() const override { return FType == sbstNote && Note.WithRightline(); }
    bool IsAutoColor() const override { return AutoColor; }

    bool AutoColor = true;
    TrecZvk4SymbolNote Note;
    TrecZvk4SymbolReturn Return;
    TrecZvk4SymbolAccompMarker Accomp;

private:
    TZvk4SymbolType FType;
};

// Tokens, blank separated: a digit 0-7 with an optional length ("e" eighth, "s" sixteenth,
// "h" half, "H" dotted half, "w" whole; none a quarter), "|" barline, "$" line break, "$$" line
// break that ends a song, "(" and ")" accompaniment marks, "M" meter, "T" text.
inline void LoadTokens(TZvk4SimpleBuffer& AModel, const QString& ATokens)
{
    for (const QString& t : ATokens.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        std::unique_ptr<TTestSymbol> s;
        const QChar c = t.at(0);
        if (c.isDigit())
        {
            s = std::make_unique<TTestSymbol>(sbstNote);
            s->Note.SetMainNotePitch(TZvk4Digit(c.digitValue()), 0, 0);
            TZvk4Duration d = sd4th;
            if (t.size() > 1)
                switch (t.at(1).toLatin1())
                {
                case 'e': d = sd8th; break;
                case 's': d = sd16th; break;
                case 'h': d = sd2th; break;
                case 'H': d = sd2thDot; break;
                case 'w': d = sd1th; break;
                default: break;
                }
            s->Note.SetDuration(d);
        }
        else if (t == QLatin1String("|"))
            s = std::make_unique<TTestSymbol>(sbstBarline);
        else if (t.startsWith(QLatin1Char('$')))
        {
            s = std::make_unique<TTestSymbol>(sbstReturn);
            s->Return.PrivateOptions.bNewSection = t == QLatin1String("$$");
        }
        else if (t == QLatin1String("(") || t == QLatin1String(")"))
        {
            s = std::make_unique<TTestSymbol>(sbstAccompMarker);
            s->Accomp.aType = t == QLatin1String("(") ? sctStart : sctEnd;
        }
        else if (t == QLatin1String("M"))
            s = std::make_unique<TTestSymbol>(sbstMeter);
        else
            s = std::make_unique<TTestSymbol>(sbstText);
        AModel.Basic_AddItem(std::move(s));
    }
    AModel.Basic_UpdateNextNoteIndex();
    AModel.SectionInfo_Update_BasicIndexRange();
}

inline void AddTuplet(TZvk4SimpleBuffer& AModel, const TQXRange& ARange, int ANumber, int ATotal = 0)
{
    TrecZvk4ArcInfoItem Arc;
    Arc.BasicIndexRange = ARange;
    Arc.ABCInfo.TupletNumber = ANumber;
    Arc.ABCInfo.Duration = ATotal;
    AModel.ArcInfoArray.append(Arc);
}

// Stands in for the measure scan: measures closed by barlines (a rest after the last one
// is a measure too), each with AMeter as its final meter and its running sums.
inline void CutMeasures(TZvk4SimpleBuffer& AModel, const TrecZvk4Meter& AMeter)
{
    AModel.MeasureInfoArray.clear();
    int Start = 0;
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
        if (AModel.Basic_IsBarline(i) || i == AModel.Basic_GetLast())
        {
            TrecZvk4MeasureInfoItem m;
            m.BasicIndexRange = TQXRange::Create2(Start, i);
            m.Meter_Final = AMeter;
            float S = 0.0f;
            for (int k = Start; k <= i; ++k)
            {
                auto& dv = AModel.Basic_GetCalcInfoPtr(k)->DV;
                dv.DVSumWithinMeasure_Before = S;
                S += dv.DV;
                dv.DVSumWithinMeasure_After = S;
            }
            m.DVSum = S;
            AModel.MeasureInfoArray.append(m);
            Start = i + 1;
        }
}

// The duration steps of the build in their order.
inline void RunDurationSteps(TZvk4SimpleBuffer& AModel, const TrecZvk4Meter& AMeter)
{
    AModel.Basic_UpdateDV();
    CutMeasures(AModel, AMeter);
    AModel.Basic_ModifyTupletDVWhenMeterFenMuIs8();
    AModel.Process_ModifyAtFullBeat();
    AModel.CalcInfo_UpdateDVPosWithinSong_AllSong();
}

// A model built from an empty text, ready to be filled.
struct TTestModel
{
    std::unique_ptr<TZvk4ABCBuffer> Doc = std::make_unique<TZvk4ABCBuffer>(QString());
    std::unique_ptr<TZvk4SimpleBuffer> Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());

    TTestModel() = default;
    explicit TTestModel(const QString& ATokens) { LoadTokens(*Model, ATokens); }
    TZvk4SimpleBuffer& operator*() { return *Model; }
    TZvk4SimpleBuffer* operator->() { return Model.get(); }
};
