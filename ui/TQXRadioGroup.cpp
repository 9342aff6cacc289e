/*
 * Lays out radio buttons in a grid and uses the button group's ids as item indexes. SetItems
 * assigns the ids 0, 1, 2 and so on, and ItemIndex, SetItemIndex and Button rely on them. User
 * clicks travel from the button group straight to Clicked.
 */
#include "ui/TQXRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include <vector>

TQXRadioGroup::TQXRadioGroup(QWidget* AParent, const QString& AName, const QString& ACaption,
                             const QStringList& AItems, int AColumns, const QRect& AGeometry)
    : QGroupBox(ACaption, AParent), FGroup(new QButtonGroup(this)), FColumns(std::max(1, AColumns))
{
    setObjectName(AName);
    setGeometry(AGeometry);
    auto* grid = new QGridLayout(this);
    for (int c = 0; c < FColumns; ++c)
        grid->setColumnStretch(c, 1);
    connect(FGroup, &QButtonGroup::idClicked, this, &TQXRadioGroup::Clicked);
    SetItems(AItems);
}

int TQXRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TQXRadioGroup::SetItemIndex(int AIndex)
{
    // Both the group and its buttons are blocked, since setChecked from code still makes them emit
    // toggled signals.
    const QSignalBlocker blocker(FGroup);
    const QList<QAbstractButton*> buttons = FGroup->buttons();
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(buttons.size());
    for (QAbstractButton* b : buttons)
        quiet.emplace_back(b);
    if (QAbstractButton* b = FGroup->button(AIndex))
    {
        b->setChecked(true);
        return;
    }
    // None checked: an exclusive group keeps one unless exclusivity is lifted for the moment.
    FGroup->setExclusive(false);
    for (QAbstractButton* b : buttons)
        b->setChecked(false);
    FGroup->setExclusive(true);
}

int TQXRadioGroup::Count() const
{
    return int(FGroup->buttons().size());
}

QRadioButton* TQXRadioGroup::Button(int AIndex) const
{
    return qobject_cast<QRadioButton*>(FGroup->button(AIndex));
}

void TQXRadioGroup::SetItems(const QStringList& AItems)
{
    // buttons() returns a list of its own, so taking buttons out of the group doesn't disturb the
    // loop.
    for (QAbstractButton* b : FGroup->buttons())
    {
        FGroup->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up: 5 items in 3 columns give 2 per column, filled 2, 2 and 1. The lower bound of 1
    // keeps the divisor below from being zero.
    const int perColumn = std::max(1, int((AItems.size() + FColumns - 1) / FColumns));
    for (int i = 0; i < AItems.size(); ++i)
    {
        auto* r = new QRadioButton(AItems.at(i), this);
        r->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        FGroup->addButton(r, i);
        grid->addWidget(r, i % perColumn, i / perColumn);
    }
}
