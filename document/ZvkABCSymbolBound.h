#pragma once

#include <QString>
#include <QStringView>

// The bound on the size of a document: a text that would make more symbols (basic symbols,
// their arcs, attachments and page items) is refused before anything is built for it.

inline constexpr int cABCMaxSymbolCount = 2000000;

int ABC_MaxSymbolCount();
// Below 1 restores cABCMaxSymbolCount.
void ABC_SetMaxSymbolCount(int AValue);

// "文档太大，无法排版：超过 N 个符号" with the bound in force.
QString ABC_TooManySymbolsMessage();

// The symbols of a text counted line by line without reading them: every blank-separated
// piece of a ".Voice" line and every non-blank line of ".Attachments" and ".Page". A piece
// holding several notes counts once, so the count is at most what the build makes for
// readable text. Counting stops once it passes AStopAbove.
qint64 ABC_QuickSymbolCount(QStringView AText, qint64 AStopAbove);

// The quick count passes the bound.
bool ABC_TooManySymbols(QStringView AText);
