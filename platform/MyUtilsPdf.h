#pragma once

#include <QString>

class TZvkPdfDocument;

// The one PDF document the export writes. While it is open its current page is the page
// the symbols draw into (Pdf_CurrentDocument).

// The open document; nullptr when none is open.
TZvkPdfDocument* PdfDocument();
// Frees any open document (unwritten); with a file name, starts a new compressed document
// for that file, titled with the file's name without folders. No document when it cannot start.
void PdfBeginDoc(const QString& AFileName);
// Writes and frees the open document; true only when the file was written in full.
bool PdfEndDoc();
// Pure black written as CMYK black; kept for the documents begun later too.
void PdfSetUseCMYKForPureBlack(bool Value);
bool PdfGetUseCMYKForPureBlack();
