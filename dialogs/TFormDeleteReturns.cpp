/*
 * Shows how many returns of each kind the selection holds and lets the user choose which to delete
 * or keep. One table, cKinds, ties a kind's caption to its count field and its option field, so
 * that filling the form and reading it back are plain loops over the kind number. That number also
 * indexes the lists of check boxes in the constructor and in Box, so all three must stay in the
 * same order. The form deletes nothing itself; the choice leaves through the record's Options.
 */
#include "dialogs/TFormDeleteReturns.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

using TCountInfo = TZvk4SimpleBuffer::TrecReturnsCountInfo;
using TOptions = TZvk4SimpleBuffer::TrecDeleteReturnsOptions;

// One row per kind. Count and Option are pointers to members: they name a field, not an address,
// and are applied to the record at hand with .* when the form is filled or read.
struct TKind
{
    const char* Name;
    const char* Caption;
    int TCountInfo::*Count;
    bool TOptions::*Option;
    // Enabled when its count is above 0; else never.
    bool bCanChange;
};

// The row position is the kind number. A row moved here without the same move in both boxes arrays
// would show one kind's caption and count on another kind's member.
const TKind cKinds[cDeleteReturnsKindCount] = {
    {"cbDeleteEmptyLine", "删除空行的回车", &TCountInfo::Count_EmptyLine, &TOptions::bDeleteEmptyLine, true},
    {"cbDeleteNonEmptyLine", "删除非空行的回车（仅限单声部）", &TCountInfo::Count_NonEmptyLine,
     &TOptions::bDeleteNonEmptyLine, true},
    {"cbReserveOutsideBraces", "保留连谱号之间的空行回车", &TCountInfo::Count_OutsideBraces,
     &TOptions::bReserveOutsideBraces, true},
    {"cbReserveInsideBrace", "保留连谱号内部的空行回车", &TCountInfo::Count_InsideBrace,
     &TOptions::bReserveInsideBrace, true},
    {"cbReserveSystemLine", "保留连谱号内部的非空行回车", &TCountInfo::Count_SystemLine,
     &TOptions::bReserveSystemLine, false},
    {"cbReservePageBreak", "保留带有分页的回车", &TCountInfo::Count_PageBreak, &TOptions::bReservePageBreak, true},
    {"cbReserveSectionBreak", "保留带有分节（多曲）的回车", &TCountInfo::Count_SectionBreak,
     &TOptions::bReserveSectionBreak, true},
    {"cbReserveAttachments", "保留带有符号的回车", &TCountInfo::Count_Attachments, &TOptions::bReserveAttachments,
     false},
};

} // namespace

QString DeleteReturns_KindCaption(int AKind, int ACount)
{
    if (AKind < 0 || AKind >= cDeleteReturnsKindCount)
        return QString();
    // arg() binds to the suffix alone, before the joining, so the caption text is not searched for
    // place markers.
    return QString::fromUtf8(cKinds[AKind].Caption) + QStringLiteral("  (%1个)").arg(ACount);
}

TFormDeleteReturns::TFormDeleteReturns(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("删除回车"));
    auto* layout = new QVBoxLayout(this);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    layout->addWidget(lblTotal);

    // Addresses of the member pointers, so the loop below can create a box and store it in its own
    // member.
    QCheckBox** boxes[cDeleteReturnsKindCount] = {
        &cbDeleteEmptyLine,    &cbDeleteNonEmptyLine, &cbReserveOutsideBraces, &cbReserveInsideBrace,
        &cbReserveSystemLine, &cbReservePageBreak,   &cbReserveSectionBreak,  &cbReserveAttachments};
    for (int kind = 0; kind < cDeleteReturnsKindCount; ++kind)
    {
        // The count 0 is a placeholder; SetHMIFromInfo sets the caption again with the real one.
        auto* box = new QCheckBox(DeleteReturns_KindCaption(kind, 0), this);
        box->setObjectName(QString::fromLatin1(cKinds[kind].Name));
        *boxes[kind] = box;
        layout->addWidget(box);
    }
    // Shown for information: checked, disabled, outside cKinds and not read by GetInfoFromHMI, so
    // it has no effect on the options.
    cbReserveLastReturn = new QCheckBox(QStringLiteral("保留文档末尾的回车"), this);
    cbReserveLastReturn->setObjectName(QStringLiteral("cbReserveLastReturn"));
    cbReserveLastReturn->setChecked(true);
    cbReserveLastReturn->setEnabled(false);
    layout->addWidget(cbReserveLastReturn);

    auto* buttons = MakeOkCancelButtons(this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
}

// AKind is not checked; callers must pass 0 to cDeleteReturnsKindCount - 1, as the loops here do.
QCheckBox* TFormDeleteReturns::Box(int AKind) const
{
    QCheckBox* const boxes[cDeleteReturnsKindCount] = {
        cbDeleteEmptyLine,   cbDeleteNonEmptyLine, cbReserveOutsideBraces, cbReserveInsideBrace,
        cbReserveSystemLine, cbReservePageBreak,   cbReserveSectionBreak,  cbReserveAttachments};
    return boxes[AKind];
}

void TFormDeleteReturns::SetHMIFromInfo(const TrecFormInfo_DeleteReturns& AInfo)
{
    lblTotal->setText(QStringLiteral("目前，选区内共有%1个回车.").arg(AInfo.CountInfo.Count_Total));
    for (int kind = 0; kind < cDeleteReturnsKindCount; ++kind)
    {
        const TKind& k = cKinds[kind];
        const int count = AInfo.CountInfo.*k.Count;
        QCheckBox* box = Box(kind);
        box->setText(DeleteReturns_KindCaption(kind, count));
        box->setChecked(AInfo.Options.*k.Option);
        // A disabled box still shows its option. With a page-break count of 0 the box is greyed,
        // but a set bReservePageBreak stays ticked and is read back as true.
        box->setEnabled(k.bCanChange && count > 0);
    }
}

// Writes Options alone; CountInfo keeps what the caller put there.
void TFormDeleteReturns::GetInfoFromHMI(TrecFormInfo_DeleteReturns& AInfo) const
{
    for (int kind = 0; kind < cDeleteReturnsKindCount; ++kind)
        AInfo.Options.*cKinds[kind].Option = Box(kind)->isChecked();
}

bool ExecuteDeleteReturns(TrecFormInfo_DeleteReturns& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormDeleteReturns>(AInfo, AParent);
}

void DeleteReturns_CountInfoSetToDefault(TrecFormInfo_DeleteReturns& AInfo)
{
    AInfo.CountInfo.SetToDefault();
    AInfo.Options.SetToDefault();
}
