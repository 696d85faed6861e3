/*
 * Keeps the property tree of a configuration, binds variables to paths in it and links the tree of
 * one configuration into another. Registering writes the variable's value into the tree, observes
 * its path, notes the attached containers on the way and last tells the variable where to
 * unregister. The notes matter later: a detach cuts the path to an attached container, while the
 * variable must still be taken off that container's observers. Attaching shares the other
 * container by reference and first makes sure that no circle arises. The helpers that return a
 * result turn exceptions into one, labelled with the public operation's name.
 */
#include <vexobase/configuration.h>

#include "private/configuration_properties.h"

#include <vexobase/properties_helper.h>

#include <set>
#include <string>
#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{
namespace detail
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

/**
 * Looks through a container, and every container visible below it, for one
 * container. Each container is entered once, so a cycle made elsewhere
 * ends the search too.
 */
class cContainerFinder : public cPropertiesHelper
{
public:
    explicit cContainerFinder(const IProperties* i_pWanted) : m_pWanted(i_pWanted) {}

    // Recursion runs through the container's own walk: Get hands the properties to SetProperty,
    // which calls Reaches for those that have sub-properties. The starting container counts too,
    // so a search for itself succeeds at once.
    bool Reaches(const IProperties& i_oProperties)
    {
        if (&i_oProperties == m_pWanted)
        {
            return true;
        }
        // A failed insert means this container was entered before, by a cycle or by a second way
        // to it. If A holds B and C and both lead to D, D is walked once.
        if (m_bFound || !m_oEntered.insert(&i_oProperties).second)
        {
            return m_bFound;
        }
        i_oProperties.Get(*this);
        return m_bFound;
    }

    // Succeeds even for a property without a container or one whose container cannot be read, so
    // that one such property does not end the walk over its neighbours.
    tResult SetProperty(const IProperty& i_oProperty) override
    {
        object_ptr<const IProperties> pProperties;
        if (!m_bFound && i_oProperty.GetProperties(pProperties).IsOk() && pProperties)
        {
            // The comparison that finds the container returns true without setting m_bFound; this
            // assignment records the hit, and the levels further out then skip their remaining
            // properties.
            m_bFound = Reaches(*pProperties);
        }
        return ERR_NOERROR;
    }

private:
    const IProperties* m_pWanted;
    std::set<const IProperties*> m_oEntered;
    bool m_bFound = false;
};

} // namespace

// Never returns null, so the configuration can use its container without checking.
object_ptr<IProperties> make_configuration_properties()
{
    object_ptr<IProperties> pProperties = dava::ant::make_object_ptr<cProperties>();
    if (!pProperties)
    {
        // Every configuration has a container.
        throw std::bad_alloc();
    }
    return pProperties;
}

// The order of the steps counts: value and sub-properties are gathered in a helper, the parent
// levels are made, the property is set, and only then is the variable registered as observer. A
// failing step returns at once and leaves in the tree what the earlier ones wrote. A null name is
// taken as the empty path.
tResult register_property_variable(IProperties& io_oProperties, const tChar* i_strName,
                                   cPropertyVariable& io_oVariable)
{
    try
    {
        const tChar* strPath = i_strName != nullptr ? i_strName : "";
        const IPropertyValue* pValue = io_oVariable.GetValue();
        if (pValue == nullptr)
        {
            return tResult(ERR_POINTER, "property variable without value", __LINE__, __FILE__,
                           "RegisterPropertyVariable");
        }
        const std::pair<std::string, std::string> oParentAndLeaf =
            elasto::split_parents_and_leaf(strPath);
        cPropertyVariableHelper oHelper(oParentAndLeaf.second.c_str(), *pValue);

        // A variable without sub-properties of its own registers without
        // them.
        const giant::cPropertyVariable* pGiant =
            dynamic_cast<const giant::cPropertyVariable*>(&io_oVariable);
        if (pGiant != nullptr)
        {
            // Sub-properties join the helper before it is set, so they reach the tree together
            // with the value.
            const tResult oResult = oHelper.SetProperties(pGiant->GetSubProperties());
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "RegisterPropertyVariable", "");
            }
        }

        tResult oResult =
            elasto::create_property_tree(io_oProperties, oParentAndLeaf.first.c_str());
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "RegisterPropertyVariable", "");
        }
        // Set before the observer is registered, so that the first notification carries the
        // variable's own value and not an older one from the tree.
        oResult = io_oProperties.SetPropertyByPath(oParentAndLeaf.first.c_str(), oHelper);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "RegisterPropertyVariable", "");
        }
        // Notifies the variable at once with the value it just gave.
        oResult = io_oProperties.RegisterPropertyObserver(strPath, io_oVariable);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "RegisterPropertyVariable", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "RegisterPropertyVariable");
    }
    return ERR_NOERROR;
}

