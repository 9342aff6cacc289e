#include "dialogs/TZvk4FormEditText.h"

#include "dialogs/TZvk5FormDetectABCText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPPen.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>


namespace
{

constexpr float cMMPerInch = 25.4f;
const QString cBlankEscape = QStringLiteral("\\s");
const QString cQuoteEscape = QStringLiteral("\\x0022");
const QString cLineBreak = QStringLiteral("\\n");

// A voice fragment of the text as the document writes it.
QString QuotedFragment(const QString& AField)
{
    return QLatin1Char('"') + EditText_FieldToABC(AField) + QLatin1Char('"');
}

bool IsHexDigit(QChar C)
{
    return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || (C.toLower() >= QLatin1Char('a') && C.toLower() <= QLatin1Char('f'));
}

// The length of the backslash escape at APos: "\xHHHH", else the backslash and the character after it.
int EscapeLength(const QString& AText, int APos)
{
    const int n = int(AText.size());
    if (APos + 5 < n && AText.at(APos + 1) == QLatin1Char('x'))
    {
        bool bHex = true;
        for (int k = APos + 2; k < APos + 6; ++k)
            bHex = bHex && IsHexDigit(AText.at(k));
        if (bHex)
            return 6;
    }
    return APos + 1 < n ? 2 : 1;
}

// The field cut into what a line break may not split: "{ }" groups (nested, an unclosed one
// running to the end), backslash escapes, surrogate pairs, single characters.
QStringList SplitIntoUnits(const QString& AText)
{
    QStringList units;
    const int n = int(AText.size());
    int i = 0;
    while (i < n)
    {
        int len = 1;
        const QChar c = AText.at(i);
        if (c == QLatin1Char('\\'))
            len = EscapeLength(AText, i);
        else if (c == QLatin1Char('{'))
        {
            int depth = 0;
            int k = i;
            while (k < n)
            {
                const QChar d = AText.at(k);
                if (d == QLatin1Char('\\'))
                {
                    k += EscapeLength(AText, k);
                    continue;
                }
                if (d == QLatin1Char('{'))
                    ++depth;
                else if (d == QLatin1Char('}') && --depth == 0)
                {
                    ++k;
                    break;
                }
                ++k;
            }
            len = k - i;
        }
        else if (c.isHighSurrogate() && i + 1 < n && AText.at(i + 1).isLowSurrogate())
            len = 2;
        units << AText.mid(i, len);
        i += len;
    }
    return units;
}

QString JoinUnits(const QStringList& AUnits, int AFrom, int ATo)
{
    QString s;
    for (int k = AFrom; k < ATo; ++k)
        s += AUnits.at(k);
    return s;
}

// Sample texts of the menu: caption, text.
struct TSample
{
    const char* Caption;
    const char* Text;
};
const TSample cSamples[] = {
    {"(间奏略)", "(间奏略)"},
    {"省略号……", "……"},
    {"制谱：XXX", "制谱：XXX"},
    {"本谱使用SoVerse软件制作", "本谱用SoVerse软件制作"},
    {"1=bB 2/4", "{1=bB,2/4}"},
    {"J=80 亲切地", "{J=80} 亲切地"},
    {"1=#F 3/4 J=100", "{1=#F,3/4} {J=100}"},
    {"三、长音练习 (1=bE 3/4)", "三、长音练习 ({1=bE,3/4})"},
    {"此曲筒音作低音5，以4/4拍为主", "此曲筒音作{5d}，以{4/4}拍为主"},
    {"定弦 56125612", "{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g} )"},
    {"多行文字-左对齐", "第一行\\n还有第二行\\n哈哈还有第三行"},
    {"多行文字-右对齐", "{第一行\\n还有第二行\\n哈哈还有第三行}"},
};
// Items inserting at the caret.
const TSample cInserts[] = {
    {"-->全角空格", "\u3000"},       {"-->音符", "{6d}"},          {"-->调号", "{1=bE}"},
    {"-->拍号", "{2/4}"},            {"-->调号拍号", "{1=F,3/4}"}, {"-->间隔", "{Gap:5.0}"},
    {"-->长休止", "{ims:0,25.0,4}"}, {"-->自由休止", "{ims:1,25.0,0}"},
};

} // namespace

void TrecZvk4FormInfo_EditText::SetToDefault()
{
    *this = TrecZvk4FormInfo_EditText();
    ForPreview_X_Left = DocOptions_Current().Param_Paper.MarginLeft;
}

