// Commands that edit the program options and the document-wide settings: the paper, the title
// block, the fonts, the interlude and fit-factor options, the statistics, and the part names.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormDocInfo.h"
#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormSetupPaper.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionFonts.h"
#include "document/ZvkABCSectionOptions.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

// Each hook, when set, runs in place of its dialog and gets the same data to edit; an empty one
// lets the dialog open. Its result counts as the dialog's OK or Cancel, except for DocInfoHook,
// whose result is ignored.
std::function<bool(TrecZvk4ApplicationOptions&, int)> TFormZvk4Main::EditApplicationOptionsHook;
std::function<bool(TrecZvk4DocOptionsParam_Paper&)> TFormZvk4Main::SetupPaperHook;
std::function<bool(TrecZvk4FormInfo_EditTitleBlock&, bool&, int)> TFormZvk4Main::EditTitleBlockHook;
std::function<bool(TrecZvk4FormInfo_EditNoteFonts&)> TFormZvk4Main::EditNoteFontsHook;
std::function<bool(TrecZvk4FormInfo_EditTextFonts&)> TFormZvk4Main::EditTextFontsHook;
std::function<bool(TrecZvk4FormInfo_EditOptions_Accomp&)> TFormZvk4Main::EditOptionsAccompHook;
std::function<bool(TrecZvk4FormInfo_EditOptions_FitFactor&)> TFormZvk4Main::EditOptionsFitFactorHook;
std::function<bool(const TrecZvk4FormInfo_DocInfo&)> TFormZvk4Main::DocInfoHook;

namespace
{

const QChar cCR(13);

// The text says two things: the file could not be written, and the changed options still hold for
// this run. The %1 takes the path with the platform's own separators.
QString ApplicationOptionsNotSavedMessage(const QString& AFileName)
{
    return QStringLiteral("程序选项无法保存到文件：\r\n%1\r\n\r\n本次运行中修改后的选项仍然有效。")
        .arg(QDir::toNativeSeparators(AFileName));
}

} // namespace

// --- program options -------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditApplicationOptions(int AInitTabIndex)
{
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    // The dialog works on a copy, so Cancel leaves the live options as they were. The reference
    // above is what the rest of the program reads.
    TrecZvk4ApplicationOptions edited = options;
    const bool bOk = EditApplicationOptionsHook ? EditApplicationOptionsHook(edited, AInitTabIndex)
                                                : ::ExecuteEditApplicationOptions(edited, AInitTabIndex, this);
    if (!bOk)
        return false;
    options = edited;
    // Unsaved, the options still hold for this run.
    if (!options.SaveToFile())
        ShowMessage(ApplicationOptionsNotSavedMessage(TrecZvk4ApplicationOptions::OptionsFileName()));

    // From here on the new options are handed to the places that keep their own state made from
    // them. These steps run even after a failed save, and Redraw comes last so that it draws with
    // all of them in place.
    options.General.UnderlineWidth_SetToGloableParam();
    TZvk4AttachmentsGroupItemArray_Often::Update_HuanQi();
    if (FScorePanel)
        FScorePanel->UpdatePageBkGndImage();
    // Names, their widths and the switch may all have changed in the dialog, and the form keeps
    // its own measured list.
    UpdatePartNameInfo();
    References_Current().FileLocationInfo = options.FileLocationInfo;
    UpdateHMI_HighlightedMode();
    if (FScorePanel)
        FScorePanel->FastRedraw_UpdateEnableFromApplicationOptions();
    // The recording flags stay in the options until there is a recorder to pass them to.
    ABC_CachedDics_ClearAll(true);
    FontUsage_SetAllToDefault();
    gUseGDIWhenCreateTextPath = options.bUseGDIWhenCreateTextPath;
    Redraw(false);
    return true;
}

// --- ".Options" items --------------------------------------------------------------------------

