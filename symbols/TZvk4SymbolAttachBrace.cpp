/*
 * Draws an attachment bracket or brace from the paths its record makes, and offers the static
 * geometry of a straight bracket: one closed outline with two hooks, a thick line beside it and an
 * optional extra line above. The gap between the bracket's top and its straight part comes out of
 * the same calculation.
 */
#include "symbols/TZvk4SymbolAttachBrace.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <vector>

TZvk4SymbolAttachBrace::TZvk4SymbolAttachBrace(const TrecZvk4SymbolAttachBrace& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachBrace::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

void TZvk4SymbolAttachBrace::SetOcupy(TZvk4AttachmentsOcupyTypes Value)
{
    FRec.Ocupy = Value;
}

void TZvk4SymbolAttachBrace::BuildElements()
{
    float gap = 0.0f;
    AddElementsFromSymbolPathes(FRec.GetPathes(gap));
    // The elements are made even for a hidden brace; the level is set on each rebuild so that it
    // follows the record.
    SetHideLevel(FRec.IsHide() ? TrecSymbolHideLevel::CreateAll() : TrecSymbolHideLevel::CreateNone());
}

PGPGraphicsPath TZvk4SymbolAttachBrace::GetBracketPath(float ABracketLength, float ABracketWidth,
                                                       float AThicklineOffsetX, float AThicklineWidth,
                                                       float AExtractLineLength, float& GapBetweenBarlineAndTop)
{
    // Hook heights follow the digit height and not the bracket length: with a digit third of 10, s
    // is 15 and each hook reaches 1.1594 * 15 = 17.391 into the bracket.
    const float L = ABracketLength;
    const float s = 1.5f * GetDigitHeight_Third();
    // The upper hook; x in units where the tip lies at 3, y in units of s.
    const TGPPointF Hook[9] = {{0.0f, 0.7171f},    {0.1076f, 0.7171f}, {1.3909f, 0.7179f},
                               {2.3546f, 0.4788f}, {3.0f, 0.0f},       {3.0f, 0.2032f},
                               {2.6101f, 0.6021f}, {2.0124f, 0.9211f}, {1.2072f, 1.1594f}};
    std::vector<TGPPointF> P(18);
    for (int i = 0; i < 9; ++i)
        P[i] = TGPPointF(Hook[i].X, Hook[i].Y * s);
    // The lower hook mirrors the upper one, walked backwards.
    for (int i = 0; i < 9; ++i)
        P[9 + i] = TGPPointF(P[8 - i].X, L - P[8 - i].Y);

    // The outline runs from the upper hook's tip back to P[8], straight down to P[9], out to the
    // lower tip and back to x = 0, where closing the figure joins P[17] to P[0].
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    path->StartFigure();
    path->AddLine(P[0], P[1]);
    path->AddBezier(P[1], P[2], P[3], P[4]);
    path->AddLine(P[4], P[5]);
    path->AddBezier(P[5], P[6], P[7], P[8]);
    path->AddLine(P[8], P[9]);
    path->AddBezier(P[9], P[10], P[11], P[12]);
    path->AddLine(P[12], P[13]);
    path->AddBezier(P[13], P[14], P[15], P[16]);
    path->AddLine(P[16], P[17]);
    path->CloseFigure();
    GapBetweenBarlineAndTop = P[8].Y;
    // Scaling comes before the rectangles are added, so AThicklineWidth and AThicklineOffsetX stay
    // in real units while the hook tips move from 3 to ABracketWidth.
    TQXGDIPlusPath::PathScale(path, ABracketWidth / 3.0f, 1.0f);

    const float Gap = GapBetweenBarlineAndTop;
    const float x = AThicklineOffsetX - AThicklineWidth / 2.0f;
    // The thick line leaves out both hooks: a length of 100 with a gap of 17.391 gives a height of
    // 65.218.
    path->AddRectangle(TGPRectF(x, Gap, AThicklineWidth, L - 2.0f * Gap));
    if (AExtractLineLength > 0.0f)
        path->AddRectangle(TGPRectF(x, -AExtractLineLength, AThicklineWidth, AExtractLineLength));
    return path;
}

float TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bool bStyleIsZhiKuoHao)
{
    if (!bStyleIsZhiKuoHao)
        return 0.0f;
    TrecZvk4SymbolAttachBrace rec;
    rec.SetToDefault();
    float gap = 0.0f;
    // The paths are thrown away; the call is made for the gap it reports.
    rec.GetPathes(gap);
    return gap;
}
