/*
 * Lets the user choose how beams are grouped in an irregular meter, and translates between a group
 * array and the radio item that stands for it. One static table ties each item code to its
 * caption, its group array and a join pattern for the preview. Radio items are added in code
 * order, so the checked index is the code itself. The record's array becomes a code to check an
 * item, a click redraws the preview from that item's pattern, and reading back turns the code into
 * an array again.
 */
#include "dialogs/TFormZvk4SetUnderlineGroup.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

struct TGroupItem
{
    const char* Caption;
    // Codes 0 to 4 hold eight equal groups; later codes hold the two or three groups of one 5/8 or
    // 7/8 measure.
    QList<int> Group;
    // Whether each preview note joins its next: four eighths, then six sixteenths.
    const char* Joins;
};

// There is no range check here: callers test IsCode first or keep the code inside the table. The
// table is static, so the returned reference stays valid.
const TGroupItem& Item(int ACode)
{
    // The row position is the code. The parentheses matter: QList<int>(8, 2) is eight twos, while
    // braces would give the two entries 8 and 2. Reading row 5, {3, 2}: CCU joins eighths 1 to 3
    // and breaks, the C on the fourth leads into the sixteenths, and the U on the second sixteenth
    // ends the group of two eighths.
    static const TGroupItem cItems[cUnderlineGroupCodeCount] = {
        {"全1 (8th)", QList<int>(8, 1), "UUUU CUCUCU"},
        {"全2 (4th)", QList<int>(8, 2), "CUCU CCCUCC"},
        {"全3 (4thDot)", QList<int>(8, 3), "CCUC CCCUCC"},
        {"全4 (2th)", QList<int>(8, 4), "CCCU CCCUCC"},
        {"全5 ", QList<int>(8, 5), "CCCC CUCCCC"},
        {"5/8 (3+2)", {3, 2}, "CCUC CUCCCC"},
        {"5/8 (2+3)", {2, 3}, "CUCC CUCCCC"},
        {"5/8 (1+4)", {1, 4}, "UCCC CUCCCC"},
        {"5/8 (4+1)", {4, 1}, "CCCU CUCCCC"},
        {"5/8 (1+2+2)", {1, 2, 2}, "UCUC CUCCCC"},
        {"5/8 (2+2+1)", {2, 2, 1}, "CUCU CUCCCC"},
        {"7/8 (3+4)", {3, 4}, "CCUC CCCCCU"},
        {"7/8 (4+3) ", {4, 3}, "CCCU CCCCCU"},
        {"7/8 (3+2+2)", {3, 2, 2}, "CCUC CUCCCU"},
        {"7/8 (2+2+3) ", {2, 2, 3}, "CUCU CUCCCU"},
    };
    return cItems[ACode];
}

bool IsCode(int ACode)
{
    return ACode >= 0 && ACode < cUnderlineGroupCodeCount;
}

} // namespace

void TrecZvk4FormInfo_SetUnderlineGroup::SetToDefault()
{
    AUnderlineGroup = UnderlineGroup_FromCode(0);
}

QList<int> UnderlineGroup_FromCode(int ACode)
{
    return IsCode(ACode) ? Item(ACode).Group : QList<int>();
}

// Two or three entries must equal a table row, order included: {3, 2} gives 5 and {2, 3} gives 6,
// while {2, 2, 2} has no code. Longer arrays need only one repeated size, whatever their length,
// so {2, 2, 2, 2} gives 1 just as eight twos do.
int UnderlineGroup_ToCode(const QList<int>& AUnderlineGroup)
{
    const int count = int(AUnderlineGroup.size());
    // This also keeps an empty list away from first() below.
    if (count < 2)
        return cUnderlineGroupNoCode;
    if (count <= 3)
    {
        // Rows before 5 hold eight entries and cannot equal so short an array.
        for (int code = 5; code < cUnderlineGroupCodeCount; ++code)
            if (Item(code).Group == AUnderlineGroup)
                return code;
        return cUnderlineGroupNoCode;
    }
    // Four or more entries: one size throughout, 1 to 5.
    const int size = AUnderlineGroup.first();
    if (size < 1 || size > 5 || AUnderlineGroup.count(size) != count)
        return cUnderlineGroupNoCode;
    return size - 1;
}

