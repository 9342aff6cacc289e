#pragma once

#include "foundation/TQXGDIPlusFont.h"
#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"

#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextLayout>

#include <cstdint>
#include <functional>
#include <vector>

class TZvk4ABCBuffer;

// The colours of the document text.
inline constexpr TGPColor clSynBlack = 0xFF000000u;
inline constexpr TGPColor clSynSilver = 0xFFC0C0C0u;
inline constexpr TGPColor clSynNavy = 0xFF000080u;
inline constexpr TGPColor clSynGreen = 0xFF008000u;
inline constexpr TGPColor clSynFuchsia = 0xFFFF00FFu;
inline constexpr TGPColor clSynBlue = 0xFF0000FFu;
inline constexpr TGPColor clSynPurple = 0xFF800080u;
inline constexpr TGPColor clSynMaroon = 0xFF800000u;
inline constexpr TGPColor clSynSkyBlue = 0xFFA6CAF0u;

// Colours the document by character ranges. A pass gives every character a base look,
// then colours ranges (a later range wins); the result is shown over the document's own
// formats until the next pass or Clear. Colours move with their characters when the text
// changes in between.
class TZvk4ABCSyntaxHighlighter : public QSyntaxHighlighter
{
public:
    explicit TZvk4ABCSyntaxHighlighter(QObject* AParent = nullptr);

    // Colours one range of a pass.
    using TSetColorAndStyle = std::function<void(const TQXRange& ARange, TGPColor AColor, TFontStyles AStyle)>;

    // Every section name and every recorded token of the buffer, in the order of the
    // colouring steps.
    static void ColourBuffer(const TZvk4ABCBuffer& ABuffer, const TSetColorAndStyle& ASetColorAndStyle);

    void BeginPass(int ATextLength, const QTextCharFormat& ABaseFormat);
    void SetRangeFormat(const TQXRange& ARange, const QTextCharFormat& AFormat);
    // Shows the pass in the document.
    void EndPass();
    // No colouring: the document's own formats show.
    void Clear();
    bool IsActive() const { return FActive; }
    // The colouring at a position; an empty format when none.
    QTextCharFormat FormatAt(int APos) const;
    // Keeps the colours with their characters; call for every contentsChange of the
    // document before the highlighter sees it.
    void DocumentContentsChange(int APos, int ARemoved, int AAdded);

protected:
    void highlightBlock(const QString& AText) override;

private:
    // The colour runs of a block's characters (ALength of them from ABlockStart).
    QList<QTextLayout::FormatRange> RangesOfBlock(std::size_t ABlockStart, std::size_t ALength) const;
    // Shows the colouring (or none) in every block of the document.
    void ApplyToAllBlocks();

    bool FActive = false;
    QList<QTextCharFormat> FFormats; // index 0: none
    std::vector<std::uint16_t> FIndexes;
};
