#pragma once

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QRadioButton;

// A volta's inner text in a group: "1.", "2.", "3.", "1.2.", "结束句" or a custom text from an
// editable list. The custom list follows the custom button; a click on it moves the focus there.
class TZvk4VoltaTextChoice
{
public:
    // AChosen runs when a button becomes checked, AEdited when the custom text changes.
    TZvk4VoltaTextChoice(QGroupBox* AGroup, std::function<void()> AChosen, std::function<void()> AEdited);

    // The checked button's text, else the custom text; "(无)" reads as empty.
    QString Text() const;
    // The button of that text, else the custom button with the text in its list.
    void SetText(const QString& AText);
    bool CustomChecked() const;

    QRadioButton* rbText1 = nullptr;
    QRadioButton* rbText2 = nullptr;
    QRadioButton* rbText3 = nullptr;
    QRadioButton* rbText12 = nullptr;
    QRadioButton* rbTextEnd = nullptr;
    QRadioButton* rbTextCustom = nullptr;
    QComboBox* cbbCustomText = nullptr;

private:
    QList<QRadioButton*> FixedButtons() const;
};
