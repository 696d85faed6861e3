// Private parts of the DOM and its handles; the only place that sees
// pugixml.
#ifndef KU_UTIL_XML_DOM_IMPLEMENTATION_H
#define KU_UTIL_XML_DOM_IMPLEMENTATION_H

#include <ku_util/xml/dom.h>

#include <pugixml.hpp>

#include <string>

namespace ku_util
{
namespace xml
{

class DOMElement::Implementation
{
public:
    Implementation() = default;
    Implementation(pugi::xml_node node, DOM* dom) : _node(node), _dom(dom) {}

    /// Points the handle at node; the document pointer is dropped.
    void initFromNode(pugi::xml_node node)
    {
        _node = node;
        _dom = nullptr;
    }
    /// A handle of node that knows the same document as this one.
    DOMElement createChildFromNode(pugi::xml_node node) const;

    static DOMElement makeElement(pugi::xml_node node, DOM* dom);

    pugi::xml_node _node;
    DOM* _dom = nullptr;
};

class DOM::Implementation
{
public:
    pugi::xml_document _document;
    DOMElement _root;
    // Written by const save().
    mutable std::string _last_error;
};

} // namespace xml
} // namespace ku_util

#endif // KU_UTIL_XML_DOM_IMPLEMENTATION_H
