/*
 * Asks how selected paragraphs, each holding one part, are to be combined into a full score:
 * measures per line, lyrics and tight spacing. The measure count is free text that can be typed,
 * estimated from the paper settings or picked from a menu of examples; all three end in
 * ledMeasureCount, which GetInfoFromHMI parses. The part and measure counts in the record only
 * feed the two lines at the top. Controls are placed by hand in a window of fixed size.
 */
#include "dialogs/TFormParagraphesToSystems.h"

#include "dialogs/ZvkMeasureCountExamples.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

TFormParagraphesToSystems::TFormParagraphesToSystems(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("分谱合成总谱"));

    lblPartsCountInfo = MakeLabel(this, QStringLiteral("lblPartsCountInfo"), QString(), QRect(16, 12, 428, 20));
    lblMeasureCountPerPart =
        MakeLabel(this, QStringLiteral("lblMeasureCountPerPart"), QString(), QRect(16, 36, 428, 20));

    ledMeasureCount = new TQXLabeledEdit(this, QStringLiteral("ledMeasureCount"), QStringLiteral("每行小节数量："),
                                         QRect(16, 88, 220, 24));
    // The form's own text; the record's list is not shown.
    ledMeasureCount->setText(QStringLiteral("4"));
    sbtnAuoCalc = new TQXSpeedButton(this, QStringLiteral("sbtnAuoCalc"), QStringLiteral("自动估算"),
                                     QRect(242, 88, 84, 24));
    // Without focus of its own, the button leaves the cursor in the edit when it is clicked.
    sbtnAuoCalc->setFocusPolicy(Qt::NoFocus);
    connect(sbtnAuoCalc, &QToolButton::clicked, this, [this] { AutoCalcMeasureCount(); });
    sbtnExamplesForMeasureCount = new TQXSpeedButton(this, QStringLiteral("sbtnExamplesForMeasureCount"),
                                                     QStringLiteral("..."), QRect(330, 88, 32, 24));
    sbtnExamplesForMeasureCount->setFocusPolicy(Qt::NoFocus);
    // One menu serves both the "..." button and a right click on the form. A chosen example
    // replaces the whole text of the edit.
    pmExamplesForMeasureCount =
        MeasureCountExamples_MakeMenu(this, [this](const QString& AText) { ledMeasureCount->setText(AText); });
    sbtnExamplesForMeasureCount->SetDropDownMenu(pmExamplesForMeasureCount);

    cbWithLyric = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbWithLyric"), QStringLiteral("处理歌词"),
                                           QRect(16, 124, 428, 22));
    cbVeryNarrow = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbVeryNarrow"),
                                            QStringLiteral("紧凑排版（每行小节数较多时使用）"), QRect(16, 150, 428, 22));

    gbTips = MakeTipsGroup(this, QStringLiteral("说明"),
                           QStringLiteral("合成之后，连音线、跳房子、临时多声部等跨越小节的线条符号，"
                                          "不会在行尾自动断开；遇到跨行的情况，请检查后手动调整。"),
                           &memTips);
    // The box ends at 294, above the buttons at 306; its right edge, 444, is also that of the
    // cancel button. Making it taller means moving the buttons and enlarging the form.
    gbTips->setGeometry(16, 182, 428, 112);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(276, 306, 80, 28);
    btnOK->setAutoDefault(false);
    // OK is the default while neither button is auto-default, so Enter means OK even when the
    // focus is on cancel.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(364, 306, 80, 28);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(460, 348);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormParagraphesToSystems::SetHMIFromInfo(const TrecFormInfo_ParagraphesToSystems& AInfo)
{
    // Both places take the same number because a paragraph becomes a part: 3 paragraphs give 3
    // parts. The measure line below works the same way.
    lblPartsCountInfo->setText(
        QStringLiteral("选区内共有%1个段落，所以声部数量是%2.").arg(AInfo.PartsCount).arg(AInfo.PartsCount));
    lblMeasureCountPerPart->setText(QStringLiteral("每个段落有%1个小节，所以每个声部有%2个小节.")
                                        .arg(AInfo.MeasuresCountPerPart)
                                        .arg(AInfo.MeasuresCountPerPart));
    cbWithLyric->setChecked(AInfo.bWithLyric);
    cbVeryNarrow->setChecked(AInfo.bVeryNarrow);
}

void TFormParagraphesToSystems::GetInfoFromHMI(TrecFormInfo_ParagraphesToSystems& AInfo) const
{
    // The text is handed over as typed; its interpretation is left to FromText.
    AInfo.MeasureCountPerLine.FromText(ledMeasureCount->text());
    AInfo.bWithLyric = cbWithLyric->isChecked();
    AInfo.bVeryNarrow = cbVeryNarrow->isChecked();
}

void TFormParagraphesToSystems::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // Reached by right clicks that no child control has handled itself. popup returns at once, and
    // the menu's own callback does the rest.
    pmExamplesForMeasureCount->popup(AEvent->globalPos());
}

void TFormParagraphesToSystems::AutoCalcMeasureCount()
{
    // The estimate comes from the paper settings of the current document options, not from the
    // selection, and overwrites what was typed.
    ledMeasureCount->setText(QString::number(DocOptions_Current().Param_Paper.AutoCalc_MeasureCountPerLine()));
}

bool ExecuteParagraphesToSystems(TrecFormInfo_ParagraphesToSystems& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormParagraphesToSystems>(AInfo, AParent);
}
