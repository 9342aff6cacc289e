// Every #include of the tree against the floor table of ARCHITECTURE.md: a source folder may
// include its own folder, the folders of its own unit and the folders of lower floors; never
// a higher floor nor a folder beside it on its own floor.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace {

struct TFloorPlace
{
    // The -1 defaults are what QMap::value() yields for a folder missing from the table; parsed
    // floors and units are never negative.
    int Floor = -1;
    // Numbered across the whole table, not per floor, so equal units mean the folders were joined
    // by "+" in one row.
    int Unit = -1;
};

// Folder -> place, from the rows "| <floor> | <folders> | ... |" of the floor table; folders
// joined by "+" form one unit, folders separated by "," stand side by side.
QMap<QString, TFloorPlace> ParseFloorTable(const QString& AMarkdown)
{
    QMap<QString, TFloorPlace> Places;
    // The first cell must be a number, which leaves out the heading row, the dashes and ordinary
    // text.
    static const QRegularExpression Row(QStringLiteral("^\\|\\s*(\\d+)\\s*\\|([^|]+)\\|"));
    int Unit = 0;
    for (const QString& Line : AMarkdown.split(QLatin1Char('\n')))
    {
        const QRegularExpressionMatch m = Row.match(Line);
        if (!m.hasMatch())
            continue;
        const int Floor = m.captured(1).toInt();
        for (const QString& Side : m.captured(2).split(QLatin1Char(',')))
        {
            // Counted once per comma-separated side, before the "+" split: "`model` + `layout`"
            // takes one number, "`io`, `recognition`" takes two.
            ++Unit;
            for (QString Folder : Side.split(QLatin1Char('+')))
            {
                // The backticks must go before the slash test, since a cell written "`io/`" ends
                // in a backtick.
                Folder = Folder.trimmed().remove(QLatin1Char('`'));
                if (Folder.endsWith(QLatin1Char('/')))
                    Folder.chop(1);
                // A folder listed twice keeps its last place, because insert() replaces the
                // earlier value.
                if (!Folder.isEmpty())
                    Places.insert(Folder, TFloorPlace{Floor, Unit});
            }
        }
    }
    return Places;
}

// The table folder a path lies in: the longest folder that prefixes it.
QString FolderOf(const QMap<QString, TFloorPlace>& APlaces, const QString& APath)
{
    QString Best;
    // The added slash keeps "io" from matching a folder that merely begins with those letters.
    // "io/musicxml/A.cpp" matches both "io" and "io/musicxml", and the longer one wins.
    for (auto it = APlaces.cbegin(); it != APlaces.cend(); ++it)
        if (APath.startsWith(it.key() + QLatin1Char('/')) && it.key().size() > Best.size())
            Best = it.key();
    return Best;
}

// Empty when AFile (a path from the repository top) may include AInclude (as written between
// the quotes), else why not.
QString CheckInclude(const QMap<QString, TFloorPlace>& APlaces, const QString& AFile, const QString& AInclude)
{
    const QString From = FolderOf(APlaces, AFile);
    // Checked before the include itself, so a file outside the table is reported even when it
    // includes the lowest floor.
    if (From.isEmpty())
        return AFile + QStringLiteral(": its folder is on no floor");
    if (!AInclude.contains(QLatin1Char('/')))
        return QString(); // beside the file
    const QString To = FolderOf(APlaces, AInclude);
    // Any quoted include with a slash needs a table folder, so a path relative to the including
    // file's folder is reported unless it also begins with one.
    if (To.isEmpty())
        return AFile + QStringLiteral(" includes ") + AInclude + QStringLiteral(", which is on no floor");
    if (To == From)
        return QString();
    const TFloorPlace a = APlaces.value(From);
    const TFloorPlace b = APlaces.value(To);
    // The unit is compared first because its folders share a floor. On equal floors with different
    // units both tests fail and the include is refused.
    if (a.Unit == b.Unit || b.Floor < a.Floor)
        return QString();
    return AFile + QStringLiteral(" (floor ") + QString::number(a.Floor) + QStringLiteral(") includes ") + AInclude +
           QStringLiteral(" (floor ") + QString::number(b.Floor) + QStringLiteral(")");
}

// An unreadable file gives an empty map, the same as a file without a table, so the tests assert
// that the map is not empty before using it.
QMap<QString, TFloorPlace> TreeFloors()
{
    QFile File(QStringLiteral(SOVERSE_SOURCE_DIR "/ARCHITECTURE.md"));
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return ParseFloorTable(QString::fromUtf8(File.readAll()));
}

