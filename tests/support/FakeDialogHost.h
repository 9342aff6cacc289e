#pragma once

// A dialog host for dialog tests: the current host while it lives (the one before comes back
// after), answering what the test sets and recording what the dialogs asked of it.

#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecDataForAddLineNumber.h"
#include "ui/IZvk4DialogHost.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class TFakeDialogHost : public IZvk4DialogHost
{
public:
    struct TPageNumberCall
    {
        QString Text;
        QSizeF PageSize_mm;
        int Location = 0;
    };
    struct TSentKey
    {
        TZvkVirtualKey Key = 0;
        int Shift = 0;
    };
    struct THint
    {
        TZvk4OperationHintType Type;
        QString Detail;
    };

    // A batch operation's call: its record, the delete-only flag and the two flags after it.
    template <class TRecord> struct TBatchCall
    {
        TRecord Record;
        bool bDeleteOnly = false;
        bool bFlag1 = false;
        bool bFlag2 = false;
    };

    TFakeDialogHost() : FPrevious(IZvk4DialogHost::Current()) { IZvk4DialogHost::SetCurrent(this); }
    ~TFakeDialogHost() override
    {
        if (IZvk4DialogHost::Current() == this)
            IZvk4DialogHost::SetCurrent(FPrevious);
    }
    TFakeDialogHost(const TFakeDialogHost&) = delete;
    TFakeDialogHost& operator=(const TFakeDialogHost&) = delete;

    // The answers.
    QWidget* Widget = nullptr;
    TZvk4SimpleBuffer* Model = nullptr;
    bool EditTextFontsAnswer = false;
    QString OpenFileAnswer;
    bool OperationHintAnswer = true;
    bool HideExpression = false;
    // The system read from the selection: this answer when set, else what the model reads.
    std::optional<TrecZvk6SystemLineLayoutParams> SystemLineAnswer;
    int SystemLineNonEmptyParagraphs = 0;

    // What was asked.
    QList<bool> Redraws;
    QList<int> EditTextFontsPages;
    int OpenFileDialogs = 0;
    QList<TPageNumberCall> PageNumbers;
    QList<TSentKey> SentKeys;
    QList<THint> Hints;
    QList<TBatchCall<TrecDataForAddBarNumber>> BarNumberCalls;
    QList<TBatchCall<TrecDataForAddLineNumber>> LineNumberCalls;
    QList<TBatchCall<TrecBeatDrawingOperationInfo>> BeatDrawingCalls;
    QList<TBatchCall<TrecDoReMiOperationInfo>> DoReMiCalls;
    QList<TBatchCall<TrecMelodyLinesOperationInfo>> MelodyLinesCalls;
    // Each paper written at once, with its two flags.
    QList<TBatchCall<TrecZvk4DocOptionsParam_Paper>> SetupPaperCalls;
    int SystemLineReads = 0;

    QWidget* MainWidget() override { return Widget; }
    TZvk4SimpleBuffer* ScoreModel() override { return Model; }
    void Redraw(bool bScrollToCaretVisible) override { Redraws << bScrollToCaretVisible; }
    bool Operation_EditTextFonts(int AInitPageIndex) override
    {
        EditTextFontsPages << AInitPageIndex;
        return EditTextFontsAnswer;
    }
    QString ShowOpenZvkFileDialog() override
    {
        ++OpenFileDialogs;
        return OpenFileAnswer;
    }
    void DrawPageNumberForPreview(IGPGraphics&, const QString& AText, const QSizeF& APageSize_mm,
                                  int ALocation) override
    {
        PageNumbers << TPageNumberCall{AText, APageSize_mm, ALocation};
    }
    void MySendKey(TZvkVirtualKey Key, int Shift) override { SentKeys << TSentKey{Key, Shift}; }
    bool HideExpressionAtTitleBlock_Get() const override { return HideExpression; }
    void HideExpressionAtTitleBlock_Set(bool Value) override { HideExpression = Value; }
    bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        Hints << THint{AType, ADetail};
        return OperationHintAnswer;
    }
    bool Operation_AddBarNumber_Selection_NoDialog(const TrecDataForAddBarNumber& AData, bool bDeleteOnly) override
    {
        BarNumberCalls << TBatchCall<TrecDataForAddBarNumber>{AData, bDeleteOnly, false, false};
        return true;
    }
    bool Operation_AddLineNumber_Selection_NoDialog(const TrecDataForAddLineNumber& AData, bool bDeleteOnly,
                                                    bool bFlag1, bool bFlag2) override
    {
        LineNumberCalls << TBatchCall<TrecDataForAddLineNumber>{AData, bDeleteOnly, bFlag1, bFlag2};
        return true;
    }
    bool Operation_AddBeatDrawing_NoDialog(const TrecBeatDrawingOperationInfo& AInfo, bool bDeleteOnly, bool bFlag1,
                                           bool bFlag2) override
    {
        BeatDrawingCalls << TBatchCall<TrecBeatDrawingOperationInfo>{AInfo, bDeleteOnly, bFlag1, bFlag2};
        return true;
    }
    bool Operation_AddDoReMi_NoDialog(const TrecDoReMiOperationInfo& AInfo, bool bDeleteOnly, bool bFlag1,
                                      bool bFlag2) override
    {
        DoReMiCalls << TBatchCall<TrecDoReMiOperationInfo>{AInfo, bDeleteOnly, bFlag1, bFlag2};
        return true;
    }
    bool Operation_AddMelodyLines_NoDialog(const TrecMelodyLinesOperationInfo& AInfo, bool bDeleteOnly, bool bFlag1,
                                           bool bFlag2) override
    {
        MelodyLinesCalls << TBatchCall<TrecMelodyLinesOperationInfo>{AInfo, bDeleteOnly, bFlag1, bFlag2};
        return true;
    }
    bool Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& APaper, bool bShowMessage,
                              bool bAddUndoItem) override
    {
        SetupPaperCalls << TBatchCall<TrecZvk4DocOptionsParam_Paper>{APaper, false, bShowMessage, bAddUndoItem};
        return true;
    }
    bool GetSystemLineInfoFromSelection(TrecZvk6SystemLineLayoutParams& AParams,
                                        int& ANonEmptyParagraphCount) override
    {
        ++SystemLineReads;
        if (SystemLineAnswer)
        {
            AParams = *SystemLineAnswer;
            ANonEmptyParagraphCount = SystemLineNonEmptyParagraphs;
            return true;
        }
        TrecZvk6SystemLineLayoutParams params;
        if (!Model || !Model->GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromSelection(params))
            return false;
        AParams = params;
        ANonEmptyParagraphCount = Model->GetNonEmptyParagraphCountFromSelection();
        return true;
    }

    // The font-size tool's zooms, each with what it scales (0 notes, 1 lyrics, 2 title), the
    // note zoom's lock and the factor; they answer ZoomAnswer.
    struct TZoomCall
    {
        int Kind = 0;
        bool bLockNotePos = false;
        float Factor = 0.0f;
    };
    QList<TZoomCall> ZoomCalls;
    bool ZoomAnswer = true;
    bool Operation_ZoomNoteSize(bool bLockNotePos, float AFactor) override
    {
        ZoomCalls << TZoomCall{0, bLockNotePos, AFactor};
        return ZoomAnswer;
    }
    bool Operation_ZoomLyricSize(float AFactor) override
    {
        ZoomCalls << TZoomCall{1, false, AFactor};
        return ZoomAnswer;
    }
    bool Operation_ZoomTitleSize(float AFactor) override
    {
        ZoomCalls << TZoomCall{2, false, AFactor};
        return ZoomAnswer;
    }

private:
    IZvk4DialogHost* FPrevious;
};
