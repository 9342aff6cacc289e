/*
 * Converts bar-number and syllable settings to and from text, and builds the buttons, number rows,
 * colour box and label arrows that batch-marking dialogs put together. The text functions keep no
 * state. The builders copy the callbacks they are given into signal connections, so whatever a
 * callback refers to must still exist when its button is clicked.
 */
#include "dialogs/ZvkBatchMarkDialogs.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cstdlib>

QStringList BatchMark_FrameTypeNames()
{
    // The position in this table is the FrameType written into a mark, so entries must not be
    // reordered or inserted in the middle: 0 is "矩形", 18 "圆括号" and 22 "无".
    static const char* const cNames[] = {
        "矩形",         "矩形-微圆角",      "矩形-小圆角",      "矩形-大圆角",      "椭圆",
        "圆",           "矩形-虚线",        "矩形-微圆角-虚线", "矩形-小圆角-虚线", "矩形-大圆角-虚线",
        "椭圆-虚线",    "圆形-虚线",        "矩形-反白",        "矩形-微圆角-反白", "矩形-小圆角-反白",
        "矩形-大圆角-反白", "椭圆-反白",    "圆形-反白",        "圆括号",           "中括号",
        "尖括号",       "六角括号",         "无",
    };
    QStringList names;
    for (const char* name : cNames)
        names << QString::fromUtf8(name);
    return names;
}

QString BatchMark_BarNumberText(int ANumber, int ADigitCount, int AFrameType)
{
    // Widening to qint64 before abs keeps the smallest int valid, as its positive counterpart does
    // not fit in an int.
    QString digits = QString::number(std::abs(qint64(ANumber)));
    if (digits.size() < ADigitCount)
        digits.prepend(QString(ADigitCount - digits.size(), QLatin1Char('0')));
    // The sign goes on after the padding, so it takes up none of ADigitCount: -3 with two digits
    // becomes "03", then "-03".
    if (ANumber < 0)
        digits.prepend(QLatin1Char('-'));
    return QStringLiteral("{bny:") + digits + QLatin1Char(',') + QString::number(AFrameType) + QLatin1Char('}');
}

bool DoReMi_TextArrayFromText(const QString& AText, std::array<QString, 7>& ASyllables)
{
    static const QRegularExpression cSeparators(QStringLiteral("[ ,，]"));
    // Skipping empty parts makes a run of separators count as one, so "do, re" gives two pieces
    // and not three.
    const QStringList pieces = AText.split(cSeparators, Qt::SkipEmptyParts);
    if (pieces.size() < 7)
        return false;
    // Pieces after the seventh are ignored. ASyllables is written only from here on, which leaves
    // it intact on failure.
    for (int i = 0; i < 7; ++i)
        ASyllables[std::size_t(i)] = pieces[i];
    return true;
}

QString DoReMi_TextArrayToText(const std::array<QString, 7>& ASyllables)
{
    QStringList list;
    for (const QString& s : ASyllables)
        list << s;
    return list.join(QLatin1Char(' '));
}