bool TFormZvk4Main::ApplyOptionItem(const TrecZvk4ABCParseInfo_OptionItem& AItem,
                                    const TrecZvk4ABCParseInfo_OptionItem& ACurrent)
{
    // False means there is no editor to write to. True covers both a written item and one that
    // needed no change, so a caller can't tell from the result whether the text was edited.
    if (!FABCSynRichEdit)
        return false;
    // The values the document has already: nothing to write, no undo step.
    if (AItem.GetValuesText() == ACurrent.GetValuesText())
        return true;
    // Built from the editor's present text, so that the replacement's position fits the text
    // ApplyReplaceItems is about to change.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TrecZvk4ABCTextReplaceItem item;
    buffer.SectionOptions_EditItem(AItem, item);
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, item);
    // The edit may come out as nothing to replace; then the editor isn't touched and the result is
    // still true.
    if (!ABC_TextReplaceItems_IsEmpty(items))
        ApplyReplaceItems(items, nullptr, nullptr, false);
    return true;
}

bool TFormZvk4Main::Operation_SetupPaper()
{
    if (!FABCSynRichEdit)
        return false;
    // The dialog's own record is used even with a hook, because its CanBeWritten check below must
    // cover values from either source.
    TZvk4FormEditOptions_SetupPaper info;
    info.Value = DocOptions_Current().Param_Paper;
    if (!(SetupPaperHook ? SetupPaperHook(info.Value) : ::ExecuteSetupPaper(info, this)))
        return false;
    // A paper the ".Options" reader would refuse is never written.
    if (!info.CanBeWritten())
        return false;
    TrecZvk4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    item.Param_Paper = info.Value;
    // Compared with the document as it is now: the immediate buttons may have changed it.
    TrecZvk4ABCParseInfo_OptionItem was;
    // Both items are compared by the text they would write, not field by field, so a difference
    // that doesn't show in the written values counts as no change.
    was.Initialize_Paper();
    was.Param_Paper = DocOptions_Current().Param_Paper;
    if (item.GetValuesText() == was.GetValuesText())
        return true;
    return _Operation_SetupPaper(info.Value, true, true);
}

bool TFormZvk4Main::Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& APaper, bool bShowMessage,
                                         bool bAddUndoItem)
{
    // This overload takes a finished paper and opens no dialog. The record is filled only to run
    // the same CanBeWritten check, and unlike the dialog path it doesn't compare with the present
    // paper first.
    TZvk4FormEditOptions_SetupPaper info;
    info.Value = APaper;
    if (!FABCSynRichEdit || !info.CanBeWritten())
        return false;
    return _Operation_SetupPaper(APaper, bShowMessage, bAddUndoItem);
}

bool TFormZvk4Main::Operation_EditNoteFonts()
{
    // No editor is needed to open the dialog here; ApplyOptionItem tests for it afterwards and
    // gives false if there is none.
    TrecZvk4FormInfo_EditNoteFonts info;
    info.Value = DocOptions_Current().Param_MainDigit;
    if (!(EditNoteFontsHook ? EditNoteFontsHook(info) : ::ExecuteEditOptions_NoteFonts(info, this)))
        return false;
    // The item holds the dialog's result and the other one the document's values read after the
    // dialog has closed. ApplyOptionItem writes only if their texts differ.
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_Digit();
    item.Param_Digit = info.Value;
    was.Initialize_Digit();
    was.Param_Digit = DocOptions_Current().Param_MainDigit;
    return ApplyOptionItem(item, was);
}

bool TFormZvk4Main::Operation_EditOptions_Accomp()
{
    TrecZvk4FormInfo_EditOptions_Accomp info;
    // The dialog's record is filled by a helper, since it may need more than the parameter itself,
    // but only its Value goes back to the document.
    EditOptions_Accomp_GetInfoFromDocOptions(info);
    if (!(EditOptionsAccompHook ? EditOptionsAccompHook(info) : ::ExecuteEditOptions_Accomp(info, this)))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_Accomp();
    item.Param_Accomp = info.Value;
    was.Initialize_Accomp();
    was.Param_Accomp = DocOptions_Current().Param_Accomp;
    return ApplyOptionItem(item, was);
}

bool TFormZvk4Main::Operation_EditOptions_FitFactor()
{
    TrecZvk4FormInfo_EditOptions_FitFactor info;
    EditOptions_FitFactor_GetInfoFromDocOptions(info);
    if (!(EditOptionsFitFactorHook ? EditOptionsFitFactorHook(info) : ::ExecuteEditOptions_FitFactor(info, this)))
        return false;
    // Each item must be initialized for its kind before the parameter is set, as that tells
    // ApplyOptionItem's text and section edit which option they deal with.
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_FitFactor();
    item.Param_FitFactor = info.Value;
    was.Initialize_FitFactor();
    was.Param_FitFactor = DocOptions_Current().Param_FitFactor;
    return ApplyOptionItem(item, was);
}

