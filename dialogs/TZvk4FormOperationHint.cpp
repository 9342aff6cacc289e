/*
 * Decides whether a hint has to be shown, shows it, and turns the closing button into true or
 * false. ExecuteOperationHint first asks the dialog seam, then looks at the kind's show mode in
 * the application options, and opens the window only if neither gives an answer. The window lets
 * the user change that mode, and done() writes it back into the same options array. A second
 * array, kept only in memory, records which kinds have been shown. The hook class is a thin front
 * for the seam under the same form name.
 */
#include "dialogs/TZvk4FormOperationHint.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace
{

// Serves as the object name and as the seam's key, so the hook and ExecuteOperationHint must use
// this same string.
const QString cFormName = QStringLiteral("TZvk4FormOperationHint");

constexpr int cMargin = 8;
constexpr int cButtonWidth = 75;
constexpr int cButtonHeight = 25;
constexpr int cButtonGap = 8;

std::array<bool, OperationHintTypeCount>& ShownInThisRun()
{
    // One flag per kind, indexed by the kind's number. It starts all false and is not stored, so
    // each run of the program begins anew.
    static std::array<bool, OperationHintTypeCount> shown{};
    return shown;
}

QPushButton* MakeButton(QWidget* AParent, const char* AName, const QString& AText)
{
    auto* b = new QPushButton(AText, AParent);
    b->setObjectName(QLatin1String(AName));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TZvk4FormOperationHint::TZvk4FormOperationHint(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(cFormName);
    setWindowTitle(QStringLiteral("操作提示"));

    gbHint = new QGroupBox(this);
    gbHint->setObjectName(QStringLiteral("gbHint"));
    auto* hintLayout = new QVBoxLayout(gbHint);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    memHint->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hintLayout->addWidget(memHint);

    lblShowMode = new QLabel(QStringLiteral("此提示："), this);
    lblShowMode->setObjectName(QStringLiteral("lblShowMode"));
    cbbShowMode = new QComboBox(this);
    cbbShowMode->setObjectName(QStringLiteral("cbbShowMode"));
    cbbShowMode->addItems({QStringLiteral("始终显示"), QStringLiteral("仅此一次"), QStringLiteral("不再显示"),
                           QStringLiteral("永远显示")});
    lblShowMode->setBuddy(cbbShowMode);

    btnOK = MakeButton(this, "btnOK", QStringLiteral("确定"));
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("取消"));
    btnYes = MakeButton(this, "btnYes", QStringLiteral("是"));
    btnNo = MakeButton(this, "btnNo", QStringLiteral("否"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);

    SetHintData(FHintType, TrecZvk4OperationHintData());
    // SetHintData has just marked the window as filled. This takes the mark back, so that closing
    // a window without a real hint does not write its combo into the options.
    FbFilled = false;
    setFixedSize(520, 400);
    // Qt delivers the resize event of a hidden widget only when it is shown, so the controls are
    // placed once here.
    PlaceControls();
}

void TZvk4FormOperationHint::SetHMIFromInfo(const TrecZvk4FormInfo_OperationHint& AInfo)
{
    SetHintData(AInfo.HintType, GetOperationHintData(AInfo.HintType));
}

// Returns the kind alone; Detail in the caller's record stays as it was.
void TZvk4FormOperationHint::GetInfoFromHMI(TrecZvk4FormInfo_OperationHint& AInfo) const
{
    AInfo.HintType = FHintType;
}

void TZvk4FormOperationHint::SetHintData(TZvk4OperationHintType AType, const TrecZvk4OperationHintData& AData)
{
    FHintType = AType;
    FOperationHintData = AData;
    FbFilled = true;

    const int k = int(AType);
    // A kind outside the options array has no stored mode and is treated as ohosmAlways.
    const TZvk4OperationHintOption_ShowMode mode =
        k < OperationHintTypeCount ? ApplicationOptions_Current().OperationHintShowModeArray[size_t(k)] : ohosmAlways;
    // The row number is the mode's numeric value, so the combo's entries must stay in the order of
    // the enum. A stored value beyond ohosmForce shows as ohosmForce.
    cbbShowMode->setCurrentIndex(std::min(int(mode), int(ohosmForce)));
    // done() tests this enabled state, which keeps a forced mode from being overwritten.
    cbbShowMode->setEnabled(mode != ohosmForce);

    memHint->setPlainText(QString(AData.strHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const bool bOK = AData.Buttons == ohobOK || AData.Buttons == ohobOkCancel;
    btnOK->setVisible(bOK);
    btnCancel->setVisible(AData.Buttons == ohobOkCancel);
    btnYes->setVisible(AData.Buttons == ohobYesNo);
    btnNo->setVisible(AData.Buttons == ohobYesNo);
    PlaceControls();
}

void TZvk4FormOperationHint::done(int AResult)
{
    const int k = int(FHintType);
    // Accepting, rejecting and closing all pass through done. The options change in memory only;
    // nothing is saved to file here.
    if (FbFilled && cbbShowMode->isEnabled() && k < OperationHintTypeCount && cbbShowMode->currentIndex() >= 0)
        ApplicationOptions_Current().OperationHintShowModeArray[size_t(k)] =
            TZvk4OperationHintOption_ShowMode(cbbShowMode->currentIndex());
    TZvk4ModalForm::done(AResult);
}

void TZvk4FormOperationHint::resizeEvent(QResizeEvent* AEvent)
{
    TZvk4ModalForm::resizeEvent(AEvent);
    PlaceControls();
}

// Works upward from the bottom edge. For a height of 400 and a combo 22 high, comboTop is 400 - 8
// - max(22, 23) = 369, the buttons span 367 to 392, and the group box is 351 high and ends at 359,
// 8 pixels above them.
void TZvk4FormOperationHint::PlaceControls()
{
    const int comboHeight = cbbShowMode->sizeHint().height();
    const int comboTop = height() - cMargin - std::max(comboHeight, cButtonHeight - 2);
    lblShowMode->adjustSize();
    lblShowMode->move(cMargin, comboTop + (comboHeight - lblShowMode->height()) / 2);
    const int comboWidth = std::max(cbbShowMode->sizeHint().width(), 100);
    cbbShowMode->setGeometry(lblShowMode->x() + lblShowMode->width() + 4, comboTop, comboWidth, comboHeight);

    gbHint->setGeometry(cMargin, cMargin, width() - 2 * cMargin, comboTop - 2 - 2 * cMargin);

    // Right to left: the closing buttons in the order Yes No / OK Cancel.
    int right = width() - cMargin;
    for (QPushButton* b : {btnNo, btnYes, btnCancel, btnOK})
    {
        // isHidden tells whether the button itself was hidden; isVisible would be false for all of
        // them before the window is shown. With OK and Cancel at 75 wide in a 520 window, Cancel
        // lands at 437 and OK at 354.
        if (b->isHidden())
            continue;
        const int w = std::max(cButtonWidth, b->sizeHint().width());
        b->setGeometry(right - w, comboTop - 2, w, cButtonHeight);
        right -= w + cButtonGap;
    }
}

bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail, QWidget* AParent)
{
    TrecZvk4FormInfo_OperationHint info;
    info.HintType = AType;
    info.Detail = ADetail;
    // The seam comes before all other tests, so an answer from it ignores the show mode and does
    // not mark the kind as shown.
    if (const std::optional<bool> answer = TZvk4DialogSeam::Ask(cFormName, info))
        return *answer;

    const int k = int(AType);
    if (k >= OperationHintTypeCount)
        return false;
    // Puts the caller's detail into the table before the record is read, both here and again when
    // the window loads itself.
    OperationHint_Fill(AType, ADetail);
    const TrecZvk4OperationHintData data = GetOperationHintData(AType);
    const TZvk4OperationHintOption_ShowMode mode = ApplicationOptions_Current().OperationHintShowModeArray[size_t(k)];
    if (mode == ohosmNever || (mode == ohosmOnce && ShownInThisRun()[size_t(k)]))
        return data.DefaultModalResult;
    // Set for each mode that shows, not just ohosmOnce. If the user picks ohosmOnce in this very
    // window, the next call therefore already answers with the default.
    ShownInThisRun()[size_t(k)] = true;
    return ExecuteModalForm<TZvk4FormOperationHint>(info, AParent);
}

bool OperationHint_ShownInThisRun(TZvk4OperationHintType AType)
{
    const int k = int(AType);
    return k < OperationHintTypeCount && ShownInThisRun()[size_t(k)];
}

TZvk4OperationHintHook& TZvk4OperationHintHook::operator=(TAnswer AAnswer)
{
    // An empty function is treated as a clear, because storing it would make the next hint call an
    // empty std::function, which throws.
    if (!AAnswer)
    {
        TZvk4DialogSeam::Clear(cFormName);
        return *this;
    }
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_OperationHint>(
        cFormName, [Answer = std::move(AAnswer)](TrecZvk4FormInfo_OperationHint& AInfo) {
            return Answer(AInfo.HintType, AInfo.Detail);
        });
    return *this;
}

TZvk4OperationHintHook& TZvk4OperationHintHook::operator=(std::nullptr_t)
{
    TZvk4DialogSeam::Clear(cFormName);
    return *this;
}

TZvk4OperationHintHook::operator bool() const
{
    return TZvk4DialogSeam::HasAnswer(cFormName);
}
