/*
 * Adjusts the accidentals of one measure in place and writes the measure as ABC text with its bar
 * line. ToABCText only reads the notes, so accidental changes must be made before it is called to
 * show in the text.
 */
#include "io/midiimport/TrecSimpleNoteGroup_FullMeasure.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <QHash>

void TrecSimpleNoteGroup_FullMeasure::RewriteAccidental(TAccidentalModeForMidiImport AccidentalMode)
{
    for (TrecSimpleNoteGroup& g : NoteGroupArray)
        for (TrecSimpleNote& n : g.NoteArray)
            n.RewriteAddidental(AccidentalMode);
}

void TrecSimpleNoteGroup_FullMeasure::ProcessAccidental()
{
    // The measure's digit pitches in order, by digit and octave.
    QHash<int, QVector<TrecZvk4Pitch*>> ByKey;
    bool bAny = false;
    for (TrecSimpleNoteGroup& g : NoteGroupArray)
        for (TrecSimpleNote& n : g.NoteArray)
        {
            if (n.IsInvalid() || n.IsRest())
                continue;
            for (TrecZvk4Pitch& p : n.Pitches)
                if (p.Is1to7())
                {
                    // With octaves from -128 to 127 each digit has its own block of 256 keys, so
                    // two different pairs never collide: digit 5, octave -1 gives 1407.
                    ByKey[int(p.Digit) * 256 + int(p.Octave) + 128].append(&p);
                    bAny = bAny || p.IsSharpOrFlat();
                }
        }
    if (!bAny)
        return;
    // Sharp, sharp, plain, plain becomes sharp, none, natural, none. The search stops at the
    // natural, so a sharp after it keeps its sign and starts a new run.
    for (QVector<TrecZvk4Pitch*>& Same : ByKey)
        for (int i = 0; i + 1 < Same.size(); ++i)
        {
            if (!Same[i]->IsSharpOrFlat())
                continue;
            // The accidental holds on: repeats lose theirs, the first plain one is made natural.
            for (int j = i + 1; j < Same.size(); ++j)
            {
                if (Same[j]->IsSharpOrFlat())
                    Same[j]->Accidental = ssNone;
                else if (Same[j]->Accidental == ssNone)
                {
                    Same[j]->Accidental = ssNatural;
                    break;
                }
            }
        }
}

QString TrecSimpleNoteGroup_FullMeasure::ToABCText(bool bWithMeter, bool bWithKey, bool bWithTempo,
                                                   const TrecZvk4Meter& NewMeter, int NewKey, float NewTempo,
                                                   bool bBarlineIsFinish) const
{
    (void)NewMeter;
    if (IsEmpty())
        return QString();
    static const char* const cKeyNames[12] = {"C", "bD", "D", "bE", "E", "F", "bG", "G", "bA", "A", "bB", "B"};
    QString Body;
    for (const TrecSimpleNoteGroup& g : NoteGroupArray)
        if (!g.IsEmpty())
            Body += QLatin1Char(' ') + g.ToABCText();
    Body += bBarlineIsFinish ? QStringLiteral(" |] ") : QStringLiteral(" | ");

    const QString MeterText = bWithMeter ? QStringLiteral(" %1/%2 ").arg(Meter.FenZi).arg(Meter.FenMu) : QString();
    // The double modulo brings negative keys into 0 to 11, since % keeps the sign in C++: -2
    // becomes 10, "bB", and 14 becomes 2, "D".
    const QString Key =
        bWithKey ? QStringLiteral("{1=") + QLatin1String(cKeyNames[((NewKey % 12) + 12) % 12]) + QLatin1Char('}')
                 : QString();
    const QString Tempo =
        bWithTempo ? QStringLiteral("{J=") + QString::number(double(NewTempo), 'f', 2) + QLatin1Char('}') : QString();
    QString Prefix = MeterText;
    // Key and tempo share one quoted text, left out when both are absent so that no empty quotes
    // are written.
    if (!Key.isEmpty() || !Tempo.isEmpty())
    {
        // The gap is half the digit width in the current document options, so the same measure can
        // give different text under other options.
        const float Gap = DocOptions_Current().GetNormalStyleDigitSize().Width / 2.0f;
        Prefix += QLatin1Char('"') + Key + Tempo + QStringLiteral("{gap:") + QString::number(double(Gap), 'f', 1) +
                  QStringLiteral("}\"");
    }
    return QLatin1Char(' ') + Prefix + QLatin1Char(' ') + Body;
}