// Notes are made per attached level, so a path through two nested attachments yields two. When a
// level cannot be read the walk stops, and the notes made until then stay.
tVoid cAttachedRegistrations::Add(IProperties& i_oProperties, const tChar* i_strName,
                                  cPropertyVariable& i_oVariable)
{
    try
    {
        // The levels before the leaf, divided as RegisterPropertyObserver
        // divides them. A copy of a level shares its attached container.
        std::string strPath(i_strName != nullptr ? i_strName : "");
        // Holds the reference that keeps the current level alive while the plain pointer pLevel is
        // used; in the first round pLevel is the caller's own container.
        object_ptr<IProperties> pCurrent;
        IProperties* pLevel = &i_oProperties;
        for (std::string::size_type nSeparator = strPath.find_first_of("/\\");
             nSeparator != std::string::npos; nSeparator = strPath.find_first_of("/\\"))
        {
            property<elasto::tree_node_property_type> oLevel;
            if (pLevel->GetProperty(strPath.substr(0, nSeparator).c_str(), oLevel).IsFailed())
            {
                return;
            }
            object_ptr<IProperties> pNext;
            if (oLevel.GetProperties(pNext).IsFailed() || !pNext)
            {
                return;
            }
            if (oLevel.HasAttachedProperties())
            {
                m_vecRegistrations.emplace_back(&i_oVariable, pNext);
            }
            pCurrent = pNext;
            pLevel = pCurrent.Get();
            // Drops the level just entered with its separator: "a/b/c" becomes "b/c", then "c",
            // which has no separator and ends the loop. The leaf itself is therefore never looked
            // up.
            strPath.erase(0, nSeparator + 1);
        }
    }
    catch (...)
    {
        // Without the note the variable is unregistered from the tree only.
    }
}

// Variables are matched by address, and one may have several notes. The container's result is
// ignored, so the note goes even if unregistering there fails.
tVoid cAttachedRegistrations::Remove(cPropertyVariable& i_oVariable)
{
    for (auto itRegistration = m_vecRegistrations.begin();
         itRegistration != m_vecRegistrations.end();)
    {
        if (itRegistration->first == &i_oVariable)
        {
            itRegistration->second->UnregisterPropertyObserver(i_oVariable);
            itRegistration = m_vecRegistrations.erase(itRegistration);
        }
        else
        {
            ++itRegistration;
        }
    }
}

// The new link leads from io_oProperties to the other container, so a circle closes only if the
// other one already leads back; the search therefore starts there. With A attached to B, attaching
// B to A finds A below B and gives ERR_INVALID_ARG, as does attaching A to A.
tResult attach_configuration(IProperties& io_oProperties, const tChar* i_strName,
                             IConfiguration& i_oConfiguration)
{
    try
    {
        object_ptr<IProperties> pOther;
        tResult oResult = i_oConfiguration.GetProperties(pOther);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "AttachConfiguration", "");
        }
        if (!pOther)
        {
            return tResult(ERR_POINTER, "the configuration has no properties", __LINE__, __FILE__,
                           "AttachConfiguration");
        }
        // A container reachable from itself would keep itself alive for ever
        // (a cycle of references), and walks that descend through the tree
        // would not end.
        if (cContainerFinder(&io_oProperties).Reaches(*pOther))
        {
            return tResult(ERR_INVALID_ARG, "the configuration would be attached to itself",
                           __LINE__, __FILE__, "AttachConfiguration");
        }
        const cRefConfigProperty oReference(i_strName != nullptr ? i_strName : "", pOther);
        oResult = io_oProperties.SetProperty(oReference);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "AttachConfiguration", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "AttachConfiguration");
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant

