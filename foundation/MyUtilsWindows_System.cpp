// Screens, shift state, language and number format, relative time, diagnostics.
#include "foundation/TQXMyUtilsWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringConverter>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace {

// Answers questions about the screen, keyboard, language and processes, converts screen regions
// between logical and physical pixels, and words time spans in Chinese. The screen methods begin
// at PrimaryScreen and the region transforms take their ratios from its two sizes; without a
// screen the ratio is 1. Scaled values pass through this helper, which rounds halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. Process details are read from /proc, and questions that
// have no Linux counterpart get fixed answers.
int RoundEven(double AValue)
{
    return static_cast<int>(std::nearbyint(AValue));
}

// Null without a GUI application or when no screen is connected, so callers must test the result.
const QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

QSize TQXMyUtilsWindows::GetScreenSize_Logical()
{
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->size() : QSize();
}

QSize TQXMyUtilsWindows::GetScreenSize_Physical()
{
    const QScreen* screen = PrimaryScreen();
    if (!screen)
        return QSize();
    const double ratio = screen->devicePixelRatio();
    // Each side is scaled and rounded by itself: 1536 by 864 at a ratio of 1.25 gives 1920 by
    // 1080.
    return QSize(RoundEven(screen->size().width() * ratio), RoundEven(screen->size().height() * ratio));
}

void TQXMyUtilsWindows::ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(double& RatioX, double& RatioY)
{
    const QSize logical = GetScreenSize_Logical();
    const QSize physical = GetScreenSize_Physical();
    // An invalid size has a width of -1, so this test also covers a missing screen. The ratio
    // comes from rounded sizes and can differ slightly from the device ratio: 1367 at 1.5 gives
    // 2050 and thus about 1.4996.
    RatioX = logical.width() > 0 ? double(physical.width()) / logical.width() : 1.0;
    RatioY = logical.height() > 0 ? double(physical.height()) / logical.height() : 1.0;
}

double TQXMyUtilsWindows::GetDpiScale()
{
    double x = 1.0;
    double y = 1.0;
    ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(x, y);
    return x;
}

void TQXMyUtilsWindows::GetScreenPhyscialDpi(double& DpiX, double& DpiY)
{
    // Both values start at 0, which remains the answer for an axis whose size is unknown.
    DpiX = 0;
    DpiY = 0;
    const QScreen* screen = PrimaryScreen();
    if (!screen)
        return;
    const QSize physical = GetScreenSize_Physical();
    const QSizeF mm = screen->physicalSize();
    // Some displays report no physical size, which would divide by zero. Otherwise millimetres
    // become inches: 1920 pixels over 508 mm are 20 inches, hence 96 dpi.
    if (mm.width() > 0)
        DpiX = physical.width() / (mm.width() / 25.4);
    if (mm.height() > 0)
        DpiY = physical.height() / (mm.height() / 25.4);
}

TrecScreenRect TQXMyUtilsWindows::TransformScreenRegion_FromLogicalToPhysical(const TrecScreenRect& R_Logical,
                                                                             bool bForYUV420)
{
    double x = 1.0;
    double y = 1.0;
    ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(x, y);
    return TransformScreenRegion_FromLogicalToPhysical(R_Logical, bForYUV420, GetScreenSize_Logical(), x, y);
}

// Takes the screen size and ratios as arguments, so the result depends on them alone; the shorter
// overload fills them in from the primary screen.
TrecScreenRect TQXMyUtilsWindows::TransformScreenRegion_FromLogicalToPhysical(const TrecScreenRect& R_Logical,
                                                                             bool bForYUV420, QSize ALogical,
                                                                             double RatioX, double RatioY)
{
    TrecScreenRect r;
    // Edges are limited to the logical screen before scaling: at 1.5 on a screen 1280 wide, a Left
    // of -10 gives 0 and a Right of 2000 gives 1920.
    r.Left = RoundEven(std::max(R_Logical.Left, 0) * RatioX);
    r.Right = RoundEven(std::min(R_Logical.Right, ALogical.width()) * RatioX);
    r.Top = RoundEven(std::max(R_Logical.Top, 0) * RatioY);
    r.Bottom = RoundEven(std::min(R_Logical.Bottom, ALogical.height()) * RatioY);
    const int physicalWidth = RoundEven(ALogical.width() * RatioX);
    const int physicalHeight = RoundEven(ALogical.height() * RatioY);
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, physicalWidth);
    r.Bottom = std::min(r.Bottom, physicalHeight);
    // Evening out comes last because scaling can make an even size odd: a width of 6 at 1.5
    // becomes 9 and is then cut to 8.
    return bForYUV420 ? AdjustRectForYUV420(r) : r;
}

