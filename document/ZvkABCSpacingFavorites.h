#pragma once

#include "document/ZvkABCSectionOptions.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"

#include <QList>
#include <QString>

// The spacing favourites written as ".Options" items of a document text.

// The two items of a horizontal favourite (TZvk4HorzSpacingFavorites): widths and minimum gaps.
QList<TrecZvk4ABCParseInfo_OptionItem> ABC_HorzSpacingFavoriteItems(int AFavorite);
// The vertical item of a favourite (TZvk4VertSpacingFavorites): its four gaps; none for an
// unknown favourite.
QList<TrecZvk4ABCParseInfo_OptionItem> ABC_VertSpacingFavoriteItems(int AFavorite);

// The items written one after another into AText, the whole change given as one replacement;
// invalid when nothing changes.
void ABC_SectionOptions_EditItems(const QString& AText, const QList<TrecZvk4ABCParseInfo_OptionItem>& AItems,
                                  TrecZvk4ABCTextReplaceItem& AReplaceItem);
