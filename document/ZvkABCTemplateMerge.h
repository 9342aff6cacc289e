#pragma once

#include "document/TrecZvk4ABCTextReplaceItem.h"

#include <QStringList>

class TZvk4ABCBuffer;

// Taking a template's settings into a document: the items of the template's ".Options" and
// ".Fonts" sections replace the document's, and the template's title "LinePos" line replaces
// the document's (the document's title texts stay). A section the document lacks is made
// before the first section that follows it; every other byte of the document stays.
// AItems are the replacements against ABuffer's text; false when the document has these
// settings already.
bool ABC_TemplateMerge_GetReplaceItems(const TZvk4ABCBuffer& ABuffer, const QStringList& ATemplateLines,
                                       TZvk4ABCTextReplaceItems& AItems);
