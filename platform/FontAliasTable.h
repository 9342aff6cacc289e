#pragma once

#include <QString>
#include <QList>

// One family name the program asks for and the installed family that stands in for it.
struct TrecFontAliasItem
{
    QString RequestedName;   // the name the program uses
    QString InstalledFamily; // the family that is really installed
    QString FontFile;        // the file that family comes from (regular face)
    bool bBold = false;      // the requested name is itself a bold face
};

// Maps the Windows families that scores and options name onto installed fonts.
// An alias is not a rename: the requested name stays the name in effect.
class TFontAliasTable
{
public:
    static const QList<TrecFontAliasItem>& Items();
    // The item of a requested name, compared without regard to case; nullptr without one.
    static const TrecFontAliasItem* Find(const QString& AFamilyName);
    // The installed family that draws AFamilyName: its alias target, else the name itself.
    static QString InstalledFamilyName(const QString& AFamilyName);
    // True when the family is installed, loaded privately, or has an alias to an installed family.
    static bool FamilyIsAvailable(const QString& AFamilyName);
};
