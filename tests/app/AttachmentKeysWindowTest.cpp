// A bar number added, picked and changed by keys alone in the extend mode, each change one
// undo step that gives the document back as it was.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class AttachmentKeysWindowTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* OpenVoice(const QStringList& AVoice) { return OpenShownVoice(AVoice); }

    static QString Text(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText(); }

    // The lines of the ".Attachments" section that hold an item.
    static QStringList Items(TFormZvk4Main* w)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        bool bIn = false;
        for (const QString& line : lines)
        {
            if (line.startsWith(QLatin1Char('.')))
                bIn = line == QStringLiteral(".Attachments");
            else if (bIn && !line.trimmed().isEmpty())
                result << line;
        }
        return result;
    }
};

TEST_F(AttachmentKeysWindowTest, ABarNumberByKeysAlone)
{
    //                                           0 1 2 3 4 5 6 7 8 9
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | 3 4 |")});
    ASSERT_NE(w, nullptr);
    QWidget* panel = w->ScorePanel();
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);

    // The caret right of the second measure's first note; Ctrl+Shift+B numbers that measure "02"
    // on that note, two digit heights above it.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), false, false);
    const QString Plain = Text(w);
    PressKey(panel, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList Added = Items(w);
    ASSERT_EQ(Added.size(), 1) << Text(w).toStdString();
    EXPECT_EQ(Added.first(), QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, {bny:02,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal"));
    m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);

    // F1 highlights the note at the caret, Tab its bar number.
    PressKey(panel, Qt::Key_F1);
    ASSERT_EQ(w->EditMode(), emExtend);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 5);
    PressKey(panel, Qt::Key_Tab);
    ASSERT_TRUE(w->GetHighlight().IsAttach());
    m = w->GetSimpleBuffer();
    EXPECT_TRUE(m->Attach_IsAttachText(w->GetHighlight().AttachIndex));
    EXPECT_EQ(m->Attach_GetBasicIndex(w->GetHighlight().AttachIndex), 5);

    struct TStep
    {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QString Item; // the item after the key; empty: removed
    };
    const QList<TStep> Steps = {
        {"Up nudges it up a little", Qt::Key_Up, Qt::NoModifier, QStringLiteral("Text@2,1(0.00,-2.10) = AttachText1, {bny:02,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal")},
        {"Shift+Right nudges it right a lot", Qt::Key_Right, Qt::ShiftModifier, QStringLiteral("Text@2,1(1.00,-2.00) = AttachText1, {bny:02,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal")},
        {"Ctrl+Up makes it shorter", Qt::Key_Up, Qt::ControlModifier, QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, {bny:02,1,0.00}, {1.00, 0.90}, [], $FF000000, True, False, DrawOrderNormal")},
        {"PgDn steps the number", Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, {bny:03,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal")},
        {"Delete removes it", Qt::Key_Delete, Qt::NoModifier, QString()},
    };
    for (const TStep& s : Steps)
    {
        const QString Before = Text(w);
        const TrecZvk4Highlight Picked = w->GetHighlight();
        PressKey(panel, s.Key, s.Modifiers);
        const QStringList After = Items(w);
        if (s.Item.isEmpty())
            EXPECT_TRUE(After.isEmpty()) << s.Name;
        else
        {
            ASSERT_EQ(After.size(), 1) << s.Name;
            EXPECT_EQ(After.first(), s.Item) << s.Name;
        }
        // Undo gives the text back byte for byte; the next key works on the added number again.
        PressKey(panel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(w), Before) << s.Name;
        w->SetHighlight(Picked);
    }
    EXPECT_EQ(Items(w), Added);
    // One more undo takes the number away.
    PressKey(panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), Plain);
}

} // namespace
