/*
 * Shows one picture in a modal window. ExecuteQuickHelp hands the record to ExecuteModalForm, and
 * SetHMIFromInfo loads the file and either stretches it to the window or sizes the window to it.
 * The event filter sits on both the label and the viewport, so the wheel scrolls wherever the
 * mouse is.
 */
#include "ui/TFormQuickHelp.h"

#include "ui/TFormZvk4QuickStart.h"
#include "ui/TZvk4HMICommon.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

TFormQuickHelp::TFormQuickHelp(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormQuickHelp"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("快速帮助 - 多声部"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    imgHelp = new QLabel;
    imgHelp->setObjectName(QStringLiteral("imgHelp"));
    imgHelp->setMouseTracking(true);
    imgHelp->installEventFilter(this);
    ScrollBox1->setWidget(imgHelp);
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1);
    resize(640, 480);
}

void TFormQuickHelp::SetHMIFromInfo(const TrecFormInfo_QuickHelp& AInfo)
{
    // Both checks run before anything is changed, so a missing or unreadable file keeps the
    // constructor's caption and its 640 by 480 size.
    if (!QFileInfo(AInfo.ImageFile).isFile())
        return;
    const QPixmap picture(AInfo.ImageFile);
    if (picture.isNull())
        return;
    setWindowTitle(AInfo.Title);
    imgHelp->setPixmap(picture);
    if (AInfo.bStrech)
    {
        imgHelp->setScaledContents(true);
        ScrollBox1->setWidgetResizable(true);
        return;
    }
    imgHelp->setScaledContents(false);
    ScrollBox1->setWidgetResizable(false);
    // With widgetResizable off the scroll area leaves the label's size alone, so it is set here.
    imgHelp->resize(picture.size());
    // A 600 by 400 picture gives 605 by 405; a 2000 pixel wide one stops at 1000 and scrolls.
    resize(std::min(picture.width() + 5, cMaxClientWidth), std::min(picture.height() + 5, cMaxClientHeight));
}

bool TFormQuickHelp::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if ((AWatched == imgHelp || AWatched == ScrollBox1->viewport()) && QuickPicture_HandleEvent(ScrollBox1, AEvent))
        return true;
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool ExecuteQuickHelp(TrecFormInfo_QuickHelp& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormQuickHelp>(AInfo, AParent);
}
