#pragma once

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TQXColorBox;

// "程序选项": the program's own options on nine tabs over a working copy of the whole record. The
// page decorations, the multi-colour scheme, the EMF flags and the default image-export
// parameters are edited in their own dialogs from here.
class TZvk4FormEditApplicationOptions : public TZvk4ModalForm
{
public:
    // Opened on tab AInitTabIndex (0 "常规" .. 8 "其他2").
    explicit TZvk4FormEditApplicationOptions(QWidget* AParent = nullptr, int AInitTabIndex = 0);

    // The working copy becomes AOptions and the controls show it.
    void SetHMIFromInfo(const TrecZvk4ApplicationOptions& AOptions);
    // The working copy with the controls read into it; the fields no tab shows come with it.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions& AOptions) const;
    QTabWidget* Tabs() const { return FTabs; }

    // The five normal-mode colours of a scheme (0..7), as the colour boxes' TColor values in the
    // order background, melody, song name, title, lyrics.
    static constexpr int SchemeCount = 8;
    static QStringList SchemeCaptions();
    static std::array<TColor, 5> SchemeColors(int AScheme);
    // The colour warning "确定" shows for the colour record's CheckError result; empty for none.
    static QString ColorWarning(int ACheckError);
    // The message after OK when an option that takes effect on restart changed.
    static QString NeedRebootMessage();

    // Tab "常规".
    QComboBox* cbbImeMode = nullptr;
    QComboBox* cbbViewScale = nullptr;
    QComboBox* cbbOperationHint = nullptr;
    QCheckBox* cbShowHint = nullptr;
    QCheckBox* cbKeepLastWindowPosAndSizeWhenStartup = nullptr;
    QCheckBox* cbShowStartWorkWindowWhenStartup = nullptr;
    QCheckBox* cbHideAuxInfoWhenStartup = nullptr;
    QCheckBox* cbWarningWhenLongTimeNoSave = nullptr;
    // Tab "页面1".
    TQXColorBox* ColorBox_BackGnd = nullptr;
    TQXColorBox* ColorBox_Melody = nullptr;
    TQXColorBox* ColorBox_SongName = nullptr;
    TQXColorBox* ColorBoxTitleBlockOther = nullptr;
    TQXColorBox* ColorBox_Lyrics = nullptr;
    QPushButton* sbtnColorScheme = nullptr;
    QMenu* pmColorScheme = nullptr;
    QPushButton* sbtnApplyColor = nullptr;
    QPushButton* sbtnRestoreDefaultColor = nullptr;
    QComboBox* cbbHighlightedModeGroup = nullptr;
    QCheckBox* cbHighlightMode_BackGndIsGradientFill = nullptr;
    QPushButton* sbtnSetColorGroupForHighlightedMode = nullptr;
    // Tab "页面2".
    QCheckBox* cbEnablePageNumber = nullptr;
    QCheckBox* cbEnableWaterMarker = nullptr;
    QCheckBox* cbEnableSignMarker = nullptr;
    QCheckBox* cbEnableBackImage = nullptr;
    QCheckBox* cbEnableAnyImage = nullptr;
    QPushButton* sbtnEditPageNumber = nullptr;
    QPushButton* sbtnEditWaterMarker = nullptr;
    QPushButton* sbtnEditSignMarker = nullptr;
    QPushButton* sbtnEditBackImage = nullptr;
    QPushButton* sbtnEditAnyImage = nullptr;
    // Tab "排版1".
    QComboBox* cbbRightDotPos = nullptr;
    QComboBox* cbbDynamicSize = nullptr;
    QCheckBox* cbUseSmallAccidental = nullptr;
    QCheckBox* cbFangZiCanEndsWithMoreTypeBarline = nullptr;
    QCheckBox* cbFangZiUseOldStyle = nullptr;
    QCheckBox* cbFangZiAlwaysOcupy = nullptr;
    QCheckBox* cbRecognizeLyricChenCi = nullptr;
    QCheckBox* cbUnderlineKeepConnectAsPossible = nullptr;
    QCheckBox* cbUseSmallGrace = nullptr;
    QCheckBox* cbUseBoldHuqnQi = nullptr;
    QCheckBox* cbBranchAutoAlignUseNewMethod = nullptr;
    QCheckBox* cbUnderlineAlignToRightDots = nullptr;
    QCheckBox* cbRightlineForceUseNormalStyle = nullptr;
    QCheckBox* cbShortenGraceTailer = nullptr;
    QCheckBox* cbCompactUnderlineWidth = nullptr;
    QCheckBox* cbCompactArcWidth = nullptr;
    // Tab "排版2".
    QLabel* lblTitleBlockGap = nullptr;
    QLabel* lblSingleNoteScale = nullptr;
    QLabel* lblTempoScale = nullptr;
    QLabel* lblKeyAndMeterScale = nullptr;
    QCheckBox* cbEnableChordNameBkColor = nullptr;
    TQXColorBox* ColorBoxChordNameBkColor = nullptr;
    QSpinBox* sedChordNameBkColorTransparency = nullptr;
    // Tab "文件位置".
    QLineEdit* ledFileLocation_Zvkabc = nullptr;
    QLineEdit* ledFileLocation_Image = nullptr;
    QLineEdit* ledFileLocation_Pdf = nullptr;
    QLineEdit* ledFileLocation_Word = nullptr;
    QLineEdit* ledFileLocation_Midi = nullptr;
    QLineEdit* ledFileLocation_Mp3Mp4 = nullptr;
    QCheckBox* cbExportFileUseSamePathWithZvkabc = nullptr;
    QCheckBox* cbMp3SynchPointDataFileSaveTogether = nullptr;
    // Tab "播放导出".
    QCheckBox* cbNoFolderWhenExport = nullptr;
    QCheckBox* cbModifyOffsetWhenLocalPrint = nullptr;
    QComboBox* cbbOutputDevice = nullptr;
    QCheckBox* cbSoundAfterInsertSingleNote = nullptr;
    QCheckBox* cbLimitTransposeRange = nullptr;
    QCheckBox* cbHideAuxInfoWhenPlay = nullptr;
    QCheckBox* cbComplexPlaySymbolAsAuxInfo = nullptr;
    QCheckBox* cbTempoChangeSymbolAsAuxInfo = nullptr;
    QCheckBox* cbMouseClickAndPlay = nullptr;
    QCheckBox* cbRecognizeExtendSymbol_Repeat = nullptr;
    QCheckBox* cbRecognizeExtendSymbol_Articulation = nullptr;
    QPushButton* btnDefaultParamsForExportImage = nullptr;
    QPushButton* btnEmfOptions = nullptr;
    QPushButton* btnPlayAdvancedOptions = nullptr;
    // Tabs "其他1" and "其他2".
    QComboBox* cbbMultiPageOneColumnMode = nullptr;
    QCheckBox* cbNoteKeysHaveFourOctave = nullptr;
    QCheckBox* cbAutoInsertBarline = nullptr;
    QCheckBox* cbPopupMenuForDVGroupShortCutKey = nullptr;
    QCheckBox* cbUseGDIWhenCreateTextPath = nullptr;
    QCheckBox* cbToggleDVGroupIsTAB = nullptr;
    QCheckBox* cbUseOldToggleDVGroupOrder = nullptr;
    QCheckBox* cbToolBarWrapable = nullptr;
    QCheckBox* cbDetectFireSpider = nullptr;
    // Below the tabs.
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSetToDefault = nullptr;

private:
    void BuildGeneralTab();
    void BuildColorTab();
    void BuildDecorationTab();
    void BuildLayoutTab1();
    void BuildLayoutTab2();
    void BuildFileLocationTab();
    void BuildPlayExportTab();
    void BuildOtherTabs();

