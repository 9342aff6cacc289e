// The drum-pitch favourites of the main window: 36 slots of drum characters the palette's
// Standard page shows as buttons, their demo contents, their file and the two commands that
// add a character through its dialog.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormZvk5InputDrumChar.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace
{

// Slot numbers count from 0, so with 36 slots 0 and 35 pass while -1 and 36 fail.
// FavoriteDrumPitch_GetItem and FavoriteDrumPitch_SetItem index the array only after this check.
bool ValidSlot(int AItemIndex)
{
    return AItemIndex >= 0 && AItemIndex < TFormZvk4Main::cFavoriteDrumPitchCount;
}

} // namespace

// The demo set goes in first and the file is laid over it. A missing or unreadable file therefore
// leaves the demo set standing, and a shorter file replaces only as many slots as it has lines.
void TFormZvk4Main::FavoriteDrumPitch_Init(bool bLoadFromFile)
{
    FavoriteDrumPitch_InitForDemo();
    if (bLoadFromFile)
        FavoriteDrumPitch_LoadFromFile();
}

// Clearing does not leave all slots empty: the first three get their standard characters back.
// They must be set after the loop, which would otherwise wipe them again.
void TFormZvk4Main::FavoriteDrumPitch_Clear()
{
    for (TrecFavoriteDrumPitchItem& item : FavoriteDrumPitchItemArray)
        item.InitializeToInvalid();
    FavoriteDrumPitchItemArray[0].InitializeToX();
    FavoriteDrumPitchItemArray[1].InitializeToSmallX();
    FavoriteDrumPitchItemArray[2].InitializeToStar();
}

// A bad index yields the X item and not an invalid one, so callers that draw or describe the
// result get a usable item.
TrecFavoriteDrumPitchItem TFormZvk4Main::FavoriteDrumPitch_GetItem(int AItemIndex) const
{
    if (ValidSlot(AItemIndex))
        return FavoriteDrumPitchItemArray[AItemIndex];
    TrecFavoriteDrumPitchItem item;
    item.InitializeToX();
    return item;
}

// A bad index is ignored without a report. The palette is not redrawn here, so a caller that wants
// the change seen must call FavoriteDrumPitch_UpdateButtonImages.
void TFormZvk4Main::FavoriteDrumPitch_SetItem(int AItemIndex, const TrecFavoriteDrumPitchItem& AItem)
{
    if (ValidSlot(AItemIndex))
        FavoriteDrumPitchItemArray[AItemIndex] = AItem;
}

void TFormZvk4Main::FavoriteDrumPitch_InitItem(int AItemIndex)
{
    TrecFavoriteDrumPitchItem item;
    item.InitializeToInvalid();
    FavoriteDrumPitch_SetItem(AItemIndex, item);
}

// The item goes into the first invalid slot, so gaps left by FavoriteDrumPitch_InitItem are filled
// before later slots. False means either an invalid item or no free slot. Duplicates are not
// looked for; callers check that beforehand.
bool TFormZvk4Main::FavoriteDrumPitch_AppendItem(const TrecFavoriteDrumPitchItem& AItem)
{
    if (AItem.IsInvalid())
        return false;
    for (TrecFavoriteDrumPitchItem& item : FavoriteDrumPitchItemArray)
        if (item.IsInvalid())
        {
            item = AItem;
            return true;
        }
    return false;
}

bool TFormZvk4Main::FavoriteDrumPitch_AppendItem_FromChar_External(const QString& AChar)
{
    TrecFavoriteDrumPitchItem item;
    item.InitializeToExternalChar(AChar);
    return FavoriteDrumPitch_AppendItem(item);
}

bool TFormZvk4Main::FavoriteDrumPitch_AppendItem_FromChar_Internal(const QString& AChar)
{
    TrecFavoriteDrumPitchItem item;
    item.InitializeToInternalChar(AChar);
    return FavoriteDrumPitch_AppendItem(item);
}

// Font flag and character must both match, so the same character code taken from the core font and
// from a text font counts as two favourites. Invalid slots are skipped, whatever pitch they still
// hold.
int TFormZvk4Main::FavoriteDrumPitch_IndexOf(const TrecZvk4DrumPitch& ADrumPitch) const
{
    for (int i = 0; i < cFavoriteDrumPitchCount; ++i)
    {
        const TrecFavoriteDrumPitchItem& item = FavoriteDrumPitchItemArray[i];
        if (item.bValid && item.DrumPitch.bUseCoreFont == ADrumPitch.bUseCoreFont &&
            item.DrumPitch.DrumChar == ADrumPitch.DrumChar)
            return i;
    }
    return -1;
}