namespace flash
{

class cConfiguration::cImplementation : public ant::IMemberPropertyUnregister
{
public:
    cImplementation() : m_pProperties(ant::detail::make_configuration_properties()) {}
    virtual ~cImplementation() = default;

    // The noted containers come first, then the own tree, whose result alone is returned.
    tResult UnregisterPropertyVariable(ant::cPropertyVariable& i_oVariable) override
    {
        m_oAttachedRegistrations.Remove(i_oVariable);
        return m_pProperties->UnregisterPropertyObserver(i_oVariable);
    }

    ant::object_ptr<ant::IProperties> m_pProperties;
    ant::detail::cAttachedRegistrations m_oAttachedRegistrations;
};

cConfiguration::cConfiguration() : m_pImplementation(new cImplementation()) {}

// Defaulted here because deleting the implementation needs its complete type.
cConfiguration::~cConfiguration() = default;

tResult cConfiguration::GetProperties(ant::iobject_ptr<const ant::IProperties>& o_pProperties) const
{
    // The cast selects the read-only form of the same pointer; both overloads hand out the live
    // container, not a copy.
    o_pProperties.Reset(static_cast<const ant::iobject_ptr<const ant::IProperties>&>(
        m_pImplementation->m_pProperties));
    return ERR_NOERROR;
}

tResult cConfiguration::GetProperties(ant::iobject_ptr<ant::IProperties>& o_pProperties)
{
    o_pProperties.Reset(m_pImplementation->m_pProperties);
    return ERR_NOERROR;
}

tResult cConfiguration::AttachConfiguration(const tChar* i_strName,
                                            ant::IConfiguration& i_oConfiguration)
{
    return ant::detail::attach_configuration(*m_pImplementation->m_pProperties, i_strName,
                                             i_oConfiguration);
}

// Notes of variables registered below the detached name stay until those variables unregister.
tResult cConfiguration::DetachConfiguration(const tChar* i_strName)
{
    return m_pImplementation->m_pProperties->RemoveProperty(i_strName);
}

tResult cConfiguration::RegisterPropertyVariable(const tChar* i_strName,
                                                 ant::cPropertyVariable& io_oVariable)
{
    const tResult oResult = ant::detail::register_property_variable(
        *m_pImplementation->m_pProperties, i_strName, io_oVariable);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Reached only after a successful registration, so a failed one leaves neither a note nor an
    // unregister target.
    m_pImplementation->m_oAttachedRegistrations.Add(*m_pImplementation->m_pProperties, i_strName,
                                                    io_oVariable);
    io_oVariable.SetUnregister(*m_pImplementation);
    return ERR_NOERROR;
}

} // namespace flash

namespace hollow
{

// Fetches the container read-only and leaves the lookup to the overload for containers, whose
// result is passed on unchanged.
tResult get_property_object_by_path(const ant::IConfiguration& i_oConfiguration,
                                    const tChar* i_strPath, ant::IProperty& o_oProperty)
{
    try
    {
        ant::object_ptr<const ant::IProperties> pProperties;
        const tResult oResult = i_oConfiguration.GetProperties(pProperties);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                       "get_property_object_by_path", "");
        }
        if (!pProperties)
        {
            return ERR_POINTER;
        }
        return get_property_object_by_path(*pProperties, i_strPath, o_oProperty);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "get_property_object_by_path");
    }
}

} // namespace hollow
} // namespace base
} // namespace vexo
