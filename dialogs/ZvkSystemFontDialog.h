#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The system font dialog's font and text colour.
struct TrecZvk4SystemFontDialogInfo
{
    QFont Font;
    QColor Color = Qt::black;
};

// The system font dialog on AInfo's font, scalable fonts only; true on OK with the font chosen.
// Tests answer it through the dialog seam as "QFontDialog".
bool ExecuteSystemFontDialog(TrecZvk4SystemFontDialogInfo& AInfo, QWidget* AParent = nullptr);
