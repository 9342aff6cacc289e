/*
 * Lets the user turn a choice of four kinds, long rest, free rest, measure repeat or measure
 * symbol, into an "{ims:" element. The selected radio button gives the type number and decides
 * which of the two text lists, if either, supplies the text. A change of button or list goes
 * through Changed, which first updates the enabled state and then redraws the preview from the
 * same text builder the record offers. The long-rest list is built so that its index can be
 * computed from the text.
 */
#include "dialogs/TZvk4FormAddInsideMeasureSymbol.h"

#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace
{

const QString cEmpty = QStringLiteral("(空)");

// Shared by both lists and by LongRestIndexOf, so the order is the same wherever an index is
// derived from it.
const QStringList& OmittedTexts()
{
    static const QStringList texts{QStringLiteral("(前奏略)"), QStringLiteral("(间奏略)"), QStringLiteral("(尾奏略)"),
                                   QStringLiteral("(过门略)")};
    return texts;
}

constexpr int cMaxRestNumber = 32;

// "(空)" takes index 0, so each number sits at the index equal to itself, 1 to 32, and the
// omitted-part texts follow at 33 to 36. LongRestIndexOf depends on this layout.
QStringList LongRestItems()
{
    QStringList items{cEmpty};
    for (int i = 1; i <= cMaxRestNumber; ++i)
        items << QString::number(i);
    return items + OmittedTexts();
}

QStringList SymbolItems()
{
    return QStringList{cEmpty} + OmittedTexts() +
           QStringList{QStringLiteral("上滑音(箭头)"), QStringLiteral("上滑音(波浪线)"), QStringLiteral("下滑音(箭头)"),
                       QStringLiteral("下滑音(波浪线)")};
}

// The long-rest item that shows AText: a number 1..32 or an omitted-part text, else "(空)".
int LongRestIndexOf(const QString& AText)
{
    bool bNumber = false;
    // The flag tells a real number from a text that merely converts to 0. "4" gives index 4; "33"
    // is out of range, is not found among the texts either, and gives 0.
    const int n = AText.toInt(&bNumber);
    if (bNumber && n >= 1 && n <= cMaxRestNumber)
        return n;
    const int omitted = OmittedTexts().indexOf(AText);
    // "(间奏略)" is at position 1 of the texts, so its index is 32 + 1 + 1 = 34.
    return omitted >= 0 ? cMaxRestNumber + 1 + omitted : 0;
}

QComboBox* NewCombo(QWidget* AParent, const QString& AName, const QStringList& AItems, bool bEditable,
                    const QRect& AGeometry)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(AName);
    c->setEditable(bEditable);
    // Otherwise Enter would add the typed text to the list, which should stay as LongRestItems
    // built it.
    if (bEditable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(AItems);
    c->setMaxVisibleItems(16);
    c->setGeometry(AGeometry);
    return c;
}

} // namespace

void TrecZvk4FormInfo_AddInsideMeasureSymbol::SetToDefault()
{
    // Type 0 is the long rest, here of 4 measures, matching the item the constructor selects.
    AType = 0;
    AText = QStringLiteral("4");
}

QString TrecZvk4FormInfo_AddInsideMeasureSymbol::ToABCText() const
{
    // The defaults give "{ims:0,20.0,4}". The arguments are replaced in a single pass, so a "%1"
    // inside AText stays as typed, and QString::number writes a point as decimal sign in every
    // locale.
    return QStringLiteral("{ims:%1,%2,%3}").arg(QString::number(AType), QString::number(20.0, 'f', 1), AText);
}

