/*
 * Lets the user choose, for each of 28 written degrees, which accidental replaces it, and marks
 * the rows that would change. One index r from 0 to 27 runs through everything: r / 7 is the
 * accidental and r % 7 + 1 the degree, both for the widgets in FRows and for the cells of the
 * table. SetHMIFromInfo and GetInfoFromHMI convert between cells and list positions, where
 * position 0 means no replacement and the others are the accidental plus one. Highlight compares
 * the two accidentals after each change.
 */
#include "dialogs/TFormAddOrRemoveAccidental.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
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
// The order must match the values of TZvk4Accidental, because both row numbers and list positions
// are cast to that type.
const char* const cPrefixes[4] = {"", "#", "b", "还原"};

// The widgets are children of the form, which deletes them; the row only points to them.
struct TRow
{
    QLabel* Degree = nullptr;
    QLabel* To = nullptr;
    QComboBox* List = nullptr;
};

// Rows by accidental (plain, sharp, flat, natural), then degree 1..7.
class TFormAddOrRemoveAccidental : public TZvk4ModalForm
{
public:
    explicit TFormAddOrRemoveAccidental(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        setWindowTitle(QStringLiteral("增删升降记号"));
        auto* main = new QVBoxLayout(this);
        auto* grid = new QGridLayout;
        for (int r = 0; r < 28; ++r)
        {
            // Row 16, for example, has accidental 2 and digit 3, so it is labelled "b3" and stands
            // in the third line of the third block.
            const int accidental = r / 7;
            const QString digit = QString::number(r % 7 + 1);
            TRow& row = FRows[r];
            row.Degree = new QLabel(QString::fromUtf8(cPrefixes[accidental]) + digit, this);
            row.To = new QLabel(QStringLiteral("改为："), this);
            row.List = new QComboBox(this);
            row.Degree->setObjectName(QStringLiteral("lblDegree%1").arg(r));
            row.To->setObjectName(QStringLiteral("lblTo%1").arg(r));
            row.List->setObjectName(QStringLiteral("cbbTo%1").arg(r));
            // Has to stay the first item: reading back treats position 0 as a disabled cell and
            // subtracts one from the others.
            row.List->addItem(QStringLiteral("不变"));
            for (const char* prefix : cPrefixes)
                row.List->addItem(QString::fromUtf8(prefix) + digit);
            // Each accidental takes three grid columns, so the blocks start at columns 0, 3, 6 and
            // 9.
            const int col = accidental * 3;
            grid->addWidget(row.Degree, r % 7, col);
            grid->addWidget(row.To, r % 7, col + 1);
            grid->addWidget(row.List, r % 7, col + 2);
            // Connected only after the items are added. Adding the first item changes the index,
            // and Highlight would then reach rows whose widgets do not exist yet.
            connect(row.List, &QComboBox::currentIndexChanged, this, [this]() { Highlight(); });
        }
        main->addLayout(grid);

        auto* removeAll = new QPushButton(QStringLiteral("删除所有升降记号"), this);
        removeAll->setObjectName(QStringLiteral("sbtnRemoveAll"));
        connect(removeAll, &QPushButton::clicked, this,
                [this]()
                {
                    // Fills the lists from a temporary table, so the caller's table is untouched
                    // until the controls are read back.
                    TrecAddOrRemoveAccident table;
                    table.ChangeAll(ssNone);
                    SetHMIFromInfo(table);
                });
        main->addWidget(removeAll);
        auto* buttons = MakeOkCancelButtons(this);
        main->addWidget(buttons);
    }

    void SetHMIFromInfo(const TrecAddOrRemoveAccident& AInfo)
    {
        for (int r = 0; r < 28; ++r)
        {
            const TrecAddOrRemoveAccidentDataItem cell = AInfo.GetItem(TZvk4Accidental(r / 7), TZvk4Digit(r % 7 + 1));
            // An enabled cell with accidental value 2 selects position 3, the "b" item; a disabled
            // one selects position 0 whatever accidental it holds.
            FRows[r].List->setCurrentIndex(cell.bEnable ? int(cell.Accidental) + 1 : 0);
        }
        // Needed because a list whose index stays the same sends no signal, so the marking cannot
        // rely on the connections alone.
        Highlight();
    }

    void GetInfoFromHMI(TrecAddOrRemoveAccident& AInfo) const
    {
        AInfo.SetToDefault();
        for (int r = 0; r < 28; ++r)
        {
            const int item = FRows[r].List->currentIndex();
            TrecAddOrRemoveAccidentDataItem cell;
            // Testing for more than 0 also treats an empty selection, -1, as no change, so no
            // negative value is cast to an accidental.
            cell.Initialize(item > 0, item > 0 ? TZvk4Accidental(item - 1) : ssNone);
            AInfo.SetItem(TZvk4Accidental(r / 7), TZvk4Digit(r % 7 + 1), cell);
        }
    }

private:
    // A row whose accidental changes is red and bold.
    void Highlight()
    {
        for (int r = 0; r < 28; ++r)
        {
            const int item = FRows[r].List->currentIndex();
            // Choosing the accidental a row already has is not a change. In the row "#2", position
            // 2 is "#2" again and stays plain, while position 1, "2", is marked.
            const bool bChanged = item != 0 && item != r / 7 + 1;
            QPalette pal = FRows[r].Degree->palette();
            // Takes the form's own text colour for unchanged rows, which also removes the red when
            // a choice is undone.
            pal.setColor(QPalette::WindowText, bChanged ? QColor(Qt::red) : palette().color(QPalette::WindowText));
            FRows[r].Degree->setPalette(pal);
            // The casts give the list a single element type; without them the loop would not
            // compile for labels mixed with a combo box.
            for (QWidget* w : {static_cast<QWidget*>(FRows[r].Degree), static_cast<QWidget*>(FRows[r].To),
                               static_cast<QWidget*>(FRows[r].List)})
            {
                QFont f = w->font();
                f.setBold(bChanged);
                w->setFont(f);
            }
        }
    }

    std::array<TRow, 28> FRows;
};
} // namespace

bool ExecuteAddOrRemoveAccidental(TrecAddOrRemoveAccident& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormAddOrRemoveAccidental>(AInfo, AParent);
}
