/*
 * Turns a record of document counts into indented text lines and shows them in a read-only memo
 * with an OK button. A table pairs each line's text with the field it reports, and MemoLines walks
 * that table in order, so the layout of the report lives in the table alone. ExecuteDocInfo runs
 * the dialog, and SetHMIFromInfo joins the lines into the memo.
 */
#include "dialogs/TZvk4FormDocInfo.h"

#include "ui/TZvk4HMICommon.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace
{

// One memo line: a UTF-8 template and a pointer to the std::int32_t member whose value goes into
// it. A count of another type needs a change here first.
struct TrecLine
{
    const char* Format; // "%1" stands for the count
    std::int32_t TZvk4DocInfo::*Field;
};

// Row order is the order in the memo, and the leading blanks inside the texts make the nesting,
// four more for each level. A new count needs just a row here, placed under its group.
const TrecLine cLines[] = {
    {"总页数：%1", &TZvk4DocInfo::PageCount},
    {"总行数：%1", &TZvk4DocInfo::LineCount},
    {"总小节数：%1", &TZvk4DocInfo::MeasureCount},
    {"多声部参数-声部数量：%1", &TZvk4DocInfo::System_PartCount},
    {"多声部参数-  行数量：%1", &TZvk4DocInfo::System_LineCount},
    {"多声部参数-小节数量：%1", &TZvk4DocInfo::System_MeasureCount},
    {"总符号数：%1", &TZvk4DocInfo::SymbolCount_Total},
    {"    基本符号：%1", &TZvk4DocInfo::SymbolCount_Basic},
    {"        音符：%1", &TZvk4DocInfo::BasicSymbolCount_Note},
    {"        小节线：%1", &TZvk4DocInfo::BasicSymbolCount_Barline},
    {"        文字：%1", &TZvk4DocInfo::BasicSymbolCount_Text},
    {"        拍号：%1", &TZvk4DocInfo::BasicSymbolCount_Meter},
    {"        伴奏：%1", &TZvk4DocInfo::BasicSymbolCount_AccompMarker},
    {"        回车：%1", &TZvk4DocInfo::BasicSymbolCount_Return},
    {"    附属符号：%1", &TZvk4DocInfo::SymbolCount_Attach},
    {"        歌词：%1", &TZvk4DocInfo::AttachSymbolCount_Lyric},
    {"        弧线：%1", &TZvk4DocInfo::AttachSymbolCount_Arc},
    {"        房子：%1", &TZvk4DocInfo::AttachSymbolCount_FangZi},
    {"        技法：%1", &TZvk4DocInfo::AttachSymbolCount_Articulation},
    {"        特殊：%1", &TZvk4DocInfo::AttachSymbolCount_Attachments},
    {"            特殊弧线：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Arc},
    {"            特殊房子：%1", &TZvk4DocInfo::AttachmentsSymbolCount_FangZi},
    {"            特殊文字：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Text},
    {"            渐强渐弱：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Dynamic},
    {"            特殊记号：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Often},
    {"            扩展符号：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Lyric},
    {"            临时声部：%1", &TZvk4DocInfo::AttachmentsSymbolCount_Branch},
    {"            连谱号：  %1", &TZvk4DocInfo::AttachmentsSymbolCount_Brace},
    {"    页面符号：%1", &TZvk4DocInfo::SymbolCount_Page},
    {"        文本框：%1", &TZvk4DocInfo::PageSymbolCount_Memo},
    {"        特殊标题：%1", &TZvk4DocInfo::PageSymbolCount_TitleBlock},
    {"        二维码：%1", &TZvk4DocInfo::PageSymbolCount_QRCode},
};

} // namespace

QStringList TZvk4FormDocInfo::MemoLines(const TZvk4DocInfo& AInfo)
{
    QStringList lines;
    // The member pointer is applied to AInfo, so a PageCount of 3 turns "总页数：%1" into "总页数：3".
    for (const TrecLine& line : cLines)
        lines << QString::fromUtf8(line.Format).arg(AInfo.*line.Field);
    return lines;
}

TZvk4FormDocInfo::TZvk4FormDocInfo(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("文档统计"));
    auto* layout = new QVBoxLayout(this);
    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    // Wrapped lines would start at the left edge and break the indentation that shows the groups.
    memInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memInfo->setMinimumSize(300, 470);
    layout->addWidget(memInfo);
    auto* row = new QHBoxLayout();
    row->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(btnOK);
    layout->addLayout(row);
}

void TZvk4FormDocInfo::SetHMIFromInfo(const TrecZvk4FormInfo_DocInfo& AInfo)
{
    memInfo->setPlainText(MemoLines(AInfo.Value).join(QLatin1Char('\n')));
}

bool ExecuteDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent)
{
    // AInfo is const, so the modal call gets a local copy it may write to.
    TrecZvk4FormInfo_DocInfo info = AInfo;
    return ExecuteModalForm<TZvk4FormDocInfo>(info, AParent);
}
