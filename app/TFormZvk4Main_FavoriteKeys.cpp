// The symbol favourites: 36 ".Attachments" items bound to keys, four groups of them in files
// below the data root, drawn on the palette's buttons and put onto the highlighted symbol.

#include "app/TFormZvk4Main.h"

#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TZvk4EditMode.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// The range is 0 up to cCount - 1. The item getter returns a default item for anything else and
// the setters return false, so the -1 of a failed key search can be passed straight to them.
bool ItemIndexIsValid(int AItemIndex)
{
    return AItemIndex >= 0 && AItemIndex < TrecZvk4FavoriteKeyItem::cCount;
}
} // namespace

// --- the slots ---------------------------------------------------------------------------------

void TFormZvk4Main::FavoriteKey_Init(bool bLoadFromFile)
{
    // The group must be set before loading, because FavoriteKey_GetFileName builds the file name
    // from it.
    FFavoriteKeyGroup = 0;
    FavoriteKey_Clear();
    if (bLoadFromFile)
        FavoriteKey_LoadFromFile();
}

// Each slot gets its key code back from its position and loses its text. Loading depends on this,
// since it finds the slot for a line by searching these key codes.
void TFormZvk4Main::FavoriteKey_Clear()
{
    for (int i = 0; i < TrecZvk4FavoriteKeyItem::cCount; ++i)
    {
        FavoriteKeyItemArray[i].KeyCode = TrecZvk4FavoriteKeyItem::KeyCodeOfItemIndex(i);
        FavoriteKeyItemArray[i].ABCText.clear();
    }
}

// A slot is emptied by giving it an empty text; its key code stays, so the key can be filled
// again.
bool TFormZvk4Main::FavoriteKey_ClearItem(int AItemIndex)
{
    if (!FavoriteKey_SetABCText(AItemIndex, QString()))
        return false;
    FavoriteKey_UpdateButtonImages();
    return true;
}

// A bad index gives a default item, which the other getters and FavoriteKey_ItemIsEmpty then read
// as if it were a slot. They need no range check of their own.
TrecZvk4FavoriteKeyItem TFormZvk4Main::FavoriteKey_GetItemFromItemIndex(int AItemIndex) const
{
    if (!ItemIndexIsValid(AItemIndex))
        return {};
    return FavoriteKeyItemArray[AItemIndex];
}

// This replaces the key code together with the text. An item should therefore carry the code of
// the slot it goes to, as FavoriteKey_CreateItemFromAttachIndex arranges; otherwise key lookups
// would find the wrong slot.
bool TFormZvk4Main::FavoriteKey_SetItem(int AItemIndex, const TrecZvk4FavoriteKeyItem& AItem)
{
    if (!ItemIndexIsValid(AItemIndex))
        return false;
    FavoriteKeyItemArray[AItemIndex] = AItem;
    return true;
}

bool TFormZvk4Main::FavoriteKey_SetABCText(int AItemIndex, const QString& AABCText)
{
    if (!ItemIndexIsValid(AItemIndex))
        return false;
    FavoriteKeyItemArray[AItemIndex].ABCText = AABCText;
    return true;
}

// An unknown key becomes index -1, which FavoriteKey_SetABCText rejects, so the result is false
// and no slot changes.
bool TFormZvk4Main::FavoriteKey_SetABCText_FromKeyCode(int AKeyCode, const QString& AABCText)
{
    return FavoriteKey_SetABCText(FavoriteKey_GetItemIndexFromKeyCode(AKeyCode), AABCText);
}

int TFormZvk4Main::FavoriteKey_GetItemIndexFromKeyCode(int AKeyCode) const
{
    // Negative codes are turned away before the search, so they cannot match a slot whatever code
    // it holds.
    if (AKeyCode < 0)
        return -1;
    for (int i = 0; i < TrecZvk4FavoriteKeyItem::cCount; ++i)
        if (FavoriteKeyItemArray[i].KeyCode == AKeyCode)
            return i;
    return -1;
}

