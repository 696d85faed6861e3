/*
 * Implements element handles: small values that pair a pugixml node with the DOM it came from.
 * Copying a handle gives a second reference to the same node, and edits through either are seen by
 * both. The tree belongs to the document, which must outlive its handles. Navigation hands the DOM
 * address on through createChildFromNode, while query results are set from the bare node, and
 * getDocument deals with both kinds. Failures come back as false or as a null element, and
 * equality compares content, not identity.
 */
#include <ku_util/xml/dom.h>

#include "dom_implementation.h"

#include <cstring>
#include <new>
#include <vector>

namespace ku_util
{
namespace xml
{

// With 8-byte pointers the node and the DOM address fill the 16 bytes completely, so a further
// member needs a larger buffer.
static_assert(sizeof(DOMElement::Implementation) <= 16, "element handle outgrew its storage");
static_assert(alignof(DOMElement::Implementation) <=
                  memory::StackPtr<DOMElement::Implementation, 16, 4>::StorageAlignment,
              "element handle needs a larger alignment");

// Indentation per nesting level, used by DOM when it writes to a file or a string.
const char* const xml_indentation = "    ";

DOMException::DOMException(const std::string& message) : std::runtime_error(message)
{
}

DOMException::~DOMException() = default;

// The new handle inherits this one's DOM, which is right just for nodes of the same tree.
DOMElement DOMElement::Implementation::createChildFromNode(pugi::xml_node node) const
{
    return makeElement(node, _dom);
}

DOMElement DOMElement::Implementation::makeElement(pugi::xml_node node, DOM* dom)
{
    DOMElement element;
    element._impl->_node = node;
    element._impl->_dom = dom;
    return element;
}

DOMElement::DOMElement() : _impl()
{
}

// Copies the reference, not the node; a deep copy is made by copying the DOM.
DOMElement::DOMElement(const DOMElement& other) : _impl(*other._impl)
{
}

DOMElement& DOMElement::operator=(const DOMElement& other)
{
    if (this != &other)
    {
        _impl.reset(*other._impl);
    }
    return *this;
}

DOMElement::~DOMElement() = default;

std::string DOMElement::getName() const
{
    return _impl->_node.name();
}

// False for a null handle, and for nodes such as text that cannot have a name.
bool DOMElement::setName(const std::string& name)
{
    return _impl->_node.set_name(name.c_str());
}

// The parent of the root element is the document node itself, which has an empty name; one step
// further up the handle is null.
DOMElement DOMElement::getParent() const
{
    return _impl->createChildFromNode(_impl->_node.parent());
}

DOM DOMElement::getDocument() const
{
    if (_impl->_dom != nullptr)
    {
        // The result is an independent deep copy: changing it does not affect this element. The
        // DOM must still exist at the stored address.
        return DOM(*_impl->_dom);
    }
    // Found through the node itself (handles from queries carry no DOM).
    DOM document;
    if (_impl->_node)
    {
        const pugi::xml_node source = _impl->_node.root();
        pugi::xml_document& target = document._impl->_document;
        // A new DOM already holds an unnamed placeholder element. It has to go before the copying,
        // or it would be the first child and be taken for the root.
        target.reset();
        for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling())
        {
            target.append_copy(child);
        }
        // The root is made with the address of the new document, so that handles derived from it
        // can find their way back.
        document._impl->_root = Implementation::makeElement(target.first_child(), &document);
    }
    return document;
}

// Nodes are not filtered by type, so text counts as a child: for <a>x<b/></a> the list has two
// entries, the first with an empty name.
DOMElementList DOMElement::getChildren() const
{
    DOMElementList children;
    for (pugi::xml_node child = _impl->_node.first_child(); child; child = child.next_sibling())
    {
        children.push_back(_impl->createChildFromNode(child));
    }
    return children;
}

// Looks at direct children in document order and returns the first match; without one the result
// is a null element.
DOMElement DOMElement::getChild(const std::string& name) const
{
    for (pugi::xml_node child = _impl->_node.first_child(); child; child = child.next_sibling())
    {
        if (name == child.name())
        {
            return _impl->createChildFromNode(child);
        }
    }
    return DOMElement();
}

// The value of the first text or CDATA child, or an empty string when there is none. Text inside
// nested elements is not collected.
std::string DOMElement::getData() const
{
    return _impl->_node.child_value();
}

bool DOMElement::setData(const std::string& data)
{
    pugi::xml_node& node = _impl->_node;
    if (!node)
    {
        return false;
    }
    pugi::xml_node first = node.first_child();
    // An element without children gets a text node first, as the value is stored in the child and
    // not in the element.
    if (!first)
    {
        first = node.append_child(pugi::node_pcdata);
    }
    // An element node has no value of its own, so the result is false when the first child is an
    // element.
    return first.set_value(data.c_str());
}

DOMAttributes DOMElement::getAttributes() const
{
    DOMAttributes attributes;
    for (pugi::xml_attribute attribute = _impl->_node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
    {
        // emplace does not overwrite, so of a repeated name the first value stays, the same one
        // that getAttribute() finds.
        attributes.emplace(attribute.name(), attribute.value());
    }
    return attributes;
}

bool DOMElement::hasAttribute(const std::string& name) const
{
    return static_cast<bool>(_impl->_node.attribute(name.c_str()));
}

std::string DOMElement::getAttribute(const std::string& name,
                                     const std::string& default_value) const
{
    const pugi::xml_attribute attribute = _impl->_node.attribute(name.c_str());
    // The default replaces a missing attribute, not an empty one: for x="" the result is an empty
    // string.
    return attribute ? std::string(attribute.value()) : default_value;
}

bool DOMElement::setAttribute(const std::string& name, const std::string& value)
{
    if (name.empty())
    {
        return false;
    }
    pugi::xml_attribute attribute = _impl->_node.attribute(name.c_str());
    if (!attribute)
    {
        // On a null handle nothing can be appended; the attribute stays null and set_value below
        // then returns false.
        attribute = _impl->_node.append_attribute(name.c_str());
    }
    return attribute.set_value(value.c_str());
}

// False when there is no attribute of that name.
bool DOMElement::eraseAttribute(const std::string& name)
{
    return _impl->_node.remove_attribute(name.c_str());
}

// Joins the names from the top down, such as "/a/b" for a b inside the root a. Siblings of the
// same name share one path, as no position is included.
std::string DOMElement::getPath() const
{
    if (!_impl->_node)
    {
        return std::string();
    }
    return _impl->_node.path('/');
}

// The outcome decides what happens to element. A null handle or a query that fails with an
// exception leaves it untouched, whereas a valid query without a match sets it from an empty node.
// The result is false in these cases.
bool DOMElement::findNode(const std::string& query, DOMElement& element) const
{
    if (!_impl->_node)
    {
        return false;
    }
    pugi::xpath_node selected;
    try
    {
        selected = _impl->_node.select_node(query.c_str());
    }
    catch (const pugi::xpath_exception&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // Attributes are no nodes a handle can refer to.
    element._impl->initFromNode(selected.node());
    return static_cast<bool>(selected.node());
}

bool DOMElement::findNodes(const std::string& query, DOMElementList& elements) const
{
    // Cleared before anything can fail, so that the caller never sees results of an earlier query.
    elements.clear();
    if (!_impl->_node)
    {
        return false;
    }
    pugi::xpath_node_set selected;
    try
    {
        selected = _impl->_node.select_nodes(query.c_str());
    }
    catch (const pugi::xpath_exception&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // pugixml does not promise an order for the set, so it is sorted into document order.
    selected.sort();
    for (const pugi::xpath_node& found : selected)
    {
        // A query such as "@id" selects attributes, whose node() is empty. They are skipped, and
        // if nothing else was found the result is false.
        if (found.node())
        {
            elements.emplace_back();
            elements.back()._impl->initFromNode(found.node());
        }
    }
    return !elements.empty();
}

DOMElement DOMElement::createChild(const std::string& name)
{
    pugi::xml_node child = _impl->_node.append_child(pugi::node_element);
    // Null when this handle is null or its node, such as a text, cannot have children.
    if (!child)
    {
        return DOMElement();
    }
    child.set_name(name.c_str());
    return _impl->createChildFromNode(child);
}

DOMElement DOMElement::createChildBefore(const std::string& name, const DOMElement& before)
{
    // The insertion fails unless before is a direct child of this node. A null before is refused
    // too and does not mean "at the end".
    pugi::xml_node child = _impl->_node.insert_child_before(pugi::node_element,
                                                            before._impl->_node);
    if (!child)
    {
        return DOMElement();
    }
    child.set_name(name.c_str());
    return _impl->createChildFromNode(child);
}

// Removes the first child of that name and no further ones. Returning at once also matters for the
// loop, since the removed node can no longer lead to its next sibling.
bool DOMElement::removeChild(const std::string& name)
{
    for (pugi::xml_node child = _impl->_node.first_child(); child; child = child.next_sibling())
    {
        if (name == child.name())
        {
            return _impl->_node.remove_child(child);
        }
    }
    return false;
}

// Decided by content: besides a missing node, an unnamed element without text, attributes and
// elements below is null as well.
bool DOMElement::isNull() const
{
    return *this == DOMElement();
}

namespace
{

// Compares two nodes without descending: name, first text and attributes. Null nodes are allowed,
// as pugixml gives empty strings and no attributes for them.
bool equalNodes(const pugi::xml_node& lhs, const pugi::xml_node& rhs)
{
    if (std::strcmp(lhs.name(), rhs.name()) != 0 ||
        std::strcmp(lhs.child_value(), rhs.child_value()) != 0)
    {
        return false;
    }
    // As attribute maps: ordered by name, a repeated name counts once.
    DOMAttributes left;
    DOMAttributes right;
    for (pugi::xml_attribute a = lhs.first_attribute(); a; a = a.next_attribute())
    {
        left.emplace(a.name(), a.value());
    }
    for (pugi::xml_attribute a = rhs.first_attribute(); a; a = a.next_attribute())
    {
        right.emplace(a.name(), a.value());
    }
    return left == right;
}

/// The descendant elements in document order (the query ".//*").
std::vector<pugi::xml_node> descendantElements(const pugi::xml_node& node)
{
    std::vector<pugi::xml_node> found;
    if (!node)
    {
        return found;
    }
    pugi::xml_node current = node.first_child();
    // Walks the tree without recursion, so deep nesting uses no call stack. For a node with the
    // children b (holding c) and d it goes to b, down to c, back up to b, across to d, then up to
    // node, where it ends; the result is b, c, d.
    while (current && current != node)
    {
        if (current.type() == pugi::node_element)
        {
            found.push_back(current);
        }
        if (current.first_child())
        {
            current = current.first_child();
            continue;
        }
        // Climbs until a sibling follows. The test against node comes first, so the walk never
        // moves on to siblings of the starting node.
        while (current != node && !current.next_sibling())
        {
            current = current.parent();
        }
        if (current != node)
        {
            current = current.next_sibling();
        }
    }
    return found;
}

} // namespace

bool operator==(const DOMElement& lhs, const DOMElement& rhs)
{
    const pugi::xml_node& a = lhs._impl->_node;
    const pugi::xml_node& b = rhs._impl->_node;
    // The same node, or two null handles, need no comparison of content.
    if (a == b)
    {
        return true;
    }
    if (!equalNodes(a, b))
    {
        return false;
    }
    // The elements below are paired by their position in document order, so a different order of
    // siblings with different content makes the trees unequal. The sizes are checked first because
    // the loop indexes both lists with one counter.
    const std::vector<pugi::xml_node> left = descendantElements(a);
    const std::vector<pugi::xml_node> right = descendantElements(b);
    if (left.size() != right.size())
    {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i)
    {
        if (!equalNodes(left[i], right[i]))
        {
            return false;
        }
    }
    return true;
}

bool operator!=(const DOMElement& lhs, const DOMElement& rhs)
{
    return !(lhs == rhs);
}

} // namespace xml
} // namespace ku_util
