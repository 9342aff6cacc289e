// Accordion chords: circled chord digits written as drum notes of the music font, their chord-type
// signs and size, and the accordion messages of the window.

#include "app/TFormZvk4Main.h"

#include "document/ZvkABCSectionOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"

#include <algorithm>
#include <cmath>

namespace
{

// The ring-shaped circled digits 1 to 7 of the music font.
constexpr char16_t cChordDigitFirst = 0xF148;
// The music-font drum characters' scale: its steps and bounds.
constexpr float cDrumScaleStep = 0.1f;
constexpr float cDrumScaleMin = 0.5f;
constexpr float cDrumScaleMax = 2.0f;

bool IsChordDigit(int ADigit)
{
    return ADigit >= 1 && ADigit <= 7;
}

} // namespace

bool TFormZvk4Main::Operation_ShouFengQinChord_InsertDigit(int ADigit)
{
    if (!IsChordDigit(ADigit) || !EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToDrumPitch(QString(QChar(char16_t(cChordDigitFirst + ADigit - 1))), true);
    return Operation_InsertSymbol_SingleNote(pitch, sd4th);
}

bool TFormZvk4Main::Operation_ShouFengQin_InsertChordToBassAbove(int ADigit)
{
    if (!IsChordDigit(ADigit) || !CheckCaretAtNote_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The digit as a music-font sign above the bass note, at the size of the chord-type signs.
    const float scale = GetDigitHeight_Third() * 2.0f;
    TrecZvk4SymbolAttachExtend rec;
    rec.SetToDefault();
    rec.Initialize(char16_t(cChordDigitFirst + ADigit - 1), scale, scale, TZvk4AttachmentsOcupyTypes());
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanAddAttachExtend_FromSymbolRec(rec, model->GetBasicIndexOfCaret(), TGPPointF(0.0f, -2.6f), item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeShouFengQinChordType_Caret(QChar NewChordType)
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("必须在标准模式操作."));
        return false;
    }
    if (!CheckCaret_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanChangeShouFengQinChordType(model->GetBasicIndexOfCaret(), NewChordType.unicode(), item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, true);
}

bool TFormZvk4Main::EditShouFengQinChord_AdjustInternalDrumCharSize(bool bBigger)
{
    if (!EditMode_IsStandard(FEditMode) || !GetSimpleBuffer())
        return false;
    // The circled digits are the music font's drum characters: their scale in the options.
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_DrumPitchChar();
    was.Initialize_DrumPitchChar();
    was.Param_DrumPitchChar = DocOptions_Current().Param_DrumPitchChar;
    item.Param_DrumPitchChar = was.Param_DrumPitchChar;
    float& scale = item.Param_DrumPitchChar.CoreFont_Scale;
    const float old = scale;
    scale = std::clamp(std::round((scale + (bBigger ? cDrumScaleStep : -cDrumScaleStep)) * 10.0f) / 10.0f,
                       cDrumScaleMin, cDrumScaleMax);
    if (scale == old)
        return false;
    return ApplyOptionItem(item, was);
}

// --- the accordion messages ----------------------------------------------------------------------

void TFormZvk4Main::MyWM_ShouFengQinToolButtonClick_InsertDigit(qint64 wParam, qint64 lParam)
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("必须在标准模式下操作."));
        return;
    }
    if (!CheckCaret_StandardMode(true))
        return;
    if (lParam == 1)
        Operation_ShouFengQin_InsertChordToBassAbove(int(wParam));
    else
        Operation_ShouFengQinChord_InsertDigit(int(wParam));
}

void TFormZvk4Main::MyWM_ShouFengQinToolButtonClick_ChangeType(qint64 wParam, qint64 /*lParam*/)
{
    Operation_ChangeShouFengQinChordType_Caret(QChar(char16_t(wParam)));
}

void TFormZvk4Main::MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(qint64 wParam, qint64 /*lParam*/)
{
    EditShouFengQinChord_AdjustInternalDrumCharSize(wParam == 1);
}
