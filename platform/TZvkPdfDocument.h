#pragma once

#include "platform/GPTypes.h"

#include <hpdf.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class IGPGraphicsPath;
class QImage;
class TZvkPdfPage;

// A filled path kept once per document, in its own units, and how often the pages place it.
// One placed more than once is written as a form the pages show with "Do".
struct TrecZvkPdfSharedPath
{
    std::vector<TGPPointF> Points;
    std::vector<std::uint8_t> Types;
    // The points as written, in units of the last decimal: what tells paths apart.
    std::vector<std::int64_t> Key;
    int Uses = 0;
    HPDF_Dict Form = nullptr;
};

// A PDF document being written with libharu. BeginDoc starts it with one A4 page;
// pages are added and drawn in any order, then EndDoc writes the file. The file is written
// under a temporary name in the target folder and renamed over the target, so a failed
// write leaves an existing target as it was.
class TZvkPdfDocument
{
public:
    TZvkPdfDocument();
    ~TZvkPdfDocument();
    TZvkPdfDocument(const TZvkPdfDocument&) = delete;
    TZvkPdfDocument& operator=(const TZvkPdfDocument&) = delete;

    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    // Document information title; set before BeginDoc.
    QString GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    // Flate compression of the content streams and images; on by default. Set before BeginDoc.
    bool GetCompression() const { return FbCompression; }
    void SetCompression(bool Value) { FbCompression = Value; }
    // Dots per inch for bitmaps made to fill a page.
    int GetResolution() const { return FResolution; }
    void SetResolution(int Value) { FResolution = Value; }
    // Pure black written as CMYK (0, 0, 0, 1) instead of RGB.
    bool GetUseCMYKForPureBlack() const { return FbUseCMYKForPureBlack; }
    void SetUseCMYKForPureBlack(bool Value) { FbUseCMYKForPureBlack = Value; }

    // Drops any open document and starts a new one with one page; false when it cannot.
    bool BeginDoc();
    bool Printing() const { return FDoc != nullptr; }
    // Writes the file and closes the document; true only when every page was written and the
    // file is in place. A document that had a write error is not saved.
    bool EndDoc();
    // Closes the document without writing anything.
    void Abort();

    int GetPageCount() const { return int(FPages.size()); }
    // Appends an A4 page and makes it current; nullptr when no document is open.
    TZvkPdfPage* AddPage();
    TZvkPdfPage* GetPage(int AIndex) const;
    int GetCurrentPageIndex() const { return FCurrentPageIndex; }
    // False for an index outside the pages.
    bool SetCurrentPageIndex(int AIndex);
    TZvkPdfPage* CurrentPage() const { return GetPage(FCurrentPageIndex); }

    // Adds the image, alpha flattened onto the transparent colour, else onto white. Without a
    // transparent colour it is JPEG-compressed; with one it is kept lossless and pixels of exactly
    // that colour are not painted.
    // The image index for ShowImage, or -1 when the image cannot be added.
    int AddImage(const QImage& AImage, std::optional<TGPColor> ATransparentColor = std::nullopt);
    HPDF_Image GetImage(int AIndex) const;

    // The document's copy of the path (the same kinds, the same points as far as a form writes
    // them), counted as one more use; its index.
    int UseSharedPath(const IGPGraphicsPath& APath);
    int GetSharedPathCount() const { return int(FSharedPaths.size()); }
    const TrecZvkPdfSharedPath& GetSharedPath(int AIndex) const { return FSharedPaths[std::size_t(AIndex)]; }

    // While installed, the current page is the page the symbols draw into.
    void SetInstalled(bool Value);
    bool IsInstalled() const { return FbInstalled; }

    // A failed libharu call marks the document as not savable.
    void Check(HPDF_STATUS AStatus);
    bool HasWriteError() const { return FbWriteError; }

private:
    void Close();
    void SyncInstalledPage();
    bool WriteFile(const QByteArray& AData) const;
    // The forms of the shared paths placed more than once, then every page's content.
    bool WriteContents();
    // Sets the path's form; false when libharu cannot make it. A path without figures gets none.
    bool MakeForm(TrecZvkPdfSharedPath& APath);

    QString FFileName;
    QString FTitle;
    bool FbCompression = true;
    int FResolution = 150;
    bool FbUseCMYKForPureBlack = false;

    HPDF_Doc FDoc = nullptr;
    std::vector<std::unique_ptr<TZvkPdfPage>> FPages;
    std::vector<HPDF_Image> FImages;
    std::vector<TrecZvkPdfSharedPath> FSharedPaths;
    std::unordered_multimap<std::size_t, int> FSharedPathIndex;
    std::vector<std::int64_t> FKeyScratch;
    int FCurrentPageIndex = -1;
    bool FbWriteError = false;
    bool FbInstalled = false;
};
