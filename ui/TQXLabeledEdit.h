#pragma once

#include <QLineEdit>
#include <QPointer>

class QLabel;

// An edit with its caption label, as the dialogs place them: the label above the edit (or to
// its left). The edit carries the control's name (as "ledTempo"); the label is named after it
// with "_Label". The label follows the edit's geometry, visibility and enabled state.
class TQXLabeledEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum TLabelPosition
    {
        lpAbove,
        lpLeft,
    };

    TQXLabeledEdit(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry,
                   TLabelPosition APosition = lpAbove, int ALabelSpacing = 3);
    ~TQXLabeledEdit() override;

    QLabel* EditLabel() const;
    // The caption, with the label sized to it again.
    void SetCaption(const QString& ACaption);
    void SetLabelPosition(TLabelPosition APosition, int ALabelSpacing);
    void setVisible(bool bVisible) override;

protected:
    void moveEvent(QMoveEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void PlaceLabel();

    QPointer<QLabel> FLabel;
    TLabelPosition FPosition = lpAbove;
    int FSpacing = 3;
};
