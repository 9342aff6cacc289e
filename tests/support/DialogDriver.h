#pragma once

// Running a dialog's execute function offscreen: the function runs, the dialog it shows is found
// once its exec() loop runs, the test works it through a TDialogDriver, and the function's result
// comes back. A dialog that never shows, or that the test's action leaves open, fails the test
// and does not hang it.

#include "ui/TQXRadioGroup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class TDialogDriver
{
public:
    explicit TDialogDriver(QWidget* AWidget) : FWidget(AWidget) {}

    QWidget* Widget() const { return FWidget; }
    QDialog* Dialog() const { return qobject_cast<QDialog*>(FWidget.data()); }
    // The dialog itself cast to its form class; nullptr (and a failure) when it is another.
    template <class TForm> TForm* Form() const
    {
        auto* form = dynamic_cast<TForm*>(FWidget.data());
        EXPECT_NE(form, nullptr) << "the dialog shown is not the form expected";
        return form;
    }

    // Still open (an OK its check refused keeps it open).
    bool IsOpen() const { return FWidget && FWidget->isVisible(); }
    QString Caption() const { return FWidget ? FWidget->windowTitle() : QString(); }
    QImage Grab() const { return FWidget ? FWidget->grab().toImage() : QImage(); }

    // The child of that object name; nullptr and a failure when there is none of that class.
    template <class T = QWidget> T* Find(const QString& AName) const
    {
        T* w = FWidget ? FWidget->findChild<T*>(AName) : nullptr;
        EXPECT_NE(w, nullptr) << "no control " << AName.toStdString();
        return w;
    }
    bool IsEnabled(const QString& AName) const
    {
        QWidget* w = Find<QWidget>(AName);
        return w && w->isEnabled();
    }
    // An edit's or list's text, a button's or label's caption, a group's title.
    QString Text(const QString& AName) const
    {
        QWidget* w = Find<QWidget>(AName);
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->toPlainText();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            return t->toPlainText();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            return s->text();
        if (w)
            ADD_FAILURE() << "no text in " << AName.toStdString();
        return {};
    }

    // The items of a combo box, radio group or list, in order.
    QStringList Items(const QString& AName) const
    {
        QStringList items;
        QWidget* w = Find<QWidget>(AName);
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
        else if (auto* g = qobject_cast<TQXRadioGroup*>(w))
            for (int i = 0; i < g->Count(); ++i)
                items << g->Button(i)->text();
        else if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i)
                items << l->item(i)->text();
        else if (w)
            ADD_FAILURE() << "no items in " << AName.toStdString();
        return items;
    }

    // Sets a control as a user does, so its change handlers run: line edits (and editable combo
    // boxes, spin boxes, text edits) take the text.
    void SetText(const QString& AName, const QString& AText) const
    {
        QWidget* w = Find<QWidget>(AName);
        if (auto* e = qobject_cast<QLineEdit*>(w))
        {
            e->setText(AText);
            emit e->textEdited(AText);
        }
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
            c->setCurrentText(AText);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(AText);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            t->setPlainText(AText);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w); s && s->findChild<QLineEdit*>())
        {
            s->findChild<QLineEdit*>()->setText(AText);
            s->interpretText();
        }
        else if (w)
            ADD_FAILURE() << AName.toStdString() << " takes no text";
    }
    // Check boxes and radio buttons; a click, so the handlers of a click run.
    void SetChecked(const QString& AName, bool bChecked) const
    {
        auto* b = Find<QAbstractButton>(AName);
        if (!b)
            return;
        EXPECT_TRUE(b->isCheckable()) << AName.toStdString() << " is not checkable";
        if (b->isChecked() != bChecked)
            b->click();
    }
    // Combo boxes, radio groups, lists and tab pages by item index.
    void SetIndex(const QString& AName, int AIndex) const
    {
        QWidget* w = Find<QWidget>(AName);
        if (auto* c = qobject_cast<QComboBox*>(w))
        {
            c->setCurrentIndex(AIndex);
            emit c->activated(AIndex);
        }
        else if (auto* l = qobject_cast<QListWidget*>(w))
        {
            l->setCurrentRow(AIndex);
            if (QListWidgetItem* item = l->item(AIndex))
                emit l->itemClicked(item);
        }
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            t->setCurrentIndex(AIndex);
        else if (auto* g = qobject_cast<TQXRadioGroup*>(w))
        {
            QRadioButton* r = g->Button(AIndex);
            EXPECT_NE(r, nullptr) << AName.toStdString() << " has no item " << AIndex;
            if (r)
                r->click();
        }
        else if (w)
            ADD_FAILURE() << AName.toStdString() << " has no item index";
    }
    int Index(const QString& AName) const
    {
        QWidget* w = Find<QWidget>(AName);
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentIndex();
        if (auto* g = qobject_cast<TQXRadioGroup*>(w))
            return g->ItemIndex();
        if (auto* l = qobject_cast<QListWidget*>(w))
            return l->currentRow();
        if (auto* t = qobject_cast<QTabWidget*>(w))
            return t->currentIndex();
        if (w)
            ADD_FAILURE() << AName.toStdString() << " has no item index";
        return -1;
    }
    // Spin boxes and sliders.
    void SetValue(const QString& AName, double AValue) const
    {
        QWidget* w = Find<QWidget>(AName);
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
            s->setValue(AValue);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(qRound(AValue));
        else if (auto* s = qobject_cast<QAbstractSlider*>(w))
            s->setValue(qRound(AValue));
        else if (w)
            ADD_FAILURE() << AName.toStdString() << " has no value";
    }

    // Clicks the button of that object name, or else the one showing that text.
    void Click(const QString& ANameOrText) const
    {
        if (!FWidget)
            return;
        QAbstractButton* b = FWidget->findChild<QAbstractButton*>(ANameOrText);
        if (!b)
            for (QAbstractButton* c : FWidget->findChildren<QAbstractButton*>())
                if (c->text() == ANameOrText || QString(c->text()).remove(QLatin1Char('&')) == ANameOrText)
                {
                    b = c;
                    break;
                }
        EXPECT_NE(b, nullptr) << "no button " << ANameOrText.toStdString();
        if (!b)
            return;
        EXPECT_TRUE(b->isEnabled()) << ANameOrText.toStdString() << " is disabled";
        b->click();
    }
    // A key as the user presses it: to the control holding the focus, else to the dialog.
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) const
    {
        if (!FWidget)
            return;
        QWidget* target = FWidget->focusWidget() ? FWidget->focusWidget() : FWidget.data();
        QTest::keyClick(target, AKey, AModifiers);
    }
    void PressEnter() const { Key(Qt::Key_Return); }
    void PressEsc() const { Key(Qt::Key_Escape); }

