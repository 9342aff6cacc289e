/*
 * Reads a key signature and a list of meters from text such as "1=C,3/4,4/4" and turns the values
 * into one drawable path. ABC_ParseKeyAndMeters cuts the text at the commas, offers the first
 * piece to the key reader and the others to the meter reader, and gathers their token items and a
 * common text range. CreatePath_KeyAndMeters needs only the values: it lines the figures up from
 * the origin, then moves and scales the whole.
 */
#include "symbols/ZvkABCKeyAndMeters.h"

#include "abcscanner/ZvkABCScanner.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/ZvkSymbolKeySignature.h"

void TrecZvk4ABCParseInfo_Meter::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_KeySignature::SetToInvalid()
{
    Header.SetToInvalid();
    KeySignature.SetToInvalid();
}

void TrecZvk4ABCParseInfo_KeyAndMeters::SetToInvalid()
{
    ABCTextRange = TQXRange::Invalid();
    TokenItems.clear();
    KeyAndMeters.SetToInvalid();
}

bool ABC_SymbolMeter_ParseMeter(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Meter& AMeter,
                                int& AEndPos)
{
    AMeter.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length < 3)
        return false;
    const int rangeEnd = ARange.GetEndIndex();
    int fenZi = 0;
    int fenMu = 0;
    int endPos = -1;
    // The integer reader leaves endPos on the last digit: for "12/8" it is 1, the slash must stand
    // at 2 and the denominator starts at 3. The bound is tested first so that AText.at is not
    // asked past the range.
    if (!ABC_Scan_ParseInteger(AText, ARange, fenZi, endPos) || endPos + 1 > rangeEnd
        || AText.at(endPos + 1) != QLatin1Char('/'))
        return false;
    if (!ABC_Scan_ParseInteger(AText, TQXRange::Create2(endPos + 2, rangeEnd), fenMu, endPos))
        return false;
    if (fenZi < 0 || fenZi > 99 || fenMu < 0 || fenMu > 99)
        return false;
    AMeter.Value.Meter.Initialize(fenZi, fenMu);
    AMeter.Header.InitializeWithToken(pitMeter, TQXRange::Create2(ARange.StartIndex, endPos), ttKeyAndMeters);
    AEndPos = endPos;
    // When the group does not read, the meter still counts and AEndPos stays on the last digit of
    // the denominator, which leaves the brace to the caller.
    if (endPos < rangeEnd && AText.at(endPos + 1) == QLatin1Char('{'))
    {
        const int groupStart = endPos + 1;
        int groupEnd = -1;
        TrecZvk4SymbolControlOptions options;
        if (ABC_Parse_ControlOptionsGroup(AText, TQXRange::Create2(groupStart, rangeEnd), options, groupEnd))
        {
            AMeter.Value.ControlOptions = options;
            AMeter.Header.ABCTextRange.SetEndIndex(groupEnd);
            ABC_TokenItems_Add(AMeter.Header.TokenItems, ttControlOptions, TQXRange::Create2(groupStart, groupEnd));
            AEndPos = groupEnd;
        }
    }
    return true;
}

bool ABC_SymbolMeter_ParseMeterText(const QString& AText, const TQXRange& ARange, TrecZvk4Meter& AMeter,
                                    int& AEndPos)
{
    TrecZvk4ABCParseInfo_Meter parsed;
    if (!ABC_SymbolMeter_ParseMeter(AText, ARange, parsed, AEndPos))
    {
        AMeter.SetToInvalid();
        return false;
    }
    AMeter = parsed.Value.Meter;
    return true;
}

bool ABC_ParseKeySignature(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_KeySignature& AKey,
                           int& AEndPos)
{
    AKey.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    // The states allow digit, "=", accidental and letter in that order, and the text may begin
    // with digit, accidental or letter. In "1=#F" the '1' leads to sDigit, '=' sets bWithOneIs
    // with DigitWithinOneIs 1, '#' sets Accidental 1, and F ends the read with MainKey 3.
    enum { sStart, sDigit, sEquals, sAccidental } state = sStart;
    TrecZvk4KeySignature key;
    key.SetToDefault();
    key.bWithOneIs = false;
    int digit = 1;
    const int rangeEnd = ARange.GetEndIndex();
    for (int pos = ARange.StartIndex; pos <= rangeEnd; ++pos)
    {
        const QChar c = AText.at(pos);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('7') && state == sStart)
        {
            digit = c.unicode() - u'0';
            state = sDigit;
        }
        else if (c == QLatin1Char('=') && state == sDigit)
        {
            key.bWithOneIs = true;
            key.DigitWithinOneIs = digit;
            state = sEquals;
        }
        else if ((c == QLatin1Char('#') || c == QLatin1Char('b')) && (state == sStart || state == sEquals))
        {
            key.Accidental = c == QLatin1Char('#') ? 1 : -1;
            state = sAccidental;
        }
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('G') && state != sDigit)
        {
            // The table is indexed from A, but its values count the keys from C as 0: F has index
            // 5 and gives 3.
            static constexpr int cMainKeyOfLetter[7] = {5, 6, 0, 1, 2, 3, 4}; // A B C D E F G
            key.MainKey = cMainKeyOfLetter[c.unicode() - u'A'];
            int endPos = pos;
            if (pos < rangeEnd && (AText.at(pos + 1) == QLatin1Char('g') || AText.at(pos + 1) == QLatin1Char('d')))
            {
                key.OctaveShift = AText.at(pos + 1) == QLatin1Char('g') ? 1 : -1;
                endPos = pos + 1;
            }
            AKey.KeySignature = key;
            AKey.Header.InitializeWithToken(pitKey, TQXRange::Create2(ARange.StartIndex, endPos), ttKeyAndMeters);
            AEndPos = endPos;
            return true;
        }
        else
            return false;
    }
    return false;
}

