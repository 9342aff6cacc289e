#pragma once

// Attachments edited as whole ".Attachments" items of one kind (arcs, voltas, braces): the
// add, change and remove worker and its highlight form.

#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"

struct TrecZvk4WholeAttachmentKind
{
    TZvk4SymbolType SymbolType;
    bool (TrecZvk4SectionItem_Attachments::*IsKind)() const;
    // An add needs a note to anchor on.
    bool bAddOnNoteOnly;
};

// setAdd writes NewValue at ABasicIndex (its location becomes the symbol's absolute location);
// setChange writes NewValue over the whole item of the attach index, setRemove deletes it.
bool WholeAttachment_CanEdit(const TZvk4SimpleBuffer& ABuffer, const TrecZvk4WholeAttachmentKind& AKind,
                             TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                             TrecZvk4SectionItem_Attachments& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem);
// On the highlight: an add at its basic symbol (NewHighlight the added item), a change or a
// removal of the highlighted item of the kind (NewHighlight kept, cleared after a removal).
bool WholeAttachment_CanEdit_Highlight(const TZvk4SimpleBuffer& ABuffer, const TrecZvk4WholeAttachmentKind& AKind,
                                       TZvk4SymbolEditType AEditType, TrecZvk4SectionItem_Attachments& NewValue,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight);