private:
    QPointer<QWidget> FWidget;
};

namespace DialogDriverDetail
{
// The modal widget shown after the run began (not the one that was open already).
inline QWidget* NewModal(const QPointer<QWidget>& AOuter)
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == AOuter.data() || !w->isVisible())
        return nullptr;
    return w;
}

inline void Close(QWidget* AWidget)
{
    if (auto* d = qobject_cast<QDialog*>(AWidget))
        d->reject();
    else
        AWidget->close();
}
} // namespace DialogDriverDetail

// Runs AExecute (a callable returning bool); AAct works the dialog it shows. The function's
// result. Fails the test when no dialog shows within ATimeout_ms, and when the action leaves the
// dialog open (it is then cancelled). Runs nest: an action may run another for a dialog its
// dialog opens.
template <class F>
bool RunDialog(F AExecute, const std::function<void(TDialogDriver&)>& AAct, int ATimeout_ms = 5000)
{
    const QPointer<QWidget> outer = QApplication::activeModalWidget();
    bool bShown = false;
    bool bLate = false;
    const QDeadlineTimer deadline(ATimeout_ms);
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = DialogDriverDetail::NewModal(outer);
        if (bLate)
        {
            // Past the time: a dialog showing now is only closed.
            if (w)
                DialogDriverDetail::Close(w);
            return;
        }
        if (!w)
        {
            if (deadline.hasExpired())
            {
                bLate = true;
                ADD_FAILURE() << "no dialog showed within " << ATimeout_ms << " ms";
            }
            return;
        }
        timer.stop();
        bShown = true;
        // The window system's activation comes first.
        QApplication::processEvents();
        TDialogDriver driver(w);
        AAct(driver);
        if (QWidget* open = driver.Widget(); open && open->isVisible())
        {
            ADD_FAILURE() << "the action left the dialog \"" << open->windowTitle().toStdString() << "\" open";
            DialogDriverDetail::Close(open);
        }
    });
    timer.start();
    const bool result = AExecute();
    timer.stop();
    if (!bShown && !bLate)
        ADD_FAILURE() << "the execute function returned without showing a dialog";
    return result;
}

// Runs AExecute when no dialog should show: a dialog that does show fails the test and is
// cancelled. The function's result.
template <class F> bool RunWithoutDialog(F AExecute)
{
    const QPointer<QWidget> outer = QApplication::activeModalWidget();
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [outer] {
        if (QWidget* w = DialogDriverDetail::NewModal(outer))
        {
            ADD_FAILURE() << "a dialog showed: \"" << w->windowTitle().toStdString() << "\"";
            DialogDriverDetail::Close(w);
        }
    });
    timer.start();
    return AExecute();
}