QString EditText_FieldToABC(const QString& AField)
{
    QString s = AField;
    s.replace(QLatin1Char(' '), cBlankEscape);
    s.replace(QLatin1Char('"'), cQuoteEscape);
    return s;
}

QString EditText_ABCToField(const QString& AText_ABC)
{
    QString s = AText_ABC;
    s.replace(cBlankEscape, QStringLiteral(" "));
    s.replace(cQuoteEscape, QStringLiteral("\""));
    return s;
}

QString EditText_LineBreaksToEscapes(const QString& AText)
{
    QString s = AText;
    s.replace(QStringLiteral("\r\n"), cLineBreak);
    s.replace(QLatin1Char('\r'), cLineBreak);
    s.replace(QLatin1Char('\n'), cLineBreak);
    return s;
}

float EditText_MeasurePiece(const QString& APiece)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics g(&probe, float(probe.logicalDpiX()), float(probe.logicalDpiY()));
    PrepareGraphicsForPageDrawing(g, 1.0f);
    const TGPRectF r = DrawAttachBranchFromABCText_GDIPlus(g, QuotedFragment(APiece), QString(), 0xFF000000u, nssNormal,
                                                           false, 1.0f, TGPPointF(), true);
    return r.IsEmptyArea() ? 0.0f : r.Width;
}

QString EditText_BreakIntoLines(const QString& AField, float AX_Left, float ALimit, const TZvk4TextPieceWidth& AWidth)
{
    const QStringList units = SplitIntoUnits(AField);
    const int n = int(units.size());
    QString result;
    int lineStart = 0;
    int k = 0;
    while (k < n)
    {
        // A break already written starts a line of its own.
        if (units.at(k) == cLineBreak)
        {
            result += JoinUnits(units, lineStart, k + 1);
            lineStart = ++k;
            continue;
        }
        if (AX_Left + AWidth(JoinUnits(units, lineStart, k + 1)) <= ALimit)
        {
            ++k;
            continue;
        }
        // Not even the line's first one fits: nothing after it would.
        if (k == lineStart)
            break;
        // In front of the last one that still fitted, unless it is the line's only one.
        const int breakAt = k - 1 > lineStart ? k - 1 : k;
        result += JoinUnits(units, lineStart, breakAt) + cLineBreak;
        lineStart = k = breakAt;
    }
    return result + JoinUnits(units, lineStart, n);
}

// --- the form --------------------------------------------------------------------------------------

