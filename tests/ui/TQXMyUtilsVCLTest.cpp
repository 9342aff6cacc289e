/*
 * Drives the VCL-style helpers against real Qt widgets and checks what a user or a connected
 * handler would notice: dialog answers, signals, texts, menus, cursors and pixels. Widgets are
 * mostly built on the stack or under a stack parent, then changed through the helper and read back
 * through Qt's own interface, with signal spies counting what was emitted. Some helpers work on
 * state shared by the process, namely the default locale, the mouse button hook, the wait panel
 * and the override cursor, so those tests put it back before they end.
 */
#include "foundation/TQXMyUtilsVCL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "foundation/TQXMyUtilsWindows.h"

namespace {

// Returns the first visible top-level widget of the wanted class, or null. Hidden ones are passed
// over, since a dialog that has been closed may still exist.
template <typename T> T* FindTopLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

// Choosing an existing file in the save dialog asks before overwriting it.
TEST(MyUtilsVCLDialogsTest, SaveDialogAsksBeforeOverwriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("song.zvkabc"));
    {
        // The inner scope closes the file, so it is on disk before the dialog looks for it.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Answering No comes first and leaves the file in place, so the second round meets the same
    // question.
    for (const bool bAnswerYes : {false, true})
    {
        // The dialog call further down blocks in its own event loop, so everything done to the
        // dialog is queued on timers beforehand. The timers write to these locals, which live
        // until the call has returned.
        QString question;
        bool dialogSeen = false;
        // The dialog picks the file; then its question is answered.
        QTimer::singleShot(100, [&]() {
            auto* dialog = FindTopLevel<QFileDialog>();
            if (!dialog)
                return;
            dialogSeen = dialog->objectName() == QLatin1String("SaveFileDialog");
            // Queued before the dialog is accepted, because accepting blocks in turn while the
            // question is open. This timer then fires inside the question's event loop, where the
            // message box is the active modal widget.
            QTimer::singleShot(100, [&, dialog]() {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box)
                {
                    // Read before the click, which closes the box.
                    question = box->text();
                    box->button(bAnswerYes ? QMessageBox::Yes : QMessageBox::No)->click();
                }
                // Answering No returns to the file dialog, which would stay open and keep the call
                // blocked; rejecting it ends the call without a file.
                if (!bAnswerYes)
                    dialog->reject();
            });
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("song.zvkabc"));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString chosen = TQXMyUtilsVCL::SaveFileDialogByFilter(dir.path(), QString(),
                                                                     QStringLiteral("SoVerse (*.zvkabc)"),
                                                                     QStringLiteral("文档另存为"));
        EXPECT_TRUE(dialogSeen);
        EXPECT_FALSE(question.isEmpty()) << "the dialog asked";
        // Only the bare name was typed, so a Yes must give it back joined to the folder.
        EXPECT_EQ(chosen, bAnswerYes ? existing : QString());
    }
}

// Each setter leaves the value set and fires no change signal; the signals still fire later.
TEST(MyUtilsVCLSettersTest, SettersFireNoHandlersAndHandlersStayAttached)
{
    QWidget form;
    // One setter under test: QuietSet goes through the helper, Check reads the value back, LoudSet
    // changes the same control through Qt, and Spies count the signals of both.
    struct Case
    {
        const char* Name;
        std::function<void()> QuietSet;
        std::function<bool()> Check;
        std::function<void()> LoudSet;
        // Spies are QObjects and cannot be copied, so they are held by pointer, which makes a Case
        // movable but not copyable.
        std::vector<std::unique_ptr<QSignalSpy>> Spies;
    };
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto* editableCombo = new QComboBox(&form);
    // Free text that is not in the list needs an editable combo box.
    editableCombo->setEditable(true);
    auto* check = new QCheckBox(&form);
    auto* radioA = new QRadioButton(&form);
    auto* radioB = new QRadioButton(&form);
    // Starts checked, so that checking radioB quietly must also uncheck this one.
    radioA->setChecked(true);
    auto* groupBox = new QWidget(&form);
    auto* group = new QButtonGroup(groupBox);
    // Ids 0 to 2 match the item indexes, so checkedId() can be compared with the index that was
    // set.
    for (int i = 0; i < 3; ++i)
        group->addButton(new QRadioButton(groupBox), i);
    auto* spin = new QSpinBox(&form);
    auto* slider = new QSlider(&form);
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("1"));
    tabs->addTab(new QWidget, QStringLiteral("2"));