int TFormZvk4Main::FavoriteKey_GetKeyCodeFromItemIndex(int AItemIndex) const
{
    return FavoriteKey_GetItemFromItemIndex(AItemIndex).KeyCode;
}

QString TFormZvk4Main::FavoriteKey_GetKeyNameFromItemIndex(int AItemIndex)
{
    return FavoriteKey_GetItemFromItemIndex(AItemIndex).KeyName();
}

QString TFormZvk4Main::FavoriteKey_GetABCTextFromItemIndex(int AItemIndex) const
{
    return FavoriteKey_GetItemFromItemIndex(AItemIndex).ABCText;
}

// The name is not stored with the favourite: the text is parsed into a temporary symbol, asked for
// its type name and thrown away. An empty slot gives an empty string.
QString TFormZvk4Main::FavoriteKey_GetSymbolNameFromItemIndex(int AItemIndex)
{
    if (FavoriteKey_ItemIsEmpty(AItemIndex))
        return {};
    const std::unique_ptr<TZvk4Symbol> symbol =
        _CreateAttachmentsSymbol_FromABCText(FavoriteKey_GetABCTextFromItemIndex(AItemIndex));
    return TZvk4SimpleBuffer::GetSymbolTypeName_FromSymbol(symbol.get());
}

bool TFormZvk4Main::FavoriteKey_ItemIsEmpty(int AItemIndex) const
{
    return FavoriteKey_GetItemFromItemIndex(AItemIndex).IsInvalid();
}

int TFormZvk4Main::FavoriteKey_GetFirstEmptyItemIndex() const
{
    for (int i = 0; i < TrecZvk4FavoriteKeyItem::cCount; ++i)
        if (FavoriteKeyItemArray[i].IsInvalid())
            return i;
    return -1;
}

// This only builds the item; no slot is written. AItemIndex supplies nothing but the key code, and
// the text is copied out of the score. Each failure returns the untouched default item, which
// callers detect with IsInvalid.
TrecZvk4FavoriteKeyItem TFormZvk4Main::FavoriteKey_CreateItemFromAttachIndex(int AItemIndex, int AAttachments) const
{
    TrecZvk4FavoriteKeyItem item;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (AItemIndex < 0 || !model || !model->Attach_CheckIndex(AAttachments)
        || !model->Attach_IsAttachments(AAttachments))
        return item;
    const TQXRange range = model->GetABCTextRangeFromAttachIndex(AAttachments, TGPPointF(0.0f, 0.0f));
    // Without a text range in the document there is nothing to store, so the key code is not set
    // either.
    if (range.IsInvalidOrEmpty())
        return item;
    item.KeyCode = FavoriteKey_GetKeyCodeFromItemIndex(AItemIndex);
    item.ABCText = model->GetABCText(range).trimmed();
    return item;
}

// The buttons are redrawn only after the slot was really written. An index past the last slot is
// stopped by FavoriteKey_SetItem.
bool TFormZvk4Main::FavoriteKey_CopyAttachmentsSymbol(int AItemIndex, int AAttachments)
{
    const TrecZvk4FavoriteKeyItem item = FavoriteKey_CreateItemFromAttachIndex(AItemIndex, AAttachments);
    if (item.IsInvalid() || !FavoriteKey_SetItem(AItemIndex, item))
        return false;
    FavoriteKey_UpdateButtonImages();
    return true;
}

// Symbols are compared, not texts, so two entries that differ only in placement can count as the
// same one. Every filled slot is parsed again on each call.
bool TFormZvk4Main::FavoriteKey_ExistsItemWithSameSymbol(const TrecZvk4FavoriteKeyItem& AItem) const
{
    for (const TrecZvk4FavoriteKeyItem& item : FavoriteKeyItemArray)
        if (!item.IsInvalid() && _FavoriteKey_SymbolIsSame(item.ABCText, AItem.ABCText))
            return true;
    return false;
}

// --- files, groups, demo -----------------------------------------------------------------------

