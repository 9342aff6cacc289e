#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TQXRadioGroup;

// The health check-up panel "健康体检": the findings of the score's rules check by category with
// their score; a double-click on a finding asks the main window to show its symbol. It lives in
// the main window's side panel; while it exists it is the one HealthCheckup_Refresh refreshes.
class TFormZvk4HealthCheckup : public QWidget
{
    Q_OBJECT

public:
    explicit TFormZvk4HealthCheckup(QWidget* AParent = nullptr);
    ~TFormZvk4HealthCheckup() override;

    // The panel while it exists; nullptr otherwise.
    static TFormZvk4HealthCheckup* Current();
    // With a panel: runs the rules check of the host's score model again, refreshes the panel
    // and repaints the score. Without one nothing runs.
    static void HealthCheckup_Refresh();

    // The list and the labels from the current results of check type 0..3.
    void UpdateHMI_FromType(int ACheckType);

    QGroupBox* gbDetail;
    TQXRadioGroup* rdgCheckType;
    QGroupBox* gbReport;
    QListWidget* lbResult;
    QGroupBox* gbResult;
    QLabel* lblScores;
    QLabel* lblItemCount;
    QLabel* lblShortDesctription;

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

private:
    void ItemDoubleClicked(QListWidgetItem* AItem);
};
