/*
 * Shows an editable old text beside its corrected form, draws both, and can put the accepted
 * result into a line edit. Correct() passes the old text to DetectABCText and hands the outcome to
 * the new edit, the result label and the new picture. The two edits hold the working texts, and
 * DrawTextPreview reads them back through GetInfoFromHMI, so an edit has to be filled before its
 * picture is drawn. The texts also have to be loaded before the form shows, because the first show
 * may already run Correct() on them.
 */
#include "dialogs/TZvk5FormDetectABCText.h"

#include "symbols/ZvkDetectABCText.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Both previews use the same font and settings, so a difference between the pictures comes from
// the text alone. The caller owns the new symbol.
std::unique_ptr<TZvk4SymbolAttachText> TrecZvk5FormInfo_DetectABCText::GetSymbol(bool bForOld) const
{
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(bForOld ? ABCText_Old : ABCText_New, fuAttachText1, TZvk4AttachmentsOcupyTypes());
    return std::make_unique<TZvk4SymbolAttachText>(rec);
}

TZvk5FormDetectABCText::TZvk5FormDetectABCText(QWidget* AParent, bool bCorrectWhenShown)
    : TZvk4ModalForm(AParent), FbCorrectWhenShown(bCorrectWhenShown)
{
    setWindowTitle(QStringLiteral("自动更正"));
    gbOld = MakeGroup(this, QStringLiteral("gbOld"), QString(), QRect(8, 8, 300, 150));
    MakeLabel(gbOld, QStringLiteral("lblOldText"), QStringLiteral("旧的ABC代码："), QRect(10, 10, 200, 18));
    cbbOldText = new QComboBox(gbOld);
    cbbOldText->setObjectName(QStringLiteral("cbbOldText"));
    cbbOldText->setEditable(true);
    // With the default policy, Return would add the typed text to the list of samples.
    cbbOldText->setInsertPolicy(QComboBox::NoInsert);
    cbbOldText->addItems({QStringLiteral("1=C 2/4"), QStringLiteral("1=bE 2/4 3/4"), QStringLiteral("2/4 3/4 4/4"),
                          QStringLiteral("1=#A 筒音作低音2"), QStringLiteral("音域从低音3一直到高音5"),
                          QStringLiteral("转1=bB (前2=后3)"), QStringLiteral("A调转bB调"), QStringLiteral("升4"),
                          QStringLiteral("高音降3"), QStringLiteral("D调"), QStringLiteral("降B调"),
                          QStringLiteral("每分钟120拍")});
    // A combo box shows ten rows by default, fewer than the samples above.
    cbbOldText->setMaxVisibleItems(cbbOldText->count());
    cbbOldText->setGeometry(10, 30, 280, 22);
    imgPreviewOld = new TQXImageBox(gbOld, QStringLiteral("imgPreviewOld"), QRect(10, 60, 280, 80));

    MakeLabel(this, QStringLiteral("lblArrow"), QStringLiteral("======>"), QRect(318, 60, 70, 18));
    lblDetectResult = MakeLabel(this, QStringLiteral("lblDetectResult"), QString(), QRect(318, 84, 70, 18));

    gbNew = MakeGroup(this, QStringLiteral("gbNew"), QString(), QRect(396, 8, 300, 150));
    ledNewText = new TQXLabeledEdit(gbNew, QStringLiteral("ledNewText"), QStringLiteral("新的ABC代码："),
                                    QRect(10, 30, 280, 22));
    imgPreviewNew = new TQXImageBox(gbNew, QStringLiteral("imgPreviewNew"), QRect(10, 60, 280, 80));

    MakeLabel(this, QStringLiteral("lblQuestion"), QStringLiteral("是否接受自动更正的结果？"),
              QRect(12, 172, 260, 18));
    btnDetect = new QPushButton(QStringLiteral("自动更正(F1)"), this);
    btnDetect->setObjectName(QStringLiteral("btnDetect"));
    btnDetect->setGeometry(12, 198, 110, 26);
    // Buttons in a dialog are auto-default, so Return with the focus here would press this one
    // instead of btnOK.
    btnDetect->setAutoDefault(false);
    connect(btnDetect, &QPushButton::clicked, this, &TZvk5FormDetectABCText::Correct);
    btnOK = new QPushButton(QStringLiteral("接 受"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(520, 198, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("不 接 受"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(612, 198, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(704, 234);

    // Connected only after all controls exist, since the handler goes through GetInfoFromHMI,
    // which reads ledNewText too. Typing redraws the old picture only; the new text waits for
    // Correct().
    connect(cbbOldText, &QComboBox::editTextChanged, this, [this] { DrawTextPreview(imgPreviewOld, true); });
}

void TZvk5FormDetectABCText::SetHMIFromInfo(const TrecZvk5FormInfo_DetectABCText& AInfo)
{
    FbForExpression = AInfo.bForExpression;
    cbbOldText->setEditText(AInfo.ABCText_Old);
    ledNewText->setText(AInfo.ABCText_New);
    // Drawn explicitly, because setting an unchanged text emits no signal and ledNewText has no
    // preview handler.
    DrawTextPreview(imgPreviewOld, true);
    DrawTextPreview(imgPreviewNew, false);
}

// bForExpression is not written, so the caller's value stays.
void TZvk5FormDetectABCText::GetInfoFromHMI(TrecZvk5FormInfo_DetectABCText& AInfo) const
{
    AInfo.ABCText_Old = cbbOldText->currentText();
    AInfo.ABCText_New = ledNewText->text();
}

// Starts from the old text on each run, so a second run does not build on the first and overwrites
// a hand edit of the new text.
void TZvk5FormDetectABCText::Correct()
{
    const QString oldText = cbbOldText->currentText();
    const QString newText = DetectABCText(oldText, FbForExpression);
    ledNewText->setText(newText);
    lblDetectResult->setText(newText != oldText ? QStringLiteral("更正之后") : QStringLiteral("没有变化"));
    DrawTextPreview(imgPreviewNew, false);
}

void TZvk5FormDetectABCText::DrawTextPreview(TQXImageBox* ABox, bool bForOld)
{
    TrecZvk5FormInfo_DetectABCText info;
    GetInfoFromHMI(info);
    const std::unique_ptr<TZvk4SymbolAttachText> symbol = info.GetSymbol(bForOld);
    // A text that draws nothing leaves the picture as it was; a blank one clears it.
    if (ABox->Picture().size() != ABox->size() || symbol->GetABCText().isEmpty())
        TZvk4HMICommon::ClearImage(ABox);
    DrawSymbolToImage(ABox->Picture(), symbol.get(), true, 0.9f, false);
    ABox->update();
}

void TZvk5FormDetectABCText::keyPressEvent(QKeyEvent* AEvent)
{
    // F1 with a modifier goes on to the base form.
    if (AEvent->key() == Qt::Key_F1 && AEvent->modifiers() == Qt::NoModifier)
    {
        AEvent->accept();
        Correct();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

void TZvk5FormDetectABCText::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    if (!FbCorrectWhenShown)
        return;
    // Cleared before the run, so a later show does not overwrite what the user has edited.
    FbCorrectWhenShown = false;
    Correct();
}

bool ExecuteDetectABCText(TrecZvk5FormInfo_DetectABCText& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormDetectABCText>(AInfo, AParent, nullptr, true);
}

bool DetectABCText_CorrectEdit(QLineEdit* AEdit, QWidget* AParent)
{
    TrecZvk5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = AEdit->text();
    // On a refusal the edit keeps its text.
    if (!ExecuteDetectABCText(info, AParent))
        return false;
    // Listeners of textChanged do not run, so a caller relying on them has to update itself.
    const QSignalBlocker quiet(AEdit);
    AEdit->setText(info.ABCText_New);
    return true;
}