void TFormZvk4Main::FavoriteKey_LoadFromStrings(const QStringList& AStrings)
{
    // A line finds its slot by its key, so the order of lines does not matter and a later line for
    // the same key wins. Unreadable lines and unknown keys are skipped. Slots that no line names
    // keep their text, which is why the callers in this file clear first.
    for (const QString& line : AStrings)
    {
        TrecZvk4FavoriteKeyItem item;
        if (item.FromLine(line))
            FavoriteKey_SetABCText_FromKeyCode(item.KeyCode, item.ABCText);
    }
}

void TFormZvk4Main::FavoriteKey_LoadFromFile()
{
    // Clearing comes before the file is looked for, so a group whose file does not exist yet shows
    // up empty and not with the previous group's symbols.
    FavoriteKey_Clear();
    const QString file = FavoriteKey_GetFileName();
    QStringList lines;
    if (QFileInfo::exists(file) && ABC_ReadFileLines(file, lines))
        FavoriteKey_LoadFromStrings(lines);
}

// The file of the group in FFavoriteKeyGroup is written, with one line for every slot, empty ones
// included. Failure is only returned, which FavoriteKey_LoadFromGroup needs because it saves in
// passing.
bool TFormZvk4Main::FavoriteKey_SaveToFile_Silently()
{
    QStringList lines;
    for (const TrecZvk4FavoriteKeyItem& item : FavoriteKeyItemArray)
        lines << item.ToLine();
    return ABC_WriteFileLines(FavoriteKey_GetFileName(), lines);
}

void TFormZvk4Main::FavoriteKey_SaveToFile()
{
    if (!FavoriteKey_SaveToFile_Silently())
        ShowMessage(QStringLiteral("符号收藏夹保存失败！\r\n\r\n文件：%1")
                        .arg(QDir::toNativeSeparators(FavoriteKey_GetFileName())));
}

void TFormZvk4Main::FavoriteKey_LoadFromCurrDoc()
{
    FavoriteKey_Clear();
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    // This is both the next slot to fill and the number filled so far. It moves on only after a
    // symbol was stored, so skipped ones leave no gaps.
    int next = 0;
    // The score is walked once per type: all of the often-used attachments get their slots first
    // and the extended ones share what is left. Other attachment types are not collected.
    for (const TZvk4SymbolType type : {sbstAttachOften, sbstAttachExtend})
        for (int i = 0; i < model->Attach_GetCount() && next < TrecZvk4FavoriteKeyItem::cCount; ++i)
        {
            if (model->Attach_GetSymbolType(i) != type)
                continue;
            const TrecZvk4FavoriteKeyItem item = FavoriteKey_CreateItemFromAttachIndex(next, i);
            // Attachments without text and symbols already collected are passed over; the same
            // slot is then tried with the next attachment.
            if (item.IsInvalid() || FavoriteKey_ExistsItemWithSameSymbol(item))
                continue;
            FavoriteKey_SetItem(next, item);
            ++next;
        }
}

