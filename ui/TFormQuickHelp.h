#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

class QLabel;
class QScrollArea;

struct TrecFormInfo_QuickHelp
{
    QString ImageFile;
    QString Title = QStringLiteral("快速帮助");
    bool bStrech = true;
    void SetToDefault() { *this = TrecFormInfo_QuickHelp(); }
};

// The quick-help window: a picture file of the program's folders with a title, stretched to the
// window or at its own size in a scroll box. A missing picture leaves the design caption.
class TFormQuickHelp : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr int cMaxClientWidth = 1000;
    static constexpr int cMaxClientHeight = 800;

    explicit TFormQuickHelp(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_QuickHelp& AInfo);
    void GetInfoFromHMI(TrecFormInfo_QuickHelp&) const {}
    QScrollArea* ScrollBox() const { return ScrollBox1; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* imgHelp = nullptr;
};

// True when closed with OK.
bool ExecuteQuickHelp(TrecFormInfo_QuickHelp& AInfo, QWidget* AParent = nullptr);
