// XML document and node handles of the newer libraries.
//
// A DOM owns its tree; a DOMElement refers to one node of it and never owns
// it. A handle stays valid while its document lives and until the document's
// tree is replaced (reset(), or a successful load() or fromString()).
// Handles from getRoot, getParent, getChildren, getChild, createChild and
// createChildBefore know their DOM; those filled in by findNode and
// findNodes do not.
//
// Parsing keeps elements, attributes, text and CDATA (declarations,
// comments, processing instructions and the document type are dropped);
// writing indents by four blanks and begins with a declaration line of
// version 1.0. Failures return false (or empty texts and handles) and leave
// a last error text on the DOM; nothing throws.
#ifndef KU_UTIL_XML_DOM_H
#define KU_UTIL_XML_DOM_H

#include <ku_util/memory/stack_ptr.h>

#include <list>
#include <map>
#include <stdexcept>
#include <string>

namespace ku_util
{
namespace xml
{

/// Four blanks.
extern const char* const xml_indentation;

class DOMException : public std::runtime_error
{
public:
    explicit DOMException(const std::string& message);
    ~DOMException() override;
};

class DOM;
class DOMElement;

/// Attribute name to value, ordered by name.
using DOMAttributes = std::map<std::string, std::string>;
using DOMElementList = std::list<DOMElement>;

class DOMElement
{
public:
    DOMElement();
    DOMElement(const DOMElement& other);
    DOMElement& operator=(const DOMElement& other);
    ~DOMElement();

    std::string getName() const;
    /// False when the node cannot carry a name.
    bool setName(const std::string& name);

    /// For the root element, the document node.
    DOMElement getParent() const;
    /// A copy of the document the node belongs to; an empty DOM for an empty
    /// handle.
    DOM getDocument() const;

    /// Every child node in document order, text nodes included.
    DOMElementList getChildren() const;
    /// The first child of that name; an empty handle when there is none.
    DOMElement getChild(const std::string& name) const;

    /// The value of the first text or CDATA child; "" when there is none.
    std::string getData() const;
    /// Sets the value of the first child node (adding a text child when
    /// there is none); false when that child is an element.
    bool setData(const std::string& data);

    DOMAttributes getAttributes() const;
    bool hasAttribute(const std::string& name) const;
    std::string getAttribute(const std::string& name,
                             const std::string& default_value = std::string()) const;
    /// False for an empty name; appends an attribute that does not exist.
    bool setAttribute(const std::string& name, const std::string& value);
    bool eraseAttribute(const std::string& name);

    /// The names from the document down to this node, "/"-joined, with a
    /// leading "/".
    std::string getPath() const;

    /// XPath 1.0 at this node. False for a rejected query (element left as
    /// it was) and when nothing is selected (element emptied).
    bool findNode(const std::string& query, DOMElement& element) const;
    /// Clears elements first; false for a rejected query or no selection.
    bool findNodes(const std::string& query, DOMElementList& elements) const;

    DOMElement createChild(const std::string& name);
    /// An empty handle when before is no child of this element.
    DOMElement createChildBefore(const std::string& name, const DOMElement& before);
    /// Removes the first child of that name; false when there is none.
    bool removeChild(const std::string& name);

    bool isNull() const;

    class Implementation;

private:
    friend class DOM;
    friend bool operator==(const DOMElement& lhs, const DOMElement& rhs);

    memory::StackPtr<Implementation, 16, 4> _impl;
};

/// Equal names, attributes and data, and so for every pair of descendant
/// elements in document order; two empty handles, or two handles of one
/// node, are equal.
bool operator==(const DOMElement& lhs, const DOMElement& rhs);
bool operator!=(const DOMElement& lhs, const DOMElement& rhs);

class DOM
{
public:
    /// One unnamed element.
    DOM();
    DOM(const DOM& other);
    DOM& operator=(const DOM& other);
    ~DOM();

    bool load(const std::string& path);
    bool fromString(const std::string& text);
    bool save(const std::string& path) const;
    std::string toString() const;
    void reset();

    DOMElement getRoot() const;
    bool findNode(const std::string& query, DOMElement& element) const;
    bool findNodes(const std::string& query, DOMElementList& elements) const;

    std::string getLastError() const;
    /// Equal to a new DOM.
    bool isNull() const;

    class Implementation;

private:
    friend class DOMElement;

    memory::StackPtr<Implementation, 280, 4> _impl;
};

/// Equality of the root elements.
bool operator==(const DOM& lhs, const DOM& rhs);
bool operator!=(const DOM& lhs, const DOM& rhs);

} // namespace xml
} // namespace ku_util

#endif // KU_UTIL_XML_DOM_H
