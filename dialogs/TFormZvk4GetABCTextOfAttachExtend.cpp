/*
 * Lets the user pick one glyph of the extended symbols and returns it as escaped document text. A
 * click in the page control reaches SymbolClicked, which writes the glyph's text into a read-only
 * edit and redraws the preview. That edit is the form's only store of the choice: GetInfoFromHMI
 * reads it for the result and DrawPreview reads it for the picture. The record's GetUnicode turns
 * the text back into a character code.
 */
#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4PageControlCoreSymbol.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace
{

constexpr int cPreviewSize = 120;
// Eighteen buttons a row: the largest group (222 glyphs) fits without scrolling.
constexpr int cSymbolColumns = 18;
// 222 glyphs in rows of 18 need 12.3 rows, so 13; these give 234 places. A larger group or fewer
// columns means working this out again.
constexpr int cSymbolRows = 13;

} // namespace

char16_t TrecZvk4FormInfo_GetABCTextOfAttachExtend::GetUnicode() const
{
    // Decoding comes first, because the text usually holds an escape: "\xe0a1" gives U+E0A1, not
    // the backslash. Just one UTF-16 unit is taken and the rest of the text is ignored. The 0 for
    // an empty text means "no symbol" to DrawPreview.
    const QString s = ABC_UnescapeText(ABCText);
    return s.isEmpty() ? char16_t(0) : s.at(0).unicode();
}

void TrecZvk4FormInfo_GetABCTextOfAttachExtend::ToRecZvk4SymbolAttachExtend(TrecZvk4SymbolAttachExtend& ARec) const
{
    // An empty text would put character 0 into the record, so DrawPreview tests GetUnicode before
    // it calls this.
    ARec.Initialize(GetUnicode(), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
}

QString GetABCTextOfAttachExtend_GlyphText(char16_t AUnicode)
{
    // Lower-casing the whole escape fixes one spelling for each glyph: U+E0AB gives "\xe0ab".
    return ABC_CharToEscapedText(QChar(AUnicode), false, true, false).toLower();
}

QStringList GetABCTextOfAttachExtend_RemarkLines()
{
    // The breaks fall after every seventh character, even inside a word, to suit the narrow memo;
    // the lines only read properly in this order.
    return {QStringLiteral("添加了扩展符号"), QStringLiteral("之后，可以在扩"), QStringLiteral("展模式下双击修"),
            QStringLiteral("改，或者移动位"), QStringLiteral("置调整大小等。")};
}

TFormZvk4GetABCTextOfAttachExtend::TFormZvk4GetABCTextOfAttachExtend(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("选择扩展符号"));
    auto* layout = new QHBoxLayout(this);

    gbSymbols = new QGroupBox(this);
    gbSymbols->setObjectName(QStringLiteral("gbSymbols"));
    auto* symbols = new QVBoxLayout(gbSymbols);
    // The callback holds the form's pointer. The page control belongs to the form through
    // gbSymbols, so it goes away together with the form.
    PageControlCoreSymbol = new TZvk4PageControlCoreSymbol(
        [this](QObject*, char16_t AUnicode) { SymbolClicked(AUnicode); }, gbSymbols);
    // Room for the rows of the largest group and a scroll bar.
    PageControlCoreSymbol->setMinimumSize(cSymbolColumns * TZvk4PageControlCoreSymbol::cButtonSize + 24,
                                          cSymbolRows * TZvk4PageControlCoreSymbol::cButtonSize + 40);
    symbols->addWidget(PageControlCoreSymbol);
    layout->addWidget(gbSymbols, 1);

    auto* side = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("ABC代码："), this);
    label->setObjectName(QStringLiteral("lblABCText"));
    side->addWidget(label);
    edtABCText = MakeEdit(this, QStringLiteral("edtABCText"), cPreviewSize + 20);
    // Typing is barred, so the text shown is either the one from the record or the one of the last
    // glyph clicked.
    edtABCText->setReadOnly(true);
    label->setBuddy(edtABCText);
    side->addWidget(edtABCText);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(0, 0, cPreviewSize, cPreviewSize));
    imgPreview->setFixedSize(cPreviewSize, cPreviewSize);
    (new QVBoxLayout(gbPreview))->addWidget(imgPreview, 0, Qt::AlignCenter);
    side->addWidget(gbPreview);

    // MakeTipsGroup hands the memo back through its last argument, so memRemark can be used only
    // after this call.
    gbRemark = MakeTipsGroup(this, QStringLiteral("说明"), GetABCTextOfAttachExtend_RemarkLines().join(QLatin1Char('\n')),
                             &memRemark);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setFixedSize(cPreviewSize + 20, 110);
    side->addWidget(gbRemark);
    side->addStretch(1);

    auto* buttons = new QHBoxLayout;
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    side->addLayout(buttons);
    layout->addLayout(side);
}

void TFormZvk4GetABCTextOfAttachExtend::SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo)
{
    setWindowTitle(AInfo.bForExternalUsage ? QStringLiteral("简易添加扩展符号") : QStringLiteral("选择扩展符号"));
    gbRemark->setVisible(AInfo.bForExternalUsage);
    PageControlCoreSymbol->SetPageIndex(AInfo.InitPageIndex);
    edtABCText->setText(AInfo.ABCText);
}

void TFormZvk4GetABCTextOfAttachExtend::GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo) const
{
    // The reset must come before the text is stored, since it clears ABCText. It also leaves the
    // record with the internal flag and page 8, however the form was opened.
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = edtABCText->text();
}

void TFormZvk4GetABCTextOfAttachExtend::DrawPreview()
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    GetInfoFromHMI(info);
    // Stays null while the edit is empty, and that null is passed on to the drawing call.
    // Otherwise the symbol lives until this method returns.
    std::unique_ptr<TZvk4SymbolAttachExtend> symbol;
    if (info.GetUnicode() != 0)
    {
        TrecZvk4SymbolAttachExtend rec;
        info.ToRecZvk4SymbolAttachExtend(rec);
        symbol = std::make_unique<TZvk4SymbolAttachExtend>(rec);
    }
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, symbol.get(), true, true);
}

void TFormZvk4GetABCTextOfAttachExtend::SymbolClicked(char16_t AUnicode)
{
    {
        // The inner block ends the blocking before the preview is drawn, so the edit's signals are
        // muted for the text change alone.
        const QSignalBlocker quiet(edtABCText);
        edtABCText->setText(GetABCTextOfAttachExtend_GlyphText(AUnicode));
    }
    DrawPreview();
}

bool ExecuteEditAttachExtend_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk4GetABCTextOfAttachExtend>(AInfo, AParent);
}
