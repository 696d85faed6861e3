// cRefModelPropertyList: a named list of weak references to models that
// live elsewhere, usually in other repositories (the loaded environment
// files, the loaded plug-in descriptions). It never keeps a model alive;
// walks and the hash skip references whose model has gone, and a tree walk
// that passes the list reaches the referenced models. Every change made
// through the list drops the cached hash and fires EVENT_ObjectChanged;
// Dirty only drops the hash.
//
//   auto pFiles = std::make_shared<cRefModelPropertyList<IEnvironmentFileModel>>("environmentfiles", this);
#ifndef VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_LIST_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/list_hash.h>
#include <vexomodel/model_templates/named_child_list.h>
#include <vexomodel/model_templates/weak_event_object_list.h>

#include <cstddef>
#include <string>

namespace vexo
{
namespace model
{

template <typename I>
class cRefModelPropertyList : public ant::detail::cNamedChildList<ant::cWeakEventObjectList<I>, I>
{
public:
    /// Enters the list among @p pOwner's children when there is one.
    cRefModelPropertyList(const std::string& strName, ant::cBaseModel* pOwner)
        : ant::detail::cNamedChildList<ant::cWeakEventObjectList<I>, I>(strName, pOwner), m_nHash(0)
    {
    }

    tBool operator==(IModel& /*oOther*/) override
    {
        return false;
    }

    /// Drops the cached hash; fires nothing.
    tVoid Dirty() override
    {
        m_nHash = 0;
    }

    /// The live references' object names; cached until the next change or
    /// Dirty.
    std::size_t GetHash() override
    {
        return ant::detail::CachedNamesHash<I>(*this, m_nHash);
    }

    /// Dirty, then the change event.
    tVoid EmitChanges() override
    {
        this->Dirty();
        ant::cUpdateableObject::EmitChanges();
    }

private:
    std::size_t m_nHash;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_LIST_H
