#pragma once

// A main window for the import commands: a second window goes on as an instance of its own, the
// save question answers SaveAnswer, the import dialog's hook records its info and answers through
// DialogRun (else DialogOK), and combining the parts is recorded with the selection it starts on.

#include "app/TFormZvk4Main.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ShownDialog.h"

#include <QList>
#include <QPushButton>
#include <QStringList>

#include <functional>

template <class TInfo, class TForm>
class TImportWindowFixture : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
        {
            AInfo.Choice = 2;
            return true;
        };
        TFormZvk4Main::QuerySaveHook = [this]() { return SaveAnswer; };
        TFormZvk4Main::ParagraphesToSystemsHook = [this](bool bWithDialog)
        {
            Combines << bWithDialog;
            if (Window)
                CombineSelections << Window->GetSelection().GetBasicIndexRange();
            return false;
        };
    }

    void TearDown() override
    {
        TFormZvk4Main::ParagraphesToSystemsHook = nullptr;
        TForm::ShiftStateHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The import dialog's hook.
    std::function<bool(TInfo&)> DialogHook()
    {
        return [this](TInfo& AInfo)
        {
            Imports << AInfo;
            return DialogRun ? DialogRun(AInfo) : DialogOK;
        };
    }

    // An activated window on a small saved document.
    TFormZvk4Main* OpenDoc()
    {
        Window = OpenVoice(QStringLiteral("1 2 3 4 | 5--- |]"));
        Messages.clear();
        return Window;
    }

    static QStringList Lines(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r')); }

    // The document as the user left it: text, file, modified state, selection and undo depth.
    struct TDocState
    {
        QString Text;
        QString File;
        bool bModified = false;
        TQXRange Selection;
        int UndoCount = 0;
        bool operator==(const TDocState& A) const
        {
            return Text == A.Text && File == A.File && bModified == A.bModified &&
                   Selection.StartIndex == A.Selection.StartIndex && Selection.Length == A.Selection.Length &&
                   UndoCount == A.UndoCount;
        }
    };
    static TDocState State(TFormZvk4Main* w)
    {
        return {w->ABCSynRichEdit()->GetLinesText(), w->FileNameOpened(), w->ABCSynRichEdit()->MyModified,
                w->GetSelection().GetBasicIndexRange(), w->UndoRedoBuffer()->Count()};
    }

    // Runs AStep on the import dialog once it is up, then presses its OK button.
    static void OnDialog(std::function<void(TForm&)> AStep)
    {
        WhenShown<TForm>([AStep](TForm& AForm) {
            AStep(AForm);
            AForm.btnOK->click();
        });
    }

    TFormZvk4Main* Window = nullptr;
    int SaveAnswer = 7;
    bool DialogOK = true;
    std::function<bool(TInfo&)> DialogRun;
    QList<TInfo> Imports;
    QList<bool> Combines;
    QList<TQXRange> CombineSelections;
};
