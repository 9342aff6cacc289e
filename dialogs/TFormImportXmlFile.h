#pragma once

#include "io/musicxml/TrecImportXmlFileOptions.h"

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the MusicXML import dialog shows and returns: the file, its text, its part names
// ("[stave]" after a part with two staves) and the reading options.
struct TrecFormInfo_ImportXmlFile
{
    QString XmlFileName;
    QString XmlText;
    QStringList PartNameArray;
    TrecImportXmlFileOptions Options;

    TrecFormInfo_ImportXmlFile() { SetToDefault(); }
    // Empty texts and names; the options initialised.
    void SetToDefault();
    void PartEnabledArray_SetAll(bool AValue);
    // Some enabled part has two staves.
    bool ExistsStave() const;
    // The enabled parts, a two-staff part counting two, are more than one.
    bool IsMultiParts() const;
};

// The MusicXML import dialog ("导入MusicXml文件").
class TFormImportXmlFile : public TZvk4ModalForm
{
public:
    explicit TFormImportXmlFile(QWidget* AParent = nullptr);

    // The recognition mode always shows "Auto", whatever the record holds.
    void SetHMIFromInfo(const TrecFormInfo_ImportXmlFile& AInfo);
    // The record given to SetHMIFromInfo with freshly initialised options read from the controls;
    // parts beyond the list stay enabled.
    void GetInfoFromHMI(TrecFormInfo_ImportXmlFile& AInfo) const;
    // The recognition mode can be chosen only while a ticked part has two staves.
    void UpdateHMIEnabled();

    QGroupBox* gbOptions = nullptr;
    QGroupBox* rdgStaveRecognizeModeBox = nullptr;
    QButtonGroup* rdgStaveRecognizeMode = nullptr;
    QCheckBox* cbInsertRestIfExistsDurationGap = nullptr;
    QGroupBox* gbChannelInfo = nullptr;
    QListWidget* clbParts = nullptr;
    QLineEdit* ledXmlFile = nullptr;
    QGroupBox* gbXmlText = nullptr;
    QPlainTextEdit* memXmlText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The keyboard's shift state (TQXMyUtilsWindows bits) when OK is taken; tests replace it.
    static std::function<unsigned()> ShiftStateHook;

private:
    TrecFormInfo_ImportXmlFile FInitInfo;
    bool FbFilling = false;
};

// Shows the dialog for the record; true on OK with the record read back. Shift alone held on
// OK enables every part whatever the ticks say. A test's answer in the dialog seam stands for
// all of it.
bool ExecuteImportXmlFile(TrecFormInfo_ImportXmlFile& AInfo, QWidget* AParent = nullptr);