TZvk4FormAddInsideMeasureSymbol::TZvk4FormAddInsideMeasureSymbol(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("转换成小节内部符号"));
    QGroupBox* gbType = MakeGroup(this, QStringLiteral("gbType"), QStringLiteral("类型"), QRect(8, 8, 300, 146));
    rdbtnLongRest = MakeCaptioned<QRadioButton>(gbType, QStringLiteral("rdbtnLongRest"), QStringLiteral("长休止"), QRect(12, 24, 90, 20));
    lblTextForLongRest =
        MakeLabel(gbType, QStringLiteral("lblTextForLongRest"), QStringLiteral("文字："), QRect(108, 26, 44, 18));
    cbbTextForLongRest =
        NewCombo(gbType, QStringLiteral("cbbTextForLongRest"), LongRestItems(), true, QRect(156, 23, 132, 22));
    // By the list's layout index 4 is the number 4.
    cbbTextForLongRest->setCurrentIndex(4);
    rdbtnFreeRest = MakeCaptioned<QRadioButton>(gbType, QStringLiteral("rdbtnFreeRest"), QStringLiteral("自由休止"), QRect(12, 54, 90, 20));
    rdbtnRepeat = MakeCaptioned<QRadioButton>(gbType, QStringLiteral("rdbtnRepeat"), QStringLiteral("小节重复"), QRect(12, 84, 90, 20));
    rdbtnSymbol = MakeCaptioned<QRadioButton>(gbType, QStringLiteral("rdbtnSymbol"), QStringLiteral("小节符号"), QRect(12, 114, 90, 20));
    lblTextForSymbol =
        MakeLabel(gbType, QStringLiteral("lblTextForSymbol"), QStringLiteral("文字："), QRect(108, 116, 44, 18));
    cbbTextForSymbol =
        NewCombo(gbType, QStringLiteral("cbbTextForSymbol"), SymbolItems(), false, QRect(156, 113, 132, 22));
    cbbTextForSymbol->setCurrentIndex(1);
    // The four buttons exclude each other because they share gbType as parent. This one is checked
    // before the signals are connected, so nothing is drawn yet.
    rdbtnLongRest->setChecked(true);

    QGroupBox* gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(316, 8, 180, 146));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(10, 22, 160, 84));
    btnPreview = new QPushButton(QStringLiteral("预览"), gbPreview);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setGeometry(50, 112, 80, 24);
    // Without this the button could take Enter in a dialog; Enter is meant for btnOK, the default
    // button.
    btnPreview->setAutoDefault(false);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(324, 164, 80, 26);
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(412, 164, 80, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The children sit at fixed coordinates, so the window must not be resized.
    setFixedSize(504, 200);

    for (QRadioButton* r : {rdbtnLongRest, rdbtnFreeRest, rdbtnRepeat, rdbtnSymbol})
        connect(r, &QRadioButton::toggled, this,
                [this](bool bChecked)
                {
                    // A switch toggles two buttons, one off and one on; reacting only to the one
                    // turned on gives a single redraw.
                    if (bChecked)
                        Changed();
                });
    // The long-rest box is editable, so its text is watched and typing redraws too; for the fixed
    // symbol list the index is enough.
    connect(cbbTextForLongRest, &QComboBox::currentTextChanged, this, &TZvk4FormAddInsideMeasureSymbol::Changed);
    connect(cbbTextForSymbol, &QComboBox::currentIndexChanged, this, &TZvk4FormAddInsideMeasureSymbol::Changed);
    connect(btnPreview, &QPushButton::clicked, this, &TZvk4FormAddInsideMeasureSymbol::DrawPreview);
    // Makes up for the button checked before the connections existed.
    UpdateEnabled();
}

// Each list is usable only with its own button; with free rest or repeat both are disabled.
void TZvk4FormAddInsideMeasureSymbol::UpdateEnabled()
{
    const bool bLongRest = rdbtnLongRest->isChecked();
    lblTextForLongRest->setEnabled(bLongRest);
    cbbTextForLongRest->setEnabled(bLongRest);
    const bool bSymbol = rdbtnSymbol->isChecked();
    lblTextForSymbol->setEnabled(bSymbol);
    cbbTextForSymbol->setEnabled(bSymbol);
}

void TZvk4FormAddInsideMeasureSymbol::Changed()
{
    UpdateEnabled();
    DrawPreview();
}

void TZvk4FormAddInsideMeasureSymbol::SetHMIFromInfo(const TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo)
{
    // The same numbers as in GetInfoFromHMI; an unknown type falls back to the long rest.
    switch (AInfo.AType)
    {
    case 1: rdbtnFreeRest->setChecked(true); break;
    case 2: rdbtnRepeat->setChecked(true); break;
    case 3: rdbtnSymbol->setChecked(true); break;
    default: rdbtnLongRest->setChecked(true); break;
    }
    cbbTextForLongRest->setCurrentIndex(LongRestIndexOf(AInfo.AText));
    // A button that was already checked emits nothing, so the state is set here as well.
    UpdateEnabled();
}

void TZvk4FormAddInsideMeasureSymbol::GetInfoFromHMI(TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo) const
{
    // Starts as a long rest without text; the branches below fill in what differs.
    AInfo.AType = 0;
    AInfo.AText.clear();
    if (rdbtnFreeRest->isChecked())
        AInfo.AType = 1;
    else if (rdbtnRepeat->isChecked())
        AInfo.AType = 2;
    else if (rdbtnSymbol->isChecked())
    {
        AInfo.AType = 3;
        AInfo.AText = cbbTextForSymbol->currentText();
    }
    else
    {
        const QString text = cbbTextForLongRest->currentText();
        if (text != cEmpty)
            AInfo.AText = text;
    }
    // The text is never left empty: free rest, repeat and an empty long rest all carry "0". A free
    // rest thus becomes "{ims:1,20.0,0}", and LongRestIndexOf shows "0" as "(空)" again.
    if (AInfo.AText.isEmpty())
        AInfo.AText = QStringLiteral("0");
}

void TZvk4FormAddInsideMeasureSymbol::DrawPreview()
{
    TrecZvk4FormInfo_AddInsideMeasureSymbol info;
    GetInfoFromHMI(info);
    TrecZvk4SymbolAttachText rec;
    // Takes the text from ToABCText, so the preview shows what the record would produce; the empty
    // set means that the symbol occupies nothing.
    rec.InitializeToNormalText(info.ToABCText(), fuAttachText1, TZvk4AttachmentsOcupyTypes());
    TZvk4SymbolAttachText symbol(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, true);
}

bool ExecuteAddInsideMeasureSymbol(TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormAddInsideMeasureSymbol>(AInfo, AParent);
}
