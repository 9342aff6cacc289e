#pragma once

#include <QStringList>

// Tidies a finished line list in place: every line of a multi-line entry becomes its own
// entry, empty lines go (lines of blanks stay), and within each note the children come in
// the order the schema demands: pitch, duration, tie, voice, type, beam, notations.
void XmlWrite_ReorderNoteElements(QStringList& AList);
