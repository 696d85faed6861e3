/*
 * Owns an XML document on top of pugixml and keeps a handle to its first top-level node as the
 * root. Loading, copying and resetting each replace the whole tree and then make that handle anew,
 * because it holds both a node of the tree and the address of its DOM. Queries and comparison are
 * passed on to the root element. Element handles taken before a replacement refer to nodes that
 * are gone and must not be used.
 */
#include <ku_util/xml/dom.h>

#include "dom_implementation.h"

#include <new>

namespace ku_util
{
namespace xml
{

// The implementation lives in a buffer of fixed size, so a member that makes it too large stops
// the build here.
static_assert(sizeof(DOM::Implementation) <= 280, "document outgrew its storage");
static_assert(alignof(DOM::Implementation) <=
                  memory::StackPtr<DOM::Implementation, 280, 4>::StorageAlignment,
              "document needs a larger alignment");

namespace
{

// pugixml's default options keep elements, attributes, text and CDATA, and
// resolve character references and entities.
constexpr unsigned int parse_options = pugi::parse_default;
constexpr unsigned int save_options = pugi::format_indent;

class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& text) : _text(text) {}
    // pugixml may deliver the output in several pieces, so each is appended.
    void write(const void* data, size_t size) override
    {
        _text.append(static_cast<const char*>(data), size);
    }

private:
    std::string& _text;
};

} // namespace

DOM::DOM() : _impl()
{
    reset();
}

// Copies the tree node by node, so that every name and text survives even
// where printing and parsing again would not give it back (an unnamed
// element, a name set that is no XML name).
DOM::DOM(const DOM& other) : _impl()
{
    reset();
    *this = other;
}

DOM& DOM::operator=(const DOM& other)
{
    // pugixml empties the target before it copies, so assigning a document to itself would lose
    // the tree.
    if (this == &other)
    {
        return *this;
    }
    pugi::xml_document& target = _impl->_document;
    target.reset(other._impl->_document);
    // The root of other cannot be taken over: it points into other's tree and carries other's
    // address.
    _impl->_root = DOMElement::Implementation::makeElement(target.first_child(), this);
    _impl->_last_error.clear();
    return *this;
}

DOM::~DOM() = default;

void DOM::reset()
{
    _impl->_document.reset();
    // A fresh document has one unnamed element, so getRoot() has a node to name and fill.
    pugi::xml_node root = _impl->_document.append_child(pugi::node_element);
    _impl->_root = DOMElement::Implementation::makeElement(root, this);
    _impl->_last_error.clear();
}

namespace
{

// impl must belong to dom. A failed parse stores its message and leaves the old tree alone. On
// success the reset also clears the last error, and its placeholder element disappears when the
// parsed tree is copied in.
bool takeParsed(DOM& dom, DOM::Implementation& impl, pugi::xml_document& parsed,
                const pugi::xml_parse_result& result)
{
    if (!result)
    {
        impl._last_error = result.description();
        return false;
    }
    dom.reset();
    impl._document.reset(parsed);
    impl._root = DOMElement::Implementation::makeElement(impl._document.first_child(), &dom);
    return true;
}

} // namespace

bool DOM::load(const std::string& path)
{
    // Parsed into a separate document, because pugixml discards the old content before it knows
    // whether the input is valid.
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_file(path.c_str(), parse_options, pugi::encoding_auto);
    return takeParsed(*this, *_impl, parsed, result);
}

bool DOM::fromString(const std::string& text)
{
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer(text.data(), text.size(), parse_options, pugi::encoding_auto);
    return takeParsed(*this, *_impl, parsed, result);
}

bool DOM::save(const std::string& path) const
{
    if (!_impl->_document.save_file(path.c_str(), xml_indentation, save_options,
                                    pugi::encoding_auto))
    {
        _impl->_last_error = "Failed to save dom to file";
        return false;
    }
    return true;
}

std::string DOM::toString() const
{
    std::string text;
    StringWriter writer(text);
    _impl->_document.save(writer, xml_indentation, save_options, pugi::encoding_auto);
    return text;
}

DOMElement DOM::getRoot() const
{
    return _impl->_root;
}

// The root element is the context, so the query "item" looks among its children, while "/item"
// starts at the document.
bool DOM::findNode(const std::string& query, DOMElement& element) const
{
    return _impl->_root.findNode(query, element);
}

bool DOM::findNodes(const std::string& query, DOMElementList& elements) const
{
    return _impl->_root.findNodes(query, elements);
}

std::string DOM::getLastError() const
{
    return _impl->_last_error;
}

bool DOM::isNull() const
{
    // Compares with a fresh document, so an unnamed root without text, attributes and elements
    // below counts as null.
    return *this == DOM();
}

bool operator==(const DOM& lhs, const DOM& rhs)
{
    return lhs.getRoot() == rhs.getRoot();
}

bool operator!=(const DOM& lhs, const DOM& rhs)
{
    return !(lhs == rhs);
}

} // namespace xml
} // namespace ku_util
