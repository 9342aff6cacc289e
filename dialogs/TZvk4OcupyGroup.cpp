/*
 * Shows a set of occupied sides as four independent check boxes and turns the boxes back into a
 * set. SetOcupy and Ocupy are inverses for the four sides, so a new side has to be added to both
 * as well as to the constructor.
 */
#include "dialogs/TZvk4OcupyGroup.h"

#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include <utility>

TZvk4OcupyGroup::TZvk4OcupyGroup(QWidget* AParent) : QGroupBox(QStringLiteral("占位"), AParent)
{
    setObjectName(QStringLiteral("gbOcupy"));
    auto* row = new QHBoxLayout(this);
    cbOcupyUp = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupyUp"), QStringLiteral("上"));
    cbOcupyDown = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupyDown"), QStringLiteral("下"));
    cbOcupyLeft = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupyLeft"), QStringLiteral("左"));
    cbOcupyRight = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupyRight"), QStringLiteral("右"));
    for (QCheckBox* b : {cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight})
        row->addWidget(b);
    row->addStretch(1);
}

void TZvk4OcupyGroup::SetOcupy(TZvk4AttachmentsOcupyTypes AOcupy)
{
    // Every box is set, checked or not, so nothing remains from a previously shown set.
    cbOcupyUp->setChecked(AOcupy.Contains(atotUp));
    cbOcupyDown->setChecked(AOcupy.Contains(atotDown));
    cbOcupyLeft->setChecked(AOcupy.Contains(atotLeft));
    cbOcupyRight->setChecked(AOcupy.Contains(atotRight));
}

TZvk4AttachmentsOcupyTypes TZvk4OcupyGroup::Ocupy() const
{
    // The set is built afresh from the boxes: with only up and left checked, the result gets
    // atotUp and atotLeft. With no box checked nothing is included.
    TZvk4AttachmentsOcupyTypes ocupy;
    const std::pair<QCheckBox*, TZvk4AttachmentsOcupyType> bits[] = {
        {cbOcupyUp, atotUp}, {cbOcupyDown, atotDown}, {cbOcupyLeft, atotLeft}, {cbOcupyRight, atotRight}};
    for (const auto& [box, bit] : bits)
        if (box->isChecked())
            ocupy.Include(bit);
    return ocupy;
}
