/*
 * Puts Chinese button texts into the application through one translator at a time: Qt's own file
 * if it loads, otherwise a built-in table searched by source text. GInstalled remembers the
 * current translator, so the next call takes it out before installing another.
 */
#include "ui/ZvkStandardButtons.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <cstring>

namespace {

// Qt asks for the standard buttons' texts in this context.
constexpr const char* cButtonContext = "QPlatformTheme";

struct TrecButtonText
{
    const char* Source;
    const char16_t* Text;
};

// Sources are compared byte for byte, access-key ampersands included: "&Yes" finds its row, "Yes"
// finds none.
constexpr std::array<TrecButtonText, 18> cButtonTexts{{
    {"OK", u"确定"},
    {"Cancel", u"取消"},
    {"&Yes", u"是(&Y)"},
    {"&No", u"否(&N)"},
    {"Yes to &All", u"全是(&A)"},
    {"N&o to All", u"全否(&O)"},
    {"Close", u"关闭"},
    {"Save", u"保存"},
    {"Save All", u"全部保存"},
    {"Open", u"打开"},
    {"Discard", u"丢弃"},
    {"Apply", u"应用"},
    {"Reset", u"重置"},
    {"Restore Defaults", u"恢复默认值"},
    {"Help", u"帮助"},
    {"Abort", u"中止"},
    {"Retry", u"重试"},
    {"Ignore", u"忽略"},
}};

// The standard buttons' texts without Qt's translation file, as that file gives them (Yes and No
// with their access keys, as Windows shows them).
class TStandardButtonTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // A QTranslator with no loaded file counts as empty, and installTranslator does not report
    // success for an empty one; the table makes this one non-empty.
    bool isEmpty() const override { return false; }

    QString translate(const char* AContext, const char* ASourceText, const char* /*ADisambiguation*/,
                      int /*n*/) const override
    {
        if (!AContext || !ASourceText || std::strcmp(AContext, cButtonContext) != 0)
            return QString();
        for (const TrecButtonText& Row : cButtonTexts)
        {
            if (std::strcmp(Row.Source, ASourceText) == 0)
                return QString::fromUtf16(Row.Text);
        }
        // A null string means "not translated here", so Qt goes on to the other installed
        // translators and finally to the source text.
        return QString();
    }
};

// The application object owns the translator; QPointer turns null if the application deletes it,
// so a later call does not delete it twice.
QPointer<QTranslator> GInstalled;

} // namespace

bool StandardButtons_InstallChineseTexts(const QString& AFolder)
{
    QCoreApplication* App = QCoreApplication::instance();
    if (!App)
        return false;
    if (GInstalled)
    {
        QCoreApplication::removeTranslator(GInstalled);
        delete GInstalled;
    }
    const QString Folder = AFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : AFolder;
    auto* QtTexts = new QTranslator(App);
    if (QtTexts->load(QStringLiteral("qtbase_zh_CN"), Folder) && QCoreApplication::installTranslator(QtTexts))
    {
        GInstalled = QtTexts;
        return true;
    }
    delete QtTexts;
    auto* OwnTexts = new TStandardButtonTranslator(App);
    QCoreApplication::installTranslator(OwnTexts);
    GInstalled = OwnTexts;
    // False also covers a missing application object, but here the table's texts have been put in
    // place.
    return false;
}
