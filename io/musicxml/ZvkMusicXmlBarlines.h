#pragma once

#include <QList>
#include <QString>

// The barline lines both barline records share. Style codes: 0 plain, 1 double, 2 final,
// 3 repeat, 4 dashed, -1 invisible.

// The bar-style of a style code on the left or the right of a measure.
QString XmlWrite_BarStyle(int AStyle, bool bLeft);

// The barline element; the volta's ending line when there are verse numbers.
QString XmlWrite_Barline(int AStyle, const QList<int>& AVerses, const QString& AText, bool bLeft);