    using V = TQXMyUtilsVCL;
    std::vector<Case> cases;
    // Takes raw pointers because an initializer list cannot hand over unique_ptrs; ownership
    // passes to the Case here.
    auto add = [&cases](const char* AName, std::function<void()> AQuiet, std::function<bool()> ACheck,
                        std::function<void()> ALoud, std::vector<QSignalSpy*> ASpies) {
        Case c{AName, std::move(AQuiet), std::move(ACheck), std::move(ALoud), {}};
        for (QSignalSpy* spy : ASpies)
            c.Spies.emplace_back(spy);
        cases.push_back(std::move(c));
    };
    // In each row the quiet value differs from the control's state before it, and the loud value
    // differs from the quiet one. Qt emits no change signal when a value is set again, so equal
    // values would make the silence meaningless and the loud check fail. Here the text goes from
    // empty to "x" to "y".
    add("Edit_SetText", [&] { V::Edit_SetText(edit, QStringLiteral("x")); }, [&] { return edit->text() == "x"; },
        [&] { edit->setText(QStringLiteral("y")); }, {new QSignalSpy(edit, &QLineEdit::textChanged)});
    // Uses the same edit as the row above, which leaves "y" in it; 2.5 with two digits must read
    // "2.50".
    add("Edit_SetValue", [&] { V::Edit_SetValue(edit, 2.5, 2); }, [&] { return edit->text() == "2.50"; },
        [&] { edit->setText(QStringLiteral("z")); }, {new QSignalSpy(edit, &QLineEdit::textChanged)});
    add("Memo_SetText", [&] { V::Memo_SetText(memo, QStringLiteral("l1\nl2")); },
        [&] { return memo->toPlainText() == "l1\nl2"; }, [&] { memo->setPlainText(QStringLiteral("m")); },
        {new QSignalSpy(memo, &QPlainTextEdit::textChanged)});
    // One index change emits both signals, so both have to stay silent.
    add("ComboBox_SetItemIndex", [&] { V::ComboBox_SetItemIndex(combo, 2); }, [&] { return combo->currentIndex() == 2; },
        [&] { combo->setCurrentIndex(1); },
        {new QSignalSpy(combo, &QComboBox::currentIndexChanged), new QSignalSpy(combo, &QComboBox::currentTextChanged)});
    add("ComboBox_SetText", [&] { V::ComboBox_SetText(editableCombo, QStringLiteral("free")); },
        [&] { return editableCombo->currentText() == "free"; },
        [&] { editableCombo->setEditText(QStringLiteral("other")); },
        {new QSignalSpy(editableCombo, &QComboBox::editTextChanged)});
    // The click unchecks the box again and emits toggled as well as clicked.
    add("CheckBox_SetChecked", [&] { V::CheckBox_SetChecked(check, true); }, [&] { return check->isChecked(); },
        [&] { check->click(); }, {new QSignalSpy(check, &QCheckBox::toggled), new QSignalSpy(check, &QCheckBox::clicked)});
    // Moving the check mark toggles two buttons, so both are watched: a helper that silenced
    // radioB alone would let radioA's signal through.
    add("RadioButton_SetChecked", [&] { V::RadioButton_SetChecked(radioB, true); },
        [&] { return radioB->isChecked() && !radioA->isChecked(); }, [&] { radioA->click(); },
        {new QSignalSpy(radioA, &QRadioButton::toggled), new QSignalSpy(radioB, &QRadioButton::toggled)});
    // idClicked comes from a click but not from setChecked(), so the loud step clicks a button.
    add("RadioGroup_SetItemIndex", [&] { V::RadioGroup_SetItemIndex(group, 1); },
        [&] { return group->checkedId() == 1; }, [&] { group->button(2)->click(); },
        {new QSignalSpy(group, &QButtonGroup::idToggled), new QSignalSpy(group, &QButtonGroup::idClicked)});
    add("SpinEdit_SetValue", [&] { V::SpinEdit_SetValue(spin, 7); }, [&] { return spin->value() == 7; },
        [&] { spin->setValue(8); }, {new QSignalSpy(spin, &QSpinBox::valueChanged)});
    add("Trackbar_SetPos", [&] { V::Trackbar_SetPos(slider, 30); }, [&] { return slider->value() == 30; },
        [&] { slider->setValue(40); }, {new QSignalSpy(slider, &QSlider::valueChanged)});
    add("PageControl_SetActiveIndex", [&] { V::PageControl_SetActiveIndex(tabs, 1); },
        [&] { return tabs->currentIndex() == 1; }, [&] { tabs->setCurrentIndex(0); },
        {new QSignalSpy(tabs, &QTabWidget::currentChanged)});

