#pragma once

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "abcscanner/TQXRange.h"

#include <QList>
#include <QString>

// Blanks around the texts that edits put into or take out of the ".Voice" section, so that the
// symbols of a line stay one blank apart and the section reads without unread pieces.

// AText put in place of ARange of ADocText. Blanks at either end of AText ask for a separator
// on that side: one blank is written only where a symbol character stands there, none beside
// a blank or a line end. A line break at the end of AText (blanks around it dropped) ends the
// new text; an unpadded text (a note) goes in unchanged.
QString VoiceText_FitToPlace(const QString& ADocText, const TQXRange& ARange, const QString& AText);

// One deletion per range of ADocText, appended to AItems. Ranges with only blanks between them
// on one line go as one. A deletion that would leave two blanks together, or a blank at a line
// end or start, takes that blank too; one that empties its line takes the line break.
void VoiceText_AddDeletions(const QString& ADocText, QList<TQXRange> ARanges, TZvk4ABCTextReplaceItems& AItems);