TZvk4FormEditText::TZvk4FormEditText(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("TZvk4FormEditText"));
    setWindowTitle(QStringLiteral("插入标准文字"));
    auto* layout = new QVBoxLayout(this);

    gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setObjectName(QStringLiteral("gbText"));
    auto* textRow = new QHBoxLayout(gbText);
    btnedText = new QLineEdit(gbText);
    btnedText->setObjectName(QStringLiteral("btnedText"));
    btnedText->setMinimumWidth(560);
    QAction* drop = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("actTextMenu"));
    connect(drop, &QAction::triggered, this, [this]() { DropDownMenu(); });
    textRow->addWidget(btnedText);
    layout->addWidget(gbText);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 620, 120));
    imgPreview->setFixedSize(620, 120);
    layout->addWidget(imgPreview);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char* AName, const QString& ACaption)
    {
        auto* b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"));
    btnSetFont = makeButton("btnSetFont", QStringLiteral("设置字体"));
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"));
    buttons->addStretch(1);
    btnOK = makeButton("btnOK", QStringLiteral("确定"));
    btnOK->setDefault(true);
    btnRemove = makeButton("btnRemove", QStringLiteral("删除"));
    btnCancel = makeButton("btnCancel", QStringLiteral("取消"));
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetRemoveButton(btnRemove);
    connect(btnPreview, &QPushButton::clicked, this, [this]() { DrawPreview(); });
    connect(btnSetFont, &QPushButton::clicked, this, [this]() { SetFonts(); });
    connect(btnHelp, &QPushButton::clicked, this, [this]() { ShowHelp(); });
    connect(btnedText, &QLineEdit::textChanged, this, [this]() { DrawPreview(); });

    BuildMenu();
    SetEditType(setAdd);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TZvk4FormEditText::BuildMenu()
{
    pmText = new QMenu(this);
    pmText->setObjectName(QStringLiteral("pmText"));
    for (const TSample& s : cSamples)
    {
        const QString text = QString::fromUtf8(s.Text);
        pmText->addAction(QString::fromUtf8(s.Caption), this, [this, text]() { btnedText->setText(text); });
    }
    pmText->addSeparator();
    pmText->addAction(QStringLiteral("超宽折行(自动插入换行符\\n)"), this, [this]() { BreakIntoLines(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    pmText->addAction(QStringLiteral("在光标处插入换行符\\n"), this, [this]() { InsertLineBreak(); })
        ->setShortcut(QKeySequence(Qt::Key_F2));
    pmText->addAction(QStringLiteral("删除所有换行符\\n"), this, [this]() { RemoveLineBreaks(); })
        ->setShortcut(QKeySequence(Qt::Key_F3));
    pmText->addAction(QStringLiteral("粘贴文字(允许多行)"), this, [this]() { PasteLines(); })
        ->setShortcut(QKeySequence(Qt::Key_F5));
    pmText->addSeparator();
    pmText->addAction(QStringLiteral("在光标处插入："))->setEnabled(false);
    for (const TSample& s : cInserts)
    {
        const QString text = QString::fromUtf8(s.Text);
        pmText->addAction(QString::fromUtf8(s.Caption), this, [this, text]() { InsertAtCaret(text); });
    }
    pmText->addSeparator();
    pmText->addAction(QStringLiteral("自动更正…"), this, [this]() { AutoCorrect(); })
        ->setShortcut(QKeySequence(Qt::Key_F8));
}

void TZvk4FormEditText::SetHMIFromInfo(const TrecZvk4FormInfo_EditText& AInfo)
{
    FX_Left = AInfo.ForPreview_X_Left;
    FABCText_Left = AInfo.ForPreview_ABCText_Left;
    FContextScale = 0.0f;
    FFirstSymbolRefPt = AInfo.ForPreview_FirstSymbolRefPt;
    const QSignalBlocker quiet(btnedText);
    btnedText->setText(EditText_ABCToField(AInfo.Text_ABC));
}

void TZvk4FormEditText::GetInfoFromHMI(TrecZvk4FormInfo_EditText& AInfo) const
{
    AInfo.EditType = EditType();
    AInfo.Text_ABC = EditText_FieldToABC(btnedText->text());
}

void TZvk4FormEditText::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    QImage& image = imgPreview->Picture();
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    if (image.isNull() || paper.Width <= 0.0f)
        return;
    IGPGraphics g(&image, float(image.logicalDpiX()), float(image.logicalDpiY()));
    PrepareGraphicsForPageDrawing(g, 1.0f);
    const float widthMM = float(image.width()) * cMMPerInch / g.GetDpiX();
    const float heightMM = float(image.height()) * cMMPerInch / g.GetDpiY();
    const float q = widthMM / paper.Width;

    // The writable width of the page.
    const PGPPen margin = IGPPen::Create(0xFF808080u, 0.0f);
    margin->SetDashStyle(DashStyleDash);
    for (const float x : {paper.MarginLeft * q, paper.GetLayoutRight() * q})
        g.DrawLine(*margin, TGPPointF(x, 0.0f), TGPPointF(x, 200.0f));

    const QString fragment = QuotedFragment(btnedText->text());
    const TGPRectF measured = DrawAttachBranchFromABCText_GDIPlus(g, fragment, QString(), 0xFF000000u, nssNormal, false,
                                                                  q, TGPPointF(), true);
    if (measured.IsEmptyArea())
    {
        imgPreview->update();
        return;
    }
    const TGPPointF at(FX_Left * q, (heightMM - measured.Height) / 2.0f);
    const TGPRectF drawn =
        DrawAttachBranchFromABCText_GDIPlus(g, fragment, QString(), 0xFF000000u, nssNormal, false, q, at, false);
    const PGPPen frame = IGPPen::Create(0x60FF0000u, 0.0f);
    frame->SetDashStyle(DashStyleDash);
    g.DrawRectangle(*frame, drawn);

    // The line's text before it, for context.
    if (!FABCText_Left.trimmed().isEmpty())
    {
        // It does not change while the text is typed: measured once per scale.
        if (FContextScale != q)
        {
            FContextBounds = DrawAttachBranchFromABCText_GDIPlus(g, FABCText_Left, QString(), 0xFF000000u, nssNormal,
                                                                 false, q, TGPPointF(), true);
            FContextScale = q;
        }
        const TGPRectF left = FContextBounds;
        if (!left.IsEmptyArea())
            DrawAttachBranchFromABCText_GDIPlus(
                g, FABCText_Left, QString(), 0xFF000000u, nssNormal, false, q,
                TGPPointF(FFirstSymbolRefPt.X * q, drawn.Y + drawn.Height / 2.0f - left.Height / 2.0f), false);
    }
    imgPreview->update();
}

void TZvk4FormEditText::BreakIntoLines()
{
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    btnedText->setText(
        EditText_BreakIntoLines(btnedText->text(), FX_Left, paper.GetLayoutRight(), &EditText_MeasurePiece));
}

void TZvk4FormEditText::InsertLineBreak()
{
    InsertAtCaret(cLineBreak);
}

void TZvk4FormEditText::RemoveLineBreaks()
{
    btnedText->setText(QString(btnedText->text()).remove(cLineBreak));
}

void TZvk4FormEditText::DropDownMenu()
{
    pmText->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height())));
}

