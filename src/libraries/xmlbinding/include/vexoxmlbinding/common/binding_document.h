// How the repositories of the configuration files read and write their
// documents through a generated binding, the same way for every format:
//
//   std::unique_ptr<System> pDocument;
//   tResult oResult = ReadBindingDocument(strUrl, __FILE__, [&]() {
//       pDocument = parseSystem(strUrl, g_nBindingReadFlags);
//   });
//
// Reading takes no schema (flags dont_validate), writing binds the empty
// prefix to the format's namespace with "UTF-8", an XML declaration and
// indentation. Neither initialises Xerces-C per call (dont_initialize), so
// any number of threads may read and write at once.
#ifndef VEXOXMLBINDING_COMMON_BINDING_DOCUMENT_H
#define VEXOXMLBINDING_COMMON_BINDING_DOCUMENT_H

#include <vexoxsdruntime/xsd_runtime.h>

#include <xsd/cxx/tree/exceptions.hxx>
#include <xsd/cxx/xml/dom/serialization-header.hxx>

#include <vexomodel.h>

#include <vexo_util/core/result.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

/// dont_validate | dont_initialize.
constexpr unsigned long g_nBindingReadFlags = 0x400UL | 0x1UL;
/// dont_initialize: declaration and indentation are written.
constexpr unsigned long g_nBindingWriteFlags = 0x1UL;

/// The binding's printed text of @p oError.
std::string DescribeBindingError(const ::xsd::cxx::tree::exception<char>& oError);

/// The map that binds the empty prefix to @p strNamespace.
::xsd::cxx::xml::dom::namespace_infomap<char> DefaultNamespaceMap(const std::string& strNamespace);

/**
 * Runs @p fnParse, which reads @p strUrl with a binding, once Xerces-C is
 * initialised.
 * @retval ERR_OPEN_FAILED the binding's error, its printed text as the
 *         description, @p strSource and "LoadModel" as the place; the failure
 *         is logged with the file's name
 * @retval ERR_NOT_INITIALIZED Xerces-C cannot be initialised
 */
tResult ReadBindingDocument(const std::string& strUrl, const tChar* strSource,
                            const std::function<tVoid()>& fnParse);

/**
 * Runs @p fnSerialize once Xerces-C is initialised; the binding's errors
 * pass as exceptions (the repository's Save turns them into its result).
 * @retval ERR_NOT_INITIALIZED Xerces-C cannot be initialised
 * @retval ERR_FAILED "text is not valid UTF-8": a text of the document is
 *         no UTF-8; nothing is written
 */
tResult WriteBindingDocument(const std::function<tVoid()>& fnSerialize);

/**
 * The file version check of a repository (@p fnBase, the base's
 * ParseFileVersion): a file that the XML parser cannot read fails with the
 * binding's error, as ReadBindingDocument gives it (@p fnParse reads the
 * file with the binding).
 */
tResult CheckFileVersion(const std::function<tResult()>& fnBase, const std::string& strPath,
                         const tChar* strSource, const std::function<tVoid()>& fnParse);

/**
 * @p strPath parsed into a DOM document as the binding's read parses it,
 * for the version check and LoadModel of one Load to share. Null where
 * reading apart could tell otherwise: when the parse reports an error or is
 * refused, or when the binding would take @p strPath as a URI.
 */
std::shared_ptr<xercesc::DOMDocument> ParseSharedDocument(const std::string& strPath);

/**
 * CheckFileVersion, within a Load of @p oRepository sharing its parse with
 * LoadModel: the document of ParseSharedDocument is kept for it
 * (TakeParsedDocument) and the base's check reads the version from it.
 * Without such a document the check and the read each parse the file, with
 * the same results.
 */
tResult CheckFileVersion(cBaseModelRepository& oRepository, const std::function<tResult()>& fnBase,
                         const std::string& strPath, const tChar* strSource,
                         const std::function<tVoid()>& fnParse);

/**
 * The binding's read of @p strUrl in LoadModel: the tree built by
 * @p fnDocument from the document that this Load's version check kept for
 * it, else @p fnFile's read of the file.
 */
template <typename FnDocument, typename FnFile>
auto ReadKeptOrFile(cBaseModelRepository& oRepository, const std::string& strUrl,
                    FnDocument&& fnDocument, FnFile&& fnFile) -> decltype(fnFile())
{
    const std::shared_ptr<xercesc::DOMDocument> pKept = oRepository.TakeParsedDocument(strUrl);
    if (pKept)
    {
        return fnDocument(*pKept);
    }
    return fnFile();
}

/**
 * The document a repository owns, with the root model made over it. Before
 * the document is replaced or released the root is unbound (SetData(nullptr)
 * reaches every model below it), so models still held elsewhere never reach
 * a destroyed element.
 */
template <typename TRoot>
class cHeldDocument
{
public:
    cHeldDocument() = default;
    cHeldDocument(const cHeldDocument&) = delete;
    cHeldDocument& operator=(const cHeldDocument&) = delete;

    ~cHeldDocument() { Replace(nullptr); }

    /// Null before the first load or creation.
    TRoot* Get() const { return m_pDocument.get(); }

    tVoid Replace(std::unique_ptr<TRoot> pDocument)
    {
        const std::shared_ptr<IModel> pRoot = m_pRoot.lock();
        if (pRoot)
        {
            pRoot->SetData(nullptr);
        }
        m_pRoot.reset();
        m_pDocument = std::move(pDocument);
    }

    /// The root model over the held document.
    tVoid SetRoot(const std::shared_ptr<IModel>& pRoot) { m_pRoot = pRoot; }

    /**
     * Makes the root model, a TModel over @p pDocument with no parent, for
     * @p oRepository, which registers it, and only then holds @p pDocument:
     * a build that fails or a sink that throws at the registration leaves
     * the held document and its root as they were.
     */
    template <typename TModel>
    std::shared_ptr<IModel> HoldWithRoot(std::unique_ptr<TRoot> pDocument,
                                         cBaseModelRepository& oRepository)
    {
        const std::shared_ptr<IModel> pRoot = std::make_shared<TModel>(
            pDocument.get(), nullptr,
            std::weak_ptr<IModelRepository>(
                std::static_pointer_cast<IModelRepository>(oRepository.shared_from_this())));
        oRepository.RegisterModel(pRoot);
        Replace(std::move(pDocument));
        SetRoot(pRoot);
        return pRoot;
    }

private:
    std::unique_ptr<TRoot> m_pDocument;
    std::weak_ptr<IModel> m_pRoot;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_BINDING_DOCUMENT_H