// AOnDelete and AOnApply are called without a test and must hold a function. AOnDefaults may be
// empty, in which case btnDefault stays null and callers must check it before use.
TBatchMarkFoot AddBatchMarkFoot(TZvk4ModalForm* AForm, QBoxLayout* ARow, const std::function<void()>& AOnDelete,
                                const std::function<void(bool bDeleteOnly)>& AOnApply,
                                const std::function<void()>& AOnDefaults)
{
    TBatchMarkFoot foot;
    foot.btnApply = MakeButton(AForm, QStringLiteral("btnApply"), QStringLiteral("应用"));
    foot.cbDeleteOnlyForApply = MakeCaptioned<QCheckBox>(AForm, QStringLiteral("cbDeleteOnlyForApply"),
                                                         QStringLiteral("仅删除"));
    ARow->addWidget(foot.btnApply);
    ARow->addWidget(foot.cbDeleteOnlyForApply);
    if (AOnDefaults)
    {
        foot.btnDefault = MakeButton(AForm, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
        ARow->addWidget(foot.btnDefault);
        QObject::connect(foot.btnDefault, &QPushButton::clicked, AForm, [AOnDefaults] { AOnDefaults(); });
    }
    ARow->addStretch(1);
    foot.btnOK = MakeButton(AForm, QStringLiteral("btnOK"), QStringLiteral("确定"));
    foot.btnOK->setDefault(true);
    foot.btnDelete = MakeButton(AForm, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    foot.btnCancel = MakeButton(AForm, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    ARow->addWidget(foot.btnOK);
    ARow->addWidget(foot.btnDelete);
    ARow->addWidget(foot.btnCancel);

    QObject::connect(foot.btnOK, &QPushButton::clicked, AForm, &QDialog::accept);
    QObject::connect(foot.btnCancel, &QPushButton::clicked, AForm, &QDialog::reject);
    QObject::connect(foot.btnDelete, &QPushButton::clicked, AForm,
                     [AForm, AOnDelete]
                     {
                         // The deletion runs before done(), while the form is still open and its
                         // controls can be read; mrAbort then lets the caller of exec tell this
                         // ending from OK and cancel.
                         AOnDelete();
                         AForm->done(mrAbort);
                     });
    QCheckBox* deleteOnly = foot.cbDeleteOnlyForApply;
    QObject::connect(foot.btnApply, &QPushButton::clicked, AForm,
                     [deleteOnly, AOnApply]
                     {
                         AOnApply(deleteOnly->isChecked());
                         // The tick holds for a single click, so the next 应用 does not delete again
                         // unless the box is ticked anew.
                         deleteOnly->setChecked(false);
                     });
    return foot;
}

void AddBatchMarkNumberRows(QWidget* AGroup, QGridLayout* AGrid, int& ARow,
                            std::initializer_list<TBatchMarkNumberRow> ARows)
{
    for (const TBatchMarkNumberRow& r : ARows)
    {
        AGrid->addWidget(MakeLabelFor(AGroup, r.Edit, r.Caption), ARow, 0);
        AGrid->addWidget(r.Edit, ARow, 1);
        r.Arrows->setFixedSize(17, 22);
        // The row advances only after its third cell is placed. As ARow is a reference, the caller
        // can go on adding rows at the value left here.
        AGrid->addWidget(r.Arrows, ARow++, 2, Qt::AlignLeft);
    }
}

TQXColorBox* MakeBatchMarkColorBox(QWidget* AParent)
{
    // The "Auto" colour is read from the options once, when the box is made.
    const TColor autoColor = TQXGDIPlusCommon::GPColorToVCLColor(
        ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    auto* box = new TQXColorBox(AParent, true, true, autoColor);
    box->setObjectName(QStringLiteral("ColorBox"));
    return box;
}

TGPColor BatchMark_ColorOrZero(const TQXColorBox* ABox)
{
    bool bAuto = false;
    const TColor color = ABox->MyGetColor(bAuto);
    // The colour delivered with "Auto" is dropped, so the caller stores 0 and not the foreground
    // colour of the moment.
    return bAuto ? TGPColor(0) : TQXGDIPlusCommon::VCLColorToGPColor(color);
}

// The label's own text is the value being stepped. The handlers keep a plain pointer to ALabel, so
// the label must live as long as the arrows can be clicked.
TQXUpDown* MakeLabelUpDown(QWidget* AParent, const QString& AName, QLabel* ALabel, double AIncrement,
                           int AFracDigitCount, const std::function<void()>& AOnStep)
{
    // Without an edit of its own the arrows only run the steps wired here.
    auto* upDown = new TQXUpDown(AParent, AName, nullptr, AIncrement, AFracDigitCount, -9999.9, 9999.9, false);
    upDown->setFixedSize(17, 22);
    for (const bool bDec : {false, true})
        QObject::connect(bDec ? upDown->DownButton() : upDown->UpButton(), &QToolButton::clicked, upDown,
                         [ALabel, AIncrement, AFracDigitCount, bDec, AOnStep]
                         {
                             TQXMyUtilsVCL::Label_AdjustValue(ALabel, AIncrement, AFracDigitCount, bDec, -9999.9,
                                                              9999.9, false);
                             // Called after the label has been adjusted, so AOnStep can read the
                             // new number; an empty AOnStep is allowed.
                             if (AOnStep)
                                 AOnStep();
                         });
    return upDown;
}