QStringList TFormZvk4Main::FavoriteKey_DemoLines()
{
    // There is one line for each of the 36 keys, in keyboard order: the digits 1 to 0, then Q to
    // P, A to L and Z to M. Keys with nothing after the equals sign leave their slots empty.
    return {
        QStringLiteral("1=Extend@7,2(0.00,-2.50) = {\\xF30A}"),
        QStringLiteral("2=Extend@7,3(0.00,-2.50) = {\\xF30B}"),
        QStringLiteral("3=Extend@7,4(0.00,-2.50) = {\\xF30C}"),
        QStringLiteral("4=Extend@7,5(0.00,-2.50) = {\\xF30D}"),
        QStringLiteral("5=Extend@7,6(0.00,-2.50) = {\\xF30E}"),
        QStringLiteral("6=Extend@8,1(0.00,-3.50) = {\\xF304}"),
        QStringLiteral("7=Extend@8,2(0.00,-3.50) = {\\xF305}"),
        QStringLiteral("8=Extend@8,3(0.00,-2.50) = {\\xF508}"),
        QStringLiteral("9=Extend@8,5(0.00,-2.50) = {\\xF509}"),
        QStringLiteral("0=Extend@9,1(0.00,-2.50) = {\\xF50D}"),
        QStringLiteral("Q=Extend@9,2(0.00,-2.50) = {\\xF50E}"),
        QStringLiteral("W=Extend@9,3(0.00,-2.50) = {\\xF52C}"),
        QStringLiteral("E=Extend@10,1(0.00,-2.50) = {\\xF52F}"),
        QStringLiteral("R=Extend@6,2(0.00,-2.50) = {\\xF300}"),
        QStringLiteral("T=Extend@6,3(0.00,-2.50) = {\\xF301}"),
        QStringLiteral("Y=Extend@6,4(0.00,-2.50) = {\\xF302}"),
        QStringLiteral("U=Extend@6,3(0.00,-2.50) = {\\xF301}"),
        QStringLiteral("I="),
        QStringLiteral("O=Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True"),
        QStringLiteral("P=Often@2,2(0.00,-1.70) = RenYiYanChang, {}, [], $FF000000, True"),
        QStringLiteral("A=Often@2,4(0.00,-1.70) = ZhongYin, {}, [], $FF000000, True"),
        QStringLiteral("S=Often@3,1(0.00,-1.70) = Force-mf, {}, [], $FF000000, True"),
        QStringLiteral("D=Often@3,2(0.00,2.00) = Force-mf, {}, [], $FF000000, True"),
        QStringLiteral("F=Often@3,3(-0.07,-1.64) = Force-mf, {0.70, 0.70}, [], $FFFF00FF, False"),
        QStringLiteral("G=Text@3,5(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False"),
        QStringLiteral("H=Text@3,6(0.66,1.53) = AttachText1, 原速, {0.70, 0.70, False, False, Rotate-30}, [], "
                       "$FF000000, True, False"),
        QStringLiteral("J=Dynamic@4,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True"),
        QStringLiteral("K=Dynamic@4,2(0.50,1.34) = 15.00, True, False, False, $FF000000, True"),
        QStringLiteral("L="),
        QStringLiteral("Z="),
        QStringLiteral("X=Text@5,2(0.00,-2.00) = AttachText1, {cnn:[o5][7]}, {}, [], $FF000000, True, False"),
        QStringLiteral("C=Text@5,4(0.00,-2.00) = AttachText1, {cnn:[frame1]bBm}, {0.80, 0.80, False, False, "
                       "Rotate0}, [], $FFFF0000, False, False"),
        QStringLiteral("V="),
        QStringLiteral("B="),
        QStringLiteral("N="),
        QStringLiteral("M="),
    };
}

void TFormZvk4Main::FavoriteKey_InitForDemo()
{
    // Keys without a symbol in the demo lines would keep their old text if the slots were not
    // cleared here.
    FavoriteKey_Clear();
    FavoriteKey_LoadFromStrings(FavoriteKey_DemoLines());
}

void TFormZvk4Main::FavoriteKey_SetGroup(int Value)
{
    // Groups run from 0 to 3. Anything else, such as -1 or 4, selects group 0 and is not an error.
    FFavoriteKeyGroup = Value >= 0 && Value <= 3 ? Value : 0;
}

void TFormZvk4Main::FavoriteKey_LoadFromGroup(int AGroup)
{
    // What was added to the group shown is kept before another one replaces it.
    const int before = FFavoriteKeyGroup;
    // The requested group is put in range before the comparison below. Asking for group 7 while
    // group 0 is shown therefore counts as no change, and nothing is saved.
    FavoriteKey_SetGroup(AGroup);
    if (FFavoriteKeyGroup != before)
    {
        const int group = FFavoriteKeyGroup;
        // Saving takes its file name from the member, so the old group is put back just for the
        // save. Without this the old symbols would overwrite the new group's file.
        FFavoriteKeyGroup = before;
        FavoriteKey_SaveToFile_Silently();
        FFavoriteKeyGroup = group;
    }
    // This also runs when the group did not change; the slots then return to what its file holds.
    FavoriteKey_LoadFromFile();
    FavoriteKey_UpdateButtonImages();
}

