/*
 * Offers ready-made measure-count texts from one static table. A menu is made from the table with
 * one action per entry, and a form row joins that menu to an edit and a button. Choosing an entry
 * runs the callback, which in the row replaces the edit's whole text.
 */
#include "dialogs/ZvkMeasureCountExamples.h"

#include "ui/ZvkDialogControls.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

const QList<TrecMeasureCountExample>& MeasureCountExamples()
{
    // Built on the first call and kept for the program's life, so callers may hold the reference.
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
        // The handler keeps its own copies of AWrite and the text, so the caller's function may go
        // away. With the menu as context, the connection ends when the menu is destroyed.
        QObject::connect(menu->addAction(example.Caption), &QAction::triggered, menu, [AWrite, text] { AWrite(text); });
    }
    return menu;
}

TrecMeasureCountRow MeasureCountExamples_AddRow(QWidget* AForm, QBoxLayout* ALayout)
{
    TrecMeasureCountRow row;
    auto* layout = new QHBoxLayout;
    row.Edit = new QLineEdit(AForm);
    row.Edit->setObjectName(QStringLiteral("ledMeasureCount"));
    // The sample is measured in the edit's own font, with 16 pixels on top; this is only a
    // minimum, since the stretch of 1 below lets the edit grow.
    row.Edit->setMinimumWidth(row.Edit->fontMetrics().horizontalAdvance(QStringLiteral("5, 5, 5, 5, 5, 5, 5, 5, 6")) +
                              16);
    row.Button = new QToolButton(AForm);
    row.Button->setObjectName(QStringLiteral("sbtnExamplesForMeasureCount"));
    row.Button->setText(QStringLiteral("..."));
    QLineEdit* edit = row.Edit;
    // The handler holds a bare pointer to the edit. Both belong to AForm, so the edit must not be
    // deleted alone while the menu can still be used.
    row.Menu = MeasureCountExamples_MakeMenu(AForm, [edit](const QString& AText) { edit->setText(AText); });
    QToolButton* button = row.Button;
    QMenu* menu = row.Menu;
    QObject::connect(button, &QToolButton::clicked, menu,
                     [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    layout->addWidget(MakeLabelFor(AForm, row.Edit, QStringLiteral("每行小节数量：")));
    layout->addWidget(row.Edit, 1);
    layout->addWidget(row.Button);
    ALayout->addLayout(layout);
    return row;
}
