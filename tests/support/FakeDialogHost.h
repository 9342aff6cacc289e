/*
 * Stands in for the application behind the dialogs under test, so they can run and be checked
 * without the real program's window. A test fills the public answer fields, runs a dialog, then
 * reads the public records; the overrides in between mostly append their arguments to a list or
 * raise a counter and hand back a preset answer. Two paths do real work: the page image rebuild,
 * which goes through the shared image routine, and the system line read, which can fall back on
 * the score model. Records grow in call order and are not cleared here, so a test reusing one host
 * has to clear them or compare sizes itself.
 */
#pragma once

// A dialog host for dialog tests: the current host while it lives (the one before comes back
// after), answering what the test sets and recording what the dialogs asked of it.

#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkPageDecorations.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecDataForAddLineNumber.h"
#include "ui/IZvk4DialogHost.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Registers itself as the global current host on construction, so it must exist before the dialog
// asks for a host. Nested hosts have to end in the reverse order of their creation, because each
// one puts back the pointer it saved.
class TFakeDialogHost : public IZvk4DialogHost
{
public:
    struct TPageNumberCall
    {
        QString Text;
        QSizeF PageSize_mm;
        int Location = 0;
    };
    // Shared by MySendKey, FormKeyDown and FormKeyUp, each with a list of its own; the order
    // between, say, a key down and a sent key is therefore not recorded.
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
        // The overrides fill this by position, so the order of the four members must stay as it
        // is: swapping two flags would still compile and record them wrongly.
        TRecord Record;
        bool bDeleteOnly = false;
        bool bFlag1 = false;
        bool bFlag2 = false;
    };

    // FPrevious is read in the initializer, before SetCurrent runs in the body; the other way
    // round the host would save itself as its own predecessor.
    TFakeDialogHost() : FPrevious(IZvk4DialogHost::Current()) { IZvk4DialogHost::SetCurrent(this); }
    ~TFakeDialogHost() override
    {
        // Puts the earlier host back only while this one is still current, so a host installed
        // later by someone else is not displaced.
        if (IZvk4DialogHost::Current() == this)
            IZvk4DialogHost::SetCurrent(FPrevious);
    }
    // A copy would hold the same FPrevious without being registered itself, and its end could not
    // be matched to a SetCurrent.
    TFakeDialogHost(const TFakeDialogHost&) = delete;
    TFakeDialogHost& operator=(const TFakeDialogHost&) = delete;

    // The answers.
    QWidget* Widget = nullptr;
    // Borrowed like Widget: the host deletes neither, so the test keeps both alive while dialogs
    // use them. Null makes ScoreModel answer null and the fallback of the system line read fail.
    TZvk4SimpleBuffer* Model = nullptr;
    bool EditTextFontsAnswer = false;
    QString OpenFileAnswer;
    bool OperationHintAnswer = true;
    bool HideExpression = false;
    // The system read from the selection: this answer when set, else what the model reads.
    std::optional<TrecZvk6SystemLineLayoutParams> SystemLineAnswer;
    // Goes out only together with SystemLineAnswer; without that answer the count comes from the
    // model and this field is ignored.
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
    // Counts every request for the system line, the failed ones included.
    int SystemLineReads = 0;
    // The page images of a score panel, rebuilt as the window's panel rebuilds them, when
    // bHasScorePanel; each rebuild runs OnPageImagesUpdate first (it sees the options as the
    // rebuild does) and is counted.
    bool bHasScorePanel = true;
    // Handed out by address, so a pointer a dialog got from ScorePanelPageImages is good only
    // while this host lives.
    TrecZvk4PageImages PageImages;
    int PageImageUpdates = 0;
    std::function<void()> OnPageImagesUpdate;

    QWidget* MainWidget() override { return Widget; }
    TrecZvk4PageImages* ScorePanelPageImages() override { return bHasScorePanel ? &PageImages : nullptr; }
    // Counts, then runs the callback, then rebuilds. Options are fetched after the callback, so a
    // change it makes to them already shows in this rebuild.
    void ForAnyImage_UpdatePageBmpArray() override
    {
        // Raised before the callback and whether or not there is a panel: inside the first
        // OnPageImagesUpdate the count already reads 1.
        ++PageImageUpdates;
        if (OnPageImagesUpdate)
            OnPageImagesUpdate();
        // Tested after the callback, which may thus still switch the panel off. The leading :: is
        // needed because the member of the same name would otherwise hide the free function.
        if (bHasScorePanel)
            ::ForAnyImage_UpdatePageBmpArray(PageImages.ForAnyImage_CachedPageBmpArray,
                                             ApplicationOptions_Current().Page.AnyImages, DocOptions_Current().Param_Paper);
    }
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
        // Only the arguments are kept; the graphics parameter is unnamed and nothing is painted on
        // it.
        PageNumbers << TPageNumberCall{AText, APageSize_mm, ALocation};
    }
    void MySendKey(TZvkVirtualKey Key, int Shift) override { SentKeys << TSentKey{Key, Shift}; }
    // The setter below writes the same field, so HideExpression is both the test's preset and the
    // record of the dialog's last choice.
    bool HideExpressionAtTitleBlock_Get() const override { return HideExpression; }
    void HideExpressionAtTitleBlock_Set(bool Value) override { HideExpression = Value; }
    bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        Hints << THint{AType, ADetail};
        return OperationHintAnswer;
    }
    bool Operation_AddBarNumber_Selection_NoDialog(const TrecDataForAddBarNumber& AData, bool bDeleteOnly) override
    {
        // This operation has no further flags, so both are stored as false to fit the shared
        // record.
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
        // Here bFlag1 holds bShowMessage and bFlag2 holds bAddUndoItem; bDeleteOnly has no meaning
        // for paper and stays false.
        SetupPaperCalls << TBatchCall<TrecZvk4DocOptionsParam_Paper>{APaper, false, bShowMessage, bAddUndoItem};
        return true;
    }
    // The preset answer wins, then the model is asked; with neither, the result is false and both
    // output parameters keep the caller's values.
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
        // Read into a local first, so a model read that fails halfway cannot leave AParams partly
        // changed.
        TrecZvk6SystemLineLayoutParams params;
        if (!Model || !Model->GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromSelection(params))
            return false;
        AParams = params;
        ANonEmptyParagraphCount = Model->GetNonEmptyParagraphCountFromSelection();
        return true;
    }

    // The accordion window's calls and the health panel's repaints.
    struct TNoteCall
    {
        int Digit = 0;
        int Octave = 0;
        int Accidental = 0;
        TZvk4Duration Duration = sdNone;
    };
    QList<int> ChordDigits;
    QList<int> ChordDigitsAbove;
    QList<TNoteCall> NoteCalls;
    QList<QChar> ChordTypes;
    QList<TZvk4Duration> CaretDurations;
    QList<bool> ChordSizeSteps;
    QList<TSentKey> KeysDown;
    QList<TSentKey> KeysUp;
    QList<bool> FastRedraws;

    bool Operation_ShouFengQinChord_InsertDigit(int ADigit) override
    {
        ChordDigits << ADigit;
        return true;
    }
    bool Operation_ShouFengQin_InsertChordToBassAbove(int ADigit) override
    {
        ChordDigitsAbove << ADigit;
        return true;
    }
    bool Operation_InsertSymbol_SingleNote(int ADigit, int AOctave, int AAccidental, TZvk4Duration ADuration) override
    {
        NoteCalls << TNoteCall{ADigit, AOctave, AAccidental, ADuration};
        return true;
    }
    bool Operation_ChangeShouFengQinChordType_Caret(QChar NewChordType) override
    {
        ChordTypes << NewChordType;
        return true;
    }
    bool Operation_ChangeNote_SetDuration_Caret(TZvk4Duration NewDuration) override
    {
        CaretDurations << NewDuration;
        return true;
    }
    bool EditShouFengQinChord_AdjustInternalDrumCharSize(bool bBigger) override
    {
        ChordSizeSteps << bBigger;
        return true;
    }
    bool FormKeyDown(TZvkVirtualKey& Key, int Shift) override
    {
        // Key arrives by reference but is only copied here, so the caller's key code comes back
        // unchanged, and true is returned for every key.
        KeysDown << TSentKey{Key, Shift};
        return true;
    }
    void FormKeyUp(TZvkVirtualKey& Key, int Shift) override { KeysUp << TSentKey{Key, Shift}; }
    void Redraw_Fast(bool bScrollToCaretVisible) override { FastRedraws << bScrollToCaretVisible; }
    // The floating palette's favourites: the answers, and every call as "name(index)".
    QStringList FavoriteKeyNames;
    QStringList FavoriteSymbolNames;
    QStringList DrumPitchHints;
    int FavoriteKeyGroup = 0;
    QStringList FavoriteCalls;
    int FavoriteKeyDraws = 0;
    int DrumPitchDraws = 0;
    // QStringList::value gives an empty string for an index outside the list, so a test need only
    // fill the slots it cares about.
    QString FavoriteKey_GetKeyNameFromItemIndex(int AItemIndex) override { return FavoriteKeyNames.value(AItemIndex); }
    QString FavoriteKey_GetSymbolNameFromItemIndex(int AItemIndex) override
    {
        return FavoriteSymbolNames.value(AItemIndex);
    }
    // Draws are tallied in FavoriteKeyDraws and do not appear in FavoriteCalls, so repaints cannot
    // upset a comparison of that list.
    void FavoriteKey_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale) override
    {
        ++FavoriteKeyDraws;
        DrawFavoriteMark(AItemIndex, ABitmap, AScale);
    }
    int FavoriteKey_GetGroup() override { return FavoriteKeyGroup; }
    void FavoriteKey_LoadFromGroup(int AGroup) override
    {
        // Kept so that FavoriteKey_GetGroup follows the load: after a load of group 2 it answers
        // 2, and the list gains "FavoriteKey_LoadFromGroup(2)".
        FavoriteKeyGroup = AGroup;
        FavoriteCalls << QStringLiteral("FavoriteKey_LoadFromGroup(%1)").arg(AGroup);
    }
    void FavoriteKey_SaveToFile() override { FavoriteCalls << QStringLiteral("FavoriteKey_SaveToFile()"); }
    bool FavoriteKey_ClearItem(int AItemIndex) override
    {
        FavoriteCalls << QStringLiteral("FavoriteKey_ClearItem(%1)").arg(AItemIndex);
        return true;
    }
    bool Operation_FavoriteKey_AddSymbol_FromItemIndex(int AItemIndex) override
    {
        FavoriteCalls << QStringLiteral("Operation_FavoriteKey_AddSymbol_FromItemIndex(%1)").arg(AItemIndex);
        return true;
    }
    bool Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(int AItemIndex) override
    {
        FavoriteCalls << QStringLiteral("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(%1)")
                             .arg(AItemIndex);
        return true;
    }
    bool Operation_FavoriteKey_SetItem_FromHighlight(int AItemIndex) override
    {
        FavoriteCalls << QStringLiteral("Operation_FavoriteKey_SetItem_FromHighlight(%1)").arg(AItemIndex);
        return true;
    }
    QString FavoriteDrumPitch_GetHint(int AItemIndex) override { return DrumPitchHints.value(AItemIndex); }
    void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale) override
    {
        ++DrumPitchDraws;
        DrawFavoriteMark(AItemIndex, ABitmap, AScale);
    }
    bool Operation_AppendFavoriteDrumPitchItem_External_WithDialog() override
    {
        FavoriteCalls << QStringLiteral("Operation_AppendFavoriteDrumPitchItem_External_WithDialog()");
        return true;
    }
    bool Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog() override
    {
        FavoriteCalls << QStringLiteral("Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog()");
        return true;
    }
    // The slot's number in black, centred, its size following the scale (a stand-in for a symbol).
    static void DrawFavoriteMark(int AItemIndex, QImage& ABitmap, float AScale)
    {
        QPainter painter(&ABitmap);
        QFont font;
        // A scale of 1.5 gives 18 pixels. QFont refuses a pixel size of 0 or less, so the scale
        // must not be so small that 12 times it rounds to 0.
        font.setPixelSize(qRound(12 * AScale));
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Slots count from 0 but the mark from 1: index 0 draws "1". The bitmap is not cleared
        // first, so the mark lands on whatever the caller left there.
        painter.drawText(ABitmap.rect(), Qt::AlignCenter, QString::number(AItemIndex + 1));
    }
    // The font-size tool's zooms, each with what it scales (0 notes, 1 lyrics, 2 title), the
    // note zoom's lock and the factor; they answer ZoomAnswer.
    struct TZoomCall
    {
        int Kind = 0;
        bool bLockNotePos = false;
        float Factor = 0.0f;
    };
    // One list for all three zooms, so their order relative to each other is kept and Kind tells
    // them apart.
    QList<TZoomCall> ZoomCalls;
    bool ZoomAnswer = true;
    bool Operation_ZoomNoteSize(bool bLockNotePos, float AFactor) override
    {
        ZoomCalls << TZoomCall{0, bLockNotePos, AFactor};
        return ZoomAnswer;
    }
    bool Operation_ZoomLyricSize(float AFactor) override
    {
        // Lyrics and titles have no position lock, so false is only a filler here and in the title
        // zoom.
        ZoomCalls << TZoomCall{1, false, AFactor};
        return ZoomAnswer;
    }
    bool Operation_ZoomTitleSize(float AFactor) override
    {
        ZoomCalls << TZoomCall{2, false, AFactor};
        return ZoomAnswer;
    }

private:
    // Not owned; it has to outlive this host, since the destructor may make it current again.
    IZvk4DialogHost* FPrevious;
};
