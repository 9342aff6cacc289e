#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

// Program entry. The main window is not built yet: the program compiles the document it is
// given into the score model and reports what it holds.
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
    out << "SoVerse " << SOVERSE_VERSION << "\n";
    if (args.size() == 2) {
        QFile f(args.at(1));
        if (!f.open(QIODevice::ReadOnly)) {
            out << "Cannot read " << args.at(1) << "\n";
            return 1;
        }
        TZvk4ABCBuffer doc(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())));
        TZvk4SimpleBuffer model(&doc);
        if (model.BuildFailed()) {
            out << args.at(1) << ": the score could not be built: " << model.BuildError() << "\n";
            return 1;
        }
        const TQXRange all(0, model.Basic_GetCount());
        out << args.at(1) << ": " << model.SectionInfoArray.size() << " song(s), " << model.MeasureInfoArray.size()
            << " measure(s), " << model.GetNoteCount(all) << " note(s), " << doc.GetInvalidLinesCount()
            << " line(s) not understood\n";
    }
    out << "The main window is not built yet.\n";
    return 0;
}
