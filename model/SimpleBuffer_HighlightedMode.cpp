/*
 * Recolours the symbols of the score while the highlighted mode is on. Each line is looked up in
 * its system: a line of a one-part system is coloured by symbol type, a line of a system with
 * several parts gets one colour chosen for its part. The accompaniment ranges are then painted
 * over the finished lines, and memos and title blocks of the pages come last. The colours are
 * written straight into the symbols, so a later pass overrides an earlier one.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"

namespace {

const TrecZvk4ApplicationOptions_Page_Color& Colors()
{
    return ApplicationOptions_Current().Page.Color;
}

} // namespace

void TZvk4SimpleBuffer::Process_HighlightedMode()
{
    // With the mode off nothing is touched, so colours set by an earlier run are not taken back
    // here.
    if (!References_Current().bHighlightedMode)
        return;
    for (int i = 0; i < LineInfoArray.size(); ++i)
        Process_HighlightedMode_Line(i);
    // The accompaniment colour wins over the line colours.
    HighlightedMode_SetColor_AccompMelody();
    HighlightedMode_SetColor_PageSymbol();
}

// A line without symbols, outside a system or without a part index keeps its colours.
void TZvk4SimpleBuffer::Process_HighlightedMode_Line(int ALineIndex)
{
    const TQXRange Range = Line_GetBasicIndexRange(ALineIndex);
    if (Range.IsInvalidOrEmpty())
        return;
    int SystemLine = -1;
    int Part = -1;
    if (!System_GetLineInfoFromLineIndex(ALineIndex, SystemLine, Part) || Part < 0)
        return;
    const int Parts = System_GetPartsCount_FromSystemLineIndex(SystemLine);
    if (Parts <= 0)
        return;
    if (Parts == 1)
    {
        HighlightedMode_SetColor_BasicIndexRange_MainMelody(Range);
        return;
    }
    // The count goes in with the index, so the same part may be coloured differently in a system
    // of another size. Notes and attachments share the colour; barlines and braces have their own.
    const TGPColor c = Colors().HighlightedMode_GetColor_MultiPart(Parts, Part);
    HighlightedMode_SetColor_BasicIndexRange(Range, c, c, true);
}

// Basic symbols are recoloured whatever colour they had, while an attachment changes only if its
// colour is automatic.
void TZvk4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange(const TQXRange& ABasicIndexRange,
                                                                 TGPColor AColor_Basic, TGPColor AColor_Attach,
                                                                 bool bIncludeAttachSymbol)
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4Symbol* p = BasicBuffer[std::size_t(i)].get();
        p->SetColor(p->IsBarline() ? Colors().HighlightedMode_GetColor_Barline() : AColor_Basic);
        if (!bIncludeAttachSymbol)
            continue;
        for (std::int32_t a : p->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        {
            TZvk4Symbol* s = Attach_GetSymbol(a);
            if (s && s->IsAutoColor())
                s->SetColor(s->IsAttachBrace() ? Colors().HighlightedMode_GetColor_Brace() : AColor_Attach);
        }
    }
}

void TZvk4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TQXRange& ABasicIndexRange)
{
    if (!Basic_CheckIndex(ABasicIndexRange.StartIndex) || !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return;
    const TGPColor c = Colors().HighlightedMode_GetColor_SinglePart_AccompMelody();
    HighlightedMode_SetColor_BasicIndexRange(ABasicIndexRange, c, c, true);
}

void TZvk4SimpleBuffer::HighlightedMode_SetColor_AccompMelody()
{
    for (const TQXRange& r : AccompMarkerRangeArray)
        if (!r.IsInvalidOrEmpty())
            HighlightedMode_SetColor_BasicIndexRange_AccompMelody(r);
}

// Works in two steps for each symbol: first the basic symbol by its type, then the attachments
// that hang on it. Types not named in the switches keep the colour they have.
void TZvk4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TQXRange& ABasicIndexRange)
{
    // Both ends are checked up front because the loop indexes BasicBuffer directly, with no
    // further test.
    if (!Basic_CheckIndex(ABasicIndexRange.StartIndex) || !Basic_CheckIndex(ABasicIndexRange.GetEndIndex())
        || ABasicIndexRange.IsInvalidOrEmpty())
        return;
    const TrecZvk4ApplicationOptions_Page_Color& c = Colors();
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4Symbol* p = BasicBuffer[std::size_t(i)].get();
        switch (p->SymbolType())
        {
        case sbstNote: p->SetColor(c.HighlightedMode_GetColor_Melody()); break;
        case sbstBarline: p->SetColor(c.HighlightedMode_GetColor_Barline()); break;
        case sbstText:
            // A text among the notes of its line goes with the accompaniment.
            p->SetColor(Line_HasNote(GetLineIndexFromBasicIndex(i)) ? c.HighlightedMode_GetColor_SinglePart_AccompMelody()
                                                                    : c.HighlightedMode_GetColor_Text());
            break;
        case sbstMeter: p->SetColor(c.HighlightedMode_GetColor_Text()); break;
        case sbstAccompMarker: p->SetColor(c.HighlightedMode_GetColor_SinglePart_AccompMelody()); break;
        default: break;
        }
        for (std::int32_t a : p->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        {
            TZvk4Symbol* s = Attach_GetSymbol(a);
            if (!s)
                continue;
            // Read once before the switch, so each case decides for itself whether a symbol with
            // its own colour is spared.
            const bool bAuto = s->IsAutoColor();
            switch (s->SymbolType())
            {
            // Written with the notes and barlines: recoloured whatever their own colour.
            case sbstArc:
            case sbstFangZi:
            case sbstArticulation: s->SetColor(c.HighlightedMode_GetColor_SinglePart_OftenSymbol()); break;
            case sbstAttachText:
                if (bAuto)
                    s->SetColor(c.HighlightedMode_GetColor_SinglePart_OtherSymbol());
                break;
            case sbstAttachExtend:
                if (bAuto)
                    s->SetColor(c.HighlightedMode_GetColor_SinglePart_FingerSymbol());
                break;
            case sbstAttachOften:
            case sbstAttachDynamic:
            case sbstAttachFangZi:
            case sbstAttachArc:
                if (bAuto)
                    s->SetColor(c.HighlightedMode_GetColor_SinglePart_OftenSymbol());
                break;
            case sbstAttachBranch:
                if (bAuto)
                    s->SetColor(c.HighlightedMode_GetColor_SinglePart_AccompMelody());
                break;
            case sbstAttachBrace:
                if (bAuto)
                    s->SetColor(c.HighlightedMode_GetColor_Brace());
                break;
            case sbstLyric:
                if (bAuto)
                {
                    const TQXRange Verses = Lyric_GetVerseNumberRangeFromAttachIndex(a);
                    // A lyric that covers several verses takes the colour of the first: a range of
                    // 2 to 3 asks for colour 2. Without a valid range it stays unchanged.
                    if (Verses.IsValid())
                        s->SetColor(c.HighlightedMode_GetColor_Lyric(Verses.StartIndex));
                }
                break;
            default: break;
            }
        }
    }
}

void TZvk4SimpleBuffer::HighlightedMode_SetColor_PageSymbol()
{
    for (const auto& p : PageBuffer)
    {
        if (!p || !p->IsAutoColor())
            continue;
        // Other kinds of page symbol keep their colour, and so does one whose colour is not
        // automatic.
        if (p->IsMemo())
            p->SetColor(Colors().HighlightedMode_GetColor(setText));
        else if (p->IsTitleBlock())
            p->SetColor(Colors().HighlightedMode_GetColor(setTitleBlock_Title));
    }
}
