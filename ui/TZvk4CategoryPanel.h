#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

// A captioned panel of a tool window that folds up to its caption bar. A click on the bar folds
// or unfolds it and tells the window (Toggled); SetExpanded from code tells nobody.
class TZvk4CategoryPanel : public QWidget
{
    Q_OBJECT

public:
    TZvk4CategoryPanel(const QString& ACaption, QWidget* AParent);

    QString Caption() const { return FCaption; }
    // The panel's controls go here.
    QWidget* Content() const { return FContent; }
    // The caption bar, as the user clicks it.
    QToolButton* CaptionBar() const { return FBar; }

    bool Expanded() const { return FbExpanded; }
    void SetExpanded(bool Value);

signals:
    // The user folded (false) or unfolded (true) the panel.
    void Toggled(bool bExpanded);

private:
    void BarClicked();

    QString FCaption;
    QToolButton* FBar = nullptr;
    QWidget* FContent = nullptr;
    bool FbExpanded = true;
};

// Folds (true) or unfolds the panel without telling anybody; nothing for a missing panel.
void CategoryPanel_SetCollapsed(TZvk4CategoryPanel* APanel, bool bCollapsed);