// --- ".Fonts" ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditTextFonts(int AInitPageIndex)
{
    // Checked before the dialog because the starting fonts come from the music font object, and
    // the result can only go into the editor's text.
    if (!FABCSynRichEdit || !gZvk4MusicFont)
        return false;
    // Kept as a constant copy: it is both what the dialog starts from and what each font is
    // compared with afterwards, so only usages the user really changed are written.
    const TrecZvk4FontInfos current = gZvk4MusicFont->GetFontInfos();
    TrecZvk4FormInfo_EditTextFonts info;
    info.Value = current;
    info.InitPageIndex = AInitPageIndex;
    if (!(EditTextFontsHook ? EditTextFontsHook(info) : ::ExecuteEditOptions_TextFonts(info, this)))
        return false;
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items;
    // The usages new to the section go in as one insertion, in usage order.
    TrecZvk4ABCTextReplaceItem insertion;
    // Invalid here means that no new usage has been met yet; the loop tests this to tell the first
    // insertion from later ones.
    insertion.SetToInvalid();
    for (int i = fuDefault; i < cZvk4FontUsageCount; ++i)
    {
        const auto usage = TZvk4FontUsage(i);
        TrecZvk4ABCParseInfo_FontInfo font, was;
        font.SetToInvalid();
        font.FontUsage = usage;
        font.FontInfo = info.Value[usage];
        // Copied from the new item so that the two differ in the font alone. Comparing their texts
        // then answers whether the written line would change.
        was = font;
        was.FontInfo = current[usage];
        // Unusable fonts and those the item would write as they are now stay out.
        if (font.FontInfo.FamilyName.isEmpty() || !(font.FontInfo.Size > 0.0f) || font.ToABCText() == was.ToABCText())
            continue;
        // A usage the section already has gives a range with a length, which is replaced. A new
        // one gives an empty range, an insertion.
        TrecZvk4ABCTextReplaceItem item;
        buffer.SectionFonts_EditItem(font, item);
        if (item.IsInvalid())
            continue;
        // Suppose usages 2 and 5 are new and 3 is already listed. Usage 3 becomes its own
        // replacement; 2 supplies the insertion with its position and text, and the line for 5 is
        // appended to it with a line break. The first text must therefore end its own line, or the
        // next font would run on from it.
        if (item.TextRange.Length > 0)
            ABC_TextReplaceItems_Add(items, item);
        else if (insertion.IsInvalid())
            insertion = item;
        else
            insertion.NewText += font.ToABCText() + cCR;
    }
    // Still invalid if no usage was new. It is added after the loop because its text grows until
    // the last usage has been seen.
    ABC_TextReplaceItems_Add(items, insertion);
    if (!ABC_TextReplaceItems_IsEmpty(items))
        ApplyReplaceItems(items, nullptr, nullptr, false);
    return true;
}

