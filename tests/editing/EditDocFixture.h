#pragma once

// A document built by the real pipeline from its sections, and what an edit computation's
// replacements make of its text: the new text and the model compiled from it.

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

struct TEditDoc
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    // Lines of the ".Voice", ".Attachments" and ".Page" sections, joined with CR.
    explicit TEditDoc(const QStringList& AVoice, const QStringList& AAttachments = {},
                      const QStringList& APage = {})
    {
        Build(MakeText(AVoice, AAttachments, APage));
    }

    // A whole document text.
    static TEditDoc FromText(const QString& AText)
    {
        TEditDoc Result;
        Result.Build(AText);
        return Result;
    }

    static QString MakeText(const QStringList& AVoice, const QStringList& AAttachments, const QStringList& APage)
    {
        return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
               AVoice.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
               AAttachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r") + APage.join(QLatin1Char('\r')) +
               QLatin1Char('\r');
    }

    const QString& Text() const { return Doc->GetABCText(); }
    TZvk4SimpleBuffer* operator->() const { return Model.get(); }

    // The text after the replacements; empty when one of them does not fit the text.
    QString Applied(const TZvk4ABCTextReplaceItems& AItems) const
    {
        QString s = Text();
        return ABC_TextReplaceItems_ApplyToText(s, AItems) ? s : QString();
    }
    // The model compiled from the text after the replacements.
    TEditDoc AppliedDoc(const TZvk4ABCTextReplaceItems& AItems) const { return FromText(Applied(AItems)); }

    // The voice text compiles with no piece left unread.
    bool VoiceIsClean() const
    {
        int NonSpace = 0;
        return Doc->GetInvalidPieceArray_SectionVoice(NonSpace).isEmpty() && NonSpace == 0;
    }

    // Arc starts and ends that found no partner.
    int HalfArcCount() const
    {
        int Starts = 0;
        int Ends = 0;
        for (int i = 0; i < Model->Basic_GetCount(); ++i)
        {
            const TrecZvk4ABCArcsInfo& Arcs = Model->Basic_GetSymbol(i)->ABCAttachmentsInfo.ArcInfo;
            Starts += int(Arcs.ArcStartings.size());
            Ends += Arcs.ArcEndings;
        }
        const int Paired = int(Model->ArcInfoArray.size());
        return Starts - Paired + Ends - Paired;
    }

private:
    TEditDoc() = default;
    void Build(const QString& AText)
    {
        Doc = std::make_unique<TZvk4ABCBuffer>(AText);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
};

// "start+length" of a range, "none" when invalid.
inline QString RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    return QStringLiteral("%1+%2").arg(R.StartIndex).arg(R.Length);
}

// The model compiled after the replacements, which must fit the text and leave every section
// and the voice read whole.
inline TEditDoc RecompiledClean(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    const QString Text = D.Applied(AItems);
    EXPECT_FALSE(Text.isEmpty());
    TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0) << Text.toStdString();
    EXPECT_TRUE(After.VoiceIsClean()) << Text.toStdString();
    return After;
}
