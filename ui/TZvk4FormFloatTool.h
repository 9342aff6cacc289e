#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QEvent;
class QHideEvent;
class QKeyEvent;
class QMenu;
class QShowEvent;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TZvk4CategoryPanel;
class TZvk4GlyphButtonGroup;
class TZvk4PageControlCoreSymbol;

// The floating palette "浮动工具": an always-on-top tool window with one page per edit mode of
// the main window (标准, 扩展, 页面, 排版). It edits nothing itself: its buttons post messages
// to the main window (PostMessageToMain, numbers of ui/ZvkMainFormMessages.h) or hand keys to
// it (IZvk4DialogHost::MySendKey); the favourites are drawn and edited through the host.
// The Standard page is built at once; the images of the Extend page (favourite symbols,
// external characters, core symbols) when that page is first shown.
class TZvk4FormFloatTool : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cFavoriteCount = 36;
    static constexpr int cExternalImageSize = 32;
    static constexpr int cExternalButtonSize = 40;
    static constexpr int cFirstExternalChar = 33;
    static constexpr int cLastExternalChar = 126;

    explicit TZvk4FormFloatTool(QWidget* AParent = nullptr);
    ~TZvk4FormFloatTool() override;

    // The Standard page with "音符" expanded and compact and "锣鼓经收藏夹" expanded.
    void ShowFavoriteDrumPitchPanel();
    // The Extend page with "调整高亮符号的位置和大小" and "符号收藏夹" expanded, "内部符号(扩展符号)"
    // and "外部符号" collapsed.
    void ShowFavoriteKeysPanel();

    // Rebuild the buttons after the favourites or the fonts changed.
    void UpdateStandardSymbolButtons_DrumPitch();
    void UpdateExtendSymbolButtons_FavoriteKeys();
    void UpdateExtendSymbolButtons_External();

    // The favourites' buttons small (36 x 32) or normal (44 x 48); a change checks "使用小按钮"
    // and rebuilds the buttons, the current size changes nothing.
    void ToggleSmallSizeButton_ForFavoriteDrumPitch();
    void ToggleSmallSizeButton_ForFavoriteKeys();
    void SetSmallSizeButton_ForFavoriteDrumPitch(bool Value);
    void SetSmallSizeButton_ForFavoriteKeys(bool Value);
    bool SmallSizeButton_ForFavoriteDrumPitch() const { return FbSmallSizeButton_ForFavoriteDrumPitch; }
    bool SmallSizeButton_ForFavoriteKeys() const { return FbSmallSizeButton_ForFavoriteKeys; }

    // Applies the panels' collapsing rules of the Standard page.
    void ModifyHeight();
    void UpdateButtonHint();

    // The choices the main window reads for an edit mode's arrow buttons (1 Extend, 2 Page,
    // 3 Layout): 0 fine / 1 coarse, 0 position / 1 size; -1 for a page without them.
    int FineOrBiggerIndex(int AEditMode) const;
    int PositionOrSizeIndex(int AEditMode) const;

    QTabWidget* PageControlEditMode() const { return FPageControlEditMode; }
    // The panel of that caption; nullptr when none.
    TZvk4CategoryPanel* Panel(const QString& ACaption) const;
    // The Standard page's button of that tag; nullptr when none.
    QAbstractButton* StandardButton(int ATag) const;
    // An Extend, Page or Layout arrow button (tags 1 to 4); nullptr when none.
    QAbstractButton* ArrowButton(int AEditMode, int ATag) const;
    TZvk4GlyphButtonGroup* DrumPitchButtons() const { return FDrumPitchButtons; }
    // These three are nullptr until the Extend page was first shown.
    TZvk4GlyphButtonGroup* FavoriteKeysButtons() const { return FFavoriteKeysButtons; }
    TZvk4GlyphButtonGroup* ExternalButtons(int APageTag) const;
    TZvk4PageControlCoreSymbol* PageControlExtendCoreSymbols() const { return FPageControlExtendCoreSymbols; }
    QMenu* FavoriteKeysMenu() const { return FFavoriteKeysMenu; }
    QMenu* FavoriteDrumPitchMenu() const { return FFavoriteDrumPitchMenu; }
    QMenu* FavoriteKeysPopupMenu() const { return FFavoriteKeysPopupMenu; }
    int FavoriteKeysMouseRight_ButtonIndex() const { return FFavoriteKeysMouseRight_ButtonIndex; }
    // Builds the Extend page's images now (as its first showing does).
    void EnsureExtendPageBuilt();

    // The texts of the help buttons and of "添加符号…".
    static QString HelpText_FavoriteDrumPitch();
    static QString HelpText_FavoriteKeys();
    static QString HelpText_AddFavoriteKeys();
    static QString BackSpaceHint();
    // The hint of an external character's button: "# (ASCII = 35 (x23))".
    static QString ExternalCharHint(int ACode);

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

