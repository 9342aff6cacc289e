#include "dialogs/TFormAddOrRemoveAccidental.h"

#include "ui/TZvk4HMICommon.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

void AddOrRemoveAccidental_InfoSetToDefault(TrecAddOrRemoveAccident& AInfo)
{
    AInfo.SetToDefault();
}

namespace
{
const char* const cPrefixes[4] = {"", "#", "b", "还原"};

struct TRow
{
    QLabel* Degree = nullptr;
    QLabel* To = nullptr;
    QComboBox* List = nullptr;
};
} // namespace

bool ExecuteAddOrRemoveAccidental(TrecAddOrRemoveAccident& AInfo, QWidget* AParent)
{
    QDialog form(AParent);
    form.setWindowTitle(QStringLiteral("增删升降记号"));
    auto* main = new QVBoxLayout(&form);
    auto* grid = new QGridLayout;
    std::array<TRow, 28> rows;
    for (int r = 0; r < 28; ++r)
    {
        const int accidental = r / 7;
        const QString digit = QString::number(r % 7 + 1);
        TRow& row = rows[r];
        row.Degree = new QLabel(QString::fromUtf8(cPrefixes[accidental]) + digit, &form);
        row.To = new QLabel(QStringLiteral("改为："), &form);
        row.List = new QComboBox(&form);
        row.List->addItem(QStringLiteral("不变"));
        for (const char* prefix : cPrefixes)
            row.List->addItem(QString::fromUtf8(prefix) + digit);
        const int col = accidental * 3;
        grid->addWidget(row.Degree, r % 7, col);
        grid->addWidget(row.To, r % 7, col + 1);
        grid->addWidget(row.List, r % 7, col + 2);
    }
    main->addLayout(grid);

    const auto highlight = [&rows, &form]()
    {
        for (int r = 0; r < 28; ++r)
        {
            const int item = rows[r].List->currentIndex();
            const bool bChanged = item != 0 && item != r / 7 + 1;
            QPalette pal = rows[r].Degree->palette();
            pal.setColor(QPalette::WindowText, bChanged ? QColor(Qt::red) : form.palette().color(QPalette::WindowText));
            rows[r].Degree->setPalette(pal);
            for (QWidget* w : {static_cast<QWidget*>(rows[r].Degree), static_cast<QWidget*>(rows[r].To),
                               static_cast<QWidget*>(rows[r].List)})
            {
                QFont f = w->font();
                f.setBold(bChanged);
                w->setFont(f);
            }
        }
    };
    const auto show = [&](const TrecAddOrRemoveAccident& ATable)
    {
        for (int r = 0; r < 28; ++r)
        {
            const TrecAddOrRemoveAccidentDataItem cell =
                ATable.GetItem(TZvk4Accidental(r / 7), TZvk4Digit(r % 7 + 1));
            rows[r].List->setCurrentIndex(cell.bEnable ? int(cell.Accidental) + 1 : 0);
        }
        highlight();
    };
    for (TRow& row : rows)
        QObject::connect(row.List, &QComboBox::currentIndexChanged, &form, [&highlight]() { highlight(); });

    auto* removeAll = new QPushButton(QStringLiteral("删除所有升降记号"), &form);
    QObject::connect(removeAll, &QPushButton::clicked, &form,
                     [&show]()
                     {
                         TrecAddOrRemoveAccident table;
                         table.ChangeAll(ssNone);
                         show(table);
                     });
    main->addWidget(removeAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    main->addWidget(buttons);
    show(AInfo);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(&form, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo.SetToDefault();
    for (int r = 0; r < 28; ++r)
    {
        const int item = rows[r].List->currentIndex();
        TrecAddOrRemoveAccidentDataItem cell;
        cell.Initialize(item > 0, item > 0 ? TZvk4Accidental(item - 1) : ssNone);
        AInfo.SetItem(TZvk4Accidental(r / 7), TZvk4Digit(r % 7 + 1), cell);
    }
    return true;
}
