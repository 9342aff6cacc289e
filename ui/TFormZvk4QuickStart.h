#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// The quick-start guide "快速入门": a modeless window showing the guide's picture in a scroll box,
// at most one at a time. Closing frees it; a hide is posted to the main window.
class TFormZvk4QuickStart : public QWidget
{
    Q_OBJECT

public:
    explicit TFormZvk4QuickStart(QWidget* AParent = nullptr);

    int PageCount() const { return int(FPages.size()); }
    int PageIndex() const { return FPageIndex; }
    void ShowPage(int AIndex);
    // Cyclic steps.
    void NextPage();
    void PreviousPage();
    QScrollArea* ScrollBox() const { return ScrollBox1; }

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

protected:
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QList<QPixmap> FPages;
    int FPageIndex = 0;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* imgPage = nullptr;
    QPushButton* btnPrevPage = nullptr;
    QPushButton* btnNextPage = nullptr;
};

// The window while it is open and showing.
bool QuickStart_IsShowing();
// Opens the window when it is not showing; the open window either way.
TFormZvk4QuickStart* QuickStart_Show();
// Frees the window (when the main window closes the guide or ends).
void QuickStart_Free();

// The wheel and mouse of the picture windows: a wheel notch scrolls the picture by 10 pixels (up
// for a positive delta) and is taken; moving over the picture gives the scroll box the focus.
// True when the event was taken.
bool QuickPicture_HandleEvent(QScrollArea* AScrollBox, QEvent* AEvent);
