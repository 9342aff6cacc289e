#pragma once

#include <QByteArray>
#include <QString>

// A Word document of page pictures, written by ourselves as a WordprocessingML package (.docx):
// one document at a time, held between NewDoc and ExitApplication. Each section is one page of the
// score with the paper's size and margins; each picture floats behind the text at a place on the
// page.

// Word's paper kinds (WdPaperSize) and orientations as the page set-up records them.
enum : int
{
    cWordPaperA3 = 6,
    cWordPaperA4 = 7,
    cWordPaperB5 = 11,
    cWordPaperCustom = 41,
};
enum : int
{
    cWordOrientPortrait = 0,
    cWordOrientLandscape = 1,
};

// The page set-up of a section; lengths in points.
struct TrecZvkWordPageSetup
{
    int PaperSize = cWordPaperA4;
    int Orientation = cWordOrientPortrait;
    float PageWidth = 0.0f;
    float PageHeight = 0.0f;
    float Gutter = 0.0f;
    float TopMargin = 0.0f;
    float BottomMargin = 0.0f;
    float LeftMargin = 0.0f;
    float RightMargin = 0.0f;
};

// A page picture: the PNG, the SVG beside it (may be empty), and its place and size on the page in
// millimetres.
struct TrecZvkWordPicture
{
    QByteArray Png;
    QByteArray Svg;
    float Left = 0.0f;
    float Top = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

class TQXMyUtilsWord
{
public:
    // Points per millimetre of the page set-up.
    static constexpr float cPointsPerMM = 2.835f;

    // Always succeeds: the writer needs no program.
    static bool OpenApplication(bool bVisible, QString& ExceptionMsg);
    // 16, the version of the .docx format written; bIsDocx is always true.
    static int GetVersion(bool& bIsDocx);
    static int OpenApplicationThenGetVersion();
    // Starts an empty document of one section; ATitle goes into its properties. False before
    // OpenApplication.
    static bool NewDoc(const QString& ATitle = QString());
    // Sets the current section's paper; lengths in millimetres. False without a document.
    static bool PageSetup(float Width, float Height, float MarginLeft, float MarginRight, float MarginTop,
                          float MarginBottom);
    // The values PageSetup sets: A4, A3 and B5 in either orientation by their kind, any other
    // paper as custom with its width and height.
    static TrecZvkWordPageSetup GetPageSetupValues(float Width, float Height, float MarginLeft, float MarginRight,
                                                   float MarginTop, float MarginBottom);
    // Places the picture in the current section. False without a document or without a PNG.
    static bool Paste(const TrecZvkWordPicture& APicture);
    // Starts a new section on a new page with the current section's page set-up.
    static bool AddPageBreak();
    // Writes the document through a save file: a failure leaves an older file as it was.
    static bool SaveDoc(const QString& AFileName, QString* AError = nullptr);
    // Ends the document; true when one was held or the application was open.
    static bool ExitApplication();
};
