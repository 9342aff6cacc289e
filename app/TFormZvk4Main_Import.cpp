// The import commands of the main window: MusicXML files become new documents, and the
// picture-recognition items lead to their web pages.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormImportXmlFile.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "io/ZvkWebAddresses.h"
#include "io/musicxml/ZvkMusicXmlImport.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecCheckResultForParagraphesToSystems.h"
#include "symbols/TZvk4Symbol.h"

#include <QFileInfo>

// Static, so one hook serves every main window of the process.
TZvk4DialogHook<TrecFormInfo_ImportXmlFile> TFormZvk4Main::ImportXmlFileHook("TFormImportXmlFile");
// While no function is set here, Operation_ParagraphesToSystems_WithDialog does nothing and
// returns false.
std::function<bool(bool bWithDialog)> TFormZvk4Main::ParagraphesToSystemsHook;

bool TFormZvk4Main::Operation_ImportFromMusicXml_WithDialog()
{
    // Qt's dialogs separate the patterns of one filter with blanks.
    const QString name = ShowOpenFileDialog_InMidiFolder(QStringLiteral("选择MusicXML文件"),
                                                         QStringLiteral("MusicXML文件 (*.mxl *.musicxml *.xml)"));
    if (name.isEmpty())
        return false;
    // The folder is stored as soon as a file is chosen, so it is remembered even when the import
    // itself is cancelled or fails later.
    StoreMidiFolder(name);
    return Operation_ImportFromMusicXmlFile(name);
}

bool TFormZvk4Main::Operation_ImportFromMusicXmlFile(const QString& XmlFile)
{
    // Callers may pass any text: an empty name, a folder or a file that is gone ends here without
    // a message.
    if (XmlFile.isEmpty() || !QFileInfo(XmlFile).isFile())
        return false;

    QStringList partNames;
    QString xmlText;
    // This first pass reads the part names and the XML text that the options dialog needs. Only an
    // unreadable file gets a message; the other failures return false quietly.
    switch (MusicXml_ReadPartNames(XmlFile, partNames, nullptr, &xmlText))
    {
    case mxiOK:
        break;
    case mxiUnreadable:
        ShowMessage(MusicXml_ReadFailedMessage());
        return false;
    default:
        return false;
    }

    TrecFormInfo_ImportXmlFile info;
    info.SetToDefault();
    info.XmlFileName = XmlFile;
    info.XmlText = xmlText;
    info.PartNameArray = partNames;
    // Cancelling ends the import before the current document is touched.
    if (!ExecuteImportXmlFile(info, this))
        return false;

    QStringList lines;
    // The file is read a second time, because the conversion depends on the options chosen in the
    // dialog. The new document is made only after this has succeeded, so a failed conversion
    // leaves the old one in place.
    if (MusicXml_ReadToText(XmlFile, info.Options, lines) != mxiOK)
        return false;
    if (!Operation_CreateNewDocFromABCText_ForImportMusicXml(lines))
        return false;

    // Joining is a follow-up step. Its outcome doesn't change the result, since the document
    // already exists by then.
    if (info.IsMultiParts())
        Import_JoinPartsIntoSystems(
            QStringLiteral("已经成功导入Xml文件，并且每个声部(分谱)独立成段.\r\n\r\n(共有%1个声部，每个声部有%2个小节)"
                           "\r\n\r\n下面还需合成多声部谱(分谱合成总谱)."),
            false);
    return true;
}

QString TFormZvk4Main::ShowOpenFileDialog_InMidiFolder(const QString& ATitle, const QString& AFilter)
{
    // MusicXML and MIDI imports share this one folder. When the hook is set it replaces the real
    // dialog and gets the title and folder, but not the filter.
    const QString folder = References_Current().FileLocationInfo.Path_Midi;
    return FileDialogHook ? FileDialogHook(ATitle, folder)
                          : TQXMyUtilsVCL::OpenFileDialogByFilter(folder, AFilter, ATitle, this);
}

