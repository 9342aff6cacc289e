/*
 * Pairs a style index with the QR code's own options and takes bounds and text from those options
 * alone, so the style index affects neither.
 */
#pragma once

#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolQRCodePrivateOptions.h"

#include <QString>

// The data of a QR code on a page.
struct TrecZvk4SymbolQRCode
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolQRCodePrivateOptions PrivateOptions;

    void SetToDefault()
    {
        NoteStyleIndex.SetToDefault();
        PrivateOptions.SetToDefault();
    }
    TGPRectF GetBounds() const { return PrivateOptions.GetBounds(); }
    QString ToABCText() const { return PrivateOptions.ToABCText(); }
};