    for (Case& c : cases)
    {
        // Spies have been recording since they were created. The two edit rows share a control, so
        // the second row's spy has already seen the first row's "y".
        for (const auto& spy : c.Spies)
            spy->clear();
        c.QuietSet();
        EXPECT_TRUE(c.Check()) << c.Name;
        for (const auto& spy : c.Spies)
            EXPECT_EQ(spy->count(), 0) << c.Name;
        c.LoudSet();
        // Summed over the spies: one signal from any of them is enough to show that the control is
        // no longer silenced.
        int fired = 0;
        for (const auto& spy : c.Spies)
            fired += spy->count();
        EXPECT_GT(fired, 0) << c.Name << ": the handlers are attached again";
    }
    // Missing controls are ignored.
    V::Edit_SetText(nullptr, QStringLiteral("x"));
    V::ComboBox_SetItemIndex(nullptr, 1);
}

// A pasted file name loses its quotation marks without a change event; a name that keeps its
// text keeps its caret.
TEST(MyUtilsVCLSettersTest, LabeledEditFileNameLosesItsQuotationMarks)
{
    QLineEdit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    // Marks go only as a pair at both ends: a name with one at the start or one at the end keeps
    // it. A text that is a single mark becomes empty.
    const struct
    {
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {"\"/home/u/曲 谱.png\"", "/home/u/曲 谱.png"},
        {"\"/home/u/a.png", "\"/home/u/a.png"},
        {"/home/u/a.png\"", "/home/u/a.png\""},
        {"\"", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        edit.setText(QString::fromUtf8(c.Typed));
        // setText() leaves the caret at the end. Moving it to 1 makes a needless rewrite of an
        // unchanged name visible.
        edit.setCursorPosition(1);
        // Drops the change that the test's own setText() caused.
        changes.clear();
        TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark_LabeledEdit(&edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.Kept)) << c.Typed;
        EXPECT_EQ(changes.count(), 0) << c.Typed;
        // The caret is compared just for a name that came through unchanged; in an empty edit it
        // could not stand at 1.
        if (edit.text() == QString::fromUtf8(c.Typed) && !edit.text().isEmpty())
        {
            EXPECT_EQ(edit.cursorPosition(), 1) << c.Typed;
        }
    }
    TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark_LabeledEdit(nullptr);
}

