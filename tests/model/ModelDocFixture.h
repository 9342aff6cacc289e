#pragma once

// A model built by the real pipeline from a voice text and the title's key and meters.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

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
