/*
 * Holds the paragraph settings of a line break and the tests that let ToABCText drop trailing
 * defaults. The combined tests are nested: each covers one field and those written after it, so
 * their order must match the order in which ToABCText writes the fields.
 */
#pragma once

#include "platform/GPTypes.h"

#include <QString>

// The paragraph options a line-break symbol carries.
struct TrecZvk4SymbolReturnPrivateOptions
{
    bool bJustifyHorz = false;
    // Zero, within the 0.01 tolerance used by IndentValueIsLocked, means no locked indent.
    float IndentValue = 0.0f;
    float ParagraphGapCoef = 1.0f;
    bool bPageBreak = false;
    bool bJustifyVert = false;
    bool bNewSection = false;
    bool bForceColor = false;
    // Reaches the text only with bForceColor on; without it a changed Color is not written.
    TGPColor Color = 0xFF000000;

    void SetToDefault();
    bool IndentValueIsLocked() const;

    bool IsDefault_bJustifyHorz() const { return !bJustifyHorz; }
    bool IsDefault_IndentValue() const { return !IndentValueIsLocked(); }
    bool IsDefault_ParagraphGapCoef() const;
    bool IsDefault_bPageBreak() const { return !bPageBreak; }
    bool IsDefault_bJustifyVert() const { return !bJustifyVert; }
    bool IsDefault_bNewSection() const { return !bNewSection; }
    bool IsDefault_Color() const { return !bForceColor; }
    bool IsDefault_Color_Only() const { return !bForceColor; }
    // First link of the chain; a field left out of these tests could be dropped from the text even
    // when set.
    bool IsDefault_bNewSection_Color() const { return IsDefault_bNewSection() && IsDefault_Color(); }
    bool IsDefault_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bJustifyVert() && IsDefault_bNewSection_Color();
    }
    bool IsDefault_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bPageBreak() && IsDefault_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_ParagraphGapCoef() && IsDefault_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_IndentValue() && IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_All() const
    {
        return IsDefault_bJustifyHorz() && IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }

    // The fields in order inside "(" ")", trailing defaults left out; empty at defaults.
    QString ToABCText() const;

    // Compares the floats exactly and Color regardless of bForceColor, so two values with the same
    // text can still be unequal.
    friend bool operator==(const TrecZvk4SymbolReturnPrivateOptions&,
                           const TrecZvk4SymbolReturnPrivateOptions&) = default;
};
