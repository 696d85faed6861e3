// The one place where Xerces-C is set up for the configuration model and its
// XML bindings, and the DOM parser for configuration files, which are outside
// input: it never validates, never loads an external DTD, reads every
// external entity as empty (no other file is ever opened) and bounds the
// expansion of entities.
//
//   cXmlDomParser oParser;
//   std::shared_ptr<xercesc::DOMDocument> pDocument = oParser.ParseFile(strPath);
#ifndef VEXOMODEL_MODEL_ESSENTIALS_XML_PLATFORM_H
#define VEXOMODEL_MODEL_ESSENTIALS_XML_PLATFORM_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace vexo
{
namespace model
{
namespace ant
{

/**
 * Initialises Xerces-C once per process; any thread may call it, every call
 * after the first returns the first one's result. It is never terminated,
 * so a parser may run at any time. Code that parses or serialises with
 * Xerces calls this first.
 */
tResult InitializeXmlPlatform();

/// UTF-8 of a Xerces text; empty for null.
std::string XmlToUtf8(const XMLCh* strText);
/// A Xerces text of UTF-8.
std::basic_string<XMLCh> Utf8ToXml(const std::string& strText);

/// Entity references may expand this often per document.
constexpr tUInt32 g_ui32XmlEntityExpansionLimit = 1000;

class cXmlDomParser
{
public:
    /// @throw tResult when Xerces cannot be initialised
    cXmlDomParser();
    ~cXmlDomParser();
    cXmlDomParser(const cXmlDomParser&) = delete;
    cXmlDomParser& operator=(const cXmlDomParser&) = delete;

    /**
     * Parses a local file (never a URL), opened only when it is a regular
     * file and without waiting (a FIFO is refused, never read). Fatal
     * errors, too many entity expansions, a file that cannot be opened and
     * an input beyond the element depth or attribute count of
     * vexoxsdruntime/xml_input_limits.h (with the file and line) throw the
     * parser's own exception, xercesc::SAXParseException, which is no
     * std::exception. The document is the caller's; null when the parser
     * gave none.
     */
    std::shared_ptr<xercesc::DOMDocument> ParseFile(const std::string& strPath);
    /// The same for a document in memory; @p strName names it in errors.
    std::shared_ptr<xercesc::DOMDocument> ParseMemory(const tVoid* pData, tSize nSize,
                                                      const std::string& strName);

private:
    class cXmlDomParserPrivate;
    vexo_util::d_ptr<cXmlDomParser, cXmlDomParserPrivate> _d;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_XML_PLATFORM_H
