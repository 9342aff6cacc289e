/*
 * Lets the user pick the kind of an articulation mark and see it drawn. The form is private to
 * this file and is reached through ExecuteEditArticulation, which runs it by ExecuteModalForm. The
 * selected radio index is the articulation value itself: SetHMIFromInfo sets it, GetInfoFromHMI
 * casts it back, and the preview reads it through GetInfoFromHMI too.
 */
#include "dialogs/TZvk4FormEditArticulation.h"

#include "symbols/TZvk4SymbolArticulation.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

class TZvk4FormEditArticulation : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditArticulation(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        setWindowTitle(QStringLiteral("编辑技法记号"));
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        // The captions must stay in the numeric order of TZvk4Articulation, since the index is
        // cast: the fourth item, index 3, is stored as TZvk4Articulation(3).
        rdgType = new TQXRadioGroup(this, QStringLiteral("rdgType"), QString(),
                                    {QStringLiteral("顿音"), QStringLiteral("重音"), QStringLiteral("保持音"),
                                     QStringLiteral("延音"), QStringLiteral("波音"), QStringLiteral("顿音2(空心)"),
                                     QStringLiteral("波音2(下波音)"), QStringLiteral("颤音(tr)")},
                                    2, QRect());
        rdgType->SetItemIndex(0);
        row->addWidget(rdgType);
        imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 120, 120));
        imgPreview->setFixedSize(120, 120);
        row->addWidget(imgPreview);
        layout->addLayout(row);

        auto* buttons = MakeOkCancelButtons(this);
        // A button with ActionRole neither accepts nor rejects a QDialogButtonBox, so its effect
        // has to come from SetRemoveButton.
        btnRemove = buttons->addButton(QStringLiteral("删除"), QDialogButtonBox::ActionRole);
        btnRemove->setObjectName(QStringLiteral("btnRemove"));
        SetRemoveButton(btnRemove);
        layout->addWidget(buttons);

        connect(rdgType, &TQXRadioGroup::Clicked, this, [this]() { UpdatePreview(); });
    }

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditArticulation& AInfo)
    {
        // The title follows the form's own EditType(), not AInfo.EditType, so the form must know
        // its edit type before this call.
        switch (EditType())
        {
        case setAdd: setWindowTitle(QStringLiteral("添加技法记号")); break;
        case setChange: setWindowTitle(QStringLiteral("修改技法记号")); break;
        case setRemove: setWindowTitle(QStringLiteral("删除技法记号")); break;
        }
        rdgType->SetItemIndex(int(AInfo.Value.Articulation));
    }

    void GetInfoFromHMI(TrecZvk4FormInfo_EditArticulation& AInfo) const
    {
        AInfo.EditType = EditType();
        // With nothing selected the index is -1 and the caller's kind is kept.
        if (rdgType->ItemIndex() >= 0)
            AInfo.Value.Articulation = TZvk4Articulation(rdgType->ItemIndex());
    }

    void DrawPreview() override { UpdatePreview(); }

private:
    void UpdatePreview()
    {
        // A fresh default record is used, so the preview shows the chosen kind at the default
        // scale and note style, not those of the mark being edited.
        TrecZvk4FormInfo_EditArticulation info;
        info.SetToDefault();
        GetInfoFromHMI(info);
        TZvk4SymbolArticulation symbol(info.Value.Articulation, info.Value.Scale);
        // The constructor takes only kind and scale; the copy brings over the rest of the record.
        symbol.SymbolRec_CopyFrom(&info.Value);
        symbol.SetNeedUpdate(true);
        TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, true);
    }

    TQXRadioGroup* rdgType = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnRemove = nullptr;
};

} // namespace

bool ExecuteEditArticulation(TrecZvk4FormInfo_EditArticulation& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditArticulation>(AInfo, AParent);
}
