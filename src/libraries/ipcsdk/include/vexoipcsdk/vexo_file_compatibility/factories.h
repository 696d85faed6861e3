// The serializer registries of the streaming side: filled from the objects
// of the runtime's IVEXOFileSupport object when it has one, otherwise from
// the file layer's standard objects, never from both:
//
//     auto oFactories = get_factories<vexo_file::SampleDeserializerFactories,
//                                     vexo_file::SampleDeserializerFactory>();
//
// Each call builds a registry of its own, which the caller owns alone.
#ifndef VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_FACTORIES_H
#define VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_FACTORIES_H

#include <vexo_file/object.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace vexo_file_compatibility
{

/// The library's current Objects set; the first call makes a set of its own
/// current and adds the standard objects to it, safely against concurrent
/// first calls.
vexo_file::Objects& get_static_standard_objects();

namespace detail
{
/// The runtime's IVEXOFileSupport object into @p o_pSupport; false without
/// a runtime or such an object.
bool find_file_support(dava::ant::object_ptr<services::devil::IVEXOFileSupport>& o_pSupport);
} // namespace detail

/// A new registry R (default constructor, add) holding every object of
/// class I of the set, in set order.
template <typename R, typename I>
R get_factories()
{
    R oRegistry;
    // The support object holds its set: it is kept while the registry fills.
    dava::ant::object_ptr<services::devil::IVEXOFileSupport> pSupport;
    const vexo_file::Objects& oObjects = detail::find_file_support(pSupport)
                                             ? pSupport->GetObjects()
                                             : get_static_standard_objects();
    for (const auto& pObject : oObjects.template getAllOfType<I>())
    {
        oRegistry.add(pObject);
    }
    return oRegistry;
}

} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_FACTORIES_H
