/*
 * Offers a volta's text as five fixed radio buttons plus a custom one with an editable list, and
 * converts between that choice and a plain string. The button captions are the data: Text returns
 * the checked caption and SetText looks for an equal one, so changing a caption changes the stored
 * text. The widgets belong to the group box, and the signal handlers capture copies, not this
 * object. Changes reach the owner through the two callbacks.
 */
#include "dialogs/TZvk4VoltaTextChoice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace
{

// Suggestions only, as the list is editable. A custom text equal to a fixed caption, such as "1.",
// comes back through SetText as that fixed button.
const QStringList cCustomItems{QStringLiteral("1.3."), QStringLiteral("2.3."),  QStringLiteral("2.4."),
                               QStringLiteral("1.2.3."), QStringLiteral("1-3"), QStringLiteral("4."),
                               QStringLiteral("I."),   QStringLiteral("II."),   QStringLiteral("III."),
                               QStringLiteral("渐慢"), QStringLiteral("rit.")};

} // namespace

TZvk4VoltaTextChoice::TZvk4VoltaTextChoice(QGroupBox* AGroup, std::function<void()> AChosen,
                                           std::function<void()> AEdited)
{
    auto* grid = new QGridLayout(AGroup);
    auto* buttons = new QButtonGroup(AGroup);
    const auto addRadio = [&](QRadioButton*& AButton, const QString& AName, const QString& ACaption, int ARow, int ACol)
    {
        AButton = new QRadioButton(ACaption, AGroup);
        AButton->setObjectName(AName);
        buttons->addButton(AButton);
        grid->addWidget(AButton, ARow, ACol);
        // A change of choice toggles two buttons, one off and one on. Testing bOn makes AChosen
        // run once, for the newly checked one.
        QObject::connect(AButton, &QRadioButton::toggled, AGroup,
                         [AChosen](bool bOn)
                         {
                             if (bOn && AChosen)
                                 AChosen();
                         });
    };
    addRadio(rbText1, QStringLiteral("rbText1"), QStringLiteral("1."), 0, 0);
    addRadio(rbText2, QStringLiteral("rbText2"), QStringLiteral("2."), 0, 1);
    addRadio(rbText3, QStringLiteral("rbText3"), QStringLiteral("3."), 0, 2);
    addRadio(rbText12, QStringLiteral("rbText12"), QStringLiteral("1.2."), 1, 0);
    addRadio(rbTextEnd, QStringLiteral("rbTextEnd"), QStringLiteral("结束句"), 1, 1);
    addRadio(rbTextCustom, QStringLiteral("rbTextCustom"), QStringLiteral("自定义："), 2, 0);
    cbbCustomText = new QComboBox(AGroup);
    cbbCustomText->setObjectName(QStringLiteral("cbbCustomText"));
    cbbCustomText->setEditable(true);
    cbbCustomText->addItems(cCustomItems);
    grid->addWidget(cbbCustomText, 2, 1, 1, 2);
    QComboBox* custom = cbbCustomText;
    // Uses clicked and not toggled, so SetText can check the button without moving the focus. The
    // toggled signal comes first, which gives AChosen the chance to enable the list before
    // isEnabled is tested.
    QObject::connect(rbTextCustom, &QRadioButton::clicked, AGroup,
                     [custom]
                     {
                         if (custom->isEnabled())
                             custom->setFocus();
                     });
    // Connected after the items are added; otherwise filling the list would already run AEdited.
    QObject::connect(cbbCustomText, &QComboBox::currentTextChanged, AGroup,
                     [AEdited]
                     {
                         if (AEdited)
                             AEdited();
                     });
}

QList<QRadioButton*> TZvk4VoltaTextChoice::FixedButtons() const
{
    return {rbText1, rbText2, rbText3, rbText12, rbTextEnd};
}

QString TZvk4VoltaTextChoice::Text() const
{
    // The custom text is the starting value and is replaced if a fixed button is checked, so it
    // also serves when no button is checked.
    QString text = cbbCustomText->currentText();
    for (QRadioButton* b : FixedButtons())
        if (b->isChecked())
            text = b->text();
    if (text == QStringLiteral("(无)"))
        text.clear();
    return text;
}

void TZvk4VoltaTextChoice::SetText(const QString& AText)
{
    QRadioButton* chosen = rbTextCustom;
    for (QRadioButton* b : FixedButtons())
        if (b->text() == AText)
            chosen = b;
    // The button is checked before the text is set, so AChosen can run while the list still holds
    // its old text. For "1.2." the fixed button is checked and the custom text stays as it is; for
    // "1.3." the custom button is checked and the list receives the text.
    chosen->setChecked(true);
    if (chosen == rbTextCustom)
        cbbCustomText->setCurrentText(AText);
}

bool TZvk4VoltaTextChoice::CustomChecked() const
{
    return rbTextCustom->isChecked();
}
