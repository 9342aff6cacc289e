#pragma once

// Whether every text a dialog shows fits its control: each visible label, button (push, check,
// radio, tool button with text) and group title of a widget tree at least as wide as its text in
// its own font, with the indicator and frame the style gives it. Word-wrapped labels are exempt.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>

struct TLabelWidthOffender
{
    QString Name;
    QString Text;
    int Width = 0;
    int Needed = 0;
};

namespace LabelWidths_Detail
{

// The text as shown: "&&" is a literal ampersand, a single "&" marks the access key.
inline QString ShownText(const QString& AText)
{
    QString shown;
    for (int i = 0; i < AText.size(); ++i)
    {
        if (AText.at(i) == QLatin1Char('&') && i + 1 < AText.size())
            ++i;
        shown += AText.at(i);
    }
    return shown;
}

inline int TextAdvance(const QFontMetrics& AMetrics, const QString& AText)
{
    int widest = 0;
    for (const QString& line : AText.split(QLatin1Char('\n')))
        widest = std::max(widest, AMetrics.horizontalAdvance(line));
    return widest;
}

inline int LabelNeed(const QLabel* ALabel)
{
    const QString text = ALabel->text();
    int need = 0;
    if (ALabel->textFormat() == Qt::RichText ||
        (ALabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
    {
        QTextDocument doc;
        doc.setDefaultFont(ALabel->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        need = int(std::ceil(doc.idealWidth()));
    }
    else
        need = TextAdvance(ALabel->fontMetrics(), ALabel->buddy() ? ShownText(text) : text);
    const QMargins m = ALabel->contentsMargins();
    return need + m.left() + m.right() + 2 * ALabel->margin() + std::max(0, ALabel->indent());
}

// The text's advance plus what the style keeps of the button's width for its indicator, frame
// and icon: the text is drawn, and clipped, within the style's contents rectangle.
inline int ContentsNeed(const QWidget* AWidget, QStyle::SubElement AContents, const QStyleOption& AOption,
                        int AText)
{
    const QRect contents = AWidget->style()->subElementRect(AContents, &AOption, AWidget);
    return AText + AWidget->width() - contents.width();
}

inline int ButtonNeed(const QAbstractButton* AButton)
{
    const QFontMetrics fm = AButton->fontMetrics();
    const int text = TextAdvance(fm, ShownText(AButton->text()));
    const int icon = AButton->icon().isNull() ? 0 : AButton->iconSize().width() + 4;
    QStyleOptionButton o;
    o.initFrom(AButton);
    o.text = AButton->text();
    o.icon = AButton->icon();
    o.iconSize = AButton->iconSize();
    if (qobject_cast<const QCheckBox*>(AButton))
        return ContentsNeed(AButton, QStyle::SE_CheckBoxContents, o, text + icon);
    if (qobject_cast<const QRadioButton*>(AButton))
        return ContentsNeed(AButton, QStyle::SE_RadioButtonContents, o, text + icon);
    if (auto* push = qobject_cast<const QPushButton*>(AButton))
    {
        if (push->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            o.features |= QStyleOptionButton::DefaultButton;
        if (push->menu())
            o.features |= QStyleOptionButton::HasMenu;
        int need = ContentsNeed(push, QStyle::SE_PushButtonContents, o, text + icon);
        if (push->menu())
            need += push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, push);
        return need;
    }
    if (auto* tool = qobject_cast<const QToolButton*>(AButton))
    {
        // No contents rectangle for tool buttons: the margins the style adds to the contents,
        // measured with the contents made wide so that a smallest width does not count.
        QStyleOptionToolButton t;
        t.initFrom(tool);
        t.text = tool->text();
        t.toolButtonStyle = tool->toolButtonStyle();
        const bool bSplit = tool->menu() && tool->popupMode() == QToolButton::MenuButtonPopup;
        if (bSplit)
            t.features |= QStyleOptionToolButton::MenuButtonPopup;
        int contents = text;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            contents += icon;
        constexpr int wide = 1000;
        int need = tool->style()
                       ->sizeFromContents(QStyle::CT_ToolButton, &t, QSize(contents + wide, fm.height()), tool)
                       .width() -
                   wide;
        if (bSplit)
            need += tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &t, tool);
        return need;
    }
    return text;
}

// The title's right end within the box.
inline int GroupTitleNeed(const QGroupBox* ABox)
{
    QStyleOptionGroupBox o;
    o.initFrom(ABox);
    o.text = ABox->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = ABox->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (ABox->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (ABox->isFlat())
        o.features |= QStyleOptionFrame::Flat;
    const QRect label = ABox->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, ABox);
    const int text = TextAdvance(ABox->fontMetrics(), ShownText(ABox->title()));
    return std::max(label.right() + 1, label.left() + text);
}

} // namespace LabelWidths_Detail

// The texts of ARoot's visible widgets that are wider than their controls.
inline QList<TLabelWidthOffender> LabelWidthOffenders(const QWidget* ARoot)
{
    using namespace LabelWidths_Detail;
    QList<TLabelWidthOffender> offenders;
    const auto check = [&offenders](const QWidget* AWidget, const QString& AText, int ANeed) {
        if (AWidget->width() < ANeed)
            offenders.append({AWidget->objectName(), AText, AWidget->width(), ANeed});
    };
    for (const QWidget* w : ARoot->findChildren<QWidget*>())
    {
        if (!w->isVisibleTo(ARoot))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(w))
        {
            if (!label->wordWrap() && !label->text().isEmpty())
                check(label, label->text(), LabelNeed(label));
        }
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        {
            // A tool button shows its text unless it shows only an arrow or an icon.
            const auto* tool = qobject_cast<const QToolButton*>(button);
            const bool bTextShown =
                !tool || (tool->arrowType() == Qt::NoArrow &&
                          (tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull()));
            if (!button->text().isEmpty() && bTextShown)
                check(button, button->text(), ButtonNeed(button));
        }
        else if (auto* box = qobject_cast<const QGroupBox*>(w))
        {
            if (!box->title().isEmpty())
                check(box, box->title(), GroupTitleNeed(box));
        }
    }
    return offenders;
}

// One line an offender, for a test's message.
inline QString DescribeLabelWidthOffenders(const QList<TLabelWidthOffender>& AOffenders)
{
    QString lines;
    for (const TLabelWidthOffender& o : AOffenders)
        lines += QStringLiteral("%1 \"%2\": %3 px wide, needs %4\n")
                     .arg(o.Name.isEmpty() ? QStringLiteral("(unnamed)") : o.Name, o.Text)
                     .arg(o.Width)
                     .arg(o.Needed);
    return lines;
}