// The second argument of Initiallize sets the font flag that FavoriteDrumPitch_IndexOf compares:
// false here, true in the internal variant.
bool TFormZvk4Main::FavoriteDrumPitch_ExistsChar_External(const QString& AChar) const
{
    TrecZvk4DrumPitch pitch;
    pitch.Initiallize(AChar, false);
    return FavoriteDrumPitch_IndexOf(pitch) != -1;
}

bool TFormZvk4Main::FavoriteDrumPitch_ExistsChar_Internal(const QString& AChar) const
{
    TrecZvk4DrumPitch pitch;
    pitch.Initiallize(AChar, true);
    return FavoriteDrumPitch_IndexOf(pitch) != -1;
}

QString TFormZvk4Main::FavoriteDrumPitch_GetHint(int AItemIndex)
{
    // The shown number starts at 1 and is padded to two digits: index 0 gives "#01: " and index 35
    // gives "#36: ". The item's hint is filled in last, so a percent sign inside it is not taken
    // for a placeholder.
    return QStringLiteral("#%1: %2")
        .arg(AItemIndex + 1, 2, 10, QLatin1Char('0'))
        .arg(FavoriteDrumPitch_GetItem(AItemIndex).GetHint());
}

void TFormZvk4Main::FavoriteDrumPitch_DrawSymbol_FromItemIndex(int ItemIndex, QImage& ABitmap, float AScale)
{
    const TrecFavoriteDrumPitchItem item = FavoriteDrumPitch_GetItem(ItemIndex);
    // An empty slot, a null bitmap or a music font not yet created leaves the bitmap as it was
    // passed in.
    if (ABitmap.isNull() || !gZvk4MusicFont || item.IsInvalid())
        return;
    TrecZvk4SymbolNote rec;
    rec.Initialize(item.ToPureNote());
    // Built (brought up to date) by the drawing, against its measuring device.
    const auto note = std::make_unique<TZvk4SymbolNote>(rec);
    // A note made outside a score has no colour yet: the page's.
    note->UpdateColorToDefault();
    DrawSymbolToBitmap_Centered(ABitmap, *note, note->Color(), AScale);
}

// Line i belongs to slot i. Lines beyond the last slot are dropped, and slots beyond the last line
// keep what they hold.
void TFormZvk4Main::FavoriteDrumPitch_LoadFromStrings(const QStringList& AStrings)
{
    const int count = std::min(int(AStrings.size()), int(cFavoriteDrumPitchCount));
    for (int i = 0; i < count; ++i)
    {
        TrecFavoriteDrumPitchItem item;
        // A line that cannot be read still takes up its slot, as an invalid item. Skipping it
        // would shift the following favourites onto other buttons.
        if (!item.FromText(AStrings[i]))
            item.InitializeToInvalid();
        FavoriteDrumPitchItemArray[i] = item;
    }
}

QString TFormZvk4Main::FavoriteDrumPitch_GetFileName()
{
    return GetDataRootFolder() + QStringLiteral("DrumPitches.txt");
}

// Nothing is cleared before reading, so when the file is absent or unreadable the present slots
// stay.
void TFormZvk4Main::FavoriteDrumPitch_LoadFromFile()
{
    const QString file = FavoriteDrumPitch_GetFileName();
    QStringList lines;
    if (QFileInfo::exists(file) && ABC_ReadFileLines(file, lines))
        FavoriteDrumPitch_LoadFromStrings(lines);
}

bool TFormZvk4Main::FavoriteDrumPitch_SaveToFile(bool bShowMessage)
{
    // Empty slots are written too, because FavoriteDrumPitch_LoadFromStrings tells the slot from
    // the position of the line.
    QStringList lines;
    for (const TrecFavoriteDrumPitchItem& item : FavoriteDrumPitchItemArray)
        lines << item.ToText();
    const QString file = FavoriteDrumPitch_GetFileName();
    if (ABC_WriteFileLines(file, lines))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("锣鼓经收藏夹保存失败，无法写入文件：\r\n%1").arg(QDir::toNativeSeparators(file)));
    return false;
}

