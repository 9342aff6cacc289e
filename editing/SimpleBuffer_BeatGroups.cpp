#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TrecZvk4DVGroupItem.h"

bool TZvk4SimpleBuffer::CanToggleOrSetDVGroup_Range(const TQXRange& ABasicIndexRange, bool bSetDVGroup,
                                                    bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                    const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(ABasicIndexRange);
    Q_UNUSED(bSetDVGroup);
    Q_UNUSED(bAllNotesMustBe4th);
    Q_UNUSED(bStartAtFullBeat);
    Q_UNUSED(NewDVGroupItemForSet);
    TextReplaceItems.clear();
    return false;
}

bool TZvk4SimpleBuffer::CanSetDVGroup_Range(const TQXRange& ABasicIndexRange, const TrecZvk4DVGroupItem& NewDVGroupItem,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(ABasicIndexRange);
    Q_UNUSED(NewDVGroupItem);
    TextReplaceItems.clear();
    return false;
}

bool TZvk4SimpleBuffer::CanToggleDVGroup_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection, bool& bBarlineInsertted) const
{
    Q_UNUSED(NewSelection);
    TextReplaceItems.clear();
    bBarlineInsertted = false;
    return false;
}

bool TZvk4SimpleBuffer::CanToggleDVGroup_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    return false;
}

bool TZvk4SimpleBuffer::CanSetDVGroup_CaretOrSelection(const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                       TrecZvk4Selection& NewSelection) const
{
    Q_UNUSED(NewDVGroupItemForSet);
    Q_UNUSED(NewSelection);
    TextReplaceItems.clear();
    return false;
}

QStringList TZvk4SimpleBuffer::GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                          bool bStartAtFullBeat,
                                                                          QList<int>& DVGroupItems) const
{
    Q_UNUSED(bAllNotesMustBe4th);
    Q_UNUSED(bStartAtFullBeat);
    DVGroupItems.clear();
    return {};
}
