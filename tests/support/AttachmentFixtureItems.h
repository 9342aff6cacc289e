#pragma once

// An attachment item as a laid-out fixture writes it, in the record its dialog takes.

#include "document/TrecZvk4FormInfo_EditAttachments.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

// The item on the first line of tests/data/layout/<AFixture> that starts with ALineStart, asked
// to be changed (EditType setChange); a failure and a text item when there is none.
inline TrecZvk4FormInfo_EditAttachments AttachmentItemOfFixture(const QString& AFixture, const QString& ALineStart)
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    info.EditType = setChange;
    QFile file(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/") + AFixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AFixture.toStdString();
    const QByteArray bytes = file.readAll();
    QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
    {
        if (!line.startsWith(ALineStart))
            continue;
        TrecZvk4SectiontItemWithParseInfo_Attachments item;
        int end = -1;
        EXPECT_TRUE(ABC_SectionAttachments_ParseItem(line, TQXRange(0, line.size()), item, end)) << line.toStdString();
        info.Value = item.Value;
        return info;
    }
    ADD_FAILURE() << "no item " << ALineStart.toStdString() << " in " << AFixture.toStdString();
    return info;
}