TrecScreenRect TQXMyUtilsWindows::TransformScreenRegion_FromPhysicalToLogical(const TrecScreenRect& R_Physical)
{
    double x = 1.0;
    double y = 1.0;
    ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(x, y);
    return TransformScreenRegion_FromPhysicalToLogical(R_Physical, x, y);
}

TrecScreenRect TQXMyUtilsWindows::TransformScreenRegion_FromPhysicalToLogical(const TrecScreenRect& R_Physical,
                                                                             double RatioX, double RatioY)
{
    // A ratio of zero or less cannot be divided by, so the region is returned unchanged.
    if (RatioX <= 0 || RatioY <= 0)
        return R_Physical;
    // Nothing is limited to the screen here. Rounding means a round trip need not be exact:
    // physical 1 at 1.5 gives logical 1, which goes back to 2.
    return TrecScreenRect{RoundEven(R_Physical.Left / RatioX), RoundEven(R_Physical.Top / RatioY),
                          RoundEven(R_Physical.Right / RatioX), RoundEven(R_Physical.Bottom / RatioY)};
}

// Treats the size as a region at the origin, so a size larger than the screen is cut down to the
// screen. The opposite method sets no such limit.
QSize TQXMyUtilsWindows::TransformSize_FromLogicalToPhysical(QSize ASize, bool bForYUV420)
{
    const TrecScreenRect r =
        TransformScreenRegion_FromLogicalToPhysical(TrecScreenRect{0, 0, ASize.width(), ASize.height()}, bForYUV420);
    return QSize(r.Right - r.Left, r.Bottom - r.Top);
}

QSize TQXMyUtilsWindows::TransformSize_FromPhysicalToLogical(QSize ASize)
{
    const TrecScreenRect r =
        TransformScreenRegion_FromPhysicalToLogical(TrecScreenRect{0, 0, ASize.width(), ASize.height()});
    return QSize(r.Right - r.Left, r.Bottom - r.Top);
}

// 4:2:0 video stores one colour sample for each block of two by two pixels, so width and height
// must be even. Only the right and bottom edges give way: Left 3 and Right 10 become 3 and 9. Left
// and Top may stay odd, and a width of 1 becomes 0.
TrecScreenRect TQXMyUtilsWindows::AdjustRectForYUV420(const TrecScreenRect& OldRect)
{
    TrecScreenRect r = OldRect;
    if ((r.Right - r.Left) % 2 != 0)
        --r.Right;
    if ((r.Bottom - r.Top) % 2 != 0)
        --r.Bottom;
    return r;
}

QSize TQXMyUtilsWindows::AdjustSizeForYUV420(QSize OldSize)
{
    QSize s = OldSize;
    // Zero and negative sides are left alone, so an invalid size stays as it is.
    if (s.width() > 0 && s.width() % 2 != 0)
        s.rwidth() -= 1;
    if (s.height() > 0 && s.height() % 2 != 0)
        s.rheight() -= 1;
    return s;
}

bool TQXMyUtilsWindows::RectContains(const TrecScreenRect& RectA, const TrecScreenRect& RectB)
{
    // Edges may touch, so a region contains itself.
    return RectB.Left >= RectA.Left && RectB.Top >= RectA.Top && RectB.Right <= RectA.Right &&
           RectB.Bottom <= RectA.Bottom;
}

bool TQXMyUtilsWindows::RectEquals(const TrecScreenRect& RectA, const TrecScreenRect& RectB)
{
    return RectA == RectB;
}

TQXMyUtilsWindows::TShiftState TQXMyUtilsWindows::GetShiftState()
{
    // Asks the window system for the keys held now, not those of the last event handled. ssLeft
    // and ssRight are never set here.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    TShiftState state = 0;
    if (mods & Qt::ShiftModifier)
        state |= ssShift;
    if (mods & Qt::AltModifier)
        state |= ssAlt;
    if (mods & Qt::ControlModifier)
        state |= ssCtrl;
    return state;
}

