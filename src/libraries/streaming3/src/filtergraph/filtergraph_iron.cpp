/*
 * Gives a filter graph a set of properties and lets them be linked to properties of the objects in
 * the graph. AddPropertyLink finds the target object by name, takes its property set and registers
 * an observer for the source property in the graph's own set. The set and the observers live
 * together in the implementation object, and an observer has to stay alive for as long as it is
 * registered. Attaching and detaching configurations is refused.
 */
#include <vexostreaming3/filtergraph_iron.h>

#include "../graph/graph_failures.h"
#include "filtergraph_private.h"
#include "property_link.h"

#include <vexobase/property.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/string.h>

#include <list>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace iron
{

using dava::ant::dava_cast;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using streaming::ant::detail::annotated;
using streaming::ant::detail::caught;
using streaming::ant::detail::filtergraph_source;

class cFilterGraph::cImplementation
{
public:
    // Throws when the set cannot be made, so a constructed graph has one and the methods below use
    // it without a null check.
    cImplementation() : m_pProperties(dava::ant::make_object_ptr<base::ant::cProperties>())
    {
        if (!m_pProperties)
        {
            throw tResult(ERR_MEMORY, "No memory for the properties of a filter graph", __LINE__,
                          filtergraph_source, "cFilterGraph");
        }
    }

    /// The links leave the property set first: it may outlive the graph.
    ~cImplementation()
    {
        for (const auto& pObserver : m_lstObservers)
        {
            m_pProperties->UnregisterPropertyObserver(*pObserver);
        }
        m_lstObservers.clear();
    }

    // Shared with whoever called GetProperties, which is how it can live longer than this object.
    object_ptr<base::ant::cProperties> m_pProperties;
    // The property set is given a reference to each observer. Holding them by pointer in a list
    // keeps their addresses unchanged while links are added.
    std::list<std::unique_ptr<detail::cPropertyLinkObserver>> m_lstObservers;
};

cFilterGraph::cFilterGraph() : m_pImplementation(std::make_unique<cImplementation>()) {}

// Defined here because the unique_ptr can delete cImplementation only where that class is
// complete.
cFilterGraph::~cFilterGraph() = default;

// Both overloads hand out the one set of the graph, not a copy, so a change made through one
// caller's pointer is seen by the others. This one only adds const, by way of the plain interface.
tResult cFilterGraph::GetProperties(iobject_ptr<const base::ant::IProperties>& pProperties) const
{
    return pProperties.Reset(object_ptr<const base::ant::IProperties>(
        object_ptr<base::ant::IProperties>(m_pImplementation->m_pProperties)));
}

tResult cFilterGraph::GetProperties(iobject_ptr<base::ant::IProperties>& pProperties)
{
    return pProperties.Reset(object_ptr<base::ant::IProperties>(m_pImplementation->m_pProperties));
}

tResult cFilterGraph::AttachConfiguration(const tChar* /*strName*/,
                                          base::ant::IConfiguration& /*oConfiguration*/)
{
    return ERR_NOT_SUPPORTED;
}

tResult cFilterGraph::DetachConfiguration(const tChar* /*strName*/)
{
    return ERR_NOT_SUPPORTED;
}

// Fails without leaving a link behind if a name is null, the target is not in the graph, the
// target has no IConfiguration, or the registration is refused.
tResult cFilterGraph::AddPropertyLink(const tChar* strSourceProperty, const tChar* strTargetObject,
                                      const tChar* strTargetProperty)
{
    try
    {
        // Comes first because the names go into the %s places of the messages below.
        if (strSourceProperty == nullptr || strTargetObject == nullptr ||
            strTargetProperty == nullptr)
        {
            return tResult(ERR_POINTER, "A name of the property link is missing.", __LINE__,
                           filtergraph_source, "AddPropertyLink");
        }
        object_ptr<dava::ant::IObject> pTarget;
        tResult nResult = GetNamedGraphObject(strTargetObject, pTarget);
        if (nResult.IsFailed())
        {
            return annotated(nResult, filtergraph_source, __LINE__, "AddPropertyLink",
                             vexo_util::cString::Format(
                                 "Unable to find target object '%s' for property link from '%s'",
                                 strTargetObject, strSourceProperty)
                                 .GetPtr());
        }
        // A plain pointer into the object that pTarget holds; it is used only while pTarget is in
        // scope.
        base::ant::IConfiguration* pConfiguration =
            dava_cast<base::ant::IConfiguration*>(pTarget.Get());
        if (pConfiguration == nullptr)
        {
            return tResult(ERR_NOT_SUPPORTED,
                           vexo_util::cString::Format("Target object '%s' for property link from "
                                                      "'%s' does not support IConfiguration.",
                                                      strTargetObject, strSourceProperty)
                               .GetPtr(),
                           __LINE__, filtergraph_source, "AddPropertyLink");
        }
        object_ptr<base::ant::IProperties> pTargetProperties;
        nResult = pConfiguration->GetProperties(pTargetProperties);
        if (nResult.IsFailed())
        {
            return annotated(nResult, filtergraph_source, __LINE__, "AddPropertyLink");
        }
        // Listed before it is registered, so that no registered link can be
        // lost to a failed allocation.
        auto& lstObservers = m_pImplementation->m_lstObservers;
        lstObservers.push_back(
            std::make_unique<detail::cPropertyLinkObserver>(pTargetProperties, strTargetProperty));
        nResult = m_pImplementation->m_pProperties->RegisterPropertyObserver(strSourceProperty,
                                                                             *lstObservers.back());
        // The observer is withdrawn from the set before it is popped, because popping destroys it
        // and the set must not be left with a reference to it.
        if (nResult.IsFailed())
        {
            m_pImplementation->m_pProperties->UnregisterPropertyObserver(*lstObservers.back());
            lstObservers.pop_back();
            return annotated(
                nResult, filtergraph_source, __LINE__, "AddPropertyLink",
                vexo_util::cString::Format("Unable to register property link observer for '%s'",
                                           strSourceProperty)
                    .GetPtr());
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "AddPropertyLink");
    }
    return ERR_NOERROR;
}

} // namespace iron
} // namespace streaming
} // namespace vexo
