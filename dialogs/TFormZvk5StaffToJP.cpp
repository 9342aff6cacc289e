#include "dialogs/TFormZvk5StaffToJP.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "foundation/TrecZvk4Pitch.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

const char* const cSharpCountItems[14] = {
    "1个升号(1=G)", "2个升号(1=D)", "3个升号(1=A)", "4个升号(1=E)", "5个升号(1=B)", "6个升号(1=#F)", "7个升号(1=#C)",
    "1个降号(1=F)", "2个降号(1=bB)", "3个降号(1=bE)", "4个降号(1=bA)", "5个降号(1=bD)", "6个降号(1=bG)", "7个降号(1=bC)"};

int SharpCountFromItem(int AItem)
{
    return AItem <= 6 ? AItem + 1 : 6 - AItem;
}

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
        TrecZvk4Pitch p;
        p.Initialize_ToNormalPitch(TZvk4Digit(d), TZvk4Octave(0), ssNone);
        if (bConverted)
            p = p.StaffToJP(ASharpCount, bShouDiao);
        s += p.ToABCText() + QStringLiteral("{C:%1} ").arg(QString::number(3.5, 'f', 2));
    }
    return s;
}

void DrawPreview(QLabel* ALabel, const QString& AText)
{
    QImage image(300, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawAttachBranchFromABCTextToImage_Fit(image, AText, QString(), nssNormal, false);
    ALabel->setPixmap(QPixmap::fromImage(image));
}

} // namespace

void StaffToJP_InfoSetToDefault(TrecFormInfo_StaffToJP& AInfo)
{
    AInfo = TrecFormInfo_StaffToJP();
}

bool ExecuteStaffToJP(TrecFormInfo_StaffToJP& AInfo, QWidget* AParent)
{
    QDialog form(AParent);
    form.setWindowTitle(QStringLiteral("线译简辅助工具"));
    auto* main = new QVBoxLayout(&form);

    auto* keys = new QGroupBox(QStringLiteral("线谱调号"), &form);
    auto* kg = new QGridLayout(keys);
    QButtonGroup rdgSharpCount(&form);
    for (int i = 0; i < 14; ++i)
    {
        auto* r = new QRadioButton(QString::fromUtf8(cSharpCountItems[i]), keys);
        rdgSharpCount.addButton(r, i);
        kg->addWidget(r, i % 7, i / 7);
    }
    main->addWidget(keys);

    auto* mode = new QGroupBox(&form);
    auto* ml = new QVBoxLayout(mode);
    QButtonGroup rdgFixedOrMovable(&form);
    auto* fixed = new QRadioButton(QStringLiteral("固定调"), mode);
    auto* movable = new QRadioButton(QStringLiteral("首调"), mode);
    rdgFixedOrMovable.addButton(fixed, 0);
    rdgFixedOrMovable.addButton(movable, 1);
    ml->addWidget(fixed);
    ml->addWidget(movable);
    main->addWidget(mode);

    auto* preview = new QGridLayout;
    auto* imgOldNotes = new QLabel(&form);
    auto* imgNewNotes = new QLabel(&form);
    preview->addWidget(new QLabel(QStringLiteral("原唱名："), &form), 0, 0);
    preview->addWidget(imgOldNotes, 0, 1);
    preview->addWidget(new QLabel(QStringLiteral("新唱名："), &form), 1, 0);
    preview->addWidget(imgNewNotes, 1, 1);
    auto* btnPreview = new QPushButton(QStringLiteral("预览"), &form);
    preview->addWidget(btnPreview, 2, 1);
    main->addLayout(preview);

    auto* tips = new QGroupBox(QStringLiteral("说明"), &form);
    auto* tl = new QVBoxLayout(tips);
    auto* memTips = new QPlainTextEdit(tips);
    memTips->setReadOnly(true);
    memTips->setPlainText(QStringLiteral("先按照C调译谱，然后进入此对话框进行唱名调整。\n\n注意：如果没有选区，操作对象就是整个文档！"));
    tl->addWidget(memTips);
    main->addWidget(tips);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    main->addWidget(buttons);

    rdgSharpCount.button(ItemFromSharpCount(AInfo.SharpCount))->setChecked(true);
    rdgFixedOrMovable.button(AInfo.bConvertToShouDiao ? 1 : 0)->setChecked(true);

    const auto read = [&](TrecFormInfo_StaffToJP& AOut)
    {
        if (rdgSharpCount.checkedId() >= 0)
            AOut.SharpCount = SharpCountFromItem(rdgSharpCount.checkedId());
        AOut.bConvertToShouDiao = rdgFixedOrMovable.checkedId() == 1;
    };
    const auto refresh = [&]()
    {
        TrecFormInfo_StaffToJP now = AInfo;
        read(now);
        DrawPreview(imgOldNotes, PreviewText(false, now.SharpCount, now.bConvertToShouDiao));
        DrawPreview(imgNewNotes, PreviewText(true, now.SharpCount, now.bConvertToShouDiao));
    };
    QObject::connect(btnPreview, &QPushButton::clicked, &form, refresh);
    QObject::connect(&rdgSharpCount, &QButtonGroup::idClicked, &form, refresh);
    QObject::connect(&rdgFixedOrMovable, &QButtonGroup::idClicked, &form, refresh);
    refresh();

    TZvk4HMICommon::GeneralSetupForCreatingModalForm(&form, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    read(AInfo);
    return true;
}
