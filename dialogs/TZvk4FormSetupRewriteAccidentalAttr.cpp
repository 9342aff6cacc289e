#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"

#include "ui/TZvk4HMICommon.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

void SetupRewriteAccidentalAttr_InfoSetToDefault(TrecZvk4RewriteAccidentAttr& AInfo)
{
    AInfo.SetToDefault();
}

bool ExecuteSetupRewriteAccidentalAttr(TrecZvk4RewriteAccidentAttr& AInfo, QWidget* AParent)
{
    static const char* const cGroups[5][3] = {
        {"#1 / b2", "#1", "b2"}, {"#2 / b3", "#2", "b3"}, {"#4 / b5", "#4", "b5"},
        {"#5 / b6", "#5", "b6"}, {"#6 / b7", "#6", "b7"}};
    QDialog form(AParent);
    form.setWindowTitle(QStringLiteral("改写升降记号"));
    auto* main = new QVBoxLayout(&form);
    std::array<std::unique_ptr<QButtonGroup>, 5> groups;
    for (int g = 0; g < 5; ++g)
    {
        auto* box = new QGroupBox(QString::fromLatin1(cGroups[g][0]), &form);
        auto* row = new QHBoxLayout(box);
        groups[g] = std::make_unique<QButtonGroup>();
        const QString items[3] = {QStringLiteral("不变"), QString::fromLatin1(cGroups[g][1]),
                                  QString::fromLatin1(cGroups[g][2])};
        for (int i = 0; i < 3; ++i)
        {
            auto* r = new QRadioButton(items[i], box);
            groups[g]->addButton(r, i);
            row->addWidget(r);
        }
        main->addWidget(box);
    }
    const auto show = [&](TrecZvk4RewriteAccidentAttr AAttr)
    {
        AAttr.UpdateData();
        for (int g = 0; g < 5; ++g)
            groups[g]->button(int(AAttr.Data[g]))->setChecked(true);
    };
    auto* speed = new QHBoxLayout;
    const auto addSpeed = [&](const QString& AText, void (TrecZvk4RewriteAccidentAttr::*AInit)())
    {
        auto* b = new QPushButton(AText, &form);
        QObject::connect(b, &QPushButton::clicked, &form,
                         [&show, AInit]()
                         {
                             TrecZvk4RewriteAccidentAttr attr;
                             (attr.*AInit)();
                             show(attr);
                         });
        speed->addWidget(b);
    };
    addSpeed(QStringLiteral("全升"), &TrecZvk4RewriteAccidentAttr::InitializeToAllSharp);
    addSpeed(QStringLiteral("全降"), &TrecZvk4RewriteAccidentAttr::InitializeToAllFlat);
    addSpeed(QStringLiteral("常用"), &TrecZvk4RewriteAccidentAttr::InitializeToAuto);
    main->addLayout(speed);
    auto* note = new QLabel(QStringLiteral("注：只改写主旋律音符及其和弦音，不改写倚音和临时声部。"), &form);
    note->setWordWrap(true);
    main->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    main->addWidget(buttons);
    show(AInfo);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(&form, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo.Mode = ramCustom;
    for (int g = 0; g < 5; ++g)
        AInfo.Data[g] = TZvk4RewriteAccidentDataItemType(std::max(groups[g]->checkedId(), 0));
    return true;
}