// The three standard characters stay in front, and the document's drum characters follow from
// index 3 in the order of their first appearance. Without a model only those three remain.
void TFormZvk4Main::FavoriteDrumPitch_LoadFromCurrDoc()
{
    FavoriteDrumPitch_Clear();
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    for (int i = 0; i < model->Basic_GetCount(); ++i)
    {
        const TrecZvk4SymbolNote* note = model->Basic_IsNote(i) ? model->Basic_GetNoteRec(i) : nullptr;
        if (!note || !note->MainNote.MusicNote.Pitch.IsDrum())
            continue;
        TrecFavoriteDrumPitchItem item;
        // The item is first set up as a complete X entry and then given the note's pitch, so its
        // other fields are filled as well.
        item.InitializeToX();
        item.DrumPitch = note->MainNote.MusicNote.Pitch.DrumPitch;
        // A character already present is skipped and the scan goes on. Only a failed append, taken
        // as no slot left, ends it.
        if (FavoriteDrumPitch_IndexOf(item.DrumPitch) == -1 && !FavoriteDrumPitch_AppendItem(item))
            return;
    }
}

void TFormZvk4Main::FavoriteDrumPitch_InitForDemo()
{
    static const char* const cDemoLines[] = {
        "True, False, X, -1",    "True, False, x, -1",    "True, True, F523, -1",  "True, False, 冬, -1",
        "True, False, 大, -1",   "True, False, B, -1",    "True, False, T, -1",    "True, False, S, -1",
        "True, True, F256, -1",  "True, True, F259, -1",  "True, True, F25A, -1",  "True, True, F5CE, -1",
        "True, True, F5CF, -1",  "True, True, F5D0, -1",  "True, False, Am, -1",   "True, False, C7, -1",
    };
    // The 16 demo lines then overwrite the three standard characters and fill indexes 0 to 15.
    // Indexes 16 to 35 stay invalid from this call.
    FavoriteDrumPitch_Clear();
    QStringList lines;
    // The table holds characters outside ASCII, so the bytes are decoded as UTF-8.
    for (const char* line : cDemoLines)
        lines << QString::fromUtf8(line);
    FavoriteDrumPitch_LoadFromStrings(lines);
}

void TFormZvk4Main::FavoriteDrumPitch_UpdateButtonImages()
{
    // Without a palette window there is nothing to redraw, and the slots are still correct for a
    // later one.
    if (TZvk4FormFloatTool* tool = FloatToolForm())
        tool->UpdateStandardSymbolButtons_DrumPitch();
}

void TFormZvk4Main::FavoriteDrumPitch_ToggleSmallSizeButton()
{
    if (TZvk4FormFloatTool* tool = FloatToolForm())
        tool->ToggleSmallSizeButton_ForFavoriteDrumPitch();
}

bool TFormZvk4Main::Operation_AppendFavoriteDrumPitchItem_External_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
        return false;
    TrecFormInfo_InputDrumChar info;
    info.SetToDefault();
    // Both a cancelled dialog and a confirmed one that still holds the "none" value end the
    // command without a change.
    if (!::ExecuteInputDrumChar(info, this) || info.Value == TrecFormInfo_InputDrumChar::NoneValue())
        return false;
    // This check must come before the append, which would store the same character a second time.
    if (FavoriteDrumPitch_ExistsChar_External(info.Value))
    {
        ShowMessage(QStringLiteral("已经存在相同的锣鼓经字符！"));
        return false;
    }
    // This fails when all slots are taken; the command then ends without a message. The favourites
    // file is not written here, only the slots and the buttons change.
    if (!FavoriteDrumPitch_AppendItem_FromChar_External(info.Value))
        return false;
    FavoriteDrumPitch_UpdateButtonImages();
    return true;
}

bool TFormZvk4Main::Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
        return false;
    // A zero code stands for no choice, so it must be tested before it is turned into a string.
    const char16_t code = ChooseCoreFontDrumGlyph();
    if (code == 0)
        return false;
    const QString glyph(QChar{code});
    if (FavoriteDrumPitch_ExistsChar_Internal(glyph))
    {
        ShowMessage(QStringLiteral("已经存在相同的锣鼓经字符！"));
        return false;
    }
    if (!FavoriteDrumPitch_AppendItem_FromChar_Internal(glyph))
        return false;
    FavoriteDrumPitch_UpdateButtonImages();
    return true;
}
