/*
 * Prepares attach requests for the buffer and grows rectangles by direction sets. Every
 * initializer runs through Initialize, which drops a symbol left from earlier use and clears the
 * second source and the offset, so an item can be filled again. The articulation and lyric
 * variants then build a symbol, style it, update it and only at the end move it into the item.
 */
#include "symbols/TrecZvk4AttachBufferItem.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolLyric.h"

#include <algorithm>

TZvk4AttachmentsOcupyTypes TZvk4AttachmentsOcupyTypes::UpDown()
{
    TZvk4AttachmentsOcupyTypes r;
    r.Include(atotUp);
    r.Include(atotDown);
    return r;
}

// Each edge is decided on its own, so a direction missing from the set keeps R's edge. With R from
// 0 to 10 and A from -5 to 20 vertically, a set of atotUp alone gives top -5 and height 15.
TGPRectF AttachmentsOcupy_GrowRect(const TGPRectF& R, const TGPRectF& A, TZvk4AttachmentsOcupyTypes AOcupy)
{
    const float Top = AOcupy.Contains(atotUp) ? std::min(R.GetTop(), A.GetTop()) : R.GetTop();
    const float Bottom = AOcupy.Contains(atotDown) ? std::max(R.GetBottom(), A.GetBottom()) : R.GetBottom();
    const float Left = AOcupy.Contains(atotLeft) ? std::min(R.GetLeft(), A.GetLeft()) : R.GetLeft();
    const float Right = AOcupy.Contains(atotRight) ? std::max(R.GetRight(), A.GetRight()) : R.GetRight();
    return TGPRectF(Left, Top, Right - Left, Bottom - Top);
}

void TrecZvk4AttachBufferItem::Initialize(std::int32_t StartIndex)
{
    Symbol.reset();
    SourceIndex = StartIndex;
    SourceIndex2 = -1;
    AttachOffset = TGPPointF();
}

void TrecZvk4AttachBufferItem::Initialize2_Full(std::int32_t StartIndex, std::int32_t EndIndex)
{
    Initialize(StartIndex);
    SourceIndex2 = EndIndex;
}

void TrecZvk4AttachBufferItem::Initialize2_Left(std::int32_t StartIndex, std::int32_t EndIndex)
{
    Initialize2_Full(StartIndex, EndIndex);
}

void TrecZvk4AttachBufferItem::Initialize2_Right(std::int32_t StartIndex, std::int32_t EndIndex)
{
    // Start 3 and end 7 give SourceIndex 7 and SourceIndex2 3.
    Initialize2_Full(EndIndex, StartIndex);
}

void TrecZvk4AttachBufferItem::InitializeForArticulation(std::int32_t ASourceIndex, TZvk4Articulation AArticulation)
{
    Initialize(ASourceIndex);
    auto s = std::make_unique<TZvk4SymbolArticulation>(AArticulation,
                                                       DocOptions_Current().GetArticulationScale(AArticulation));
    s->UpdateColorAndStyleToDefault();
    s->Update(false);
    Symbol = std::move(s);
}

void TrecZvk4AttachBufferItem::InitializeForLyric(std::int32_t SourceIndex, float AttachPosY,
                                                  const TrecZvk4SymbolLyric* APLyricSymbolRec)
{
    Initialize(SourceIndex);
    // Has to follow Initialize, which zeroes the offset. It is set before the null test, so a
    // request without a record keeps its offset but has no symbol and reports sbstNone.
    AttachOffset = TGPPointF(0.0f, AttachPosY);
    if (!APLyricSymbolRec)
        return;
    auto s = std::make_unique<TZvk4SymbolLyric>(*APLyricSymbolRec);
    s->UpdateColorAndStyleToDefault();
    // Comes after the defaults so that the record's colour has the last word.
    s->SetColor(APLyricSymbolRec->GetColor());
    s->Update(false);
    Symbol = std::move(s);
}
