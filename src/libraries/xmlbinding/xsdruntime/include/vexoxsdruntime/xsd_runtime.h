// What every generated XML binding includes before the tree runtime is used
// (vexo_add_xsd_binding puts it into the prologue of each generated header):
//
// - numbers: an int or unsigned int element or attribute always reads as a
//   number. Its leading decimal digits count ("7x" is 7); no digits (empty,
//   blank, a word) read 0, a negative text reads 0 as unsigned, and a value
//   beyond the range reads as the nearest bound. A decimal element or
//   attribute reads its leading decimal number the same way (digits with
//   one optional point, no exponent: "-12.5x" is -12.5, "1e5" is 1); no
//   digits read 0, and a value beyond the range of a double reads as the
//   largest one of its sign.
// - reading: every parse overload of every binding (file or URI, stream,
//   input source) reaches the one safe DOM parse below. It refuses a
//   DOCTYPE, so no external DTD or entity is loaded and no entity is
//   expanded; it reads local files only (a URI with another scheme than
//   "file" fails with a parsing error); it never follows schema location
//   hints of a document; and it bounds entity expansion all the same.
#ifndef VEXOXSDRUNTIME_XSD_RUNTIME_H
#define VEXOXSDRUNTIME_XSD_RUNTIME_H

// As the generated code (--std c++11, char) sets the runtime up; this header
// may come before any generated one.
#ifndef XSD_CXX11
#define XSD_CXX11
#endif
#ifndef XSD_USE_CHAR
#define XSD_USE_CHAR
#endif
#ifndef XSD_CXX_TREE_USE_CHAR
#define XSD_CXX_TREE_USE_CHAR
#endif

#include <xsd/cxx/config.hxx>

#include <xsd/cxx/tree/elements.hxx>
#include <xsd/cxx/tree/parsing/decimal.hxx>
#include <xsd/cxx/tree/parsing/int.hxx>
#include <xsd/cxx/tree/parsing/unsigned-int.hxx>
#include <xsd/cxx/tree/text.hxx>
#include <xsd/cxx/xml/dom/parsing-source.hxx>
#include <xsd/cxx/xml/string.hxx>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace vexo
{
namespace xsd_runtime
{

/// The leading integer of @p strText (blanks and one sign allowed before
/// the digits), clamped to [@p nMin, @p nMax]; 0 without digits.
long long ParseLeadingInteger(const std::string& strText, long long nMin, long long nMax);

/// The leading decimal number of @p strText (blanks and one sign allowed
/// before it, then digits with at most one point); 0 without digits, the
/// largest finite double of its sign beyond that range.
double ParseLeadingDecimal(const std::string& strText);

/// Entity references may expand this often per document.
constexpr unsigned int g_nEntityExpansionLimit = 1000;

} // namespace xsd_runtime
} // namespace vexo

namespace xsd
{
namespace cxx
{
namespace tree
{

template <>
struct traits<int, char, schema_type::other>
{
    typedef int type;

    static type create(const xercesc::DOMElement& oElement, flags nFlags, container* pContainer)
    {
        return create(tree::text_content<char>(oElement), nullptr, nFlags, pContainer);
    }

    static type create(const xercesc::DOMAttr& oAttribute, flags nFlags, container* pContainer)
    {
        return create(xml::transcode<char>(oAttribute.getValue()), nullptr, nFlags, pContainer);
    }

    static type create(const std::string& strText, const xercesc::DOMElement*, flags, container*)
    {
        return static_cast<int>(
            vexo::xsd_runtime::ParseLeadingInteger(strText, -2147483647LL - 1, 2147483647LL));
    }
};

template <>
struct traits<unsigned int, char, schema_type::other>
{
    typedef unsigned int type;

    static type create(const xercesc::DOMElement& oElement, flags nFlags, container* pContainer)
    {
        return create(tree::text_content<char>(oElement), nullptr, nFlags, pContainer);
    }

    static type create(const xercesc::DOMAttr& oAttribute, flags nFlags, container* pContainer)
    {
        return create(xml::transcode<char>(oAttribute.getValue()), nullptr, nFlags, pContainer);
    }

    static type create(const std::string& strText, const xercesc::DOMElement*, flags, container*)
    {
        return static_cast<unsigned int>(
            vexo::xsd_runtime::ParseLeadingInteger(strText, 0, 4294967295LL));
    }
};

template <>
struct traits<double, char, schema_type::decimal>
{
    typedef double type;

    static type create(const xercesc::DOMElement& oElement, flags nFlags, container* pContainer)
    {
        return create(tree::text_content<char>(oElement), nullptr, nFlags, pContainer);
    }

    static type create(const xercesc::DOMAttr& oAttribute, flags nFlags, container* pContainer)
    {
        return create(xml::transcode<char>(oAttribute.getValue()), nullptr, nFlags, pContainer);
    }

    static type create(const std::string& strText, const xercesc::DOMElement*, flags, container*)
    {
        return vexo::xsd_runtime::ParseLeadingDecimal(strText);
    }
};

} // namespace tree

namespace xml
{
namespace dom
{

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(xercesc::InputSource& oSource, error_handler<char>& oHandler,
            const properties<char>& oProperties, unsigned long nFlags);

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(xercesc::InputSource& oSource, xercesc::DOMErrorHandler& oHandler,
            const properties<char>& oProperties, unsigned long nFlags);

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(const std::basic_string<char>& strUri, error_handler<char>& oHandler,
            const properties<char>& oProperties, unsigned long nFlags);

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(const std::basic_string<char>& strUri, xercesc::DOMErrorHandler& oHandler,
            const properties<char>& oProperties, unsigned long nFlags);

} // namespace dom
} // namespace xml
} // namespace cxx
} // namespace xsd

#endif // VEXOXSDRUNTIME_XSD_RUNTIME_H