void TFormZvk4Main::Import_JoinPartsIntoSystems(const QString& AMessage, bool bOnlyWithNotes)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const int count = model ? model->Basic_GetCount() : 0;
    const TQXRange range(0, count - 1);
    // There is something to join only if the end of the range lies in the second paragraph or
    // later, since paragraph indexes start at 0. An empty document already fails the length test.
    if (model && range.Length > 0 && model->GetParagraphIndexFromBasicIndex(range.GetEndIndex()) >= 1)
    {
        QList<int> paragraphs;
        int firstMeasureCount = 0;
        TZvk4SimpleBuffer::TrecCheckResultForParagraphesToSystems check;
        model->ParagraphesToSystems_Check(TQXRange(0, model->Paragraph_GetCount()), true, paragraphs,
                                          firstMeasureCount, check);
        int partCount = check.NonEmptyParagraphCount;
        // value(0) gives 0 when no paragraph was counted, where a plain index would be out of
        // range.
        int partMeasureCount = check.MeasureCountArray.value(0);
        if (bOnlyWithNotes)
        {
            // A MIDI file with every channel has the title line and the channel labels in
            // paragraphs of their own.
            partCount = 0;
            partMeasureCount = 0;
            for (int k = 0; k < paragraphs.size(); ++k)
            {
                // paragraphs and check.MeasureCountArray run in parallel, so k serves both. With a
                // title, a label and two parts of 16 measures, the title and label are skipped;
                // the part at k = 2 sets the measure count to 16 and the one at k = 3 raises
                // partCount to 2.
                const TQXRange notes = model->Paragraph_GetBasicIndexRange(paragraphs[k]);
                bool bWithNote = false;
                for (int i = notes.StartIndex; i < notes.StartIndex + notes.Length && !bWithNote; ++i)
                    bWithNote = model->Basic_GetSymbolType(i) == sbstNote;
                if (!bWithNote)
                    continue;
                if (partCount++ == 0)
                    partMeasureCount = check.MeasureCountArray.value(k);
            }
        }
        ShowMessage(AMessage.arg(partCount).arg(partMeasureCount));
        // The selection must be set before the command below, which is given no range of its own.
        SetSelectionFromBasicIndexRange(range);
        Operation_ParagraphesToSystems_WithDialog(true);
    }
    // Ctrl+Home takes the same route as a pressed key. These last steps also run when there was
    // nothing to join, so each import ends with the view at the top left.
    MySendKey(ZvkVK::Home, cZvkShiftState_Ctrl);
    Operation_SetViewLocation(TGPPointF(0.0f, 0.0f));
    Redraw(false);
}

bool TFormZvk4Main::Operation_CreateNewDocFromABCText_ForImportMusicXml(const QStringList& AllABCText)
{
    // QuerySave comes last in the test, so the user isn't asked about saving when there is no
    // editor to fill. Refusing there cancels the import.
    if (!FABCSynRichEdit || !QuerySave())
        return false;
    // The lambda reads the list through a reference and so may be called only while this method
    // runs. The lines are joined with a bare carriage return.
    CreateNewDoc_FromText([&AllABCText]() { return AllABCText.join(QLatin1Char('\r')); });
    return true;
}

bool TFormZvk4Main::Operation_ParagraphesToSystems_WithDialog(bool bWithDialog)
{
    return ParagraphesToSystemsHook ? ParagraphesToSystemsHook(bWithDialog) : false;
}

void TFormZvk4Main::ShowPictureRecognitionWebInfo(bool bSecond)
{
    ShowMessage(QStringLiteral("此功能将简谱图片导入识别，生成zvkabc文件，然后可以用本软件打开、修改、导出、播放。\r\n\r\n"
                               "对图片质量有一定要求，并且只能识别出乐谱的基础部分。识别导入后还需修改补充。\r\n\r\n"
                               "此功能由第三方提供，可能会有额外收费。遇到问题，应当咨询网页当中的联系方式。"));
    const QString address =
        WebAddresses_Get(bSecond ? QStringLiteral("PictureRecognition2") : QStringLiteral("PictureRecognition1"));
    // The explanation is shown in any case; without an address for the chosen service no page is
    // opened.
    if (!address.isEmpty())
        TQXMyUtilsWindows::MyVisitURL(address, false);
}