TEST(MyUtilsVCLNumbersTest, AdjustValueSteps)
{
    // Holds the default locale found at the start. The checks below do not return early on
    // failure, so the line that restores it is reached.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    struct Case
    {
        const char* Text;
        double Delta;
        int Digits;
        bool bDec;
        double Min;
        double Max;
        // Whether the result is brought onto a multiple of Delta.
        bool bSnap;
        const char* Result;
    };
    // With snapping, 1.20 goes up to 1.50 and down to 1.00, not to 1.70 and 0.70, while a value
    // already on a multiple moves a whole step. 1.48 goes on to 2.00 instead of stopping 0.02
    // further at 1.50. Text that is no number gives 0.00, although that row's minimum is 1. The
    // last two rows show the limits: 9.5 + 1 = 10.5 is cut to 10.0, and 0.2 - 1 = -0.8 is raised
    // to 0.0.
    const Case cases[] = {
        {"1.00", 0.5, 2, false, 0, 100, true, "1.50"},
        {"1.20", 0.5, 2, false, 0, 100, true, "1.50"},
        {"1.48", 0.5, 2, false, 0, 100, true, "2.00"},
        {"1.20", 0.5, 2, true, 0, 100, true, "1.00"},
        {"1.00", 0.5, 2, true, 0, 100, true, "0.50"},
        {"abc", 0.5, 2, false, 1, 100, true, "0.00"},
        {"9.5", 1, 1, false, 0, 10, false, "10.0"},
        {"0.2", 1, 1, true, 0, 10, false, "0.0"},
    };
    QLineEdit edit;
    QLabel label;
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    for (const Case& c : cases)
    {
        edit.setText(QString::fromLatin1(c.Text));
        // Forgets the change made by loading the row's text, so the count below belongs to the
        // helper.
        spy.clear();
        TQXMyUtilsVCL::Edit_AdjustValue(&edit, c.Delta, c.Digits, c.bDec, c.Min, c.Max, c.bSnap);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.Result)) << c.Text << (c.bDec ? " down" : " up");
        EXPECT_EQ(spy.count(), 0);
        // The label helper must agree with the edit helper on every row.
        label.setText(QString::fromLatin1(c.Text));
        TQXMyUtilsVCL::Label_AdjustValue(&label, c.Delta, c.Digits, c.bDec, c.Min, c.Max, c.bSnap);
        EXPECT_EQ(label.text(), QString::fromLatin1(c.Result)) << c.Text;
    }
    edit.setText(QStringLiteral("x"));
    // Text that cannot be read yields the caller's default, and so does a null edit further down.
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Single(&edit, 3.5f), 3.5f);
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Integer(&edit, 4), 4);
    edit.setText(QStringLiteral("12"));
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Integer(&edit, 4), 12);
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Single(nullptr, 1.5f), 1.5f);

    // Under another locale the fields still read and write numbers with ".", as the document
    // does; that locale's own form is no number.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    edit.setText(QStringLiteral("1.20"));
    TQXMyUtilsVCL::Edit_AdjustValue(&edit, 0.5, 2, false, 0, 100, true);
    EXPECT_EQ(edit.text(), QStringLiteral("1.50"));
    TQXMyUtilsVCL::Edit_SetValue(&edit, 2.25, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("2.25"));
    // 2.25 has an exact float form, so comparing for equality is sound.
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Single(&edit, 0.0f), 2.25f);
    edit.setText(QStringLiteral("1,5"));
    EXPECT_EQ(TQXMyUtilsVCL::Edit_GetValue_Single(&edit, 7.0f), 7.0f);
    // Without this, later tests in the process would run under the German locale.
    QLocale::setDefault(before);
}

