/*
 * Holds a stream: its name, description, a struct type and a list of stream structs. The type is
 * borrowed and must outlive the stream, whereas the stream structs are owned and deleted with it.
 * m_bInit follows whether a type is set and guards each use of m_poType as well as Accept.
 */
#include <vexo_ddl/ddlrepresentation/ddlstream.h>

#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLStream::cDDLStream() : m_poType(nullptr), m_bInit(false), m_nCreationLevel(4), m_fDDLVersion(0)
{
}

cDDLStream::cDDLStream(cDDLComplex* poType,
                       const cString& strName,
                       const cString& strDescription,
                       const tDDLStreamStructVec& vecStructs,
                       tInt nCreationLevel)
    : m_strName(strName), m_poType(poType), m_strDescription(strDescription),
      m_vecStructs(detail::clone_children(vecStructs)), m_bInit(poType != nullptr),
      m_nCreationLevel(nCreationLevel), m_fDDLVersion(0)
{
}

// Clones the stream structs, so that the two destructors do not delete the same objects; the type
// stays shared. m_bInit reads the new m_poType, so m_poType must be declared before it.
cDDLStream::cDDLStream(const cDDLStream& oOther)
    : cDDL(oOther), m_strName(oOther.m_strName), m_poType(oOther.GetTypeObject()),
      m_strDescription(oOther.m_strDescription), m_vecStructs(detail::clone_children(oOther.m_vecStructs)),
      m_bInit(m_poType != nullptr), m_nCreationLevel(oOther.m_nCreationLevel), m_fDDLVersion(oOther.m_fDDLVersion)
{
}

cDDLStream::~cDDLStream()
{
    detail::delete_children(m_vecStructs);
}

// Checks the type before touching a member, so a rejected call leaves the stream unchanged.
tResult cDDLStream::Create(cDDLComplex* poType,
                           const cString& strName,
                           const cString& strDescription,
                           const tDDLStreamStructVec& vecStructs,
                           tInt nCreationLevel)
{
    if (poType == nullptr)
    {
        return ERR_POINTER;
    }
    m_poType = poType;
    m_strName = strName;
    m_strDescription = strDescription;
    CloneStructs(vecStructs);
    m_nCreationLevel = nCreationLevel;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLStream::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

// Reads the name from the type on each call, so the stream keeps no copy that could go stale.
const cString& cDDLStream::GetType() const
{
    return m_bInit ? m_poType->GetName() : detail::empty_text();
}

cDDLComplex* cDDLStream::GetTypeObject() const
{
    return m_bInit ? m_poType : nullptr;
}

// Passing null puts the stream back into the uninitialized state, in which GetType gives an empty
// text.
tVoid cDDLStream::SetType(cDDLComplex* poType)
{
    m_poType = poType;
    m_bInit = poType != nullptr;
}

// Records the version for this stream alone; the stream structs are not informed.
tResult cDDLStream::SetDDLVersion(tFloat64 fVersion)
{
    m_fDDLVersion = fVersion;
    return ERR_NOERROR;
}

tVoid cDDLStream::AddStruct(cDDLStreamStruct* poStruct)
{
    detail::insert_child(m_vecStructs, poStruct, -1);
}

tResult cDDLStream::RemoveStruct(const cString& strName)
{
    return detail::remove_child(m_vecStructs, strName);
}

tVoid cDDLStream::CloneStructs(const tDDLStreamStructVec& vecStructs)
{
    detail::clone_children_into(m_vecStructs, vecStructs);
}

// Whatever ends up in m_vecStructs is passed to delete_children by the destructor, so the caller
// must not delete those objects as well.
tVoid cDDLStream::RefStructs(const tDDLStreamStructVec& vecStructs)
{
    detail::replace_children(m_vecStructs, vecStructs);
}

} // namespace vexo_ddl
