// cWrapperModelPropertyList: an element model's named child list over one
// repeated child element of its document, for example the "includes" of an
// environment file. The list sits between the owner and the child models in
// the tree: the owner lists it among its children, every child names the
// list as its parent, and a child's model path is the owner's path, the
// list's name and the child's name.
//
//   m_pIncludes = std::make_shared<cWrapperModelPropertyList<Include, IIncludeModel>>(
//       "includes", this,
//       std::make_shared<cSequenceCollection<Include, xsd::cxx::tree::sequence<Include>>>(&oIncludes.include()),
//       [](Include& oElement, IModel* pParent) { return std::make_shared<cIncludeModel>(&oElement, pParent); },
//       []() { return cIncludeModelHelper::CreateEmptyDataObject(); });
//
// The owner's member pointer is the list's only owner. Create returns a
// creation result that registers the new child with the repository when it
// is released. The list fires no events.
#ifndef VEXOMODEL_MODEL_TEMPLATES_WRAPPER_MODEL_PROPERTY_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WRAPPER_MODEL_PROPERTY_LIST_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/creation_result.h>
#include <vexomodel/model_templates/named_child_list.h>
#include <vexomodel/model_templates/wrapper_object_list.h>

#include <memory>
#include <string>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X, typename I>
class cWrapperModelPropertyList final : public detail::cNamedChildList<cWrapperObjectList<X, I>, I>
{
public:
    typedef cWrapperObjectList<X, I> tList;
    typedef typename tList::tModelFactory tModelFactory;
    typedef typename tList::tElementCreator tElementCreator;

    /// Enters the list among @p pOwner's children (when there is one), then
    /// wraps the elements of @p pCollection through @p fnFactory.
    cWrapperModelPropertyList(const std::string& strName, cBaseModel* pOwner,
                              std::shared_ptr<ICollection<X>> pCollection, tModelFactory fnFactory,
                              tElementCreator fnCreator)
        : detail::cNamedChildList<tList, I>(
              strName, pOwner, tModelFactory([this](X& oElement, IModel* pParent) { return CreateChild(oElement, pParent); }),
              std::move(fnCreator)),
          m_fnFactory(std::move(fnFactory))
    {
        this->SetSource(pCollection);
    }

    ~cWrapperModelPropertyList()
    {
        this->ReleaseModels();
    }

    std::shared_ptr<ICreationResult<I>> Create() override
    {
        const std::shared_ptr<ICreationResult<I>> pInner = tList::Create();
        if (!pInner)
        {
            return nullptr;
        }
        const std::shared_ptr<ICreationResult<I>> pResult = std::make_shared<cModelCreationResult<I>>(pInner);
        this->Dirty();
        return pResult;
    }

    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        this->Dirty();
        return tList::Add(pModel);
    }

private:
    /// Every child names this list as its parent, whatever the factory did.
    std::shared_ptr<I> CreateChild(X& oElement, IModel* pParent)
    {
        std::shared_ptr<I> pModel = m_fnFactory(oElement, pParent);
        if (pModel)
        {
            static_cast<IModel&>(*pModel).SetParent(static_cast<IModel*>(this));
        }
        return pModel;
    }

    tModelFactory m_fnFactory;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WRAPPER_MODEL_PROPERTY_LIST_H
