#pragma once

#include <QObject>

// An application-wide filter that takes the help requests (what's-this) the window declines
// (`TFormZvk4Main::OnAppHelp`), so no help shows for any widget.
class TAppHelpEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit TAppHelpEventFilter(QObject* AParent = nullptr);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
