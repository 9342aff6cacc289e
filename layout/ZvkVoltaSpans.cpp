#include "layout/ZvkVoltaSpans.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolFangZi.h"

#include <algorithm>

const TrecZvk4FangZiInfoItem* VoltaPassingOver(const TZvk4SimpleBuffer& M, const TQXRange& ALine)
{
    // The brackets are ordered and share at most a barline: only the first one ending after the
    // line can hold it.
    const QList<TrecZvk4FangZiInfoItem>& Items = M.FangZiInfoArray;
    const auto It = std::partition_point(Items.begin(), Items.end(), [&](const TrecZvk4FangZiInfoItem& v) {
        return v.BasicIndexRange_Full.GetEndIndex() <= ALine.GetEndIndex();
    });
    if (It == Items.end() || !It->bWrap || It->BasicIndexRange_Left.IsInvalidOrEmpty()
        || It->BasicIndexRange_Right.IsInvalidOrEmpty())
        return nullptr;
    const int LeftEnd = It->BasicIndexRange_Left.GetEndIndex();
    const int RightStart = It->BasicIndexRange_Right.StartIndex;
    if (LeftEnd >= ALine.StartIndex || RightStart <= ALine.GetEndIndex())
        return nullptr;
    if (LeftEnd != M.Line_GetLastBasicIndexExcludeReturn(M.Basic_GetLineIndex(LeftEnd))
        || RightStart != M.Line_GetFirstBasicIndex(M.Basic_GetLineIndex(RightStart)))
        return nullptr;
    return &*It;
}

bool VoltaRuleOverLine(TZvk4SimpleBuffer& M, int ALineIndex, TZvkVoltaRule& ARule)
{
    ARule = TZvkVoltaRule();
    const TQXRange Line = M.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (Line.IsInvalidOrEmpty() || !M.Basic_CheckIndex(Line))
        return false;
    const TrecZvk4FangZiInfoItem* Item = VoltaPassingOver(M, Line);
    if (!Item || !M.Attach_IsFangZi(Item->AttachIndex_Left))
        return false;
    auto* Left = static_cast<TZvk4SymbolFangZi*>(M.Attach_GetSymbol(Item->AttachIndex_Left));

    // The first part stands at its offset from the symbol it is attached to; the rule keeps that
    // offset over this line's baseline. In the old style the rule runs at mid-height of the part.
    float Height = 0.0f;
    TGPPointF TextOffset;
    TGPRectF Box;
    Left->Rec().GetFangZiParams(ARule.Thickness, TextOffset, Height, Box);
    const float Rule = ApplicationOptions_Current().General.bFangZiUseOldStyle ? Height / 2.0f : 0.0f;
    const float Offset = Left->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y;
    ARule.FirstPart = Left;
    ARule.y = Offset + Rule;
    ARule.Top = Offset + Box.Y;
    ARule.Bottom = Offset + Box.GetBottom();

    TZvk4Symbol* First = M.Basic_GetSymbol(Line.StartIndex);
    TZvk4Symbol* Last = M.Basic_GetSymbol(Line.GetEndIndex());
    ARule.x0 = First->Pos().X + First->Bounds().X;
    ARule.x1 = Last->Pos().X
               + (Last->IsBarline() ? DigitWidthToMM(static_cast<const TZvk4SymbolBarline*>(Last)->FangZiOffsetCoefX0())
                                    : Last->Bounds().GetRight());
    return ARule.x1 > ARule.x0;
}
