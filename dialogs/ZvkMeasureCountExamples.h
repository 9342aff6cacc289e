#pragma once

// The examples of measure counts per line that the reformat and parts-to-score dialogs offer
// beside their "每行小节数量：" edit.

#include <QList>
#include <QString>

#include <functional>

class QMenu;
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
