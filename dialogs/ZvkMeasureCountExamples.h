#pragma once

// The examples of measure counts per line that the reformat and parts-to-score dialogs offer
// beside their "每行小节数量：" edit.

#include <QList>
#include <QString>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

struct TrecMeasureCountExample
{
    QString Caption;
    QString Text;
};

// The fourteen examples in menu order.
const QList<TrecMeasureCountExample>& MeasureCountExamples();

// A menu of the examples; choosing one hands its text to AWrite.
QMenu* MeasureCountExamples_MakeMenu(QWidget* AParent, const std::function<void(const QString&)>& AWrite);

// The row "每行小节数量：" added to ALayout: the edit (ledMeasureCount), wide enough for a list of
// about nine lines, and the "..." button (sbtnExamplesForMeasureCount) that drops the examples
// menu down below it.
struct TrecMeasureCountRow
{
    QLineEdit* Edit = nullptr;
    QToolButton* Button = nullptr;
    QMenu* Menu = nullptr;
};
TrecMeasureCountRow MeasureCountExamples_AddRow(QWidget* AForm, QBoxLayout* ALayout);