protected:
    bool event(QEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    void Post(int AMessage, qint64 AWParam, qint64 ALParam) { emit PostMessageToMain(AMessage, AWParam, ALParam); }

    void BuildStandardPage(QWidget* APage);
    void BuildExtendPage(QWidget* APage);
    QWidget* BuildAdjustPage(QWidget* APage, int AEditMode, const QString& ACaption);
    QWidget* MakeArrowPad(QWidget* AParent, int AEditMode);
    QAbstractButton* MakeStandardButton(QWidget* AParent, const QString& AName, int ATag, const QString& AHint,
                                        bool bNote);
    QMenu* MakeFavoritesMenu(bool bFavoriteKeys);
    void SetStandardButtonGlyphs();

    void PageChanged(int AIndex);
    void StandardArrowClicked(int ATag);
    void StandardPanelToggled();
    void ExtendPanelToggled(TZvk4CategoryPanel* APanel);
    void LoadFavoriteKeysGroup(int AGroup);
    void CheckFavoriteKeysGroup(int AGroup);
    void FavoriteKeysRightPressed(int AIndex, const QPoint& AGlobalPos);
    void FavoriteKeysPopupChosen(int AItem);
    void ApplyNoFocus(QWidget* ARoot);
    void FitToCurrentPage();

    // The 36 images of a favourites' group at its button size.
    QList<QPixmap> MakeFavoriteImages(bool bFavoriteKeys, bool bSmall) const;
    // Reuses AGroup when its buttons have the size, else replaces it; true when replaced.
    TZvk4GlyphButtonGroup* RenewFavoriteGroup(TZvk4GlyphButtonGroup* AGroup, bool bSmall, bool bFavoriteKeys);

    QTabWidget* FPageControlEditMode = nullptr;
    QList<QWidget*> FPageBodies;
    QList<TZvk4CategoryPanel*> FPanels;
    TZvk4CategoryPanel* FPanelNotes = nullptr;
    TZvk4CategoryPanel* FPanelDrumPitch = nullptr;
    TZvk4CategoryPanel* FPanelMoveAndAdjust = nullptr;
    TZvk4CategoryPanel* FPanelFavoriteKeys = nullptr;
    TZvk4CategoryPanel* FPanelExternal = nullptr;
    TZvk4CategoryPanel* FPanelCore = nullptr;
    TZvk4CategoryPanel* FPanelExtendAdjust = nullptr;
    QList<QWidget*> FNotesFullOnly;
    QCheckBox* FTranslucent = nullptr;
    QCheckBox* FShiftSelection = nullptr;
    QList<QAbstractButton*> FStandardButtons;
    QList<QList<QAbstractButton*>> FArrowButtons;
    QList<QButtonGroup*> FFineOrBigger;
    QList<QButtonGroup*> FPositionOrSize;

    QWidget* FDrumPitchHost = nullptr;
    QWidget* FFavoriteKeysHost = nullptr;
    TZvk4GlyphButtonGroup* FDrumPitchButtons = nullptr;
    TZvk4GlyphButtonGroup* FFavoriteKeysButtons = nullptr;
    QTabWidget* FPageControlExtendExternalSymbols = nullptr;
    QList<TZvk4GlyphButtonGroup*> FExternalButtons;
    TZvk4PageControlCoreSymbol* FPageControlExtendCoreSymbols = nullptr;
    QWidget* FExtendPage = nullptr;
    bool FbExtendPageBuilt = false;

    QList<QPixmap> ImageList_StandardSymbols_DrumPitch;
    QList<QPixmap> ImageList_ExtendSymbols_External;
    QList<QPixmap> ImageList_ExtendSymbols_FavoriteKeys;

    QMenu* FFavoriteKeysMenu = nullptr;
    QMenu* FFavoriteDrumPitchMenu = nullptr;
    QMenu* FFavoriteKeysPopupMenu = nullptr;
    QAction* FFavoriteKeysSmallItem = nullptr;
    QAction* FDrumPitchSmallItem = nullptr;
    QList<QAction*> FFavoriteKeysGroupItems;

    bool FbSmallSizeButton_ForFavoriteDrumPitch = false;
    bool FbSmallSizeButton_ForFavoriteKeys = false;
    int FFavoriteKeysMouseRight_ButtonIndex = -1;
};

// The palette the program made at start-up (nullptr before, and once it is gone).
TZvk4FormFloatTool* FloatTool_Global();
void FloatTool_SetGlobal(TZvk4FormFloatTool* ATool);
// The favourites' panels of that palette, which is shown when hidden; nothing without one.
void FloatTool_ShowFavoriteDrumPitchPanel();
void FloatTool_ShowFavoriteKeysPanel();
