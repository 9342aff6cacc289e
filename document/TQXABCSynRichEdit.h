#pragma once

#include "document/TZvk4ABCSyntaxHighlighter.h"
#include "document/ZvkRichEditOps.h"
#include "abcscanner/TQXRange.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <memory>

class QTextDocument;
class TZvk4ABCBuffer;
class TZvk4SimpleBuffer;
class TQXABCSynRichEdit;

enum TZvk4ABCSynRichEditEventType : std::uint8_t
{
    asreetSyntaxHighlightFinished,
    asreetKeyDown,
    asreetSelectionChanged,
    asreetSimpleBufferRequestHMIDocOptions,
    asreetReserved,
};

struct TrecZvk4ABCSynRichEditEventInfo
{
    TZvk4ABCSynRichEditEventType aType = asreetReserved;
    std::uint16_t KeyDown_Key = 0;
    Qt::KeyboardModifiers KeyDown_Shift;
    QPoint SelectionChanged_CaretPos; // column, line
};

using TABCSynRichEditEventHandler =
    std::function<void(TQXABCSynRichEdit* Sender, TrecZvk4ABCSynRichEditEventInfo* AInfo)>;

// The document editor: holds the document text in a QTextDocument, loads and saves it,
// applies every edit as a replacement list and compiles the text into the document buffer
// and the score model, which it owns. Compiled, the text is coloured and read-only;
// otherwise it shows plain and may be typed in. A view shows Document() and follows
// Cursor(), ReadOnly() and the scroll state.
class TQXABCSynRichEdit : public QObject, public TQXRichEdit
{
    Q_OBJECT

public:
    explicit TQXABCSynRichEdit(QObject* AOwner = nullptr, TABCSynRichEditEventHandler AABCSynRichEditEventHandler = {});
    ~TQXABCSynRichEdit() override;

    // Frees the model with the function its maker (the compile, on the model floor) handed
    // over with it, so this floor never needs the model's type.
    struct TSimpleBufferFree
    {
        TSimpleBufferFree() : Free(nullptr) {}
        explicit TSimpleBufferFree(void (*AFree)(TZvk4SimpleBuffer*)) : Free(AFree) {}
        void (*Free)(TZvk4SimpleBuffer*);
        void operator()(TZvk4SimpleBuffer* AModel) const
        {
            if (Free)
                Free(AModel);
        }
    };
    using PSimpleBuffer = std::unique_ptr<TZvk4SimpleBuffer, TSimpleBufferFree>;

    TABCSynRichEditEventHandler FABCSynRichEditEvent;
    TQXRichEditTextAttribute DefaultTextAttribute;
    bool FbSyntaxHighlightNoLimit = false;
    int FCallCountForSetColorAndStyle = 0;
    std::unique_ptr<TZvk4ABCBuffer> ABCBuffer;
    PSimpleBuffer SimpleBuffer; // freed before ABCBuffer
    bool bABCMode = false;
    bool MyModified = false;
    std::uint32_t AtTime_LastModified = 0;

    bool SyntaxHighligtNoLimit() const { return FbSyntaxHighlightNoLimit; }
    void SetSyntaxHighligtNoLimit(bool Value) { FbSyntaxHighlightNoLimit = Value; }
    bool Compiled() const { return FCompiled; }
    bool ReadOnly() const { return FReadOnly; }
    TZvk4ABCSyntaxHighlighter* Highlighter() const { return FHighlighter; }

    // --- text ------------------------------------------------------------------------
    QString GetLinesText() const;
    void SetLinesText(const QString& NewText);
    QString GetABCBufferText() const;
    int GetTextLength() const;
    int GetLineCount() const;
    QString GetFirstLine() const;
    void SetFirstLine(const QString& Value);
    void GetEmptyLinesInfo(int& TotalLineCount, int& EmptyLineCount) const;
    TQXRange GetSelection() const;
    void SetSelection(const TQXRange& ASelection);
    bool CheckLineIndex(int ALineIndex) const;
    bool CheckLineIndex(const TQXRange& ALineIndexRange) const;
    QStringList GetSectionStrings_Lyric() const;
    void SetSectionStrings_Lyric(const QStringList* AStrings);
    void DeleteLine_TitleSectionLinePos();
    bool CreateNewFile_FromTitleSectionAndVoiceSectionAndLyricSection(const QString& ABCText_Section_Title,
                                                                     const QString& ABCText_Section_Voice,
                                                                     const QString& ABCText_Section_Lyric);
    QString GetMD5() const;
    // The look of a character as shown: its own format under the colouring.
    QTextCharFormat GetCharFormatAt(int APos) const;

