#include "dialogs/ZvkMeasureCountExamples.h"

#include <QAction>
#include <QMenu>

const QList<TrecMeasureCountExample>& MeasureCountExamples()
{
    static const QList<TrecMeasureCountExample> examples = []
    {
        QList<TrecMeasureCountExample> list;
        for (int n = 1; n <= 10; ++n)
            list.append({QStringLiteral("每行%1个小节").arg(n), QString::number(n)});
        list.append({QStringLiteral("第1行4个小节，以后每行3个小节"), QStringLiteral("4 3")});
        list.append({QStringLiteral("第1行4个小节，第2行3个小节，以后每行4个小节"), QStringLiteral("4 3 4")});
        list.append({QStringLiteral("每行5个小节持续8行，以后每行6个小节"), QStringLiteral("5x8 6")});
        list.append({QStringLiteral("各行分别是3,4,5,4,2个小节"), QStringLiteral("3 4 5 4 2")});
        return list;
    }();
    return examples;
}

QMenu* MeasureCountExamples_MakeMenu(QWidget* AParent, const std::function<void(const QString&)>& AWrite)
{
    auto* menu = new QMenu(AParent);
    menu->setObjectName(QStringLiteral("pmExamplesForMeasureCount"));
    for (const TrecMeasureCountExample& example : MeasureCountExamples())
    {
        const QString text = example.Text;
        QObject::connect(menu->addAction(example.Caption), &QAction::triggered, menu, [AWrite, text] { AWrite(text); });
    }
    return menu;
}
