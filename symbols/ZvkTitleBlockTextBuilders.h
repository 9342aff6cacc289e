#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// The title line builders: their ready formats and the credits composed from up to four lines.

struct TrecZvk4TitleBlockBuilderFormat
{
    QString sLabel;
    QString sTemplate;
};

// The formats each builder offers, in list order (the first one is chosen when it opens).
const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_KeyAndMetersFormats();
const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_WordsByAndMusicByFormats();
const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_ExpressionFormats();

// One credits line of the standard format: persons separated by commas, and their role.
struct TrecZvk5WordsByAndMusicBy_StandardLine
{
    QString sPersons;
    QString sOperation;
};

enum TZvk5WordsByAndMusicByAlignMode : std::uint8_t
{
    wbamLeft,
    wbamRight,
    wbamScatter,
};

// "{{张三}作词,{店小二}作曲}" ...; a line needs both persons and a role.
QString WordsByAndMusicBy_New_StandardFormatText(const std::array<TrecZvk5WordsByAndMusicBy_StandardLine, 4>& ALines);
// Free lines joined by the title text's line break, or stacked for scatter alignment.
QString WordsByAndMusicBy_New_OtherFormatText(const std::array<QString, 4>& ALines,
                                             TZvk5WordsByAndMusicByAlignMode AAlign);
