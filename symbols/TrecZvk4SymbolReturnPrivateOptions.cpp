/*
 * Writes the paragraph options of a line break as a short positional list. The fields carry no
 * names, so a non-default field forces out those before it, and the IsDefault chain in the header
 * finds where the list may stop.
 */
#include "symbols/TrecZvk4SymbolReturnPrivateOptions.h"

#include "symbols/ZvkABCFieldValues.h"
#include "foundation/QXFloatUtils.h"

#include <QStringList>

void TrecZvk4SymbolReturnPrivateOptions::SetToDefault()
{
    *this = TrecZvk4SymbolReturnPrivateOptions();
}

bool TrecZvk4SymbolReturnPrivateOptions::IndentValueIsLocked() const
{
    return FloatIsNotZero(IndentValue, 0.01f);
}

bool TrecZvk4SymbolReturnPrivateOptions::IsDefault_ParagraphGapCoef() const
{
    return FloatEqual(ParagraphGapCoef, 1.0f, 0.01f);
}

QString TrecZvk4SymbolReturnPrivateOptions::ToABCText() const
{
    if (IsDefault_All())
        return QString();
    QStringList items = {ABC_DataToText_Boolean(bJustifyHorz)};
    int count = 1;
    // Each later test that fails raises count, so the last non-default field decides. With only
    // bPageBreak set, count goes 2, 3, 4 and the text has four fields, the middle two being 0.00
    // and 1.00.
    if (!IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 2;
    if (!IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 3;
    if (!IsDefault_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 4;
    if (!IsDefault_bJustifyVert_bNewSection_Color())
        count = 5;
    if (!IsDefault_bNewSection_Color())
        count = 6;
    // The colour takes two fields, flag and value, hence the jump from 6 to 8.
    if (!IsDefault_Color())
        count = 8;
    if (count >= 2)
        items.append(QString::number(IndentValue, 'f', 2));
    if (count >= 3)
        items.append(QString::number(ParagraphGapCoef, 'f', 2));
    if (count >= 4)
        items.append(ABC_DataToText_Boolean(bPageBreak));
    if (count >= 5)
        items.append(ABC_DataToText_Boolean(bJustifyVert));
    if (count >= 6)
        items.append(ABC_DataToText_Boolean(bNewSection));
    if (count >= 8)
    {
        items.append(ABC_DataToText_Boolean(bForceColor));
        items.append(ABC_DataToText_Color(Color));
    }
    return QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')');
}