bool TQXMyUtilsWindows::ShiftStateIsShift()
{
    // Compares the whole state, so Shift must be held alone; with Ctrl and Shift together both
    // this test and ShiftStateIsCtrl give false.
    return GetShiftState() == ssShift;
}

bool TQXMyUtilsWindows::ShiftStateIsCtrl()
{
    return GetShiftState() == ssCtrl;
}

TQXMyUtilsWindows::TShiftState TQXMyUtilsWindows::GetShiftStateFromInteger(int AShiftState)
{
    static const TShiftState cBits[5] = {ssShift, ssAlt, ssCtrl, ssLeft, ssRight};
    TShiftState state = 0;
    // The input is inverted: a cleared bit sets the flag of that position. 31 gives an empty
    // state, 30 gives ssShift alone and 0 gives all five.
    for (int bit = 0; bit < 5; ++bit)
        if ((AShiftState & (1 << bit)) == 0)
            state |= cBits[bit];
    return state;
}

bool TQXMyUtilsWindows::OSVersionIsWin7AndAbove()
{
    return true;
}

TQXMyUtilsWindows::TLanguage TQXMyUtilsWindows::GetSysDefaultLanguage()
{
    return GetSysDefaultLanguage(QLocale::system());
}

// Language and territory must both fit, so Chinese in Hong Kong or English in Britain gives
// tlOther.
TQXMyUtilsWindows::TLanguage TQXMyUtilsWindows::GetSysDefaultLanguage(const QLocale& ALocale)
{
    if (ALocale.language() == QLocale::Chinese && ALocale.territory() == QLocale::China)
        return tlGBChs;
    if (ALocale.language() == QLocale::Chinese && ALocale.territory() == QLocale::Taiwan)
        return tlBig5;
    if (ALocale.language() == QLocale::English && ALocale.territory() == QLocale::UnitedStates)
        return tlEnglish;
    return tlOther;
}

bool TQXMyUtilsWindows::SysDefaultLanguageIsSimpleChinese()
{
    return GetSysDefaultLanguage() == tlGBChs;
}

bool TQXMyUtilsWindows::StrIsEnglish(const QString& str)
{
    // Tests for plain ASCII, not for language: digits and punctuation pass, an accented letter
    // fails, and an empty string passes.
    return std::all_of(str.cbegin(), str.cend(), [](QChar c) { return c.unicode() < 128; });
}

bool TQXMyUtilsWindows::IsSpecialZoneFormat()
{
    // The user's number format, on purpose: the question is whether it uses a decimal comma.
    return QLocale().toString(3.5).contains(QLatin1Char(','));
}

QString TQXMyUtilsWindows::GetLastErrorMsg()
{
    // errno is overwritten by later system calls, so this must be called straight after the
    // failure.
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::vector<quintptr> TQXMyUtilsWindows::GetAllWindowHandle(const QString& AClassName)
{
    Q_UNUSED(AClassName);
    return {};
}

int TQXMyUtilsWindows::GetCpuFreq_MHz()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // Files below /proc report no size: read them whole.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& bytes : lines)
    {
        const QString line = QString::fromLatin1(bytes);
        if (!line.startsWith(QLatin1String("cpu MHz")))
            continue;
        bool ok = false;
        const double mhz = line.section(QLatin1Char(':'), 1).trimmed().toDouble(&ok);
        // Returns at the first such line, so the answer is that of the first processor listed:
        // "cpu MHz : 2399.998" gives 2400. Zero means that the file, the line or a readable number
        // was missing.
        return ok ? RoundEven(mhz) : 0;
    }
    return 0;
}

// --- relative time -------------------------------------------------------------------------------