// --- ".Title" ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditTitleBlock(int AInitItem)
{
    if (!FABCSynRichEdit)
        return false;
    // Built before the dialog opens and used again after it closes, so the ranges it gives belong
    // to the text as it was on opening. The reference below points into this buffer and can't
    // outlive it.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    const TrecZvk4SectionTitleBuffer& current = buffer.Section_Title.Buffer;
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    // An empty block decides that the user is adding a title. Either way the dialog may change
    // EditType, which is tested again below.
    if (current.IsEmpty())
    {
        // A new title keeps the line tops the section has.
        info.EditType = setAdd;
        info.Value.LinePosArray = current.LinePosArray;
    }
    else
    {
        info.EditType = setChange;
        info.Value = current;
    }
    // Set by the dialog when it has changed font sizes as well; the title block's fonts must then
    // be rewritten together with the title.
    bool bFontSizeAdjusted = false;
    // The dialog itself shows the expression line while it is open.
    const bool bOk = EditTitleBlockHook
                         ? EditTitleBlockHook(info, bFontSizeAdjusted, AInitItem)
                         : ::ExecuteEditTitleBlock(info, bFontSizeAdjusted, false, AInitItem, this);
    if (!bOk)
        return false;

    TZvk4ABCTextReplaceItems items;
    TrecZvk4ABCTextReplaceItem item;
    // Stays invalid if the title is to be removed but the section has no usable range, so that
    // nothing is replaced.
    item.SetToInvalid();
    if (info.EditType == setRemove)
    {
        // The section keeps its header line only.
        TQXRange range = buffer.GetSectionABCTextRange(astTitle);
        const QString& text = buffer.GetABCText();
        if (range.IsValid() && !range.IsInvalidOrEmpty())
        {
            // The new text ends with its own line break, so the one after the section is taken
            // into the range to avoid a blank line. With a range from 10 to 29, a break at 30
            // raises the length from 20 to 21. The size test covers a section that ends the text.
            if (range.GetEndIndex() + 1 < int(text.size()) && text.at(range.GetEndIndex() + 1) == cCR)
                ++range.Length;
            item.InitializeForReplace(range, QStringLiteral(".Title") + cCR);
        }
    }
    else
        buffer.SectionTitle_EditTitleBlock(info.Value, item);
    ABC_TextReplaceItems_Add(items, item);
    // The font edits join the same list, so title and fonts reach the editor in one call. They
    // come from the same buffer, so all ranges refer to one state of the text.
    if (bFontSizeAdjusted)
    {
        TZvk4ABCTextReplaceItems fonts;
        buffer.SectionFonts_UpdateAllTitleBlockFonts(fonts);
        ABC_TextReplaceItems_AddItems(items, fonts);
    }
    if (!ABC_TextReplaceItems_IsEmpty(items))
        ApplyReplaceItems(items, nullptr, nullptr, false);
    return true;
}

// --- statistics ----------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ShowDocInfo()
{
    // Without a score model the record keeps its initial values and the dialog still opens. The
    // result is true in every case, as there is nothing to cancel.
    TrecZvk4FormInfo_DocInfo info;
    if (const TZvk4SimpleBuffer* model = GetSimpleBuffer())
        model->GetDocInfo(info.Value);
    if (DocInfoHook)
        DocInfoHook(info);
    else
        ::ExecuteDocInfo(info, this);
    return true;
}

// --- part names and the multi-part reformat ---------------------------------------------------------

void TFormZvk4Main::UpdateReformatSysteLineLayoutParamsFromApplicationOptions(
    TrecZvk6SystemLineLayoutParams& Params) const
{
    // Loads the brace style, the part name switch and the names into the layout parameters; the
    // method below stores the same three back. A setting added to one needs its counterpart in the
    // other.
    const TrecZvk4ApplicationOptions_System& system = ApplicationOptions_Current().System;
    Params.BraceStyle = system.DefaultBraceStyle;
    Params.bWithPartNames = system.bEnablePartName;
    Params.PartNames = system.GetPartNameStrings();
}

void TFormZvk4Main::UpdateApplicationOptionsFromReformatSysteLineLayoutParams(
    const TrecZvk6SystemLineLayoutParams& Params)
{
    // Changes the live options directly, then saves them. The part name list is rebuilt last,
    // because it is read from the options just changed.
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    options.System.DefaultBraceStyle = Params.BraceStyle;
    options.System.bEnablePartName = Params.bWithPartNames;
    options.System.SetPartNameList(Params.PartNames);
    options.SaveToFile();
    UpdatePartNameInfo();
}

void TFormZvk4Main::UpdatePartNameInfo()
{
    // The font stays empty while there is no music font, and the names are still fetched.
    const PGPFont font = gZvk4MusicFont ? gZvk4MusicFont->GetFont(fuPartName) : PGPFont();
    // Measured on the device the score's texts are measured on.
    TZvk4DestGraphicsGuard dest(MeasureGraphics(), true);
    // Refills the form's name strings and their greatest width together. Both depend on the
    // options and on the part name font, so this must run again after either changes.
    ApplicationOptions_Current().GetPartNameInfo(FPartNameStrings, FPartNameMaxWidth, font);
}
