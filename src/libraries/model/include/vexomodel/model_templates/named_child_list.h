// The identity that makes a list a named child in the model tree, shared by
// the XML-backed list and the lists of plain models and of references: a
// fixed name (its object name), the owner as parent (through the owner
// link) and the owner's repository, no element of its own, and a child walk
// over its entries whatever the reference flag says.
#ifndef VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_LIST_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/interned_name.h>
#include <vexomodel/model_templates/list_owner_link.h>

#include <memory>
#include <string>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

template <typename TList, typename I>
class cNamedChildList : public TList
{
public:
    typedef typename TList::tCallback tCallback;

    /// Enters the list among @p pOwner's children when there is one; the
    /// rest of the arguments make the list part.
    template <typename... TArgs>
    cNamedChildList(const std::string& strName, cBaseModel* pOwner, TArgs&&... oArgs)
        : TList(std::forward<TArgs>(oArgs)...), m_pName(&InternName(strName))
    {
        m_oOwner.Attach(pOwner, static_cast<IModel*>(this));
    }

    std::string GetObjectName() override
    {
        return *m_pName;
    }

    tVoid* GetData() override
    {
        return nullptr;
    }

    tVoid SetData(tVoid* /*pData*/) override {}

    IModel* GetParent() override
    {
        return m_oOwner.GetParent();
    }

    /// Fixed at construction; only the dying owner's null is heard.
    tVoid SetParent(IModel* pParent) override
    {
        m_oOwner.SetParent(pParent);
    }

    /// The (live) entries in list order, with or without references.
    tResult ForEachChild(const IModel::tChildCallback& fnCallback, tBool /*bWithReferences*/) override
    {
        return this->ForEach(tCallback(
            [&](std::shared_ptr<I>& pEntry) -> tResult
            {
                std::shared_ptr<IModel> pChild = pEntry;
                return fnCallback(pChild);
            }));
    }

    std::weak_ptr<IModelRepository> GetRepository() override
    {
        return m_oOwner.GetRepository();
    }

    tVoid SetRepository(const std::weak_ptr<IModelRepository>& /*pRepository*/) override {}

    tBool IsReferenceProperty() override
    {
        return false;
    }

protected:
    ~cNamedChildList() = default;

private:
    /// One copy per distinct name, shared by all children (InternName).
    const std::string* m_pName;
    cListOwnerLink m_oOwner;
};

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_NAMED_CHILD_LIST_H
