#include <QApplication>
#include <QFile>
#include <QTextStream>

// Program entry. The main window is not built yet: the program reports the document it
// was given and ends.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SoVerse"));
    QTextStream out(stdout);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        out << "SoVerse takes at most one argument: the document to open.\n";
        return 2;
    }
    if (args.size() == 2) {
        QFile f(args.at(1));
        if (!f.exists()) {
            out << "SoVerse: no such file: " << args.at(1) << "\n";
            return 1;
        }
        out << "SoVerse " << SOVERSE_VERSION << ": " << args.at(1) << " (" << f.size() << " bytes)\n";
    } else {
        out << "SoVerse " << SOVERSE_VERSION << "\n";
    }
    out << "The main window is not built yet.\n";
    return 0;
}
