/*
 * Shows guide pages as pictures in a scrollable window and manages the single instance of that
 * window. QuickStart_Show creates it on demand, closing destroys it, and a guarded pointer shared
 * by the free functions follows its lifetime. ShowPage does all page changes, with the next and
 * previous steps only computing an index. QuickPicture_HandleEvent holds no state, so other
 * picture windows can call it from their event filters.
 */
#include "ui/TFormZvk4QuickStart.h"

#include "ui/ZvkMainFormMessages.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace
{
// WA_DeleteOnClose destroys the window behind the back of this pointer. QPointer then turns null
// by itself, where a plain pointer would dangle.
QPointer<TFormZvk4QuickStart>& QuickStartForm()
{
    static QPointer<TFormZvk4QuickStart> form;
    return form;
}
} // namespace

bool QuickPicture_HandleEvent(QScrollArea* AScrollBox, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Wheel)
    {
        const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
        // A purely horizontal wheel movement is left to the scroll area.
        if (delta == 0)
            return false;
        // A standard notch is 120 units, so a delta of 240 scrolls 20 pixels. Smaller deltas, as
        // from a touchpad, still count as one notch. The scroll bar limits the value to its range.
        const int notches = std::max(1, std::abs(delta) / 120);
        QScrollBar* bar = AScrollBox->verticalScrollBar();
        bar->setValue(bar->value() + (delta > 0 ? -10 : 10) * notches);
        AEvent->accept();
        return true;
    }
    if (AEvent->type() == QEvent::MouseMove)
        AScrollBox->setFocus();
    return false;
}

TFormZvk4QuickStart::TFormZvk4QuickStart(QWidget* AParent) : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("FormZvk4QuickStart"));
    setWindowTitle(QStringLiteral("快速入门"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The guide's pictures come with the instructions' resources.
    LoadStringsOfOperatingInstruction();
    FPages << QPixmap(QStringLiteral(":/help/QuickStart.png"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imgPage = new QLabel;
    imgPage->setObjectName(QStringLiteral("imgPage"));
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would not
    // give the scroll box the focus.
    imgPage->setMouseTracking(true);
    imgPage->installEventFilter(this);
    ScrollBox1->setWidget(imgPage);
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);
    auto* row = new QHBoxLayout;
    btnPrevPage = new QPushButton(QStringLiteral("上一页"), this);
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    btnNextPage = new QPushButton(QStringLiteral("下一页"), this);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    row->addStretch(1);
    row->addWidget(btnPrevPage);
    row->addWidget(btnNextPage);
    layout->addLayout(row);
    // The buttons are connected but stay hidden, as the constructor loads only one page.
    btnPrevPage->hide();
    btnNextPage->hide();
    connect(btnPrevPage, &QPushButton::clicked, this, &TFormZvk4QuickStart::PreviousPage);
    connect(btnNextPage, &QPushButton::clicked, this, &TFormZvk4QuickStart::NextPage);

    ShowPage(0);
    const QSize picture = FPages.first().size();
    // Room for the vertical scroll bar is added to the width, so a picture taller than the window
    // is not also cut at the side.
    const int bar = ScrollBox1->verticalScrollBar()->sizeHint().width();
    resize(std::min(picture.width() + bar + 4, 1100), std::min(picture.height() + 4, 760));
}

void TFormZvk4QuickStart::ShowPage(int AIndex)
{
    if (AIndex < 0 || AIndex >= FPages.size())
        return;
    FPageIndex = AIndex;
    imgPage->setPixmap(FPages.at(AIndex));
    // The scroll area does not resize its widget here, so the label must follow the picture's size
    // by hand.
    imgPage->resize(FPages.at(AIndex).size());
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void TFormZvk4QuickStart::NextPage()
{
    ShowPage((FPageIndex + 1) % PageCount());
}

void TFormZvk4QuickStart::PreviousPage()
{
    // Adding the page count keeps the index from going negative: with 3 pages, page 0 leads to (0
    // + 3 - 1) % 3 = 2. The count must not be 0.
    ShowPage((FPageIndex + PageCount() - 1) % PageCount());
}

void TFormZvk4QuickStart::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    // Hidden itself, not with its window or by the window system.
    if (!AEvent->spontaneous() && isHidden())
        emit PostMessageToMain(MyWM_QuickStartFormHide, 0, 0);
}

bool TFormZvk4QuickStart::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if ((AWatched == imgPage || AWatched == ScrollBox1->viewport()) && QuickPicture_HandleEvent(ScrollBox1, AEvent))
        return true;
    return QWidget::eventFilter(AWatched, AEvent);
}

bool QuickStart_IsShowing()
{
    return QuickStartForm() && QuickStartForm()->isVisible();
}

TFormZvk4QuickStart* QuickStart_Show()
{
    if (!QuickStart_IsShowing())
    {
        // A closed window is deleted only later by the event loop, so a hidden one may still
        // exist. It is removed first to keep a single instance; deleting null does nothing.
        delete QuickStartForm().data();
        QuickStartForm() = new TFormZvk4QuickStart(nullptr);
        QuickStartForm()->show();
    }
    return QuickStartForm();
}

void QuickStart_Free()
{
    delete QuickStartForm().data();
    QuickStartForm() = nullptr;
}
