#include "dialogs/TZvk4FormDocInfo.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstdint>

namespace
{

struct TrecRow
{
    const char* Name;
    std::int32_t TZvk4DocInfo::*Field;
};

const TrecRow cRows[] = {
    {"页数", &TZvk4DocInfo::PageCount},
    {"行数", &TZvk4DocInfo::LineCount},
    {"小节数", &TZvk4DocInfo::MeasureCount},
    {"多声部：声部数", &TZvk4DocInfo::System_PartCount},
    {"多声部：行数", &TZvk4DocInfo::System_LineCount},
    {"多声部：小节数", &TZvk4DocInfo::System_MeasureCount},
    {"基本符号", &TZvk4DocInfo::SymbolCount_Basic},
    {"附属符号", &TZvk4DocInfo::SymbolCount_Attach},
    {"页面符号", &TZvk4DocInfo::SymbolCount_Page},
    {"符号总数", &TZvk4DocInfo::SymbolCount_Total},
    {"音符", &TZvk4DocInfo::BasicSymbolCount_Note},
    {"小节线", &TZvk4DocInfo::BasicSymbolCount_Barline},
    {"文字", &TZvk4DocInfo::BasicSymbolCount_Text},
    {"拍号", &TZvk4DocInfo::BasicSymbolCount_Meter},
    {"过门括号", &TZvk4DocInfo::BasicSymbolCount_AccompMarker},
    {"回车", &TZvk4DocInfo::BasicSymbolCount_Return},
    {"歌词", &TZvk4DocInfo::AttachSymbolCount_Lyric},
    {"弧线", &TZvk4DocInfo::AttachSymbolCount_Arc},
    {"演奏记号", &TZvk4DocInfo::AttachSymbolCount_Articulation},
    {"房子", &TZvk4DocInfo::AttachSymbolCount_FangZi},
    {"Attachments符号", &TZvk4DocInfo::AttachSymbolCount_Attachments},
    {"Attachments：弧线", &TZvk4DocInfo::AttachmentsSymbolCount_Arc},
    {"Attachments：房子", &TZvk4DocInfo::AttachmentsSymbolCount_FangZi},
    {"Attachments：文字", &TZvk4DocInfo::AttachmentsSymbolCount_Text},
    {"Attachments：力度", &TZvk4DocInfo::AttachmentsSymbolCount_Dynamic},
    {"Attachments：常用记号", &TZvk4DocInfo::AttachmentsSymbolCount_Often},
    {"Attachments：扩展符号", &TZvk4DocInfo::AttachmentsSymbolCount_Lyric},
    {"Attachments：临时声部", &TZvk4DocInfo::AttachmentsSymbolCount_Branch},
    {"Attachments：连谱号", &TZvk4DocInfo::AttachmentsSymbolCount_Brace},
    {"文本框", &TZvk4DocInfo::PageSymbolCount_Memo},
    {"标题(页面符号)", &TZvk4DocInfo::PageSymbolCount_TitleBlock},
    {"二维码", &TZvk4DocInfo::PageSymbolCount_QRCode},
};

} // namespace

QStringList TZvk4FormDocInfo::RowTexts(const TZvk4DocInfo& AInfo)
{
    QStringList rows;
    for (const TrecRow& row : cRows)
        rows << QStringLiteral("%1: %2").arg(QString::fromUtf8(row.Name)).arg(AInfo.*row.Field);
    return rows;
}

TZvk4FormDocInfo::TZvk4FormDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("文档统计"));
    auto* layout = new QVBoxLayout(this);
    auto* list = new QListWidget(this);
    list->addItems(RowTexts(AInfo.Value));
    list->setMinimumSize(280, 420);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);
}

bool ExecuteDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent)
{
    TZvk4FormDocInfo form(AInfo, AParent);
    form.exec();
    return true;
}
