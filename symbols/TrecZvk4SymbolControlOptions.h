/*
 * Groups the spacing, hiding and underline settings of a symbol and tells which of them differ
 * from their defaults, which decides how much of the group ToABCText writes.
 */
#pragma once

#include "symbols/TZvk4UnderlineConnectType.h"
#include "symbols/TrecSymbolHideLevel.h"
#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"

#include <QString>

// The per-symbol options every basic symbol carries: locked spacing, hidden parts and
// underline connection.
struct TrecZvk4SymbolControlOptions
{
    TrecZvk4SymbolControlOptions_AWCoef AWCoef;
    TrecSymbolHideLevel HideLevel;
    // The initial value, SetToDefault and IsDefault_UnderlineConnect must agree on ulctAuto, or a
    // fresh record would no longer count as default.
    TZvk4UnderlineConnectType UnderlineConnectType = ulctAuto;

    void SetToDefault();
    bool AWCoefIsLocked() const { return AWCoef.AWCoefIsLocked(); }
    bool RightLineSpacingCoefIsLocked() const { return AWCoef.RightLineSpacingCoefIsLocked(); }
    // Returns a copy, so changing the result does not alter the symbol; use SetHideLevel for that.
    TrecSymbolHideLevel GetHideLevel() const { return HideLevel; }
    void SetHideLevel(const TrecSymbolHideLevel& AHideLevel) { HideLevel = AHideLevel; }
    // Everything hidden, or nothing.
    void SetHided(bool bHide);

    bool IsDefault_AWCoef() const { return AWCoef.IsDefault(); }
    bool IsDefault_DisplayElement() const { return HideLevel.IsNone(); }
    bool IsDefault_UnderlineConnect() const { return UnderlineConnectType == ulctAuto; }
    bool IsDefault_DisplayElement_UnderlineConnect() const
    {
        return IsDefault_DisplayElement() && IsDefault_UnderlineConnect();
    }
    // ToABCText writes nothing when this is true, so an option added to the record must be tested
    // here too or its value can be lost from the text.
    bool IsDefault_All() const { return IsDefault_AWCoef() && IsDefault_DisplayElement_UnderlineConnect(); }

    // "" at defaults, else "{C:aw}", "{C:aw,hide}" or "{C:aw,hide,connect}".
    QString ToABCText() const;

    friend bool operator==(const TrecZvk4SymbolControlOptions&, const TrecZvk4SymbolControlOptions&) = default;
};
