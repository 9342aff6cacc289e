#pragma once

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_EditNote_Advanced
{
    // The note's code as typed.
    QString ABCText;
};

// The whole code of one note typed in one field, with examples of the notation. OK is refused
// with a message while the field does not read as one note. True on OK with the code read back.
bool ExecuteEditNote_Advanced(TrecZvk4FormInfo_EditNote_Advanced& AInfo, QWidget* AParent);