TEST(FloorPlanTest, TableNamesTheFloorsInOrder)
{
    const QMap<QString, TFloorPlace> Places = TreeFloors();
    ASSERT_FALSE(Places.isEmpty()) << "no floor table in ARCHITECTURE.md";
    // Only a selection of the table's folders, each required to lie strictly above the one before
    // it.
    const QStringList Order = {QStringLiteral("platform"), QStringLiteral("abcscanner"),
                               QStringLiteral("foundation"), QStringLiteral("symbols"),
                               QStringLiteral("document"),  QStringLiteral("model"),
                               QStringLiteral("playback/score"), QStringLiteral("io/musicxml"),
                               QStringLiteral("io"),        QStringLiteral("ui"),
                               QStringLiteral("dialogs"),   QStringLiteral("app")};
    // The last folder has no contains() check of its own; if it were missing, its floor of -1
    // would fail the comparison.
    for (int i = 0; i + 1 < Order.size(); ++i)
    {
        ASSERT_TRUE(Places.contains(Order[i])) << Order[i].toStdString();
        EXPECT_LT(Places.value(Order[i]).Floor, Places.value(Order[i + 1]).Floor) << Order[i].toStdString();
    }
    // The MIDI import's conversion stands beside the MusicXML folder, below io/.
    ASSERT_TRUE(Places.contains(QStringLiteral("io/midiimport")));
    // Same floor but different units means neither of the two folders may include the other.
    EXPECT_EQ(Places.value(QStringLiteral("io/midiimport")).Floor, Places.value(QStringLiteral("io/musicxml")).Floor);
    EXPECT_NE(Places.value(QStringLiteral("io/midiimport")).Unit, Places.value(QStringLiteral("io/musicxml")).Unit);
    // The image export shares io's export steps: one unit with io, in the table and the build.
    ASSERT_TRUE(Places.contains(QStringLiteral("io/export")));
    EXPECT_EQ(Places.value(QStringLiteral("io/export")).Unit, Places.value(QStringLiteral("io")).Unit);
    QFile Build(QStringLiteral(SOVERSE_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(Build.open(QIODevice::ReadOnly));
    // Takes the text between the set( marker and the next closing parenthesis. If the marker is
    // gone the result is empty and the check below fails.
    const QString Floors = QString::fromUtf8(Build.readAll()).section(QStringLiteral("set(SOVERSE_CORE_FLOORS"), 1).section(QLatin1Char(')'), 0, 0);
    // Split on blanks and commas, so "io+io/export" must stand as one whole entry; the "+" has the
    // same joining role as in the table.
    EXPECT_TRUE(Floors.split(QRegularExpression(QStringLiteral("[\\s,]+"))).contains(QStringLiteral("io+io/export")))
        << Floors.toStdString();
    // The score model's class spans these folders.
    EXPECT_EQ(Places.value(QStringLiteral("model")).Unit, Places.value(QStringLiteral("layout")).Unit);
    // A folder missing here would give unit -1, which cannot equal model's, as model was asserted
    // to be present above.
    EXPECT_EQ(Places.value(QStringLiteral("model")).Unit, Places.value(QStringLiteral("editing")).Unit);
}

// Runs the rule on a small table of its own, so the result does not depend on the current
// ARCHITECTURE.md.
TEST(FloorPlanTest, IncludesThatClimbOrCrossAreCaught)
{
    // The heading and dash rows are included so that skipping them is exercised too. Units run
    // from 1 for platform to 6 for model and layout, then 7 for io and 8 for recognition.
    const QMap<QString, TFloorPlace> Places = ParseFloorTable(QStringLiteral(
        "| Floor | Folders |\n|---|---|\n| 0 | `platform` |\n| 1 | `abcscanner` |\n| 2 | `foundation` |\n"
        "| 3 | `symbols` |\n| 4 | `document` |\n| 5 | `model` + `layout` |\n| 6 | `io`, `recognition` |\n"));
    struct Case
    {
        const char* File;
        const char* Include;
        bool bAllowed;
    };
    // Covers each outcome of CheckInclude: climbing, crossing on one floor, descending, staying in
    // one unit, a file beside the source, and unknown folders on either side.
    const Case Cases[] = {
        {"symbols/TZvk4SymbolNote.cpp", "model/TZvk4SimpleBuffer.h", false}, // climbs
        {"abcscanner/ZvkABCScanner.cpp", "foundation/TrecZvk4Pitch.h", false},
        {"platform/TZvkPdfPage.h", "symbols/TZvk4SymbolElement.h", false},
        {"io/ZvkDocumentFiles.cpp", "recognition/X.h", false}, // beside it on its floor
        {"document/TZvk4ABCBuffer.cpp", "abcscanner/ZvkABCScanner.h", true},
        {"foundation/TrecZvk4FontInfo.cpp", "abcscanner/ZvkABCTextUtils.h", true},
        {"model/TZvk4SimpleBuffer.h", "layout/TZvk4ScorePanelGeometry.h", true}, // one unit
        {"layout/SimpleBuffer_PageDrawing.cpp", "model/TZvk4SimpleBuffer.h", true},
        {"symbols/TZvk4Symbol.cpp", "TZvk4Symbol.h", true},
        {"symbols/TZvk4Symbol.cpp", "somewhere/X.h", false},
        {"elsewhere/X.cpp", "platform/GPTypes.h", false},
    };
    for (const Case& c : Cases)
    {
        const QString Why = CheckInclude(Places, QString::fromUtf8(c.File), QString::fromUtf8(c.Include));
        // An empty reason means the include is allowed; otherwise the reason is printed with the
        // failing pair.
        EXPECT_EQ(Why.isEmpty(), c.bAllowed) << c.File << " -> " << c.Include << ": " << Why.toStdString();
    }
    // Pins the exact wording, including both floor numbers, since this is the text a developer
    // sees when the tree scan fails.
    EXPECT_EQ(CheckInclude(Places, QStringLiteral("symbols/TZvk4SymbolNote.cpp"),
                           QStringLiteral("model/TZvk4SimpleBuffer.h")),
              QStringLiteral("symbols/TZvk4SymbolNote.cpp (floor 3) includes model/TZvk4SimpleBuffer.h (floor 5)"));
}

TEST(FloorPlanTest, EveryIncludeOfTheTreeKeepsToItsFloor)
{
    const QMap<QString, TFloorPlace> Places = TreeFloors();
    // Without a table every scanned file would be reported as lying on no floor, hiding the real
    // cause.
    ASSERT_FALSE(Places.isEmpty());
    const QDir Top(QStringLiteral(SOVERSE_SOURCE_DIR));
    // Tests, benchmarks and the build's own files may use any floor.
    const QStringList Outside = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("build"),
                                 QStringLiteral("cmake"), QStringLiteral("scripts"), QStringLiteral("resources")};
    // Matches quoted includes only, so system and library headers in angle brackets are not
    // judged. A line starting with "//" does not match.
    static const QRegularExpression Include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    // Violations are collected rather than asserted one by one, so a single run lists them all.
    QStringList Faults;
    int Files = 0;
    // Starts from the folders under the top; sources lying directly in the top folder are not
    // scanned.
    for (const QString& Entry : Top.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        // Compared with top-level names only; a nested folder called "tests" would still be
        // scanned.
        if (Entry.startsWith(QLatin1Char('.')) || Outside.contains(Entry))
            continue;
        QDirIterator it(Top.filePath(Entry), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString Path = it.next();
            // The table names folders from the repository top, so the absolute path must be made
            // relative before the lookup.
            const QString Relative = Top.relativeFilePath(Path);
            QFile File(Path);
            if (!File.open(QIODevice::ReadOnly))
            {
                // An unreadable file counts as a fault; skipping it silently would let its
                // includes go unchecked.
                Faults << Relative + QStringLiteral(": cannot read");
                continue;
            }
            ++Files;
            QTextStream In(&File);
            while (!In.atEnd())
            {
                const QRegularExpressionMatch m = Include.match(In.readLine());
                if (!m.hasMatch())
                    continue;
                const QString Why = CheckInclude(Places, Relative, m.captured(1));
                if (!Why.isEmpty())
                    Faults << Why;
            }
        }
    }
    // Guards against an empty pass: a wrong source folder or a broken file filter would otherwise
    // find no faults and succeed.
    EXPECT_GT(Files, 100);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

// The dialog frame lives in ui/, below the dialogs and the tool windows that use it.
TEST(FloorPlanTest, TheDialogFrameLivesInUi)
{
    const QDir Top(QStringLiteral(SOVERSE_SOURCE_DIR));
    // For each name, header and source must both exist in ui/ and neither may exist in dialogs/,
    // so a copy left behind after a move also fails.
    for (const char* Unit : {"TZvk4HMICommon", "TZvk4ModalForm", "TZvk4DialogSeam", "ZvkDialogControls",
                             "TZvk4DialogMessages", "ZvkAttachBranchPreview", "IZvk4DialogHost"})
    {
        const QString Name = QString::fromLatin1(Unit);
        EXPECT_TRUE(QFile::exists(Top.filePath(QStringLiteral("ui/") + Name + QStringLiteral(".h")))) << Unit;
        EXPECT_TRUE(QFile::exists(Top.filePath(QStringLiteral("ui/") + Name + QStringLiteral(".cpp")))) << Unit;
        for (const char* Suffix : {".h", ".cpp"})
            EXPECT_FALSE(QFile::exists(Top.filePath(QStringLiteral("dialogs/") + Name + QString::fromLatin1(Suffix))))
                << Unit << Suffix;
    }
}

} // namespace
