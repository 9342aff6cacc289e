/*
 * Collects timing and document counts as text lines and shows them in a read-only window.
 * FineTimerResults_Lines builds the list, SetHMIFromInfo keeps it whole and also as a shorter list
 * of marked lines, and ShowLines displays one of the two according to the check box. Copying takes
 * whichever list is on display.
 */
#include "dialogs/TZvk4FormShowFineTimerResults.h"

#include "foundation/TQXFineTimer.h"
#include "model/TZvk4DocInfo.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/TZvk4HMICommon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TZvk4FormShowFineTimerResults::TZvk4FormShowFineTimerResults(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("FineTimer Results"));
    // CustomizeWindowHint switches off the default title bar buttons, so the ones wanted have to
    // be named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    memFineTimerResults = new QPlainTextEdit(this);
    memFineTimerResults->setObjectName(QStringLiteral("memFineTimerResults"));
    memFineTimerResults->setReadOnly(true);
    memFineTimerResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memFineTimerResults, 1);

    auto* row = new QHBoxLayout;
    cbImportantOnly = new QCheckBox(QStringLiteral("Overview"), this);
    cbImportantOnly->setObjectName(QStringLiteral("cbImportantOnly"));
    // Checked before the signal is connected, so ShowLines first runs when SetHMIFromInfo has
    // filled the lists.
    cbImportantOnly->setChecked(true);
    row->addWidget(cbImportantOnly);
    row->addStretch(1);
    btnCopy = new QPushButton(QStringLiteral("Copy"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setAutoDefault(false);
    row->addWidget(btnCopy);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    row->addWidget(btnOK);
    layout->addLayout(row);

    connect(cbImportantOnly, &QCheckBox::toggled, this, [this] { ShowLines(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TZvk4FormShowFineTimerResults::SetHMIFromInfo(const TrecZvk4FormInfo_ShowFineTimerResults& AInfo)
{
    StringsDetail = AInfo.Lines;
    // Cleared first, so that a second call does not add to the earlier selection. A line is
    // selected when it has two asterisks anywhere: "File**=..." is, the "Basic=..." line is not.
    StringsImportantOnly.clear();
    for (const QString& line : StringsDetail)
        if (line.contains(QStringLiteral("**")))
            StringsImportantOnly << line;
    ShowLines();
}

// Shows the short list in 11 point and the full one in 8 point. setPlainText replaces the whole
// text, so a selection made by the user is lost on each switch.
void TZvk4FormShowFineTimerResults::ShowLines()
{
    const bool bImportant = cbImportantOnly->isChecked();
    QFont font = memFineTimerResults->font();
    font.setPointSize(bImportant ? 11 : 8);
    memFineTimerResults->setFont(font);
    memFineTimerResults->setPlainText((bImportant ? StringsImportantOnly : StringsDetail).join(QLatin1Char('\n')));
}

void TZvk4FormShowFineTimerResults::Copy()
{
    // copy() takes only the selected text, so everything is selected first, and it stays selected
    // afterwards.
    memFineTimerResults->selectAll();
    memFineTimerResults->copy();
}

// Works without a model or a music font: without a model the counts are those of a newly made
// TZvk4DocInfo, and without a font both cache counts are 0.
QStringList FineTimerResults_Lines(int ATimerIndex, const QString& AFileName, const TZvk4SimpleBuffer* AModel)
{
    TZvk4DocInfo info;
    if (AModel)
        AModel->GetDocInfo(info);
    QStringList lines;
    lines << QStringLiteral("File**=%1").arg(AFileName);
    lines << QStringLiteral("Basic=%1, Lyric=%2, Attachments=%3")
                 .arg(info.SymbolCount_Basic)
                 .arg(info.AttachSymbolCount_Lyric)
                 .arg(info.AttachSymbolCount_Attachments);
    lines << QStringLiteral("CachedItemCount = %1, %2")
                 .arg(gZvk4MusicFont ? gZvk4MusicFont->CachedTextPathArray_GetItemCount() : 0)
                 .arg(gZvk4MusicFont ? gZvk4MusicFont->CachedCoreCharPathArray_GetItemCount() : 0);
    // The pair "\r\n" stands first in the pattern so that it counts as one break. Tried after
    // "\r", it would split "a\r\nb" into three lines with an empty one in the middle.
    lines << TQXFineTimer::CallCounter_GetInfo().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lines << TQXFineTimer::GetResult(ATimerIndex);
    return lines;
}

void ExecuteShowFineTimerResults(int ATimerIndex, const QString& AFileName, const TZvk4SimpleBuffer* AModel,
                                 QWidget* AParent)
{
    TrecZvk4FormInfo_ShowFineTimerResults info;
    info.Lines = FineTimerResults_Lines(ATimerIndex, AFileName, AModel);
    ExecuteModalForm<TZvk4FormShowFineTimerResults>(info, AParent);
}
