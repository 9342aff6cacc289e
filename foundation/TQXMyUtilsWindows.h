#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

class QLocale;
class QMimeData;
class QPrinter;

// A screen region by its edges (right and bottom exclusive).
struct TrecScreenRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TrecScreenRect&) const = default;
};

// Talks to the operating system: message boxes, starting programs and waiting for them,
// console capture, waits that keep the event loop running, files and folders, the clipboard,
// screens, shift state, language and number format, file association, relative-time texts.
// Members that need widgets (message boxes, printer paper) are defined in ui/; the others in
// foundation/. Core members that show a message or ask a question do it through the hooks,
// which the window library installs.
class TQXMyUtilsWindows
{
public:
    enum TLanguage
    {
        tlEnglish,
        tlGBChs,
        tlBig5,
        tlOther
    };

    // Shift state bits: Shift, Alt, Ctrl, left, right, middle button.
    enum TShiftStateBit : unsigned
    {
        ssShift = 1u << 0,
        ssAlt = 1u << 1,
        ssCtrl = 1u << 2,
        ssLeft = 1u << 3,
        ssRight = 1u << 4,
        ssMiddle = 1u << 5
    };
    using TShiftState = unsigned;

    // Receives each chunk of captured console output, unconverted.
    using TConsoleChunkProc = std::function<void(const QByteArray&)>;

    // Folder numbers of the callers.
    enum TSpecialFolderID
    {
        CSIDL_DESKTOP = 0x0000,
        CSIDL_PERSONAL = 0x0005,
        CSIDL_MYMUSIC = 0x000d,
        CSIDL_MYVIDEO = 0x000e,
        CSIDL_FONTS = 0x0014,
        CSIDL_TEMPLATES = 0x0015,
        CSIDL_APPDATA = 0x001a,
        CSIDL_LOCAL_APPDATA = 0x001c,
        CSIDL_COMMON_APPDATA = 0x0023,
        CSIDL_WINDOWS = 0x0024,
        CSIDL_SYSTEM = 0x0025,
        CSIDL_PROGRAM_FILES = 0x0026,
        CSIDL_MYPICTURES = 0x0027,
        CSIDL_PROFILE = 0x0028
    };

    // --- hooks -------------------------------------------------------------------------------
    // Shows a message; asks an OK/Cancel question (true on OK). Unset: nothing is shown and the
    // question answers false.
    static std::function<void(const QString& AText)> MessageHook;
    static std::function<bool(const QString& AText, const QString& ATitle)> OkCancelHook;
    // Opens an address (QDesktopServices when unset).
    static std::function<bool(const QUrl& AUrl)> UrlOpenerHook;
    // Asks the desktop's file manager to show the items (file:// addresses); false when none
    // answers (the file manager's D-Bus interface when unset).
    static std::function<bool(const QStringList& AUris)> ShowItemsHook;
    // Told when a wait that handles events starts (true) and when it ends (false), so the
    // window can refuse commands meanwhile and offer to cancel the wait.
    static std::function<void(bool bWaiting)> WaitStateHook;
    // Makes a file step fail ("copy", "rename"), to check what a failure leaves behind.
    static std::function<bool(const QString& AStep)> FileFaultHook;

    // --- message boxes (ui/) -----------------------------------------------------------------
    static bool MyYesNoBox(const QString& sMsg, const QString& sTitle);
    static bool MyOkCancelBox(const QString& sMsg, const QString& sTitle);
    static bool MyMultilineMessageBox_YesNo(const QString& sTitle, const QStringList& strList);
    static void MyMultilineMessageBox_OK(const QString& sTitle, const QStringList& strList);
    // Installs the widget message boxes as the hooks above.
    static void InstallWidgetHooks();
    // sTitle + " - " + the program file's name.
    static QString MessageBoxCaption(const QString& sTitle);

    // Paper of the printer by its size in millimetres: A4, A3 and B5 in either orientation (A4
    // portrait also one-sided), any other size as a custom paper (orientation kept). Defined in
    // dialogs/, which prints.
    static bool SetPrinterPaperSize(QPrinter* APrinter, float PaperWidth, float PaperHeight);

