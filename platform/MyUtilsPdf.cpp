/*
 * Owns at most one open PDF document, from PdfBeginDoc to PdfEndDoc, and a black setting that
 * outlives it. Each new document takes the setting before it begins.
 */
#include "platform/MyUtilsPdf.h"

#include "platform/TZvkPdfDocument.h"

#include <QFileInfo>

#include <memory>

namespace
{

std::unique_ptr<TZvkPdfDocument> GPdfDocument;
bool GbUseCMYKForPureBlack = false;

} // namespace

TZvkPdfDocument* PdfDocument()
{
    return GPdfDocument.get();
}

void PdfBeginDoc(const QString& AFileName)
{
    GPdfDocument.reset();
    if (AFileName.isEmpty())
        return;
    auto doc = std::make_unique<TZvkPdfDocument>();
    doc->SetFileName(AFileName);
    doc->SetTitle(QFileInfo(AFileName).fileName());
    doc->SetCompression(true);
    doc->SetUseCMYKForPureBlack(GbUseCMYKForPureBlack);
    doc->SetInstalled(true);
    // Ownership moves to GPdfDocument only after a successful start; otherwise doc is destroyed on
    // return and PdfDocument() stays null.
    if (doc->BeginDoc())
        GPdfDocument = std::move(doc);
}

bool PdfEndDoc()
{
    if (!GPdfDocument)
        return false;
    const bool ok = GPdfDocument->EndDoc();
    GPdfDocument.reset();
    return ok;
}

void PdfSetUseCMYKForPureBlack(bool Value)
{
    GbUseCMYKForPureBlack = Value;
    if (GPdfDocument)
        GPdfDocument->SetUseCMYKForPureBlack(Value);
}

bool PdfGetUseCMYKForPureBlack()
{
    return GbUseCMYKForPureBlack;
}
