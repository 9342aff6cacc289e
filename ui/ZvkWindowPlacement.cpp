/*
 * Computes window positions from frame sizes, clamps them to a screen's available area and moves
 * the forms there. A form that is not yet visible is moved at once and again by a one-shot event
 * filter on its first show. Both passes run the same placing function, so they follow the same
 * rules.
 */
#include "ui/ZvkWindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

QPoint CentredTopLeft(const QWidget* AForm, const QWidget* AOwner)
{
    const QSize Size = AForm->frameGeometry().size();
    return AOwner->frameGeometry().center() - QPoint(Size.width() / 2, Size.height() / 2);
}

void CentreNow(QWidget* AForm, const QWidget* AOwner)
{
    const QPoint Centre = AOwner->frameGeometry().center();
    const QRect Area = WindowPlacement_AvailableArea(Centre);
    const QPoint TopLeft = CentredTopLeft(AForm, AOwner);
    AForm->move(Area.isValid() ? WindowPlacement_KeepInside(TopLeft, AForm->frameGeometry().size(), Area) : TopLeft);
}

// Places its form again when the form is first shown, before it reaches the screen: only then
// are its final size and its frame known.
class TPlaceOnFirstShow : public QObject
{
public:
    // The form is the filter's parent, so a form that is destroyed without being shown takes the
    // filter with it.
    TPlaceOnFirstShow(QWidget* AForm, std::function<void(QWidget*)> APlace) : QObject(AForm), FPlace(std::move(APlace))
    {
        AForm->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Show && AWatched == parent())
        {
            // Removing the filter first makes the placement happen once. The object is still
            // inside its own eventFilter, hence deleteLater rather than delete.
            parent()->removeEventFilter(this);
            FPlace(static_cast<QWidget*>(parent()));
            deleteLater();
        }
        // False lets the form receive its show event as usual.
        return false;
    }

private:
    std::function<void(QWidget*)> FPlace;
};

void MoveInsideNow(QWidget* AForm, const QPoint& ATopLeft)
{
    const QSize Size = AForm->frameGeometry().size();
    // The frame's centre picks the screen, not its corner: a 400x300 frame at (-50, 10) is looked
    // up at (150, 160).
    const QRect Area = WindowPlacement_AvailableArea(ATopLeft + QPoint(Size.width() / 2, Size.height() / 2));
    AForm->move(Area.isValid() ? WindowPlacement_KeepInside(ATopLeft, Size, Area) : ATopLeft);
}

} // namespace

QPoint WindowPlacement_KeepInside(const QPoint& ATopLeft, const QSize& AFrameSize, const QRect& AArea)
{
    // QRect's right and bottom are the last pixels inside.
    const int x = std::max(AArea.left(), std::min(ATopLeft.x(), AArea.left() + AArea.width() - AFrameSize.width()));
    // With top 0 and height 1000, a frame 300 high wanted at 900 goes to 700. One 1200 high gives
    // -200, which the outer max lifts to 0, so max must stay outermost.
    const int y = std::max(AArea.top(), std::min(ATopLeft.y(), AArea.top() + AArea.height() - AFrameSize.height()));
    return QPoint(x, y);
}

QRect WindowPlacement_AvailableArea(const QPoint& APoint)
{
    const QScreen* Screen = QGuiApplication::screenAt(APoint);
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    // The empty rectangle is invalid, which tells the callers to move without clamping.
    return Screen ? Screen->availableGeometry() : QRect();
}

void WindowPlacement_MoveInside(QWidget* AForm, const QPoint& ATopLeft)
{
    if (!AForm)
        return;
    MoveInsideNow(AForm, ATopLeft);
    // The second pass starts from the form's position at that moment, so a move made between this
    // call and the show is kept.
    if (!AForm->isVisible())
        new TPlaceOnFirstShow(AForm, [](QWidget* AShown) { MoveInsideNow(AShown, AShown->pos()); });
}

void WindowPlacement_CentreOn(QWidget* AForm, const QWidget* AOwner)
{
    if (!AForm || !AOwner)
        return;
    CentreNow(AForm, AOwner);
    // The owner may be destroyed before the form is shown; QPointer is then null and the first
    // placement stands.
    if (!AForm->isVisible())
        new TPlaceOnFirstShow(AForm, [Owner = QPointer<const QWidget>(AOwner)](QWidget* AShown)
                              {
                                  if (Owner)
                                      CentreNow(AShown, Owner);
                              });
}
