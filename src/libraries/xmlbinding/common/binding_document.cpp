/*
 * Wraps reading and writing XML through the generated binding so that callers get a tResult where
 * the binding would throw. Reading and writing both make sure the XML platform is initialized
 * before running the caller's function. The file version check runs first and falls back to a
 * binding parse when the XML parser itself rejected the file, to obtain a descriptive error. While
 * a repository is loading, the document is also parsed once into a shared DOM tree and handed to
 * the repository before that check.
 */
#include <vexoxmlbinding/common/binding_document.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <vexo_util/std/log.h>

#include <xsd/cxx/tree/error-handler.hxx>
#include <xsd/cxx/xml/char-utf8.hxx>
#include <xsd/cxx/xml/dom/auto-ptr.hxx>
#include <xsd/cxx/xml/dom/parsing-source.hxx>

#include <xercesc/dom/DOMDocument.hpp>

#include <cctype>
#include <sstream>

namespace vexo
{
namespace model
{
namespace ant
{

std::string DescribeBindingError(const ::xsd::cxx::tree::exception<char>& oError)
{
    std::ostringstream oText;
    oText << oError;
    return oText.str();
}

::xsd::cxx::xml::dom::namespace_infomap<char> DefaultNamespaceMap(const std::string& strNamespace)
{
    ::xsd::cxx::xml::dom::namespace_infomap<char> oMap;
    // The empty prefix makes this the default namespace, so elements are written without a prefix.
    oMap[""].name = strNamespace;
    return oMap;
}

// Only the binding's own exceptions become a result; whatever else fnParse throws reaches the
// caller. The log entry names the document, while the returned result carries the bare
// description.
tResult ReadBindingDocument(const std::string& strUrl, const tChar* strSource,
                            const std::function<tVoid()>& fnParse)
{
    const tResult oInit = InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        return oInit;
    }
    try
    {
        fnParse();
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        const std::string strText = DescribeBindingError(oError);
        const std::string strLine = "Could not read '" + strUrl + "': " + strText;
        vexo_util::log::add_entry(vexo_util::log::Error, strLine.c_str(), strSource);
        return tResult(ERR_OPEN_FAILED, strText.c_str(), __LINE__, strSource, "LoadModel");
    }
    return ERR_NOERROR;
}

namespace
{

/// Whether the exception in flight is the XML parser's own (no result, no
/// standard exception): the file is no readable XML.
tBool IsParserError()
{
    // Rethrows the current exception to sort it by type, so this may be called only from within a
    // catch handler; with no exception in flight, the throw would end the process.
    try
    {
        throw;
    }
    catch (const tResult&)
    {
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
    catch (...)
    {
        return true;
    }
}

} // namespace

tResult CheckFileVersion(const std::function<tResult()>& fnBase, const std::string& strPath,
                         const tChar* strSource, const std::function<tVoid()>& fnParse)
{
    try
    {
        return fnBase();
    }
    catch (...)
    {
        // Results and standard exceptions go on to the caller unchanged. Only a parser error
        // leaves the handler and continues below.
        if (!IsParserError())
        {
            throw;
        }
    }
    const tResult oResult = ReadBindingDocument(strPath, strSource, fnParse);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // The binding could read the file although the version check could not. That still counts as a
    // failure, with a general message.
    const std::string strMessage = "Can not read " + strPath;
    return tResult(ERR_OPEN_FAILED, strMessage.c_str(), __LINE__, strSource, "ParseFileVersion");
}

namespace
{

/// Whether the binding reads @p strPath as a URI ("scheme:..."), not as the
/// file of that name.
tBool LooksLikeUri(const std::string& strPath)
{
    // A scheme starts with a letter; the cast is needed because isalpha is undefined for negative
    // char values.
    if (strPath.empty() || std::isalpha(static_cast<unsigned char>(strPath[0])) == 0)
    {
        return false;
    }
    std::size_t nPos = 1;
    while (nPos < strPath.size() &&
           (std::isalnum(static_cast<unsigned char>(strPath[nPos])) != 0 || strPath[nPos] == '+' ||
            strPath[nPos] == '-' || strPath[nPos] == '.'))
    {
        ++nPos;
    }
    // The scheme must run right up to a colon. "a:b.xml" and "C:\a.xml" count as URIs, whereas
    // "dir/a:b.xml" does not, since the scan stops at the slash.
    return nPos < strPath.size() && strPath[nPos] == ':';
}

} // namespace

// Null means that there is no document to share, whatever the reason, and no exception leaves this
// function.
std::shared_ptr<xercesc::DOMDocument> ParseSharedDocument(const std::string& strPath)
{
    if (LooksLikeUri(strPath) || InitializeXmlPlatform().IsFailed())
    {
        return nullptr;
    }
    try
    {
        // The binding's own read: this parse, then its handler's verdict.
        ::xsd::cxx::tree::error_handler<char> oHandler;
        ::xsd::cxx::xml::dom::unique_ptr<xercesc::DOMDocument> pDocument(
            ::xsd::cxx::xml::dom::parse<char>(
                strPath, oHandler, ::xsd::cxx::tree::properties<char>(), g_nBindingReadFlags));
        // The parse hands its errors to the handler and does not throw them itself; without this
        // call, a document with errors could be shared.
        oHandler.throw_if_failed<::xsd::cxx::tree::parsing<char>>();
        // A document without a root element or with a document type declaration is not shared.
        if (!pDocument || pDocument->getDocumentElement() == nullptr ||
            pDocument->getDoctype() != nullptr)
        {
            return nullptr;
        }
        // Ownership passes to the shared pointer. Xerces documents must be given back through
        // release(), hence the deleter.
        return std::shared_ptr<xercesc::DOMDocument>(pDocument.release(),
                                                     [](xercesc::DOMDocument* p) { p->release(); });
    }
    catch (...)
    {
        // Read apart, the check and LoadModel give this failure its words.
        return nullptr;
    }
}

tResult CheckFileVersion(cBaseModelRepository& oRepository, const std::function<tResult()>& fnBase,
                         const std::string& strPath, const tChar* strSource,
                         const std::function<tVoid()>& fnParse)
{
    if (oRepository.IsLoading())
    {
        // Handed over before the check runs, and also when the parse gave null.
        oRepository.KeepParsedDocument(strPath, ParseSharedDocument(strPath));
    }
    return CheckFileVersion(fnBase, strPath, strSource, fnParse);
}

// Invalid UTF-8 in a text is the one exception turned into a result here; others from fnSerialize
// pass through to the caller.
tResult WriteBindingDocument(const std::function<tVoid()>& fnSerialize)
{
    const tResult oInit = InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        return oInit;
    }
    try
    {
        fnSerialize();
    }
    catch (const ::xsd::cxx::xml::invalid_utf8_string&)
    {
        return tResult(ERR_FAILED, "text is not valid UTF-8", __LINE__, __FILE__, "SaveModel");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