    // The controls from the working copy (signals blocked by the caller).
    void FillControls();
    void FillColorControls();
    // The controls into AOptions.
    void ReadControls(TrecZvk4ApplicationOptions& AOptions) const;
    void ReadNormalColors(TrecZvk4ApplicationOptions_Page_Color& AColor) const;

    void OkClick();
    void ApplyScheme(int AScheme);
    void ApplyColorClick();
    void RestoreDefaultColorClick();
    void SetColorGroupClick();
    void EditPageNumberClick();
    void EditWaterMarkerClick();
    void EditSignMarkerClick();
    void EditBackImageClick();
    void EditAnyImageClick();
    void DefaultParamsForExportImageClick();
    void EmfOptionsClick();
    void SetToDefaultClick();
    void SelectFolderClick(QLineEdit* AEdit);

    QTabWidget* FTabs = nullptr;
    TrecZvk4ApplicationOptions tmpApplicationOptions;
    QString FPageNumberFormatText;
    int FPageNubmerLocationType = 1;
    TrecZvk4ApplicationOptions_Page_WaterMarker FWaterMarkerInfo;
    TrecZvk4ApplicationOptions_Page_SignMarker FSignMarkerInfo;
    TrecZvk4ApplicationOptions_Page_BkImage FBackImageInfo;
    TrecZvk4ApplicationOptions_Page_AnyImage_Array FAnyImageInfo;
};

// Shows the dialog on AOptions (a copy of the program's options), opened on tab AInitTabIndex;
// true on OK with the edited record in AOptions, after telling the user when an option that
// takes effect on restart changed. Cancelled, AOptions stays; the program's options change only
// by "应用" then, which writes its five colours into them at once.
bool ExecuteEditApplicationOptions(TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex,
                                   QWidget* AParent = nullptr);
