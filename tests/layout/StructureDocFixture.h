#pragma once

// Laid-out models built by the real pipeline from a small document, and a stand-in brace for
// the system tests (braces are placed by hand where the document cannot give them).

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

struct TStructureDoc
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    // AVoice lines are joined with line ends; AOptions are ".Options" item lines.
    explicit TStructureDoc(const QStringList& AVoice, const QStringList& AOptions = {},
                           const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
    {
        QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r");
        if (!AOptions.isEmpty())
            Text += QStringLiteral(".Options\r") + AOptions.join(QLatin1Char('\r')) + QStringLiteral("\r\r");
        Text += QStringLiteral(".Title\rKeyAndMeters = ") + AKeyAndMeters + QStringLiteral("\r\r.Voice\r") +
                AVoice.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r");
        Build(Text);
    }

    static TStructureDoc FromFile(const QString& AFileName)
    {
        QFile f(AFileName);
        const QByteArray Bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        TStructureDoc Result;
        Result.Build(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(Bytes)));
        return Result;
    }

    TZvk4SimpleBuffer* operator->() { return Model.get(); }
    TZvk4SimpleBuffer& operator*() { return *Model; }

private:
    TStructureDoc() = default;
    void Build(const QString& AText)
    {
        Doc = std::make_unique<TZvk4ABCBuffer>(AText);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
};

// A symbol of any kind with a fixed box on the page (a brace, a page symbol ...).
class TTestBoxSymbol : public TZvk4Symbol
{
public:
    TTestBoxSymbol(TZvk4SymbolType AType, const TGPRectF& ABoxAtPage)
        : FType(AType), FSize(0.0f, 0.0f, ABoxAtPage.Width, ABoxAtPage.Height)
    {
        SetPos(TGPPointF(ABoxAtPage.X, ABoxAtPage.Y));
    }

    TGPRectF CalcBounds() override { return FSize; }
    void BuildElements() override {}
    void* GetSymbolRecPtr() override { return nullptr; }
    void SymbolRec_CopyFrom(const void*) override {}
    TZvk4SymbolType GetSymbolType() const override { return FType; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}

private:
    TZvk4SymbolType FType;
    TGPRectF FSize;
};

// A brace bound to the first symbol of AOnLine whose box runs from 2 mm above the baseline of
// line AFromLine to 1 mm below the baseline of line AToLine. Returns its attach index.
inline int AddBrace(TZvk4SimpleBuffer& AModel, int AOnLine, int AFromLine, int AToLine)
{
    const float Top = AModel.LineInfoArray[AFromLine].BaselineY - 2.0f;
    const float Bottom = AModel.LineInfoArray[AToLine].BaselineY + 1.0f;
    const int Basic = AModel.LineInfoArray[AOnLine].BasicIndexRange.StartIndex;
    auto Brace = std::make_unique<TTestBoxSymbol>(sbstAttachBrace, TGPRectF(12.0f, Top, 2.0f, Bottom - Top));
    Brace->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = Basic;
    AModel.AttachBuffer.push_back(std::move(Brace));
    const int Index = int(AModel.AttachBuffer.size()) - 1;
    AModel.Basic_GetSymbol(Basic)->CalcInfo.AttachmentsInfo.Attachments.AddAttachIndexToArray(Index);
    return Index;
}

// Runs the system steps of the build again, after braces were added by hand.
inline void RebuildSystems(TZvk4SimpleBuffer& AModel)
{
    AModel.Process_System();
    AModel.SectionInfo_Update_SystemRange();
    AModel.MeasureInfo_UpdateFinalMeter_AllSong();
}

inline QString RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    if (R.Length == 0)
        return QStringLiteral("empty@%1").arg(R.StartIndex);
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

template <typename T, typename F>
QString JoinRanges(const QList<T>& AItems, F AGetRange)
{
    QStringList s;
    for (const T& Item : AItems)
        s << RangeText(AGetRange(Item));
    return s.join(QLatin1Char(' '));
}

inline QString JoinRanges(const QList<TQXRange>& ARanges)
{
    return JoinRanges(ARanges, [](const TQXRange& r) { return r; });
}
