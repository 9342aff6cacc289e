/*
 * Builds the common dialog of the title line builders and keeps its preview in step with the
 * entry. A click on a format puts its template into the entry, the entry's textChanged signal then
 * redraws the preview, and Text() hands the result to the derived class. The derived classes
 * supply only data: caption, formats, note lines, item type and list width.
 */
#include "dialogs/TZvk4FormEditTitleBlock_GetABCTextBase.h"

#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace
{
// The height given to each format in the list; the constructor derives the list's height from it,
// and through that the dialog's.
constexpr int cRowHeight = 21;
}

TZvk4FormEditTitleBlock_GetABCTextBase::TZvk4FormEditTitleBlock_GetABCTextBase(
    QWidget* AParent, const QString& ACaption, const QList<TrecZvk4TitleBlockBuilderFormat>& AFormats,
    const QStringList& ANoteLines, int AItemType, int AListWidth)
    : TZvk4ModalForm(AParent), FFormats(AFormats), FItemType(AItemType)
{
    setWindowTitle(ACaption);
    QStringList labels;
    for (const TrecZvk4TitleBlockBuilderFormat& f : FFormats)
        labels << f.sLabel;
    const int listHeight = 28 + cRowHeight * int(labels.size());
    rgFormat = new TQXRadioGroup(this, QStringLiteral("rgFormat"), QStringLiteral("格式"), labels, 1,
                                 QRect(8, 8, AListWidth, listHeight));
    // The first format is chosen before Clicked is connected: ApplyFormat writes to ledFinalText,
    // which is still null at this point.
    rgFormat->SetItemIndex(0);
    connect(rgFormat, &TQXRadioGroup::Clicked, this, [this](int AIndex) { ApplyFormat(AIndex); });

    const int x = AListWidth + 20;
    const int w = 380;
    ledFinalText = new TQXLabeledEdit(this, QStringLiteral("ledFinalText"), QStringLiteral("ABC代码："),
                                      QRect(x, 30, w, 24));
    // DrawPreview uses imgPreview, which is created a few lines below, so no text may be put into
    // the entry before then.
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { DrawPreview(); });

    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(x, 64, w, 150));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(8, 20, w - 16, 122));

    gbNote = MakeGroup(this, QStringLiteral("gbNote"), QStringLiteral("说明"),
                       QRect(x, 222, w, 32 + 18 * int(ANoteLines.size())));
    auto* note = MakeLabel(gbNote, QStringLiteral("lblNote"), ANoteLines.join(QLatin1Char('\n')),
                           QRect(10, 24, w - 20, 18 * int(ANoteLines.size())));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The buttons sit under the note, or level with the bottom of a long list. With two note lines
    // the group ends at 289, giving 301; fourteen formats make the list 322 high, giving 304, so
    // the list then decides.
    const int buttonsTop = std::max(gbNote->geometry().bottom() + 12, listHeight - 18);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setGeometry(x, buttonsTop, 84, 26);
    // Without autoDefault this button does not become the default one when focused, which leaves
    // OK as the default for Enter.
    btnPreview->setAutoDefault(false);
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(x + w - 176, buttonsTop, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(x + w - 84, buttonsTop, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(x + w + 8, std::max(listHeight + 16, buttonsTop + 36));
}

void TZvk4FormEditTitleBlock_GetABCTextBase::SetText(const QString& AText)
{
    ledFinalText->setText(AText);
    ApplyFormat(rgFormat->ItemIndex());
}

QString TZvk4FormEditTitleBlock_GetABCTextBase::Text() const
{
    return ledFinalText->text();
}

void TZvk4FormEditTitleBlock_GetABCTextBase::ApplyFormat(int AIndex)
{
    // An index with no format behind it, such as -1, leaves the entry as it is.
    if (AIndex < 0 || AIndex >= FFormats.size())
        return;
    ledFinalText->setText(FFormats.at(AIndex).sTemplate);
}

void TZvk4FormEditTitleBlock_GetABCTextBase::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawTextPathToImage(imgPreview->Picture(), FItemType, ledFinalText->text(), 0xFF000000, 0.9f, true, false);
    imgPreview->update();
}
