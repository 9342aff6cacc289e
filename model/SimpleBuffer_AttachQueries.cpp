/*
 * Answers questions about attached symbols: whether one is a line and which way it runs, and which
 * braces and barline texts belong to a system. The methods are const and give a bool or an index,
 * with -1 when nothing is found. Braces are judged in two ways, from the brace's own usage or from
 * the list of system lines.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolNote.h"

#include <cmath>

namespace {

// The angle brought into -180..180.
float NormalizedAngle(float AAngle)
{
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 gives
    // -90 and -190 gives 170. -180 becomes 180, so the lower end is never returned.
    float a = std::fmod(AAngle, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a <= -180.0f)
        a += 360.0f;
    return a;
}

} // namespace

bool TZvk4SimpleBuffer::Attachments_IsLineSymbol(TZvk4Symbol* ASymbol, bool& bVert) const
{
    bVert = false;
    if (!ASymbol || !SymbolType_IsAttachments(ASymbol->GetSymbolType()))
        return false;
    const TGPRectF B = ASymbol->Bounds();
    bool bLine = false;
    bool bDirVert = false;
    float Length = 0.0f;
    switch (ASymbol->GetSymbolType())
    {
    // These kinds count as lines whatever their shape, and bVert stays false even for tall bounds.
    case sbstAttachArc:
    case sbstAttachFangZi:
    case sbstAttachDynamic:
    case sbstAttachBranch:
        return true;
    case sbstAttachBrace:
        bVert = true;
        return true;
    case sbstAttachText:
        bLine = static_cast<const TZvk4SymbolAttachText*>(ASymbol)->IsLineSymbol(bDirVert);
        break;
    case sbstAttachOften:
        bLine = static_cast<TZvk4SymbolAttachOften*>(ASymbol)->IsLineSymbol(bDirVert, Length);
        break;
    case sbstAttachExtend:
        bLine = static_cast<TZvk4SymbolAttachExtend*>(ASymbol)->IsLineSymbol(bDirVert, Length);
        break;
    default:
        return false;
    }
    // A line counts as vertical only when its bounds agree.
    bVert = bDirVert && B.Height > B.Width;
    return bLine;
}

TGPSizeF TZvk4SimpleBuffer::GetSymbolSize_ForAttachments_SpecialForChord(TZvk4Symbol* ASymbol) const
{
    if (!ASymbol)
        return GetNormalDigitSize2();
    if (const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(ASymbol); Note && Note->IsChord())
        return GetNormalDigitSize2();
    return ASymbol->DigitSize();
}

int TZvk4SimpleBuffer::FindAttachIndexOfShouFengQinChordType(int AttachTo) const
{
    if (!Basic_CheckIndex(AttachTo))
        return -1;
    // The first match in the order of the index array wins; Type is needed only for the call.
    for (int a : GetAttachIndexArray(AttachTo))
    {
        const auto* Extend = dynamic_cast<const TZvk4SymbolAttachExtend*>(Attach_GetSymbol(a));
        QString Type;
        if (Extend && Extend->IsShouFengQinChordType(Type))
            return a;
    }
    return -1;
}

int TZvk4SimpleBuffer::FindSystemBraceAtLine(int ALine) const
{
    if (!Line_CheckIndex(ALine) || Line_IsEmpty(ALine))
        return -1;
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        if (!Attach_IsAttachBrace(a))
            continue;
        TrecZvk5BraceBasicInfo Info;
        TrecZvk5BraceLineInfo Lines;
        // Passing false leaves out braces of usage 1 and 3, so they are not found here.
        if (BraceIsSystemBrace_FromGlyph(a, false, Info, Lines) && Lines.GetLine_FirstPart() == ALine)
            return a;
    }
    return -1;
}

bool TZvk4SimpleBuffer::BraceIsSystemBrace_FromGlyph(int ABrace, bool bIncludeGroupedBraceAndLineMiddleBrace,
                                                     TrecZvk5BraceBasicInfo& BasicInfo,
                                                     TrecZvk5BraceLineInfo& LineInfo) const
{
    // BasicInfo and LineInfo are filled before the usage is tested, so they can hold data although
    // the result is false.
    if (!Attach_IsAttachBrace(ABrace) || !GetBraceBasicInfoAndLineInfo(ABrace, BasicInfo, LineInfo))
        return false;
    const int Usage = GetBraceUsage(ABrace);
    if (bIncludeGroupedBraceAndLineMiddleBrace)
        return Usage >= 0 && Usage <= 3;
    return Usage == 0 || Usage == 2;
}

bool TZvk4SimpleBuffer::BraceIsSystemBrace_FromSystemLineInfo(int ABrace) const
{
    // Without this test, -1 would match a system line that reports -1 as its brace.
    if (ABrace < 0)
        return false;
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
        if (System_GetBraceFromSystemLineIndex(s) == ABrace)
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Attach_IsSolidLineForSystem(int AAttachIndex) const
{
    if (!Attach_IsAttachText(AAttachIndex) || !Basic_IsBarline(Attach_GetBasicIndex(AAttachIndex)))
        return false;
    // The limit works to both sides, and an offset of exactly 1 still passes.
    if (std::fabs(Attach_GetOffsetCoef_FromHeader(AAttachIndex).X) > 1.0f)
        return false;
    bool bVert = false;
    float Length = 0.0f;
    // A solid line is settled here: a horizontal one gives false without trying the dashed form.
    if (Attach_IsAttachText_SolidLine(AAttachIndex, bVert, Length))
        return bVert;
    TZvk4GeneralLineType Type = gltSolidLine;
    QString Text;
    TZvk4FangZiTextPos TextPos = fztpStart;
    bool bDown = false;
    if (!Attach_IsAttachText_GeneralLine(AAttachIndex, Type, bVert, Length, Text, TextPos, bDown) ||
        Type != gltDashedLine)
        return false;
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Item)
        return false;
    // For a dashed line the rotation decides, not bVert. A turn of 270 becomes -90, its absolute
    // value is 90, and it passes.
    const float Angle = NormalizedAngle(Item->Text.Transform.Rotate.ToAngle());
    return std::fabs(std::fabs(Angle) - 90.0f) < 0.01f;
}
