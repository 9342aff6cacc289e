#pragma once

#include <QString>

#include <cstdint>

// The shapes of a words-and-music credit: a plain text, or two to four names each with the label
// shown beside it.
enum TrecZvk4TitelBlockTextItemType : std::uint8_t
{
    tbtitInvalid,
    tbtitNormalText,
    tbtitTwo_One,
    tbtitTwo_Two,
    tbtitThree_One,
    tbtitThree_Two,
    tbtitThree_Three,
    tbtitFour_Four,
};

// The credited people of a title block (words, music, singer, score) with their labels ("ID"
// texts); only the texts of aType are used. Texts are cut to 300 characters.
struct TrecZvk4TitelBlockText_WordsByAndMusicBy
{
    static constexpr int cMaxTextLength = 300;

    TrecZvk4TitelBlockTextItemType aType = tbtitInvalid;
    QString NormalText_Text;
    QString Two_Two_WordsBy;
    QString Two_Two_MusicBy;
    QString Two_Two_ID_WordsBy;
    QString Two_Two_ID_MusicBy;
    QString Three_Three_WordsBy;
    QString Three_Three_MusicBy;
    QString Three_Three_SingBy;
    QString Three_Three_ID_WordsBy;
    QString Three_Three_ID_MusicBy;
    QString Three_Three_ID_SingBy;
    QString Four_Four_WordsBy;
    QString Four_Four_MusicBy;
    QString Four_Four_SingBy;
    QString Four_Four_ScoreBy;
    QString Four_Four_ID_WordsBy;
    QString Four_Four_ID_MusicBy;
    QString Four_Four_ID_SingBy;
    QString Four_Four_ID_ScoreBy;

    void Initialize_NormalText(const QString& AText);
    void Initialize_Two_Two(const QString& AWordsBy, const QString& AMusicBy, const QString& AID_WordsBy,
                            const QString& AID_MusicBy);
    void Initialize_Three_Three(const QString& AWordsBy, const QString& AMusicBy, const QString& ASingBy,
                                const QString& AID_WordsBy, const QString& AID_MusicBy, const QString& AID_SingBy);
    void Initialize_Four_Four(const QString& AWordsBy, const QString& AMusicBy, const QString& ASingBy,
                              const QString& AScoreBy, const QString& AID_WordsBy, const QString& AID_MusicBy,
                              const QString& AID_SingBy, const QString& AID_ScoreBy);
};