void TZvk4FormEditText::PasteLines()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty())
        return;
    clipboard->setText(EditText_LineBreaksToEscapes(text));
    btnedText->selectAll();
    btnedText->paste();
}

void TZvk4FormEditText::AutoCorrect()
{
    if (DetectABCText_CorrectEdit(btnedText, this))
        DrawPreview();
}

void TZvk4FormEditText::SetFonts()
{
    if (!IZvk4DialogHost::EditTextFontsFromDialog(2))
        return;
    FContextScale = 0.0f;
    DrawPreview();
}

QString TZvk4FormEditText::HelpText()
{
    return QStringList{QStringLiteral("“标准文字”编辑窗口帮助"),
                       QStringLiteral("-------------------------------------"),
                       QString(),
                       QStringLiteral("标准文字的特点是："),
                       QStringLiteral("(1) 只能是单行的，无法自动折行。但也可使用\\n来强制换行。"),
                       QStringLiteral("(2) 永远跟音符在一起混合排版(仿佛是一种特殊的音符)，占用排版空间。"),
                       QStringLiteral("(3) 通过使用ABC代码，可以夹杂调号拍号等。"),
                       QStringLiteral("(4) 典型的用途是谱字混排，比如“此处省略间奏”，或者在乐谱末尾加注。"),
                       QStringLiteral("(5) 标准模式下按F5即可添加标准文字。双击标准文字即可编辑。"),
                       QString(),
                       QStringLiteral("注意："),
                       QStringLiteral("(1) 如果想让文字出现在音符的上方(或者下方)，应当使用特殊文字。"),
                       QStringLiteral("(2) 如果有大段文字并且希望能够自动折行，尽量使用文本框。"),
                       QString(),
                       QStringLiteral("本窗口相关快捷键："),
                       QStringLiteral("(1) F1-->如果超宽自动插入换行符\\n"),
                       QStringLiteral("(2) F2-->人工插入换行符\\n"),
                       QStringLiteral("(3) F3-->删除所有换行符\\n"),
                       QStringLiteral("(5) F5-->粘贴文字(允许多行)"),
                       QStringLiteral("(6) F8-->自动更正")}
        .join(QStringLiteral("\r\n"));
}

void TZvk4FormEditText::ShowHelp()
{
    TZvk4DialogMessages::Show(HelpText());
}

void TZvk4FormEditText::InsertAtCaret(const QString& AText)
{
    btnedText->insert(AText);
}

void TZvk4FormEditText::keyPressEvent(QKeyEvent* AEvent)
{
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ShiftModifier && AEvent->key() == Qt::Key_F1)
    {
        ShowHelp();
        return;
    }
    if (mods == Qt::NoModifier)
    {
        switch (AEvent->key())
        {
        case Qt::Key_F1: BreakIntoLines(); return;
        case Qt::Key_F2: InsertLineBreak(); return;
        case Qt::Key_F3: RemoveLineBreaks(); return;
        case Qt::Key_F4: DropDownMenu(); return;
        case Qt::Key_F5: PasteLines(); return;
        case Qt::Key_F8: AutoCorrect(); return;
        default: break;
        }
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditText>(AInfo, AParent);
}
