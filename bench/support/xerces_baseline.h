// The plain Xerces-C baseline of the configuration file benchmarks: a DOM
// parse of a file without validation, and a pretty-printed serialisation of
// a parsed document into a file.
#ifndef VEXO_BENCH_SUPPORT_XERCES_BASELINE_H
#define VEXO_BENCH_SUPPORT_XERCES_BASELINE_H

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <string>

namespace vexo_bench
{

/// Parses @p strPath with namespaces and without validation.
inline void XercesParse(xercesc::XercesDOMParser& oParser, const std::string& strPath)
{
    oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    oParser.setDoNamespaces(true);
    oParser.parse(strPath.c_str());
}

/// Writes @p pDocument into @p strTarget, indented.
inline void XercesSerialize(xercesc::DOMDocument* pDocument, const std::string& strTarget)
{
    static const XMLCh s_strLs[] = {xercesc::chLatin_L, xercesc::chLatin_S, xercesc::chNull};
    xercesc::DOMImplementation* pImplementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(s_strLs);
    xercesc::DOMLSSerializer* pSerializer = pImplementation->createLSSerializer();
    pSerializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    xercesc::DOMLSOutput* pOutput = pImplementation->createLSOutput();
    xercesc::LocalFileFormatTarget oTarget(strTarget.c_str());
    pOutput->setByteStream(&oTarget);
    pSerializer->write(pDocument, pOutput);
    pOutput->release();
    pSerializer->release();
}

} // namespace vexo_bench

#endif // VEXO_BENCH_SUPPORT_XERCES_BASELINE_H
