#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// Paper sizes the page setup recognises.
enum TZvk4PaperSize : std::uint8_t
{
    psA4,
    psB5,
    psA3,
    psOther,
};

// Paper and margins in millimetres.
struct TrecZvk4DocOptionsParam_Paper
{
    // The greatest width or height read from a document: the longest paper the page set-up offers.
    static constexpr float cMaxSide = 1500.0f;

    float Width = 210.0f;
    float Height = 297.0f;
    float MarginLeft = 20.0f;
    float MarginRight = 20.0f;
    float MarginTop = 20.0f;
    float MarginBottom = 20.0f;

    void Initialize(float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop,
                    float AMarginBottom);
    // Takes the values only when they form a paper that passes Check; otherwise keeps the current
    // paper and returns false. Values read from document text go through here.
    bool InitializeIfValid(float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop,
                           float AMarginBottom);
    void SetToDefault();

    TGPSizeF GetSize() const;
    float GetWHRatio() const;
    TGPRectF GetPaperRect() const;
    TGPPointF GetPaperCenterPt() const;

    float GetLayoutLeft() const;
    float GetLayoutTop() const;
    float GetLayoutRight() const;
    float GetLayoutBottom() const;
    float GetLayoutWidth() const;
    float GetLayoutHeight() const;
    TGPRectF GetLayoutRect() const;
    TGPPointF GetLayoutCenter() const;
    TGPRectF GetCenterRect() const;

    void SetLayoutWidth(float Value);
    void SetLayoutHeight(float Value);

    // Positive finite size, margins >= 0, and room left for the layout in both directions.
    bool Check() const;

    bool IsDefault_Width() const;
    bool IsDefault_Height() const;
    bool IsDefault_MarginLeft() const;
    bool IsDefault_MarginRight() const;
    bool IsDefault_MarginTop() const;
    bool IsDefault_MarginBottom() const;
    bool IsDefault_AfterHeight() const;
    bool IsDefault_All() const;

    void GetPaperSizeAndOrientation(TZvk4PaperSize& APaperSize, bool& bOrientationIsLandscape) const;
    // Preset papers 0..5; any other index changes nothing.
    void InitializeToFangAn(int FangAnIndex);
    // Measures per line for the layout width of this paper and the current digit size.
    int AutoCalc_MeasureCountPerLine() const;
};
