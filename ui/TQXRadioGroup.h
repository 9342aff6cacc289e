#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A titled group of radio buttons laid out in columns, each column filled top to bottom before
// the next (so 14 items in two columns stand 7 and 7), with an item index (-1: none checked).
// SetItemIndex fires no signal of the group or its buttons; a click emits Clicked.
class TQXRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TQXRadioGroup(QWidget* AParent, const QString& AName, const QString& ACaption, const QStringList& AItems,
                  int AColumns, const QRect& AGeometry);

    int ItemIndex() const;
    void SetItemIndex(int AIndex);
    int Count() const;
    QRadioButton* Button(int AIndex) const;
    QButtonGroup* Group() const { return FGroup; }
    // Replaces the items (the index becomes -1).
    void SetItems(const QStringList& AItems);

signals:
    void Clicked(int AIndex);

private:
    QButtonGroup* FGroup;
    int FColumns;
};
