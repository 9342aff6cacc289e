/*
 * Keeps one borrowed pointer to the current PDF page, never deleting it.
 */
#include "platform/IZvk4PdfPage.h"

namespace
{
IZvk4PdfPage* GPdfPage = nullptr;
} // namespace

IZvk4PdfPage* Pdf_CurrentDocument()
{
    return GPdfPage;
}

void Pdf_SetCurrentDocument(IZvk4PdfPage* APage)
{
    GPdfPage = APage;
}