TEST(MyUtilsVCLMenusTest, MenusFromCaptions)
{
    // Collects the tag of each item clicked, from both menus.
    QList<int> clicked;
    const auto onClick = [&clicked](QAction* AItem) { clicked << AItem->data().toInt(); };
    const QStringList lines{QStringLiteral("A"), QStringLiteral("---"), QStringLiteral("B && C & D")};
    // The menus come back without a parent to delete them, so the test owns them.
    std::unique_ptr<QMenu> fromStrings(TQXMyUtilsVCL::CreateMenuFromStrings(&lines, onClick));
    std::unique_ptr<QMenu> fromArray(TQXMyUtilsVCL::CreateMenuFromStringArray(lines, onClick));
    ASSERT_TRUE(fromStrings && fromArray);
    // The two builders number differently. From strings, the separator takes no number and the
    // third line gets tag 1; from an array, the tag is the line's index, so the same line gets 2.
    for (const auto& [menu, tags] : {std::pair{fromStrings.get(), QList<int>{0, 1}}, std::pair{fromArray.get(), QList<int>{0, 2}}})
    {
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_TRUE(items.at(1)->isSeparator());
        EXPECT_EQ(items.at(0)->data().toInt(), tags.at(0));
        EXPECT_EQ(items.at(2)->data().toInt(), tags.at(1));
        // Shown as written: "&" is no accelerator mark.
        EXPECT_EQ(items.at(2)->iconText(), QStringLiteral("B && C & D"));
        // Triggers the last item of each menu in turn, which gives the tags 1 and 2 below.
        items.at(2)->trigger();
    }
    EXPECT_EQ(clicked, (QList<int>{1, 2}));
    // Without any lines there is no menu at all, rather than an empty one.
    EXPECT_EQ(TQXMyUtilsVCL::CreateMenuFromStrings(nullptr, onClick), nullptr);
    EXPECT_EQ(TQXMyUtilsVCL::CreateMenuFromStringArray({}, onClick), nullptr);

    // Clones choose the original; sub-menus are copied three levels deep.
    QMenu source;
    // Builds 1 > 2 > 3 > 4 > 5, with "leaf" beside "2" inside "1".
    QMenu* level1 = source.addMenu(QStringLiteral("1"));
    QMenu* level2 = level1->addMenu(QStringLiteral("2"));
    QMenu* level3 = level2->addMenu(QStringLiteral("3"));
    level3->addMenu(QStringLiteral("4"))->addAction(QStringLiteral("5"));
    QAction* leaf = level1->addAction(QStringLiteral("leaf"));
    leaf->setData(9);
    int leafHits = 0;
    // Connected to the original item, so a hit shows that triggering the clone was passed on to
    // it.
    QObject::connect(leaf, &QAction::triggered, [&leafHits]() { ++leafHits; });
    // Given the item "1", the popup holds that item's children, "2" and "leaf", and not "1"
    // itself.
    std::unique_ptr<QMenu> popup(TQXMyUtilsVCL::CreatePopupMenuFromMenuSubItems(source.actions().at(0)));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->actions().size(), 2);
    QAction* leafClone = popup->actions().at(1);
    EXPECT_EQ(leafClone->text(), QStringLiteral("leaf"));
    EXPECT_EQ(leafClone->data().toInt(), 9);
    leafClone->trigger();
    EXPECT_EQ(leafHits, 1);
    // The order is kept: the sub-menu "2" comes first, then the leaf.
    QMenu* c2 = popup->actions().at(0)->menu();
    ASSERT_NE(c2, nullptr);
    ASSERT_EQ(c2->actions().size(), 1);
    QAction* c3 = c2->actions().at(0);
    EXPECT_EQ(c3->text(), QStringLiteral("3"));
    ASSERT_NE(c3->menu(), nullptr);
    ASSERT_EQ(c3->menu()->actions().size(), 1);
    EXPECT_EQ(c3->menu()->actions().at(0)->text(), QStringLiteral("4"));
    EXPECT_EQ(c3->menu()->actions().at(0)->menu(), nullptr) << "a fourth level is not copied";

    QMenu dest;
    dest.addAction(QStringLiteral("x"));
    TQXMyUtilsVCL::InsertMenuItemToStart(&dest, QStringLiteral("title"));
    // The one item that was there, plus a disabled title and a separator above it.
    ASSERT_EQ(dest.actions().size(), 3);
    EXPECT_EQ(dest.actions().at(0)->text(), QStringLiteral("title"));
    EXPECT_FALSE(dest.actions().at(0)->isEnabled());
    EXPECT_TRUE(dest.actions().at(1)->isSeparator());
}

// A press is reported at its first poll, and only after MinDelay_ms / CallInteval_ms polls
// since the last poll that saw a button down.
TEST(MyUtilsVCLMouseTest, MousePressedDebounces)
{
    using W = TQXMyUtilsWindows;
    // Stands in for the real mouse: the hook reads this variable at each poll, so assigning to it
    // presses or releases buttons.
    unsigned buttons = 0;
    TQXMyUtilsVCL::ButtonSourceHook = [&buttons]() { return buttons; };
    TQXMyUtilsVCL::MousePressed_Reset();
    // Returns what the last of ACount polls reported. With a delay of 300 and an interval of 20, a
    // press needs 300 / 20 = 15 polls without a button before it.
    auto poll = [](int ACount) {
        unsigned last = 0;
        for (int i = 0; i < ACount; ++i)
            last = TQXMyUtilsVCL::MousePressed(300, 20);
        return last;
    };
    EXPECT_EQ(poll(20), 0u) << "the mouse is up for 400 ms";
    buttons = W::ssLeft | W::ssShift;
    EXPECT_EQ(poll(1), W::ssLeft | W::ssShift) << "the first poll that sees the press";
    EXPECT_EQ(poll(10), 0u) << "holding reports nothing more";
    buttons = 0;
    // Four polls with the button up, far short of the 15 needed, so the next press is swallowed.
    EXPECT_EQ(poll(4), 0u);
    buttons = W::ssRight;
    // Though not reported, this poll did see a button down, so the count of quiet polls starts
    // again from here.
    EXPECT_EQ(poll(1), 0u) << "a second click 100 ms after the last poll that saw a button";
    buttons = 0;
    // Exactly the 15 quiet polls that are required; the press after them is reported.
    EXPECT_EQ(poll(15), 0u);
    buttons = W::ssMiddle;
    EXPECT_EQ(poll(1), unsigned(W::ssMiddle)) << "after 300 ms up";
    // The hook refers to a local variable and must be gone before the test returns.
    TQXMyUtilsVCL::ButtonSourceHook = nullptr;
    TQXMyUtilsVCL::MousePressed_Reset();
}

