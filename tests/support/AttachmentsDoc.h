/*
 * Joins the caller's strings into one ZVK-ABC text, loads that into a document buffer and builds
 * the model on the buffer; a test then reaches the model through the arrow operator.
 */
#pragma once

// A small document built as the program builds it: one voice, optional lyrics and the given
// ".Attachments" item lines.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QString>
#include <QStringList>

#include <memory>

struct TAttachmentsDoc
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    // Built from Doc's raw pointer while Doc keeps ownership, so it is declared after Doc to be
    // destroyed before it.
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    TAttachmentsDoc(const QString& AVoice, const QStringList& AAttachments, const QString& AWords = QString(),
                    const QString& AKeyAndMeters = QStringLiteral("{1=C,3/4}"))
    {
        Doc = std::make_unique<TZvk4ABCBuffer>(MakeText(AVoice, AAttachments, AWords, AKeyAndMeters));
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    TZvk4SimpleBuffer* operator->() const { return Model.get(); }

    static QString MakeText(const QString& AVoice, const QStringList& AAttachments, const QString& AWords,
                            const QString& AKeyAndMeters)
    {
        // Lines end in a lone \r and blank lines part the sections: items "a" and "b" become a\rb,
        // and empty AWords still leaves the .Words heading.
        return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = ") + AKeyAndMeters +
               QStringLiteral("\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r") + AWords +
               QStringLiteral("\r\r.Attachments\r") + AAttachments.join(QLatin1Char('\r')) +
               QStringLiteral("\r\r.Page\r");
    }
};
