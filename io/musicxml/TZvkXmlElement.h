#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// A parsed XML element: lower-cased name and attribute names, trimmed text and children in
// document order. Lookups take lower-case names, so names compare without case.
class TZvkXmlElement
{
public:
    QString Name;
    QList<QPair<QString, QString>> Attributes;
    QString Text;
    std::vector<std::unique_ptr<TZvkXmlElement>> Children;
    // Position among the parent's children.
    int Index = 0;

    // The first child so named, null when there is none.
    const TZvkXmlElement* Child(QStringView AName) const;
    // Along a path of child names separated by "/".
    const TZvkXmlElement* Path(QStringView APath) const;
    // The text at the path, empty when there is no such element.
    QString PathText(QStringView APath) const;
    bool HasChild(QStringView AName) const { return Child(AName) != nullptr; }
    QList<const TZvkXmlElement*> ChildrenNamed(QStringView AName) const;
    bool HasAttribute(QStringView AName) const;
    QString Attribute(QStringView AName) const;

    // Parses a whole document, no DTD or external entity read. Null and AError set on failure,
    // also past the limits of element count and depth.
    static std::unique_ptr<TZvkXmlElement> Parse(const QString& AText, int AMaxElements, int AMaxDepth, QString* AError);
};
