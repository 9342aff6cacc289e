#pragma once

// A model built by the real pipeline from a voice text and the title's key and meters.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"

#include <QStringList>

#include <memory>

struct TDocModel
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    // "$N" in the voice stands for a line break that ends a song.
    explicit TDocModel(QString AVoice, const QString& AKeyAndMeters = QString())
    {
        AVoice.replace(QStringLiteral("$N"), QStringLiteral("$(False,0,1,False,False,True)"));
        QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r");
        if (!AKeyAndMeters.isEmpty())
            Text += QStringLiteral("KeyAndMeters = ") + AKeyAndMeters + QLatin1Char('\r');
        Text += QStringLiteral("\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r");
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    TZvk4SimpleBuffer* operator->() { return Model.get(); }
    TZvk4SimpleBuffer& operator*() { return *Model; }
};

inline QString RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    if (R.Length == 0)
        return QStringLiteral("empty@%1").arg(R.StartIndex);
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

inline QString MeasureRanges(const TZvk4SimpleBuffer& AModel)
{
    QStringList s;
    for (const TrecZvk4MeasureInfoItem& m : AModel.MeasureInfoArray)
        s << RangeText(m.BasicIndexRange);
    return s.join(QLatin1Char(' '));
}

// Lays a built model out by hand: one line per run of symbols closed by a line break, and
// system lines of APartsPerSystem lines each, whose columns are numbered over the document.
// The songs then get their line and system ranges.
inline void SetLinesAndSystems(TZvk4SimpleBuffer& AModel, int APartsPerSystem)
{
    AModel.LineInfoArray.clear();
    AModel.LineRangeArray.clear();
    int Start = 0;
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
        if (AModel.Basic_IsReturn(i) || i == AModel.Basic_GetLast())
        {
            TrecZvk4LineInfoItem Line;
            Line.BasicIndexRange = TQXRange::Create2(Start, i);
            Line.MeasureIndexRange = AModel.GetMeasureRangeFromBasicIndexRange(Line.BasicIndexRange);
            Line.bWithReturn = AModel.Basic_IsReturn(i);
            AModel.LineInfoArray.append(Line);
            AModel.LineRangeArray.append(Line.MeasureIndexRange);
            Start = i + 1;
        }
    AModel.SystemLineRangeArray.clear();
    AModel.SystemLineInfoArray.clear();
    int Column = 0;
    for (int l = 0; l < AModel.LineInfoArray.size(); l += APartsPerSystem)
    {
        TrecZvk4SystemLineInfoItem System;
        System.LineIndexRange = TQXRange::Create2(l, std::min<int>(l + APartsPerSystem, AModel.LineInfoArray.size()) - 1);
        for (int k = System.LineIndexRange.StartIndex; k <= System.LineIndexRange.GetEndIndex(); ++k)
            if (AModel.LineRangeArray[k].IsNonEmpty())
            {
                System.NonEmptyLineArray.append(k);
                System.MaxMeasureCount_Line = std::max(System.MaxMeasureCount_Line, AModel.LineRangeArray[k].Length);
            }
        System.MeasureIndexRange_System = TQXRange(Column, System.MaxMeasureCount_Line);
        Column += System.MaxMeasureCount_Line;
        AModel.SystemLineRangeArray.append(System.LineIndexRange);
        AModel.SystemLineInfoArray.append(System);
    }
    AModel.SectionInfo_Update_LineIndexRange();
    AModel.SectionInfo_Update_SystemRange();
}
