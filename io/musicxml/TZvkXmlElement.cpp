/*
 * Parses XML text into a tree of elements and looks things up in it by name or by a path with
 * slashes. Parse follows the reader's tokens with a stack of open elements; each child is owned by
 * its parent and the root by the caller, while the stack holds plain pointers. Names are stored in
 * lower case and lookups compare exactly, so names must be passed in lower case.
 */
#include "TZvkXmlElement.h"

#include <QHash>
#include <QXmlStreamReader>

const TZvkXmlElement* TZvkXmlElement::Child(QStringView AName) const
{
    for (const auto& c : Children)
        if (c->Name == AName)
            return c.get();
    return nullptr;
}

// Follows the first child of each name and does not go back: "a/b" gives null if the first a has
// no b, even when a second a has one.
const TZvkXmlElement* TZvkXmlElement::Path(QStringView APath) const
{
    const TZvkXmlElement* e = this;
    for (QStringView Part : APath.tokenize(u'/'))
    {
        e = e->Child(Part);
        if (!e)
            return nullptr;
    }
    return e;
}

QString TZvkXmlElement::PathText(QStringView APath) const
{
    const TZvkXmlElement* e = Path(APath);
    return e ? e->Text : QString();
}

// The pointers stay owned by this element and are valid only as long as it keeps its children.
QList<const TZvkXmlElement*> TZvkXmlElement::ChildrenNamed(QStringView AName) const
{
    QList<const TZvkXmlElement*> List;
    for (const auto& c : Children)
        if (c->Name == AName)
            List.append(c.get());
    return List;
}

bool TZvkXmlElement::HasAttribute(QStringView AName) const
{
    for (const auto& a : Attributes)
        if (a.first == AName)
            return true;
    return false;
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
QString TZvkXmlElement::Attribute(QStringView AName) const
{
    for (const auto& a : Attributes)
        if (a.first == AName)
            return a.second;
    return QString();
}

std::unique_ptr<TZvkXmlElement> TZvkXmlElement::Parse(const QString& AText, int AMaxElements, int AMaxDepth, QString* AError)
{
    const auto Fail = [AError](const QString& AWhy) {
        if (AError)
            *AError = AWhy;
        return std::unique_ptr<TZvkXmlElement>();
    };
    QXmlStreamReader r(AText);
    // Entities are never fetched; an undeclared one is an error of the reader.
    r.setEntityResolver(nullptr);
    // One shared copy of each lower-cased name.
    QHash<QString, QString> Names;
    const auto Lower = [&Names](QStringView AName) {
        // Looked up without a copy; copied once, when first seen.
        const QString Raw = QString::fromRawData(AName.data(), AName.size());
        auto It = Names.constFind(Raw);
        if (It == Names.constEnd())
        {
            // Raw only borrows the reader's characters, so the stored key has to be a copy of its
            // own.
            const QString Key = AName.toString();
            It = Names.insert(Key, Key.toLower());
        }
        return *It;
    };
    std::unique_ptr<TZvkXmlElement> Root;
    std::vector<TZvkXmlElement*> Stack;
    int Count = 0;
    while (!r.atEnd())
    {
        switch (r.readNext())
        {
        case QXmlStreamReader::DTD:
            return Fail(QStringLiteral("a document type declaration"));
        case QXmlStreamReader::EntityReference:
            return Fail(QStringLiteral("an unresolved entity"));
        case QXmlStreamReader::StartElement:
        {
            // Both limits are checked before the element is created. The root counts as depth 1,
            // so with AMaxDepth 1 any child is refused.
            if (++Count > AMaxElements)
                return Fail(QStringLiteral("more than %1 elements").arg(AMaxElements));
            if (int(Stack.size()) >= AMaxDepth)
                return Fail(QStringLiteral("elements nested deeper than %1").arg(AMaxDepth));
            auto e = std::make_unique<TZvkXmlElement>();
            e->Name = Lower(r.qualifiedName());
            const QXmlStreamAttributes Attrs = r.attributes();
            e->Attributes.reserve(Attrs.size());
            for (const QXmlStreamAttribute& a : Attrs)
                e->Attributes.append({Lower(a.qualifiedName()), a.value().toString()});
            // Taken before the move below, which leaves e empty.
            TZvkXmlElement* Raw = e.get();
            if (Stack.empty())
                Root = std::move(e);
            else
            {
                // The position among the parent's children, read before the element is appended.
                Raw->Index = int(Stack.back()->Children.size());
                Stack.back()->Children.push_back(std::move(e));
            }
            Stack.push_back(Raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!Stack.empty())
            {
                // Trimmed only once the element is complete, so spaces between pieces of its text
                // are kept.
                Stack.back()->Text = Stack.back()->Text.trimmed();
                Stack.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, before and after child elements, and is joined;
            // pieces of white space alone are dropped.
            if (!Stack.empty() && !r.isWhitespace())
                Stack.back()->Text += r.text();
            break;
        default:
            break;
        }
    }
    // The loop also ends at a syntax error, so the tree may be partial here and is discarded.
    if (r.hasError())
        return Fail(QStringLiteral("line %1, column %2: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(r.errorString()));
    if (!Root)
        return Fail(QStringLiteral("no root element"));
    return Root;
}
