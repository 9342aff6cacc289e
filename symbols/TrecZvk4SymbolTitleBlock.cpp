#include "symbols/TrecZvk4SymbolTitleBlock.h"

#include "symbols/ZvkABCFieldValues.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"

void TrecZvk4SymbolTitleBlock::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    LayoutWidth = DocOptions_Current().GetLayoutWidth();
    TitleBuffer.SetToDefault();
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

TGPColor TrecZvk4SymbolTitleBlock::GetColor() const
{
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

QString TrecZvk4SymbolTitleBlock::ToABCText() const
{
    const QString sep = QStringLiteral(", ");
    return QString::number(double(LayoutWidth), 'f', 1) + sep + TitleBuffer.ToABCText_SingleLine(false) + sep
        + ABC_DataToText_Color(Color) + sep + ABC_DataToText_Boolean(bAutoColor);
}
