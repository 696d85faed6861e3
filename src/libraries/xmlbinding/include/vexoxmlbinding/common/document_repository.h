// What the repositories of the configuration files share beyond reading and
// writing: the document they hold and the root model over it.
//
//   tResult cSessionModelRepository::LoadModel(const std::string& strUrl,
//                                              std::shared_ptr<IModel>& pModel)
//   {
//       return ant::LoadDocument<cSessionModel>(*this, _d->m_oDocument, strUrl, __FILE__,
//           [&]() { return parseSession(strUrl, ant::g_nBindingReadFlags); }, pModel);
//   }
//
// A failed read keeps the held document and leaves @p pModel as it was.
#ifndef VEXOXMLBINDING_COMMON_DOCUMENT_REPOSITORY_H
#define VEXOXMLBINDING_COMMON_DOCUMENT_REPOSITORY_H

#include <vexoxmlbinding/common/binding_document.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

/**
 * Reads a document through @p fnParse (ReadBindingDocument's errors), then
 * holds it and makes its root model TModel into @p pModel.
 */
template <typename TModel, typename TRoot>
tResult LoadDocument(cBaseModelRepository& oRepository, cHeldDocument<TRoot>& oDocument,
                     const std::string& strUrl, const tChar* strSource,
                     const std::function<std::unique_ptr<TRoot>()>& fnParse,
                     std::shared_ptr<IModel>& pModel)
{
    std::unique_ptr<TRoot> pDocument;
    const tResult oResult =
        ReadBindingDocument(strUrl, strSource, [&]() { pDocument = fnParse(); });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    pModel = oDocument.template HoldWithRoot<TModel>(std::move(pDocument), oRepository);
    return ERR_NOERROR;
}

/// Holds @p oEmpty as the document and returns its new root model TModel.
template <typename TModel, typename TRoot>
std::shared_ptr<IModel> CreateDocument(cBaseModelRepository& oRepository,
                                       cHeldDocument<TRoot>& oDocument, const TRoot& oEmpty)
{
    return oDocument.template HoldWithRoot<TModel>(std::unique_ptr<TRoot>(new TRoot(oEmpty)),
                                                   oRepository);
}

/**
 * Writes the held document through @p fnSerialize.
 * @retval ERR_NOT_INITIALIZED "No <strKind> document to save": nothing was
 *         loaded or made yet; nothing is written
 */
template <typename TRoot>
tResult SaveDocument(const cHeldDocument<TRoot>& oDocument, const tChar* strKind,
                     const tChar* strSource, const std::function<tVoid(const TRoot&)>& fnSerialize)
{
    const TRoot* pDocument = oDocument.Get();
    if (pDocument == nullptr)
    {
        const std::string strMessage = std::string("No ") + strKind + " document to save";
        return tResult(ERR_NOT_INITIALIZED, strMessage.c_str(), __LINE__, strSource, "SaveModel");
    }
    return WriteBindingDocument([&]() { fnSerialize(*pDocument); });
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_DOCUMENT_REPOSITORY_H
