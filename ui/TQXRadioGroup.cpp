#include "ui/TQXRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

TQXRadioGroup::TQXRadioGroup(QWidget* AParent, const QString& AName, const QString& ACaption,
                             const QStringList& AItems, int AColumns, const QRect& AGeometry)
    : QGroupBox(ACaption, AParent), FGroup(new QButtonGroup(this)), FColumns(std::max(1, AColumns))
{
    setObjectName(AName);
    setGeometry(AGeometry);
    new QGridLayout(this);
    connect(FGroup, &QButtonGroup::idClicked, this, &TQXRadioGroup::Clicked);
    SetItems(AItems);
}

int TQXRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TQXRadioGroup::SetItemIndex(int AIndex)
{
    const QSignalBlocker blocker(FGroup);
    if (QAbstractButton* b = FGroup->button(AIndex))
    {
        b->setChecked(true);
        return;
    }
    // None checked: an exclusive group keeps one unless exclusivity is lifted for the moment.
    FGroup->setExclusive(false);
    for (QAbstractButton* b : FGroup->buttons())
    {
        const QSignalBlocker one(b);
        b->setChecked(false);
    }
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
    for (QAbstractButton* b : FGroup->buttons())
    {
        FGroup->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < AItems.size(); ++i)
    {
        auto* r = new QRadioButton(AItems.at(i), this);
        r->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        FGroup->addButton(r, i);
        grid->addWidget(r, i / FColumns, i % FColumns);
    }
}
