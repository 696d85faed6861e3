// The static property operations of an element model interface I, from its
// table I::GetPropertyTable():
//
//   class IVariableModel : public virtual IModel, public ant::cPropertyStatics<IVariableModel>
//   {
//   public:
//       static const ant::cIndexedProperties<IVariableModel>& GetPropertyTable();
//       static std::string GetMetaTypeStatic();
//   };
//   IVariableModel::CountPropertiesStatic(); // 2
#ifndef VEXOXMLBINDING_COMMON_PROPERTY_STATICS_H
#define VEXOXMLBINDING_COMMON_PROPERTY_STATICS_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cPropertyStatics
{
public:
    /// One call per property, in index order, with its name and meta default.
    static tVoid GetPropertiesMetaStatic(const IModel::tPropertyMetaCallback& fnCallback)
    {
        I::GetPropertyTable().Meta(fnCallback);
    }

    static tUInt32 CountPropertiesStatic() { return I::GetPropertyTable().Count(); }

protected:
    ~cPropertyStatics() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_PROPERTY_STATICS_H
