/*
 * Lets the user edit one lyric syllable with its prefix, centred characters and extender lines,
 * while a preview follows each entry. SetHMIFromInfo puts the record into the controls, and their
 * change signals lead to DrawPreview. DataFromHMI builds the cell through EditLyric_MakeData for
 * both the preview and GetInfoFromHMI, so what is drawn is also what is read back. Check refuses
 * entries that cannot make a usable cell.
 */
#include "dialogs/TZvk4FormEditLyric.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

void TrecZvk4FormInfo_EditLyric::SetToDefault()
{
    EditType = setChange;
    Value.SetToDefault();
}

// For example, prefix " (女) ", syllable "我们 " and a centred count of 5 give the text "(女)我们". The
// centred range starts at 3, the prefix length, and has the length min(5, 2) = 2.
TrecZvk4SymbolPureLyricData EditLyric_MakeData(const QString& APrefixText, const QString& ALyricText,
                                               int ACenteredCharCount, int AUnderlineCount, bool bDetectFireSpider)
{
    const QString prefix = APrefixText.trimmed();
    QString syllable = ALyricText;
    // Only trailing blanks go. Leading blanks stay in the syllable and count towards its centred
    // characters.
    while (!syllable.isEmpty() && syllable.back().isSpace())
        syllable.chop(1);
    TrecZvk4SymbolPureLyricData data;
    bool bBracketed = false;
    TQXRange inner;
    // This branch returns early, so a glyph syllable drops the prefix, the centred count and the
    // extender count the user entered.
    if (bDetectFireSpider && IsPrivateUseGlyphText(syllable, bBracketed, inner))
    {
        data.Text = syllable.mid(inner.StartIndex, inner.Length);
        data.TextCenteredRange = TQXRange(0, int(data.Text.size()));
        return data;
    }
    data.Text = prefix + syllable;
    // The lower bound is applied last, so an empty syllable still gives a length of 1 rather than
    // 0.
    const int centred = std::max(1, std::min(ACenteredCharCount, int(syllable.size())));
    data.TextCenteredRange = TQXRange(int(prefix.size()), centred);
    data.TextUnderlineCountArray.clear();
    data.SetUnderlineCount(AUnderlineCount);
    return data;
}

namespace
{

const QStringList cPrefixItems{
    QStringLiteral("(男)"),   QStringLiteral("(女)"),   QStringLiteral("(合)"),   QStringLiteral("(伴)"),
    QStringLiteral("(独)"),   QStringLiteral("(齐)"),   QStringLiteral("(领)"),   QStringLiteral("(童)"),
    QStringLiteral("(男齐)"), QStringLiteral("(男合)"), QStringLiteral("(男独)"), QStringLiteral("(女齐)"),
    QStringLiteral("(女合)"), QStringLiteral("(女独)"), QStringLiteral("1."),     QStringLiteral("2."),
    QStringLiteral("3."),     QStringLiteral("4."),     QStringLiteral("1.2."),   QStringLiteral("1.3."),
    QStringLiteral("2.3."),   QStringLiteral("1-3."),   QStringLiteral("1-4.")};

// The label's name is built from the buddy's, so the buddy must have its object name before this
// call: "cbZoom" would give "cbZoom_Label".
QLabel* NewLabel(QWidget* AParent, QWidget* ABuddy, const QString& ACaption)
{
    auto* l = new QLabel(ACaption, AParent);
    l->setObjectName(ABuddy->objectName() + QStringLiteral("_Label"));
    l->setBuddy(ABuddy);
    return l;
}

} // namespace

