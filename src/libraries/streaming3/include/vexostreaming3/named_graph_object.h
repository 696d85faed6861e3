// The holders of a graph object's name and parent:
//
//  - named_graph_object<T>, the mixin that implements INamedGraphObject for
//    a component class; T is an interface derived from INamedGraphObject or
//    the next mixin of a stack:
//
//        class cMyStream : public named_graph_object<INamedGraphObject> ...
//
//  - flash::cNamedGraphObject, a plain member for classes that implement
//    INamedGraphObject by forwarding to it.
//
// The parent is a plain pointer: a graph owns its objects, never the other
// way round, so there is no reference cycle.
#ifndef VEXOSTREAMING3_NAMED_GRAPH_OBJECT_H
#define VEXOSTREAMING3_NAMED_GRAPH_OBJECT_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// Stores @p i_strName into @p o_strName. A null name is refused and a copy
/// cut short by a failed allocation is reported, the old name kept.
tResult set_graph_object_name(vexo_util::cString& o_strName, const tChar* i_strName);

} // namespace detail

template <typename T>
class named_graph_object : public dava::catwo::object<INamedGraphObject, T>
{
public:
    named_graph_object() = default;

    /// The result of IString::Set is not examined.
    tResult GetName(base::ant::IString&& o_strName) const override
    {
        o_strName.Set(m_strName.GetPtr());
        return ERR_NOERROR;
    }

    tResult SetName(const tChar* i_strName) override
    {
        return detail::set_graph_object_name(m_strName, i_strName);
    }

    tResult SetParent(const dava::ant::IObject* i_pParent) override
    {
        m_pParent = i_pParent;
        return ERR_NOERROR;
    }

    tResult GetParent(const dava::ant::IObject*& o_pParent) const override
    {
        if (!m_pParent)
        {
            return ERR_NOT_INITIALIZED;
        }
        o_pParent = m_pParent;
        return ERR_NOERROR;
    }

protected:
    const dava::ant::IObject* m_pParent = nullptr;
    vexo_util::cString m_strName;
};

/// The dotted full name of @p i_oObject: the names of its parent chain,
/// outermost first, joined with ".". Empty when the object's GetName fails.
vexo_util::cString get_named_graph_object_full_name(const INamedGraphObject& i_oObject);

/**
 * The full name with @p i_strSeparator between the parts. The chain ends at
 * the first parent that is no INamedGraphObject; a parent whose GetName
 * fails counts as an empty part and ends the chain too. A chain that comes
 * back to an object already visited ends there.
 */
vexo_util::cString get_named_graph_object_full_name(const INamedGraphObject& i_oObject,
                                                    const tChar* i_strSeparator);

} // namespace ant

namespace flash
{

/// Name and parent with the signatures of INamedGraphObject, for classes that
/// implement that interface by forwarding. Behaves as named_graph_object.
class cNamedGraphObject
{
public:
    cNamedGraphObject() = default;

    tResult GetName(base::ant::IString&& o_strName) const;
    tResult SetName(const tChar* i_strName);
    tResult SetParent(const dava::ant::IObject* i_pParent);
    tResult GetParent(const dava::ant::IObject*& o_pParent) const;

protected:
    const dava::ant::IObject* m_pParent = nullptr;
    std::string m_strName;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_NAMED_GRAPH_OBJECT_H
