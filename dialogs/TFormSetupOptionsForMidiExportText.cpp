/*
 * Edits the text part of the MIDI export options: four switches and the seven sing names, typed or
 * picked from ready-made sets. SetHMIFromInfo fills the controls from the record and
 * GetInfoFromHMI writes them back, taking the names only if WordCount finds seven.
 */
#include "dialogs/TFormSetupOptionsForMidiExportText.h"

#include "ui/TZvk4HMICommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Words between characters of code 32 or less.
int WordCount(const QString& AText)
{
    // Counts the starts of words, so leading, trailing and repeated blanks do not matter: " do
    // re" gives 2 and an empty text 0.
    int n = 0;
    bool bInWord = false;
    for (const QChar c : AText)
    {
        // Covers tabs and line breaks too. The full-width space U+3000 lies above 32 and counts as
        // part of a word.
        const bool bBlank = c.unicode() <= 32;
        if (!bBlank && !bInWord)
            ++n;
        bInWord = !bBlank;
    }
    return n;
}

} // namespace

TFormSetupOptionsForMidiExportText::TFormSetupOptionsForMidiExportText(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormSetupOptionsForMidiExportText"));
    setWindowTitle(QStringLiteral("导出midi文本选项"));
    // The controls are placed by fixed coordinates, not by a layout, so the size is fixed to
    // match.
    setFixedSize(300, 196);
    auto Check = [this](const QString& AName, const QString& ACaption, int ATop)
    {
        auto* c = new QCheckBox(ACaption, this);
        c->setObjectName(AName);
        c->setGeometry(16, ATop, 268, 20);
        return c;
    };
    cbWithLyric = Check(QStringLiteral("cbWithLyric"), QStringLiteral("包含歌词"), 10);
    cbTextUseUtf8 = Check(QStringLiteral("cbTextUseUtf8"), QStringLiteral("Utf8编码"), 32);
    cbUseSingNameAsLyric = Check(QStringLiteral("cbUseSingNameAsLyric"), QStringLiteral("歌词使用唱名"), 54);
    cbLyricForXStudio = Check(QStringLiteral("cbLyricForXStudio"), QStringLiteral("歌词用作歌声合成"), 76);
    auto* Label1 = new QLabel(QStringLiteral("7个唱名文字(空格分隔，可自行修改)："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 104, 268, 16);
    cbbSingNameChars = new QComboBox(this);
    cbbSingNameChars->setObjectName(QStringLiteral("cbbSingNameChars"));
    // Editable, so that the user can type names, and names from the record that are in none of the
    // sets can be shown.
    cbbSingNameChars->setEditable(true);
    // Keeps Enter in the edit field from adding the typed text to the list.
    cbbSingNameChars->setInsertPolicy(QComboBox::NoInsert);
    cbbSingNameChars->setGeometry(16, 122, 268, 22);
    cbbSingNameChars->addItems({QStringLiteral("do re mi fa so la xi"), QStringLiteral("dao re mi fa suo la xi"),
                                QStringLiteral("到 瑞 米 发 扫 拉 西"), QStringLiteral("多 来 米 发 索 拉 西"),
                                QStringLiteral("兜 锐 米 发 搜 拉 西")});
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(118, 160, 80, 26);
    // With auto-default off on both buttons, OK stays the default one and Enter accepts even while
    // Cancel has the focus.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(204, 160, 80, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormSetupOptionsForMidiExportText::SetHMIFromInfo(const TrecZvk5MakeBufferOptions_Text& AText)
{
    cbWithLyric->setChecked(AText.bWithLyric);
    cbTextUseUtf8->setChecked(AText.bTextUseUtf8);
    cbUseSingNameAsLyric->setChecked(AText.bUseSingNameAsLyric);
    cbLyricForXStudio->setChecked(AText.bLyricForXStudio);
    cbbSingNameChars->setEditText(AText.SingNameTextArray_ToString());
}

void TFormSetupOptionsForMidiExportText::GetInfoFromHMI(TrecZvk5MakeBufferOptions_Text& AText) const
{
    AText.bWithLyric = cbWithLyric->isChecked();
    AText.bTextUseUtf8 = cbTextUseUtf8->isChecked();
    AText.bUseSingNameAsLyric = cbUseSingNameAsLyric->isChecked();
    AText.bLyricForXStudio = cbLyricForXStudio->isChecked();
    // The record's reader falls back to the defaults on a wrong count: keep the old names instead.
    const QString s = cbbSingNameChars->currentText();
    // Six names such as "do re mi fa so la" leave the record's names untouched without a message,
    // while the four switches above are still stored.
    if (WordCount(s) == 7)
        AText.SingNameTextArray_FromString(s);
}

bool ExecuteSetupOptionsForMidiExportText(TrecZvk5MakeBufferOptions_Text& AText, QWidget* AParent)
{
    return ExecuteModalForm<TFormSetupOptionsForMidiExportText>(AText, AParent);
}
