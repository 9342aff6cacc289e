#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

QWidget* NewPage(QTabWidget* ATabs, const QString& ACaption, QFormLayout*& AForm)
{
    auto* page = new QWidget(ATabs);
    AForm = new QFormLayout(page);
    ATabs->addTab(page, ACaption);
    return page;
}

} // namespace

TZvk4FormEditApplicationOptions::TZvk4FormEditApplicationOptions(QWidget* AParent, int AInitTabIndex)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("选项"));
    auto* layout = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    QFormLayout* form = nullptr;

    QWidget* page = NewPage(FTabs, QStringLiteral("常规"), form);
    FCompactUnderline = new QCheckBox(QStringLiteral("减时线紧凑"), page);
    form->addRow(FCompactUnderline);
    FFastRedraw = new QCheckBox(QStringLiteral("快速刷新"), page);
    form->addRow(FFastRedraw);
    FGDITextPath = new QCheckBox(QStringLiteral("使用GDI生成文字路径"), page);
    form->addRow(FGDITextPath);

    page = NewPage(FTabs, QStringLiteral("颜色"), form);
    FColorGroup = new QComboBox(page);
    for (int i = 1; i <= 4; ++i)
        FColorGroup->addItem(QStringLiteral("配色%1").arg(i));
    form->addRow(QStringLiteral("彩色模式配色"), FColorGroup);

    page = NewPage(FTabs, QStringLiteral("多声部"), form);
    FBraceStyle = new QComboBox(page);
    for (const char* name : {"直括号", "花括号", "花括号2", "花括号3"})
        FBraceStyle->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("缺省连谱号"), FBraceStyle);
    FEnablePartName = new QCheckBox(QStringLiteral("添加声部名称"), page);
    form->addRow(FEnablePartName);
    FPartNames = new QPlainTextEdit(page);
    FPartNames->setObjectName(QStringLiteral("memPartNameList"));
    form->addRow(QStringLiteral("声部名称(每行一个)"), FPartNames);

    page = NewPage(FTabs, QStringLiteral("录音录屏"), form);
    FAudioUseAAC = new QCheckBox(QStringLiteral("音频使用AAC"), page);
    form->addRow(FAudioUseAAC);
    FAudioLossless = new QCheckBox(QStringLiteral("音频无损"), page);
    form->addRow(FAudioLossless);
    FVideoLossless = new QCheckBox(QStringLiteral("视频无损"), page);
    form->addRow(FVideoLossless);

    if (AInitTabIndex >= 0 && AInitTabIndex < FTabs->count())
        FTabs->setCurrentIndex(AInitTabIndex);
    layout->addWidget(FTabs);
    auto* buttons = MakeOkCancelButtons(this);
    layout->addWidget(buttons);
}

void TZvk4FormEditApplicationOptions::SetHMIFromInfo(const TrecZvk4ApplicationOptions& AOptions)
{
    FCompactUnderline->setChecked(AOptions.General.bCompactUnderlineWidth);
    FFastRedraw->setChecked(AOptions.Play.AdvancedOptions.Indicator.Others.bUseFastRedraw);
    FGDITextPath->setChecked(AOptions.bUseGDIWhenCreateTextPath);
    FColorGroup->setCurrentIndex(AOptions.Page.Color.HighlightedMode_GetGourpIndex());
    TZvk4AttachBraceStyle brace = AOptions.System.DefaultBraceStyle;
    AttachBraceStyle_RemoveHide(brace);
    FBraceStyle->setCurrentIndex(int(brace));
    FEnablePartName->setChecked(AOptions.System.bEnablePartName);
    FPartNames->setPlainText(QString(AOptions.System.GetPartNameStrings()).replace(QStringLiteral("\r\n"),
                                                                                   QStringLiteral("\n")));
    const TrecApplicationOptions_Record_Others& record = AOptions.Play.AdvancedOptions.aRecord.Others;
    FAudioUseAAC->setChecked(record.bAudioUseAAC);
    FAudioLossless->setChecked(record.bAudioLossless);
    FVideoLossless->setChecked(record.bVideoLossless);
}

void TZvk4FormEditApplicationOptions::GetInfoFromHMI(TrecZvk4ApplicationOptions& AOptions) const
{
    TrecZvk4ApplicationOptions& o = AOptions;
    o.General.bCompactUnderlineWidth = FCompactUnderline->isChecked();
    o.Play.AdvancedOptions.Indicator.Others.bUseFastRedraw = FFastRedraw->isChecked();
    o.bUseGDIWhenCreateTextPath = FGDITextPath->isChecked();
    o.Page.Color.HighlightedMode_SetGroupIndex(FColorGroup->currentIndex());
    // A hidden default brace stays hidden in its new style.
    auto brace = TZvk4AttachBraceStyle(FBraceStyle->currentIndex());
    if (AttachBraceStyle_IsHide(o.System.DefaultBraceStyle))
        AttachBraceStyle_SetHide(brace);
    o.System.DefaultBraceStyle = brace;
    o.System.bEnablePartName = FEnablePartName->isChecked();
    QString names = FPartNames->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!names.isEmpty() && !names.endsWith(QStringLiteral("\r\n")))
        names += QStringLiteral("\r\n");
    o.System.SetPartNameList(names);
    TrecApplicationOptions_Record_Others& record = o.Play.AdvancedOptions.aRecord.Others;
    record.bAudioUseAAC = FAudioUseAAC->isChecked();
    record.bAudioLossless = FAudioLossless->isChecked();
    record.bVideoLossless = FVideoLossless->isChecked();
}

bool TZvk4FormEditApplicationOptions::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FPartNames && AEvent->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool ExecuteEditApplicationOptions(TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditApplicationOptions>(AOptions, AParent, nullptr, AInitTabIndex);
}