    // --- starting programs and waiting -------------------------------------------------------
    // Opens a document or address through the desktop; an executable file is started with the
    // argument list (no shell).
    static bool MyShellExecute(const QString& FileName, const QStringList& Params = {},
                               const QString& Directory = QString(), bool bHideWindow = false);
    static bool MyShellExec_CharMap(bool bShowMessage);
    static bool MyShellExec_EudcEdit(bool bShowMessage);
    static bool MyShellExec_Osk(bool bShowMessage);
    static QString ShellExecFailedText(const QString& AProgram);
    // http and https addresses only.
    static bool MyVisitURL(const QString& AUrl, bool bWith360Warning);
    static QString VisitUrlWarningText(const QString& AUrl);
    static bool OpenExeplorerAndSelectFile(const QString& AFileNameWithPath);
    static bool OpenExeplorerAndSelectFolder(const QString& APath, bool bShowErrorMessage);
    // Runs the program with the arguments and waits for its end while the event loop runs;
    // true when it could be started.
    static bool ExecAppWait(const QString& AppName, const QStringList& Params);
    // Runs and waits; true only when it ends with exit code 0.
    static bool RunAndWait(const QString& Program, const QStringList& Args, bool bProcessMessage = true);
    // Runs and collects standard output and error; each read of at most 4,000 bytes goes to
    // ACallBack. A program that cannot be started gives empty output.
    static void CaptureConsoleOutput(const QString& Program, const QStringList& Args, const TConsoleChunkProc& ACallBack,
                                     bool bHideWindow, QString& sOutput);
    // Ends the running wait (the child is killed); the wait then answers false.
    static void CancelWait();
    static bool IsWaiting();
    static void MyDelayWithApplicationProcessMessage(int delay_ms);
    static void MyDelayWithApplicationProcessMessage_WithBreak(int delay_ms, const bool& bBreakFlag);

    // --- files and folders -------------------------------------------------------------------
    // A folder exists and a uniquely named temporary file can be written into it.
    static bool DirWritable(const QString& m_dir);
    static bool RenameFile(const QString& sOldName, const QString& sNewName);
    static bool RenameFile2(const QString& OldFile, const QString& NewFile);
    static bool IsFileInUse(const QString& FileName, bool bShowMessage, const QString& MessageID);
    static QString FileInUseMessage(const QString& MessageID, const QString& FileName);

    // The program's folder with a trailing "/"; a path with one added; empty for empty text.
    static QString GetApplicationPath();
    static QString CheckPath(const QString& APath);
    // The folder of a CSIDL number; empty for an unknown one. Program files are "/usr".
    static QString GetSpecialFolder(int ID_CSIDL);
    static QString GetProgramFilesFolder();
    // A system-wide install (the program below "/usr/").
    static bool IfInstalledIntoProgramfiles();
    // The roots of the mounted volumes, each once, without the kernel's virtual file systems.
    static QStringList GetAllDrivers();
    static bool IsVirtualFileSystemType(const QByteArray& AType);
    // Files of a folder whose extension is FileExt (any case; ".*" for all). Symbolic links to
    // folders are not followed.
    static QStringList FindFileType(const QString& Folder, const QString& FileExt, bool bWithSubFolder);
    // Files whose names match the mask; with bRecurse also in sub-folders (not those named
    // "Windows", nor links).
    static QStringList SearchFile(const QString& sFileName, const QString& sRootDir, bool bRecurse);
    static int FindMatchStrFromStrings(const QStringList& Strings, const QString& SubStr);
    static bool IsValidFileName(const QString& fileName);
    static QString ChangeFileExt(const QString& AFileName, const QString& NewExt);
    static QString ExtractFileName_NoPath_NoExt(const QString& AFileName);
    static QString GetNewFileName_AddPostfix(const QString& sOldName, const QString& sPostfix);
    static QString GetNewFileName_AddPrefix(const QString& sOldName, const QString& sPrefix);
    // Copies (an existing target is replaced in one step unless bFailedIfExists).
    static bool CopyFile(const QString& sOldName, const QString& sNewName, bool bFailedIfExists);
    static bool MyDeleteFile(const QString& FileName);
    static qint64 GetFileSize(const QString& AFileName);
    static QDateTime GetFileEditTime(const QString& FileName);
    static bool CompareFileEditTime(const QString& FileA, const QString& FileB);
    static bool CheckFileSize(const QString& AFileName);
    static bool CheckFileTime(const QString& AFileName, int MaxDiff_Seconds);
    static bool CheckFileTimeAndSize(const QString& AFileName, int MaxDiff_Seconds);
    // The first up to 10 bytes as upper-case hex pairs separated by blanks.
    static QString GetStringFromFileHeader(const QString& AFileName);
    // Attribute bits: read-only 0x01, folder 0x10, normal 0x80; 0 for a missing file.
    static unsigned GetFileAttr(const QString& AFile);
    static bool FileAttr_IsReadOnly(const QString& AFile);
    static void SetFileAttr_ReadOnly(const QString& AFile, bool Value);
    static void SetFileAttr_Clear(const QString& AFile);
    // Folders have no hidden attribute here: does nothing.
    static void SetDirectoryAttr_Hidden(const QString& ADir, bool Value);