bool ABC_ParseKeyAndMeters(const QString& AText, const TQXRange& ARange,
                           TrecZvk4ABCParseInfo_KeyAndMeters& AKeyAndMeters, int& AEndPos)
{
    AKeyAndMeters.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    TQXRange range = ARange;
    if (ABC_Scan_RangeIsInBraces(AText, range))
    {
        // From here on only the inside counts, so for a braced list ABCTextRange and AEndPos stop
        // before the closing brace.
        range = ABC_Scan_RemoveOuterBraces(AText, range);
        if (range.IsInvalidOrEmpty())
            return false;
    }
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(AText, range, QLatin1Char(','), true, true);
    if (pieces.isEmpty())
        return false;
    const TQXRange& first = pieces.at(0);
    // ABC_ParseKeySignature ignores what follows the key, so without this test a word such as
    // "Allegro" would read as the key A. A single letter such as "C" still passes.
    if (first.Length >= 2)
    {
        const QChar c = AText.at(first.StartIndex);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('G'))
            return false;
    }
    AKeyAndMeters.ABCTextRange = TQXRange(range.StartIndex, 0);
    bool bRead = false;
    int index = 0;
    TrecZvk4ABCParseInfo_KeySignature key;
    int endPos = -1;
    // The index moves on only when a key was read. In "3/4,4/4" the key reader fails at the "/",
    // and the first piece is then tried as a meter.
    if (ABC_ParseKeySignature(AText, first, key, endPos))
    {
        AKeyAndMeters.KeyAndMeters.Key = key.KeySignature;
        ABC_TokenItems_AddItems(AKeyAndMeters.TokenItems, key.Header.TokenItems);
        AKeyAndMeters.ABCTextRange.SetEndIndex(endPos);
        AEndPos = endPos;
        bRead = true;
        index = 1;
    }
    for (; index < pieces.size(); ++index)
    {
        TrecZvk4ABCParseInfo_Meter meter;
        // The first piece that is no meter ends the list and keeps what was read: "1=C,3/4,x,4/4"
        // gives the key and 3/4 only. The failed read sets endPos to -1, so AEndPos is kept apart
        // from it.
        if (!ABC_SymbolMeter_ParseMeter(AText, pieces.at(index), meter, endPos))
            break;
        AKeyAndMeters.KeyAndMeters.Meters.append(meter.Value.Meter);
        ABC_TokenItems_AddItems(AKeyAndMeters.TokenItems, meter.Header.TokenItems);
        AKeyAndMeters.ABCTextRange.SetEndIndex(endPos);
        AEndPos = endPos;
        bRead = true;
    }
    return bRead;
}

PGPGraphicsPath CreatePath_KeyAndMeters(const TrecZvk4KeyAndMeters& AKeyAndMeters, const TGPPointF& Pt,
                                        TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    const float W = GetNormalDigitSize().Width;
    float x = 0.0f;
    float centerY = 0.0f;
    bool bAny = false;
    if (AKeyAndMeters.Key.IsValid())
    {
        TrecZvk4SymbolKeySignature keyRec;
        InitializeSymbolRecKeySignature(keyRec, AKeyAndMeters.Key, 1.0f);
        TGPRectF keyBounds;
        float keyCenterY = 0.0f;
        const PGPGraphicsPath keyPath = CreatePath_KeySignature(keyRec, keyBounds, keyCenterY, false);
        if (!Symbol_RectIsEmptyArea(keyBounds))
        {
            TQXGDIPlusPath::PathAdd(path, keyPath, false, true);
            Bounds = keyBounds;
            centerY = keyCenterY;
            bAny = true;
            x += keyBounds.GetRight() + W * keyRec.Scale;
        }
    }
    for (const TrecZvk4Meter& meter : AKeyAndMeters.Meters)
    {
        TrecZvk4SymbolMeter meterRec;
        meterRec.SetToDefault();
        meterRec.Meter = meter;
        meterRec.Scale = 1.0f;
        TGPRectF meterBounds;
        float meterCenterY = 0.0f;
        const PGPGraphicsPath meterPath = TZvk4SymbolMeter::CreatePath_Meter(&meterRec, meterBounds, meterCenterY, false);
        if (Symbol_RectIsEmptyArea(meterBounds))
            continue;
        // PathTranslate is not given the bounds, so they are moved by the same x here. With a
        // digit width of 10 and a key ending at 30, x is 40; a meter with bounds from 0 to 12 then
        // ends at 52, and the next one is moved by 62.
        TQXGDIPlusPath::PathTranslate(meterPath, x, 0.0f);
        meterBounds.X += x;
        TQXGDIPlusPath::PathAdd(path, meterPath, false, true);
        RectF_UnionWith(Bounds, meterBounds, false, false);
        // The first figure that is drawn fixes the centre line for all; later figures are moved
        // sideways only.
        if (!bAny)
            centerY = meterCenterY;
        bAny = true;
        x = meterBounds.GetRight() + W * meterRec.Scale;
    }
    if (!bAny)
    {
        Bounds = TGPRectF();
        return nullptr;
    }
    const TGPPointF delta(Pt.X - Bounds.X, Pt.Y - centerY);
    TQXGDIPlusPath::PathTranslate_WithBounds(path, delta, Bounds);
    const float s = ApplicationOptions_Current().General.ScaleForKeyAndMeter;
    // Scaling comes after the move, because Pt then lies on the left edge and the centre line, and
    // scaling about Pt leaves both in place.
    TQXGDIPlusPath::PathScaleAt_WithBounds(path, s, s, Pt, Bounds);
    return bOnlyCalc ? nullptr : path;
}