TEST(MyUtilsVCLWaitTest, WaitPanelAndCursor)
{
    QWidget form;
    form.resize(800, 600);
    TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(&form, QStringLiteral("请稍候"));
    QLabel* panel = TQXMyUtilsVCL::WaitPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &form);
    // Centred in the 800 x 600 form: (800 - 400) / 2 = 200 and (600 - 100) / 2 = 250.
    EXPECT_EQ(panel->geometry(), QRect(200, 250, 400, 100));
    EXPECT_EQ(panel->text(), QStringLiteral("请稍候"));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A second show replaces the panel; the cursor is pushed once.
    TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(&form, QStringLiteral("二"));
    // Counts children by object name, so a replaced panel must be gone at once, not merely hidden.
    EXPECT_EQ(form.findChildren<QLabel*>(QStringLiteral("WaitPanel")).size(), 1);
    TQXMyUtilsVCL::WaitPanel_ChangeCaption(QStringLiteral("三"));
    EXPECT_EQ(TQXMyUtilsVCL::WaitPanel()->text(), QStringLiteral("三"));
    // Qt keeps override cursors on a stack. After two shows a single hide must empty it, which
    // works only if the second show pushed nothing.
    TQXMyUtilsVCL::HideWaitPanelAndResotreCursor();
    EXPECT_EQ(TQXMyUtilsVCL::WaitPanel(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MyUtilsVCLCanvasTest, XorDrawingInvertsAndRestores)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0x12, 0x34, 0x56));
    // QImage shares its pixels until one copy is painted on, so this keeps the untouched picture.
    const QImage original = image;
    {
        // The scope ends the painter before the pixels are read.
        QPainter painter(&image);
        // Inverting takes each channel from 0xFF: 0x12 becomes 0xED, 0x34 becomes 0xCB and 0x56
        // becomes 0xA9.
        TQXMyUtilsVCL::Canvas_XorDraw(&painter, QRect(5, 5, 10, 10), Qt::black);
    }
    // Not-XOR with black inverts the rectangle and nothing else.
    EXPECT_EQ(image.pixelColor(6, 6), QColor(0xED, 0xCB, 0xA9));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0x12, 0x34, 0x56));
    {
        QPainter painter(&image);
        // Undoes the rectangle drawn above; the point indicator below is drawn and undone within
        // this block.
        TQXMyUtilsVCL::Canvas_XorDraw(&painter, QRect(5, 5, 10, 10), Qt::black);
        TQXMyUtilsVCL::Canvas_DrawPointIndicator(&painter, QPoint(20, 15), 8);
        TQXMyUtilsVCL::Canvas_DrawPointIndicator(&painter, QPoint(20, 15), 8);
    }
    EXPECT_EQ(image, original) << "drawing twice restores the picture";

    QComboBox box;
    TQXMyUtilsVCL::ColorBox_AddItems_1(&box);
    // Nine entries, sampled at the start, inside and at the end; the colour is kept as each item's
    // data.
    ASSERT_EQ(box.count(), 9);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Custom1"));
    EXPECT_EQ(box.itemData(2).value<QColor>(), QColor(0xDC, 0x8D, 0x28));
    EXPECT_EQ(box.itemData(8).value<QColor>(), QColor(0xA1, 0x5C, 0x35));
}
