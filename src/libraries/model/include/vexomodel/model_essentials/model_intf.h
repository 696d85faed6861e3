// IModel: one element of the configuration model, a view onto one element of
// a parsed document (or onto an in-memory record) with indexed properties,
// owned children, reference children, a parent, the repository of its file,
// a cached content hash and a JSON form.
//
// None of these interfaces has a virtual destructor: every model is created as
// a shared pointer of its concrete class (which carries the right deleter) or
// is a member of another model; nothing deletes a model through an interface.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODEL_INTF_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODEL_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/variant.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

class IModelRepository;

class IBaseModel
{
public:
    /// The element's name, or a fixed substitute of the concrete model.
    virtual std::string GetObjectName() = 0;

protected:
    ~IBaseModel() = default;
};

class IModel : public IBaseModel
{
public:
    typedef std::function<tResult(std::shared_ptr<IModel>&)> tChildCallback;
    typedef std::function<tVoid(const std::string&, const vexo_util::cVariant&)> tPropertyMetaCallback;

    /// The bound document element.
    virtual tVoid* GetData() = 0;
    virtual tVoid SetData(tVoid* pData) = 0;
    virtual IModel* GetParent() = 0;
    virtual tVoid SetParent(IModel* pParent) = 0;
    /// Calls @p fnCallback for each owned child and, with @p bWithReferences,
    /// each reference child; one level only.
    virtual tResult ForEachChild(const tChildCallback& fnCallback, tBool bWithReferences) = 0;
    virtual std::weak_ptr<IModelRepository> GetRepository() = 0;
    virtual tVoid SetRepository(const std::weak_ptr<IModelRepository>& pRepository) = 0;
    virtual tBool operator==(IModel& oOther) = 0;
    /// Forgets the cached hash.
    virtual tVoid Dirty() = 0;
    virtual std::size_t GetHash() = 0;
    virtual tBool IsReferenceProperty() = 0;

    /// Property @p ui32Index into @p oValue. The default changes nothing.
    virtual tResult GetProperty(tUInt32 /*ui32Index*/, vexo_util::cVariant& /*oValue*/) const
    {
        return ERR_NOERROR;
    }
    /// Calls @p fnCallback once per property in index order with its name
    /// and a sample value of its type. The default reports nothing.
    virtual tVoid GetPropertiesMeta(const tPropertyMetaCallback& /*fnCallback*/) const {}
    virtual tResult SetProperty(tUInt32 /*ui32Index*/, const vexo_util::cVariant& /*oValue*/)
    {
        return ERR_NOERROR;
    }
    virtual tUInt32 CountProperties() const
    {
        return 0;
    }
    /// The kind of element; the top key of its JSON form.
    virtual std::string GetMetaType() const
    {
        return std::string();
    }

protected:
    ~IModel() = default;
};

class ISerializableModel : public virtual IModel
{
public:
    /// The JSON document of this element; children only when their object
    /// name is in @p vecWhiteList (an empty list admits all).
    virtual std::string Serialize(const std::vector<std::string>& vecWhiteList) = 0;
    /// The same, extending @p vecVisited with every element written.
    virtual std::string Serialize(const std::vector<std::string>& vecWhiteList,
                                  std::vector<IModel*>& vecVisited) = 0;

protected:
    ~ISerializableModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODEL_INTF_H
