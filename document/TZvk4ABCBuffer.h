#pragma once

#include "abcscanner/ZvkABCScanner.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionFonts.h"
#include "document/ZvkABCSectionLyrics.h"
#include "document/ZvkABCSectionOptions.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionTitle.h"
#include "document/ZvkABCSectionVoice.h"
#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4FontUsage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The type of one document line.
enum TZvk4ABCLineType : std::uint8_t
{
    altEmptyOrComment,
    altSectionNone,
    altSectionOptions_Start,
    altSectionOptions_Continue,
    altSectionFonts_Start,
    altSectionFonts_Continue,
    altSectionTitle_Start,
    altSectionTitle_Continue,
    altSectionVoice_Start,
    altSectionVoice_Continue,
    altSectionLyrics_Start,
    altSectionLyrics_Continue,
    altSectionAttachments_Start,
    altSectionAttachments_Continue,
    altSectionPage_Start,
    altSectionPage_Continue,
    altSectionUnknown_Start,
    altSectionUnknown_Continue,
    altSectionVoice_Prefix_Start,
    altSectionVoice_Prefix_Continue,
    altSectionLyrics_Prefix_Start,
    altSectionLyrics_Prefix_Continue,
    altSectionTitle_Item,
    altSectionFonts_Item,
    altSectionOptions_Item,
    altSectionAttachments_Item,
    altSectionPage_Item,
    altSectionNone_LyricsPrefix_Start,
    altSectionNone_LyricsPrefix_Continue,
    altSectionNone_PrefixVoice_Start,
    altSectionNone_PrefixVoice_Continue,
    altSectionNone_PrefixNone,
    altReserved,
};

enum TZvk4LinePrefixType : std::uint8_t
{
    jlptNone,
    jlptVoice,
    jlptLyrics,
    jlptTempVoice,
};

// The document text read once: lines, line types, section ranges and the parsed sections.
// Built from scratch for every text and never changed afterwards.
struct TrecZvk4ABCTextReplaceItem;
struct TrecZvk4SectionItem_Page;
struct TrecZvk4SectionTitleBuffer;

class TZvk4ABCBuffer
{
public:
    struct TrecZvk4FontCheckInfoItem
    {
        TZvk4FontUsage FontUsage = fuDefault;
        QString FamilyName;
    };

    explicit TZvk4ABCBuffer(const QString& AABCText);
    ~TZvk4ABCBuffer();
    TZvk4ABCBuffer(const TZvk4ABCBuffer&) = delete;
    TZvk4ABCBuffer& operator=(const TZvk4ABCBuffer&) = delete;

    QString FABCText;
    QList<TQXRange> LineRangeArray;
    QList<TQXRange> CommentRangeArray;
    TTwoDimArrayOfTQXRange NonCommentRangesArrayArray;
    QList<TZvk4ABCLineType> LineTypeArray;
    TrecZvk4ABCParseInfo_Section_Options Section_Options;
    TrecZvk4ABCParseInfo_Section_Fonts Section_Fonts;
    TrecZvk4ABCParseInfo_Section_Title Section_Title;
    TrecZvk4ABCParseInfo_Section_Voice Section_Voice;
    TrecZvk4ABCParseInfo_Section_Lyrics Section_Lyrics;
    TrecZvk4ABCParseInfo_Section_Attachments Section_Attachments;
    TrecZvk4ABCParseInfo_Section_Page Section_Page;
    QList<TrecZvk4FontCheckInfoItem> FontsCheckInfoArray;
    // Why ".Options" items were refused by the last UpdateOptions, for the user.
    QStringList OptionsCheckInfoArray;
    // The text would make more symbols than a document may hold (ABC_TooManySymbols): its
    // lines are typed, but the voice, lyrics, attachments and page sections are not read.
    bool bTooManySymbols = false;