    // --- clipboard and dropped files ---------------------------------------------------------
    static void CopyStringToClipboard(const QString& Src);
    static void CopyFileToClipboard(const QString& AFileName);
    // The files as text/uri-list and in the file managers' copied-files form.
    static void CutOrCopyFiles(const QStringList& FileList, bool bCopy);
    static QString GetFileNameFromClipboard();
    static QString GetFirstFileFromMimeData(const QMimeData* AData);
    static QString ProcessWMDropMessage_GetFirstFile(const QMimeData* AData);

    // --- screen, keyboard, system ------------------------------------------------------------
    static QSize GetScreenSize_Logical();
    static QSize GetScreenSize_Physical();
    static void ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(double& RatioX, double& RatioY);
    static double GetDpiScale();
    static void GetScreenPhyscialDpi(double& DpiX, double& DpiY);
    static TrecScreenRect TransformScreenRegion_FromLogicalToPhysical(const TrecScreenRect& R_Logical,
                                                                      bool bForYUV420);
    // The same for a given logical screen size and ratios.
    static TrecScreenRect TransformScreenRegion_FromLogicalToPhysical(const TrecScreenRect& R_Logical,
                                                                      bool bForYUV420, QSize ALogical,
                                                                      double RatioX, double RatioY);
    static TrecScreenRect TransformScreenRegion_FromPhysicalToLogical(const TrecScreenRect& R_Physical);
    static TrecScreenRect TransformScreenRegion_FromPhysicalToLogical(const TrecScreenRect& R_Physical, double RatioX,
                                                                      double RatioY);
    static QSize TransformSize_FromLogicalToPhysical(QSize ASize, bool bForYUV420);
    static QSize TransformSize_FromPhysicalToLogical(QSize ASize);
    static TrecScreenRect AdjustRectForYUV420(const TrecScreenRect& OldRect);
    static QSize AdjustSizeForYUV420(QSize OldSize);
    static bool RectContains(const TrecScreenRect& RectA, const TrecScreenRect& RectB);
    static bool RectEquals(const TrecScreenRect& RectA, const TrecScreenRect& RectB);
    static TShiftState GetShiftState();
    static bool ShiftStateIsShift();
    static bool ShiftStateIsCtrl();
    // Bits 0..4 (Shift, Alt, Ctrl, left, right): a clear bit includes the element.
    static TShiftState GetShiftStateFromInteger(int AShiftState);
    static bool OSVersionIsWin7AndAbove();
    static TLanguage GetSysDefaultLanguage();
    static TLanguage GetSysDefaultLanguage(const QLocale& ALocale);
    static bool SysDefaultLanguageIsSimpleChinese();
    static bool StrIsEnglish(const QString& str);
    // The current number format writes 3.5 with a comma.
    static bool IsSpecialZoneFormat();
    static QString GetLastErrorMsg();
    // Instances meet through the local socket: always empty.
    static std::vector<quintptr> GetAllWindowHandle(const QString& AClassName);
    static int GetCpuFreq_MHz();

    // --- file association of the current user ----------------------------------------------
    // Whatever the method (0, 1 or 2), writes a desktop entry opening the files with ExeName and
    // a MIME package for FileExt below the user's XDG data folder, then updates the two
    // databases. False for another method, an extension without its dot, or an empty type or
    // program, and when a file cannot be written.
    static bool SetFileAssociate(const QString& FileExt, const QString& FileType, const QString& FileDescription,
                                 const QString& MIMEType, const QString& ExeName, int Method);
    // Removes what SetFileAssociate wrote; false only for an extension without its dot.
    static bool DeleteFileAssociate(const QString& FileExt, const QString& FileType);
    static bool DeleteRegKey_FileExts(const QString& FileExt);
    static QString FileAssociate_DesktopFile(const QString& FileType);
    static QString FileAssociate_MimePackageFile(const QString& FileType);

    // --- relative time -----------------------------------------------------------------------
    static QString Time_DisplaySpan_Day(const QDateTime& ATime, const QDateTime& ANow = QDateTime::currentDateTime());
    static QString Time_DisplaySpan_MinuteAndDay(const QDateTime& ATime,
                                                 const QDateTime& ANow = QDateTime::currentDateTime());

    // --- diagnostics -------------------------------------------------------------------------
    static qint64 GetParentProcessId();
    static QString GetProcessExePath(qint64 AProcessID);
    static QString GetParentProcessExePath();
    static QString GetAutoLoadInfoFromRegistry();
    static bool ClearAutoLoadInfoFromRegistry();
    // The files mapped into the process; empty for process id 0.
    static QStringList GetModuleList(qint64 AProcessID);
    static QStringList GetModuleListForCurrentProcess();
    static bool SaveModuleListForCurrentProcess(const QString& FileName);
};
