/*
 * Edits a note style and a colour, each of which may also be automatic. Both combo boxes keep the
 * automatic choice at index 0, so the real entries start at 1 and the conversions to and from the
 * record shift or skip by one. The form can end in three ways: OK, cancel and the restore button,
 * whose separate result code ExecuteSetNoteStyleAndColorFromSelection turns into bRestore.
 */
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TQXColorBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Entry 0 is the automatic style; entry n stands for TZvk4NoteSubStyle(n - 1), so the order after
// the first caption must follow that enum.
const char* const cStyles[] = {"自动",       "普通",       "压扁",       "缩小",      "倚音",
                               "普通+倾斜", "压扁+倾斜", "缩小+倾斜", "倚音+倾斜"};

const char* const cNote = "操作对象为选区，或者光标所在行。\n"
                          "\n"
                          "通过将主声部隐藏并添加临时声部来实\n"
                          "现。\n"
                          "\n"
                          "建议在文档的最后阶段再进行此操作。";

QIcon AutoSwatch(TColor AColor)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(TQXColorBox::ToQColor(AColor));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one pixel outline of width 15 from 0 covers pixels 0 to 15, the whole edge of the 16 pixel
    // icon; 16 would put the right and bottom lines outside it.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

// The automatic colour is read from the current options once, when the form is built; a later
// change of the options does not reach an open form.
TZvk5FormSetNoteStyleAndColorFromSelection::TZvk5FormSetNoteStyleAndColorFromSelection(QWidget* AParent)
    : TZvk4ModalForm(AParent),
      FAutoColor(ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd())
{
    setWindowTitle(QStringLiteral("局部修改音符"));
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QFormLayout;
    cbbNoteStyle = new QComboBox(this);
    cbbNoteStyle->setObjectName(QStringLiteral("cbbNoteStyle"));
    for (const char* style : cStyles)
        cbbNoteStyle->addItem(QString::fromUtf8(style));
    auto* lblNoteStyle = new QLabel(QStringLiteral("风格："), this);
    lblNoteStyle->setObjectName(QStringLiteral("lblNoteStyle"));
    fields->addRow(lblNoteStyle, cbbNoteStyle);

    // The shared box without its own "Auto" (which it puts last) and with this dialog's "Auto"
    // put first.
    ColorBox = new TQXColorBox(this, false, false, 0);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    const TColor autoColor = TQXGDIPlusCommon::GPColorToVCLColor(FAutoColor);
    // Inserting at 0 moves the box's own colours up by one, which is why the search in
    // SetHMIFromInfo starts at 1.
    ColorBox->insertItem(0, AutoSwatch(autoColor), QStringLiteral("Auto"), QVariant::fromValue(autoColor));
    auto* lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    fields->addRow(lblColor, ColorBox);
    layout->addLayout(fields);

    lblNote = new QLabel(QString::fromUtf8(cNote), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    btnRestore = new QPushButton(QStringLiteral("还原"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setAutoDefault(false);
    buttons->addWidget(btnRestore);
    // Ends the form with a code other than Accepted, so the restore request can be told from OK
    // after the form has closed.
    connect(btnRestore, &QPushButton::clicked, this, [this]() { done(mrRetry); });
    layout->addLayout(buttons);
}

void TZvk5FormSetNoteStyleAndColorFromSelection::SetHMIFromInfo(
    const TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo)
{
    cbbNoteStyle->setCurrentIndex(AInfo.bForceUseSubStyle ? int(AInfo.SubStyleToForceUse) + 1 : 0);
    // The search skips entry 0, so an explicit colour equal to the automatic one still selects its
    // own entry. A colour the box does not have leaves -1, no entry, which GetInfoFromHMI reads as
    // automatic.
    int index = -1;
    if (AInfo.bAutoColor)
        index = 0;
    else
        for (int i = 1; i < ColorBox->count() && index < 0; ++i)
            if (TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->ItemColor(i)) == AInfo.Color)
                index = i;
    ColorBox->setCurrentIndex(index);
}

void TZvk5FormSetNoteStyleAndColorFromSelection::GetInfoFromHMI(
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo) const
{
    AInfo.bRestore = false;
    const int style = cbbNoteStyle->currentIndex();
    AInfo.bForceUseSubStyle = style > 0;
    // The reverse of the shift in SetHMIFromInfo: index 3 gives TZvk4NoteSubStyle(2), and 0 or no
    // entry gives nssNormal with the force flag off.
    AInfo.SubStyleToForceUse = style > 0 ? TZvk4NoteSubStyle(style - 1) : nssNormal;
    const int color = ColorBox->currentIndex();
    AInfo.bAutoColor = color <= 0;
    AInfo.Color = color > 0 ? TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->ItemColor(color)) : FAutoColor;
}

// The record lives in a function static, created on the first call and shared by reference with
// every later caller.
TrecZvk4RepeatLast<TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection>& SetNoteStyleAndColorFromSelection_Last()
{
    static TrecZvk4RepeatLast<TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection> last;
    return last;
}

bool ExecuteSetNoteStyleAndColorFromSelection(TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo,
                                              bool bForLastOperation, QWidget* AParent)
{
    int result = QDialog::Rejected;
    if (!ExecuteModalForm_RepeatLast<TZvk5FormSetNoteStyleAndColorFromSelection>(
            AInfo, bForLastOperation, SetNoteStyleAndColorFromSelection_Last(), AParent, &result))
        return false;
    // GetInfoFromHMI always clears bRestore, so the flag has to be set here, after the form has
    // been read.
    if (result == mrRetry)
        AInfo.bRestore = true;
    return true;
}