    // --- text ----------------------------------------------------------------------
    const QString& GetABCText() const { return FABCText; }
    QString GetABCTextFromRange(const TQXRange& ARange) const;
    QString GetABCTextOfLine(int ALineIndex) const;
    TQXRange GetABCTextRangeFromLineRange(const TQXRange& ALineRange) const;
    int GetABCLinesCount() const { return int(LineRangeArray.size()); }
    int GetLineIndexFromPos(int APos) const;
    void GetRowColFromPos(int APos, int& Row, int& Col) const;
    // Start of the line after ALine; the text length for the last line, where an insertion
    // must bring its own line break when the text does not end with one. -1 for a bad index.
    int GetNextLineStart(int ALine) const;
    bool CheckLineIndex(int ALineIndex) const;
    bool CheckLineIndex(const TQXRange& ALineIndexRange) const;

    // --- line tests ----------------------------------------------------------------
    bool LineWithNonCommnet(int ALineIndex) const;
    bool LineWithCommnet(int ALineIndex) const;
    bool LineIsEmpyOrComment(int ALineIndex) const;
    bool LineIsNonEmpy(int ALineIndex) const;
    bool LineIsOptionItem(int ALineIndex) const;
    bool LineIsFontItem(int ALineIndex) const;
    bool LineIsTitleItem(int ALineIndex) const;
    bool LineIsAttachmentsItem(int ALineIndex) const;
    bool LineIsPageItem(int ALineIndex) const;
    bool WithPrefix_Voice(int ALineIndex) const;
    bool WithPrefix_Lyrics(int ALineIndex) const;
    bool NoKeyWord() const;

    // --- typing and sections -----------------------------------------------------------
    TZvk4ABCLineType GetLineTypeFromSectionName(int ALineIndex, TQXRange& SectionNameRange) const;
    TZvk4LinePrefixType GetLineTypeFromPrefix(int ALineIndex, TQXRange& PrefixRange) const;
    static TZvk4ABCLineType GetLineTypeFromLinePrefixType(TZvk4LinePrefixType ALinePrefixType);
    QList<TZvk4ABCLineType> GetAllLinesType(bool bProcessAttachments) const;

    TQXRange GetLineIndexRange_SectionOptions() const;
    TQXRange GetLineIndexRange_SectionFonts() const;
    TQXRange GetLineIndexRange_SectionTitle() const;
    TQXRange GetLineIndexRange_SectionVoice() const;
    TQXRange GetLineIndexRange_SectionLyrics() const;
    TQXRange GetLineIndexRange_SectionAttachments() const;
    TQXRange GetLineIndexRange_SectionPage() const;
    // astWords gives the invalid range.
    TQXRange GetSectionLineIndexRange(TZvk4ABCSectionType Section) const;
    TQXRange GetSectionABCTextRange(TZvk4ABCSectionType Section) const;

    int GetLastNonEmptyLine_SectionOptions() const;
    int GetLastNonEmptyLine_SectionFonts() const;
    int GetLastNonEmptyLine_SectionVoice() const;
    int GetLastNonEmptyLine_SectionLyrics() const;
    int GetLastNonEmptyLine_SectionAttachments() const;
    int GetLastNonEmptyLine_SectionPage() const;

    // --- scanning and applying -------------------------------------------------------
    void Scan_OverAll();
    void ScanSection_Options();
    void ScanSection_Fonts();
    void ScanSection_Title();
    void ScanSection_Voice();
    void ScanSection_Lyrics();
    void ScanSection_Attachments();
    void ScanSection_Page();
    // Reads every option item line again and applies it to the current document options.
    void UpdateOptions();
    // Sets the fonts of the ".Fonts" items as the fonts of their usages.
    void UpdateFonts();

    // --- checks and counts -------------------------------------------------------------
    int GetInvalidLinesCount() const;
    QList<TQXRange> GetInvalidPieceArray_SectionVoice(int& InvalidPieceCount_IncludeNonSpace) const;
    static void GetBasicSymbolCountAndNoteCountFromABCText(const QString& AABCText, int& BasicSymbolCount,
                                                           int& NoteCount);
    static int GetNoteCountFromABCText(const QString& AABCText);
    QString GetText_SectionFonts_And_SectionOptions() const;
    bool SameText_SectionFonts_And_SectionOptions() const;

