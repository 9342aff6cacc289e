#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "platform/GPTypes.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_EditText
{
    TZvk4SymbolEditType EditType = setAdd;
    // The document text without its quotes.
    QString Text_ABC;
    // Where the preview draws the new text: its left edge, the text of its line before it,
    // and the position of that line's first symbol.
    float ForPreview_X_Left = 0.0f;
    QString ForPreview_ABCText_Left;
    TGPPointF ForPreview_FirstSymbolRefPt;

    void SetToDefault() { *this = TrecZvk4FormInfo_EditText(); }
};

// The text dialog. True on OK with a non-empty text read back into Text_ABC.
bool ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo, QWidget* AParent);