QString TFormZvk4Main::FavoriteKey_GetFileName() const
{
    return FavoriteKey_GetFileName(FFavoriteKeyGroup);
}

// Group 0, and any number out of range, uses FavoriteKeys.txt. The others carry their number plus
// one: group 1 is FavoriteKeys2.txt and group 3 is FavoriteKeys4.txt.
QString TFormZvk4Main::FavoriteKey_GetFileName(int AGroup)
{
    const QString name = QStringLiteral("FavoriteKeys");
    return GetDataRootFolder()
           + (AGroup >= 1 && AGroup <= 3 ? QStringLiteral("%1%2.txt").arg(name).arg(AGroup + 1)
                                         : QStringLiteral("%1.txt").arg(name));
}

// --- the palette -------------------------------------------------------------------------------

void TFormZvk4Main::FavoriteKey_UpdateButtonImages()
{
    if (FFloatToolForm)
        FFloatToolForm->UpdateExtendSymbolButtons_FavoriteKeys();
}

void TFormZvk4Main::FavoriteKey_ToggleSmallSizeButton()
{
    if (FFloatToolForm)
        FFloatToolForm->ToggleSmallSizeButton_ForFavoriteKeys();
}

void TFormZvk4Main::FavoriteKey_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale)
{
    // An empty slot, a bad index or a text that does not parse ends in no symbol, and the bitmap
    // is left alone.
    _DrawSymbol_FromABCText(FavoriteKey_GetABCTextFromItemIndex(AItemIndex), ABitmap, AScale);
}

// --- commands ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_FavoriteKey_AddItem_FromHighlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Favourites are taken only in the extend mode and only when the highlight is on attachments,
    // since its attach index is read right after this.
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsAttachments())
        return false;
    const int slot = FavoriteKey_GetFirstEmptyItemIndex();
    // When no slot is empty the search gives -1 and the command ends before anything is copied.
    return slot >= 0 && FavoriteKey_CopyAttachmentsSymbol(slot, model->Highlight_GetAttachIndex());
}

bool TFormZvk4Main::Operation_FavoriteKey_SetItem_FromHighlight(int AItemIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsAttachments())
        return false;
    // The given slot is overwritten even if it is in use, unlike the add command, which looks for
    // an empty one.
    return FavoriteKey_CopyAttachmentsSymbol(AItemIndex, model->Highlight_GetAttachIndex());
}

bool TFormZvk4Main::Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(int AKeyCode)
{
    const int slot = FavoriteKey_GetItemIndexFromKeyCode(AKeyCode);
    return slot >= 0 && Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(slot);
}

bool TFormZvk4Main::Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(int AItemIndex)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // An active selection blocks the command: its target is the single highlighted symbol.
    if (!model || !EditMode_IsExtend(FEditMode) || FavoriteKey_ItemIsEmpty(AItemIndex) || !model->Selection_IsEmpty())
        return false;
    const TrecZvk4SectionItem_Attachments item =
        _GetAttachmentsSectionItem_FromABCText(FavoriteKey_GetABCTextFromItemIndex(AItemIndex));
    if (item.IsInvalid())
        return false;
    // The item is attached to a basic symbol. If an attachment is highlighted, the basic symbol it
    // belongs to becomes the target; with any other highlight the index stays -1 and the command
    // gives up.
    int basic = -1;
    if (model->Highlight_IsBasic())
        basic = model->Highlight_GetBasicIndex();
    else if (model->Highlight_IsAttachments())
        basic = model->GetBasicIndexOfHighlight();
    if (basic < 0)
        return false;
    // The paste of one basic symbol's attachments, given this one item; the user's record of
    // copied attachments is back before the edit is applied (and its undo step taken).
    TZvk4ABCTextReplaceItems items;
    {
        // This is a reference, so the changes below act on the model's own record, while the next
        // line makes the copy that brings it back.
        auto& record = model->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
        const auto kept = record;
        record.Clear();
        record.AddItem(item);
        // The check reads the borrowed record and also fills the list of text replacements. These
        // are applied after the block, when the record is no longer needed.
        const bool bPasted = model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(basic, items);
        // The record is restored before the result is looked at, so a refused paste does not lose
        // the user's copied attachments either.
        record = kept;
        if (!bPasted)
            return false;
    }
    // The highlight is copied before the text changes, so the edit is given the position from
    // before it.
    const TrecZvk4Highlight highlight = model->Highlight_Get();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_FavoriteKey_AddSymbol_FromItemIndex(int AItemIndex)
{
    return Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromItemIndex(AItemIndex);
}