TZvk4FormEditLyric::TZvk4FormEditLyric(QWidget* AParent, TZvk4Symbol* ANote) : TZvk4ModalForm(AParent), FNote(ANote)
{
    setWindowTitle(QStringLiteral("修改单个歌词"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;

    ledLyricText = new QLineEdit(this);
    ledLyricText->setObjectName(QStringLiteral("ledLyricText"));
    cbbPrefixText = new QComboBox(this);
    cbbPrefixText->setObjectName(QStringLiteral("cbbPrefixText"));
    // The list only offers common prefixes; being editable, the box also takes and shows a prefix
    // that is not among them.
    cbbPrefixText->setEditable(true);
    cbbPrefixText->addItems(cPrefixItems);
    sedCenteredCharCount = new QSpinBox(this);
    sedCenteredCharCount->setObjectName(QStringLiteral("sedCenteredCharCount"));
    // The spin box clamps what SetHMIFromInfo sets, so a cell with 25 centred characters would
    // show 20.
    sedCenteredCharCount->setRange(1, 20);
    sedUnderlineCount = new QSpinBox(this);
    sedUnderlineCount->setObjectName(QStringLiteral("sedUnderlineCount"));
    sedUnderlineCount->setRange(0, 3);
    grid->addWidget(NewLabel(this, ledLyricText, QStringLiteral("歌词(可一音多字)：")), 0, 0);
    grid->addWidget(ledLyricText, 0, 1);
    grid->addWidget(NewLabel(this, cbbPrefixText, QStringLiteral("前缀(比如“(男)”)：")), 1, 0);
    grid->addWidget(cbbPrefixText, 1, 1);
    grid->addWidget(NewLabel(this, sedCenteredCharCount, QStringLiteral("居中字符的数量：")), 2, 0);
    grid->addWidget(sedCenteredCharCount, 2, 1, Qt::AlignLeft);
    grid->addWidget(NewLabel(this, sedUnderlineCount, QStringLiteral("节奏线(底部横线)的数量：")), 3, 0);
    grid->addWidget(sedUnderlineCount, 3, 1, Qt::AlignLeft);
    cbZoom = new QCheckBox(QStringLiteral("放大"), this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    grid->addWidget(cbZoom, 4, 0);
    grid->setRowStretch(5, 1);
    top->addLayout(grid);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 220, 160));
    imgPreview->setFixedSize(220, 160);
    top->addWidget(imgPreview);
    main->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    main->addLayout(buttons);
    SetRemoveButton(btnRemove);

    connect(ledLyricText, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(cbbPrefixText, &QComboBox::currentTextChanged, this, [this] { DrawPreview(); });
    connect(sedCenteredCharCount, &QSpinBox::valueChanged, this,
            [this](int AValue)
            {
                // Only a change of the count itself caps it at the entry's length.
                const int length = int(ledLyricText->text().size());
                // Raising the count to 5 on a two-character entry sets it back to 2, which runs
                // this handler once more with a value that passes. An empty entry has length 0,
                // below the minimum of 1, so the count is then left alone.
                if (AValue > length && length >= sedCenteredCharCount->minimum())
                    sedCenteredCharCount->setValue(length);
                DrawPreview();
            });
    connect(sedUnderlineCount, &QSpinBox::valueChanged, this, [this] { DrawPreview(); });
    connect(cbZoom, &QCheckBox::toggled, this, [this] { DrawPreview(); });
}

bool TZvk4FormEditLyric::Check()
{
    if (ledLyricText->text().trimmed().isEmpty())
    {
        TZvk4DialogMessages::Show(QStringLiteral("歌词文本不能是空的！\r\n\r\n如果是想删除该歌词，应当点击右侧的“删除”按钮。"));
        return false;
    }
    // Shortening the text does not lower the count, so the two can disagree here. The length
    // includes trailing blanks: "我 " with a count of 2 passes, and EditLyric_MakeData then caps it
    // at 1.
    if (sedCenteredCharCount->value() > ledLyricText->text().size())
    {
        TZvk4DialogMessages::Show(QStringLiteral("居中字符数量超出范围！"));
        return false;
    }
    return true;
}

void TZvk4FormEditLyric::SetHMIFromInfo(const TrecZvk4FormInfo_EditLyric& AInfo)
{
    // The text goes in before the count, because the count's handler caps it at the length of
    // whatever text the box holds at that moment.
    ledLyricText->setText(AInfo.Value.GetLyricText());
    cbbPrefixText->setCurrentText(AInfo.Value.GetPrefixText());
    sedCenteredCharCount->setValue(AInfo.Value.GetCenteredTextCharCount());
    sedUnderlineCount->setValue(AInfo.Value.GetUnderlineMaxCount());
}

TrecZvk4SymbolPureLyricData TZvk4FormEditLyric::DataFromHMI() const
{
    // The option is read at each call, so preview and result follow its current setting.
    return EditLyric_MakeData(cbbPrefixText->currentText(), ledLyricText->text(), sedCenteredCharCount->value(),
                              sedUnderlineCount->value(), ApplicationOptions_Current().General.bDetectFireSpider);
}

void TZvk4FormEditLyric::GetInfoFromHMI(TrecZvk4FormInfo_EditLyric& AInfo) const
{
    // Only Value is written; EditType keeps what the record already had.
    AInfo.Value = DataFromHMI();
}

void TZvk4FormEditLyric::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    TrecZvk4SymbolLyric rec;
    rec.SetToDefault();
    rec.Data = DataFromHMI();
    {
        // The inner block ends the painter before the box is asked to repaint from the same
        // picture.
        QPainter p(&imgPreview->Picture());
        // The zoom box doubles the drawing scale only; it is not part of the record.
        DrawLyricRecToCanvas(p, rec, cbZoom->isChecked() ? 2.0f : 1.0f,
                             QPointF(imgPreview->width() / 2.0, imgPreview->height() / 2.0), FNote, true);
    }
    imgPreview->update();
}

bool ExecuteEditLyric(TrecZvk4FormInfo_EditLyric& AInfo, TZvk4Symbol* ANote, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditLyric>(AInfo, AParent, nullptr, ANote);
}
