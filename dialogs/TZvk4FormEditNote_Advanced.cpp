/*
 * Lets the user retype a single note as notation code and accepts it only when the parser uses up
 * the whole text. The text goes unchanged from the record into the field and back again. Check
 * stands between the two and throws away the note it parsed, so the caller receives a string and
 * not a parsed note.
 */
#include "dialogs/TZvk4FormEditNote_Advanced.h"

#include "symbols/ZvkABCNoteToken.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

// Shown one label per entry in this order; the first and last entries are a heading and a reminder
// about half-width characters.
const char* const cExamples[] = {
    "ABC代码举例：",
    "高音-->5'或者5g或者5''或者5gg",
    "低音-->5,或者5d或者5,,或者5dd",
    "变音-->#5或者b3或者#b3",
    "时值-->5__或5_或5_.或者5.或者5-或者5---",
    "锣鼓经-->X或者X台",
    "和弦-->[5,13]_",
    "倚音-->{34}5-",
    "注意通常都是英文半角字符！",
};

// True when the whole text reads as one note.
bool IsOneNote(const QString& AText)
{
    TrecZvk4ABCParseInfo_Note note;
    int endPos = -1;
    // endPos is compared as the index of the last character read. In "5_ 6_" the first note ends
    // at 1 while the last index is 4, so text after a first note is refused. For an empty text
    // size - 1 equals the starting -1, so the parser's result decides.
    return ABC_SymbolNote_ParseNote(AText, TQXRange(0, int(AText.size())), note, endPos) &&
           endPos == int(AText.size()) - 1;
}

class TZvk4FormEditNote_Advanced : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditNote_Advanced(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        setWindowTitle(QStringLiteral("编辑音符-高级功能"));
        auto* layout = new QVBoxLayout(this);
        auto* caption = new QLabel(QStringLiteral("音符的ABC代码："), this);
        caption->setObjectName(QStringLiteral("ledABCText_Label"));
        layout->addWidget(caption);
        ledABCText = new QLineEdit(this);
        ledABCText->setObjectName(QStringLiteral("ledABCText"));
        ledABCText->setMinimumWidth(300);
        layout->addWidget(ledABCText);
        int n = 0;
        for (const char* example : cExamples)
        {
            // The examples are narrow strings with Chinese text, so they have to be decoded as
            // UTF-8 explicitly.
            auto* label = new QLabel(QString::fromUtf8(example), this);
            label->setObjectName(QStringLiteral("lblExample%1").arg(n++));
            // Keeps QLabel from guessing at rich text, so the arrows and brackets of the notation
            // appear as written.
            label->setTextFormat(Qt::PlainText);
            layout->addWidget(label);
        }
        layout->addWidget(MakeOkCancelButtons(this));
    }

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditNote_Advanced& AInfo) { ledABCText->setText(AInfo.ABCText); }
    void GetInfoFromHMI(TrecZvk4FormInfo_EditNote_Advanced& AInfo) const { AInfo.ABCText = ledABCText->text(); }

    bool Check() override
    {
        // Tests the same unaltered text that GetInfoFromHMI returns, without trimming, so what
        // passed here is what the caller gets.
        if (IsOneNote(ledABCText->text()))
            return true;
        TZvk4DialogMessages::Show(QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！"));
        return false;
    }

private:
    QLineEdit* ledABCText = nullptr;
};

} // namespace

bool ExecuteEditNote_Advanced(TrecZvk4FormInfo_EditNote_Advanced& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditNote_Advanced>(AInfo, AParent);
}
