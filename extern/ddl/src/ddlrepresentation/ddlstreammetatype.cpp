/*
 * Models stream meta types and the named, typed properties they consist of. A meta type owns its
 * properties and may point to a parent meta type, which it neither copies nor deletes, so the
 * parent has to live longer. Default-constructed objects count as uninitialized, which Accept
 * takes into account.
 */
#include <vexo_ddl/ddlrepresentation/ddlstreammetatype.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <utility>

namespace vexo_ddl
{

cDDLProperty::cDDLProperty() : m_bInit(false)
{
}

cDDLProperty::cDDLProperty(const cString& strName, const cString& strType)
    : m_strName(strName), m_strType(strType), m_bInit(true)
{
}

tResult cDDLProperty::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

cDDLStreamMetaType::cDDLStreamMetaType() : m_poParent(nullptr), m_bInit(false)
{
}

// Takes the properties over by swapping: the caller's vector is empty afterwards and must not be
// used to delete them.
cDDLStreamMetaType::cDDLStreamMetaType(const cString& strName,
                                       const cString& strVersion,
                                       tDDLPropertyVec& vecProperties,
                                       const cDDLStreamMetaType* poParent)
    : m_strName(strName), m_strVersion(strVersion), m_poParent(poParent), m_bInit(true)
{
    m_vecProperties.swap(vecProperties);
}

cDDLStreamMetaType::cDDLStreamMetaType(const cDDLStreamMetaType& oOther)
    : cDDL(oOther), m_strName(oOther.m_strName), m_strVersion(oOther.m_strVersion),
      m_vecProperties(detail::clone_children(oOther.m_vecProperties)), m_poParent(oOther.m_poParent), m_bInit(true)
{
}

cDDLStreamMetaType& cDDLStreamMetaType::operator=(cDDLStreamMetaType&& oOther)
{
    // Without this test, assigning an object to itself would delete the very properties it should
    // keep.
    if (this != &oOther)
    {
        detail::delete_children(m_vecProperties);
        m_strName = oOther.m_strName;
        m_strVersion = oOther.m_strVersion;
        // Hands the old vector to oOther, whose destructor passes it to delete_children again.
        // This relies on the call above having left the vector empty.
        m_vecProperties.swap(oOther.m_vecProperties);
        m_poParent = oOther.m_poParent;
        m_bInit = oOther.m_bInit;
    }
    return *this;
}

cDDLStreamMetaType::~cDDLStreamMetaType()
{
    detail::delete_children(m_vecProperties);
}

tResult cDDLStreamMetaType::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

tVoid cDDLStreamMetaType::CloneProperties(const tDDLPropertyVec& vecProperties)
{
    detail::clone_children_into(m_vecProperties, vecProperties);
}

const cString& cDDLStreamMetaType::GetParent() const
{
    return m_poParent != nullptr ? m_poParent->GetName() : detail::empty_text();
}

} // namespace vexo_ddl
