/*
 * Asks for the key signature of a staff score and for fixed or movable do, and previews how the
 * seven scale digits are renamed. The list position of a key and its signed sharp count are
 * converted both ways by two small functions that depend on the order of the key list. The form
 * keeps a copy of the record it was filled from as the base for previews, while the choices
 * themselves are read from the radio groups.
 */
#include "dialogs/TFormZvk5StaffToJP.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"
#include "foundation/TrecZvk4Pitch.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The order is part of the logic: items 0-6 are 1 to 7 sharps and items 7-13 are 1 to 7 flats.
// SharpCountFromItem and ItemFromSharpCount have to change together with it.
const char* const cSharpCountItems[14] = {
    "1个升号(1=G)", "2个升号(1=D)", "3个升号(1=A)", "4个升号(1=E)", "5个升号(1=B)", "6个升号(1=#F)", "7个升号(1=#C)",
    "1个降号(1=F)", "2个降号(1=bB)", "3个降号(1=bE)", "4个降号(1=bA)", "5个降号(1=bD)", "6个降号(1=bG)", "7个降号(1=bC)"};

// Sharps come out positive and flats negative: item 2 gives 3, item 7 gives -1 and item 13 gives
// -7. The item must not be negative; GetInfoFromHMI checks that first.
int SharpCountFromItem(int AItem)
{
    return AItem <= 6 ? AItem + 1 : 6 - AItem;
}

// Inverse of SharpCountFromItem: 3 gives item 2, and -2 gives 6 + 2 = 8. Zero and counts beyond 7
// either way have no entry and fall back to item 0.
int ItemFromSharpCount(int ASharpCount)
{
    if (ASharpCount >= 1 && ASharpCount <= 7)
        return ASharpCount - 1;
    if (ASharpCount <= -1 && ASharpCount >= -7)
        return 6 - ASharpCount;
    return 0;
}

// The digits 1..7 as written, or renamed for the key.
QString PreviewText(bool bConverted, int ASharpCount, bool bShouDiao)
{
    QString s = QStringLiteral("\"{gap:0.50}\"{C:1.0} ");
    for (int d = 1; d <= 7; ++d)
    {
        // Each digit starts as a plain note in octave 0 without an accidental, so the converted
        // row differs from the other only by what StaffToJP does for the key and the do system.
        TrecZvk4Pitch p;
        p.Initialize_ToNormalPitch(TZvk4Digit(d), TZvk4Octave(0), ssNone);
        if (bConverted)
            p = p.StaffToJP(ASharpCount, bShouDiao);
        s += p.ToABCText() + QStringLiteral("{C:%1} ").arg(QString::number(3.5, 'f', 2));
    }
    return s;
}

// The key of the staff score, fixed or movable do, and the scale before and after.
class TFormZvk5StaffToJP : public TZvk4ModalForm
{
public:
    explicit TFormZvk5StaffToJP(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        setWindowTitle(QStringLiteral("线译简辅助工具"));
        auto* main = new QVBoxLayout(this);

        QStringList keys;
        for (const char* item : cSharpCountItems)
            keys << QString::fromUtf8(item);
        rdgSharpCount = new TQXRadioGroup(this, QStringLiteral("rdgSharpCount"), QStringLiteral("线谱调号"), keys, 2,
                                          QRect());
        main->addWidget(rdgSharpCount);
        rdgFixedOrMovable = new TQXRadioGroup(this, QStringLiteral("rdgFixedOrMovable"), QString(),
                                              {QStringLiteral("固定调"), QStringLiteral("首调")}, 1, QRect());
        // A starting choice only; SetHMIFromInfo replaces it with the record's value, where item 1
        // stands for bConvertToShouDiao.
        rdgFixedOrMovable->SetItemIndex(0);
        main->addWidget(rdgFixedOrMovable);

        auto* preview = new QGridLayout;
        imgOldNotes = new QLabel(this);
        imgNewNotes = new QLabel(this);
        imgOldNotes->setObjectName(QStringLiteral("imgOldNotes"));
        imgNewNotes->setObjectName(QStringLiteral("imgNewNotes"));
        preview->addWidget(MakeLabelFor(this, imgOldNotes, QStringLiteral("原唱名：")), 0, 0);
        preview->addWidget(imgOldNotes, 0, 1);
        preview->addWidget(MakeLabelFor(this, imgNewNotes, QStringLiteral("新唱名：")), 1, 0);
        preview->addWidget(imgNewNotes, 1, 1);
        auto* btnPreview = new QPushButton(QStringLiteral("预览"), this);
        btnPreview->setObjectName(QStringLiteral("btnPreview"));
        preview->addWidget(btnPreview, 2, 1);
        main->addLayout(preview);

        main->addWidget(MakeTipsGroup(
            this, QStringLiteral("说明"),
            QStringLiteral("先按照C调译谱，然后进入此对话框进行唱名调整。\n\n注意：如果没有选区，操作对象就是整个文档！")));

        auto* buttons = MakeOkCancelButtons(this);
        main->addWidget(buttons);

        connect(btnPreview, &QPushButton::clicked, this, [this]() { DrawPreview(); });
        connect(rdgSharpCount, &TQXRadioGroup::Clicked, this, [this]() { DrawPreview(); });
        connect(rdgFixedOrMovable, &TQXRadioGroup::Clicked, this, [this]() { DrawPreview(); });
    }

    // A sharp count outside the list checks the first item.
    void SetHMIFromInfo(const TrecFormInfo_StaffToJP& AInfo)
    {
        // Kept so that DrawPreview has a complete record to start from, even when a group has no
        // item checked.
        FInfo = AInfo;
        rdgSharpCount->SetItemIndex(ItemFromSharpCount(AInfo.SharpCount));
        rdgFixedOrMovable->SetItemIndex(AInfo.bConvertToShouDiao ? 1 : 0);
    }

    void GetInfoFromHMI(TrecFormInfo_StaffToJP& AInfo) const
    {
        // With no key checked the index is negative and AInfo keeps the sharp count it came with,
        // instead of receiving a value computed from -1.
        if (rdgSharpCount->ItemIndex() >= 0)
            AInfo.SharpCount = SharpCountFromItem(rdgSharpCount->ItemIndex());
        AInfo.bConvertToShouDiao = rdgFixedOrMovable->ItemIndex() == 1;
    }

    void DrawPreview() override
    {
        TrecFormInfo_StaffToJP now = FInfo;
        GetInfoFromHMI(now);
        // Both rows get the same arguments, but with false the key and the do system are ignored,
        // so the upper row stays the same whatever is chosen.
        ShowVoicePreview(imgOldNotes, QSize(300, 48), PreviewText(false, now.SharpCount, now.bConvertToShouDiao));
        ShowVoicePreview(imgNewNotes, QSize(300, 48), PreviewText(true, now.SharpCount, now.bConvertToShouDiao));
    }

private:
    TrecFormInfo_StaffToJP FInfo;
    TQXRadioGroup* rdgSharpCount = nullptr;
    TQXRadioGroup* rdgFixedOrMovable = nullptr;
    QLabel* imgOldNotes = nullptr;
    QLabel* imgNewNotes = nullptr;
};

} // namespace

void StaffToJP_InfoSetToDefault(TrecFormInfo_StaffToJP& AInfo)
{
    AInfo = TrecFormInfo_StaffToJP();
}

bool ExecuteStaffToJP(TrecFormInfo_StaffToJP& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5StaffToJP>(AInfo, AParent);
}
