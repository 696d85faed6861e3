// cModelPropertyList: a named list of models held in memory (the list keeps
// them alive), for example a traces model's "traces" or, made without name
// and owner, a command manager's done and redo lists. Every change made
// through the list fires EVENT_ObjectChanged and drops the cached hash over
// the entries' names; Dirty drops it and fires too.
//
//   auto pTraces = std::make_shared<cModelPropertyList<ISampleStreamTraceModel>>("traces", pTracesModel.get());
#ifndef VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_LIST_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/event_object_list.h>
#include <vexomodel/model_templates/list_hash.h>
#include <vexomodel/model_templates/named_child_list.h>

#include <cstddef>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cBaseModelPropertyList : public cEventObjectList<I>
{
};

template <typename I>
class cModelPropertyList : public detail::cNamedChildList<cBaseModelPropertyList<I>, I>
{
public:
    /// No name, no owner: registered nowhere.
    cModelPropertyList() : cModelPropertyList(std::string(), nullptr) {}

    /// Enters the list among @p pOwner's children.
    cModelPropertyList(const std::string& strName, cBaseModel* pOwner)
        : detail::cNamedChildList<cBaseModelPropertyList<I>, I>(strName, pOwner), m_nHash(0)
    {
    }

    tBool operator==(IModel& /*oOther*/) override
    {
        return false;
    }

    /// Drops the cached hash and fires the change event.
    tVoid Dirty() override
    {
        m_nHash = 0;
        cUpdateableObject::EmitChanges();
    }

    /// The entries' object names; cached until the next change or Dirty.
    std::size_t GetHash() override
    {
        return detail::CachedNamesHash<I>(*this, m_nHash);
    }

    /// Drops the cached hash, then fires the change event.
    tVoid EmitChanges() override
    {
        m_nHash = 0;
        cUpdateableObject::EmitChanges();
    }

private:
    std::size_t m_nHash;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_LIST_H