    // --- new documents and templates -------------------------------------------------------
    // Texts with every line followed by CR LF.
    static QString CreateEmptyDoc();
    static QString CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(const QString& ABCText_Section_Title,
                                                                               const QString& ABCText_Section_Voice,
                                                                               const QString& ABCText_Section_Lyric);
    static QString CreateEmptyDocFromTemplateFile(const QString& AFileName_Template, bool bKeepTitle);
    static void ClearSectionsForMakeTemplate(QStringList& ALines, bool bKeepTitle);
    static void ClearSections(QStringList& ALines, const TZvk4ABCSectionTypes& ASections);
    static void ClearSection(QStringList& ALines, TZvk4ABCSectionType ASection);
    static TQXRange GetSectionLineRange(const QStringList& ALines, TZvk4ABCSectionType ASection);
    // "." and the letters and digits after it, for a line longer than four characters that
    // begins with "."; empty otherwise.
    static QString GetSectionName(const QString& ALine);
    static QString GetTextOfTitleLinePos(const QStringList& ALines, const TQXRange& ALineRange);

    // --- section edits -------------------------------------------------------------------
    // Each computes replacements against the current text and applies nothing. A single item
    // stays invalid when there is nothing to do. New texts have CR line breaks only.
    void SectionVoice_AppendSymbol(const QString& ASymbolText, TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    // The whole ".Voice" section, header line included, gives way to NewABCText.
    void SectionVoice_SetNewABCText(const QString& NewABCText, TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    int SectionVoice_GetInsertPosWhenBufferIsEmtpy() const;
    int SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const;
    // The item line after the section's last non-blank line, on a line of its own.
    void SectionAttachments_AddItem(const TrecZvk4SectionItem_Attachments& NewItem,
                                    TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    void SectionPage_AddItem(const TrecZvk4SectionItem_Page& NewItem,
                             TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    // Replaces the first item of the same kind, or adds the item at the end of the section.
    void SectionOptions_EditItem(const TrecZvk4ABCParseInfo_OptionItem& NewItem,
                                 TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    void SectionFonts_EditItem(const TrecZvk4ABCParseInfo_FontInfo& NewItem,
                               TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    // The fonts now in effect of the seven title-block usages, their sizes times AScale; the
    // items that are new to the section go in as one insertion, with one header when the
    // section is missing.
    void SectionFonts_UpdateAllTitleBlockFonts(QList<TrecZvk4ABCTextReplaceItem>& ATextReplaceItems,
                                               float AScale = 1.0f) const;
    // The same for the fonts of AUsages, in their order.
    void SectionFonts_UpdateFonts(const QList<TZvk4FontUsage>& AUsages,
                                  QList<TrecZvk4ABCTextReplaceItem>& ATextReplaceItems, float AScale) const;
    void SectionTitle_EditTitleBlock(const TrecZvk4SectionTitleBuffer& NewTitleBlock,
                                     TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    void SectionLyrics_AppendLyricsVerse(const QString& ABCText_LyricsVerse,
                                         TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    // Deletions of the blank lines inside the section; true when there is any.
    bool FormatSectionVoice_RemoveBlankLines(QList<TrecZvk4ABCTextReplaceItem>& TextReplaceItems) const;
    bool FormatSectionAttachments_RemoveBlankLines(QList<TrecZvk4ABCTextReplaceItem>& TextReplaceItems) const;
    bool FormatSectionPage_RemoveBlankLines(QList<TrecZvk4ABCTextReplaceItem>& TextReplaceItems) const;
    // The text has no comments: the list stays empty and the result is false.
    bool FormatSectionVoice_RemoveComment(QList<TrecZvk4ABCTextReplaceItem>& TextReplaceItems) const;

private:
    void ClearAll();
    TQXRange GetLinePiece(int ALineIndex) const;
    TQXRange GetLineIndexRange_Section(TZvk4ABCLineType AStartType) const;
    int GetLastNonEmptyLine(const TQXRange& ALineRange) const;
    void ReadVoiceLine(int ALineIndex);
};