namespace {

QString DayWord(const QDateTime& ATime, const QDateTime& ANow)
{
    // Counts calendar dates, not spans of 24 hours: from 23:50 to 00:10 the next day is one day,
    // "昨天". Anything older than two days, or in the future, gives an empty string and leaves the
    // wording to the caller.
    const qint64 days = ATime.date().daysTo(ANow.date());
    if (days == 0)
        return QStringLiteral("今天");
    if (days == 1)
        return QStringLiteral("昨天");
    if (days == 2)
        return QStringLiteral("前天");
    return QString();
}

QString DaysAgo(double ADays)
{
    return QString::number(ADays, 'f', 0) + QStringLiteral("天前");
}

} // namespace

QString TQXMyUtilsWindows::Time_DisplaySpan_Day(const QDateTime& ATime, const QDateTime& ANow)
{
    const double d = ATime.msecsTo(ANow) / 86400000.0;
    if (d < 0)
        return QStringLiteral("来自未来！");
    // A tenth of a day is 2.4 hours. This test precedes the day words, so a time shortly before
    // midnight still reads "刚刚" just after it.
    if (d < 0.1)
        return QStringLiteral("刚刚");
    const QString word = DayWord(ATime, ANow);
    return word.isEmpty() ? DaysAgo(d) : word;
}

// The wording gets coarser with age: minutes below 100, hours below 500 minutes, then a day word
// with the clock time, then a number of days. 200 minutes give "3小时前", and 5760 minutes give
// "4天前".
QString TQXMyUtilsWindows::Time_DisplaySpan_MinuteAndDay(const QDateTime& ATime, const QDateTime& ANow)
{
    const double m = ATime.msecsTo(ANow) / 60000.0;
    if (m < 0)
        return QStringLiteral("来自未来！");
    if (m < 100)
        return QString::number(m, 'f', 0) + QStringLiteral("分钟前");
    if (m < 500)
        return QString::number(m / 60, 'f', 0) + QStringLiteral("小时前");
    const QString word = DayWord(ATime, ANow);
    if (word.isEmpty())
        return DaysAgo(m / 1440);
    // The clock time follows the user's short format, so its look varies with the locale.
    return word + QStringLiteral("  ") + QLocale().toString(ATime.time(), QLocale::ShortFormat);
}

// --- diagnostics ---------------------------------------------------------------------------------

qint64 TQXMyUtilsWindows::GetParentProcessId()
{
    return static_cast<qint64>(::getppid());
}

QString TQXMyUtilsWindows::GetProcessExePath(qint64 AProcessID)
{
    if (AProcessID <= 0)
        return QString();
    // The exe entry is a link to the running program. The result is empty when the process is gone
    // or its link may not be read.
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(AProcessID)).symLinkTarget();
}

QString TQXMyUtilsWindows::GetParentProcessExePath()
{
    return GetProcessExePath(GetParentProcessId());
}

QString TQXMyUtilsWindows::GetAutoLoadInfoFromRegistry()
{
    return QString();
}

bool TQXMyUtilsWindows::ClearAutoLoadInfoFromRegistry()
{
    // There is no registry to clear, so the call counts as done.
    return true;
}

// Reads the memory map of the process, so any mapped file is listed, not just libraries. An
// unreadable map gives an empty list.
QStringList TQXMyUtilsWindows::GetModuleList(qint64 AProcessID)
{
    QStringList modules;
    if (AProcessID <= 0)
        return modules;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(AProcessID));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return modules;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& bytes : lines)
    {
        const QString line = QString::fromLocal8Bit(bytes).trimmed();
        // The columns before the path hold no slash, so the first one starts it. Lines for
        // anonymous memory or "[heap]" have none and are skipped.
        const int slash = line.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString path = line.mid(slash);
        // A library is mapped in several pieces, each on its own line; its path is kept once.
        if (!modules.contains(path))
            modules << path;
    }
    return modules;
}

QStringList TQXMyUtilsWindows::GetModuleListForCurrentProcess()
{
    return GetModuleList(static_cast<qint64>(::getpid()));
}

bool TQXMyUtilsWindows::SaveModuleListForCurrentProcess(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf16LE);
    // Encoding and byte order mark must be set before the first output, because the mark is
    // written ahead of it.
    out.setGenerateByteOrderMark(true);
    for (const QString& module : GetModuleListForCurrentProcess())
        out << module << "\r\n";
    // The stream buffers its text, so a write error shows in the file's state only after this
    // flush.
    out.flush();
    return file.error() == QFileDevice::NoError;
}
