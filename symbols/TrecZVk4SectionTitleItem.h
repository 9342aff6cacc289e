#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "abcscanner/TQXRange.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The items of the title section, in the order of their slots.
enum TZvk4SectionTitleItemType : std::uint8_t
{
    tbitIntro,
    tbitTitle,
    tbitSubTitle,
    tbitSubTitle2,
    tbitKeyAndMeters,
    tbitWordsByAndMusicBy,
    tbitExpression,
    tbitLinePos,
};

inline constexpr int cZvk4TitleTextItemCount = 7;

// Eight text slots (items 0 to 6; the eighth is unused) and eight line tops.
using TZvk4TitleABCTextArray = std::array<TZvk4CharArray1, 8>;
using TZvk4TitleLinePosArray = std::array<float, 8>;

// One line of the title section: a text item, or the line positions.
struct TrecZVk4SectionTitleItem
{
    TZvk4SectionTitleItemType ItemType = tbitIntro;
    TZvk4CharArray1 ABCText{};
    TZvk4TitleLinePosArray LinePosArray{};

    // "Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters", "WordsByAndMusicBy",
    // "Expression", "LinePos".
    static const QStringList& ItemNames();

    // "name = text" (the text is everything after "=", commas included) or
    // "LinePos = " seven numbers. The name is a whole word in any case.
    bool FromABCText(const QString& S, const TQXRange& ParseRange, TZvk4ABCTokenItems& TokenItems, int& EndPos);
    void InitializeToText(TZvk4SectionTitleItemType AItemTypeForText, const QString& AABCText);
    void InitializeToLinePos(const TZvk4TitleLinePosArray& ALinePosArray);
    QString GetText() const { return ABC_CharArray1ToStr(ABCText); }
    // "name = text" or "LinePos = " seven "%.1f" joined by ", ". Line breaks inside a
    // text are written as the escape "\n" so the item stays on one line.
    QString ToABCText() const;
};
