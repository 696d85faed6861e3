// Stand-ins shared by the child-list tests: an owner parsed from a test
// document, and readers of list and document contents by name.
#ifndef VEXOMODEL_TEST_CHILDLIST_TEST_SUPPORT_H
#define VEXOMODEL_TEST_CHILDLIST_TEST_SUPPORT_H

#include "model_test_support.h"

#include <vexomodel_testing/childlist_test_models.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

typedef ant::cWrapperModelPropertyList<xsdtest::Item, ITestItemModel> tItemList;
typedef ant::cSequenceCollection<xsdtest::Item, tItemSequence> tItemCollection;

/// The hash of a list whose entries have these names.
inline std::size_t NamesHash(const std::vector<std::string>& vecNames)
{
    std::size_t nHash = 0;
    for (const std::string& strName : vecNames)
    {
        ant::hash_combine<std::string>(nHash, strName);
    }
    return nHash;
}

/// Items "<item name=...>" for the names given ("" for an unnamed one).
inline std::string ItemsText(const std::vector<std::string>& vecNames)
{
    std::string strText;
    for (const std::string& strName : vecNames)
    {
        strText += strName.empty() ? "<item/>" : "<item name=\"" + strName + "\"/>";
    }
    return strText;
}

/// The "name" attributes of a sequence's elements, in document order.
template <typename TSequence>
std::vector<std::string> ElementNames(const TSequence& oSequence)
{
    std::vector<std::string> vecNames;
    for (const auto& oElement : oSequence)
    {
        vecNames.push_back(oElement.name().present() ? std::string(oElement.name().get()) : std::string());
    }
    return vecNames;
}

/// An owner model over a parsed document, without repository.
struct tOwner
{
    explicit tOwner(const std::string& strItems, const std::string& strSpares = "")
        : pDocument(ParseOwnerDocument(OwnerDocumentText("o", strItems, strSpares))),
          pModel(std::make_shared<cTestOwnerModel>(pDocument, std::weak_ptr<IModelRepository>())),
          pItems(pModel->GetItems()), pSpares(pModel->GetSpares())
    {
    }

    tItemSequence& ItemSequence() { return pDocument->items().item(); }
    tItemSequence& SpareSequence() { return pDocument->spares().item(); }

    std::shared_ptr<xsdtest::Owner> pDocument;
    std::shared_ptr<cTestOwnerModel> pModel;
    std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pItems;
    std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pSpares;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TEST_CHILDLIST_TEST_SUPPORT_H
