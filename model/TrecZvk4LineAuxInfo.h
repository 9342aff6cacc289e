#pragma once

// A line's state for the rules check and the line marks.
struct TrecZvk4LineAuxInfo
{
    bool bIsEmpty = false;
    bool bDVError = false;
    bool bWithReturn = false;
    bool bWithIndent = false;
    bool bNoBarline = false;
    bool bWithAWLockedSymbol = false;
    bool bAllSymbolsAWLocked = false;
    bool bIsMultiParts = false;
    bool bJustify = false;
    bool bLastBarlineNoJustify = false;
};
