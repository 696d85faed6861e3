// The filter graph a session creates: the filter graph with a property set
// of its own (IConfiguration) and property links, which make one property
// of an object inside the graph follow one property of the graph:
//
//     pGraph->GetProperties(pProperties);               // the graph's own set
//     set_property(*pProperties.Get(), "rate", 25);
//     pGraph->AddPropertyLink("rate", "decoder", "timing/rate");
//     // decoder's timing/rate is 25 now, and follows every change of rate
//
// A link holds its target weakly: a target that has gone makes it inert.
// Targets are set on the thread that sets the graph's property.
#ifndef VEXOSTREAMING3_FILTERGRAPH_IRON_H
#define VEXOSTREAMING3_FILTERGRAPH_IRON_H

#include <vexostreaming3/filtergraph.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace streaming
{
namespace iron
{

class cFilterGraph : public dava::catwo::object<ant::cFilterGraph, base::ant::IConfiguration>
{
public:
    typedef ant::IGraph hierarchy_type;

    /// An empty property set, no links.
    cFilterGraph();
    /// The links leave the property set before they go.
    ~cFilterGraph() override;

    cFilterGraph(const cFilterGraph&) = delete;
    cFilterGraph& operator=(const cFilterGraph&) = delete;

    tResult
    GetProperties(dava::ant::iobject_ptr<const base::ant::IProperties>& pProperties) const override;
    tResult GetProperties(dava::ant::iobject_ptr<base::ant::IProperties>& pProperties) override;
    /// ERR_NOT_SUPPORTED: the graph's property set is its own.
    tResult AttachConfiguration(const tChar* strName,
                                base::ant::IConfiguration& oConfiguration) override;
    /// ERR_NOT_SUPPORTED.
    tResult DetachConfiguration(const tChar* strName) override;

    /**
     * Makes the property @p strTargetProperty (a name or a path with "/" or
     * "\") of the graph's object @p strTargetObject follow the graph's
     * property @p strSourceProperty, and copies its current value at once.
     * A target without IConfiguration gives ERR_NOT_SUPPORTED; no link
     * remains after a failure.
     */
    tResult AddPropertyLink(const tChar* strSourceProperty, const tChar* strTargetObject,
                            const tChar* strTargetProperty);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace iron
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPH_IRON_H