QString UnderlineGroup_Caption(int ACode)
{
    return IsCode(ACode) ? QString::fromUtf8(Item(ACode).Caption) : QString();
}

QString UnderlineGroup_PreviewText(int ACode)
{
    if (!IsCode(ACode))
        return QString();
    // The blank only sets the eighths apart from the sixteenths in the table; left in, it would
    // come out as an extra note.
    const QString joins = QString::fromLatin1(Item(ACode).Joins).remove(QLatin1Char(' '));
    QString text = QStringLiteral("| ");
    for (int k = 0; k < joins.size(); ++k)
    {
        text += k < 4 ? QStringLiteral("X_") : QStringLiteral("X__");
        // For code 1 the pattern starts with C and U, so the text starts "| X_{C:2.0,All,Connect}
        // X_{C:2.0,All,Unconnect} ".
        text += joins[k] == QLatin1Char('C') ? QStringLiteral("{C:2.0,All,Connect}")
                                             : QStringLiteral("{C:2.0,All,Unconnect}");
        text += QLatin1Char(' ');
    }
    return text + QLatin1Char('|');
}

TFormZvk4SetUnderlineGroup::TFormZvk4SetUnderlineGroup(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置特殊拍子的减时线连接"));
    auto* layout = new QVBoxLayout(this);

    QStringList captions;
    for (int code = 0; code < cUnderlineGroupCodeCount; ++code)
        captions << UnderlineGroup_Caption(code);
    rdgMeter = new TQXRadioGroup(this, QStringLiteral("rdgMeter"), QStringLiteral("拍子"), captions, 3, QRect());
    layout->addWidget(rdgMeter);

    auto* preview = new QGroupBox(QStringLiteral("预览"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview = new QLabel(preview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setMinimumSize(420, 90);
    previewLayout->addWidget(imgPreview);
    layout->addWidget(preview);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Enter on another button is left to the form: OK.
    btnOK->setDefault(true);
    btnCancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(rdgMeter, &TQXRadioGroup::Clicked, this, [this](int) { DrawPreview(); });
}

int TFormZvk4SetUnderlineGroup::Code() const
{
    const int id = rdgMeter->ItemIndex();
    return IsCode(id) ? id : cUnderlineGroupNoCode;
}

const QImage& TFormZvk4SetUnderlineGroup::PreviewImage() const
{
    return FPreview;
}

void TFormZvk4SetUnderlineGroup::DrawPreview()
{
    // The size is the minimum set in the constructor, 420 by 90, so the picture does not depend on
    // the layout. A new QImage has undefined pixels and must be filled before drawing; with no
    // item checked it stays white.
    FPreview = QImage(imgPreview->minimumSize(), QImage::Format_ARGB32_Premultiplied);
    FPreview.fill(Qt::white);
    const QString text = UnderlineGroup_PreviewText(Code());
    if (!text.isEmpty())
        DrawAttachBranchFromABCTextToImage_Fit(FPreview, text, QString(), nssNormal, false);
    imgPreview->setPixmap(QPixmap::fromImage(FPreview));
}

void TFormZvk4SetUnderlineGroup::SetHMIFromInfo(const TrecZvk4FormInfo_SetUnderlineGroup& AInfo)
{
    // Setting the index raises no click; an array without item leaves none checked.
    rdgMeter->SetItemIndex(UnderlineGroup_ToCode(AInfo.AUnderlineGroup));
}

void TFormZvk4SetUnderlineGroup::GetInfoFromHMI(TrecZvk4FormInfo_SetUnderlineGroup& AInfo) const
{
    // A checked item writes the table's own array, so four twos read in come back as eight.
    if (Code() != cUnderlineGroupNoCode)
        AInfo.AUnderlineGroup = UnderlineGroup_FromCode(Code());
}

bool ExecuteSetUnderlineGroup(TrecZvk4FormInfo_SetUnderlineGroup& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk4SetUnderlineGroup>(AInfo, AParent);
}