    // --- editing -----------------------------------------------------------------------
    // Both return whether the text changed.
    bool ReplaceText(const TrecZvk4ABCTextReplaceItem& ATextReplaceItem);
    bool ReplaceText(TZvk4ABCTextReplaceItems& ATextReplaceItems);

    // --- line comments ---------------------------------------------------------------------
    bool LineIsStartWithDoubleSlash(int ALineIndex) const;
    bool LineIsStartWithDoubleSlash(const TQXRange& ALineIndexRange) const;
    bool InsertDoubleSlashToLineStart(int ALineIndex);
    bool InsertDoubleSlashToLineStart(const TQXRange& ALineIndexRange);
    bool RemoveDoubleSlashAtLineStart(int ALineIndex);
    bool RemoveDoubleSlashAtLineStart(const TQXRange& ALineIndexRange);

    // --- modified state ----------------------------------------------------------------------
    void MyUpdateModifiedStatus(bool NewValue);
    void ResetLastModifiedTimer();
    bool TimeTooLong_SinceLastModified() const;
    void DisableChangeEvent();
    void EnableChangeEvent();

    // --- files -------------------------------------------------------------------------------
    // 0 loaded, 1 unreadable or not a document, 2 a document failing the fast check, 3 a
    // document that would make more symbols than the bound allows, refused unloaded: the
    // control keeps its text and state.
    int LoadFile(const QString& AFileName, const QString& FileName_Template, bool bSaveAs, bool bKeepTitle);
    bool DoLoadFile(const QString& AFileName);
    bool SaveFile(const QString& AFileName, bool bChangeModifed);
    // Replaces the file atomically; on failure the old file stays as it was.
    bool DoSaveFile(const QString& AFileName);

    // --- checks and repairs ---------------------------------------------------------------------
    bool FastCheckABC() const;
    bool CheckRicheditText_FirstLineTextIsInvalid(QString& FirstLineText) const;
    bool FixABC(QString& msg);
    int FixABC_FirstLine(QString& info);
    int FixABC_ManyEmptyLines(QString& info);
    int FixABC_ManySameLines(QString& info);
    void RemoveContinueEmptyLines();

    int GetZvkFileVersion() const;
    bool IsNewZvkFileVersion() const;

    // --- compiling -------------------------------------------------------------------------------
    // Compile, CreateSimpleBufferFromABCBuffer and SetCompiled are defined on the model floor;
    // nothing on this floor calls them.
    // True when the model was built; otherwise CompileError() tells why.
    bool Compile();
    const QString& CompileError() const { return FCompileError; }
    void CreateABCBufferFromRichEditText();
    void ForHashCache_CheckABCBufferThenClearCache();
    void CreateSimpleBufferFromABCBuffer();
    void EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TZvk4SimpleBuffer* Sender);
    // The compile's result, as Compile().
    bool SetCompiled(bool Value);

    // --- highlighting ------------------------------------------------------------------------------
    void SyntaxHighlight_Full();
    void DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute);
    void SetColorAndStyle(const TQXRange& ARange, TGPColor AColor, TFontStyles AStyle);
    void SyntaxHighlight_Reset();

    // A key pressed in the view.
    void NotifyKeyDown(std::uint16_t AKey, Qt::KeyboardModifiers AShift);
    // The selection changed in the view.
    void NotifySelectionChanged();

signals:
    void readOnlyChanged(bool AReadOnly);

protected:
    void BeginOwnChange() override { ++FOwnChangeDepth; }
    void EndOwnChange() override;

private:
    void DocumentContentsChange(int APos, int ARemoved, int AAdded);
    void SetReadOnly(bool Value);
    void RaiseEvent(TrecZvk4ABCSynRichEditEventInfo& AInfo);
    QStringList GetLines() const;
    void SetLines(const QStringList& ALines);
    void HighlightingPass(bool bFirstChangeAllToDefaultTextAttribute);

    TZvk4ABCSyntaxHighlighter* FHighlighter = nullptr;
    bool FCompiled = false;
    bool FReadOnly = false;
    bool FChangeEventsEnabled = true;
    int FOwnChangeDepth = 0;
    QString FShadowText; // the text after the last change, to tell typing from format changes
    QString FCompileError;
};
