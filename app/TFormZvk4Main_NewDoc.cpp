// New documents made from section texts (the imports build their notes this way).

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QTabWidget>

// Takes a function and not a finished text, so that the text is made after the caches and the font
// usage have been reset. It replaces the document without asking, so callers must have offered to
// save first.
void TFormZvk4Main::CreateNewDoc_FromText(const std::function<QString()>& AMakeText)
{
    ABC_CachedDics_ClearAll(true);
    FontUsage_SetAllToDefault();
    // With the change event off, setting the text does not set off the editor's change handling
    // halfway through; the redraw follows explicitly below.
    FABCSynRichEdit->DisableChangeEvent();
    FABCSynRichEdit->SetLinesText(AMakeText());
    FABCSynRichEdit->EnableChangeEvent();
    // Depends on the text just set, and has to be in place before the redraw.
    References_Current().bNewLocationForTitleBlockElement = FABCSynRichEdit->IsNewZvkFileVersion();
    Redraw(false);
    RecentFiles_CheckMenuItem(-1);

    if (FScorePanel && PageControlIsScore())
        FScorePanel->setFocus();
    Operation_SetEditMode(emStandard);
    SetupCaretPos(TrecZvk4CaretPos_Index::Create(0, false), true, false);
    // A fresh undo buffer keeps undo from leading back into the replaced document. The item added
    // next records the new document as its starting state.
    CreateUndoBuffer();
    UndoRedo_AddItem();
    // The new text exists in no file yet, so it counts as modified and has no file name. The
    // caption is updated after both.
    FABCSynRichEdit->MyUpdateModifiedStatus(true);
    FFileNameOpened.clear();
    UpdateFormCaption();
    SetLyricLockMode(0);
    ToolWindows_DocumentChanged();
}

bool TFormZvk4Main::Operation_CreateNewDoc_FromTitleAndABCText(const TrecZvk4SectionTitleBuffer& TitleBlock,
                                                               const QString& ABCText_SectionVoice,
                                                               const QString& ABCText_SectionLyric)
{
    if (!FABCSynRichEdit)
        return false;
    // The new document keeps the paper of the one it replaces.
    const TrecZvk4DocOptionsParam_Paper paper = DocOptions_Current().Param_Paper;
    // When the user cancels here, nothing has been changed yet.
    if (!QuerySave())
        return false;
    CreateNewDoc_FromText(
        [&]()
        {
            QString title = TitleBlock.ToABCText(false);
            // Drops one closing carriage return before the sections are joined: "A\rB\r" becomes
            // "A\rB".
            if (title.endsWith(QLatin1Char('\r')))
                title.chop(1);
            return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
                title, ABCText_SectionVoice, ABCText_SectionLyric);
        });
    // Comes last, because the new document has to exist before the kept paper can be applied to
    // it.
    _Operation_SetupPaper(paper, false, true);
    return true;
}

bool TFormZvk4Main::Operation_CreateNewDoc_FromTitleAndABCText_2(const QString& ASongTitle,
                                                                 const TrecZvk4KeySignature& AKey,
                                                                 const TrecZvk4Meter& AMeter, float ATempo,
                                                                 const QString& ABCText_SectionVoice,
                                                                 const QString& ABCText_SectionLyric)
{
    TrecZvk4SectionTitleBuffer title;
    title.InitializeFromTitleAndKeyAndMeterAndTempo(ASongTitle, AKey, AMeter, ATempo);
    return Operation_CreateNewDoc_FromTitleAndABCText(title, ABCText_SectionVoice, ABCText_SectionLyric);
}