// --- symbols from text -------------------------------------------------------------------------

TrecZvk4SectionItem_Attachments TFormZvk4Main::_GetAttachmentsSectionItem_FromABCText(const QString& ABCText)
{
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    int endPos = -1;
    // Every failure is turned into an invalid item, so callers need to test only IsInvalid. The
    // end position is not looked at: text after the first item does not make the parse fail.
    if (ABCText.isEmpty() || !ABC_SectionAttachments_ParseItem(ABCText, TQXRange(0, int(ABCText.size())), read, endPos))
        read.Value.SetToInvalid();
    return read.Value;
}

// The caller owns the new symbol and must expect null, which is the answer for text that gives no
// valid item.
std::unique_ptr<TZvk4Symbol> TFormZvk4Main::_CreateAttachmentsSymbol_FromABCText(const QString& ABCText)
{
    const TrecZvk4SectionItem_Attachments item = _GetAttachmentsSectionItem_FromABCText(ABCText);
    if (item.IsInvalid())
        return nullptr;
    return TZvk4SimpleBuffer::CreateAttachSymbol_FromSectionItem(item);
}

void TFormZvk4Main::_DrawSymbol_FromABCText(const QString& ABCText, QImage& ABitmap, float AScale)
{
    const std::unique_ptr<TZvk4Symbol> symbol = _CreateAttachmentsSymbol_FromABCText(ABCText);
    if (symbol)
        DrawSymbolToBitmap_Centered(ABitmap, *symbol, symbol->Color(), AScale);
}

bool TFormZvk4Main::_FavoriteKey_SymbolIsSame(const QString& ABCText1, const QString& ABCText2)
{
    const std::unique_ptr<TZvk4Symbol> a = _CreateAttachmentsSymbol_FromABCText(ABCText1);
    const std::unique_ptr<TZvk4Symbol> b = _CreateAttachmentsSymbol_FromABCText(ABCText2);
    // A text that gives no symbol equals nothing, not even itself. Past this point both types are
    // the same, which the casts below rely on.
    if (!a || !b || a->SymbolType() != b->SymbolType())
        return false;
    switch (a->SymbolType())
    {
    case sbstAttachOften:
        return static_cast<const TZvk4SymbolAttachOften&>(*a).ItemType()
               == static_cast<const TZvk4SymbolAttachOften&>(*b).ItemType();
    case sbstAttachExtend:
    {
        char16_t charA = 0;
        char16_t charB = 0;
        // Extended attachments match only if each consists of a single character and the
        // characters agree. In the demo lines T and U both hold \xF301 and match, while 1 and 2
        // differ. Symbols with more than one character count as different.
        return static_cast<const TZvk4SymbolAttachExtend&>(*a).Rec().IsSingleChar(charA)
               && static_cast<const TZvk4SymbolAttachExtend&>(*b).Rec().IsSingleChar(charB) && charA == charB;
    }
    // For the remaining types an equal type is enough; their contents are not compared.
    // FavoriteKey_LoadFromCurrDoc does not get here, as it collects only the two types above.
    default: return true;
    }
}
