#pragma once

// The batch attachment window's operations on the chosen kinds of attachments, and the ".Voice"
// section written anew one score line per text line.

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "foundation/TrecZvk5AttachmentsOperation.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QList>
#include <QString>

#include <functional>

struct TrecZvk4SectionItem_Attachments;

// The attach indices of the operation's kinds: wholly inside its area (area mode) or hung on the
// selection's basic symbols; one per ".Attachments" item.
QList<int> AttachmentsOperation_GetAttachIndexArray(const TZvk4SimpleBuffer& M,
                                                   const TrecZvk5AttachmentsOperation& AOperation);
// The replacements of one batch operation over those attachments: deletions, offsets moved by
// AMoveStep digit sizes or set, scales (texts, extend symbols, marks and temporary voices),
// colours (0 the automatic colour) and the vertical alignment of each line's symbols to their
// top, middle or bottom. The copy to the clipboard gives none. False when nothing changes.
bool AttachmentsOperation_CanExecute(const TZvk4SimpleBuffer& M, const TrecZvk5AttachmentsOperation& AOperation,
                                     float AMoveStep, TZvk4ABCTextReplaceItems& TextReplaceItems);
// The item of the attach index written with AChange applied to a copy; refused when AChange
// refuses or the text stays the same.
bool Attachments_CanRewriteItem(const TZvk4SimpleBuffer& M, int AAttachIndex,
                                const std::function<bool(TrecZvk4SectionItem_Attachments&)>& AChange,
                                TrecZvk4ABCTextReplaceItem& TextReplaceItem);
// The new ".Voice" text: a note whose underline joins the next note runs on without a blank,
// every other symbol is followed by one; each line ends with a blank and a CR, the section with
// two more CRs.
QString ReformatVoiceSection_GetNewABCText(const TZvk4SimpleBuffer& M);
